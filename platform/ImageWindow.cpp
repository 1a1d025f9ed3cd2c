#include "platform/ImageWindow.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/Form.h"
#include "platform/PixelFormat.h"
#include "platform/QtInput.h"
#include "platform/UserControl.h"
#include "platform/X11Display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace platform {
namespace {

// The toolkit's window format, which its painter copies without conversion (a conversion
// of a large picture would go through the toolkit's thread pool on every frame).
constexpr QImage::Format kWindowFormat = QImage::Format_RGB32;

// Shows a picture in an X window of its own through a shared-memory image: one request per
// change, no toolkit painting, no wait for the server. The server reads the segment while
// it carries out the request, so the segment is written again only once the server is known
// to have done the last put: normally a later request with a reply (the next frame's
// capture) has told so already; otherwise the connection is synced first.
class DirectPresenter {
 public:
  ~DirectPresenter() { Release(); }
  // False when this window cannot be shown this way; the toolkit paints it then.
  bool Present(QWidget* widget, const Image& img, const QRect& r) {
    if (failed_) return false;
    Display* display = X11Display();
    if (display == nullptr) {
      failed_ = true;
      return false;
    }
    const Window window = static_cast<Window>(widget->winId());
    if (window != window_) {
      Release();
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, window, &attributes) ||
          (attributes.depth != 24 && attributes.depth != 32)) {
        failed_ = true;
        return false;
      }
      window_ = window;
      display_ = display;
      visual_ = attributes.visual;
      depth_ = attributes.depth;
      gc_ = XCreateGC(display, window, 0, nullptr);
    }
    XImage* xi = shared_.Get(display, visual_, depth_, img.Width(), img.Height());
    if (xi == nullptr || xi->bits_per_pixel != 32 || xi->byte_order != LSBFirst) {
      failed_ = true;
      return false;
    }
    if (putSerial_ != 0 && LastKnownRequestProcessed(display) < putSerial_) XSync(display, False);
    const PixelLayout& layout = ImagePixelLayout();
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const std::uint32_t* src = img.Bits() + static_cast<std::size_t>(y) * img.Width();
      auto* dst = reinterpret_cast<std::uint32_t*>(xi->data + static_cast<std::size_t>(y) * xi->bytes_per_line);
      if (layout.redHigh) {
        std::memcpy(dst + r.left(), src + r.left(), static_cast<std::size_t>(r.width()) * 4);
      } else {
        CopySwappingRedBlue(src + r.left(), dst + r.left(), static_cast<std::size_t>(r.width()));
      }
    }
    putSerial_ = NextRequest(display);
    XShmPutImage(display, window_, gc_, xi, r.left(), r.top(), r.left(), r.top(),
                 static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()), False);
    XFlush(display);
    return true;
  }
  void Release() {
    shared_.Free();
    if (gc_ != nullptr && X11Display() == display_) XFreeGC(display_, gc_);
    gc_ = nullptr;
    window_ = 0;
    putSerial_ = 0;
  }

 private:
  SharedXImage shared_;
  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  unsigned long putSerial_ = 0;
  bool failed_ = false;
};

class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, ImageWindow* owner) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
    // On an X server the picture goes straight to a window of its own.
    if (X11Display() != nullptr) {
      setAttribute(Qt::WA_NativeWindow, true);
      setAttribute(Qt::WA_PaintOnScreen, true);
      setAttribute(Qt::WA_DontCreateNativeAncestors, true);
    }
  }
  void Detach() { owner_ = nullptr; }
  QPaintEngine* paintEngine() const override {
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
  }
  // Shows the part r of the picture now; false when the toolkit has to paint it.
  bool Present(const QRect& r) {
    if (!owner_ || !testAttribute(Qt::WA_PaintOnScreen) || !isVisible()) return false;
    const Image& img = owner_->Surface();
    const QRect part = r & QRect(0, 0, img.Width(), img.Height());
    if (part.isEmpty()) return true;
    if (presenter_.Present(this, img, part)) return true;
    // Shown through the toolkit from now on.
    setAttribute(Qt::WA_PaintOnScreen, false);
    return false;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!owner_) return;
    if (testAttribute(Qt::WA_PaintOnScreen)) {
      if (Present(e->rect())) return;
      update(e->rect());
      return;
    }
    const Image& img = owner_->Surface();
    if (img.IsEmpty()) return;
    const QRect r = e->rect() & QRect(0, 0, img.Width(), img.Height());
    if (r.isEmpty()) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (ImagePixelLayout().redHigh) {
      const QImage view(reinterpret_cast<const uchar*>(img.Bits()), img.Width(), img.Height(),
                        img.Width() * 4, kWindowFormat);
      p.drawImage(r.topLeft(), view, r);
      return;
    }
    // Pixels kept with red in the low byte: the changed part is turned into the window's
    // order here, one pass over its rows.
    if (converted_.width() < r.width() || converted_.height() < r.height()) {
      converted_ = QImage(std::max(r.width(), converted_.width()),
                          std::max(r.height(), converted_.height()), kWindowFormat);
    }
    for (int y = 0; y < r.height(); ++y) {
      const std::uint32_t* src = img.Bits() + static_cast<std::size_t>(r.top() + y) * img.Width() + r.left();
      auto* dst = reinterpret_cast<std::uint32_t*>(converted_.scanLine(y));
      CopySwappingRedBlue(src, dst, static_cast<std::size_t>(r.width()));
    }
    p.drawImage(r.topLeft(), converted_, QRect(0, 0, r.width(), r.height()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!owner_) return;
    const std::int16_t button = ButtonBits(e->button());
    if (button == 0) return;
    owner_->MouseUp.Raise(button, ShiftBits(e->modifiers()),
                          static_cast<float>(e->position().x()),
                          static_cast<float>(e->position().y()));
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (owner_) owner_->Shown.Raise();
  }

 private:
  ImageWindow* owner_;
  QImage converted_;
  DirectPresenter presenter_;
};

}  // namespace

struct ImageWindow::Impl {
  QPointer<PictureWidget> widget;
};

ImageWindow::ImageWindow(Form& host) : impl_(std::make_unique<Impl>()), host_(host) {
  hostCreated_ = host_.WindowCreated.Subscribe([this] { CreateWindow(); });
  CreateWindow();
}

ImageWindow::~ImageWindow() {
  if (impl_->widget) {
    impl_->widget->Detach();
    delete impl_->widget.data();
  }
}

void ImageWindow::CreateWindow() {
  QWidget* parent = host_.Widget();
  if (parent == nullptr) return;
  if (impl_->widget && impl_->widget->parentWidget() == parent) return;
  if (impl_->widget) {
    impl_->widget->Detach();
    delete impl_->widget.data();
  }
  impl_->widget = new PictureWidget(parent, this);
  ApplyGeometry();
}

void ImageWindow::ApplyGeometry() {
  PictureWidget* w = impl_->widget.data();
  if (!w) return;
  w->setGeometry(rect_.Left, rect_.Top, rect_.Right - rect_.Left, rect_.Bottom - rect_.Top);
  w->setVisible(visible_ && rect_.Right > rect_.Left && rect_.Bottom > rect_.Top);
}

void ImageWindow::Move(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height, std::uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  rect_ = RECT{left, top, left + width, top + height};
  if (image_.Width() != width || image_.Height() != height) image_.Resize(width, height, fill);
  ApplyGeometry();
}

void ImageWindow::setVisible(bool on) {
  visible_ = on;
  ApplyGeometry();
}

void ImageWindow::Invalidate(const RECT& r) {
  if (PictureWidget* w = impl_->widget.data()) {
    const QRect part(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    if (!w->Present(part)) w->update(part);
  }
}

void ImageWindow::Invalidate() {
  Invalidate(RECT{0, 0, image_.Width(), image_.Height()});
}

bool ImageWindow::OnScreen() const {
  const PictureWidget* w = impl_->widget.data();
  return w != nullptr && w->isVisible();
}

}  // namespace platform

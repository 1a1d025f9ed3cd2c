#include "platform/ImageWindow.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/DirectWindow.h"
#include "platform/Form.h"
#include "platform/PixelFormat.h"
#include "platform/QtInput.h"
#include "platform/UserControl.h"
#include "platform/X11Display.h"


namespace platform {
namespace {

// The toolkit's window format, which its painter copies without conversion (a conversion
// of a large picture would go through the toolkit's thread pool on every frame).
constexpr QImage::Format kWindowFormat = QImage::Format_RGB32;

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
    const RECT rect{part.left(), part.top(), part.right() + 1, part.bottom() + 1};
    if (presenter_.Present(static_cast<x11::NativeWindow>(winId()), img, rect)) return true;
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
  SharedImagePresenter presenter_;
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

#include "platform/ImageWindow.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/Form.h"
#include "platform/PixelFormat.h"
#include "platform/QtInput.h"
#include "platform/UserControl.h"

namespace platform {
namespace {

QImage::Format ViewFormat() {
  return ImagePixelLayout().redHigh ? QImage::Format_RGB32 : QImage::Format_RGBX8888;
}

class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, ImageWindow* owner) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
  }
  void Detach() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!owner_) return;
    const Image& img = owner_->Surface();
    if (img.IsEmpty()) return;
    const QImage view(reinterpret_cast<const uchar*>(img.Bits()), img.Width(), img.Height(),
                      img.Width() * 4, ViewFormat());
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = e->rect() & QRect(0, 0, img.Width(), img.Height());
    p.drawImage(r.topLeft(), view, r);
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
    w->update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
  }
}

void ImageWindow::Invalidate() {
  if (PictureWidget* w = impl_->widget.data()) w->update();
}

bool ImageWindow::OnScreen() const {
  const PictureWidget* w = impl_->widget.data();
  return w != nullptr && w->isVisible();
}

// --- KeyPreview ---

struct KeyPreview::Impl : QObject {
  KeyPreview* owner = nullptr;
  QPointer<QWidget> watched;

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || object != watched.data()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const std::int16_t vk = VirtualKeyFromQtKey(key->key());
    if (vk == 0) return false;
    return owner->DispatchKeyDown(vk, ShiftBits(key->modifiers())) == 0;
  }
};

KeyPreview::KeyPreview(Form& form) : impl_(std::make_unique<Impl>()), form_(form) {
  impl_->owner = this;
  created_ = form_.WindowCreated.Subscribe([this] { Install(); });
  Install();
}

KeyPreview::~KeyPreview() {
  if (impl_->watched) impl_->watched->removeEventFilter(impl_.get());
}

void KeyPreview::Install() {
  QWidget* w = form_.Widget();
  if (w == nullptr || impl_->watched.data() == w) return;
  if (impl_->watched) impl_->watched->removeEventFilter(impl_.get());
  impl_->watched = w;
  // The child windows of such a form never take the focus, so every key of the window
  // passes its top-level widget first.
  w->installEventFilter(impl_.get());
}

std::int16_t KeyPreview::DispatchKeyDown(std::int16_t keyCode, std::int16_t shift) {
  KeyDown.Raise(keyCode, shift);
  return keyCode;
}

}  // namespace platform

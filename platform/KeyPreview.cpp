#include "platform/KeyPreview.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/Form.h"
#include "platform/QtInput.h"
#include "platform/UserControl.h"

namespace platform {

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

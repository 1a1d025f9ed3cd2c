#include "platform/KeyPreview.h"

#include <QApplication>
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

  // A key goes first to the widget with the focus (the window itself when none of its
  // children has it) and then, unless taken, to its parents: only that first delivery counts.
  bool FirstDelivery(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || watched.isNull() || widget->window() != watched.data()) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == watched.data()) return widget == focus;
    return widget == watched.data();
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !FirstDelivery(object)) return false;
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
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(impl_.get());
  }
}

void KeyPreview::Install() {
  QWidget* w = form_.Widget();
  if (w == nullptr || impl_->watched.data() == w) return;
  impl_->watched = w;
  // Seen at the application, so that a key reaches the form before the child with the focus.
  QCoreApplication::instance()->installEventFilter(impl_.get());
}

std::int16_t KeyPreview::DispatchKeyDown(std::int16_t keyCode, std::int16_t shift) {
  KeyDown.Raise(keyCode, shift);
  return keyCode;
}

}  // namespace platform

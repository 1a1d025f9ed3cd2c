#include "platform/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/Form.h"
#include "platform/QtInput.h"
#include "platform/UserControl.h"

namespace platform {

namespace {
std::vector<const Form*>& Watched() {
  static std::vector<const Form*> forms;
  return forms;
}
}  // namespace

// One application-wide filter per preview: a key goes to the focused child widget, not to
// the form's own window, so a filter on that window alone would miss the keys of its
// controls.
struct KeyPreview::Impl : QObject {
  Impl(KeyPreview& preview, Form& form) : owner(preview), form(form) {
    qApp->installEventFilter(this);
    Watched().push_back(&form);
  }
  ~Impl() override {
    if (qApp) qApp->removeEventFilter(this);
    const auto at = std::find(Watched().begin(), Watched().end(), &form);
    if (at != Watched().end()) Watched().erase(at);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    QWidget* window = form.Widget();
    if (!widget || !window || widget->window() != window) return false;
    // The focused widget sees a key first; a key it ignores travels on to its parents
    // through this filter again, and is not seen twice.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window && widget != focus) return false;
    // Without a focused widget (a key sent to a control directly) the parents a key travels
    // on to are recognised as such.
    if (event == last && lastTarget && widget != lastTarget && widget->isAncestorOf(lastTarget))
      return false;
    last = event;
    lastTarget = widget;
    auto* key = static_cast<QKeyEvent*>(event);
    if (SystemKeyOf(*key) != SystemKey::None) return false;  // the window's, not the program's
    const std::int16_t vk = VirtualKeyFromQtKey(key->key());
    if (vk == 0) return false;
    return owner.DispatchKeyDown(vk, ShiftBits(key->modifiers())) == 0;
  }

  KeyPreview& owner;
  Form& form;
  const QEvent* last = nullptr;
  QPointer<QWidget> lastTarget;
};

KeyPreview::KeyPreview(Form& form) : impl_(std::make_unique<Impl>(*this, form)) {}

KeyPreview::~KeyPreview() = default;

bool KeyPreview::Watches(const Form& form) {
  return std::find(Watched().begin(), Watched().end(), &form) != Watched().end();
}

std::int16_t KeyPreview::DispatchKeyDown(std::int16_t keyCode, std::int16_t shift) {
  KeyDown.Raise(keyCode, shift);
  return keyCode;
}

}  // namespace platform

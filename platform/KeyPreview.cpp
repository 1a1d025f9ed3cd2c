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

// One form's preview: which keys of the application are its form's, and seeing each once.
struct KeyPreview::Impl {
  Impl(KeyPreview& preview, Form& form);
  ~Impl();

  bool Filter(QObject* object, QEvent* event) {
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

namespace {

// One application-wide filter for every preview (a key goes to the focused child widget, not
// to the form's own window, so a filter on that window alone would miss the keys of its
// controls). A preview made while a key is on its way (a dialog first loaded by a key's
// handler) joins this filter's list, not the toolkit's: a filter installed then would shift
// the toolkit's list under the key it is delivering, which hands that key to the filter
// after the new one a second time.
class PreviewFilter : public QObject {
 public:
  using QObject::QObject;
  static std::vector<KeyPreview::Impl*>& Previews() {
    static std::vector<KeyPreview::Impl*> previews;
    return previews;
  }
  static void Install() {
    static QPointer<PreviewFilter> filter;
    if (filter || !qApp) return;
    filter = new PreviewFilter(qApp);
    qApp->installEventFilter(filter);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // The latest preview first, as the toolkit calls its filters; one that a handler ends on
    // the way is passed over.
    const std::vector<KeyPreview::Impl*> previews = Previews();
    for (auto it = previews.rbegin(); it != previews.rend(); ++it) {
      const auto& live = Previews();
      if (std::find(live.begin(), live.end(), *it) == live.end()) continue;
      if ((*it)->Filter(object, event)) return true;
    }
    return false;
  }
};

}  // namespace

KeyPreview::Impl::Impl(KeyPreview& preview, Form& form) : owner(preview), form(form) {
  PreviewFilter::Install();
  PreviewFilter::Previews().push_back(this);
  Watched().push_back(&form);
}

KeyPreview::Impl::~Impl() {
  auto& previews = PreviewFilter::Previews();
  previews.erase(std::remove(previews.begin(), previews.end(), this), previews.end());
  const auto at = std::find(Watched().begin(), Watched().end(), &form);
  if (at != Watched().end()) Watched().erase(at);
}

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

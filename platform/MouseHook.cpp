#include "platform/MouseHook.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Form.h"

namespace platform {

namespace {

std::vector<std::pair<HookHandle, HookProc>>& MouseHooks() {
  static std::vector<std::pair<HookHandle, HookProc>> hooks;  // newest first
  return hooks;
}

// Sees the wheel events of every window of the program, once each, at the window level
// (before the toolkit hands them down to a widget and possibly on to its parents).
class WheelHookFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWindowType()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int dy = wheel->angleDelta().y();
    if (dy == 0) return false;  // horizontal wheels are not the hook's business
    // High-resolution devices report fractions of a notch; one message per full notch.
    pending_ += dy;
    if (std::abs(pending_) < 120 && std::abs(dy) < 120) return false;
    const int delta = std::abs(dy) >= 120 ? dy : pending_;
    pending_ = 0;
    MOUSEHOOKSTRUCTEX record;
    const QPoint global = wheel->globalPosition().toPoint();
    record.pt = POINTAPI{global.x(), global.y()};
    if (auto* window = qobject_cast<QWindow*>(watched)) {
      record.hwnd = Form::FromWidget(QWidget::find(window->winId()));
    }
    record.mouseData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16;
    DispatchMouseHook(WM_MOUSEWHEEL, record);
    return false;
  }

 private:
  int pending_ = 0;
};

void EnsureWheelFilter() {
  static WheelHookFilter* filter = nullptr;
  if (filter == nullptr && QCoreApplication::instance() != nullptr) {
    filter = new WheelHookFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

}  // namespace

HookHandle SetWindowsHookEx(std::int32_t idHook, HookProc proc) {
  if (idHook != WH_MOUSE || proc == nullptr) return 0;
  static HookHandle next = 1;
  EnsureWheelFilter();
  auto& hooks = MouseHooks();
  hooks.insert(hooks.begin(), {next, proc});
  return next++;
}

bool UnhookWindowsHookEx(HookHandle hook) {
  auto& hooks = MouseHooks();
  const auto it = std::find_if(hooks.begin(), hooks.end(),
                               [hook](const auto& h) { return h.first == hook; });
  if (it == hooks.end()) return false;
  hooks.erase(it);
  return true;
}

LRESULT CallNextHookEx(HookHandle hook, std::int32_t code, WPARAM wParam, LPARAM lParam) {
  const auto hooks = MouseHooks();
  auto it = std::find_if(hooks.begin(), hooks.end(),
                         [hook](const auto& h) { return h.first == hook; });
  if (it == hooks.end() || ++it == hooks.end()) return 0;
  return it->second(code, wParam, lParam);
}

void DispatchMouseHook(WPARAM message, MOUSEHOOKSTRUCTEX& record) {
  const auto hooks = MouseHooks();
  if (!hooks.empty()) hooks.front().second(HC_ACTION, message, reinterpret_cast<LPARAM>(&record));
}

}  // namespace platform

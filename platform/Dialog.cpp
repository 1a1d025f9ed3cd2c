#include "platform/Dialog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Monitors.h"
#include "platform/StandardControl.h"
#include "platform/UserControl.h"

namespace platform {

POINTAPI CentredPosition(POINTAPI size, const RECT& over, const RECT& workArea) {
  std::int32_t x = over.Left + ((over.Right - over.Left) - size.x) / 2;
  std::int32_t y = over.Top + ((over.Bottom - over.Top) - size.y) / 2;
  // Right and bottom edges first, so that a dialog larger than the work area keeps its
  // title bar inside it.
  x = std::max(std::min(x, workArea.Right - size.x), workArea.Left);
  y = std::max(std::min(y, workArea.Bottom - size.y), workArea.Top);
  return POINTAPI{x, y};
}

void PlaceDialog(Form& dialog, const Form* owner) {
  POINTAPI size{dialog.Width(), dialog.Height()};
  RECT over;
  RECT work;
  if (owner && owner->IsLoaded() && owner->Visible()) {
    // A window that was never shown has no frame yet; it will get one like its owner's.
    const POINTAPI frame = dialog.NonClientSize();
    if (frame.x == 0 && frame.y == 0) {
      const POINTAPI ownerFrame = owner->NonClientSize();
      size.x += ownerFrame.x;
      size.y += ownerFrame.y;
    }
    over = owner->WindowRect();
    work = MonitorOfForm(*owner).workArea;
  } else {
    work = MonitorFromPoint(GetCursorPos()).workArea;
    over = work;
  }
  const POINTAPI at = CentredPosition(size, over, work);
  dialog.Move(at.x, at.y);
}

namespace {

struct FixedSize {
  POINTAPI client;
  WindowProc previous = nullptr;
};

std::map<const Form*, FixedSize>& FixedSizes() {
  static std::map<const Form*, FixedSize> sizes;
  return sizes;
}

LRESULT FixedSizeProc(Form* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  const auto it = FixedSizes().find(window);
  if (it == FixedSizes().end()) return DefWindowProc(window, message, wParam, lParam);
  const LRESULT result = CallWindowProc(it->second.previous, window, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO && lParam != 0) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const POINTAPI nc = window->NonClientSize();
    const POINTAPI outer{it->second.client.x + nc.x, it->second.client.y + nc.y};
    info->ptMinTrackSize = outer;
    info->ptMaxTrackSize = outer;
  }
  return result;
}

}  // namespace

void SetFixedClientSize(Form& dialog, std::int32_t width, std::int32_t height) {
  FixedSize& entry = FixedSizes()[&dialog];
  entry.client = POINTAPI{width, height};
  if (dialog.CurrentWindowProc() != &FixedSizeProc)
    entry.previous = dialog.SetWindowProc(&FixedSizeProc);
  dialog.setFixedDialog(true);
  const POINTAPI nc = dialog.NonClientSize();
  dialog.Move(dialog.Left(), dialog.Top(), width + nc.x, height + nc.y);
  dialog.QuerySizeLimits();
}

void ShowModalDialog(Form& dialog, Form* owner, std::function<void()> giveFocus) {
  dialog.Load();
  PlaceDialog(dialog, owner);
  if (QWidget* w = dialog.Widget()) {
    // Runs inside the modal loop, once the window is shown.
    QPointer<QWidget> window(w);
    QTimer::singleShot(0, w, [window, giveFocus = std::move(giveFocus)] {
      if (!window || !window->isVisible()) return;
      if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window->raise();
        window->activateWindow();
      }
      if (giveFocus) giveFocus();
    });
  }
  dialog.Show(vbModal, owner);
}

void SetTabOrder(const std::vector<TabStop>& order) {
  QWidget* previous = nullptr;
  for (const TabStop& stop : order) {
    QWidget* w = stop.user ? HostWidgetOf(*stop.user) : stop.standard->Widget();
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void SetTabOrder(std::initializer_list<TabStop> order) {
  SetTabOrder(std::vector<TabStop>(order));
}

}  // namespace platform

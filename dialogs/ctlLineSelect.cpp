#include "dialogs/ctlLineSelect.h"

#include <algorithm>

#include "core/Rounding.h"
#include "dialogs/DialogSupport.h"

namespace {
constexpr std::int32_t kTextRowTip = 43;  // "Select line width and style"
constexpr std::uint32_t kRowBorder = 0;
constexpr std::uint32_t kFocusColor = 0xA8BB;
}  // namespace

ctlLineSelect::ctlLineSelect() : LangSup(MlStringModule::GetLanguageSupport()) {
  setToolTipText(QStringLiteral("Select line width and style"));
  SetRuntimeTexts();
  langSub_ = LangSup.LanguageChange.Subscribe([this] { SetRuntimeTexts(); });
  setSurfaceBackColor(RowBack);
  setLineIndex(2);
}

void ctlLineSelect::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextRowTip, [this](const QString& t) { setToolTipText(t); });
}

ctlLineSelect::Layout ctlLineSelect::LayoutFor(std::int32_t width, std::int32_t height) {
  Layout l;
  const std::int32_t n = RowCount;
  l.Pitch = static_cast<std::int32_t>(vb::Int((height - 4 + (n - 1)) / static_cast<double>(n)));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t top = (l.Pitch - 1) * i + 2;
    l.Rows[static_cast<std::size_t>(i)] = platform::RECT{2, top, width - 2, top + l.Pitch};
    // Inside the row's one-pixel border.
    const std::int32_t inner = l.Pitch - 2;
    l.LineY[static_cast<std::size_t>(i)] = top + 1 + static_cast<std::int32_t>(vb::Int(inner / 2.0));
  }
  l.Focus = platform::RECT{0, 0, width, n * (l.Pitch - 1) + 5};
  return l;
}

platform::Pen ctlLineSelect::RowPen(std::int32_t row) {
  switch (row) {
    case 0: return platform::Pen{platform::PS_DOT, 1, LineColor};
    case 1: return platform::Pen{platform::PS_DASH, 1, LineColor};
    default: return platform::Pen{platform::PS_SOLID, std::clamp(row - 1, 1, 3), LineColor};
  }
}

std::int32_t ctlLineSelect::RowAt(float x, float y) const {
  const Layout l = LayoutFor(ScaleWidth(), ScaleHeight());
  const auto inside = [&](std::int32_t i) {
    const platform::RECT& r = l.Rows[static_cast<std::size_t>(i)];
    return x >= static_cast<float>(r.Left) && x < static_cast<float>(r.Right) &&
           y >= static_cast<float>(r.Top) && y < static_cast<float>(r.Bottom);
  };
  // The selected row lies in front of its neighbours; otherwise the later row is on top.
  if (inside(lineIndex_)) return lineIndex_;
  for (std::int32_t i = RowCount - 1; i >= 0; --i) {
    if (inside(i)) return i;
  }
  return -1;
}

void ctlLineSelect::setLineIndex(std::int32_t NewIndex) {
  lineIndex_ = std::clamp(NewIndex, 0, RowCount - 1);
  Redraw();
  Changed.Raise();
}

void ctlLineSelect::DrawRow(platform::DeviceContext& dc, const Layout& layout, std::int32_t row) {
  const platform::RECT& r = layout.Rows[static_cast<std::size_t>(row)];
  dc.FillRect(r, row == lineIndex_ ? SelectedBack : RowBack);
  dc.FrameRect(r, kRowBorder);
  platform::StateSaver saver(dc);
  dc.IntersectClip(platform::RECT{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
  dc.SetPen(RowPen(row));
  const std::int32_t y = layout.LineY[static_cast<std::size_t>(row)];
  // From beyond the left edge to beyond the right one: the row cuts it off.
  dc.MoveTo(r.Left + 1 - 5, y);
  dc.LineTo(r.Right + 2, y);
}

void ctlLineSelect::Redraw() {
  if (ScaleWidth() <= 0 || ScaleHeight() <= 0) return;
  const Layout layout = LayoutFor(ScaleWidth(), ScaleHeight());
  platform::DeviceContext& dc = Dc();
  Cls();
  for (std::int32_t i = 0; i < RowCount; ++i) {
    if (i != lineIndex_) DrawRow(dc, layout, i);
  }
  DrawRow(dc, layout, lineIndex_);
  if (focusShown_) {
    platform::StateSaver saver(dc);
    dc.SetPen(platform::PS_DOT, 1, kFocusColor);
    dc.SetHollowBrush();
    dc.Rectangle(layout.Focus.Left, layout.Focus.Top, layout.Focus.Right, layout.Focus.Bottom);
  }
  ShowSurface();
}

void ctlLineSelect::UserControl_MouseDown(std::int16_t, std::int16_t, float x, float y) {
  const std::int32_t row = RowAt(x, y);
  if (row >= 0) setLineIndex(row);
}

void ctlLineSelect::UserControl_MouseUp(std::int16_t, std::int16_t, float x, float y) {
  if (doubleClickPending_ && RowAt(x, y) >= 0) {
    doubleClickPending_ = false;
    DoubleClick.Raise();
  }
}

void ctlLineSelect::UserControl_KeyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
  switch (keyCode) {
    case platform::vbKeyUp:
    case platform::vbKeyLeft: setLineIndex(lineIndex_ - 1); break;
    case platform::vbKeyDown:
    case platform::vbKeyRight: setLineIndex(lineIndex_ + 1); break;
    case platform::vbKeyReturn: DoubleClick.Raise(); break;
    default: break;
  }
}

void ctlLineSelect::UserControl_EnterFocus() {
  focusShown_ = true;
  Redraw();
}

void ctlLineSelect::UserControl_ExitFocus() {
  focusShown_ = false;
  Redraw();
}

#pragma once
// The line-style picker: five rows with sample lines (dotted, dashed, solid 1, 2 and 3 pixels);
// the user picks one with the mouse or the arrow keys. A double click or Enter raises
// DoubleClick, which the line-style dialog takes as its OK.

#include <array>
#include <cstdint>

#include "core/LanguageSupport.h"
#include "platform/DeviceContext.h"
#include "platform/Event.h"
#include "platform/UserControl.h"

class ctlLineSelect : public platform::UserControl {
 public:
  static constexpr std::int32_t RowCount = 5;
  ctlLineSelect();

  std::int32_t LineIndex() const { return lineIndex_; }
  // Clamped to 0 ... 4; always raises Changed.
  void setLineIndex(std::int32_t NewIndex);

  // The layout for an inner size: row i's rectangle (right and bottom exclusive), the y of
  // its sample line, and the focus frame.
  struct Layout {
    std::int32_t Pitch = 0;
    std::array<platform::RECT, RowCount> Rows{};
    std::array<std::int32_t, RowCount> LineY{};
    platform::RECT Focus{};
  };
  static Layout LayoutFor(std::int32_t width, std::int32_t height);
  // The pen of a row's sample line.
  static platform::Pen RowPen(std::int32_t row);
  // The row a point lies on (the selected row where two overlap), -1 for none.
  std::int32_t RowAt(float x, float y) const;
  bool FocusShown() const { return focusShown_; }
  void SetRuntimeTexts();

  platform::Event<> Changed;
  platform::Event<> DoubleClick;

  static constexpr std::uint32_t LineColor = 0xE6FF;
  static constexpr std::uint32_t SelectedBack = 0;
  static constexpr std::uint32_t RowBack = 0x606060;

 protected:
  void UserControl_Resize() override { Redraw(); }
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_DblClick() override { doubleClickPending_ = true; }
  void UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_EnterFocus() override;
  void UserControl_ExitFocus() override;

 private:
  void Redraw();
  void DrawRow(platform::DeviceContext& dc, const Layout& layout, std::int32_t row);
  std::int32_t lineIndex_ = 2;
  bool doubleClickPending_ = false;
  bool focusShown_ = false;
  LanguageSupport& LangSup;
  platform::Event<>::Subscription langSub_;
};

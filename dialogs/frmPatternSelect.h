#pragma once
// The pattern dialog: the five pattern slots of one stencil in five tabs, the pattern picker
// for the chosen tab's slot and a preview of all five together. It works on copies; the
// caller's slots change only when the user accepts (OK, or a double click in the picker).
//
// The same form offers the pattern pictures (GetPatternPicture), which need no window.

#include <array>
#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/PatternPicture.h"
#include "dialogs/ctlPatternSelect.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/PictureBox.h"
#include "platform/Picture.h"
#include "platform/Windowless.h"
#include "worksheet/PatternSetting.h"

class frmPatternSelect : public platform::SingleForm<frmPatternSelect> {
 public:
  frmPatternSelect();
  ~frmPatternSelect() override;

  // Edits the five slots, opening on tab SelectedPattern (0 to 4). Accepted: the slots hold
  // the edited patterns and SelectedPattern the tab chosen last. Cancelled: both unchanged.
  platform::DialogResult SelectPattern(PatternSlots& PatternArray, std::int32_t& SelectedPattern,
                                       platform::Form* owner = nullptr);

  // A picture of up to five slots (null for a slot left out), picWidth x picHeight pixels.
  static platform::PictureRef GetPatternPicture(const PatternSetting* Pattern1,
                                                const PatternSetting* Pattern2,
                                                const PatternSetting* Pattern3,
                                                const PatternSetting* Pattern4,
                                                const PatternSetting* Pattern5,
                                                std::int32_t picWidth, std::int32_t picHeight,
                                                std::uint32_t BackgroundColor,
                                                std::uint32_t ForegroundColor);

  void SetRuntimeTexts();
  static constexpr std::int32_t ClientWidth = 517;
  static constexpr std::int32_t ClientHeight = 497;
  static constexpr std::int32_t PreviewWidth = 85;
  static constexpr std::int32_t PreviewHeight = 57;
  static constexpr std::uint32_t TabFace = 0x292929;
  static constexpr std::uint32_t TickMask = 0xC0C0C0;
  // The tick shown on a tab whose slot holds a pattern.
  static platform::Image TickPicture();

  // --- the dialog's state and the user's doings, for tests ---
  PatternSlots EditPatterns;
  std::int32_t CurrentTab = 0;
  bool Cancelled = true;
  // The chosen tab shows as chosen; the keyboard stays with the picker, where the keys act,
  // so that no tab keeps a focus border that reads as the pointer's hover.
  void btnTab_Click(std::int32_t Index);
  void cmdOK_Click();
  void cmdCancel_Click();
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);

  ctlFrame FormFrame;
  ctlFrame FrameTabs;
  ctlFrame FrameTabTop;
  ctlPatternSelect PatternSelect;
  std::array<OrvaneButtonXP, PatternSlotCount> btnTab;
  platform::PictureBox picCover;
  platform::PictureBox picCoverLine;
  platform::PictureBox picPreview;
  platform::Label lblPreview;
  OrvaneButtonXP cmdOK;
  OrvaneButtonXP cmdCancel;

 protected:
  void Form_Load() override;

 private:
  void SelectTab(std::int32_t Index);
  void UpdatePreview();
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::PictureRef tick_;
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription langSub_;
};

#pragma once
// The options dialog: the program's settings on three tabs (general, background grid,
// magnifier). It keeps no settings of its own: ShowForm fills the controls from the objects
// that own the settings, and OK writes every one of them back (Cancel nothing); the settings
// file is written at exit by those owners.
//
// A stored value that no option of its group stands for (an edited settings file) selects
// nothing, and OK then writes the setting's default, so that everything the dialog writes is
// a value it offers.

#include <array>
#include <cstdint>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "controls/ctlSlider.h"
#include "dialogs/ColorPic.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/LensModel.h"
#include "dialogs/OptionsServices.h"
#include "dialogs/ctlLineSelect.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"
#include "platform/Windowless.h"

class frmOptions : public platform::SingleForm<frmOptions> {
 public:
  frmOptions();
  ~frmOptions() override;

  static constexpr std::int32_t ClientWidth = 661;
  static constexpr std::int32_t ClientHeight = 409;
  static constexpr std::int32_t TabCount = 3;
  static constexpr std::int32_t GeneralTab = 0;
  static constexpr std::int32_t GridTab = 1;
  static constexpr std::int32_t MagnifierTab = 2;
  static constexpr std::uint32_t TabFace = 0x404040;
  // Where the pages lie in the client area; the controls of a page are placed from there.
  static constexpr std::int32_t PageLeft = 24;
  static constexpr std::int32_t PageTop = 44;
  static constexpr std::int32_t HotSpotStyleCount = 8;
  static constexpr std::int32_t RulerOriginCount = 4;
  // The draw modes the options offer, in the order of their buttons.
  static constexpr std::array<lens::LensDrawMode, 3> DrawModes{
      lens::LensDrawMode::Inverted, lens::LensDrawMode::Restrained, lens::LensDrawMode::Color};

  // Fills the dialog from the current settings, opens it on tab `PreSelect` (-1: the tab
  // shown last), waits, and after OK applies every setting.
  void ShowForm(std::int32_t PreSelect);
  // Caption: the program's title and " Options", in the current language.
  void SetRuntimeTexts();
  void SelectTab(std::int32_t Index);
  std::int32_t CurrentTab() const { return currentTab_; }

  // --- state and the user's doings, for tests ---
  bool Cancelled = true;
  void btnTab_Click(std::int32_t Index) { SelectTab(Index); }
  void cmdOK_Click();
  void cmdCancel_Click() { Hide(); }
  void cmdAbout_Click();
  void cmdHotSpotDrawColor_Click();
  void cmdLensGridColor_Click();
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);
  // The colours the two colour buttons show.
  std::int32_t HotSpotDrawColor() const { return hotSpotColor_; }
  std::int32_t LensGridColor() const { return lensGridColor_; }
  // Whether a control of a tab's page is shown.
  bool PageVisible(std::int32_t tab) const { return pages_.at(static_cast<std::size_t>(tab)).visible; }

  // Tabs, frames and covers.
  std::array<OrvaneButtonXP, TabCount> btnTab;
  ctlFrame FormFrame;
  ctlFrame FrameTabTop;
  ctlFrame FrameTabs;
  platform::PictureBox picCover;
  platform::PictureBox picCoverLine;
  OrvaneButtonXP cmdOK;
  OrvaneButtonXP cmdCancel;
  OrvaneButtonXP cmdAbout;

  // General.
  ctlFrame fraLanguage;
  platform::Label lblLanguage;
  platform::OptionGroup languageGroup;
  std::array<platform::OptionButton, 2> optLanguage;  // English, German
  platform::CheckBox chkTemplateWithBorder;

  // Background grid. optGridMode[0] is grid style 1 (dots), [1] style 2 (lines).
  platform::OptionGroup gridModeGroup;
  std::array<platform::OptionButton, 2> optGridMode;
  ctlSlider sldGridSizeX;
  ctlSlider sldGridSizeY;
  ctlSlider sldGridOffsetX;
  ctlSlider sldGridOffsetY;
  platform::CheckBox chkSameGridSizeXY;
  platform::CheckBox chkSameGridOffsetXY;
  platform::Label lblGridStyle;
  ctlLineSelect GridLineSelect;
  platform::Label lblGridColor;
  ColorPic colpicGrid;

  // Magnifier.
  ctlSlider sldMagnification;
  platform::CheckBox chkCursorVisible;
  platform::CheckBox chkStick;
  ctlFrame fraScaleTopLeft;
  platform::Label lblScaleTopLeft;
  platform::CheckBox chkTopLeftVisible;
  platform::Label lblTopLeftRef;
  platform::OptionGroup topLeftRefGroup;
  std::array<platform::OptionButton, RulerOriginCount> optTopLeftRef;
  ctlFrame fraScaleBottomRight;
  platform::Label lblScaleBottomRight;
  platform::CheckBox chkBottomRightVisible;
  platform::Label lblBottomRightRef;
  platform::OptionGroup bottomRightRefGroup;
  std::array<platform::OptionButton, RulerOriginCount> optBottomRightRef;
  ctlFrame fraHotSpot;
  platform::Label lblHotSpot;
  platform::CheckBox chkHotSpotVisible;
  platform::Label lblHotSpotStyle;
  platform::OptionGroup hotSpotStyleGroup;
  std::array<platform::OptionButton, HotSpotStyleCount> optHotSpotStyle;
  std::array<platform::ImageBox, HotSpotStyleCount> imgHotSpotStyle;
  platform::Label lblHotSpotDrawMode;
  platform::OptionGroup hotSpotDrawModeGroup;
  std::array<platform::OptionButton, 3> optHotSpotDrawMode;
  OrvaneButtonXP cmdHotSpotDrawColor;
  ctlFrame fraLensGrid;
  platform::Label lblLensGrid;
  platform::CheckBox chkLensGridVisible;
  platform::Label lblLensGridDrawMode;
  platform::OptionGroup lensGridDrawModeGroup;
  std::array<platform::OptionButton, 3> optLensGridDrawMode;
  OrvaneButtonXP cmdLensGridColor;

  // The small picture of a hot-spot mark style, as the magnifier draws it.
  static platform::Image HotSpotStylePicture(lens::HotSpotShape style);

 protected:
  void Form_Load() override;
  // Closing the window is Cancel (Close): the box is only hidden, so that it keeps its state.
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;

 private:
  // What a page holds; the pages share one rectangle and only the chosen one is shown.
  struct Page {
    std::vector<platform::UserControl*> user;
    std::vector<platform::StandardControl*> standard;
    std::vector<platform::WindowlessControl*> windowless;
    bool visible = true;
    void setVisible(bool on);
  };
  void LayOutGeneral();
  void LayOutGrid();
  void LayOutMagnifier();
  void SetTexts();
  void FillControls();
  void Apply();
  void ApplyMagnifier();
  void ApplyLanguage();
  void SetColorButton(OrvaneButtonXP& button, std::int32_t& stored, std::int32_t colour);
  void EditColor(OrvaneButtonXP& button, std::int32_t& stored);
  void sldGridSize_Change(ctlSlider& changed, ctlSlider& other);
  void sldGridOffset_Change(ctlSlider& changed, ctlSlider& other);
  void chkSameGridSizeXY_Click();
  void chkSameGridOffsetXY_Click();
  // A page control with the dialog's colours and font.
  void Place(Page& page, platform::OptionButton& o, const QString& caption, std::int32_t x,
             std::int32_t y, std::int32_t w, std::int32_t h = 17);
  void Place(Page& page, platform::CheckBox& c, const QString& caption, std::int32_t x,
             std::int32_t y, std::int32_t w, std::int32_t h = 17);
  void Place(Page& page, ctlSlider& s, std::int32_t min, std::int32_t max, float value,
             std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void Place(Page& page, platform::Label& l, const QString& caption, std::int32_t x,
             std::int32_t y, std::uint32_t colour);
  // A group frame with its title over the top edge.
  void PlaceGroup(Page& page, ctlFrame& frame, platform::Label& title, const QString& caption,
                  std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

  std::int32_t currentTab_ = 0;
  std::int32_t hotSpotColor_ = 0;
  std::int32_t lensGridColor_ = 0;
  std::array<Page, TabCount> pages_;
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription langSub_;
};

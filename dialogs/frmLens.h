#pragma once
// The magnifier: a topmost tool window that shows the screen around the pointer enlarged by
// a whole factor, with a pixel grid, the pointer, a mark on the pixel under it and four
// rulers. A 15 ms timer drives it; attached to the mouse, it follows the pointer.
//
// The public settings are plain members (lens::LensSettings): whoever changes one sees it at
// the next tick. Factor, Sticked and the ruler switches have setters that lay the window out.

#include <array>
#include <cstdint>
#include <vector>

#include "core/INIFile.h"
#include "core/LanguageSupport.h"
#include "dialogs/LensModel.h"
#include "platform/CursorImage.h"
#include "platform/DirectWindow.h"
#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/ScreenCapture.h"
#include "platform/Timer.h"
#include "controls/ctlFrame.h"

// The magnifier's keys in section "Options", in the order the settings file holds them (new
// keys go at the end, so that existing files keep their order). Their defaults and ranges are
// the settings table's (core/SettingsOptions.h).
inline constexpr std::array<const char*, 14> LensSettingKeys{
    "LensFactor",       "LensSticked",      "LensCursorOn",        "LensHotSpotOn",
    "LensHotSpotColor", "LensHotSpotStyle", "LensHotSpotDrawMode", "LensGridOn",
    "LensGridColor",    "LensGridDrawMode", "LensRulTOn",          "LensRulBOn",
    "LensRulTOrigin",   "LensRulBOrigin"};

class frmLens : public platform::SingleForm<frmLens>, public lens::LensSettings {
 public:
  frmLens();
  ~frmLens() override;

  // --- properties with behaviour ---
  std::int16_t Factor() const { return factor_; }
  // Kept within 1 to 10.
  void setFactor(std::int16_t factor);
  bool Sticked() const { return sticked_; }
  void setSticked(bool on);
  bool RulTOn() const { return rulers_.Top; }
  void setRulTOn(bool on);
  bool RulBOn() const { return rulers_.Bottom; }
  void setRulBOn(bool on);
  bool RulLOn() const { return rulers_.Left; }
  void setRulLOn(bool on);
  bool RulROn() const { return rulers_.Right; }
  void setRulROn(bool on);

  // --- operations ---
  // 0 Edit, 1 Template, 2 Pause: attached in Edit mode the window is layered and opaque.
  void SetMode(std::int32_t mode);
  // One tick at once when the window is visible (the worksheet calls it after painting).
  void Update();
  // Moves an attached window beside the pointer.
  void UpdatePosition();
  void SetMenuCheckBoxes();
  void mnuLensFactor_Click(std::int16_t index);
  void mnuLensGrid_Click();
  void mnuLensCursor_Click();
  void mnuLensHotSpot_Click();
  void mnuLensTopLeftScales_Click();
  void mnuLensBottomRightScales_Click();
  void mnuLensStick_Click();

  // --- settings: read when the form loads (from the current section), written by the main
  // window at exit ---
  void ReadSettings(INIFile& ini);
  void WriteSettings(INIFile& ini) const;

  // --- what the window shows, for tests and measurements ---
  const lens::LensLayout& Layout() const { return layout_; }
  const platform::Image& LensImage() const { return picLens_; }
  const platform::Image& RulerImage(lens::RulerSide side) const {
    return rulerImages_[static_cast<std::size_t>(side)];
  }
  // The whole client area as the window shows it: the frame, the rulers and the lens.
  const platform::Image& Picture();
  const platform::Image& CaptureImage() const { return picInter_; }
  platform::POINTAPI CaptureOrigin() const { return {captureLeft_, captureTop_}; }
  bool CaptureUsedSharedMemory() const { return capture_.UsedSharedMemory(); }
  std::int32_t CurrentMode() const { return currentMode_; }
  std::int32_t SavedExStyle() const { return savedExStyle_; }
  // Delivers a key as the window does (key preview): returns the key code afterwards.
  std::int16_t DispatchKeyDown(std::int16_t keyCode, std::int16_t shift) {
    return keyPreview_.DispatchKeyDown(keyCode, shift);
  }
  void tmrMain_Timer();
  // The 15 ms clock; a measurement stops it and drives the ticks itself.
  platform::Timer& MainTimer() { return tmrMain; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;
  void Form_Unload(std::int16_t& cancel) override;
  void Form_Resize() override;
  void Form_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  // The toolkit's repaint (exposures, and where pictures cannot go to the window directly).
  void PaintClient(platform::Image& frame, const platform::RECT& dirty) override;

 private:
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);
  void SetCaption();
  void SetRuntimeTexts() {}
  void LangSup_LanguageChange();
  void ArrangeControls();
  void DrawLens();
  // DrawLens without sending the picture to the server yet.
  void DrawFrame();
  // DrawFrame after the capture.
  void ComposeFrame();
  // Draws the rulers whose pictures change.
  void DrawRulers();
  // Where each ruler lies and counts from, in drawing order: top, bottom, right, left.
  struct RulerPlace {
    lens::RulerSide side;
    bool on;
    lens::RulerOrigin origin;
    bool horizontal;
    platform::RECT at;
  };
  std::array<RulerPlace, 4> RulerPlaces() const;
  // Shows what changed in the window's picture, building it first when the layout changed.
  void ShowPicture();
  void BuildPicture();
  // After a change of layout: the picture is built and shown whole again.
  void InvalidatePicture();
  // Copies a picture into the window's picture at a place.
  void PlaceInPicture(const platform::Image& part, const platform::RECT& at);
  // Places the lens and the rulers into the window's picture.
  void PlacePieces();
  // A picture placed at `at` has changed: the window shows it at the next ShowPicture.
  void MarkChanged(const platform::Image& part, const platform::RECT& at);
  void PopupMenuAt(platform::POINTAPI screen);

  std::int16_t factor_ = 4;
  bool sticked_ = false;
  lens::RulerSwitches rulers_;
  lens::LensLayout layout_;
  std::int32_t captureLeft_ = 0;
  std::int32_t captureTop_ = 0;
  platform::POINTAPI cursorPos_;
  platform::POINTAPI cursorBefore_;  // the pointer a tick earlier
  std::int32_t savedExStyle_ = 0;
  std::int32_t currentMode_ = 0;
  std::int32_t tickCount_ = 0;

  ctlFrame FormFrame;
  // The back buffer, which is what the lens shows, the rulers' pictures (by RulerSide) and
  // the capture. The window shows `picture_`: the frame with the rulers and the lens placed
  // over it, built whole after each layout. Frame by frame the changed pieces go to the
  // window directly; the picture catches up with them when the toolkit paints.
  platform::Image picLens_;
  std::array<platform::Image, 4> rulerImages_;
  std::array<lens::RulerPainter, 4> rulerPainters_;
  platform::Image picInter_;
  platform::Image picture_;
  bool pictureValid_ = false;  // built for the layout
  bool pictureLags_ = false;   // pieces changed since they were placed in it
  bool wholeShown_ = false;    // the window has been shown the whole picture since the layout
  std::vector<platform::PicturePiece> changed_;  // pieces the window does not show yet
  // What the lens shows now was made from these; an equal next frame is not drawn again.
  struct Drawn {
    platform::Image capture;
    lens::LensFrame frame;
    lens::LensSettings settings;
    platform::CursorImage cursor;
    lens::LensLayout layout;
    bool valid = false;
  } drawn_;
  platform::ScreenCapture capture_;
  platform::DirectWindow direct_;
  platform::KeyPreview keyPreview_;
  platform::Timer tmrMain;

  platform::Event<>::Subscription tick_;
  platform::Event<bool>::Subscription shown_;
  platform::Event<>::Subscription languageChanged_;
  platform::Event<std::int16_t&, std::int16_t>::Subscription keyDown_;
  platform::Event<bool>::Subscription layoutOnShow_;
};

#include "dialogs/frmLens.h"

#include <QString>
#include <algorithm>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_colors.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "dialogs/LensServices.h"
#include "platform/Input.h"
#include "platform/Windowless.h"

namespace {

// Start values that the first layout replaces.
constexpr std::int32_t kInitialLensSize = 300;
constexpr std::int32_t kTimerInterval = 15;
// The virtual screen is measured again every so many ticks (4.5 s).
constexpr std::int32_t kTicksPerScreenCheck = 300;
// Where an attached window lies relative to the pointer.
constexpr std::int32_t kStickOffsetX = 24;
constexpr std::int32_t kStickOffsetY = 32;
constexpr std::int32_t kStickAboveGap = 24;

constexpr std::int16_t kKeyF1 = 112;
constexpr std::int16_t kKeyF2 = 113;
constexpr std::int16_t kKeyF3 = 114;
constexpr std::int16_t kKeyF4 = 115;
constexpr std::int16_t kKeyF12 = 123;
constexpr std::int16_t kKeyContextMenu = 93;

class NoLensServices : public LensServices {
 public:
  void ShowHelp() override {}
  void ShowOptions(std::int32_t) override {}
  void SetMode(std::int32_t, bool) override {}
  void PopupLensMenu(platform::POINTAPI) override {}
  void SetLensMenuFactor(std::int16_t) override {}
  void SetLensMenuGridEnabled(bool) override {}
  void SetLensMenuStick(bool) override {}
  void SetLensMenuChecks(bool, bool, bool, bool, bool) override {}
};

LensServices* g_services = nullptr;

LensServices& Services() {
  static NoLensServices none;
  return g_services ? *g_services : none;
}

platform::RECT VirtualScreenRect() {
  return platform::RECT{modAPI::VirtualScreenLeft, modAPI::VirtualScreenTop,
                        modAPI::VirtualScreenRight, modAPI::VirtualScreenBottom};
}

}  // namespace

void RegisterLensServices(LensServices* services) { g_services = services; }
LensServices* GetLensServices() { return &Services(); }

frmLens::frmLens()
    : picLens_(*this),
      picRulTop_(*this),
      picRulBottom_(*this),
      picRulRight_(*this),
      picRulLeft_(*this),
      keyPreview_(*this),
      tmrMain(kTimerInterval, false) {
  // A tool window without a control box, minimise or maximise button, above other windows:
  // attached to the pointer, with its caption empty, it has no title bar at all.
  setShowInTaskbar(false);
  setControlBox(false);
  setTopmost(true);
  Move(200, 200, 240, 240);
  FormFrame.setFrameStyle(3);
  Scene().Add(FormFrame);
  layout_.LensWidth = layout_.LensHeight = kInitialLensSize;

  keyDown_ = keyPreview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  platform::ImageWindow* pictures[] = {&picLens_, &picRulTop_, &picRulBottom_, &picRulRight_,
                                       &picRulLeft_};
  for (std::size_t i = 0; i < mouseUps_.size(); ++i) {
    mouseUps_[i] = pictures[i]->MouseUp.Subscribe(
        [this](std::int16_t button, std::int16_t shift, float x, float y) {
          Form_MouseUp(button, shift, x, y);
        });
  }
  // The layout is done again when the window first shows: until then the client size is
  // the design size, whatever the placement restored.
  lensShown_ = picLens_.Shown.Subscribe([this] {
    if (WindowState() == platform::vbNormal && ScaleHeight() > 1) ArrangeControls();
  });
}

frmLens::~frmLens() = default;

void frmLens::Form_Load() {
  SetRuntimeTexts();
  languageChanged_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { LangSup_LanguageChange(); });
  savedExStyle_ = ExStyle();
  modMain::LensOldWndProc = SetWindowProc(&modMain::LensWindowProc);
  modAPI::InitVirtualScreen();
  ReadSettings(modStorage::SettingsIni);
  layout_.LensWidth = layout_.LensHeight = kInitialLensSize;
  layout_.CaptureWidth = vb::CInt(static_cast<double>(kInitialLensSize) / factor_);
  layout_.CaptureHeight = vb::CInt(static_cast<double>(layout_.LensHeight) / factor_);
  setBackColor(lens::kBackColor);
  picInter_.Resize(layout_.CaptureWidth, layout_.CaptureHeight, static_cast<std::uint32_t>(lens::kBackColor));
  CGHZOrder = 0;
  SetMenuCheckBoxes();
  modStorage::RestoreWindowPlacement(*this, QStringLiteral("FormLens"), false);
  tick_ = tmrMain.Tick.Subscribe([this] { tmrMain_Timer(); });
  // Hidden, the magnifier has nothing to draw: its timer rests, and the first tick after it
  // shows again measures the screen anew.
  shown_ = VisibleChanged.Subscribe([this](bool shown) {
    if (shown && !tmrMain.Enabled()) tickCount_ = kTicksPerScreenCheck;
    tmrMain.setEnabled(shown);
  });
  tmrMain.setEnabled(Visible());
}

void frmLens::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  // The window has no close box of its own, but a window manager may still offer one (or
  // Alt+F4): the magnifier is shown and hidden only by the main window, which would go on
  // believing it open.
  if (unloadMode == platform::vbFormControlMenu) cancel = 1;
}

void frmLens::Form_Unload(std::int16_t& /*cancel*/) {
  tmrMain.setEnabled(false);
  shown_.Reset();
  tick_.Reset();
  languageChanged_.Reset();
  SetWindowProc(modMain::LensOldWndProc);
  modMain::LensOldWndProc = nullptr;
  capture_.Release();
}

void frmLens::Form_Resize() {
  FormFrame.Move(0, 0, static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
  if (WindowState() == platform::vbNormal) {
    Cls();
    if (ScaleHeight() > 1) ArrangeControls();
    Refresh();
  }
  SetCaption();
}

void frmLens::SetCaption() {
  if (sticked_) {
    setCaption(QString());
  } else {
    setCaption(MlStringModule::MlString(243, QStringLiteral("Magnifier ")) +
               QString::number(factor_) + QStringLiteral(" X"));
  }
}

void frmLens::LangSup_LanguageChange() {
  SetRuntimeTexts();
  SetCaption();
}

// --- settings ---

void frmLens::ReadSettings(INIFile& ini) {
  SettingsOptions stored;
  for (const char* key : LensSettingKeys) ReadOption(ini, key, stored);
  // Each setter runs its whole behaviour, in the order of the keys.
  setFactor(lens::ClampFactor(stored.LensFactor));
  setSticked(stored.LensSticked);
  CursorOn = stored.LensCursorOn;
  HotSpotOn = stored.LensHotSpotOn;
  HotSpotColor = stored.LensHotSpotColor;
  HotSpotStyle = static_cast<lens::HotSpotShape>(stored.LensHotSpotStyle);
  HotSpotDrawMode = static_cast<lens::LensDrawMode>(stored.LensHotSpotDrawMode);
  GridOn = stored.LensGridOn;
  GridColor = stored.LensGridColor;
  GridDrawMode = static_cast<lens::LensDrawMode>(stored.LensGridDrawMode);
  // The file keeps one switch and one origin for top and left, one for bottom and right.
  setRulTOn(stored.LensRulTOn);
  setRulLOn(stored.LensRulTOn);
  setRulBOn(stored.LensRulBOn);
  setRulROn(stored.LensRulBOn);
  RulTOrigin = static_cast<lens::RulerOrigin>(stored.LensRulTOrigin);
  RulLOrigin = static_cast<lens::RulerOrigin>(stored.LensRulTOrigin);
  RulBOrigin = static_cast<lens::RulerOrigin>(stored.LensRulBOrigin);
  RulROrigin = static_cast<lens::RulerOrigin>(stored.LensRulBOrigin);
}

void frmLens::WriteSettings(INIFile& ini) const {
  SettingsOptions o;
  o.LensFactor = factor_;
  o.LensSticked = sticked_;
  o.LensCursorOn = CursorOn;
  o.LensHotSpotOn = HotSpotOn;
  o.LensHotSpotColor = HotSpotColor;
  o.LensHotSpotStyle = static_cast<std::int32_t>(HotSpotStyle);
  o.LensHotSpotDrawMode = static_cast<std::int32_t>(HotSpotDrawMode);
  o.LensGridOn = GridOn;
  o.LensGridColor = GridColor;
  o.LensGridDrawMode = static_cast<std::int32_t>(GridDrawMode);
  o.LensRulTOn = rulers_.Top;
  o.LensRulBOn = rulers_.Bottom;
  o.LensRulTOrigin = static_cast<std::int32_t>(RulTOrigin);
  o.LensRulBOrigin = static_cast<std::int32_t>(RulBOrigin);
  INIFile::Batch batch(ini);
  for (const char* key : LensSettingKeys) WriteOption(ini, key, o);
}

// --- properties ---

void frmLens::setFactor(std::int16_t factor) {
  factor_ = lens::ClampFactor(factor);
  Services().SetLensMenuFactor(factor_);
  SetCaption();
  Services().SetLensMenuGridEnabled(factor_ != 1);
  picLens_.Surface().Fill(static_cast<std::uint32_t>(lens::kBackColor));
  drawn_.valid = false;
  ArrangeControls();
  picLens_.Invalidate();
}

void frmLens::setSticked(bool on) {
  sticked_ = on;
  Services().SetLensMenuStick(on);
  SetCaption();
  ArrangeControls();
  SetMode(currentMode_);
}

void frmLens::setRulTOn(bool on) {
  rulers_.Top = on;
  picRulTop_.setVisible(on);
  ArrangeControls();
}
void frmLens::setRulBOn(bool on) {
  rulers_.Bottom = on;
  picRulBottom_.setVisible(on);
  ArrangeControls();
}
void frmLens::setRulLOn(bool on) {
  rulers_.Left = on;
  picRulLeft_.setVisible(on);
  ArrangeControls();
}
void frmLens::setRulROn(bool on) {
  rulers_.Right = on;
  picRulRight_.setVisible(on);
  ArrangeControls();
}

platform::ImageWindow& frmLens::Ruler(lens::RulerSide side) {
  switch (side) {
    case lens::RulerSide::Top: return picRulTop_;
    case lens::RulerSide::Bottom: return picRulBottom_;
    case lens::RulerSide::Right: return picRulRight_;
    case lens::RulerSide::Left: break;
  }
  return picRulLeft_;
}

const platform::Image& frmLens::RulerImage(lens::RulerSide side) const {
  return const_cast<frmLens*>(this)->Ruler(side).Surface();
}

void frmLens::ArrangeControls() {
  layout_ = lens::ArrangeControls(ScaleWidth(), ScaleHeight(), factor_, GridOn, rulers_);
  const auto place = [](platform::ImageWindow& w, const platform::RECT& r) {
    w.Move(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
           static_cast<std::uint32_t>(lens::kBackColor));
  };
  place(picLens_, layout_.Lens);
  if (rulers_.Left) place(picRulLeft_, layout_.RulerLeft);
  if (rulers_.Right) place(picRulRight_, layout_.RulerRight);
  if (rulers_.Top) place(picRulTop_, layout_.RulerTop);
  if (rulers_.Bottom) place(picRulBottom_, layout_.RulerBottom);
  for (auto& painter : rulerPainters_) painter.Invalidate();
  drawn_.valid = false;
}

// --- mode and position ---

void frmLens::SetMode(std::int32_t mode) {
  currentMode_ = mode;
  if (sticked_ && mode == 0) {
    setExStyle(savedExStyle_ | platform::WS_EX_LAYERED);
    SetLayeredAttributes(0xFFFFFFFFu, 255, platform::LWA_ALPHA);
  } else {
    setExStyle(savedExStyle_);
  }
}

void frmLens::UpdatePosition() {
  if (!sticked_ || WindowState() != platform::vbNormal || !Visible()) return;
  const platform::RECT r = WindowRect();
  const std::int32_t width = r.Right - r.Left, height = r.Bottom - r.Top;
  std::int32_t x = cursorPos_.x + kStickOffsetX;
  std::int32_t y = cursorPos_.y + kStickOffsetY;
  if (y + height > modAPI::VirtualScreenBottom) {
    if (x + width <= modAPI::VirtualScreenRight) {
      y = modAPI::VirtualScreenBottom - height;
    } else {
      y = cursorPos_.y - height - kStickAboveGap;
    }
  }
  if (x + width > modAPI::VirtualScreenRight) x = modAPI::VirtualScreenRight - width;
  if (x != r.Left || y != r.Top) Move(x, y);
}

// --- the tick ---

void frmLens::Update() {
  if (Visible()) tmrMain_Timer();
}

void frmLens::tmrMain_Timer() {
  if (tickCount_ == kTicksPerScreenCheck) {
    tickCount_ = 0;
    modAPI::InitVirtualScreen();
  }
  ++tickCount_;
  // Hidden, the window would draw nothing with the position: a tick then asks the server
  // nothing, as it runs all day. The first tick after showing reads it again.
  if (!Visible()) return;
  cursorPos_ = platform::GetCursorPos();
  const platform::POINTAPI origin = lens::CaptureOrigin(
      cursorPos_, layout_.CaptureWidth, layout_.CaptureHeight, VirtualScreenRect());
  captureLeft_ = origin.x;
  captureTop_ = origin.y;
  DrawLens();
  UpdatePosition();
}

void frmLens::DrawLens() {
  if (!Visible()) return;
  DrawRulers();
  capture_.Capture(captureLeft_, captureTop_, layout_.CaptureWidth, layout_.CaptureHeight,
                   picInter_, static_cast<std::uint32_t>(lens::kBackColor));
  lens::LensFrame frame;
  frame.Factor = factor_;
  frame.LensWidth = layout_.LensWidth;
  frame.LensHeight = layout_.LensHeight;
  frame.Cursor = cursorPos_;
  frame.CaptureOrigin = CaptureOrigin();
  platform::CursorImage cursor = CursorOn ? platform::GetCursorImage() : platform::CursorImage{};
  const lens::LensSettings& settings = *this;
  // A still pointer over a still screen gives the same picture again: nothing to draw.
  if (drawn_.valid && drawn_.frame == frame && drawn_.layout == layout_ &&
      drawn_.settings == settings && drawn_.cursor == cursor && drawn_.capture == picInter_) {
    return;
  }
  lens::ComposeLens(picInter_, picLens_.Surface(), frame, settings, cursor);
  picLens_.Invalidate();
  drawn_.capture = picInter_;
  drawn_.frame = frame;
  drawn_.settings = settings;
  drawn_.cursor = std::move(cursor);
  drawn_.layout = layout_;
  drawn_.valid = true;
}

void frmLens::DrawRulers() {
  const platform::RECT screen = VirtualScreenRect();
  const struct {
    lens::RulerSide side;
    bool on;
    lens::RulerOrigin origin;
    bool horizontal;
  } rulers[] = {{lens::RulerSide::Top, rulers_.Top, RulTOrigin, true},
                {lens::RulerSide::Bottom, rulers_.Bottom, RulBOrigin, true},
                {lens::RulerSide::Right, rulers_.Right, RulROrigin, false},
                {lens::RulerSide::Left, rulers_.Left, RulLOrigin, false}};
  for (const auto& r : rulers) {
    if (!r.on) continue;
    const std::int32_t offset =
        lens::RulerOffset(r.origin, r.horizontal, CaptureOrigin(), *this, screen);
    const lens::RulerState state = lens::MakeRulerState(r.side, layout_, factor_, GridOn, offset);
    platform::ImageWindow& window = Ruler(r.side);
    if (rulerPainters_[static_cast<std::size_t>(r.side)].Paint(window.Surface(), state)) {
      window.Invalidate();
    }
  }
}

// --- menu ---

void frmLens::SetMenuCheckBoxes() {
  Services().SetLensMenuChecks(GridOn, CursorOn, HotSpotOn, rulers_.Top, rulers_.Bottom);
}

void frmLens::mnuLensFactor_Click(std::int16_t index) { setFactor(index); }

void frmLens::mnuLensGrid_Click() {
  GridOn = !GridOn;
  ArrangeControls();
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensCursor_Click() {
  CursorOn = !CursorOn;
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensHotSpot_Click() {
  HotSpotOn = !HotSpotOn;
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensTopLeftScales_Click() {
  const bool on = !rulers_.Top;
  setRulTOn(on);
  setRulLOn(on);
  SetMenuCheckBoxes();
}

void frmLens::mnuLensBottomRightScales_Click() {
  const bool on = !rulers_.Bottom;
  setRulBOn(on);
  setRulROn(on);
  SetMenuCheckBoxes();
}

void frmLens::mnuLensStick_Click() { setSticked(!sticked_); }

void frmLens::PopupMenuAt(platform::POINTAPI screen) { Services().PopupLensMenu(screen); }

// --- input ---

void frmLens::Form_MouseUp(std::int16_t button, std::int16_t /*shift*/, float /*x*/,
                           float /*y*/) {
  if (button == platform::vbRightButton) PopupMenuAt(platform::GetCursorPos());
}

void frmLens::Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) {
  switch (keyCode) {
    case kKeyF1:
      Services().ShowHelp();
      keyCode = 0;
      break;
    case kKeyF12:
      Services().ShowOptions(2);
      keyCode = 0;
      break;
    case kKeyF2: Services().SetMode(0, false); break;
    case kKeyF3: Services().SetMode(2, shift == 1); break;
    case kKeyF4: Services().SetMode(1, shift == 1); break;
    case kKeyContextMenu: PopupMenuAt(ClientToScreen(platform::POINTAPI{0, 0})); break;
    default: break;
  }
}

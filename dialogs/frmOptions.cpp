#include "dialogs/frmOptions.h"

#include <algorithm>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_state.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmColor.h"
#include "dialogs/frmLens.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "worksheet/WorksheetGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

constexpr std::int32_t kTextSelectColor = 6;
constexpr std::int32_t kTextMagnifier = 64;
constexpr std::int32_t kTextVisible = 65;
constexpr std::int32_t kTextMagnification = 66;
constexpr std::int32_t kTextTemplateBorder = 86;
constexpr std::int32_t kTextDots = 88;
constexpr std::int32_t kTextLines = 89;
constexpr std::int32_t kTextSameXY = 90;
constexpr std::int32_t kTextColor = 91;
constexpr std::int32_t kTextLineStyle = 92;
constexpr std::int32_t kTextCursorVisible = 93;
constexpr std::int32_t kTextStick = 94;
constexpr std::int32_t kTextAllScreens = 95;
constexpr std::int32_t kTextWorksheet = 96;
constexpr std::int32_t kTextPrimaryScreen = 97;
constexpr std::int32_t kTextOrigin = 98;
constexpr std::int32_t kTextStyle = 107;
constexpr std::int32_t kTextRestrained = 108;
constexpr std::int32_t kTextInverted = 109;
constexpr std::int32_t kTextDrawMode = 110;
constexpr std::int32_t kTextBottomRightScales = 111;
constexpr std::int32_t kTextTopLeftScales = 112;
constexpr std::int32_t kTextLensGrid = 113;
constexpr std::int32_t kTextHotSpot = 114;
constexpr std::int32_t kTextOK = 210;
constexpr std::int32_t kTextGridSizeX = 223;
constexpr std::int32_t kTextGridSizeY = 224;
constexpr std::int32_t kTextGridOffsetX = 225;
constexpr std::int32_t kTextGridOffsetY = 226;
constexpr std::int32_t kTextCancel = 227;
constexpr std::int32_t kTextGeneral = 228;
constexpr std::int32_t kTextBackgroundGrid = 229;
constexpr std::int32_t kTextCaption = 260;  // " Options"
constexpr std::int32_t kTextAbout = 348;

// The languages in the order of their options.
constexpr std::array<std::int32_t, 2> kLanguages{MlStringModule::LanguageEnglish,
                                                 MlStringModule::LanguageGerman};
// Ruler origin captions in the order of the options (Worksheet, Magnifier, Screen, All).
constexpr std::array<std::int32_t, frmOptions::RulerOriginCount> kOriginTexts{
    kTextWorksheet, kTextMagnifier, kTextPrimaryScreen, kTextAllScreens};
constexpr std::array<std::int32_t, 3> kDrawModeTexts{kTextInverted, kTextRestrained, kTextColor};

constexpr std::int32_t kGridSizeMin = modAPI::GridSize::Min;
constexpr std::int32_t kGridSizeMax = modAPI::GridSize::Max;
constexpr std::int32_t kGridOffsetMin = modAPI::GridOffset::Min;
constexpr std::int32_t kGridOffsetMax = modAPI::GridOffset::Max;
constexpr std::int32_t kColorMax = 0xFFFFFF;
constexpr std::int32_t kStylePictureSize = 21;

// The settings' defaults, for a stored value that no option stands for.
const SettingsOptions& Defaults() {
  static const SettingsOptions defaults;
  return defaults;
}

// Selects the option standing for `value`, or none when no option does.
template <std::size_t N, typename Match>
void SelectOption(std::array<platform::OptionButton, N>& options, Match stands) {
  for (std::size_t i = 0; i < N; ++i) options[i].setValue(false);
  for (std::size_t i = 0; i < N; ++i) {
    if (stands(static_cast<std::int32_t>(i))) {
      options[i].setValue(true);
      return;
    }
  }
}

// The index of the selected option of a group, or `fallback` when none is selected.
std::int32_t SelectedOr(const platform::OptionGroup& group, std::int32_t fallback) {
  const int selected = group.Selected();
  return selected < 0 ? fallback : selected;
}

std::int32_t DrawModeIndex(lens::LensDrawMode mode) {
  const auto& modes = frmOptions::DrawModes;
  const auto it = std::find(modes.begin(), modes.end(), mode);
  return it == modes.end() ? -1 : static_cast<std::int32_t>(it - modes.begin());
}

lens::LensDrawMode ChosenDrawMode(const platform::OptionGroup& group, std::int32_t fallback) {
  const std::int32_t i = group.Selected();
  if (i < 0) return static_cast<lens::LensDrawMode>(fallback);
  return frmOptions::DrawModes[static_cast<std::size_t>(i)];
}

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

OptionsServices* g_services = nullptr;

}  // namespace

void RegisterOptionsServices(OptionsServices* services) { g_services = services; }
OptionsServices* GetOptionsServices() { return g_services; }

void frmOptions::Page::setVisible(bool on) {
  visible = on;
  for (platform::UserControl* c : user) c->setVisible(on);
  for (platform::StandardControl* c : standard) c->setVisible(on);
  for (platform::WindowlessControl* c : windowless) c->setVisible(on);
}

frmOptions::frmOptions() {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Kelvaro Options"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  for (std::int32_t i = 0; i < TabCount; ++i)
    subs_.push_back(btnTab[static_cast<std::size_t>(i)].Click.Subscribe([this, i] { btnTab_Click(i); }));
  subs_.push_back(cmdOK.Click.Subscribe([this] { cmdOK_Click(); }));
  subs_.push_back(cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); }));
  subs_.push_back(cmdAbout.Click.Subscribe([this] { cmdAbout_Click(); }));
  subs_.push_back(cmdHotSpotDrawColor.Click.Subscribe([this] { cmdHotSpotDrawColor_Click(); }));
  subs_.push_back(cmdLensGridColor.Click.Subscribe([this] { cmdLensGridColor_Click(); }));
  subs_.push_back(sldGridSizeX.Change.Subscribe([this] { sldGridSize_Change(sldGridSizeX, sldGridSizeY); }));
  subs_.push_back(sldGridSizeY.Change.Subscribe([this] { sldGridSize_Change(sldGridSizeY, sldGridSizeX); }));
  subs_.push_back(sldGridOffsetX.Change.Subscribe([this] { sldGridOffset_Change(sldGridOffsetX, sldGridOffsetY); }));
  subs_.push_back(sldGridOffsetY.Change.Subscribe([this] { sldGridOffset_Change(sldGridOffsetY, sldGridOffsetX); }));
  subs_.push_back(chkSameGridSizeXY.Click.Subscribe([this] { chkSameGridSizeXY_Click(); }));
  subs_.push_back(chkSameGridOffsetXY.Click.Subscribe([this] { chkSameGridOffsetXY_Click(); }));
  for (auto& o : optLanguage) o.setGroup(languageGroup);
  for (auto& o : optGridMode) o.setGroup(gridModeGroup);
  for (auto& o : optTopLeftRef) o.setGroup(topLeftRefGroup);
  for (auto& o : optBottomRightRef) o.setGroup(bottomRightRefGroup);
  for (auto& o : optHotSpotStyle) o.setGroup(hotSpotStyleGroup);
  for (auto& o : optHotSpotDrawMode) o.setGroup(hotSpotDrawModeGroup);
  for (auto& o : optLensGridDrawMode) o.setGroup(lensGridDrawModeGroup);
}

frmOptions::~frmOptions() = default;

// --- layout ---

void frmOptions::Place(Page& page, platform::OptionButton& o, const QString& caption,
                       std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  o.AttachTo(host_);
  o.Move(PageLeft + x, PageTop + y, w, h);
  o.setCaption(caption);
  o.setForeColor(DialogLook::AccentText);
  o.setBackColor(DialogLook::Background);
  o.setFont(DialogLook::Tahoma());
  page.standard.push_back(&o);
}

void frmOptions::Place(Page& page, platform::CheckBox& c, const QString& caption, std::int32_t x,
                       std::int32_t y, std::int32_t w, std::int32_t h) {
  c.AttachTo(host_);
  c.Move(PageLeft + x, PageTop + y, w, h);
  c.setCaption(caption);
  c.setForeColor(DialogLook::AccentText);
  c.setBackColor(DialogLook::Background);
  c.setFont(DialogLook::Tahoma());
  page.standard.push_back(&c);
}

void frmOptions::Place(Page& page, ctlSlider& s, std::int32_t min, std::int32_t max, float value,
                       std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  s.AttachTo(host_);
  s.InitProperties();
  s.setMin(min);
  s.setMax(max);
  s.setValue(value);
  s.Move(PageLeft + x, PageTop + y, w, h);
  page.user.push_back(&s);
}

void frmOptions::Place(Page& page, platform::Label& l, const QString& caption, std::int32_t x,
                       std::int32_t y, std::uint32_t colour) {
  l.setCaption(caption);
  l.setFont(DialogLook::Tahoma());
  l.setForeColor(colour);
  l.setBackStyle(platform::vbTransparent);
  const platform::TextSize size = platform::MeasureText(l.Font(), caption);
  l.Move(static_cast<float>(PageLeft + x), static_cast<float>(PageTop + y),
         static_cast<float>(std::max(size.Width, 200)), static_cast<float>(size.Height));
  Scene().Add(l);
  page.windowless.push_back(&l);
}

void frmOptions::PlaceGroup(Page& page, ctlFrame& frame, platform::Label& title,
                            const QString& caption, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h) {
  frame.setFrameStyle(1);
  frame.Move(static_cast<float>(PageLeft + x), static_cast<float>(PageTop + y),
             static_cast<float>(w), static_cast<float>(h));
  Scene().Add(frame);
  page.windowless.push_back(&frame);
  // The title covers the frame's top edge, as a group box's does.
  title.setCaption(caption);
  title.setFont(DialogLook::Tahoma(8.25f, true));
  title.setForeColor(DialogLook::AccentText);
  title.setBackColor(DialogLook::Background);
  title.setBackStyle(platform::vbOpaque);
  const platform::TextSize size = platform::MeasureText(title.Font(), caption);
  title.Move(static_cast<float>(PageLeft + x + 8), static_cast<float>(PageTop + y - 7),
             static_cast<float>(size.Width), static_cast<float>(size.Height));
  Scene().Add(title);
  page.windowless.push_back(&title);
}

void frmOptions::Form_Load() {
  DialogLook::SetUpDialogForm(*this, FormFrame, ClientWidth, ClientHeight);
  FrameTabs.setFrameStyle(1);
  FrameTabs.Move(20, 36, 509, 361);
  // The tab strip's own frame lies under the tab buttons.
  FrameTabTop.setFrameStyle(1);
  FrameTabTop.Move(32, 12, 484, 29);
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &FrameTabTop, &FrameTabs})
    Scene().Add(*c);

  static constexpr std::array<std::int32_t, TabCount> tabLeft{32, 193, 354};
  static constexpr std::array<const char*, TabCount> tabCaption{"General", "Background grid",
                                                                "Magnifier"};
  for (std::size_t i = 0; i < btnTab.size(); ++i) {
    DialogLook::SetUpTabButton(btnTab[i], host_, QString::fromLatin1(tabCaption[i]), tabLeft[i],
                               12, 162, 29, DialogLook::Tahoma(9, true), TabFace);
  }
  DialogLook::SetUpCover(picCoverLine, host_, 32, 36, 485, 5);
  DialogLook::SetUpCover(picCover, host_, 32, 38, 485, 5);
  DialogLook::SetUpPushButton(cmdAbout, host_, QStringLiteral("About..."), 544, 12, 97, 33);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 544, 320, 97, 33);
  DialogLook::SetUpPushButton(cmdCancel, host_, QStringLiteral("Cancel"), 544, 364, 97, 33);

  LayOutGeneral();
  LayOutGrid();
  LayOutMagnifier();

  SetTexts();
  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe([this] {
    SetTexts();
    SetRuntimeTexts();
  });
  setTopmost(true);
  SelectTab(GeneralTab);
}

void frmOptions::LayOutGeneral() {
  Page& p = pages_[GeneralTab];
  Place(p, chkTemplateWithBorder, QStringLiteral("Show worksheet window border in template mode."),
        16, 24, 460);
  // The language group names both languages in both: whoever cannot read the present one
  // still finds the way back.
  PlaceGroup(p, fraLanguage, lblLanguage, QStringLiteral(" Language / Sprache "), 16, 76, 149, 65);
  Place(p, optLanguage[0], QStringLiteral("English / Englisch"), 28, 92, 129);
  Place(p, optLanguage[1], QStringLiteral("German / Deutsch"), 28, 114, 129);
}

void frmOptions::LayOutGrid() {
  Page& p = pages_[GridTab];
  Place(p, optGridMode[0], QStringLiteral("Dots"), 28, 28, 120);
  Place(p, optGridMode[1], QStringLiteral("Lines"), 28, 50, 120);
  Place(p, sldGridSizeX, kGridSizeMin, kGridSizeMax, 10, 208, 28, 212, 29);
  Place(p, sldGridSizeY, kGridSizeMin, kGridSizeMax, 10, 208, 57, 212, 29);
  Place(p, sldGridOffsetX, kGridOffsetMin, kGridOffsetMax, 0, 208, 116, 212, 29);
  Place(p, sldGridOffsetY, kGridOffsetMin, kGridOffsetMax, 0, 208, 145, 212, 29);
  sldGridSizeX.setCaption(QStringLiteral("Grid size X"));
  sldGridSizeY.setCaption(QStringLiteral("Grid size Y"));
  sldGridOffsetX.setCaption(QStringLiteral("Grid offset X"));
  sldGridOffsetY.setCaption(QStringLiteral("Grid offset Y"));
  // The coupling boxes sit between the two sliders of their pair.
  Place(p, chkSameGridSizeXY, QString(), 428, 48, 17, 17);
  Place(p, chkSameGridOffsetXY, QString(), 428, 137, 17, 17);
  chkSameGridSizeXY.setValue(true);
  chkSameGridOffsetXY.setValue(true);
  Place(p, lblGridStyle, QStringLiteral("Line width and style"), 28, 76, DialogLook::LightText);
  GridLineSelect.AttachTo(host_);
  GridLineSelect.Move(PageLeft + 28, PageTop + 92, 93, 65);
  p.user.push_back(&GridLineSelect);
  Place(p, lblGridColor, QStringLiteral("Color"), 28, 168, DialogLook::LightText);
  colpicGrid.AttachTo(host_);
  colpicGrid.InitProperties();
  colpicGrid.setPictureIndex(1);
  colpicGrid.setSizeFactorX(10);
  colpicGrid.setSizeFactorY(10);
  colpicGrid.Move(PageLeft + 28, PageTop + 184, 0, 0);
  colpicGrid.setToolTipText(QStringLiteral("Select color"));
  p.user.push_back(&colpicGrid);
}

void frmOptions::LayOutMagnifier() {
  Page& p = pages_[MagnifierTab];
  Place(p, sldMagnification, lens::kMinFactor, lens::kMaxFactor, 3, 28, 20, 124, 29);
  sldMagnification.setCaption(QStringLiteral("Magnification"));
  Place(p, chkCursorVisible, QStringLiteral("Show magnified mouse pointer"), 16, 64, 140, 33);
  Place(p, chkStick, QStringLiteral("Attach to mouse pointer"), 16, 104, 140, 33);

  const auto scales = [&](std::int32_t x, ctlFrame& frame, platform::Label& title,
                          const char* caption, platform::CheckBox& visible,
                          platform::Label& origin,
                          std::array<platform::OptionButton, RulerOriginCount>& options) {
    PlaceGroup(p, frame, title, QString::fromLatin1(caption), x, 12, 149, 149);
    Place(p, visible, QStringLiteral("Visible"), x + 12, 28, 129);
    Place(p, origin, QStringLiteral("Point of origin"), x + 12, 54, DialogLook::LightText);
    static constexpr std::array<const char*, RulerOriginCount> captions{
        "Worksheet", "Magnifier", "(Primary) Screen", "All screens"};
    for (std::size_t i = 0; i < options.size(); ++i)
      Place(p, options[i], QString::fromLatin1(captions[i]), x + 20,
            72 + 18 * static_cast<std::int32_t>(i), 121);
  };
  scales(164, fraScaleTopLeft, lblScaleTopLeft, " Top and left scales ", chkTopLeftVisible,
         lblTopLeftRef, optTopLeftRef);
  scales(336, fraScaleBottomRight, lblScaleBottomRight, " Bottom and right scales ",
         chkBottomRightVisible, lblBottomRightRef, optBottomRightRef);

  const auto drawModes = [&](std::int32_t x, std::int32_t y, platform::Label& label,
                             std::array<platform::OptionButton, 3>& options,
                             OrvaneButtonXP& colour) {
    Place(p, label, QStringLiteral("Draw mode"), x, y, DialogLook::LightText);
    static constexpr std::array<const char*, 3> captions{"Inverted", "Restrained", "Color"};
    for (std::size_t i = 0; i < options.size(); ++i)
      Place(p, options[i], QString::fromLatin1(captions[i]), x + 8,
            y + 18 + 20 * static_cast<std::int32_t>(i), i == 2 ? 60 : 100);
    // The colour button stands beside the "Color" option it goes with.
    DialogLook::SetUpPushButton(colour, host_, QString(), PageLeft + x + 72,
                                PageTop + y + 17 + 40, 33, 19);
    colour.setButtonStyle(ButtonFaceStyle::HoverFrame);
    colour.setBackColor(0xFFFF);
    colour.setToolTipText(QStringLiteral("Select color"));
    p.user.push_back(&colour);
  };

  PlaceGroup(p, fraHotSpot, lblHotSpot, QStringLiteral(" \"Hot spot\" mark "), 16, 184, 297, 149);
  Place(p, chkHotSpotVisible, QStringLiteral("Visible"), 28, 200, 150);
  Place(p, lblHotSpotStyle, QStringLiteral("Style"), 28, 222, DialogLook::LightText);
  for (std::int32_t i = 0; i < HotSpotStyleCount; ++i) {
    const std::int32_t x = 28 + 40 * (i % 4);
    const std::int32_t y = 240 + 44 * (i / 4);
    platform::ImageBox& picture = imgHotSpotStyle[static_cast<std::size_t>(i)];
    picture.setPicture(HotSpotStylePicture(static_cast<lens::HotSpotShape>(i)));
    picture.Move(static_cast<float>(PageLeft + x + 6), static_cast<float>(PageTop + y),
                 kStylePictureSize, kStylePictureSize);
    Scene().Add(picture);
    p.windowless.push_back(&picture);
    Place(p, optHotSpotStyle[static_cast<std::size_t>(i)], QString::number(i + 1), x, y + 23, 36);
  }
  drawModes(196, 200, lblHotSpotDrawMode, optHotSpotDrawMode, cmdHotSpotDrawColor);

  PlaceGroup(p, fraLensGrid, lblLensGrid, QStringLiteral(" Grid "), 336, 184, 149, 149);
  Place(p, chkLensGridVisible, QStringLiteral("Visible"), 348, 200, 129);
  drawModes(348, 222, lblLensGridDrawMode, optLensGridDrawMode, cmdLensGridColor);
}

platform::Image frmOptions::HotSpotStylePicture(lens::HotSpotShape style) {
  // The mark around the middle pixel of a 5 x 5 area enlarged four times, without the pixel
  // grid, in the dialog's text colour.
  constexpr std::int32_t factor = 4;
  platform::Image picture(kStylePictureSize, kStylePictureSize, DialogLook::Background);
  lens::LensFrame frame;
  frame.Factor = factor;
  frame.LensWidth = kStylePictureSize;
  frame.LensHeight = kStylePictureSize;
  frame.CaptureOrigin = {0, 0};
  frame.Cursor = {2, 2};
  lens::DrawHotSpotMark(picture, frame, false, 2, 2, static_cast<std::int32_t>(DialogLook::AccentText),
                        lens::LensDrawMode::Color, style);
  return picture;
}

// --- texts ---

void frmOptions::SetTexts() {
  using DialogLook::ApplyText;
  static constexpr std::array<std::int32_t, TabCount> tabTexts{kTextGeneral, kTextBackgroundGrid,
                                                               kTextMagnifier};
  for (std::size_t i = 0; i < btnTab.size(); ++i)
    ApplyText(tabTexts[i], [this, i](const QString& t) { btnTab[i].setCaption(t); });
  ApplyText(kTextCursorVisible, [this](const QString& t) { chkCursorVisible.setCaption(t); });
  ApplyText(kTextStick, [this](const QString& t) { chkStick.setCaption(t); });
  ApplyText(kTextTemplateBorder, [this](const QString& t) { chkTemplateWithBorder.setCaption(t); });
  ApplyText(kTextVisible, [this](const QString& t) {
    for (platform::CheckBox* c :
         {&chkHotSpotVisible, &chkLensGridVisible, &chkTopLeftVisible, &chkBottomRightVisible})
      c->setCaption(t);
  });
  ApplyText(kTextSameXY, [this](const QString& t) {
    chkSameGridSizeXY.setToolTipText(t);
    chkSameGridOffsetXY.setToolTipText(t);
  });
  ApplyText(kTextAbout, [this](const QString& t) { cmdAbout.setCaption(t); });
  ApplyText(kTextCancel, [this](const QString& t) { cmdCancel.setCaption(t); });
  ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
  ApplyText(kTextSelectColor, [this](const QString& t) {
    cmdHotSpotDrawColor.setToolTipText(t);
    cmdLensGridColor.setToolTipText(t);
    colpicGrid.setToolTipText(t);
  });
  const auto label = [](platform::Label& l, const QString& t) {
    l.setCaption(t);
    l.setWidth(static_cast<float>(std::max(platform::MeasureText(l.Font(), t).Width, 200)));
  };
  // A group title is as wide as its text, so that it covers only its part of the frame.
  const auto title = [](platform::Label& l, const QString& t) {
    l.setCaption(t);
    l.setWidth(static_cast<float>(platform::MeasureText(l.Font(), t).Width));
  };
  ApplyText(kTextColor, [&](const QString& t) { label(lblGridColor, t); });
  ApplyText(kTextLineStyle, [&](const QString& t) { label(lblGridStyle, t); });
  ApplyText(kTextHotSpot, [&](const QString& t) { title(lblHotSpot, t); });
  ApplyText(kTextStyle, [&](const QString& t) { label(lblHotSpotStyle, t); });
  ApplyText(kTextDrawMode, [&](const QString& t) {
    label(lblHotSpotDrawMode, t);
    label(lblLensGridDrawMode, t);
  });
  ApplyText(kTextLensGrid, [&](const QString& t) { title(lblLensGrid, t); });
  ApplyText(kTextTopLeftScales, [&](const QString& t) { title(lblScaleTopLeft, t); });
  ApplyText(kTextBottomRightScales, [&](const QString& t) { title(lblScaleBottomRight, t); });
  ApplyText(kTextOrigin, [&](const QString& t) {
    label(lblTopLeftRef, t);
    label(lblBottomRightRef, t);
  });
  for (std::size_t i = 0; i < kOriginTexts.size(); ++i)
    ApplyText(kOriginTexts[i], [this, i](const QString& t) {
      optTopLeftRef[i].setCaption(t);
      optBottomRightRef[i].setCaption(t);
    });
  ApplyText(kTextDots, [this](const QString& t) { optGridMode[0].setCaption(t); });
  ApplyText(kTextLines, [this](const QString& t) { optGridMode[1].setCaption(t); });
  for (std::size_t i = 0; i < kDrawModeTexts.size(); ++i)
    ApplyText(kDrawModeTexts[i], [this, i](const QString& t) {
      optHotSpotDrawMode[i].setCaption(t);
      optLensGridDrawMode[i].setCaption(t);
    });
  ApplyText(kTextGridSizeX, [this](const QString& t) { sldGridSizeX.setCaption(t); });
  ApplyText(kTextGridSizeY, [this](const QString& t) { sldGridSizeY.setCaption(t); });
  ApplyText(kTextGridOffsetX, [this](const QString& t) { sldGridOffsetX.setCaption(t); });
  ApplyText(kTextGridOffsetY, [this](const QString& t) { sldGridOffsetY.setCaption(t); });
  ApplyText(kTextMagnification, [this](const QString& t) { sldMagnification.setCaption(t); });
}

void frmOptions::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) {
    setCaption(platform::Application::Title() + t);
  });
}

// --- tabs ---

void frmOptions::SelectTab(std::int32_t Index) {
  if (Index < 0 || Index >= TabCount) return;
  currentTab_ = Index;
  for (std::int32_t i = 0; i < TabCount; ++i) {
    // Option-look buttons are drawn pressed while their Value is True: the chosen tab is the
    // one left raised.
    btnTab[static_cast<std::size_t>(i)].setValue(i != Index);
    pages_[static_cast<std::size_t>(i)].setVisible(i == Index);
  }
  picCoverLine.ZOrder(0);
  btnTab[static_cast<std::size_t>(Index)].ZOrder(0);
  picCover.ZOrder(0);
}

// --- showing and applying ---

void frmOptions::ShowForm(std::int32_t PreSelect) {
  Load();
  colpicGrid.SetTooltip(colpicGrid.ToolTipText());
  FillControls();
  if (PreSelect != -1) SelectTab(PreSelect);
  Cancelled = true;
  platform::ShowModalDialog(*this, nullptr, [this] {
    btnTab[static_cast<std::size_t>(currentTab_)].SetFocus();
  });
  if (Cancelled) return;
  Apply();
}

void frmOptions::FillControls() {
  frmWorksheet& sheet = frmWorksheet::instance();
  const std::int32_t style = sheet.GridStyle();
  SelectOption(optGridMode, [style](std::int32_t i) { return i + kGridDots == style; });
  GridLineSelect.setLineIndex(sheet.GridLineWidth());
  colpicGrid.setRGBColor(static_cast<std::int32_t>(sheet.GridColor()));
  sldGridSizeX.setValue(static_cast<float>(modAPI::GridSizeX));
  sldGridSizeY.setValue(static_cast<float>(modAPI::GridSizeY));
  sldGridOffsetX.setValue(static_cast<float>(modAPI::GridOffsetX));
  sldGridOffsetY.setValue(static_cast<float>(modAPI::GridOffsetY));
  // Ticking a coupling box couples its pair at once, as the user's tick does.
  chkSameGridSizeXY.setValue(modAPI::GridSizeX == modAPI::GridSizeY);
  chkSameGridSizeXY_Click();
  chkSameGridOffsetXY.setValue(modAPI::GridOffsetX == modAPI::GridOffsetY);
  chkSameGridOffsetXY_Click();

  chkTemplateWithBorder.setValue(modAPI::TemplateWithBorder);
  const std::int32_t language = MlStringModule::Language();
  SelectOption(optLanguage, [language](std::int32_t i) {
    return kLanguages[static_cast<std::size_t>(i)] == language;
  });

  frmLens& lens = frmLens::instance();
  chkCursorVisible.setValue(lens.CursorOn);
  chkHotSpotVisible.setValue(lens.HotSpotOn);
  SetColorButton(cmdHotSpotDrawColor, hotSpotColor_,
                 InRange(lens.HotSpotColor, 0, kColorMax) ? lens.HotSpotColor
                                                          : Defaults().LensHotSpotColor);
  const auto hotSpotStyle = static_cast<std::int32_t>(lens.HotSpotStyle);
  SelectOption(optHotSpotStyle, [hotSpotStyle](std::int32_t i) { return i == hotSpotStyle; });
  const std::int32_t hotSpotMode = DrawModeIndex(lens.HotSpotDrawMode);
  SelectOption(optHotSpotDrawMode, [hotSpotMode](std::int32_t i) { return i == hotSpotMode; });
  chkLensGridVisible.setValue(lens.GridOn);
  SetColorButton(cmdLensGridColor, lensGridColor_,
                 InRange(lens.GridColor, 0, kColorMax) ? lens.GridColor
                                                       : Defaults().LensGridColor);
  const std::int32_t gridMode = DrawModeIndex(lens.GridDrawMode);
  SelectOption(optLensGridDrawMode, [gridMode](std::int32_t i) { return i == gridMode; });
  chkTopLeftVisible.setValue(lens.RulTOn());
  const auto topOrigin = static_cast<std::int32_t>(lens.RulTOrigin);
  SelectOption(optTopLeftRef, [topOrigin](std::int32_t i) { return i == topOrigin; });
  chkBottomRightVisible.setValue(lens.RulBOn());
  const auto bottomOrigin = static_cast<std::int32_t>(lens.RulBOrigin);
  SelectOption(optBottomRightRef, [bottomOrigin](std::int32_t i) { return i == bottomOrigin; });
  chkStick.setValue(lens.Sticked());
  sldMagnification.setValue(static_cast<float>(lens.Factor()));
}

void frmOptions::Apply() {
  // A slider dragged by the mouse can hold fractions; whole pixels, halves to even.
  modAPI::GridSizeX = vb::CLng(sldGridSizeX.Value());
  modAPI::GridSizeY = vb::CLng(sldGridSizeY.Value());
  modAPI::GridOffsetX = vb::CLng(sldGridOffsetX.Value());
  modAPI::GridOffsetY = vb::CLng(sldGridOffsetY.Value());
  frmWorksheet& sheet = frmWorksheet::instance();
  sheet.setGridStyle(kGridDots + SelectedOr(gridModeGroup, GridSettings{}.style - kGridDots));
  sheet.setGridLineWidth(std::clamp(GridLineSelect.LineIndex(), 0, kGridLineWidthMax));
  sheet.setGridColor(static_cast<std::uint32_t>(std::clamp(colpicGrid.RGBColor(), 0, kColorMax)));
  sheet.RefreshGrid();
  modAPI::TemplateWithBorder = chkTemplateWithBorder.Value();
  ApplyLanguage();
  ApplyMagnifier();
  frmLens::instance().SetMenuCheckBoxes();
  // Template mode again, so that a changed border setting shows at once.
  if (g_services && g_services->GetMode() == AppMode::Template)
    g_services->SetMode(AppMode::Template, false);
}

void frmOptions::ApplyLanguage() {
  const int selected = languageGroup.Selected();
  if (selected < 0) return;
  const std::int32_t language = kLanguages[static_cast<std::size_t>(selected)];
  if (language == MlStringModule::Language()) return;
  // The main window's texts and the pattern names first, so that every subscriber of the
  // language event already finds them in the new language.
  MlStringModule::SetLanguage(language);
  if (g_services) g_services->RefreshRuntimeStrings();
  MlStringModule::GetLanguageSupport().ChangeLanguage(language);
}

void frmOptions::ApplyMagnifier() {
  frmLens& lens = frmLens::instance();
  lens.CursorOn = chkCursorVisible.Value();
  lens.HotSpotOn = chkHotSpotVisible.Value();
  lens.HotSpotColor = hotSpotColor_;
  lens.HotSpotStyle = static_cast<lens::HotSpotShape>(
      SelectedOr(hotSpotStyleGroup, Defaults().LensHotSpotStyle));
  lens.HotSpotDrawMode = ChosenDrawMode(hotSpotDrawModeGroup, Defaults().LensHotSpotDrawMode);
  lens.GridOn = chkLensGridVisible.Value();
  lens.GridColor = lensGridColor_;
  lens.GridDrawMode = ChosenDrawMode(lensGridDrawModeGroup, Defaults().LensGridDrawMode);
  lens.setRulTOn(chkTopLeftVisible.Value());
  lens.setRulLOn(chkTopLeftVisible.Value());
  const auto top =
      static_cast<lens::RulerOrigin>(SelectedOr(topLeftRefGroup, Defaults().LensRulTOrigin));
  lens.RulTOrigin = top;
  lens.RulLOrigin = top;
  lens.setRulBOn(chkBottomRightVisible.Value());
  lens.setRulROn(chkBottomRightVisible.Value());
  const auto bottom = static_cast<lens::RulerOrigin>(
      SelectedOr(bottomRightRefGroup, Defaults().LensRulBOrigin));
  lens.RulBOrigin = bottom;
  lens.RulROrigin = bottom;
  lens.setSticked(chkStick.Value());
  lens.setFactor(lens::ClampFactor(vb::CInt(sldMagnification.Value())));
}

// --- controls ---

void frmOptions::cmdOK_Click() {
  Cancelled = false;
  Hide();
}

void frmOptions::cmdAbout_Click() { frmAbout::instance().ShowForm(this); }

void frmOptions::SetColorButton(OrvaneButtonXP& button, std::int32_t& stored,
                                std::int32_t colour) {
  stored = colour;
  button.setBackColor(colour);
}

void frmOptions::EditColor(OrvaneButtonXP& button, std::int32_t& stored) {
  std::int32_t colour = stored;
  frmColor::instance().GetColor(colour, this);
  SetColorButton(button, stored, std::clamp(colour, 0, kColorMax));
}

void frmOptions::cmdHotSpotDrawColor_Click() { EditColor(cmdHotSpotDrawColor, hotSpotColor_); }

void frmOptions::cmdLensGridColor_Click() { EditColor(cmdLensGridColor, lensGridColor_); }

void frmOptions::sldGridSize_Change(ctlSlider& changed, ctlSlider& other) {
  if (chkSameGridSizeXY.Value()) other.setValue(changed.Value());
}

void frmOptions::sldGridOffset_Change(ctlSlider& changed, ctlSlider& other) {
  if (chkSameGridOffsetXY.Value()) other.setValue(changed.Value());
}

void frmOptions::chkSameGridSizeXY_Click() {
  if (chkSameGridSizeXY.Value()) sldGridSizeY.setValue(sldGridSizeX.Value());
}

void frmOptions::chkSameGridOffsetXY_Click() {
  if (chkSameGridOffsetXY.Value()) sldGridOffsetY.setValue(sldGridOffsetX.Value());
}

void frmOptions::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  // Enter is OK unless a button has the focus, which then does its own work.
  DialogLook::HandleEscapeAndEnter(keyCode, [this] { cmdCancel_Click(); }, [this] {
    if (cmdCancel.HasFocus()) cmdCancel_Click();
    else if (cmdAbout.HasFocus()) cmdAbout_Click();
    else if (cmdHotSpotDrawColor.HasFocus()) cmdHotSpotDrawColor_Click();
    else if (cmdLensGridColor.HasFocus()) cmdLensGridColor_Click();
    else cmdOK_Click();
  });
}

void frmOptions::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  if (unloadMode != platform::vbFormControlMenu) return;
  cancel = 1;
  Hide();
}

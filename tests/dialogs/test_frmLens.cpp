// The magnifier form: its settings keys, keys, menu, mode, position and one whole frame
// from an injected screen, pointer and pointer image.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "core/MlStringModule.h"
#include "core/modAPI_colors.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "dialogs/LensServices.h"
#include "dialogs/frmLens.h"
#include "platform/CursorImage.h"
#include "platform/Input.h"
#include "platform/ScreenCapture.h"
#include "platform/Screen.h"
#include "support/TempFolder.h"

using platform::Image;
using platform::POINTAPI;

namespace {

struct RecordingServices : LensServices {
  std::vector<QString> calls;
  std::int16_t factor = 0;
  bool gridEnabled = true, stick = false;
  std::array<bool, 5> checks{};
  std::optional<POINTAPI> popup;
  void ShowHelp() override { calls.push_back("ShowHelp"); }
  void ShowOptions(std::int32_t tab) override { calls.push_back(QString("ShowOptions %1").arg(tab)); }
  void SetMode(std::int32_t mode, bool minimize) override {
    calls.push_back(QString("SetMode %1 %2").arg(mode).arg(minimize));
  }
  void PopupLensMenu(POINTAPI at) override { popup = at; }
  void SetLensMenuFactor(std::int16_t f) override { factor = f; }
  void SetLensMenuGridEnabled(bool on) override { gridEnabled = on; }
  void SetLensMenuStick(bool on) override { stick = on; }
  void SetLensMenuChecks(bool g, bool c, bool h, bool t, bool b) override { checks = {g, c, h, t, b}; }
};

// Two monitors side by side, the second one left of the primary.
std::int32_t TwoMonitors(std::int32_t index) {
  switch (index) {
    case platform::SM_CXSCREEN: return 1280;
    case platform::SM_CYSCREEN: return 1024;
    case platform::SM_XVIRTUALSCREEN: return -1280;
    case platform::SM_YVIRTUALSCREEN: return 0;
    case platform::SM_CXVIRTUALSCREEN: return 2560;
    case platform::SM_CYVIRTUALSCREEN: return 1024;
    case platform::SM_CMONITORS: return 2;
    default: return 0;
  }
}

class LensForm : public ::testing::Test {
 protected:
  void SetUp() override {
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
    RegisterLensServices(&services);
    modAPI::SetMetricsSourceForTests(&TwoMonitors);
    modStorage::SettingsIni.setPath(folder.Path("Kelvaro.ini"));
    modStorage::SettingsIni.setCurrentSection("Options");
  }
  void TearDown() override {
    frmLens::unload();
    RegisterLensServices(nullptr);
    modAPI::SetMetricsSourceForTests(nullptr);
    platform::SetCursorOverride(std::nullopt);
    platform::SetCursorImageOverride(std::nullopt);
    platform::ScreenCapture::SetScreenOverride(nullptr);
    modStorage::SettingsIni.setPath(QString());
  }
  void WriteOptions(const QByteArray& keys) {
    TempFolder::Write(folder.Path("Kelvaro.ini"), "[Options]\r\n" + keys);
    modStorage::SettingsIni.setPath(folder.Path("Kelvaro.ini"));
    modStorage::SettingsIni.setCurrentSection("Options");
  }
  TempFolder folder;
  RecordingServices services;
};

}  // namespace

TEST_F(LensForm, ReadsItsKeysWithDefaultsAndClampsTheFactor) {
  WriteOptions("");
  frmLens& lens = frmLens::instance();
  EXPECT_EQ(lens.Factor(), 4);
  EXPECT_FALSE(lens.Sticked());
  EXPECT_TRUE(lens.CursorOn && lens.HotSpotOn && lens.GridOn);
  EXPECT_EQ(lens.HotSpotColor, 0xFF0000);
  EXPECT_EQ(lens.HotSpotStyle, lens::HotSpotShape::OpenCross);
  EXPECT_EQ(lens.HotSpotDrawMode, lens::LensDrawMode::Restrained);
  EXPECT_EQ(lens.GridColor, 0xBFBFBF);
  EXPECT_EQ(lens.GridDrawMode, lens::LensDrawMode::Restrained);
  EXPECT_TRUE(lens.RulTOn() && lens.RulLOn() && lens.RulBOn() && lens.RulROn());
  EXPECT_EQ(lens.RulTOrigin, lens::RulerOrigin::Worksheet);
  EXPECT_EQ(lens.RulBOrigin, lens::RulerOrigin::Magnifier);
  EXPECT_EQ(lens.CGHZOrder, 0);
  EXPECT_EQ(lens.Caption(), QString("Magnifier 4 X"));
  EXPECT_EQ(services.factor, 4);
  EXPECT_EQ(services.checks, (std::array<bool, 5>{true, true, true, true, true}));
  frmLens::unload();

  struct Case {
    const char* text;
    std::int16_t factor;
  };
  // A number too large for any use keeps the default.
  for (const Case c : {Case{"0", 1}, Case{"-3", 1}, Case{"11", 10}, Case{"1E400", 4},
                       Case{"7", 7}, Case{"abc", 1}}) {
    WriteOptions(QByteArray("LensFactor=") + c.text + "\r\n");
    EXPECT_EQ(frmLens::instance().Factor(), c.factor) << c.text;
    frmLens::unload();
  }

  // The left ruler follows the top one's keys, the right ruler the bottom one's; any
  // number but 0 is True.
  WriteOptions("LensSticked= 5\r\nLensRulTOn= 0\r\nLensRulBOn=-1\r\nLensRulTOrigin= 2\r\n"
               "LensRulBOrigin= 3\r\nLensHotSpotOn= 0\r\nLensHotSpotDrawMode= 13\r\n"
               "LensGridOn= 0\r\nLensGridColor= 255\r\n");
  frmLens& again = frmLens::instance();
  EXPECT_TRUE(again.Sticked());
  EXPECT_EQ(again.Caption(), QString());
  EXPECT_FALSE(again.RulTOn() || again.RulLOn());
  EXPECT_TRUE(again.RulBOn() && again.RulROn());
  EXPECT_EQ(again.RulLOrigin, lens::RulerOrigin::PrimaryScreen);
  EXPECT_EQ(again.RulROrigin, lens::RulerOrigin::AllScreens);
  EXPECT_FALSE(again.HotSpotOn);
  EXPECT_EQ(again.HotSpotDrawMode, lens::LensDrawMode::Color);
  EXPECT_FALSE(again.GridOn);
  EXPECT_EQ(again.GridColor, 0xFF);
  frmLens::unload();

  // Values that none of the options dialog's choices stands for read as the defaults.
  WriteOptions("LensHotSpotColor=-1\r\nLensHotSpotStyle= 12\r\nLensHotSpotDrawMode= 8\r\n"
               "LensGridColor= 16777216\r\nLensGridDrawMode=-9\r\nLensRulTOrigin= 4\r\n"
               "LensRulBOrigin=-1\r\n");
  frmLens& odd = frmLens::instance();
  EXPECT_EQ(odd.HotSpotColor, 0xFF0000);
  EXPECT_EQ(odd.HotSpotStyle, lens::HotSpotShape::OpenCross);
  EXPECT_EQ(odd.HotSpotDrawMode, lens::LensDrawMode::Restrained);
  EXPECT_EQ(odd.GridColor, 0xBFBFBF);
  EXPECT_EQ(odd.GridDrawMode, lens::LensDrawMode::Restrained);
  EXPECT_EQ(odd.RulTOrigin, lens::RulerOrigin::Worksheet);
  EXPECT_EQ(odd.RulLOrigin, lens::RulerOrigin::Worksheet);
  EXPECT_EQ(odd.RulBOrigin, lens::RulerOrigin::Magnifier);
  EXPECT_EQ(odd.RulROrigin, lens::RulerOrigin::Magnifier);
}

TEST_F(LensForm, WritesItsKeysInFileOrderAndReadsThemBack) {
  WriteOptions("");
  frmLens& lens = frmLens::instance();
  lens.setFactor(7);
  lens.setSticked(true);
  lens.CursorOn = false;
  lens.HotSpotColor = 0x123456;
  lens.HotSpotStyle = lens::HotSpotShape::FullDiagonals;
  lens.GridDrawMode = lens::LensDrawMode::Inverted;
  lens.setRulBOn(false);
  lens.RulTOrigin = lens::RulerOrigin::AllScreens;
  modStorage::SettingsIni.setPath(folder.Path("out.ini"));
  modStorage::SettingsIni.setCurrentSection("Options");
  lens.WriteSettings(modStorage::SettingsIni);
  EXPECT_EQ(TempFolder::Read(folder.Path("out.ini")),
            QByteArray("[Options]\r\nLensFactor= 7\r\nLensSticked=-1\r\nLensCursorOn= 0\r\n"
                       "LensHotSpotOn=-1\r\nLensHotSpotColor= 1193046\r\nLensHotSpotStyle= 5\r\n"
                       "LensHotSpotDrawMode= 9\r\nLensGridOn=-1\r\nLensGridColor= 12566463\r\n"
                       "LensGridDrawMode= 6\r\nLensRulTOn=-1\r\nLensRulBOn= 0\r\n"
                       "LensRulTOrigin= 3\r\nLensRulBOrigin= 1\r\n"));
  frmLens::unload();
  frmLens& back = frmLens::instance();
  EXPECT_EQ(back.Factor(), 7);
  EXPECT_TRUE(back.Sticked());
  EXPECT_FALSE(back.CursorOn);
  EXPECT_EQ(back.HotSpotColor, 0x123456);
  EXPECT_EQ(back.HotSpotStyle, lens::HotSpotShape::FullDiagonals);
  EXPECT_EQ(back.GridDrawMode, lens::LensDrawMode::Inverted);
  EXPECT_FALSE(back.RulBOn() || back.RulROn());
  EXPECT_EQ(back.RulLOrigin, lens::RulerOrigin::AllScreens);
  back.setSticked(false);
}

TEST_F(LensForm, KeysGoToTheMainWindow) {
  frmLens& lens = frmLens::instance();
  lens.Show();
  struct Case {
    std::int16_t key, shift, after;
    const char* call;
  };
  const Case cases[] = {
      {112, 0, 0, "ShowHelp"},        {123, 0, 0, "ShowOptions 2"},
      {113, 1, 113, "SetMode 0 0"},   {114, 1, 114, "SetMode 2 1"},
      {114, 3, 114, "SetMode 2 0"},   {115, 1, 115, "SetMode 1 1"},
      {115, 0, 115, "SetMode 1 0"},   {65, 0, 65, nullptr},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    EXPECT_EQ(lens.DispatchKeyDown(c.key, c.shift), c.after) << c.key;
    EXPECT_EQ(services.calls, c.call ? std::vector<QString>{c.call} : std::vector<QString>{}) << c.key;
  }
  // The context-menu key pops the Magnifier submenu up at the client area's top-left corner.
  EXPECT_EQ(lens.DispatchKeyDown(93, 0), 93);
  ASSERT_TRUE(services.popup.has_value());
  EXPECT_EQ(*services.popup, lens.ClientToScreen({0, 0}));
}

TEST_F(LensForm, MenuItemsAndTheirCheckMarks) {
  frmLens& lens = frmLens::instance();
  lens.mnuLensFactor_Click(1);
  EXPECT_EQ(lens.Factor(), 1);
  EXPECT_EQ(services.factor, 1);
  EXPECT_FALSE(services.gridEnabled);  // greyed at factor 1
  EXPECT_EQ(lens.Caption(), QString("Magnifier 1 X"));
  lens.mnuLensFactor_Click(3);
  EXPECT_TRUE(services.gridEnabled);
  lens.mnuLensGrid_Click();
  EXPECT_FALSE(lens.GridOn);
  EXPECT_FALSE(services.checks[0]);
  lens.mnuLensGrid_Click();
  lens.mnuLensTopLeftScales_Click();
  EXPECT_FALSE(lens.RulTOn() || lens.RulLOn());
  EXPECT_FALSE(services.checks[3]);
  lens.mnuLensTopLeftScales_Click();
  EXPECT_TRUE(lens.RulTOn() && lens.RulLOn());
  lens.mnuLensBottomRightScales_Click();
  EXPECT_FALSE(lens.RulBOn() || lens.RulROn());
  lens.mnuLensBottomRightScales_Click();
  lens.mnuLensStick_Click();
  EXPECT_TRUE(services.stick);
  EXPECT_EQ(lens.Caption(), QString());
  lens.mnuLensStick_Click();
  EXPECT_EQ(lens.Caption(), QString("Magnifier 3 X"));
  lens.setFactor(4);
}

TEST_F(LensForm, AttachedInEditModeTheWindowIsLayeredAndOpaque) {
  frmLens& lens = frmLens::instance();
  lens.setSticked(false);
  lens.SetMode(0);
  EXPECT_EQ(lens.ExStyle(), lens.SavedExStyle());
  lens.setSticked(true);
  EXPECT_EQ(lens.ExStyle(), lens.SavedExStyle() | platform::WS_EX_LAYERED);
  EXPECT_EQ(lens.GetLayeredAttributes().alpha, 255);
  EXPECT_EQ(lens.GetLayeredAttributes().flags, platform::LWA_ALPHA);
  lens.SetMode(1);
  EXPECT_EQ(lens.CurrentMode(), 1);
  EXPECT_EQ(lens.ExStyle(), lens.SavedExStyle());
  lens.setSticked(false);
}

TEST_F(LensForm, LaidOutForTheRestoredPlacementWhenShown) {
  WriteOptions("");
  TempFolder::Write(folder.Path("Kelvaro.ini"),
                    "[Options]\r\nLensFactor= 3\r\n[FormLens]\r\nLeft= 50\r\nTop= 60\r\n"
                    "Right= 450\r\nBottom= 380\r\nWindowState= 1\r\n");
  modStorage::SettingsIni.setPath(folder.Path("Kelvaro.ini"));
  modStorage::SettingsIni.setCurrentSection("Options");
  frmLens& lens = frmLens::instance();
  lens.Show();
  EXPECT_EQ(lens.Layout(), lens::ArrangeControls(lens.ScaleWidth(), lens.ScaleHeight(), 3,
                                                 lens.GridOn, {}));
  lens.setFactor(4);
}

TEST_F(LensForm, ItsTimerRunsOnlyWhileItShows) {
  frmLens& lens = frmLens::instance();
  lens.Load();
  EXPECT_FALSE(lens.MainTimer().Enabled());
  lens.Show();
  EXPECT_TRUE(lens.MainTimer().Enabled());
  EXPECT_EQ(lens.MainTimer().Interval(), 15);
  lens.Hide();
  EXPECT_FALSE(lens.MainTimer().Enabled());
  lens.Show();
  EXPECT_TRUE(lens.MainTimer().Enabled());
}

// A window manager's close button or Alt+F4 leaves the magnifier loaded and shown: only the
// main window, whose toggle follows it, shows and hides it. The program's own unload goes on.
TEST_F(LensForm, AWindowManagersCloseRequestKeepsTheMagnifier) {
  frmLens& lens = frmLens::instance();
  lens.Show();
  lens.SendMessage(platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
  EXPECT_TRUE(frmLens::loaded());
  EXPECT_TRUE(lens.Visible());
  EXPECT_TRUE(lens.Unload(platform::vbFormCode));
  EXPECT_FALSE(frmLens::loaded());
}

TEST_F(LensForm, WindowProcedureGivesTheMinimumSize) {
  frmLens& lens = frmLens::instance();
  EXPECT_EQ(lens.CurrentWindowProc(), &modMain::LensWindowProc);
  const platform::MINMAXINFO info = lens.QuerySizeLimits();
  EXPECT_EQ(info.ptMinTrackSize, (POINTAPI{64, 64}));
}

TEST_F(LensForm, OneFrameFromTheScreenAroundThePointer) {
  // A screen of distinct pixels, the pointer over it, a 2 x 2 opaque pointer image.
  Image screen(400, 300);
  for (std::int32_t y = 0; y < 300; ++y)
    for (std::int32_t x = 0; x < 400; ++x)
      screen.SetPixel(x, y, static_cast<std::uint32_t>((x * 7) | ((y * 5) << 8) | 0x400000));
  platform::ScreenCapture::SetScreenOverride(&screen, {0, 0});
  platform::SetCursorOverride(POINTAPI{200, 150});
  platform::SetCursorImageOverride(platform::MakeCursorImage(
      2, 2, 0, 0, std::vector<std::uint32_t>(4, 0x0000FF), std::vector<std::uint8_t>(4, 255)));

  frmLens& lens = frmLens::instance();
  lens.HotSpotStyle = lens::HotSpotShape::Point;
  lens.HotSpotDrawMode = lens::LensDrawMode::Color;
  lens.HotSpotColor = 0x00FF00;
  lens.GridDrawMode = lens::LensDrawMode::Color;
  lens.GridColor = 0xFFFFFF;
  lens.Show();
  lens.Move(lens.Left(), lens.Top(), 366 + lens.NonClientSize().x, 342 + lens.NonClientSize().y);
  for (const std::int16_t f : {4, 3}) {
    lens.setFactor(f);
    lens.tmrMain_Timer();
    const lens::LensLayout& layout = lens.Layout();
    ASSERT_EQ(layout.LensWidth % f, 0);
    const Image& img = lens.LensImage();
    ASSERT_EQ(img.Width(), layout.LensWidth - 1) << f << " client " << lens.ScaleWidth() << "x" << lens.ScaleHeight() << " lens " << layout.Lens.Left << "," << layout.Lens.Right;
    const std::int32_t w = layout.CaptureWidth;
    const POINTAPI origin = lens.CaptureOrigin();
    EXPECT_EQ(origin.x, static_cast<std::int32_t>(std::floor(200 - (w - 1) / 2.0))) << f;
    // Pixel per cell, the grid on each cell's last column and row.
    for (std::int32_t y = 0; y < img.Height(); y += 1)
      for (std::int32_t x = 0; x < img.Width(); x += 1) {
        const std::int32_t sx = origin.x + x / f, sy = origin.y + y / f;
        std::uint32_t want = screen.Pixel(sx, sy);
        if ((sx == 200 || sx == 201) && (sy == 150 || sy == 151)) want = 0x0000FF;  // pointer
        if ((x + 1) % f == 0 || (y + 1) % f == 0) want = 0xFFFFFF;                    // grid
        const std::int32_t c = f / 2, X0 = (200 - origin.x) * f - 1, Y0 = (150 - origin.y) * f - 1;
        if (x == X0 + c && y == Y0 + c) want = 0x00FF00;  // the hot-spot point
        ASSERT_EQ(img.Pixel(x, y), want) << f << ": " << x << "," << y;
      }
    // The top ruler numbers the lens from the worksheet's corner, 0 until it is placed.
    EXPECT_EQ(lens.RulerImage(lens::RulerSide::Top).Width(), 356);
  }
  lens.setFactor(4);
}

TEST_F(LensForm, AttachedWindowFollowsThePointerInsideTheScreen) {
  frmLens& lens = frmLens::instance();
  lens.Show();
  lens.Move(0, 0, 200, 150);
  lens.setSticked(true);
  const platform::RECT r = lens.WindowRect();
  const std::int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  struct Case {
    const char* what;
    POINTAPI pointer;
    POINTAPI at;
  };
  const Case cases[] = {
      {"below and right of the pointer", {100, 100}, {124, 132}},
      {"near the bottom: slides up", {100, 1000}, {124, 1024 - h}},
      {"near the bottom-right corner: above, pushed left", {1270, 1000}, {1280 - w, 1000 - h - 24}},
      {"near the right edge: pushed left", {1270, 100}, {1280 - w, 132}},
      {"on the left monitor: no clamp at the left", {-1279, 10}, {-1255, 42}},
  };
  for (const Case& c : cases) {
    platform::SetCursorOverride(c.pointer);
    lens.tmrMain_Timer();
    EXPECT_EQ((POINTAPI{lens.Left(), lens.Top()}), c.at) << c.what;
  }
  lens.setSticked(false);
}

TEST_F(LensForm, AChangedSettingShowsAtTheNextTickOverAStillScreen) {
  Image screen(400, 300, 0x336699);
  platform::ScreenCapture::SetScreenOverride(&screen, {0, 0});
  platform::SetCursorOverride(POINTAPI{200, 150});
  platform::SetCursorImageOverride(platform::CursorImage{});
  frmLens& lens = frmLens::instance();
  lens.Show();
  lens.Move(lens.Left(), lens.Top(), 366 + lens.NonClientSize().x, 342 + lens.NonClientSize().y);
  lens.setFactor(4);
  lens.GridDrawMode = lens::LensDrawMode::Color;
  lens.GridColor = 0x0000FF;
  lens.tmrMain_Timer();
  EXPECT_EQ(lens.LensImage().Pixel(3, 0), 0x0000FFu);
  lens.tmrMain_Timer();  // nothing changed
  EXPECT_EQ(lens.LensImage().Pixel(3, 0), 0x0000FFu);
  lens.GridColor = 0x00FF00;
  lens.tmrMain_Timer();
  EXPECT_EQ(lens.LensImage().Pixel(3, 0), 0x00FF00u);
  screen.SetPixel(200 - 37, 150 - 37, 0xFFFFFF);  // the capture's first pixel
  lens.tmrMain_Timer();
  EXPECT_EQ(lens.LensImage().Pixel(0, 0), 0xFFFFFFu);
  lens.GridDrawMode = lens::LensDrawMode::Restrained;
  lens.GridColor = 0xBFBFBF;
}

TEST_F(LensForm, ThePictureShowsRulersAndLensAsTheSeparateStepsDrawThem) {
  // The window shows one picture of its whole client area, brought up to date part by part
  // from frame to frame. After each frame it must hold exactly what the separate steps draw:
  // the enlargement and then the overlays in the lens, each ruler drawn afresh in its place.
  Image screen(400, 300);
  for (std::int32_t y = 0; y < 300; ++y)
    for (std::int32_t x = 0; x < 400; ++x)
      screen.SetPixel(x, y, static_cast<std::uint32_t>((x * 3) | ((y * 7) << 8) | 0x200000));
  platform::ScreenCapture::SetScreenOverride(&screen, {0, 0});
  const platform::CursorImage pointer = platform::MakeCursorImage(
      3, 2, 1, 0, std::vector<std::uint32_t>(6, 0x0000FF), std::vector<std::uint8_t>{255, 128, 0, 255, 255, 40});
  platform::SetCursorImageOverride(pointer);
  frmLens& lens = frmLens::instance();
  lens.RulBOrigin = lens::RulerOrigin::PrimaryScreen;
  lens.Show();
  lens.Move(lens.Left(), lens.Top(), 366 + lens.NonClientSize().x, 342 + lens.NonClientSize().y);
  const Image frameOnly = lens.Picture();  // before any frame: the form's own frame

  const auto check = [&](const char* what) {
    const lens::LensLayout& layout = lens.Layout();
    const Image& picture = lens.Picture();
    ASSERT_EQ(picture.Width(), lens.ScaleWidth()) << what;
    ASSERT_EQ(picture.Height(), lens.ScaleHeight()) << what;
    // The lens: the capture enlarged, then the overlays, as separate steps.
    Image capture;
    platform::ScreenCapture().Capture(lens.CaptureOrigin().x, lens.CaptureOrigin().y,
                                      layout.CaptureWidth, layout.CaptureHeight, capture,
                                      static_cast<std::uint32_t>(lens::kBackColor));
    lens::LensFrame frame;
    frame.Factor = lens.Factor();
    frame.LensWidth = layout.LensWidth;
    frame.LensHeight = layout.LensHeight;
    frame.Cursor = platform::GetCursorPos();
    frame.CaptureOrigin = lens.CaptureOrigin();
    Image want(layout.Lens.Right - layout.Lens.Left, layout.Lens.Bottom - layout.Lens.Top);
    lens::Magnify(capture, want, frame.Factor);
    lens::DrawOverlays(want, frame, lens, pointer);
    struct Part {
      const char* name;
      const Image* image;
      platform::RECT at;
    };
    std::vector<Part> parts{{"lens", &want, layout.Lens}};
    // Each ruler drawn by a painter of its own that has drawn nothing before.
    std::vector<Image> rulers;
    rulers.reserve(4);
    const std::pair<lens::RulerSide, platform::RECT> sides[] = {
        {lens::RulerSide::Top, layout.RulerTop}, {lens::RulerSide::Bottom, layout.RulerBottom},
        {lens::RulerSide::Right, layout.RulerRight}, {lens::RulerSide::Left, layout.RulerLeft}};
    for (const auto& [side, at] : sides) {
      const bool horizontal = side == lens::RulerSide::Top || side == lens::RulerSide::Bottom;
      const lens::RulerOrigin origin = side == lens::RulerSide::Top      ? lens.RulTOrigin
                                       : side == lens::RulerSide::Bottom ? lens.RulBOrigin
                                       : side == lens::RulerSide::Right  ? lens.RulROrigin
                                                                         : lens.RulLOrigin;
      const std::int32_t offset = lens::RulerOffset(
          origin, horizontal, lens.CaptureOrigin(), lens,
          {modAPI::VirtualScreenLeft, modAPI::VirtualScreenTop, modAPI::VirtualScreenRight,
           modAPI::VirtualScreenBottom});
      rulers.emplace_back();
      lens::RulerPainter().Paint(
          rulers.back(), lens::MakeRulerState(side, layout, lens.Factor(), lens.GridOn, offset));
      parts.push_back({"ruler", &rulers.back(), at});
    }
    for (const Part& part : parts) {
      for (std::int32_t y = part.at.Top; y < part.at.Bottom; ++y)
        for (std::int32_t x = part.at.Left; x < part.at.Right; ++x)
          ASSERT_EQ(picture.Pixel(x, y), part.image->Pixel(x - part.at.Left, y - part.at.Top))
              << what << ", " << part.name << " at " << x << "," << y;
    }
    // Outside the parts the form's frame shows, as before the first frame.
    for (const platform::POINTAPI p : {platform::POINTAPI{1, 1}, platform::POINTAPI{2, 340},
                                       platform::POINTAPI{364, 170}, platform::POINTAPI{363, 339}}) {
      EXPECT_EQ(picture.Pixel(p.x, p.y), frameOnly.Pixel(p.x, p.y)) << what << " " << p.x << "," << p.y;
    }
  };
  platform::SetCursorOverride(POINTAPI{200, 150});
  lens.tmrMain_Timer();
  check("first frame");
  // The pointer moves: lens and the rulers that count screen pixels change, the others stay.
  platform::SetCursorOverride(POINTAPI{207, 141});
  lens.tmrMain_Timer();
  check("pointer moved");
  // Near the screen's corner the capture stops at the edge and the mark leaves the middle.
  platform::SetCursorOverride(POINTAPI{3, 2});
  lens.tmrMain_Timer();
  check("at the corner");
  // A new layout: another factor, the grid off, the bottom and right rulers off.
  lens.setFactor(3);
  lens.mnuLensGrid_Click();
  lens.tmrMain_Timer();
  check("factor 3 without grid");
  lens.mnuLensBottomRightScales_Click();
  lens.tmrMain_Timer();
  const lens::LensLayout& layout = lens.Layout();
  // Where the bottom ruler was the frame shows again.
  EXPECT_EQ(lens.Picture().Pixel(100, layout.Lens.Bottom + 8), frameOnly.Pixel(100, layout.Lens.Bottom + 8));
  lens.mnuLensBottomRightScales_Click();
  lens.mnuLensGrid_Click();
  lens.setFactor(4);
  lens.RulBOrigin = lens::RulerOrigin::Magnifier;
}

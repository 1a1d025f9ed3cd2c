#include "mainwindow/frmSettings.h"

#include <cmath>
#include <memory>
#include <optional>

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/clsGlobalEvents.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_hover.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmColor.h"
#include "dialogs/frmLens.h"
#include "dialogs/frmLineStyle.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPatternSelect.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmRatio.h"
#include "dialogs/frmUnit.h"
#include "mainwindow/ButtonPictures.h"
#include "mainwindow/ProportionTable.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ToolbarLink.h"
#include "mainwindow/WorksheetLink.h"
#include "platform/Application.h"
#include "platform/Monitors.h"
#include "platform/Screen.h"
#include "platform/SessionEnd.h"
#include "platform/SharedPointer.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

namespace {

using platform::vbNormal;

// Layout, client pixels. The toolbar has four rows; the panel list starts below the path
// label, and a collapsed window shows the toolbar down to the path label.
constexpr std::int32_t kClientWidth = 381;
constexpr std::int32_t kDesignClientHeight = 520;
constexpr std::int32_t kRowHeight = 24;
constexpr std::int32_t kRow1 = 6;
constexpr std::int32_t kRow2 = 34;
constexpr std::int32_t kRow3 = 62;
constexpr std::int32_t kSliderTop = 92;
constexpr std::int32_t kSliderHeight = 40;
constexpr std::int32_t kToolbarHeight = 132;  // the gradient, down to the sliders' bottom
constexpr std::int32_t kPathHeight = 14;
constexpr std::int32_t kOverlap = 12;  // of the window's bottom edge over the panel list's top
// The window's bevelled frame: band and outlines along each edge.
constexpr std::int32_t kBevelInset = 5;

constexpr std::uint32_t kBackColor = 0x606060;
constexpr std::int32_t kModeOnColor = 0x00A8BB;
constexpr std::int32_t kButtonFace = 0x707070;
constexpr std::int32_t kLightText = 0xC0FFFF;
// The sliders' design-time values, which a file without the keys keeps.
constexpr std::int32_t kDesignEditTransparency = 25;
constexpr std::int32_t kDesignTemplateTransparency = 50;

constexpr std::int16_t kKeyF2 = 113, kKeyF3 = 114, kKeyF4 = 115, kKeyF12 = 123;

// The toolbar's own colour picker serves as the worksheet colour part.
class ColorPicker : public WorksheetColorPart {
 public:
  std::uint32_t RGBColor() const override {
    return static_cast<std::uint32_t>(frmSettings::instance().colorWorksheet.RGBColor());
  }
  void SetRGBColorToNearestCell(std::uint32_t colour) override {
    ColorPic& picker = frmSettings::instance().colorWorksheet;
    picker.setRGBColor(static_cast<std::int32_t>(colour));
    picker.SetRGBColorToCurrentPixelColor();
  }
  void SetTooltip(const QString& text) override {
    frmSettings::instance().colorWorksheet.SetTooltip(text);
  }
};

// The toolbar's toggles, help, options and screenshot, joined to the window's own buttons the
// first time start-up reaches them.
class Toolbar : public ToolbarPart {
 public:
  void SetCircleCompass(bool on) override { Commands().SetCircleCompass(on); }
  void SetLens(bool on) override { Commands().SetLens(on); }
  bool LensToggleOn() const override { return Commands().LensToggleOn(); }
  void UpdateToggleStates() override { Commands().UpdateToggleStates(); }
  void ShowHelp() override { Commands().ShowHelp(); }
  void ShowOptions(std::int32_t preSelect) override { Commands().ShowOptions(preSelect); }
  void StartButtonTimer() override { frmSettings::instance().tmrButtonBig().setEnabled(true); }

 private:
  ToolbarCommands& Commands() const {
    if (!link_) {
      frmSettings& form = frmSettings::instance();
      MainWindowHooks hooks;
      hooks.mainWindow = &form;
      hooks.mode = [] { return frmSettings::instance().Mode(); };
      hooks.setMode = [](AppMode mode, bool minimize) {
        frmSettings::instance().SetMode(mode, minimize);
      };
      hooks.showOptionsDialog = [](std::int32_t preSelect) {
        frmOptions::instance().ShowForm(preSelect);
      };
      hooks.addNewControl = [](std::int32_t controlType) {
        frmSettings::instance().Panels().AddNewControl(controlType);
      };
      hooks.enlargeButtonUnderCursor = [](bool reset) {
        frmSettings::instance().EnlargeButtonUnderCursor(reset);
      };
      link_ = std::make_unique<ToolbarLink>(
          std::move(hooks), std::array<OrvaneButtonXP*, 5>{&form.chkGrid, &form.chkLens,
                                                           &form.chkCircleCompass,
                                                           &form.chkReferenceLines,
                                                           &form.chkCrossHair});
      link_->Register();
      ToolbarCommands& c = link_->Commands();
      subscriptions_.push_back(form.cmdScreenshot.Click.Subscribe([&c] { c.cmdScreenshot_Click(); }));
      subscriptions_.push_back(form.colorWorksheet.RGBChanged.Subscribe([&c] {
        c.colorWorksheet_RGBChanged(static_cast<std::uint32_t>(frmSettings::instance().colorWorksheet.RGBColor()));
      }));
      subscriptions_.push_back(form.tmrButtonBig().Tick.Subscribe([&c] { c.tmrButtonBig_Timer(); }));
    }
    return link_->Commands();
  }
  mutable std::unique_ptr<ToolbarLink> link_;
  mutable std::vector<platform::Event<>::Subscription> subscriptions_;
};

MainWindowParts& PartsSlot() {
  static ColorPicker picker;
  static Toolbar toolbar;
  static MainWindowParts parts{nullptr, nullptr, &toolbar, nullptr, &picker};
  return parts;
}

QString Text(std::int32_t id) { return MlStringModule::MlString(id, QString()); }

// Sets the text when the table has one in the present language; keeps the old one otherwise.
template <typename Setter>
void SetIfAny(std::int32_t id, Setter&& set) {
  const QString t = Text(id);
  if (!t.isEmpty()) set(t);
}

// What the start-up module, the worksheet and the magnifier call, one piece per caller.
class Startup : public modMain::StartupServices {
 public:
  void ShowMainWindow() override { frmSettings::instance().Show(platform::vbModeless); }
};

class ModeCommands : public modMain::SettingsWindowServices {
 public:
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    frmSettings::instance().SetMode(newMode, minimizeWindow);
  }
};

class Wheel : public modMain::WheelServices {
 public:
  void Scroll(bool down) override {
    if (frmSettings::loaded()) frmSettings::instance().Scroll(down);
  }
};

}  // namespace

void RegisterMainWindowServices() {
  static Startup startup;
  static ModeCommands modeCommands;
  static Wheel wheel;
  modMain::RegisterStartupServices(&startup);
  modMain::RegisterSettingsWindowServices(&modeCommands);
  modMain::RegisterWheelServices(&wheel);
  RegisterWorksheetLink();
  RegisterMainWindowDialogs();
  // The end of the session closes the program as the task manager would: everything is
  // saved and nothing is asked.
  platform::SetSessionEndHandler([] {
    if (frmSettings::loaded()) frmSettings::instance().Unload(platform::vbAppTaskManager);
  });
  // Without the X server nothing can be shown or unloaded any more, but the session is still
  // in memory: it goes to the files as at any other end, and the toolkit ends the process.
  platform::SetDisplayLostHandler([] {
    if (frmSettings::loaded()) frmSettings::instance().WriteExitFiles();
  });
}

void frmSettings::SetParts(const MainWindowParts& parts) { PartsSlot() = parts; }

const MainWindowParts& frmSettings::Parts() { return PartsSlot(); }

frmSettings::frmSettings() {
  tmrFast_.setRunsWhileHeld(true);
  setCaption(platform::Application::Title());
  host_ = std::make_unique<platform::FormControlHost>(*this);
  // The toolbar's gradient first, so that every button lies over it.
  gradToolbar.AttachTo(*host_);
  gradToolbar.InitProperties();
  gradToolbar.setColorTopLeft(0x707070);
  gradToolbar.setColorBottomRight(0x505050);
  colorWorksheet.setName(QStringLiteral("colorWorksheet"));
  colorWorksheet.AttachTo(*host_);
  colorWorksheet.InitProperties();
  // Five grey cells of 16 x 19 pixels: 82 x 21 with the margin.
  colorWorksheet.setSizeFactorX(16);
  colorWorksheet.setSizeFactorY(19);
  colorWorksheet.setRGBColor(0x4F4F4F);
  std::int32_t i = 0;
  for (OrvaneButtonXP& b : btnMode) {
    b.setName(QStringLiteral("btnMode"));
    b.AttachTo(*host_);
    b.InitProperties();
    b.setControlType(2);
    const std::int32_t index = i++;
    clicks_.push_back(b.Click.Subscribe([this, index] { btnMode_Click(index); }));
  }
  btnMode[0].setCaption(QStringLiteral("Edit"));
  btnMode[1].setCaption(QStringLiteral("Template"));
  btnMode[2].setCaption(QStringLiteral("Pause"));

  // Buttons without a caption of their own show a picture.
  struct Plain {
    OrvaneButtonXP* button;
    const char* name;
    std::optional<ButtonPicture> picture;
    std::int32_t type;
  };
  const Plain plain[] = {
      {&cmdTemplateMin, "cmdTemplateMin", ButtonPicture::TemplateMinimise, 0},
      {&cmdPauseMin, "cmdPauseMin", ButtonPicture::PauseMinimise, 0},
      {&cmdWorksheetWindowNormal, "cmdWorksheetWindowNormal", ButtonPicture::FramedWorksheet, 0},
      {&cmdHelp, "cmdHelp", ButtonPicture::Help, 0},
      {&cmdOptions, "cmdOptions", ButtonPicture::Options, 0},
      {&cmdAddGrid, "cmdAddGrid", std::nullopt, 0},
      {&cmdAddMeasure, "cmdAddMeasure", std::nullopt, 0},
      {&cmdNew, "cmdNew", ButtonPicture::NewToolSet, 0},
      {&cmdLoad, "cmdLoad", ButtonPicture::LoadToolSet, 0},
      {&cmdSave, "cmdSave", ButtonPicture::SaveToolSet, 0},
      {&cmdSaveAs, "cmdSaveAs", ButtonPicture::SaveToolSetAs, 0},
      {&cmdScreenshot, "cmdScreenshot", ButtonPicture::Screenshot, 0},
      {&chkGrid, "chkGrid", ButtonPicture::Grid, 1},
      {&chkCircleCompass, "chkCircleCompass", ButtonPicture::CircleCompass, 1},
      {&chkCrossHair, "chkCrossHair", ButtonPicture::CrossHair, 1},
      {&chkReferenceLines, "chkReferenceLines", ButtonPicture::ReferenceLines, 1},
      {&chkLens, "chkLens", ButtonPicture::Magnifier, 1},
  };
  for (const Plain& p : plain) {
    p.button->setName(QString::fromLatin1(p.name));
    p.button->AttachTo(*host_);
    p.button->InitProperties();
    p.button->setControlType(p.type);
    if (p.picture) {
      p.button->setCaption(QString());
      ButtonPictures::Apply(*p.button, *p.picture);
    }
  }
  cmdAddGrid.setCaption(QStringLiteral("Stencil"));
  cmdAddMeasure.setCaption(QStringLiteral("Measure"));
  clicks_.push_back(cmdTemplateMin.Click.Subscribe([this] { cmdTemplateMin_Click(); }));
  clicks_.push_back(cmdPauseMin.Click.Subscribe([this] { cmdPauseMin_Click(); }));
  clicks_.push_back(
      cmdWorksheetWindowNormal.Click.Subscribe([this] { cmdWorksheetWindowNormal_Click(); }));
  clicks_.push_back(cmdHelp.Click.Subscribe([this] { ShowHelp(); }));
  clicks_.push_back(cmdOptions.Click.Subscribe([this] { ShowOptions(0); }));
  cmdWorksheetWindowNormal.setEnabled(false);

  for (ctlSlider* s : {&sldTransEditMode, &sldTransTemplateMode}) {
    s->AttachTo(*host_);
    s->InitProperties();
    s->setMin(0);
    s->setMax(95);
    s->setCaption(QStringLiteral("Transparency"));
  }
  sldTransEditMode.setName(QStringLiteral("sldTransEditMode"));
  sldTransTemplateMode.setName(QStringLiteral("sldTransTemplateMode"));
  sldTransEditMode.setValue(kDesignEditTransparency);
  sldTransTemplateMode.setValue(kDesignTemplateTransparency);
  clicks_.push_back(sldTransEditMode.Change.Subscribe([this] { sldTransEditMode_Change(); }));
  clicks_.push_back(
      sldTransTemplateMode.Change.Subscribe([this] { sldTransTemplateMode_Change(); }));


  FormFrame.InitProperties();
  FormFrame.setFrameStyle(3);
  Scene().Add(FormFrame);
  lblPath.setCaption(QString());
  lblPath.setForeColor(kLightText);
  lblPath.setBackColor(static_cast<std::int32_t>(kBackColor));
  Scene().Add(lblPath);
  lblInfo.setCaption(QString());
  lblInfo.setForeColor(kLightText);
  lblInfo.setBackColor(static_cast<std::int32_t>(kBackColor));
  lblInfo.setVisible(false);
  Scene().Add(lblInfo);

  // The main window sees every key before the control with the focus does.
  keys_ = keyPreview_.KeyDown.Subscribe([this](std::int16_t& keyCode, std::int16_t shift) {
    Form_KeyDown(keyCode, shift);
  });
  PlaceControls();
  CreatePanelList();
  CreateToolSetFiles();
}

std::vector<platform::UserControl*> frmSettings::AllControls() {
  std::vector<platform::UserControl*> all = {&btnMode[0], &btnMode[1], &btnMode[2],
                                             &cmdTemplateMin, &cmdPauseMin,
                                             &cmdWorksheetWindowNormal, &cmdHelp, &cmdOptions};
  for (OrvaneButtonXP* b : ToolbarButtons()) all.push_back(b);
  all.push_back(&chkLens);
  all.push_back(&sldTransEditMode);
  all.push_back(&sldTransTemplateMode);
  all.push_back(&gradToolbar);
  all.push_back(&colorWorksheet);
  return all;
}

// The eleven toolbar buttons that Pause disables, in the order SetMode sets them.
std::array<OrvaneButtonXP*, 11> frmSettings::ToolbarButtons() {
  return {&cmdAddGrid, &cmdAddMeasure, &cmdNew,  &cmdLoad,          &cmdSave,          &cmdSaveAs,
          &cmdScreenshot, &chkGrid,    &chkCircleCompass, &chkCrossHair, &chkReferenceLines};
}

void frmSettings::PlaceControls() {
  const auto place = [](OrvaneButtonXP& b, std::int32_t x, std::int32_t y, std::int32_t w) {
    b.Move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(kRowHeight));
    b.setVisible(true);
  };
  place(btnMode[0], 6, kRow1, 66);
  place(btnMode[1], 74, kRow1, 76);
  place(btnMode[2], 152, kRow1, 60);
  place(cmdTemplateMin, 216, kRow1, 30);
  place(cmdPauseMin, 248, kRow1, 30);
  place(cmdWorksheetWindowNormal, 282, kRow1, 26);
  place(cmdHelp, 320, kRow1, 26);
  place(cmdOptions, 348, kRow1, 26);
  place(cmdAddGrid, 6, kRow2, 72);
  place(cmdAddMeasure, 80, kRow2, 72);
  place(cmdNew, 160, kRow2, 26);
  place(cmdLoad, 188, kRow2, 26);
  place(cmdSave, 216, kRow2, 26);
  place(cmdSaveAs, 244, kRow2, 34);
  place(cmdScreenshot, 282, kRow2, 26);
  place(chkGrid, 6, kRow3, 26);
  place(chkCircleCompass, 34, kRow3, 26);
  place(chkCrossHair, 62, kRow3, 26);
  place(chkReferenceLines, 90, kRow3, 26);
  place(chkLens, 118, kRow3, 26);
  // The picker takes the size of its palette; it stands in the middle of its row.
  colorWorksheet.Move(152, kRow3 + (kRowHeight - colorWorksheet.Height()) / 2);
  colorWorksheet.setVisible(true);
  sldTransEditMode.Move(6, kSliderTop, 182, kSliderHeight);
  sldTransTemplateMode.Move(193, kSliderTop, 182, kSliderHeight);
  sldTransEditMode.setVisible(true);
  sldTransTemplateMode.setVisible(true);
  gradToolbar.Move(0, 0, kClientWidth, kToolbarHeight);
  gradToolbar.setVisible(true);
  // The path label, text and halo as high as its font needs, ends just inside the frame of
  // the collapsed window (Template and Pause), which then shows it whole.
  const std::int32_t pathHeight =
      platform::MeasureText(lblPath.TextFont(), QStringLiteral("(Xgy)")).Height + 2;
  lblPath.Move(6, kPanelListTop - kOverlap - kBevelInset - pathHeight, kClientWidth - 12,
               pathHeight);
}

// --- start-up ---

void frmSettings::Form_Load() {
  using namespace platform;
  height_ = FormHeightState{};
  exitFilesWritten_ = false;
  // The language object and the size of the virtual screen.
  langSup_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { LangSup_LanguageChange(); });
  modAPI::InitVirtualScreen();
  // The design size, frame included.
  const POINTAPI nc = NonClientSize();
  Move(Left(), Top(), kClientWidth + nc.x, kDesignClientHeight + nc.y);
  // The form's colour; the info label lies two path heights below the path label.
  setBackColor(kBackColor);
  lblInfo.Move(lblPath.Left(), lblPath.Top() + 2 * lblPath.Height(), lblPath.Width(),
               kPathHeight);
  // The settings file and the autosave file, both in the settings folder.
  const QString folder = modStorage::SettingsFolder();
  const QString title = Application::Title();
  settingsFilePath_ = folder + QLatin1Char('/') + title + QStringLiteral(".ini");
  autosaveFilePath_ = folder + QLatin1Char('/') + title + QStringLiteral(" Tools.ini");
  // The tool set has no file yet; the settings file's folder is made (a failure is shown) and
  // its "Options" section is the current one.
  INIFile& ini = modStorage::SettingsIni;
  modStorage::ToolsIni.setPath(QString());
  ini.setPath(settingsFilePath_);
  ini.CreateFolderPath();
  ini.ShowLastError();
  ini.setCurrentSection(QStringLiteral("Options"));
  // No tool-set file has been started, loaded or saved; the window's size limits.
  noToolsFileYet_ = true;
  UpdateSizeLimits(nc);

  // Every key of "Options", each checked against its range as it is read.
  read_ = SettingsOptions{};
  read_.Language = MlStringModule::ProposedLanguage();
  read_.TransparencyEditMode = kDesignEditTransparency;
  read_.TransparencyTemplateMode = kDesignTemplateTransparency;
  read_.WorksheetColor = static_cast<std::int32_t>(Parts().worksheetColor->RGBColor());
  {
    // One read of the file for the whole section: the keys come from one state of it.
    INIFile::Batch reading(ini);
    ReadOptions(ini, read_);
  }
  // The options that switch the worksheet's drawing and the magnifier.
  modAPI::ShowReferenceLines = read_.ShowReferenceLines;
  modAPI::TemplateWithBorder = read_.TemplateWithBorder;
  Parts().toolbar->SetCircleCompass(read_.CircleCompass);
  Parts().toolbar->SetLens(read_.LensVisible);
  // The transparency sliders and the worksheet colour.
  sldTransEditMode.setValue(static_cast<float>(read_.TransparencyEditMode));
  sldTransTemplateMode.setValue(static_cast<float>(read_.TransparencyTemplateMode));
  Parts().worksheetColor->SetRGBColorToNearestCell(static_cast<std::uint32_t>(read_.WorksheetColor));
  // The language, the button texts and the defaults for new measurement tools.
  MlStringModule::SetLanguage(read_.Language);
  SetButtonTexts();
  DefaultAngleMode = read_.DefaultAngleMode;
  DefaultLengthMode = read_.DefaultLengthMode;
  DefaultLengthFactor = read_.DefaultLengthFactor;
  DefaultLengthUnit = read_.DefaultLengthUnit;
  // The window procedure, the system menu's mode items and the mouse-wheel hook.
  modMain::SettingsOldWndProc = SetWindowProc(&modMain::SettingsWindowProc);
  AppendSystemMenuItems();
  modMain::MouseHookHandle = SetWindowsHookEx(WH_MOUSE, &modMain::MouseHookProc);
  // The ratio constants, the texts of every form and the pattern catalogue.
  modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
  modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
  SetRuntimeTexts();
  PatternTable::BuildPatternTable();
  // The design-time tools get their panels and their defaults, their paints held until
  // start-up has set them up.
  PanelListPart& panels = *Parts().panels;
  panels.HoldDesignTimePaints(true);
  panels.BindDesignTimePanels();
  // The tool set of the last run, or the two design-time tools.
  if (!Parts().toolSets->LoadAutosaveFile(autosaveFilePath_)) {
    Parts().panels->ShowDesignTimeTools();
  }
  // The panel list fits the window; the magnifier is loaded.
  Parts().panels->FitFormToPanels(true, true);
  frmLens::instance();
  // Topmost, 80 pixels from the right edge of the screen, then the saved placement.
  setTopmost(true);
  // Where no window manager keeps it there, the window stays above the worksheet and its
  // frame when either of them rises or appears.
  setStaysAbove({&frmWorksheet::instance(), &frmResizer::instance()});
  const RECT screen = PrimaryScreen();
  Move(screen.Right - Width() - 80, Top());
  const RECT placed = modStorage::RestoreWindowPlacement(*this, QStringLiteral("FormSettings"),
                                                         Application::PrevInstance())
                         .rcNormalPosition;
  if (NonClientSize().x == 0) placedRight_ = placed.Right;
  // The transparency and the saved mode.
  sldTransEditMode_Change();
  sldTransTemplateMode_Change();
  SetMode(AppModeFromNumber(read_.Mode).value_or(AppMode::Edit), false);
  // The saved Edit-mode height, limited to the monitor the window is on.
  height_.editModeFormHeight =
      LimitEditModeHeight(read_.EditModeFormHeight, Top(), MonitorOfForm(*this).bounds.Bottom,
                          modMain::SettingsMinHeight);
  // The toggles, every text in the current language, a settings-file error, the button
  // timer and the font size.
  Parts().toolbar->UpdateToggleStates();
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::Language());
  panels.HoldDesignTimePaints(false);
  ini.ShowLastError();
  Parts().toolbar->StartButtonTimer();
  globEv_ = modAPI::GetGlobalEvents().ChangeFontSizeEvent.Subscribe(
      [this](std::int32_t size) { GlobEv_ChangeFontSize(size); });
}

// The width is fixed and the collapsed height shows the toolbar down to the path label, both
// with the window frame around them. A window manager tells the frame's size only after the
// window is mapped, so the limits follow whenever it changes.
void frmSettings::UpdateSizeLimits(platform::POINTAPI nc) {
  nc_ = nc;
  modMain::SettingsMinWidth =
      vb::CLng(2.0 * kPanelListMargin + (kClientWidth - 2 * kPanelListMargin) + nc.x);
  modMain::SettingsMinHeight = vb::CLng(static_cast<double>(kPanelListTop) + nc.y - kOverlap);
}

void frmSettings::AppendSystemMenuItems() {
  using namespace platform;
  auto& menu = GetSystemMenu();
  if (menu.Find(modMain::IDM_EDIT) != nullptr) return;  // a window loaded a second time
  menu.Append(MF_SEPARATOR, 0, QString());
  menu.Append(MF_STRING, modMain::ModeCommand(AppMode::Edit),
              MlStringModule::MlString(156, QStringLiteral("Edit")));
  menu.Append(MF_STRING, modMain::ModeCommand(AppMode::Pause),
              MlStringModule::MlString(60, QStringLiteral("Pause")));
  menu.Append(MF_STRING, modMain::ModeCommand(AppMode::Template),
              MlStringModule::MlString(162, QStringLiteral("Template")));
}

void frmSettings::GlobEv_ChangeFontSize(std::int32_t newSize) {
  modAPI::SetControlsFontSize(AllControls(), newSize);
}

// --- texts ---

void frmSettings::SetButtonTexts() {
  struct Row {
    platform::UserControl* control;
    bool caption;
    std::int32_t id;
  };
  const Row rows[] = {
      {&btnMode[0], true, 156},           {&btnMode[0], false, 157},
      {&btnMode[1], true, 162},           {&btnMode[1], false, 163},
      {&btnMode[2], true, 60},            {&btnMode[2], false, 161},
      {&chkCircleCompass, false, 85},     {&chkCrossHair, false, 338},
      {&chkGrid, false, 173},             {&chkLens, false, 172},
      {&chkReferenceLines, false, 337},   {&cmdAddGrid, true, 152},
      {&cmdAddGrid, false, 153},          {&cmdAddMeasure, true, 151},
      {&cmdAddMeasure, false, 63},        {&cmdHelp, false, 167},
      {&cmdLoad, false, 168},             {&cmdNew, false, 170},
      {&cmdOptions, false, 165},          {&cmdPauseMin, false, 154},
      {&cmdSave, false, 169},             {&cmdSaveAs, false, 150},
      {&cmdScreenshot, false, 171},       {&cmdTemplateMin, false, 155},
      {&cmdWorksheetWindowNormal, false, 164},
      {&colorWorksheet, false, 3},
      {&sldTransEditMode, true, 158},     {&sldTransEditMode, false, 159},
      {&sldTransTemplateMode, true, 158}, {&sldTransTemplateMode, false, 160},
  };
  for (const Row& row : rows) {
    SetIfAny(row.id, [&](const QString& t) {
      if (!row.caption) {
        row.control->setToolTipText(t);
      } else if (auto* b = dynamic_cast<OrvaneButtonXP*>(row.control)) {
        b->setCaption(t);
      } else if (auto* s = dynamic_cast<ctlSlider*>(row.control)) {
        s->setCaption(t);
      }
    });
  }
}

void frmSettings::SetRuntimeTexts() {
  // The sliders and the picker show their tooltip on all their parts only after this.
  sldTransEditMode.SetTooltip(sldTransEditMode.ToolTipText());
  sldTransTemplateMode.SetTooltip(sldTransTemplateMode.ToolTipText());
  Parts().worksheetColor->SetTooltip(colorWorksheet.ToolTipText());
  // The path label, the caption and the captions of the other forms.
  Parts().toolSets->UpdateFilePathLabel();
  UpdateModeCaption();
  WorksheetSetRuntimeTexts();
  Parts().dialogTexts->AboutSetRuntimeTexts();
  Parts().dialogTexts->OptionsSetRuntimeTexts();
  // The system menu's mode items: a renamed item is enabled again, so the current mode's
  // item is greyed anew.
  auto& menu = GetSystemMenu();
  const struct {
    AppMode mode;
    std::int32_t id;
    const char* english;
  } items[] = {{AppMode::Edit, 156, "Edit"}, {AppMode::Pause, 60, "Pause"},
               {AppMode::Template, 162, "Template"}};
  for (const auto& item : items) {
    const platform::WPARAM command = modMain::ModeCommand(item.mode);
    menu.Modify(command, 0, command,
                MlStringModule::MlString(item.id, QString::fromLatin1(item.english)));
  }
  UpdateSystemMenu(mode_);
  // The special ratios' names and descriptions.
  BuildSpecialRatioTable();
}

void frmSettings::RefreshRuntimeStrings() {
  PatternTable::BuildPatternTable();
  SetRuntimeTexts();
  SetButtonTexts();
  SetRuntimeTexts();
}

// --- modes ---

void frmSettings::SetMode(AppMode newMode, bool minimizeWindow) {
  ReleaseHeldSteps();
  UpdateModeButtons(newMode);
  Refresh();
  const ModeView view = PlanMode(newMode, WorksheetIsMaxSized(), modAPI::TemplateWithBorder);
  for (OrvaneButtonXP* b : ToolbarButtons()) b->setEnabled(view.toolbarEnabled);
  cmdPauseMin.setVisible(view.pauseMinVisible);
  cmdTemplateMin.setVisible(view.templateMinVisible);
  ApplyFormHeightForMode(ToNumber(newMode));
  if (view.worksheetColor) WorksheetSetBackColor(Parts().worksheetColor->RGBColor());
  ApplyWorksheetMode(view);
  setWorksheetMaxSized(view.worksheetMaxSized);
  if (view.mainWindowToTop) {
    setTopmost(true);
    RaiseWithoutActivation();
  }
  mode_ = newMode;
  UpdateModeCaption();
  UpdateSystemMenu(newMode);
  LensSetMode(newMode);
  if (minimizeWindow) setWindowState(platform::vbMinimized);
}

void frmSettings::UpdateModeButtons(AppMode mode) {
  for (std::size_t i = 0; i < btnMode.size(); ++i) {
    const bool on = static_cast<std::int32_t>(i) == ToNumber(mode);
    btnMode[i].setValue(on);
    btnMode[i].setBackColor(on ? kModeOnColor : kButtonFace);
  }
}

void frmSettings::UpdateModeCaption() {
  setCaption(platform::Application::Title() +
             MlStringModule::MlString(ModeCaptionTextId(mode_), QString()));
}

void frmSettings::UpdateSystemMenu(AppMode mode) {
  auto& menu = GetSystemMenu();
  for (const AppMode m : kAppModes) {
    menu.Enable(modMain::ModeCommand(m), m == mode ? platform::MF_GRAYED : platform::MF_STRING);
  }
}

void frmSettings::ApplyFormHeightForMode(std::int32_t mode) {
  const AppMode target = mode < 0 ? mode_ : static_cast<AppMode>(mode);
  const std::int32_t h = SetFormHeightForMode(height_, target, mode_, WindowState(), Height(),
                                              modMain::SettingsMinHeight);
  if (h != Height()) Move(Left(), Top(), Width(), h);
}

void frmSettings::Form_Resize() {
  const platform::POINTAPI nc = NonClientSize();
  if (nc.x != nc_.x || nc.y != nc_.y) {
    // The fixed width grows by the frame; the right edge stays where it was placed. A
    // placement restored before the frame was known may already hold the frame in its
    // outer size, so the first frame keeps the placed right edge rather than the growth.
    std::int32_t left = Left() - (nc.x - nc_.x);
    const bool collapsed = ScaleHeight() == kPanelListTop - kOverlap;
    UpdateSizeLimits(nc);
    if (CurrentWindowProc() == &modMain::SettingsWindowProc) QuerySizeLimits();
    if (WindowState() == platform::vbNormal) {
      if (placedRight_) left = *placedRight_ - modMain::SettingsMinWidth;
      placedRight_.reset();
      Move(left, Top(), modMain::SettingsMinWidth,
           collapsed ? modMain::SettingsMinHeight : Height());
    }
  }
  // A height that fell due while the window was minimised follows when it is restored.
  if (WindowState() != platform::vbMinimized && lastWindowState_ == platform::vbMinimized &&
      height_.modeHeightPending) {
    lastWindowState_ = WindowState();
    ApplyFormHeightForMode(-1);
  }
  FormFrame.Move(0, 0, static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
  ResizePanelList();
  lastWindowState_ = WindowState();
}

void frmSettings::Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift) {
  switch (keyCode) {
    case platform::vbKeyF1: ShowHelp(); break;
    case kKeyF12: ShowOptions(0); break;
    case kKeyF2: SetMode(AppMode::Edit, false); break;
    case kKeyF3: SetMode(AppMode::Pause, shift == 1); break;
    case kKeyF4: SetMode(AppMode::Template, shift == 1); break;
    default: break;
  }
}

void frmSettings::sldTransEditMode_Change() {
  WorksheetSetClickAlpha(OpacityForTransparency(sldTransEditMode.Value()));
}

void frmSettings::sldTransTemplateMode_Change() {
  WorksheetSetAlpha(OpacityForTransparency(sldTransTemplateMode.Value()));
}

void frmSettings::cmdWorksheetWindowNormal_Click() {
  FrameShowNormal();
  cmdWorksheetWindowNormal.setEnabled(false);
}

void frmSettings::Scroll(bool down) { Parts().panels->Scroll(down); }
void frmSettings::ShowHelp() { Parts().toolbar->ShowHelp(); }
void frmSettings::ShowOptions(std::int32_t preSelect) { Parts().toolbar->ShowOptions(preSelect); }

// --- shutdown ---

void frmSettings::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  // The user, the program itself or the end of the session with a window system that asks:
  // the question. The task manager and a terminating signal close without one.
  if (unloadMode == platform::vbFormControlMenu || unloadMode == platform::vbFormCode ||
      unloadMode == platform::vbAppWindows) {
    if (!Parts().toolSets->AskSaveChanges()) cancel = 1;
  }
}

void frmSettings::WriteExitFiles() {
  if (exitFilesWritten_) return;
  exitFilesWritten_ = true;
  Parts().toolSets->SaveAutosaveFile(autosaveFilePath_);
  SaveSettings();
}

void frmSettings::Form_Unload(std::int16_t& /*cancel*/) {
  WriteExitFiles();
  // The tools go with the worksheet below: no panel may outlive its tool.
  Panels().RemoveAllTools();
  Panels().ReleaseDesignTimeTools();
  SetWindowProc(modMain::SettingsOldWndProc);
  modMain::SettingsOldWndProc = nullptr;
  platform::UnhookWindowsHookEx(modMain::MouseHookHandle);
  modMain::MouseHookHandle = 0;
  tmrButtonBig_.setEnabled(false);
  globEv_ = {};
  langSup_ = {};
  UnloadOtherForms();
}

SettingsOptions frmSettings::CollectOptions() const {
  SettingsOptions o = read_;
  o.ShowReferenceLines = modAPI::ShowReferenceLines;
  o.TemplateWithBorder = modAPI::TemplateWithBorder;
  o.CircleCompass = modAPI::CircleCompass;
  o.Mode = ToNumber(mode_);
  o.TransparencyEditMode = vb::CLng(sldTransEditMode.Value());
  o.TransparencyTemplateMode = vb::CLng(sldTransTemplateMode.Value());
  o.Language = MlStringModule::Language();
  o.EditModeFormHeight = height_.editModeFormHeight;
  o.DefaultAngleMode = DefaultAngleMode;
  o.DefaultLengthMode = DefaultLengthMode;
  o.DefaultLengthFactor = DefaultLengthFactor;
  o.DefaultLengthUnit = DefaultLengthUnit;
  // The picker's colour, also after a run that never entered Edit mode.
  o.WorksheetColor = static_cast<std::int32_t>(Parts().worksheetColor->RGBColor());
  o.LensVisible = Parts().toolbar->LensToggleOn();
  CollectWorksheetOptions(o);
  return o;
}

void frmSettings::SaveSettings() {
  INIFile& ini = modStorage::SettingsIni;
  {
    // The whole file is one replacement: an interrupted exit leaves the old file.
    INIFile::Batch batch(ini);
    WriteGeneralSection(ini);
    ini.setCurrentSection(QStringLiteral("Options"));
    WriteOptions(ini, CollectOptions());
    WriteLensOptions(ini);
    modStorage::SaveWindowPlacement(*this, QStringLiteral("FormSettings"));
    if (frmResizer::loaded()) {
      modStorage::SaveWindowPlacement(frmResizer::instance(), QStringLiteral("FormResizer"));
    }
    if (frmLens::loaded()) {
      modStorage::SaveWindowPlacement(frmLens::instance(), QStringLiteral("FormLens"));
    }
    batch.Commit();
  }
  ini.ShowLastError();
}

void frmSettings::UnloadOtherForms() {
  UnloadWorksheetForms();
  frmLens::unload();
  frmColor::unload();
  frmLineStyle::unload();
  // The menu form comes with the context menus.
  frmPatternSelect::unload();
  frmOptions::unload();
  frmRatio::unload();
  frmUnit::unload();
  // The cross-hair windows went with the worksheet.
  frmAbout::unload();
}

void frmSettings::EnlargeButtonUnderCursor(bool reset) {
  // This tick's pointer serves the whole program. Far from the window (and with no button
  // holding the mouse) no button can grow: the pass runs once more after the pointer has
  // left, to let an enlarged one shrink back. The same pointer tells the panels whether their
  // own hover has anything to do, and the worksheet where the pointer is outside it. A
  // pointer far away cannot come near before a few more ticks: those are left out.
  // While the worksheet holds the mouse (a tool dragged on it) no button anywhere can grow,
  // and the worksheet has every move of the pointer from its own grab: once one pass under
  // that capture has let what was enlarged shrink back and turned the panels' timers off,
  // the tick has nothing to ask or to do until the capture ends.
  const platform::WindowHandle capture = platform::GetCapture();
  const bool sheetHolds =
      capture && frmWorksheet::loaded() && capture == platform::HandleOf(&frmWorksheet::instance());
  if (sheetHolds && passedUnderSheet_ && !reset) return;
  passedUnderSheet_ = sheetHolds;
  const platform::POINTAPI p = platform::SharedPointer().position;
  const bool captured = static_cast<bool>(capture);
  if (!captured && !hoverNear_)
    tmrButtonBig_.SkipTicks(modAPI::TicksBeforeReach(WindowRect(), p, tmrButtonBig_.Interval()));
  const bool near = captured || modAPI::PointerInReach(WindowRect(), p);
  if (near || hoverNear_) modAPI::EnlargeButtonUnderCursor(AllControls(), reset);
  hoverNear_ = near;
  Panels().FollowPointer(p, captured, near);
  if (frmWorksheet::loaded()) frmWorksheet::instance().FollowPointer();
}

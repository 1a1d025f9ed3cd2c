#include "mainwindow/ToolbarLink.h"

#include <optional>

#include "dialogs/LensServices.h"
#include "dialogs/frmLens.h"
#include "platform/Form.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

class ToolbarLink::Host : public ToolbarHost {
 public:
  explicit Host(MainWindowHooks hooks) : hooks_(std::move(hooks)) {}

  // Start-up refreshes the toggles before the frame window loads the worksheet; until then
  // the worksheet's switches read as off and the worksheet is not loaded out of turn.
  bool GridEnabled() const override {
    return frmWorksheet::loaded() && frmWorksheet::instance().GridEnabled();
  }
  void setGridEnabled(bool on) override { frmWorksheet::instance().setGridEnabled(on); }
  void RefreshGrid() override { frmWorksheet::instance().RefreshGrid(); }
  bool CrossHairEnabled() const override {
    return frmWorksheet::loaded() && frmWorksheet::instance().CrossHairEnabled();
  }
  void setCrossHairEnabled(bool on) override { frmWorksheet::instance().setCrossHairEnabled(on); }
  platform::RECT WorksheetRect() const override { return frmWorksheet::instance().WindowRect(); }
  void setWorksheetBackColor(std::uint32_t colour) override {
    frmWorksheet::instance().setBackColor(colour);
  }
  void RefreshWorksheet() override { frmWorksheet::instance().Refresh(); }
  bool LensVisible() const override { return frmLens::instance().Visible(); }
  void ShowLens() override {
    frmLens::instance().Show(platform::vbModeless, &frmWorksheet::instance());
  }
  void HideLens() override { frmLens::instance().Hide(); }
  AppMode Mode() const override { return hooks_.mode ? hooks_.mode() : AppMode::Edit; }
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    if (hooks_.setMode) hooks_.setMode(newMode, minimizeWindow);
  }
  void ShowOptionsDialog(std::int32_t preSelect) override {
    if (hooks_.showOptionsDialog) hooks_.showOptionsDialog(preSelect);
  }
  bool MainWindowNormal() const override {
    return hooks_.mainWindow && hooks_.mainWindow->WindowState() == platform::vbNormal;
  }
  bool MainWindowEnabled() const override {
    return hooks_.mainWindow == nullptr || hooks_.mainWindow->Enabled();
  }
  std::int32_t MainWindowLeft() const override {
    return hooks_.mainWindow ? hooks_.mainWindow->Left() : 0;
  }
  void setMainWindowLeft(std::int32_t left) override {
    if (hooks_.mainWindow) hooks_.mainWindow->Move(left, hooks_.mainWindow->Top());
  }
  const platform::Form* MainWindowForm() const override { return hooks_.mainWindow; }
  const platform::Form* LensForm() const override {
    return frmLens::loaded() ? &frmLens::instance() : nullptr;
  }
  std::vector<const platform::Form*> CrossHairForms() const override {
    if (!frmWorksheet::loaded()) return {};
    const frmWorksheet& sheet = frmWorksheet::instance();
    return {sheet.HorizontalCrossHair(), sheet.VerticalCrossHair()};
  }
  void EnlargeButtonUnderCursor(bool reset) override {
    if (hooks_.enlargeButtonUnderCursor) hooks_.enlargeButtonUnderCursor(reset);
  }
  const MainWindowHooks& Hooks() const { return hooks_; }

 private:
  MainWindowHooks hooks_;
};

// The menu's items and the worksheet's request for its menu.
class ToolbarLink::Menu : public MenuCommands, public WorksheetMenuServices {
 public:
  Menu(ToolbarCommands& commands, const Host& host) : commands_(commands), host_(host) {}

  void ShowWorksheetMaximized() override {
    // The frame window then maximises the worksheet and hides itself.
    frmResizer::instance().setWindowState(platform::vbMaximized);
  }
  void ShowWorksheetNormal() override {
    frmResizer& frame = frmResizer::instance();
    frame.setExStyle(0);
    frame.setExStyle(platform::WS_EX_LAYERED);
    frame.SetLayeredAttributes(frame.BackColor(), 230, platform::LWA_COLORKEY);
    frame.setWindowState(platform::vbNormal);
    frame.setVisible(true);
    // The frame was already normal while hidden, so showing it moves nothing: the worksheet
    // leaves the full screen only when it is placed on the frame again.
    frame.PositionWorksheet();
    if (MainWindowServices* main = RegisteredWorksheetNeighbours().mainWindow)
      main->setWorksheetMaxSized(false);
  }
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    if (host_.Hooks().setMode) host_.Hooks().setMode(newMode, minimizeWindow);
  }
  void AddNewControl(std::int32_t controlType) override {
    if (host_.Hooks().addNewControl) host_.Hooks().addNewControl(controlType);
  }
  void SetGrid(bool visible) override { commands_.SetGrid(visible); }
  bool CrossHairEnabled() const override { return host_.CrossHairEnabled(); }
  void SetCrossHair(bool visible) override { commands_.SetCrossHair(visible); }
  void SetReferenceLines(bool enabled) override { commands_.SetReferenceLines(enabled); }
  void SetCircleCompass(bool enabled) override { commands_.SetCircleCompass(enabled); }
  void SetLens(bool visible) override { commands_.SetLens(visible); }
  void ShowOptions(std::int32_t preSelect) override { commands_.ShowOptions(preSelect); }
  void ShowHelp() override { commands_.ShowHelp(); }

  // The worksheet names the one window item to show as the one "checked".
  void ShowWorksheetMenu(bool normalWindowChecked, bool maximizedChecked,
                         platform::POINTAPI screenPoint) override {
    frmMenu::instance().ShowWorksheetMenu(normalWindowChecked, maximizedChecked, screenPoint);
  }

 private:
  ToolbarCommands& commands_;
  const Host& host_;
};

// What the magnifier calls: help, options and the mode through the main window, its submenu
// and check marks on the menu form.
class ToolbarLink::Lens : public LensServices {
 public:
  Lens(ToolbarCommands& commands, const Host& host) : commands_(commands), host_(host) {}
  void ShowHelp() override { commands_.ShowHelp(); }
  void ShowOptions(std::int32_t preSelect) override { commands_.ShowOptions(preSelect); }
  void SetMode(std::int32_t newMode, bool minimizeWindow) override {
    const std::optional<AppMode> mode = AppModeFromNumber(newMode);
    if (mode && host_.Hooks().setMode) host_.Hooks().setMode(*mode, minimizeWindow);
  }
  void PopupLensMenu(platform::POINTAPI screen) override {
    frmMenu::instance().PopupMenu_mnuLens(screen);
  }
  void SetLensMenuFactor(std::int16_t factor) override {
    frmMenu::instance().SetLensMenuFactor(factor);
  }
  void SetLensMenuGridEnabled(bool enabled) override {
    frmMenu::instance().SetLensMenuGridEnabled(enabled);
  }
  void SetLensMenuStick(bool checked) override { frmMenu::instance().SetLensMenuStick(checked); }
  void SetLensMenuChecks(bool grid, bool cursor, bool hotSpot, bool topLeftScales,
                         bool bottomRightScales) override {
    frmMenu::instance().SetLensMenuChecks(grid, cursor, hotSpot, topLeftScales, bottomRightScales);
  }

 private:
  ToolbarCommands& commands_;
  const Host& host_;
};

ToolbarLink::ToolbarLink(MainWindowHooks hooks, std::array<OrvaneButtonXP*, 5> toggles)
    : host_(std::make_unique<Host>(std::move(hooks))),
      commands_(*host_, toggles),
      menu_(std::make_unique<Menu>(commands_, *host_)),
      lens_(std::make_unique<Lens>(commands_, *host_)) {}

ToolbarLink::~ToolbarLink() {
  if (!registered_) return;
  RegisterMenuCommands(nullptr);
  if (GetLensServices() == lens_.get()) RegisterLensServices(nullptr);
  WorksheetNeighbours neighbours = RegisteredWorksheetNeighbours();
  if (neighbours.menu == menu_.get()) {
    neighbours.menu = nullptr;
    RegisterWorksheetNeighbours(neighbours);
  }
}

void ToolbarLink::Register() {
  RegisterMenuCommands(menu_.get());
  WorksheetNeighbours neighbours = RegisteredWorksheetNeighbours();
  neighbours.menu = menu_.get();
  RegisterWorksheetNeighbours(neighbours);
  RegisterLensServices(lens_.get());
  registered_ = true;
  // A magnifier loaded earlier set its marks before anyone listened.
  if (frmLens::loaded()) {
    frmLens& lens = frmLens::instance();
    frmMenu& menu = frmMenu::instance();
    menu.SetLensMenuFactor(lens.Factor());
    menu.SetLensMenuGridEnabled(lens.Factor() != 1);
    menu.SetLensMenuStick(lens.Sticked());
    lens.SetMenuCheckBoxes();
  }
}

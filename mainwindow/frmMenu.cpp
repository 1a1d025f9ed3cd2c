#include "mainwindow/frmMenu.h"

#include <memory>

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "dialogs/frmLens.h"

namespace {

MenuCommands* g_commands = nullptr;

std::unique_ptr<frmMenu>& Slot() {
  static std::unique_ptr<frmMenu> menu;
  return menu;
}

MenuItem Designed(const char* caption) { return MenuItem{QString::fromUtf8(caption)}; }

void AppendItem(platform::PopupMenu& menu, frmMenu::Id id, const MenuItem& item,
                const QString& shortcut = QString()) {
  if (!item.Visible) return;
  const QString caption = shortcut.isEmpty() ? item.Caption : item.Caption + u'\t' + shortcut;
  menu.AppendItem(frmMenu::IdOf(id), caption, platform::MenuItemState{!item.Enabled, item.Checked});
}

}  // namespace

void RegisterMenuCommands(MenuCommands* commands) { g_commands = commands; }

frmMenu& frmMenu::instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<frmMenu>();
    slot->Form_Load();
  }
  return *slot;
}

bool frmMenu::loaded() { return Slot() != nullptr; }

void frmMenu::unload() { Slot().reset(); }

frmMenu::frmMenu()
    : mnuWindowMaximized(Designed("Maximized window without title bar")),
      mnuWindowNormal(Designed("Normal, resizable window")),
      mnuModePause(Designed("Pause")),
      mnuModeTemplate(Designed("Template Mode")),
      mnuAddGrid(Designed("Add new stencil tool")),
      mnuAddMeasure(Designed("Add new measurement tool")),
      mnuLens(Designed("Magnifier")),
      mnuGridVisible(Designed("Grid visible")),
      mnuCrossHairVisible(Designed("Cross hair visible")),
      mnuReferenceLinesEnabled(Designed("Reference lines enabled")),
      mnuCircleCompassEnabled(Designed("Circle compass enabled")),
      mnuOptions(Designed("Options...")),
      mnuHelp(Designed("Help...")),
      mnuLensVisible(Designed("Visible")),
      mnuLensMagnification(Designed("Magnification")),
      mnuLensStick(Designed("Attach to mouse")),
      mnuLensCursor(Designed("Mouse pointer visible")),
      mnuLensHotSpot(Designed("\"Hot spot\" mark visible")),
      mnuLensGrid(Designed("Grid visible")),
      mnuLensTopLeftScales(Designed("Top and left scales visible")),
      mnuLensBottomRightScales(Designed("Bottom and right scales visible")),
      mnuLensOptions(Designed("Options...")) {
  // The magnification items are not translated.
  for (std::size_t i = 0; i < mnuLensFactor.size(); ++i)
    mnuLensFactor[i].Caption = QString::number(i + 1) + QStringLiteral(" X");
}

void frmMenu::Form_Load() {
  SetTexts();
  langSup_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { LangSup_LanguageChange(); });
}

void frmMenu::SetTexts() {
  // A text missing in the present language leaves the caption that is there.
  const std::pair<MenuItem*, std::int32_t> texts[] = {
      {&mnuWindowMaximized, 57},       {&mnuWindowNormal, 58},
      {&mnuModePause, 60},             {&mnuModeTemplate, 61},
      {&mnuAddGrid, 62},               {&mnuAddMeasure, 63},
      {&mnuLens, 64},                  {&mnuGridVisible, 80},
      {&mnuCrossHairVisible, 340},     {&mnuReferenceLinesEnabled, 341},
      {&mnuCircleCompassEnabled, 342}, {&mnuOptions, 83},
      {&mnuHelp, 84},                  {&mnuLensVisible, 65},
      {&mnuLensMagnification, 66},     {&mnuLensStick, 77},
      {&mnuLensCursor, 78},            {&mnuLensHotSpot, 79},
      {&mnuLensGrid, 80},              {&mnuLensTopLeftScales, 81},
      {&mnuLensBottomRightScales, 82}, {&mnuLensOptions, 83},
  };
  for (const auto& [item, id] : texts) {
    const QString text = MlStringModule::MlString(id, QString());
    if (!text.isEmpty()) item->Caption = text;
  }
}

void frmMenu::AppendLensMenu(platform::PopupMenu& menu) const {
  AppendItem(menu, Id::mnuLensVisible, mnuLensVisible);
  menu.AppendSeparator();
  if (mnuLensMagnification.Visible) {
    platform::PopupMenu& factors = menu.AppendSubMenu(mnuLensMagnification.Caption);
    for (std::int16_t i = 1; i <= 10; ++i) {
      const MenuItem& item = mnuLensFactor[static_cast<std::size_t>(i - 1)];
      if (item.Visible)
        factors.AppendItem(FactorId(i), item.Caption, platform::MenuItemState{!item.Enabled, item.Checked});
    }
  }
  menu.AppendSeparator();
  AppendItem(menu, Id::mnuLensStick, mnuLensStick);
  menu.AppendSeparator();
  AppendItem(menu, Id::mnuLensCursor, mnuLensCursor);
  AppendItem(menu, Id::mnuLensHotSpot, mnuLensHotSpot);
  AppendItem(menu, Id::mnuLensGrid, mnuLensGrid);
  AppendItem(menu, Id::mnuLensTopLeftScales, mnuLensTopLeftScales);
  AppendItem(menu, Id::mnuLensBottomRightScales, mnuLensBottomRightScales);
  menu.AppendSeparator();
  AppendItem(menu, Id::mnuLensOptions, mnuLensOptions);
}

platform::PopupMenu frmMenu::BuildPopupMenu() const {
  platform::PopupMenu menu;
  AppendItem(menu, Id::mnuWindowMaximized, mnuWindowMaximized);
  AppendItem(menu, Id::mnuWindowNormal, mnuWindowNormal);
  menu.AppendSeparator();
  AppendItem(menu, Id::mnuModePause, mnuModePause);
  AppendItem(menu, Id::mnuModeTemplate, mnuModeTemplate);
  menu.AppendSeparator();
  AppendItem(menu, Id::mnuAddGrid, mnuAddGrid);
  AppendItem(menu, Id::mnuAddMeasure, mnuAddMeasure);
  menu.AppendSeparator();
  if (mnuLens.Visible) AppendLensMenu(menu.AppendSubMenu(mnuLens.Caption));
  AppendItem(menu, Id::mnuGridVisible, mnuGridVisible);
  AppendItem(menu, Id::mnuCrossHairVisible, mnuCrossHairVisible);
  AppendItem(menu, Id::mnuReferenceLinesEnabled, mnuReferenceLinesEnabled);
  AppendItem(menu, Id::mnuCircleCompassEnabled, mnuCircleCompassEnabled);
  menu.AppendSeparator();
  // The keys are shown only; the windows' key handlers act on them.
  AppendItem(menu, Id::mnuOptions, mnuOptions, QStringLiteral("F12"));
  AppendItem(menu, Id::mnuHelp, mnuHelp, QStringLiteral("F1"));
  return menu;
}

platform::PopupMenu frmMenu::BuildLensMenu() const {
  platform::PopupMenu menu;
  AppendLensMenu(menu);
  return menu;
}

void frmMenu::PopupMenu_mnuPopup(platform::POINTAPI screen) {
  const std::int32_t chosen = BuildPopupMenu().Track(screen);
  if (chosen != 0) Click(chosen);
}

void frmMenu::PopupMenu_mnuLens(platform::POINTAPI screen) {
  const std::int32_t chosen = BuildLensMenu().Track(screen);
  if (chosen != 0) Click(chosen);
}

void frmMenu::ShowWorksheetMenu(bool normalWindowShown, bool maximizedShown,
                                platform::POINTAPI screen) {
  mnuWindowNormal.Visible = normalWindowShown;
  mnuWindowMaximized.Visible = maximizedShown;
  PopupMenu_mnuPopup(screen);
}

void frmMenu::SetLensMenuFactor(std::int16_t factor) {
  for (std::size_t i = 0; i < mnuLensFactor.size(); ++i)
    mnuLensFactor[i].Checked = static_cast<std::int16_t>(i + 1) == factor;
}

void frmMenu::SetLensMenuGridEnabled(bool enabled) { mnuLensGrid.Enabled = enabled; }

void frmMenu::SetLensMenuStick(bool checked) { mnuLensStick.Checked = checked; }

void frmMenu::SetLensMenuChecks(bool grid, bool cursor, bool hotSpot, bool topLeftScales,
                                bool bottomRightScales) {
  mnuLensGrid.Checked = grid;
  mnuLensCursor.Checked = cursor;
  mnuLensHotSpot.Checked = hotSpot;
  mnuLensTopLeftScales.Checked = topLeftScales;
  mnuLensBottomRightScales.Checked = bottomRightScales;
}

void frmMenu::Click(std::int32_t id) {
  if (id >= FactorId(1) && id <= FactorId(10)) {
    frmLens::instance().mnuLensFactor_Click(static_cast<std::int16_t>(id - FactorId(1) + 1));
    return;
  }
  MenuCommands* c = g_commands;
  switch (static_cast<Id>(id)) {
    case Id::mnuWindowMaximized: if (c) c->ShowWorksheetMaximized(); break;
    case Id::mnuWindowNormal: if (c) c->ShowWorksheetNormal(); break;
    case Id::mnuModePause: if (c) c->SetMode(AppMode::Pause, false); break;
    case Id::mnuModeTemplate: if (c) c->SetMode(AppMode::Template, false); break;
    case Id::mnuAddGrid: if (c) c->AddNewControl(0); break;
    case Id::mnuAddMeasure: if (c) c->AddNewControl(1); break;
    case Id::mnuGridVisible: if (c) c->SetGrid(!mnuGridVisible.Checked); break;
    case Id::mnuCrossHairVisible: if (c) c->SetCrossHair(!c->CrossHairEnabled()); break;
    case Id::mnuReferenceLinesEnabled: if (c) c->SetReferenceLines(!modAPI::ShowReferenceLines); break;
    case Id::mnuCircleCompassEnabled: if (c) c->SetCircleCompass(!modAPI::CircleCompass); break;
    case Id::mnuOptions: if (c) c->ShowOptions(1); break;
    case Id::mnuHelp: if (c) c->ShowHelp(); break;
    case Id::mnuLensVisible: if (c) c->SetLens(!mnuLensVisible.Checked); break;
    case Id::mnuLensStick: frmLens::instance().mnuLensStick_Click(); break;
    case Id::mnuLensCursor: frmLens::instance().mnuLensCursor_Click(); break;
    case Id::mnuLensHotSpot: frmLens::instance().mnuLensHotSpot_Click(); break;
    case Id::mnuLensGrid: frmLens::instance().mnuLensGrid_Click(); break;
    case Id::mnuLensTopLeftScales: frmLens::instance().mnuLensTopLeftScales_Click(); break;
    case Id::mnuLensBottomRightScales: frmLens::instance().mnuLensBottomRightScales_Click(); break;
    case Id::mnuLensOptions: if (c) c->ShowOptions(2); break;
    default: break;
  }
}

#pragma once
// The program's two context menus: the worksheet's menu (mnuPopup) and its Magnifier submenu
// (mnuLens), which the magnifier also pops up alone. Every item hands its click to the window
// that owns the function; the check marks and the one greyed state are set from outside by
// those owners. The holder is never shown: it keeps the items' captions and states, builds
// the pop-up from them each time and dispatches the choice.

#include <QString>
#include <array>
#include <cstdint>

#include "core/AppMode.h"
#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/WinTypes.h"

// What the menus call in the windows above and beside them; the main window implements it
// and registers it at start-up. Without a registration the items do nothing.
class MenuCommands {
 public:
  virtual ~MenuCommands() = default;
  // The frame window maximised (it then maximises the worksheet and hides itself).
  virtual void ShowWorksheetMaximized() = 0;
  // The frame window back around the worksheet, and the main window told so.
  virtual void ShowWorksheetNormal() = 0;
  virtual void SetMode(AppMode newMode, bool minimizeWindow) = 0;
  // 0 a stencil, 1 a measurement tool.
  virtual void AddNewControl(std::int32_t controlType) = 0;
  virtual void SetGrid(bool visible) = 0;
  virtual bool CrossHairEnabled() const = 0;
  virtual void SetCrossHair(bool visible) = 0;
  virtual void SetReferenceLines(bool enabled) = 0;
  virtual void SetCircleCompass(bool enabled) = 0;
  virtual void SetLens(bool visible) = 0;
  virtual void ShowOptions(std::int32_t preSelect) = 0;
  virtual void ShowHelp() = 0;
};

void RegisterMenuCommands(MenuCommands* commands);

// One item's state, as the owners set it.
struct MenuItem {
  QString Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
};

class frmMenu {
 public:
  // The ids the pop-ups answer with; 0 is a dismissed menu.
  enum class Id : std::int32_t {
    mnuWindowMaximized = 1,
    mnuWindowNormal,
    mnuModePause,
    mnuModeTemplate,
    mnuAddGrid,
    mnuAddMeasure,
    mnuGridVisible,
    mnuCrossHairVisible,
    mnuReferenceLinesEnabled,
    mnuCircleCompassEnabled,
    mnuOptions,
    mnuHelp,
    mnuLensVisible,
    mnuLensStick,
    mnuLensCursor,
    mnuLensHotSpot,
    mnuLensGrid,
    mnuLensTopLeftScales,
    mnuLensBottomRightScales,
    mnuLensOptions,
    mnuLensFactorFirst = 101,  // mnuLensFactor(1) ... (10) are 101 ... 110
  };
  static constexpr std::int32_t IdOf(Id id) { return static_cast<std::int32_t>(id); }
  static constexpr std::int32_t FactorId(std::int16_t index) {
    return IdOf(Id::mnuLensFactorFirst) + index - 1;
  }

  // Created and loaded on first use: the texts are set and the language followed.
  static frmMenu& instance();
  static bool loaded();
  static void unload();

  frmMenu();
  frmMenu(const frmMenu&) = delete;
  frmMenu& operator=(const frmMenu&) = delete;

  // --- the items, in display order (the separators have no state) ---
  MenuItem mnuWindowMaximized, mnuWindowNormal;
  MenuItem mnuModePause, mnuModeTemplate;
  MenuItem mnuAddGrid, mnuAddMeasure;
  MenuItem mnuLens;
  MenuItem mnuGridVisible, mnuCrossHairVisible, mnuReferenceLinesEnabled, mnuCircleCompassEnabled;
  MenuItem mnuOptions, mnuHelp;
  // The Magnifier submenu.
  MenuItem mnuLensVisible;
  MenuItem mnuLensMagnification;
  std::array<MenuItem, 10> mnuLensFactor;  // index 0 is item 1
  MenuItem mnuLensStick;
  MenuItem mnuLensCursor, mnuLensHotSpot, mnuLensGrid, mnuLensTopLeftScales,
      mnuLensBottomRightScales;
  MenuItem mnuLensOptions;

  // The menus as they would show now.
  platform::PopupMenu BuildPopupMenu() const;
  platform::PopupMenu BuildLensMenu() const;

  // Pops a menu up at a screen point; the chosen item's handler has run when they return.
  void PopupMenu_mnuPopup(platform::POINTAPI screen);
  void PopupMenu_mnuLens(platform::POINTAPI screen);

  // What the worksheet asks: exactly one of the two window items shows, the one that leads
  // out of the worksheet's present state, then the menu pops up.
  void ShowWorksheetMenu(bool normalWindowShown, bool maximizedShown, platform::POINTAPI screen);

  // The magnifier's check marks and its one greyed item.
  void SetLensMenuFactor(std::int16_t factor);  // only that item checked
  void SetLensMenuGridEnabled(bool enabled);
  void SetLensMenuStick(bool checked);
  void SetLensMenuChecks(bool grid, bool cursor, bool hotSpot, bool topLeftScales,
                         bool bottomRightScales);

  // An item's click, as the pop-up delivers it.
  void Click(std::int32_t id);

 private:
  void Form_Load();
  void SetTexts();
  void LangSup_LanguageChange() { SetTexts(); }
  void AppendLensMenu(platform::PopupMenu& menu) const;

  platform::Event<>::Subscription langSup_;
};

#pragma once
// The units dialog: how one measurement tool shows its angles (degrees or radians) and its
// lengths (pixels, pixels times a factor in a real-world unit, or relative to line a times the
// factor), optionally as the default for measurement tools created later. SelectUnits changes
// the tool only when the user accepts, and refuses a factor that is not above zero unless
// lengths are shown in pixels.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/TextBoxNumeric.h"
#include "controls/ctlFrame.h"
#include "dialogs/DialogSupport.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/OptionButton.h"
#include "platform/Windowless.h"

class ctlMeasure;

// What the dialog asks of the main window: to take the tool's settings as the defaults for
// new measurement tools.
class UnitDefaultsServices {
 public:
  virtual ~UnitDefaultsServices() = default;
  virtual void SetDefaultUnits(std::int32_t angleMode, std::int32_t lengthMode, double factor,
                               const QString& unit) = 0;
};

class frmUnit : public platform::SingleForm<frmUnit> {
 public:
  frmUnit();
  ~frmUnit() override;

  // The main window registers itself at start-up; null for none.
  static void SetDefaultsServices(UnitDefaultsServices* services);

  platform::DialogResult SelectUnits(ctlMeasure& Mine, platform::Form* owner = nullptr);

  static constexpr std::int32_t UnitMaxLength = 15;
  static constexpr std::int32_t AngleModeCount = 2;
  static constexpr std::int32_t LengthModeCount = 3;
  static QStringList UnitList();
  void SetRuntimeTexts();
  static constexpr std::int32_t ClientWidth = 278;
  static constexpr std::int32_t ClientHeight = 278;

  // --- state and the user's doings, for tests ---
  bool Cancelled = true;
  // The modes that accepting stores: the selected option, or 0 where a mode from a file lay
  // outside the options and none is selected.
  std::int32_t ChosenAngleMode() const;
  std::int32_t ChosenLengthMode() const;
  void cmdOK_Click();
  void cmdCancel_Click();
  void optLengthUnit_Click() { UpdateLengthUnitControls(); }
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);

  ctlFrame FormFrame;
  ctlFrame FrameAngle;
  ctlFrame FrameLength;
  platform::Label lblFraAngle;
  platform::Label lblFraLength;
  platform::Label lblEquals;
  platform::OptionGroup angleGroup;
  platform::OptionGroup lengthGroup;
  std::array<platform::OptionButton, AngleModeCount> optAngleUnit;
  std::array<platform::OptionButton, LengthModeCount> optLengthUnit;
  TextBoxNumeric txnFactor;
  platform::ComboBox cboUnit{platform::ComboBox::Style::Dropdown};
  platform::CheckBox chkDefault;
  OrvaneButtonXP cmdOK;
  OrvaneButtonXP cmdCancel;

 protected:
  void Form_Load() override;

 private:
  void UpdateLengthUnitControls();
  void cboUnit_KeyPress(std::int16_t& KeyAscii);
  void cboUnit_Change();
  bool UnitTextGuard = false;
  ctlMeasure* mine_ = nullptr;
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  platform::Event<std::int16_t&>::Subscription unitKeySub_;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription langSub_;
};

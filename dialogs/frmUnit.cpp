#include "dialogs/frmUnit.h"

#include "core/INIFile.h"
#include "platform/MsgBox.h"
#include "worksheet/ctlMeasure.h"

namespace {

constexpr std::int32_t kTextCaption = 133;     // "Select Units"
constexpr std::int32_t kTextLengthA = 134;     // "Length a"
constexpr std::int32_t kTextOnePixel = 135;    // "1 pixel"
constexpr std::int32_t kTextUnitTip = 136;     // "Real world unit"
constexpr std::int32_t kTextPixel = 137;       // "Pixel (no real world unit)"
constexpr std::int32_t kTextLengthFrame = 138; // " Unit of line length "
constexpr std::int32_t kTextRadians = 140;
constexpr std::int32_t kTextDegrees = 141;
constexpr std::int32_t kTextAngleFrame = 142;  // " Unit of angle "
constexpr std::int32_t kTextDefault = 143;
constexpr std::int32_t kTextOK = 210;
constexpr std::int32_t kTextCancel = 227;
constexpr std::int32_t kTextFactorTip = 236;   // "Unit conversion factor"
constexpr std::int32_t kTextFactorCheck = 312;

UnitDefaultsServices*& Services() {
  static UnitDefaultsServices* services = nullptr;
  return services;
}

}  // namespace

void frmUnit::SetDefaultsServices(UnitDefaultsServices* services) { Services() = services; }

QStringList frmUnit::UnitList() {
  return {QStringLiteral("nm"), QStringLiteral("µm"), QStringLiteral("mm"), QStringLiteral("cm"),
          QStringLiteral("dm"), QStringLiteral("m"),  QStringLiteral("km"), QStringLiteral("in"),
          QStringLiteral("ft"), QStringLiteral("yd"), QStringLiteral("mi"), QStringLiteral("NM"),
          QStringLiteral("pc"), QStringLiteral("AU"), QStringLiteral("ly")};
}

frmUnit::frmUnit() {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Select Units"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  for (auto& o : optAngleUnit) o.setGroup(angleGroup);
  for (auto& o : optLengthUnit) {
    o.setGroup(lengthGroup);
    subs_.push_back(o.Click.Subscribe([this] { optLengthUnit_Click(); }));
  }
  unitKeySub_ = cboUnit.KeyPress.Subscribe([this](std::int16_t& k) { cboUnit_KeyPress(k); });
  subs_.push_back(cboUnit.Change.Subscribe([this] { cboUnit_Change(); }));
  subs_.push_back(cmdOK.Click.Subscribe([this] { cmdOK_Click(); }));
  subs_.push_back(cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); }));
  for (const QString& unit : UnitList()) cboUnit.AddItem(unit);
}

frmUnit::~frmUnit() = default;

void frmUnit::Form_Load() {
  using DialogLook::Tahoma;
  DialogLook::SetUpDialogForm(*this, FormFrame, ClientWidth, ClientHeight);
  // The two groups: frames with a caption over their top edge (each group stood in a box at
  // (12, 12) and (12, 96) of its own).
  FrameAngle.setFrameStyle(1);
  FrameAngle.Move(12, 20, 253, 65);
  FrameLength.setFrameStyle(1);
  FrameLength.Move(12, 104, 253, 85);
  const auto frameCaption = [](platform::Label& l, const QString& text, float x, float y) {
    l.setCaption(text);
    l.setFont(Tahoma(8.25f, true));
    l.setForeColor(DialogLook::AccentText);
    l.setBackColor(DialogLook::Background);
    l.setBackStyle(platform::vbOpaque);
    const platform::TextSize size = platform::MeasureText(l.Font(), text);
    l.Move(x, y, static_cast<float>(size.Width), static_cast<float>(size.Height));
  };
  frameCaption(lblFraAngle, QStringLiteral(" Unit of angle "), 20, 12);
  frameCaption(lblFraLength, QStringLiteral(" Unit of line length "), 20, 96);
  lblEquals.setCaption(QStringLiteral("="));
  lblEquals.setFont(Tahoma());
  lblEquals.setForeColor(DialogLook::AccentText);
  lblEquals.setBackStyle(platform::vbTransparent);
  lblEquals.Move(96, 146, 16, 23);
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &FrameAngle, &FrameLength, &lblFraAngle, &lblFraLength, &lblEquals})
    Scene().Add(*c);

  const auto option = [this](platform::OptionButton& o, const QString& text, std::int32_t x,
                             std::int32_t y, std::int32_t w) {
    o.AttachTo(host_);
    o.Move(x, y, w, 17);
    o.setCaption(text);
    o.setForeColor(DialogLook::AccentText);
    o.setBackColor(DialogLook::Background);
    o.setFont(DialogLook::Tahoma());
  };
  option(optAngleUnit[0], QStringLiteral("Degrees (°)"), 20, 36, 181);
  option(optAngleUnit[1], QStringLiteral("Radians (rad)"), 20, 56, 181);
  option(optLengthUnit[0], QStringLiteral("Pixel (no real world unit)"), 20, 120, 181);
  option(optLengthUnit[1], QStringLiteral("1 pixel"), 20, 140, 73);
  option(optLengthUnit[2], QStringLiteral("Length a"), 20, 160, 73);
  optAngleUnit[0].setValue(true);
  optLengthUnit[0].setValue(true);

  txnFactor.AttachTo(host_);
  txnFactor.InitProperties();
  txnFactor.setMaxLength(13);
  txnFactor.setDecimalsMax(12);
  txnFactor.setToolTipText(QStringLiteral("Unit conversion factor"));
  txnFactor.setForeColor(DialogLook::AccentText);
  txnFactor.setBackColor(DialogLook::Background);
  txnFactor.setFont(Tahoma());
  cboUnit.AttachTo(host_);
  cboUnit.Move(200, 148, 53, 21);
  cboUnit.setForeColor(DialogLook::AccentText);
  cboUnit.setBackColor(DialogLook::Background);
  cboUnit.setFont(Tahoma());
  cboUnit.setToolTipText(QStringLiteral("Real world unit"));
  txnFactor.Move(116, 148, 85, cboUnit.Height());
  chkDefault.AttachTo(host_);
  chkDefault.Move(20, 200, 237, 29);
  chkDefault.setCaption(QStringLiteral("Use as default for new measurement tools"));
  chkDefault.setForeColor(DialogLook::AccentText);
  chkDefault.setBackColor(DialogLook::Background);
  chkDefault.setFont(Tahoma());
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 40, 232);
  DialogLook::SetUpPushButton(cmdCancel, host_, QStringLiteral("Cancel"), 148, 232);

  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
}

void frmUnit::SetRuntimeTexts() {
  using DialogLook::ApplyText;
  ApplyText(kTextCaption, [this](const QString& t) { setCaption(t); });
  ApplyText(kTextAngleFrame, [this](const QString& t) {
    lblFraAngle.setCaption(t);
    lblFraAngle.setWidth(static_cast<float>(platform::MeasureText(lblFraAngle.Font(), t).Width));
  });
  ApplyText(kTextDegrees, [this](const QString& t) { optAngleUnit[0].setCaption(t); });
  ApplyText(kTextRadians, [this](const QString& t) { optAngleUnit[1].setCaption(t); });
  ApplyText(kTextLengthFrame, [this](const QString& t) {
    lblFraLength.setCaption(t);
    lblFraLength.setWidth(
        static_cast<float>(platform::MeasureText(lblFraLength.Font(), t).Width));
  });
  ApplyText(kTextPixel, [this](const QString& t) { optLengthUnit[0].setCaption(t); });
  ApplyText(kTextOnePixel, [this](const QString& t) { optLengthUnit[1].setCaption(t); });
  ApplyText(kTextLengthA, [this](const QString& t) { optLengthUnit[2].setCaption(t); });
  ApplyText(kTextFactorTip, [this](const QString& t) { txnFactor.setToolTipText(t); });
  ApplyText(kTextUnitTip, [this](const QString& t) { cboUnit.setToolTipText(t); });
  ApplyText(kTextDefault, [this](const QString& t) { chkDefault.setCaption(t); });
  ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
  ApplyText(kTextCancel, [this](const QString& t) { cmdCancel.setCaption(t); });
}

std::int32_t frmUnit::ChosenAngleMode() const { return std::max(angleGroup.Selected(), 0); }

std::int32_t frmUnit::ChosenLengthMode() const { return std::max(lengthGroup.Selected(), 0); }

platform::DialogResult frmUnit::SelectUnits(ctlMeasure& Mine, platform::Form* owner) {
  Load();
  mine_ = &Mine;
  chkDefault.setValue(false);
  // A mode from an edited file may lie outside the options: then none is selected.
  const auto select = [](auto& options, std::int32_t mode) {
    for (auto& o : options) o.setValue(false);
    if (mode >= 0 && mode < static_cast<std::int32_t>(options.size()))
      options[static_cast<std::size_t>(mode)].setValue(true);
  };
  select(optAngleUnit, Mine.AngleMode());
  select(optLengthUnit, Mine.LengthMode);
  txnFactor.setValue(Mine.LengthFactor);
  cboUnit.setText(Mine.LengthUnit);
  UpdateLengthUnitControls();
  Cancelled = true;
  platform::ShowModalDialog(*this, owner, [this] {
    const int angle = angleGroup.Selected();
    optAngleUnit[static_cast<std::size_t>(angle < 0 ? 0 : angle)].SetFocus();
  });
  mine_ = nullptr;
  if (Cancelled) return platform::DialogResult::Cancelled;
  Mine.setAngleMode(ChosenAngleMode());
  Mine.LengthMode = ChosenLengthMode();
  Mine.LengthFactor = txnFactor.Value();
  // The unit as the tool-set file will give it back, so that a saved set still equals its
  // file: blanks around the name do not survive a save.
  Mine.LengthUnit = INIFile::ReadBackText(cboUnit.Text());
  if (chkDefault.Value() && Services())
    Services()->SetDefaultUnits(Mine.AngleMode(), Mine.LengthMode, Mine.LengthFactor,
                                Mine.LengthUnit);
  return platform::DialogResult::Accepted;
}

void frmUnit::UpdateLengthUnitControls() {
  const bool pixels = ChosenLengthMode() == 0;
  txnFactor.setEnabled(!pixels);
  cboUnit.setEnabled(!pixels);
}

void frmUnit::cmdOK_Click() {
  if (ChosenLengthMode() != 0 && !(txnFactor.Value() > 0)) {
    platform::MsgBox(MlStringModule::MlString(
                         kTextFactorCheck,
                         QStringLiteral("Please enter a unit conversion factor greater than zero.")),
                     platform::vbInformation);
    return;
  }
  Cancelled = false;
  Hide();
}

void frmUnit::cmdCancel_Click() { Hide(); }

void frmUnit::cboUnit_KeyPress(std::int16_t& KeyAscii) {
  if (cboUnit.Text().size() >= UnitMaxLength) KeyAscii = 0;
}

void frmUnit::cboUnit_Change() {
  if (UnitTextGuard) return;
  if (cboUnit.Text().size() > UnitMaxLength) {
    UnitTextGuard = true;
    cboUnit.setText(cboUnit.Text().left(UnitMaxLength));
    UnitTextGuard = false;
  }
}

void frmUnit::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  DialogLook::HandleEscapeAndEnter(keyCode, [this] { cmdCancel_Click(); }, [this] {
    if (cmdCancel.HasFocus()) cmdCancel_Click();
    else cmdOK_Click();
  });
}

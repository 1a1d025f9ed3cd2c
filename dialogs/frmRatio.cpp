#include "dialogs/frmRatio.h"

#include <algorithm>
#include <cmath>

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "platform/Font.h"

namespace {
constexpr std::int32_t kTextCaption = 144;  // "Select Special Ratio"
constexpr std::int32_t kTextNarrow = 146;   // "Width <= Height"
constexpr std::int32_t kTextWide = 145;     // "Width >= Height"
constexpr std::int32_t kTextOK = 210;
constexpr std::int32_t kTextCancel = 227;
constexpr std::int32_t kTextCurrent = 261;  // "Current W:H = "
constexpr std::int32_t kTextPlease = 262;   // "Please select a special ratio."
constexpr std::int32_t kTextNew = 263;      // "New W:H = "
}  // namespace

frmRatio::frmRatio() {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Select Special Ratio"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  for (auto& option : optInvert) {
    option.setGroup(invertGroup);
    subs_.push_back(option.Click.Subscribe([this] { optInvert_Click(); }));
  }
  subs_.push_back(lstRatio.Click.Subscribe([this] { lstRatio_Click(); }));
  subs_.push_back(lstRatio.DblClick.Subscribe([this] { lstRatio_DblClick(); }));
  subs_.push_back(cmdOK.Click.Subscribe([this] { cmdOK_Click(); }));
  subs_.push_back(cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); }));
}

frmRatio::~frmRatio() = default;

void frmRatio::Form_Load() {
  using DialogLook::Tahoma;
  DialogLook::SetUpDialogForm(*this, FormFrame, ClientWidth, ClientHeight);

  const std::array<QString, 2> captions{QStringLiteral("Width <= Height"),
                                        QStringLiteral("Width >= Height")};
  for (std::size_t i = 0; i < optInvert.size(); ++i) {
    platform::OptionButton& o = optInvert[i];
    o.AttachTo(host_);
    o.Move(i == 0 ? 12 : 132, 12, 117, 21);
    o.setCaption(captions[i]);
    o.setForeColor(DialogLook::AccentText);
    o.setBackColor(DialogLook::Background);
    o.setFont(Tahoma());
  }
  optInvert[0].setValue(true);
  lstRatio.AttachTo(host_);
  lstRatio.Move(12, 40, 233, 245);
  lstRatio.setBackColor(DialogLook::Background);
  lstRatio.setForeColor(DialogLook::AccentText);
  lstRatio.setFont(Tahoma());

  shpPreviewOld[0].Move(108, 312, 41, 41);
  shpPreviewOld[0].setBorderColor(0);
  shpPreviewOld[1].Move(108, 312, 41, 41);
  shpPreviewOld[1].setBorderColor(0);
  shpPreviewOld[1].setBorderStyle(platform::vbBSDot);
  shpPreviewNew.Move(24, 312, 209, 41);
  shpPreviewNew.setBorderColor(DialogLook::LightText);
  lblPreviewNew.Move(12, 292, 109, 45);
  lblPreviewNew.setForeColor(DialogLook::LightText);
  lblPreviewOld.Move(136, 292, 117, 45);
  lblPreviewOld.setForeColor(0);
  for (platform::Label* l : {&lblPreviewNew, &lblPreviewOld}) {
    l->setBackStyle(platform::vbTransparent);
    l->setFont(Tahoma());
  }
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &lblPreviewOld, &shpPreviewOld[0], &shpPreviewNew, &shpPreviewOld[1], &lblPreviewNew})
    Scene().Add(*c);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 28, 364);
  DialogLook::SetUpPushButton(cmdCancel, host_, QStringLiteral("Cancel"), 140, 364);

  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
  const modAPI::DoubleRect r = modAPI::ControlRect(shpPreviewOld[0]);
  PreviewHeight = modAPI::RectHeight(r);
  const modAPI::DoublePoint c = modAPI::RectCenter(r);
  PreviewCentre = modAPI::DoublePoint{vb::Int(c.X), vb::Int(c.Y)};
}

void frmRatio::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) { setCaption(t); });
  DialogLook::ApplyText(kTextNarrow, [this](const QString& t) { optInvert[0].setCaption(t); });
  DialogLook::ApplyText(kTextWide, [this](const QString& t) { optInvert[1].setCaption(t); });
  DialogLook::ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
  DialogLook::ApplyText(kTextCancel, [this](const QString& t) { cmdCancel.setCaption(t); });
}

void frmRatio::SetInverted(bool inverted) { optInvert[inverted ? 1 : 0].setValue(true); }

double frmRatio::GetSelectedRatio() const {
  const std::int32_t i = lstRatio.ListIndex();
  if (i < 0 || static_cast<std::size_t>(i) >= modAPI::SpecialRatioValues.size()) return -1;
  const double v = modAPI::SpecialRatioValues[static_cast<std::size_t>(i)];
  return IsInverted() ? 1 / v : v;
}

platform::DialogResult frmRatio::EditRatio(double CurrentRatio, double& NewRatio,
                                           platform::Form* owner) {
  Load();
  OldRatio = CurrentRatio;
  FillRatioList();
  bool inverted = false;
  const std::int32_t index = modAPI::FindSpecialRatio(CurrentRatio, inverted);
  SetInverted(inverted);
  // Rows are relisted under the new orientation's names.
  FillRatioList();
  if (index >= 0) {
    const double compared = inverted ? 1 / CurrentRatio : CurrentRatio;
    if (modAPI::EqualSignificant(compared,
                                 modAPI::SpecialRatioValues[static_cast<std::size_t>(index)], 3))
      lstRatio.setListIndex(index);
  }
  UpdatePreview();
  Cancelled = true;
  platform::ShowModalDialog(*this, owner, [this] { lstRatio.SetFocus(); });
  if (Cancelled) return platform::DialogResult::Cancelled;
  NewRatio = GetSelectedRatio();
  return platform::DialogResult::Accepted;
}

void frmRatio::FillRatioList() {
  const std::int32_t selected = lstRatio.ListIndex();
  const platform::Font& font = lstRatio.Font();
  lstRatio.Clear();
  const bool inverted = IsInverted();
  const auto count = static_cast<std::int32_t>(modAPI::SpecialRatioValues.size());
  const QStringList& names =
      inverted ? modAPI::SpecialRatioNamesInverse : modAPI::SpecialRatioNames;
  std::vector<std::int32_t> widths;
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t w = platform::MeasureText(font, names.value(i)).Width;
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  const std::int32_t blank = std::max(platform::MeasureText(font, QStringLiteral(" ")).Width, 1);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t pad =
        vb::CLng(static_cast<double>(widest - widths[static_cast<std::size_t>(i)]) / blank);
    lstRatio.AddItem(modAPI::SpecialRatioName(
        i, inverted, QString(pad, QChar(u' ')) + QChar(u'\t'), false));
  }
  if (selected >= 0) lstRatio.setListIndex(selected);
}

void frmRatio::SizePreviewBox(platform::Shape& box, double ratio) {
  // A ratio from a stencil may be huge (a stencil one pixel high) or not a number at all: the
  // width is held to a range a box can have before it becomes pixels.
  double width = PreviewHeight * ratio;
  if (!(width >= 0)) width = 0;
  width = std::min(width, MaxPreviewWidth);
  box.Move(box.Left(), box.Top(), static_cast<float>(width), box.Height());
  modAPI::PlaceControl(box, PreviewCentre, 0);
}

void frmRatio::UpdatePreview() {
  shpPreviewOld[0].ZOrder(platform::vbBringToFront);
  shpPreviewNew.ZOrder(platform::vbBringToFront);
  shpPreviewOld[1].ZOrder(platform::vbBringToFront);
  lblPreviewNew.ZOrder(platform::vbBringToFront);
  shpPreviewNew.setHeight(shpPreviewOld[0].Height());
  SizePreviewBox(shpPreviewOld[0], OldRatio);
  SizePreviewBox(shpPreviewOld[1], OldRatio);
  lblPreviewOld.setCaption(MlStringModule::MlString(kTextCurrent, QStringLiteral("Current W:H = ")) +
                           modAPI::FormatRatio(OldRatio));
  const double r = GetSelectedRatio();
  if (r == -1) {
    shpPreviewNew.setVisible(false);
    lblPreviewNew.setCaption(MlStringModule::MlString(
        kTextPlease, QStringLiteral("Please select a special ratio.")));
    cmdOK.setEnabled(false);
  } else {
    lblPreviewNew.setCaption(MlStringModule::MlString(kTextNew, QStringLiteral("New W:H = ")) +
                             modAPI::FormatRatio(r));
    shpPreviewNew.setVisible(true);
    cmdOK.setEnabled(true);
    SizePreviewBox(shpPreviewNew, r);
  }
}

void frmRatio::optInvert_Click() {
  UpdatePreview();
  FillRatioList();
}

void frmRatio::lstRatio_DblClick() {
  // A double click below the rows, with nothing selected, chooses nothing.
  if (lstRatio.ListIndex() < 0) return;
  Cancelled = false;
  Hide();
}

void frmRatio::cmdOK_Click() {
  if (lstRatio.ListIndex() < 0) return;
  Cancelled = false;
  Hide();
}

void frmRatio::cmdCancel_Click() { Hide(); }

void frmRatio::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  DialogLook::HandleEscapeAndEnter(keyCode, [this] { cmdCancel_Click(); }, [this] {
    if (cmdCancel.HasFocus()) cmdCancel_Click();
    else if (cmdOK.Enabled()) cmdOK_Click();
  });
}

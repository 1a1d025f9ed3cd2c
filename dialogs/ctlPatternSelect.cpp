#include "dialogs/ctlPatternSelect.h"

#include <algorithm>

#include "controls/NumberText.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/PatternPicture.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"

namespace {

constexpr std::int32_t kTextNoPattern = 117;
constexpr std::int32_t kTextGroup0 = 121;  // "Kelvaro section ratio"
constexpr std::int32_t kTextGroup1 = 120;  // "Whole number ratios"
constexpr std::int32_t kTextGroup2 = 119;  // "Other ratios"
constexpr std::int32_t kTextRotation = 116;
constexpr std::int32_t kTextNone = 319;

constexpr std::int32_t kButtonSize = 45;
constexpr std::uint32_t kMaskColor = 0x909090;
constexpr double kRotationPi = 3.14159265358979;

ctlPatternSelect::LabelItem MakeLabel(const QString& caption, std::int32_t left, std::int32_t top,
                                      std::int32_t width, std::int32_t height,
                                      std::uint32_t colour, const platform::Font& font,
                                      bool visible = true) {
  ctlPatternSelect::LabelItem l;
  l.Caption = caption;
  l.Left = left;
  l.Top = top;
  l.Width = width;
  l.Height = height;
  l.Color = colour;
  l.Font = font;
  l.Visible = visible;
  return l;
}

}  // namespace

ctlPatternSelect::ctlPatternSelect() : LangSup(MlStringModule::GetLanguageSupport()) {
  using DialogLook::Tahoma;
  setSurfaceBackColor(DialogLook::Background);
  const platform::Font heading = Tahoma(9, true);
  lblPatternGroup = {MakeLabel(QStringLiteral("Kelvaro section ratio"), 0, 0, 123, 14,
                               DialogLook::AccentText, heading),
                     MakeLabel(QStringLiteral("Whole number ratios"), 0, 100, 128, 14,
                               DialogLook::AccentText, heading),
                     MakeLabel(QStringLiteral("Other ratios"), 0, 188, 74, 14,
                               DialogLook::AccentText, heading)};
  lblNoPattern = MakeLabel(QStringLiteral("No pattern"), 0, 272, 67, 14, DialogLook::AccentText,
                           heading, false);
  lblRotation = MakeLabel(QStringLiteral("Rotation"), 228, 272, 55, 14, DialogLook::AccentText,
                          heading);
  SetUpButton(optNoPattern, 0, 288);
  optNoPattern.setVisible(false);
  noClick_ = optNoPattern.Click.Subscribe([this] { optNoPattern_Click(); });
  noDbl_ = optNoPattern.DblClick.Subscribe([this] { optNoPattern_DblClick(); });
  cboRotation.AttachTo(*this);
  cboRotation.Move(228, 288, 87, 21);
  cboRotation.setForeColor(DialogLook::AccentText);
  cboRotation.setBackColor(DialogLook::Background);
  cboRotation.setFont(Tahoma());
  rotationClick_ = cboRotation.Click.Subscribe([this] { cboRotation_Click(); });
  SetRuntimeTexts();
  langSub_ = LangSup.LanguageChange.Subscribe([this] { LangSup_LanguageChange(); });
}

ctlPatternSelect::~ctlPatternSelect() = default;

void ctlPatternSelect::SetUpButton(OrvaneButtonXP& button, std::int32_t left, std::int32_t top) {
  DialogLook::SetUpOptionLookButton(button, *this, left, top, kButtonSize, kButtonSize);
  button.setMaskColor(static_cast<std::int32_t>(kMaskColor));
  button.setPictureWidth(32);
  button.setPictureHeight(32);
}

void ctlPatternSelect::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextNoPattern, [this](const QString& t) { lblNoPattern.Caption = t; });
  DialogLook::ApplyText(kTextGroup0, [this](const QString& t) { lblPatternGroup[0].Caption = t; });
  DialogLook::ApplyText(kTextGroup1, [this](const QString& t) { lblPatternGroup[1].Caption = t; });
  DialogLook::ApplyText(kTextGroup2, [this](const QString& t) { lblPatternGroup[2].Caption = t; });
  DialogLook::ApplyText(kTextRotation, [this](const QString& t) { lblRotation.Caption = t; });
  Redraw();
}

void ctlPatternSelect::Initialize() {
  Updating = true;
  optPattern.clear();
  lblPattern.clear();
  subs_.clear();
  const double W = ScaleWidth();
  if (modAPI::PatternCatalogueReady) {
    const auto count = static_cast<std::int32_t>(modAPI::PatternCatalogue.size());
    PatternSetting temp;
    for (std::int32_t i = 0; i < count; ++i) {
      auto button = std::make_unique<OrvaneButtonXP>();
      SetUpButton(*button, 0, 16);
      button->setVisible(false);
      temp.Pattern = i;
      const PatternPicture::Slots pictureSlots{&temp, nullptr, nullptr, nullptr, nullptr};
      button->setPicture(platform::Picture::Bitmap(
          PatternPicture::Draw(pictureSlots, button->PictureWidth(), button->PictureHeight(),
                               static_cast<std::uint32_t>(button->MaskColor()), 0)));
      subs_.push_back(button->Click.Subscribe([this, i] { optPattern_Click(i); }));
      subs_.push_back(button->DblClick.Subscribe([this, i] { optPattern_DblClick(i); }));
      optPattern.push_back(std::move(button));
      // A name wraps in the room up to the next column: the designed 37 pixels hold no
      // longer word.
      const std::int32_t nameWidth =
          std::max(37, static_cast<std::int32_t>(W / 4) - kButtonSize - 4 - 2);
      lblPattern.push_back(MakeLabel(modAPI::PatternCatalogue[static_cast<std::size_t>(i)].Name,
                                     48, 16, nameWidth, 45, DialogLook::LightText,
                                     DialogLook::Tahoma(), false));
      lblPattern.back().Wrap = true;
    }
    std::int32_t y = 0;
    for (std::int32_t g = 0; g < 3; ++g) {
      LabelItem& heading = lblPatternGroup[static_cast<std::size_t>(g)];
      heading.Top = y;
      y = heading.Top + heading.Height + 4;
      std::int32_t col = 0;
      for (std::int32_t i = 0; i < count; ++i) {
        if (modAPI::PatternCatalogue[static_cast<std::size_t>(i)].Group != g) continue;
        OrvaneButtonXP& b = *optPattern[static_cast<std::size_t>(i)];
        b.Move(static_cast<float>(W / 4 * col), static_cast<float>(y), kButtonSize, kButtonSize);
        LabelItem& label = lblPattern[static_cast<std::size_t>(i)];
        label.Left = vb::CLng(b.Left() + b.Width() + 4);
        label.Top = y;
        b.setVisible(true);
        label.Visible = true;
        if (++col == 4) {
          col = 0;
          y = kButtonSize + y + 4;
        }
      }
      if (col != 0) y = kButtonSize + y + 4;
      y += 8;
    }
    lblNoPattern.Top = y;
    y = lblNoPattern.Top + lblNoPattern.Height + 4;
    optNoPattern.Move(0.0f, static_cast<float>(y), kButtonSize, kButtonSize);
    // The list stands at a quarter-width column, which need not be a whole pixel; the window
    // takes the nearest one.
    cboRotation.Move(vb::CLng(W / 4 * 3), y, cboRotation.Width(), cboRotation.Height());
    lblRotation.Left = cboRotation.Left();
    lblRotation.Top = lblNoPattern.Top;
    // The Tab key follows the display: group by group, row by row, the no-pattern button last.
    std::vector<platform::TabStop> order;
    for (std::int32_t g = 0; g < 3; ++g)
      for (std::int32_t i = 0; i < count; ++i)
        if (modAPI::PatternCatalogue[static_cast<std::size_t>(i)].Group == g)
          order.emplace_back(*optPattern[static_cast<std::size_t>(i)]);
    order.emplace_back(optNoPattern);
    order.emplace_back(cboRotation);
    platform::SetTabOrder(order);
  }
  cboRotation.Clear();
  AddRotation(MlStringModule::MlString(kTextNone, QStringLiteral("none")), 0);
  const std::pair<const char*, double> rotations[] = {
      {"1/8", 1.0 / 8}, {"1/4", 1.0 / 4},   {"1/3", 1.0 / 3},   {"3/8", 3.0 / 8},
      {"1/2", 1.0 / 2}, {"5/8", 5.0 / 8},   {"2/3", 2.0 / 3},   {"3/4", 3.0 / 4},
      {"7/8", 7.0 / 8}, {"1/20", 1.0 / 20}, {"2/20", 2.0 / 20}, {"3/20", 3.0 / 20}};
  for (const auto& [caption, fraction] : rotations) AddRotation(QString::fromLatin1(caption), fraction);
  cboRotation.setListIndex(0);
  Updating = false;
  Redraw();
}

void ctlPatternSelect::AddRotation(const QString& Caption, double Fraction) {
  const double degrees = modAPI::RoundSignificant(Fraction * 360, 3, false);
  cboRotation.AddItem(Caption + QStringLiteral(" = ") + controls::GeneralNumberText(degrees) +
                      QChar(0x00B0));
  cboRotation.setItemData(cboRotation.ListCount() - 1, vb::CLng(Fraction * 1000000));
}

double ctlPatternSelect::RotationOf(std::int32_t itemData) {
  return itemData / 1000000.0 * 2 * kRotationPi;
}

void ctlPatternSelect::setSetting(PatternSetting* NewPatternSetting) {
  setting_ = NewPatternSetting;
  ShowSetting();
}

void ctlPatternSelect::setAllowNoSelection(bool NewValue) {
  allowNoSelection_ = NewValue;
  optNoPattern.setVisible(NewValue);
  lblNoPattern.Visible = NewValue;
  Redraw();
}

void ctlPatternSelect::ShowSetting() {
  if (!setting_) return;
  Updating = true;
  const bool none = setting_->Pattern == -1;
  optNoPattern.setBackColor(static_cast<std::int32_t>(none ? DialogLook::ChosenFace
                                                           : DialogLook::ButtonFace));
  optNoPattern.setValue(none);
  for (std::size_t i = 0; i < optPattern.size(); ++i) {
    const bool chosen = static_cast<std::int32_t>(i) == setting_->Pattern;
    lblPattern[i].Color = chosen ? DialogLook::AccentText : DialogLook::LightText;
    optPattern[i]->setBackColor(
        static_cast<std::int32_t>(chosen ? DialogLook::ChosenFace : DialogLook::ButtonFace));
    optPattern[i]->setValue(chosen);
  }
  double best = 99.0;
  std::int32_t chosen = 0;
  for (std::int32_t k = 0; k < cboRotation.ListCount(); ++k) {
    const double d = std::fabs(RotationOf(cboRotation.ItemData(k)) - setting_->PreRotation);
    if (d < best) {
      best = d;
      chosen = k;
    }
  }
  cboRotation.setListIndex(chosen);
  Updating = false;
  Redraw();
}

void ctlPatternSelect::optPattern_Click(std::int32_t Index) {
  if (Updating || !setting_) return;
  setting_->Pattern = Index;
  ShowSetting();
  SelectionChanged.Raise();
}

void ctlPatternSelect::optPattern_DblClick(std::int32_t /*Index*/) {
  if (Updating) return;
  Finish.Raise();
}

void ctlPatternSelect::optNoPattern_Click() {
  if (Updating || !setting_) return;
  setting_->Pattern = -1;
  ShowSetting();
  SelectionChanged.Raise();
}

void ctlPatternSelect::optNoPattern_DblClick() {
  if (Updating) return;
  Finish.Raise();
}

void ctlPatternSelect::cboRotation_Click() {
  if (Updating || !setting_ || cboRotation.ListIndex() < 0) return;
  setting_->PreRotation = RotationOf(cboRotation.ItemData(cboRotation.ListIndex()));
  SelectionChanged.Raise();
}

void ctlPatternSelect::LangSup_LanguageChange() {
  SetRuntimeTexts();
  // SetPatternNames
  if (cboRotation.ListCount() > 0)
    cboRotation.setList(0, MlStringModule::MlString(kTextNone, QStringLiteral("none")) +
                               QStringLiteral(" = 0") + QChar(0x00B0));
  for (std::size_t i = 0; i < lblPattern.size() && i < modAPI::PatternCatalogue.size(); ++i)
    lblPattern[i].Caption = modAPI::PatternCatalogue[i].Name;
  Redraw();
}

void ctlPatternSelect::Redraw() {
  if (ScaleWidth() <= 0 || ScaleHeight() <= 0) return;
  platform::DeviceContext& dc = Dc();
  Cls();
  const auto draw = [&dc](const LabelItem& l) {
    if (!l.Visible) return;
    platform::StateSaver saver(dc);
    dc.SetFont(l.Font);
    dc.SetTextColor(l.Color);
    platform::RECT r{l.Left, l.Top, l.Left + l.Width, l.Top + l.Height};
    if (l.Wrap) {
      dc.IntersectClip(r);
      dc.DrawText(l.Caption, r, platform::DT_LEFT | platform::DT_WORDBREAK);
    } else {
      dc.TextOut(l.Left, l.Top, l.Caption);
    }
  };
  for (const LabelItem& l : lblPatternGroup) draw(l);
  for (const LabelItem& l : lblPattern) draw(l);
  draw(lblNoPattern);
  draw(lblRotation);
  ShowSurface();
}

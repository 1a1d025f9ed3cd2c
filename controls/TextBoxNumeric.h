#pragma once
// The numeric text box: a windowed control filled by one standard text box, TB, whose
// input TextBoxNumericModel filters and normalises.

#include "controls/TextBoxNumericModel.h"
#include "platform/TextBox.h"
#include "platform/UserControl.h"

class TextBoxNumeric : public platform::UserControl {
 public:
  TextBoxNumeric();

  std::uint32_t BackColor() const { return TB.BackColor(); }
  void setBackColor(std::uint32_t c);
  std::uint32_t ForeColor() const { return TB.ForeColor(); }
  void setForeColor(std::uint32_t c);
  bool Enabled() const { return TB.Enabled(); }
  void setEnabled(bool on);
  const platform::Font& Font() const { return TB.Font(); }
  void setFont(const platform::Font& f);
  std::int32_t MaxLength() const { return TB.MaxLength(); }
  void setMaxLength(std::int32_t v);
  QString ToolTipText() const { return TB.ToolTipText(); }
  void setToolTipText(const QString& s);
  std::int32_t DecimalsMax() const { return numeric_.DecimalsMax(); }
  void setDecimalsMax(std::int32_t v);
  std::int32_t Sign() const { return numeric_.Sign(); }
  void setSign(std::int32_t v);
  bool MarkAllOnGotFocus() const { return numeric_.MarkAllOnGotFocus(); }
  void setMarkAllOnGotFocus(bool on);
  QString Text() const { return numeric_.Text(); }
  void setText(const QString& s);
  double Value() const { return numeric_.Value(); }
  void setValue(double v) { numeric_.setValue(v); }

  platform::Event<> Click;
  platform::Event<> DblClick;
  platform::Event<> Change;

  platform::TextBox TB;

 protected:
  void UserControl_Resize() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override;
  void UserControl_WriteProperties(platform::PropertyBag& bag) override;
  void UserControl_EnterFocus() override { TB.SetFocus(); }

 private:
  TextBoxNumericModel numeric_{TB};
  platform::Event<>::Subscription click_, dblClick_, change_;
};

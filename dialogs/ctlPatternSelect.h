#pragma once
// The pattern picker: for one pattern slot of a stencil, which catalogue pattern it shows (or
// none) and by how much the pattern is turned. One option-look button with the pattern's
// picture and a name label per catalogue entry, grouped under three headings, a no-pattern
// button and a drop-down list of pre-rotations. The picker edits the slot its host binds to
// it in place and tells the host of every change; a double click on a button asks the host
// to finish.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "core/LanguageSupport.h"
#include "platform/Font.h"
#include "platform/ListBox.h"
#include "platform/UserControl.h"
#include "worksheet/PatternSetting.h"

class ctlPatternSelect : public platform::UserControl {
 public:
  ctlPatternSelect();
  ~ctlPatternSelect() override;

  // Builds the buttons, labels and rotation list for the catalogue as it is now.
  void Initialize();
  PatternSetting* Setting() const { return setting_; }
  // Binds the slot and shows it; no event.
  void setSetting(PatternSetting* NewPatternSetting);
  bool AllowNoSelection() const { return allowNoSelection_; }
  void setAllowNoSelection(bool NewValue);
  void LangSup_LanguageChange();

  // The pre-rotation of a rotation entry's item data.
  static double RotationOf(std::int32_t itemData);

  platform::Event<> SelectionChanged;
  platform::Event<> Finish;

  // A caption drawn on the picker's surface.
  struct LabelItem {
    QString Caption;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::uint32_t Color = 0;
    platform::Font Font;
    bool Visible = true;
    // Headings stand on one line and may run past their designed width; names wrap in it.
    bool Wrap = false;
  };

  // --- the constituent controls, for the host's tests ---
  std::vector<std::unique_ptr<OrvaneButtonXP>> optPattern;
  std::vector<LabelItem> lblPattern;
  std::array<LabelItem, 3> lblPatternGroup;
  LabelItem lblNoPattern;
  LabelItem lblRotation;
  OrvaneButtonXP optNoPattern;
  platform::ComboBox cboRotation{platform::ComboBox::Style::DropdownList};

  // The user's doings, as the buttons and the list raise them.
  void optPattern_Click(std::int32_t Index);
  void optPattern_DblClick(std::int32_t Index);
  void optNoPattern_Click();
  void optNoPattern_DblClick();
  void cboRotation_Click();

 protected:
  void UserControl_Resize() override { Redraw(); }

 private:
  void SetRuntimeTexts();
  void SetPatternNames();
  void AddRotation(const QString& Caption, double Fraction);
  void ShowSetting();
  void Redraw();
  void SetUpButton(OrvaneButtonXP& button, std::int32_t left, std::int32_t top);

  PatternSetting* setting_ = nullptr;
  bool allowNoSelection_ = false;
  bool Updating = false;
  std::vector<platform::Event<>::Subscription> subs_;
  platform::Event<>::Subscription noClick_, noDbl_, rotationClick_, langSub_;
  LanguageSupport& LangSup;
};

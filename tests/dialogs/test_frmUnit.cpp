#include <gtest/gtest.h>

#include <vector>

#include "dialogs/frmUnit.h"
#include "platform/MsgBox.h"
#include "tests/dialogs/DialogFixture.h"
#include "worksheet/ctlMeasure.h"

namespace {

struct FakeDefaults : UnitDefaultsServices {
  int calls = 0;
  std::int32_t angle = -1, length = -1;
  double factor = -1;
  QString unit;
  void SetDefaultUnits(std::int32_t a, std::int32_t l, double f, const QString& u) override {
    ++calls;
    angle = a;
    length = l;
    factor = f;
    unit = u;
  }
};

class UnitDialog : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    frmUnit::SetDefaultsServices(&defaults);
    tool.setAngleMode(0);
    tool.LengthMode = 0;
    tool.LengthFactor = 1;
    tool.LengthUnit = "m";
  }
  void TearDown() override {
    frmUnit::SetDefaultsServices(nullptr);
    DialogTest::TearDown();
  }
  frmUnit& dlg() { return frmUnit::instance(); }
  platform::DialogResult Run(std::function<void(frmUnit&)> act) {
    dialogtest::WhileOpen open(dlg(), [this, act] { act(dlg()); });
    const auto r = dlg().SelectUnits(tool);
    EXPECT_TRUE(open.Ran());
    return r;
  }
  static void Key(frmUnit& d, std::int16_t code) {
    std::int16_t k = code;
    d.Form_KeyDown(k, 0);
  }
  ctlMeasure tool;
  FakeDefaults defaults;
};

TEST_F(UnitDialog, OkStoresTheChoiceAndCancelOrEscNothing) {
  auto r = Run([](frmUnit& d) {
    EXPECT_EQ(d.angleGroup.Selected(), 0);
    EXPECT_EQ(d.lengthGroup.Selected(), 0);
    EXPECT_FALSE(d.txnFactor.Enabled());  // pixels: no factor, no unit
    EXPECT_FALSE(d.cboUnit.Enabled());
    d.optAngleUnit[1].UserClick();
    d.optLengthUnit[1].UserClick();
    EXPECT_TRUE(d.txnFactor.Enabled());
    EXPECT_TRUE(d.cboUnit.Enabled());
    d.txnFactor.setValue(0.5);
    d.cboUnit.UserChoose(2);  // "mm"
    d.cmdOK_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(tool.AngleMode(), 1);
  EXPECT_EQ(tool.LengthMode, 1);
  EXPECT_EQ(tool.LengthFactor, 0.5);
  EXPECT_EQ(tool.LengthUnit, "mm");
  EXPECT_EQ(defaults.calls, 0);

  for (const bool esc : {false, true}) {
    r = Run([esc](frmUnit& d) {
      EXPECT_EQ(d.angleGroup.Selected(), 1);
      EXPECT_EQ(d.cboUnit.Text(), "mm");
      d.optAngleUnit[0].UserClick();
      d.optLengthUnit[2].UserClick();
      d.chkDefault.UserClick();
      d.cboUnit.UserEdit("km");
      if (esc) Key(d, platform::vbKeyEscape);
      else d.cmdCancel_Click();
    });
    EXPECT_EQ(r, platform::DialogResult::Cancelled);
    EXPECT_EQ(tool.AngleMode(), 1);
    EXPECT_EQ(tool.LengthMode, 1);
    EXPECT_EQ(tool.LengthUnit, "mm");
    EXPECT_EQ(defaults.calls, 0);
  }
}

TEST_F(UnitDialog, AFactorNotAboveZeroIsRefusedUnlessLengthsArePixels) {
  platform::ScriptedMessageBoxes boxes;
  tool.LengthMode = 2;
  tool.LengthFactor = 0;
  auto r = Run([&](frmUnit& d) {
    d.cmdOK_Click();
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0].prompt, "Please enter a unit conversion factor greater than zero.");
    EXPECT_EQ(boxes.Asked()[0].Icon(), platform::vbInformation);
    EXPECT_TRUE(d.Visible());
    d.txnFactor.setText("abc");  // reads as 0
    Key(d, platform::vbKeyReturn);
    EXPECT_EQ(boxes.Asked().size(), 2u);
    EXPECT_TRUE(d.Visible());
    d.optLengthUnit[0].UserClick();
    EXPECT_FALSE(d.txnFactor.Enabled());
    d.cmdOK_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(tool.LengthMode, 0);
  EXPECT_EQ(tool.LengthFactor, 0);
}

TEST_F(UnitDialog, FactorTakesADecimalComma) {
  tool.LengthMode = 1;
  Run([](frmUnit& d) {
    d.txnFactor.setText("0,25");
    d.cmdOK_Click();
  });
  EXPECT_EQ(tool.LengthFactor, 0.25);
}

TEST_F(UnitDialog, UnitNamesAreCutToFifteenCharactersAndTrailingBlanksDropped) {
  tool.LengthMode = 1;
  tool.LengthUnit = "m   ";
  Run([](frmUnit& d) { d.cmdOK_Click(); });
  EXPECT_EQ(tool.LengthUnit, "m");

  tool.LengthUnit = "abcdefghijklmnopqrst";  // 20 characters from a file
  Run([](frmUnit& d) {
    EXPECT_EQ(d.cboUnit.Text(), "abcdefghijklmno");
    d.cboUnit.UserKeyPress('x');  // full: typing has no effect, Backspace neither
    d.cboUnit.UserKeyPress(8);
    EXPECT_EQ(d.cboUnit.Text(), "abcdefghijklmno");
    d.cboUnit.UserEdit("abcdefghijklmn");  // the Delete key still works
    d.cboUnit.UserKeyPress('z');
    EXPECT_EQ(d.cboUnit.Text(), "abcdefghijklmnz");
    d.cboUnit.UserEdit("abcdefghijklmnzPASTED");  // a paste is cut back
    EXPECT_EQ(d.cboUnit.Text(), "abcdefghijklmnz");
    d.cmdOK_Click();
  });
  EXPECT_EQ(tool.LengthUnit, "abcdefghijklmnz");
}

TEST_F(UnitDialog, DefaultFlagHandsTheChoiceOnAndIsClearAtTheNextOpening) {
  auto r = Run([](frmUnit& d) {
    EXPECT_FALSE(d.chkDefault.Value());
    d.optLengthUnit[2].UserClick();
    d.txnFactor.setValue(3);
    d.cboUnit.UserEdit("ft");
    d.chkDefault.UserClick();
    d.cmdOK_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(defaults.calls, 1);
  EXPECT_EQ(defaults.angle, 0);
  EXPECT_EQ(defaults.length, 2);
  EXPECT_EQ(defaults.factor, 3);
  EXPECT_EQ(defaults.unit, "ft");
  Run([](frmUnit& d) {
    EXPECT_FALSE(d.chkDefault.Value());
    d.cmdOK_Click();
  });
  EXPECT_EQ(defaults.calls, 1);
}

TEST_F(UnitDialog, ModesOutsideTheirRangeSelectNothingAndAreNotStoredBack) {
  tool.setAngleMode(7);
  tool.LengthMode = -3;
  tool.LengthFactor = 2;
  auto r = Run([](frmUnit& d) {
    EXPECT_EQ(d.angleGroup.Selected(), -1);
    EXPECT_EQ(d.lengthGroup.Selected(), -1);
    d.cmdOK_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(tool.AngleMode(), 0);
  EXPECT_EQ(tool.LengthMode, 0);
}

TEST_F(UnitDialog, TextsInGerman) {
  dialogtest::SetLanguage(MlStringModule::LanguageGerman);
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(dlg().Caption(), QString::fromUtf8("Einheiten auswählen"));
  EXPECT_EQ(dlg().optLengthUnit[2].Caption(), QString::fromUtf8("Länge a"));
  EXPECT_EQ(dlg().cmdCancel.Caption(), "Abbrechen");
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
  EXPECT_EQ(dlg().cmdCancel.Caption(), "Cancel");
}

}  // namespace

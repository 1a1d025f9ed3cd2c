#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ctlPatternSelect.h"
#include "dialogs/frmPatternSelect.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

class PatternPicker : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    pick.Move(0, 0, 481, 393);
    pick.Initialize();
    changed = pick.SelectionChanged.Subscribe([this] { log.push_back("changed"); });
    finish = pick.Finish.Subscribe([this] { log.push_back("finish"); });
  }
  ctlPatternSelect pick;
  PatternSetting slot;
  std::vector<std::string> log;
  platform::Event<>::Subscription changed, finish;
};

TEST_F(PatternPicker, LaysOutTheCatalogueByGroupFourToARow) {
  ASSERT_EQ(pick.optPattern.size(), 19u);
  EXPECT_EQ(pick.lblPatternGroup[0].Top, 0);
  EXPECT_EQ(pick.lblPatternGroup[1].Top, 173);
  EXPECT_EQ(pick.lblPatternGroup[2].Top, 248);
  // Group 0 (catalogue 4 to 15) in three full rows, group 1 (0 to 3) in one, group 2 (16 to 18).
  const std::vector<std::pair<int, int>> places = {
      {4, 18}, {8, 67}, {12, 116}, {15, 116}, {0, 191}, {3, 191}, {16, 266}, {18, 266}};
  for (const auto& [index, top] : places)
    EXPECT_EQ(pick.optPattern[static_cast<std::size_t>(index)]->Top(), top) << index;
  const std::vector<int> columns = {0, 120, 240, 361};  // quarters of 481, whole pixels
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(pick.optPattern[static_cast<std::size_t>(4 + c)]->Left(), columns[static_cast<std::size_t>(c)]);
    EXPECT_EQ(pick.lblPattern[static_cast<std::size_t>(4 + c)].Left,
              columns[static_cast<std::size_t>(c)] + 45 + 4);
  }
  EXPECT_EQ(pick.lblNoPattern.Top, 323);
  EXPECT_EQ(pick.optNoPattern.Top(), 341);
  EXPECT_EQ(pick.optNoPattern.Left(), 0);
  EXPECT_EQ(pick.cboRotation.Top(), 341);
  EXPECT_EQ(pick.cboRotation.Left(), 361);  // 360.75
  EXPECT_EQ(pick.lblRotation.Left, 361);
  EXPECT_EQ(pick.lblRotation.Top, 323);
  for (const auto& b : pick.optPattern) EXPECT_TRUE(b->Visible());
  EXPECT_FALSE(pick.optNoPattern.Visible());
  EXPECT_EQ(pick.lblPattern[5].Caption, "Section double");
}

TEST_F(PatternPicker, RotationListEntriesAndTheirItemData) {
  ASSERT_EQ(pick.cboRotation.ListCount(), 13);
  struct Entry { int index; const char* text; int data; };
  const std::vector<Entry> entries = {{0, "none = 0°", 0},         {1, "1/8 = 45°", 125000},
                                      {3, "1/3 = 120°", 333333},    {7, "2/3 = 240°", 666667},
                                      {9, "7/8 = 315°", 875000},    {10, "1/20 = 18°", 50000},
                                      {12, "3/20 = 54°", 150000}};
  for (const Entry& e : entries) {
    EXPECT_EQ(pick.cboRotation.List(e.index), QString::fromUtf8(e.text));
    EXPECT_EQ(pick.cboRotation.ItemData(e.index), e.data);
  }
  EXPECT_EQ(pick.cboRotation.ListIndex(), 0);
  EXPECT_DOUBLE_EQ(ctlPatternSelect::RotationOf(333333), 2.09439300799809);
}

TEST_F(PatternPicker, ShowsTheNearestRotationWithoutChangingTheSlot) {
  struct Case { double rotation; int entry; };
  const std::vector<Case> cases = {{6.2, 9},                  // 7/8, no wrap to none
                                   {2 * modAPI::Pi / 3, 3},   // exactly a third
                                   // exactly halfway between none and 1/20: the first wins
                                   {ctlPatternSelect::RotationOf(50000) / 2, 0},
                                   {0, 0}};
  for (const Case& c : cases) {
    slot.PreRotation = c.rotation;
    pick.setSetting(&slot);
    EXPECT_EQ(pick.cboRotation.ListIndex(), c.entry) << c.rotation;
    EXPECT_EQ(slot.PreRotation, c.rotation);
  }
  EXPECT_TRUE(log.empty());  // binding raises nothing
  slot.PreRotation = 2 * modAPI::Pi / 3;
  pick.setSetting(&slot);
  pick.cboRotation.UserChoose(3);
  EXPECT_NEAR(slot.PreRotation, 2.09439300799809, 1e-14);
  EXPECT_EQ(log, (std::vector<std::string>{"changed"}));
}

TEST_F(PatternPicker, ClicksEditTheBoundSlotInPlace) {
  slot.Pattern = 2;
  slot.PreRotation = 1.5;
  pick.setSetting(&slot);
  pick.setAllowNoSelection(true);
  EXPECT_TRUE(pick.optNoPattern.Visible());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(pick.optPattern[2]->Value());
  EXPECT_EQ(pick.optPattern[2]->BackColor(), 0xA8BB);
  pick.optPattern[7]->Click.Raise();
  EXPECT_EQ(slot.Pattern, 7);
  EXPECT_FALSE(pick.optPattern[2]->Value());
  EXPECT_EQ(pick.lblPattern[7].Color, 0xE6FFu);
  EXPECT_EQ(pick.lblPattern[2].Color, 0xC0FFFFu);
  pick.optPattern[7]->Click.Raise();  // again: raised again
  pick.optNoPattern.Click.Raise();
  EXPECT_EQ(slot.Pattern, -1);
  EXPECT_EQ(slot.PreRotation, 1.5);
  EXPECT_TRUE(pick.optNoPattern.Value());
  pick.optPattern[0]->Click.Raise();
  pick.optPattern[0]->DblClick.Raise();
  EXPECT_EQ(slot.PreRotation, 1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed", "changed", "changed", "finish"}));
  pick.setAllowNoSelection(false);
  EXPECT_FALSE(pick.optNoPattern.Visible());
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(PatternPicker, ButtonsChooseByMouseAndBySpace) {
  pick.setSetting(&slot);
  OrvaneButtonXP& thirds = *pick.optPattern[2];
  thirds.DispatchMouseDown(1, 0, 20, 20);
  thirds.DispatchMouseUp(1, 0, 20, 20);
  EXPECT_EQ(slot.Pattern, 2);
  OrvaneButtonXP& pentagram = *pick.optPattern[15];
  pentagram.DispatchFocusIn();
  pentagram.DispatchKeyDown(platform::vbKeySpace, 0);
  pentagram.DispatchKeyUp(platform::vbKeySpace, 0);
  EXPECT_EQ(slot.Pattern, 15);
  EXPECT_TRUE(pentagram.Value());
  EXPECT_FALSE(thirds.Value());
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(PatternPicker, LanguageChangeRenamesButKeepsPicturesAndPlaces) {
  const platform::PictureRef picture = pick.optPattern[5]->Picture();
  const int left = pick.optPattern[5]->Left();
  dialogtest::SetLanguage(MlStringModule::LanguageGerman);
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(pick.lblPattern[5].Caption, modAPI::PatternCatalogue[5].Name);
  EXPECT_NE(pick.lblPattern[5].Caption, "Section double");
  EXPECT_EQ(pick.cboRotation.List(0), QString::fromUtf8("keines = 0°"));
  EXPECT_EQ(pick.lblRotation.Caption, "Drehung");
  EXPECT_EQ(pick.optPattern[5]->Picture(), picture);
  EXPECT_EQ(pick.optPattern[5]->Left(), left);
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
}

// --- the dialog ---

class PatternDialog : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    slots_[0].Pattern = 5;
    slots_[1].Pattern = 2;
    slots_[1].PreRotation = 0.5;
  }
  frmPatternSelect& dlg() { return frmPatternSelect::instance(); }
  platform::DialogResult Run(std::int32_t& tab, std::function<void(frmPatternSelect&)> act) {
    dialogtest::WhileOpen open(dlg(), [this, act] { act(dlg()); });
    const platform::DialogResult r = dlg().SelectPattern(slots_, tab);
    EXPECT_TRUE(open.Ran());
    return r;
  }
  static bool Same(const PatternSlots& a, const PatternSlots& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!a[i].Equals(b[i])) return false;
    return true;
  }
  PatternSlots slots_;
};

TEST_F(PatternDialog, OpensOnTheAskedTabWithPressedNeighbours) {
  std::int32_t tab = 3;
  const PatternSlots before = slots_;
  const auto r = Run(tab, [](frmPatternSelect& d) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.btnTab[static_cast<std::size_t>(i)].Value(), i != 3);
    EXPECT_EQ(d.PatternSelect.Setting(), &d.EditPatterns[3]);
    EXPECT_TRUE(d.PatternSelect.AllowNoSelection());
    EXPECT_EQ(d.picPreview.Picture().Width(), 85);
    EXPECT_TRUE(platform::HasImage(d.btnTab[0].Picture()));
    EXPECT_TRUE(platform::HasImage(d.btnTab[1].Picture()));
    EXPECT_FALSE(platform::HasImage(d.btnTab[2].Picture()));
    d.cmdOK_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(tab, 3);
  EXPECT_TRUE(Same(slots_, before));
}

TEST_F(PatternDialog, CancelEscAndTheCloseBoxHandNothingBack) {
  const PatternSlots before = slots_;
  const std::vector<std::function<void(frmPatternSelect&)>> endings = {
      [](frmPatternSelect& d) { d.cmdCancel_Click(); },
      [](frmPatternSelect& d) {
        std::int16_t key = platform::vbKeyEscape;
        d.Form_KeyDown(key, 0);
      },
      [](frmPatternSelect& d) { d.SendMessage(platform::WM_CLOSE); },
  };
  for (const auto& end : endings) {
    std::int32_t tab = 0;
    const auto r = Run(tab, [&end](frmPatternSelect& d) {
      d.PatternSelect.optPattern[9]->Click.Raise();
      d.btnTab_Click(2);
      d.PatternSelect.optPattern[1]->Click.Raise();
      d.PatternSelect.cboRotation.UserChoose(2);
      end(d);
    });
    EXPECT_EQ(r, platform::DialogResult::Cancelled);
    EXPECT_EQ(tab, 0);
    EXPECT_TRUE(Same(slots_, before));
  }
  // And the next opening starts from the caller's slots again.
  std::int32_t tab = 1;
  Run(tab, [](frmPatternSelect& d) {
    EXPECT_EQ(d.EditPatterns[0].Pattern, 5);
    EXPECT_EQ(d.EditPatterns[2].Pattern, -1);
    d.cmdOK_Click();
  });
}

TEST_F(PatternDialog, DoubleClickAcceptsWithTheSlotAsChosenOnTheLastTab) {
  std::int32_t tab = 0;
  auto r = Run(tab, [](frmPatternSelect& d) {
    EXPECT_FALSE(d.PatternSelect.optNoPattern.Visible());  // the first tab cannot be emptied
    d.btnTab_Click(2);
    d.PatternSelect.optPattern[16]->Click.Raise();
    EXPECT_TRUE(platform::HasImage(d.btnTab[2].Picture()));  // ticked at once
    d.PatternSelect.optPattern[16]->DblClick.Raise();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(slots_[2].Pattern, 16);
  EXPECT_EQ(slots_[0].Pattern, 5);

  tab = 1;
  r = Run(tab, [](frmPatternSelect& d) {
    d.PatternSelect.optNoPattern.Click.Raise();
    EXPECT_FALSE(platform::HasImage(d.btnTab[1].Picture()));
    d.PatternSelect.optNoPattern.DblClick.Raise();
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_EQ(slots_[1].Pattern, -1);
  EXPECT_EQ(slots_[1].PreRotation, 0.5);  // emptied, its rotation kept
}

TEST_F(PatternDialog, PreviewFollowsEveryChange) {
  std::int32_t tab = 1;
  Run(tab, [](frmPatternSelect& d) {
    const platform::Image before = d.picPreview.Picture();
    d.PatternSelect.cboRotation.UserChoose(0);  // only the rotation of slot 1
    EXPECT_NE(d.picPreview.Picture(), before);
    d.cmdOK_Click();
  });
  EXPECT_EQ(slots_[1].PreRotation, 0);
  EXPECT_EQ(slots_[1].Pattern, 2);
}

TEST_F(PatternDialog, AnEmptyFirstSlotKeepsItsTick) {
  slots_[0].Pattern = -1;
  std::int32_t tab = 0;
  Run(tab, [](frmPatternSelect& d) {
    EXPECT_TRUE(platform::HasImage(d.btnTab[0].Picture()));
    EXPECT_TRUE(d.PatternSelect.optNoPattern.Value());
    d.cmdOK_Click();
  });
  EXPECT_EQ(slots_[0].Pattern, -1);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CatalogueFixture.h"
#include "core/modAPI_geometry.h"
#include "worksheet/PatternSetting.h"

using modAPI::PatternItem;

namespace {

struct EntryCase {
  int index;
  int id;
  const char* name;
  int group;
  bool ratioIsR;  // otherwise 1
  bool continuous;
  int lines;  // upper bounds: items at 1 to this
  int ellipses;
};

// Index order, IDs, groups and ratios as the program has always numbered its patterns.
const EntryCase kEntries[] = {
    {0, 1, "Boundary", 1, true, false, 4, 0},
    {1, 2, "Halves", 1, false, false, 6, 0},
    {2, 3, "Thirds", 1, false, false, 8, 0},
    {3, 4, "Quarters", 1, false, false, 10, 0},
    {4, 5, "Section simple", 0, true, false, 6, 0},
    {5, 6, "Section double", 0, true, false, 8, 0},
    {6, 7, "Section multiple", 0, true, false, 20, 0},
    {7, 14, "Spiral left", 0, false, true, 177, 0},
    {8, 8, "Rectangle small", 0, true, false, 8, 0},
    {9, 9, "Rectangle large", 0, true, false, 8, 0},
    {10, 10, "Rectangle multiple", 0, true, false, 24, 0},
    {11, 15, "Spiral right", 0, false, true, 177, 0},
    {12, 11, "Ellipse small", 0, false, false, 0, 2},
    {13, 12, "Ellipse large", 0, false, false, 0, 2},
    {14, 13, "Ellipse multiple", 0, false, false, 0, 6},
    {15, 16, "Pentagram", 0, false, false, 10, 0},
    {16, 17, "Root(2) simple", 2, true, false, 6, 0},
    {17, 18, "Root(2) double", 2, true, false, 8, 0},
    {18, 19, "Diagonals", 2, true, false, 2, 0},
};

void ExpectItem(const PatternItem& got, const PatternItem& want, double tolerance = 1e-12) {
  EXPECT_NEAR(got.X1, want.X1, tolerance);
  EXPECT_NEAR(got.Y1, want.Y1, tolerance);
  EXPECT_NEAR(got.X2, want.X2, tolerance);
  EXPECT_NEAR(got.Y2, want.Y2, tolerance);
}

}  // namespace

TEST_F(CatalogueTest, EveryEntryHasItsIdGroupRatioAndItemCounts) {
  ASSERT_TRUE(modAPI::PatternCatalogueReady);
  ASSERT_EQ(modAPI::PatternCatalogue.size(), 19u);
  std::set<int> ids;
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.name);
    const modAPI::PatternDef& e = Entry(c.index);
    EXPECT_EQ(e.ID, c.id);
    EXPECT_EQ(e.Name, QString::fromUtf8(c.name));
    EXPECT_EQ(e.Group, c.group);
    EXPECT_EQ(e.Ratio, c.ratioIsR ? modAPI::SectionRatio : 1.0);
    EXPECT_EQ(e.Continuous, c.continuous);
    EXPECT_EQ(e.Lines.size(), static_cast<std::size_t>(c.lines) + 1);
    EXPECT_EQ(e.Ellipses.size(), static_cast<std::size_t>(c.ellipses) + 1);
    EXPECT_EQ(e.Lines[0], PatternItem{});
    EXPECT_EQ(e.Ellipses[0], PatternItem{});
    ids.insert(e.ID);
  }
  EXPECT_EQ(ids.size(), 19u);
}

TEST_F(CatalogueTest, FirstAndLastItemOfEachEntry) {
  const double a = 0.5 - (1 - r) / 2, aLarge = 0.5 - r / 2, aSmallest = 0.5 - std::pow(r, 5) / 2;
  struct Case {
    int index;
    PatternItem first, last;
    bool ellipses = false;
  };
  const Case cases[] = {
      {0, {0, 0, 1, 0}, {0, 1, 0, 0}},
      {1, {0, 0, 1, 0}, {0, 0.5, 1, 0.5}},
      {2, {0, 0, 1, 0}, {0, 2.0 / 3, 1, 2.0 / 3}},
      {3, {0, 0, 1, 0}, {0, 0.75, 1, 0.75}},
      {4, {0, 0, 1, 0}, {0, 1 - r, 1, 1 - r}},
      {5, {0, 0, 1, 0}, {0, r, 1, r}},
      // Its own boundary: the right edge upwards first, the top edge leftwards last.
      {6, {1, 1, 1, 0}, {1, 0, 0, 0}},
      {8, {0, 0, 1, 0}, {a, 1 - a, a, a}},
      {9, {0, 0, 1, 0}, {aLarge, 1 - aLarge, aLarge, aLarge}},
      {10, {0, 0, 1, 0}, {aSmallest, 1 - aSmallest, aSmallest, aSmallest}},
      {12, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, (1 - r) / 2, (1 - r) / 2}, true},
      {13, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, r / 2, r / 2}, true},
      {14, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, std::pow(r, 5) / 2, std::pow(r, 5) / 2}, true},
      {16, {0, 0, 1, 0}, {0, 1 - s, 1, 1 - s}},
      {17, {0, 0, 1, 0}, {0, s, 1, s}},
      {18, {0, 0, 1, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const auto& items = c.ellipses ? Entry(c.index).Ellipses : Entry(c.index).Lines;
    ExpectItem(items[1], c.first);
    ExpectItem(items.back(), c.last);
  }
  // The pentagram: an edge first, the diagonal from the top corner last.
  ExpectItem(Entry(15).Lines[1], {0.975528, 0.345492, 0.793893, 0.904508}, 1e-6);
  ExpectItem(Entry(15).Lines[10], {0.5, 0, 0.793893, 0.904508}, 1e-6);
}

TEST_F(CatalogueTest, DivisionsLieAtTheSectionRootAndMultipleRatios) {
  const auto& sectionDouble = Entry(5).Lines;
  EXPECT_NEAR(sectionDouble[5].X1, 0.3819660113, 1e-10);
  EXPECT_NEAR(sectionDouble[6].Y1, 0.3819660113, 1e-10);
  EXPECT_NEAR(sectionDouble[7].X1, 0.6180339887, 1e-10);
  EXPECT_NEAR(sectionDouble[8].Y1, 0.6180339887, 1e-10);
  EXPECT_NEAR(Entry(16).Lines[5].X1, 0.2928932188, 1e-10);

  // Six nested squares; the first is the boundary.
  const auto& squares = Entry(10).Lines;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(squares[i], Entry(0).Lines[i]);
  const double halfSides[] = {0.5, 0.3090, 0.1910, 0.1180, 0.0729, 0.0451};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(0.5 - squares[1 + 4 * k].X1, halfSides[k], 5e-5);

  // All verticals of "Section multiple" run upwards.
  for (int i = 1; i <= 17; i += 2) EXPECT_GT(Entry(6).Lines[i].Y1, Entry(6).Lines[i].Y2);
}

TEST_F(CatalogueTest, SpiralsAreOneChainFromTheEdgeMiddlesInwards) {
  for (const int index : {7, 11}) {
    SCOPED_TRACE(index);
    const auto& l = Entry(index).Lines;
    const double startX = index == 7 ? 0 : 1;
    EXPECT_NEAR(l[1].X1, startX, 1e-12);
    EXPECT_NEAR(l[1].Y1, 0.5, 1e-12);
    EXPECT_NEAR(l[1].X2, index == 7 ? 0.005033 : 0.994967, 1e-6);
    EXPECT_NEAR(l[1].Y2, 0.484445, 1e-6);
    for (std::size_t j = 2; j < l.size(); ++j) {
      EXPECT_EQ(l[j].X1, l[j - 1].X2) << j;
      EXPECT_EQ(l[j].Y1, l[j - 1].Y2) << j;
    }
    // Three turns and a little: the last point lies about 0.0013 from the centre.
    const double end = modAPI::Distance(0.5, 0.5, l.back().X2, l.back().Y2);
    EXPECT_NEAR(end, 0.0013, 0.0001);
  }
  // The right spiral is the left one mirrored about x = 0.5.
  for (std::size_t j = 1; j < Entry(7).Lines.size(); ++j) {
    EXPECT_NEAR(Entry(11).Lines[j].X2, 1 - Entry(7).Lines[j].X2, 1e-12);
    EXPECT_NEAR(Entry(11).Lines[j].Y2, Entry(7).Lines[j].Y2, 1e-12);
  }
}

TEST_F(CatalogueTest, IdAndIndexLookups) {
  const std::pair<int, int> idToIndex[] = {{1, 0}, {6, 5}, {7, 6}, {8, 8},  {13, 14},
                                           {14, 7}, {15, 11}, {16, 15}, {19, 18}, {0, -1},
                                           {20, -1}, {-1, -1}};
  for (const auto& [id, index] : idToIndex) {
    EXPECT_EQ(modAPI::PatternIndexFromId(id), index) << id;
    if (index >= 0) {
      EXPECT_EQ(modAPI::PatternIdFromIndex(index), id);
    }
  }
  EXPECT_EQ(modAPI::PatternIdFromIndex(-1), -1);
  EXPECT_EQ(modAPI::PatternIdFromIndex(19), -1);
  EXPECT_EQ(PatternTable::Entry(19), nullptr);
  EXPECT_EQ(PatternTable::Entry(-1), nullptr);

  modAPI::PatternCatalogueReady = false;
  EXPECT_EQ(modAPI::PatternIndexFromId(6), -1);
  EXPECT_EQ(PatternTable::Entry(5), nullptr);
}

TEST_F(CatalogueTest, GermanRebuildChangesNamesOnly) {
  const std::vector<modAPI::PatternDef> english = modAPI::PatternCatalogue;
  MlStringModule::SetLanguage(MlStringModule::LanguageGerman);
  PatternTable::BuildPatternTable();
  ASSERT_EQ(modAPI::PatternCatalogue.size(), english.size());
  EXPECT_EQ(Entry(4).Name, QStringLiteral("Schnitt einfach"));
  for (std::size_t i = 0; i < english.size(); ++i) {
    const modAPI::PatternDef& g = modAPI::PatternCatalogue[i];
    EXPECT_EQ(g.ID, english[i].ID);
    EXPECT_EQ(g.Group, english[i].Group);
    EXPECT_EQ(g.Ratio, english[i].Ratio);
    EXPECT_EQ(g.Continuous, english[i].Continuous);
    EXPECT_EQ(g.Lines, english[i].Lines);
    EXPECT_EQ(g.Ellipses, english[i].Ellipses);
    EXPECT_NE(g.Name, english[i].Name) << i;  // every pattern has a German name
  }
}

TEST(PatternSetting, NewCopyAndExactComparison) {
  PatternSetting a;
  EXPECT_EQ(a.Pattern, -1);
  EXPECT_EQ(a.PreRotation, 0);

  PatternSetting b;
  b.Pattern = 3;
  b.PreRotation = 1.5;
  a.CopyFrom(b);
  EXPECT_TRUE(a.Equals(b));

  a.PreRotation = 1.5 + 1e-12;
  EXPECT_FALSE(a.Equals(b));

  a.PreRotation = b.PreRotation;
  a.Pattern = 4;
  EXPECT_FALSE(a.Equals(b));
}

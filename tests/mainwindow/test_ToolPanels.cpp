#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ToolFactoryFixture.h"
#include "core/modAPI_colors.h"
#include "core/modMain_cascade.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/ToolPanels.h"
#include "platform/MsgBox.h"
#include "support/FakeToolWorksheet.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

class ToolPanelsTest : public ToolFactoryTest {
 protected:
  void SetUp() override {
    ToolFactoryTest::SetUp();
    MakePanels();
    panels->Caption = [] { return QStringLiteral("Kelvaro - Edit"); };
    panels->Arranged = [this](std::int32_t h) { contentHeight = h; };
    panels->BindDesignTimePanels();
  }
  void TearDown() override {
    panels.reset();
    ToolFactoryTest::TearDown();
  }
  ctlSetMeasure* Measure(int i) const { return panels->SetMeasure()[i]; }
  ctlSetRatioGrid* Grid(int i) const { return panels->SetRatioGrid()[i]; }

  // 800 x 600 pixels.
  std::int32_t contentHeight = -1;
};

TEST_F(ToolPanelsTest, TheLimitCountsEveryLoadedPanelAndComesBeforeTheKind) {
  platform::ScriptedMessageBoxes boxes;
  for (int i = 0; i < 32; ++i) ASSERT_NE(panels->AddNewControl(i % 2), nullptr) << i;
  EXPECT_EQ(panels->LoadedPanelCount(), 34);
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(panels->AddNewControl(0), nullptr);
  EXPECT_EQ(panels->AddNewControl(5), nullptr);
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[0].prompt, QString("The maximum number of tools (33) has been reached."));
  EXPECT_EQ(boxes.Asked()[0].Icon(), platform::vbCritical);
  EXPECT_EQ(boxes.Asked()[0].title, QString("Kelvaro - Edit"));

  // A hidden panel 0 still counts: 33 visible tools are the limit then.
  panels->DeleteTool(*Grid(0));
  EXPECT_EQ(panels->AddNewControl(1), nullptr);
  EXPECT_EQ(boxes.Asked().size(), 3u);
  panels->DeleteTool(*Grid(2));
  EXPECT_NE(panels->AddNewControl(0), nullptr);
  EXPECT_EQ(worksheet.added, 33);

  // An unknown kind below the limit does nothing.
  panels->DeleteTool(*Grid(3));
  EXPECT_EQ(panels->AddNewControl(5), nullptr);
  EXPECT_EQ(boxes.Asked().size(), 3u);
}

TEST_F(ToolPanelsTest, PanelZeroIsReusedOnlyWhenItIsTheLastOfItsKindAndRestartsTheColours) {
  constexpr std::int32_t firstStencil = 0x009FFF;  // RGB(255, 159, 0)
  panels->AddNewControl(0);  // element 1
  panels->AddNewControl(0);  // element 2
  panels->DeleteTool(*Grid(0));
  EXPECT_TRUE(Grid(0)->Hidden());
  EXPECT_FALSE(Grid(0)->Visible());
  panels->DeleteTool(*Grid(1));  // a hole at 1
  EXPECT_EQ(panels->SetRatioGrid().UBound(), 2);

  panels->AddNewControl(0);
  EXPECT_TRUE(Grid(0)->Hidden()) << "others are loaded: a new element";
  EXPECT_NE(Grid(3), nullptr);
  EXPECT_EQ(Grid(1), nullptr) << "holes are not filled";

  panels->DeleteTool(*Grid(2));
  panels->DeleteTool(*Grid(3));
  const int added = worksheet.added;
  SettingControl* reused = panels->AddNewControl(0);
  EXPECT_EQ(reused, Grid(0));
  EXPECT_EQ(worksheet.added, added) << "the worksheet's element 0 is the tool";
  EXPECT_FALSE(Grid(0)->Hidden());
  EXPECT_TRUE(Grid(0)->Visible());
  EXPECT_TRUE(worksheet.grids[0]->Visible());
  EXPECT_EQ(Grid(0)->Color(), firstStencil);
  EXPECT_EQ(worksheet.selected, worksheet.grids[0].get());
}

TEST_F(ToolPanelsTest, MeasurementNumbersReuseTheLowestFreeOneAndNewToolsTakeOverTheStyle) {
  Measure(0)->setNumber(1);
  auto* two = static_cast<ctlSetMeasure*>(panels->AddNewControl(1));
  auto* three = static_cast<ctlSetMeasure*>(panels->AddNewControl(1));
  EXPECT_EQ(two->Number(), 2);
  EXPECT_EQ(three->Number(), 3);
  EXPECT_EQ(worksheet.measures.back()->Number(), 3);
  panels->DeleteTool(*two);
  EXPECT_EQ(static_cast<ctlSetMeasure*>(panels->AddNewControl(1))->Number(), 2);
  EXPECT_EQ(static_cast<ctlSetMeasure*>(panels->AddNewControl(1))->Number(), 4);

  // The last visible measurement panel hands on its line style, connection and labels; the
  // units come from the main window's defaults.
  ctlSetMeasure* last = Measure(panels->SetMeasure().UBound());
  last->setLineWidth(4);
  last->RefControl()->setConnected(false);
  last->RefControl()->setLabelsAngleVisible(false);
  last->RefControl()->LengthMode = 1;
  panels->MeasureDefaults = [] {
    MeasureUnitDefaults units;
    units.lengthMode = 2;
    units.lengthUnit = QStringLiteral("cm");
    return units;
  };
  auto* next = static_cast<ctlSetMeasure*>(panels->AddNewControl(1));
  ctlMeasure* tool = next->RefControl();
  EXPECT_EQ(next->LineWidth(), 4);
  EXPECT_FALSE(tool->Connected());
  EXPECT_FALSE(tool->LabelsAngleVisible());
  EXPECT_TRUE(tool->LabelsLengthVisible());
  EXPECT_EQ(tool->LengthMode, 2);
  EXPECT_EQ(tool->LengthUnit, QString("cm"));
  EXPECT_FALSE(next->cmdUndo().Enabled());

  // A stencil takes over the line style only.
  Grid(0)->setLineWidth(0);
  auto* stencil = static_cast<ctlSetRatioGrid*>(panels->AddNewControl(0));
  EXPECT_EQ(stencil->LineWidth(), 0);
}

TEST_F(ToolPanelsTest, NewToolsCascadeAndStackInCreationOrder) {
  auto* a = static_cast<ctlSetRatioGrid*>(panels->AddNewControl(0));
  auto* m = static_cast<ctlSetMeasure*>(panels->AddNewControl(1));
  auto* b = static_cast<ctlSetRatioGrid*>(panels->AddNewControl(0));
  const auto ca = modAPI::RectCenter(a->RefControl()->RectBound());
  const auto cb = modAPI::RectCenter(b->RefControl()->RectBound());
  EXPECT_NEAR(cb.X - ca.X, 48, 1e-9) << "one measurement tool took the offset between";
  EXPECT_NEAR(cb.Y - ca.Y, 48, 1e-9);
  EXPECT_DOUBLE_EQ(m->RefControl()->JunctionPoint().X, 400 + 48);

  // The design-time measurement panel first, then the stencil panel 0, then in creation order.
  const auto stacked = panels->StackedPanels();
  ASSERT_EQ(stacked.size(), 5u);
  EXPECT_EQ(stacked[0], Measure(0));
  EXPECT_EQ(stacked[1], Grid(0));
  EXPECT_EQ(stacked[2], a);
  EXPECT_EQ(stacked[3], m);
  EXPECT_EQ(stacked[4], b);
  EXPECT_EQ(Grid(0)->Top(), ctlSetMeasure::PanelHeight);
  EXPECT_EQ(m->Top(), ctlSetMeasure::PanelHeight + 2 * ctlSetRatioGrid::PanelHeight);
  EXPECT_EQ(contentHeight, 2 * ctlSetMeasure::PanelHeight + 3 * ctlSetRatioGrid::PanelHeight);

  panels->DeleteTool(*Measure(0));
  EXPECT_EQ(Grid(0)->Top(), 0) << "a hidden panel leaves no gap";
}

TEST_F(ToolPanelsTest, APanelDeletedByItsOwnButtonGoesOnlyAfterTheClickHandler) {
  auto* p = static_cast<ctlSetRatioGrid*>(panels->AddNewControl(0));
  p->cmdDelete().Click.Raise();
  EXPECT_EQ(Grid(1), p) << "still there while its handler runs";
  EXPECT_TRUE(panels->tmrDeferredDelete().Enabled());
  panels->tmrDeferredDelete().Fire();
  EXPECT_EQ(Grid(1), nullptr);
  EXPECT_EQ(worksheet.removed.back(), worksheet.grids.back().get());
  EXPECT_FALSE(panels->tmrDeferredDelete().Enabled());
}


// The main window as the list sees it: a client area 400 pixels high under a 100-pixel
// toolbar, on a monitor whose work area ends at 1000.
class FakeWindow : public PanelListWindow {
 public:
  std::int32_t ScaleWidth() const override { return 265; }
  std::int32_t ScaleHeight() const override { return height - 30; }
  std::int32_t WindowHeight() const override { return height; }
  std::int32_t WindowTop() const override { return top; }
  std::int32_t FrameHeight() const override { return 30; }
  void setWindowHeight(std::int32_t h) override { height = h; }
  std::int32_t ScreenBottom() const override { return 1000; }
  std::int32_t MinHeight() const override { return 130; }
  bool CollapsedInTemplateMode() const override { return collapsed; }
  bool ToolsReloading() const override { return false; }
  std::int32_t height = 530;
  std::int32_t top = 40;
  bool collapsed = false;
};

class PanelListViewTest : public ToolPanelsTest {
 protected:
  void SetUp() override {
    ToolPanelsTest::SetUp();
    panels.reset();  // the view has its own factory
    view = std::make_unique<PanelListView>(form, window, worksheet, 100, 4);
    view->Panels().BindDesignTimePanels();
    view->Form_Resize();
    view->FitFormToPanels(true, true);
    view->Form_Resize();
  }
  void TearDown() override {
    view.reset();
    ToolPanelsTest::TearDown();
  }
  platform::UserControl form;
  FakeWindow window;
  std::unique_ptr<PanelListView> view;
};

TEST_F(PanelListViewTest, TheWindowFitsItsPanelsUntilTheScreenEndsAndThenTheBarScrolls) {
  const std::int32_t two = ctlSetMeasure::PanelHeight + ctlSetRatioGrid::PanelHeight;
  EXPECT_EQ(window.height, 100 + two + 4 + 30);
  EXPECT_FALSE(view->scrInner().Enabled());
  for (int i = 0; i < 32; ++i) view->Panels().AddNewControl(i % 2);
  EXPECT_EQ(view->picInner().Height(), 17 * ctlSetMeasure::PanelHeight + 17 * ctlSetRatioGrid::PanelHeight);
  EXPECT_EQ(window.height, 1000 - 40) << "clamped to the monitor";
  view->Form_Resize();
  EXPECT_TRUE(view->scrInner().Enabled());
  const std::int32_t viewport = view->picOuter().ScaleHeight();
  EXPECT_EQ(view->scrInner().Max(), viewport - view->picInner().Height());

  // A panel turning active is scrolled into view: the last one's bottom on the viewport's.
  const ToolArray<ctlSetMeasure>& measures = view->Panels().SetMeasure();
  measures[measures.UBound()]->ShowMe.Raise();
  EXPECT_EQ(view->picInner().Top(), view->scrInner().Max());
  const std::int32_t before = view->picInner().Top();
  view->Scroll(false);
  const std::int32_t step = static_cast<std::int32_t>(std::nearbyint(2 + viewport / 80.0));
  EXPECT_EQ(view->picInner().Top(), before + 8 * step);
  EXPECT_EQ(view->scrInner().Value(), view->picInner().Top());
  view->Scroll(true);
  EXPECT_EQ(view->picInner().Top(), before);
  view->Scroll(true);
  EXPECT_EQ(view->picInner().Top(), before) << "at the end a notch does nothing";
}

TEST_F(PanelListViewTest, AToolAddedWhileCollapsedIsCountedButTheWindowKeepsItsHeight) {
  window.collapsed = true;
  window.height = 130;
  view->Form_Resize();
  view->Panels().AddNewControl(0);
  EXPECT_EQ(window.height, 130);
  EXPECT_EQ(view->picInner().Height(), ctlSetMeasure::PanelHeight + 2 * ctlSetRatioGrid::PanelHeight);
  EXPECT_FALSE(view->picOuter().Visible());
}

}  // namespace

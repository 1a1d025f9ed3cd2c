// The tool factory: adding, numbering, deleting and stacking the tools and their panels.

#include <algorithm>
#include <optional>
#include <type_traits>

#include "core/MlStringModule.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_hover.h"
#include "core/modMain_cascade.h"
#include "mainwindow/ToolPanels.h"
#include "platform/MsgBox.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

ToolPanels::ToolPanels(ToolWorksheet& worksheet, platform::ControlHost& list)
    : worksheet_(worksheet), list_(list) {
  deferredTick_ = tmrDeferredDelete_.Tick.Subscribe([this] { DeletePending(); });
  // The design-time panels, in the order the window has always listed them.
  if (auto* m = LoadPanel(measures_, ToolKind::Measure, 0)) m->setVisible(false);
  if (auto* g = LoadPanel(ratioGrids_, ToolKind::Stencil, 0)) g->setVisible(false);
}

ToolPanels::~ToolPanels() {
  // The entries' subscriptions go before the panels they listen to.
  order_.clear();
}

template <typename Panel>
Panel* ToolPanels::LoadPanel(ToolArray<Panel>& array, ToolKind kind, std::int16_t index) {
  auto panel = std::make_unique<Panel>();
  Panel* p = panel.get();
  if (!array.Load(index, std::move(panel))) return nullptr;
  p->AttachTo(list_);
  if constexpr (std::is_same_v<Panel, ctlSetRatioGrid>) p->setRepeatClock(repeatClock_);
  AddEntry(kind, *p, *p);
  return p;
}

template <typename Panel>
Panel* ToolPanels::TakePanel(ToolArray<Panel>& array, ToolKind kind,
                             std::optional<PanelPaint::Hold>& hold,
                             platform::WindowlessControl*& tool) {
  // The design-time panel, hidden while no tool of its kind is on the worksheet, is taken
  // first, with the tool it still holds; otherwise a new tool and a new panel.
  Panel* first = array[0];
  if (first && first->Hidden() && array.UBound() == 0) {
    hold.emplace(first->Painting());
    first->setVisible(true);
    if constexpr (std::is_same_v<Panel, ctlSetMeasure>) first->setNumber(0);
    first->setHidden(false);
    tool = first->RefControlControl();
    if (tool) tool->setVisible(true);
    modAPI::NextToolColor(kind == ToolKind::Stencil ? 0 : 1, true);
    return first;
  }
  const auto index = array.NextIndex();
  tool = index ? worksheet_.AddNewControl(kind) : nullptr;
  if (!tool) return nullptr;
  Panel* p = LoadPanel(array, kind, *index);
  if (!p) {
    worksheet_.RemoveControl(tool);
    tool = nullptr;
    return nullptr;
  }
  hold.emplace(p->Painting());
  p->setVisible(false);
  p->setRefControl(tool);
  return p;
}

void ToolPanels::AddEntry(ToolKind kind, platform::UserControl& control, SettingControl& panel) {
  auto e = std::make_unique<Entry>(Entry{kind, &control, &panel, {}, {}});
  e->showMe = panel.ShowMe.Subscribe([this, &control] {
    control.ZOrder();
    if (ShowPanel) ShowPanel(control);
  });
  e->deleteMe = panel.DeleteMe.Subscribe([this, &panel] { RequestDelete(panel); });
  order_.push_back(std::move(e));
}

void ToolPanels::setRepeatClock(platform::Timer* clock) {
  repeatClock_ = clock;
  ratioGrids_.ForEach([clock](std::int16_t, ctlSetRatioGrid& p) { p.setRepeatClock(clock); });
}

void ToolPanels::BindDesignTimePanels() {
  if (ctlSetMeasure* m = measures_[0]) {
    m->setRefControl(worksheet_.GetFirstControl(ToolKind::Measure));
    m->setHidden(false);
    m->setVisible(true);
  }
  if (ctlSetRatioGrid* g = ratioGrids_[0]) {
    g->setRefControl(worksheet_.GetFirstControl(ToolKind::Stencil));
    g->setHidden(false);
    g->setVisible(true);
  }
  ArrangePanels();
}

std::int32_t ToolPanels::LoadedPanelCount() const {
  std::int32_t n = 0;
  ratioGrids_.ForEach([&n](std::int16_t, const ctlSetRatioGrid&) { ++n; });
  measures_.ForEach([&n](std::int16_t, const ctlSetMeasure&) { ++n; });
  return n;
}

void ToolPanels::ShowToolLimitMessage() const {
  platform::MsgBox(MlStringModule::MlString(302, QStringLiteral("The maximum number of tools (33) has been reached.")),
                   platform::vbOKOnly | platform::vbCritical, Caption ? Caption() : QString());
}

void ToolPanels::MoveToEnd(const SettingControl& panel) {
  const auto it = std::find_if(order_.begin(), order_.end(),
                               [&panel](const auto& e) { return e->panel == &panel; });
  if (it == order_.end() || it + 1 == order_.end()) return;
  std::rotate(it, it + 1, order_.end());
  ArrangePanels();
}

SettingControl* ToolPanels::AddNewControl(std::int32_t ControlType) {
  if (AtToolLimit()) {
    ShowToolLimitMessage();
    return nullptr;
  }
  if (ControlType != 0 && ControlType != 1) return nullptr;
  const auto kind = static_cast<ToolKind>(ControlType);
  const double offset = modMain::NextCascadeOffset(worksheet_.ScaleWidth(), worksheet_.ScaleHeight());

  // The panel is painted once, with its tool's starting values, not after each of them.
  std::optional<PanelPaint::Hold> hold;
  platform::WindowlessControl* tool = nullptr;
  if (kind == ToolKind::Stencil) {
    ctlSetRatioGrid* p = TakePanel(ratioGrids_, kind, hold, tool);
    if (!p) return nullptr;
    p->setColor(modAPI::NextToolColor(0, false));
    p->setLineWidth(NewToolLineStyle);
    ArrangePanels();
    worksheet_.SelectControl(tool);
    ctlRatioGrid* grid = p->RefControl();
    if (grid) grid->SetDefaultProperties();
    if (auto* v = dynamic_cast<ctlSetRatioGrid*>(FindVisiblePanel(kind))) p->setLineWidth(v->LineWidth());
    p->setPause(false);
    if (grid) grid->CenterToScreen(false, offset, false, true);
    p->ShowAllProps();
    p->InitializeFinished();
    p->ShowPattern();
    p->setVisible(true);
    return p;
  }

  ctlSetMeasure* p = TakePanel(measures_, kind, hold, tool);
  if (!p) return nullptr;
  ArrangePanels();
  p->setColorA(modAPI::NextToolColor(1, false));
  p->setColorB(modAPI::NextToolColor(1, false));
  p->setLineWidth(NewToolLineStyle);
  p->setNumber(NextFreeMeasureNumber());
  ArrangePanels();
  worksheet_.SelectControl(tool);
  ctlMeasure* m = p->RefControl();
  if (m) m->SetDefaultProperties();
  if (auto* v = dynamic_cast<ctlSetMeasure*>(FindVisiblePanel(kind))) {
    p->setLineWidth(v->LineWidth());
    if (m && v->RefControl()) {
      m->setConnected(v->RefControl()->Connected());
      m->setLabelsAngleVisible(v->RefControl()->LabelsAngleVisible());
      m->setLabelsLengthVisible(v->RefControl()->LabelsLengthVisible());
    }
  }
  p->setPause(false);
  if (m) {
    const MeasureUnitDefaults units = MeasureDefaults ? MeasureDefaults() : MeasureUnitDefaults{};
    m->setAngleMode(units.angleMode);
    m->LengthMode = units.lengthMode;
    m->LengthFactor = units.lengthFactor;
    m->LengthUnit = units.lengthUnit;
    m->CenterToScreen(false, offset, true);
  }
  p->InitializeFinished();
  p->ShowAllProps(false);
  p->setVisible(true);
  return p;
}

const ToolPanels::Entry* ToolPanels::Find(const SettingControl* panel) const {
  for (const auto& e : order_)
    if (e->panel == panel) return e.get();
  return nullptr;
}

platform::WindowlessControl* ToolPanels::ToolOf(const Entry& e) const {
  if (e.kind == ToolKind::Stencil) return static_cast<ctlSetRatioGrid*>(e.panel)->RefControlControl();
  return static_cast<ctlSetMeasure*>(e.panel)->RefControlControl();
}

std::int32_t ToolPanels::IndexOf(const Entry& e) const {
  if (e.kind == ToolKind::Stencil) return ratioGrids_.IndexOf(static_cast<ctlSetRatioGrid*>(e.panel));
  return measures_.IndexOf(static_cast<ctlSetMeasure*>(e.panel));
}

void ToolPanels::DeleteTool(SettingControl& panel) {
  const Entry* e = Find(&panel);
  if (!e) return;
  worksheet_.RemoveControl(ToolOf(*e));
  std::erase(pendingDeletes_, &panel);
  const std::int32_t index = IndexOf(*e);
  if (index == 0) {
    e->control->setVisible(false);
    panel.setHidden(true);
  } else {
    const ToolKind kind = e->kind;
    // The entry (and its subscriptions) goes first, then the panel.
    order_.erase(std::find_if(order_.begin(), order_.end(),
                              [e](const auto& p) { return p.get() == e; }));
    if (kind == ToolKind::Stencil) ratioGrids_.Unload(index);
    else measures_.Unload(index);
  }
  ArrangePanels();
}

void ToolPanels::RequestDelete(SettingControl& panel) {
  if (std::find(pendingDeletes_.begin(), pendingDeletes_.end(), &panel) == pendingDeletes_.end())
    pendingDeletes_.push_back(&panel);
  tmrDeferredDelete_.setEnabled(true);
}

void ToolPanels::DeletePending() {
  tmrDeferredDelete_.setEnabled(false);
  while (!pendingDeletes_.empty()) {
    const SettingControl* next = pendingDeletes_.front();
    pendingDeletes_.erase(pendingDeletes_.begin());
    if (const Entry* e = Find(next)) DeleteTool(*e->panel);
  }
}

void ToolPanels::RemoveAllTools() {
  std::vector<SettingControl*> panels;
  for (const auto& e : order_)
    if (!e->panel->Hidden()) panels.push_back(e->panel);
  for (SettingControl* p : panels) DeleteTool(*p);
}

void ToolPanels::ReleaseDesignTimeTools() {
  if (ctlSetMeasure* m = measures_[0]) m->setRefControl(nullptr);
  if (ctlSetRatioGrid* g = ratioGrids_[0]) g->setRefControl(nullptr);
}

SettingControl* ToolPanels::FindVisiblePanel(ToolKind kind) const {
  SettingControl* found = nullptr;
  if (kind == ToolKind::Stencil) {
    ratioGrids_.ForEach([&found](std::int16_t, ctlSetRatioGrid& p) {
      if (p.Visible()) found = &p;
    });
  } else {
    measures_.ForEach([&found](std::int16_t, ctlSetMeasure& p) {
      if (p.Visible()) found = &p;
    });
  }
  return found;
}

bool ToolPanels::MeasureNumberInUse(std::int32_t n) const {
  bool used = false;
  measures_.ForEach([&](std::int16_t, const ctlSetMeasure& p) {
    if (!p.Hidden() && p.Number() == n) used = true;
  });
  return used;
}

std::int32_t ToolPanels::NextFreeMeasureNumber() const {
  for (std::int32_t n = 1; n <= MaxMeasureNumber; ++n)
    if (!MeasureNumberInUse(n)) return n;
  return 0;
}

void ToolPanels::SetFocusToSelectedControl() {
  for (const auto& e : order_)
    if (e->panel->Selected() && e->control->Visible()) e->control->SetFocus();
}

void ToolPanels::ReleaseHeldSteps() {
  ratioGrids_.ForEach([](std::int16_t, ctlSetRatioGrid& p) { p.ReleaseHeldStep(); });
}

void ToolPanels::FollowPointer(platform::POINTAPI pointer, bool captured, bool nearList) {
  for (const auto& e : order_) {
    bool near = false;
    if (captured)
      near = e->panel->ButtonHoldsMouse();
    else if (nearList && e->control->Visible() && !e->panel->Hidden())
      near = modAPI::PointerInReach(e->control->ScreenRect(), pointer);
    e->panel->FollowPointer(near);
  }
}

std::vector<platform::UserControl*> ToolPanels::StackedPanels() const {
  std::vector<platform::UserControl*> panels;
  for (const auto& e : order_)
    if (!e->panel->Hidden()) panels.push_back(e->control);
  return panels;
}

void ToolPanels::ArrangePanels() {
  const std::vector<platform::UserControl*> panels = StackedPanels();
  std::vector<std::int32_t> heights;
  heights.reserve(panels.size());
  for (const platform::UserControl* p : panels) heights.push_back(p->Height());
  const std::vector<std::int32_t> tops = PanelList::Stack(heights);
  for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->setTop(tops[i]);
  if (Arranged) Arranged(tops.back());
}

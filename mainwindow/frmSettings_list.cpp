// The panel list: stacking, scrolling and fitting the window to the panels.

#include <algorithm>

#include "mainwindow/PanelListView.h"

PanelListView::PanelListView(platform::ControlHost& form, PanelListWindow& window,
                             ToolWorksheet& worksheet, std::int32_t listTop, std::int32_t margin)
    : window_(window), listTop_(listTop), margin_(margin), panels_(worksheet, picInner_) {
  picOuter_.AttachTo(form);
  picOuter_.setSurfaceBackColor(0x606060);
  picInner_.AttachTo(picOuter_);
  picInner_.setSurfaceBackColor(0x606060);
  scrInner_.AttachTo(picOuter_);
  scrInner_.setMin(0);
  scrInner_.setSmallChange(PanelList::SmallChange);
  scrInner_.setWidth(PanelList::ScrollBarWidth);
  scrollChange_ = scrInner_.Change.Subscribe([this] { picInner_.setTop(scrInner_.Value()); });
  panels_.Arranged = [this](std::int32_t height) {
    contentHeight_ = height;
    FitFormToPanels(true, false);
  };
  panels_.ShowPanel = [this](platform::UserControl& panel) { ScrollPanelIntoView(panel); };
}

void PanelListView::setRepeatClock(platform::Timer* clock) {
  panels_.setRepeatClock(clock);
  scrInner_.setRepeatClock(clock);
}

PanelList::ScrollState PanelListView::State() const {
  PanelList::ScrollState s;
  s.viewportHeight = picOuter_.ScaleHeight();
  s.contentHeight = picInner_.Height();
  s.contentTop = picInner_.Top();
  s.max = scrInner_.Max();
  s.largeChange = scrInner_.LargeChange();
  s.enabled = scrInner_.Enabled();
  return s;
}

void PanelListView::Form_Resize() {
  const ::Scroll::LayoutHold hold(scrInner_);  // its size and range change together
  const std::int32_t h = window_.ScaleHeight() - listTop_ - margin_;
  picOuter_.Move(margin_, listTop_, window_.ScaleWidth() - 2 * margin_, std::max(h, 0));
  picOuter_Resize();
  FitFormToPanels(false, false);
}

void PanelListView::picOuter_Resize() {
  scrInner_.Move(picOuter_.ScaleWidth() - scrInner_.Width(), 0, scrInner_.Width(), picOuter_.ScaleHeight());
  picInner_.setWidth(scrInner_.Left());
  if (!window_.ToolsReloading()) picOuter_.setVisible(picOuter_.Height() >= 2);
}

void PanelListView::FitFormToPanels(bool adjustHeight, bool force) {
  const ::Scroll::LayoutHold hold(scrInner_);  // the bar's size, range, page and value at once
  if (adjustHeight) {
    // The content height follows the panels also while the window is collapsed, so that a
    // tool added then is counted when the window opens again; only the window's own height
    // waits for that.
    const std::int32_t old = picInner_.Height();
    picInner_.setHeight(contentHeight_);
    if (!window_.CollapsedInTemplateMode()) {
      PanelList::FitRequest r;
      r.listTop = listTop_;
      r.margin = margin_;
      r.frameHeight = window_.FrameHeight();
      r.oldContentHeight = old;
      r.newContentHeight = contentHeight_;
      r.viewportHeight = picOuter_.ScaleHeight();
      r.force = force;
      r.windowTop = window_.WindowTop();
      r.screenBottom = window_.ScreenBottom();
      r.minHeight = window_.MinHeight();
      if (const auto h = PanelList::FitWindowHeight(r); h && *h != window_.WindowHeight()) {
        window_.setWindowHeight(*h);
        // The viewport follows at once, so that the next fit sees the window fitted.
        Form_Resize();
      }
    }
  }
  PanelList::ScrollState s = State();
  s.contentHeight = picInner_.Height();
  s = PanelList::UpdateBar(s);
  scrInner_.setEnabled(s.enabled);
  scrInner_.setMax(s.max);
  scrInner_.setLargeChange(std::max(s.largeChange, 1));
  ApplyTop(s.contentTop);
}

void PanelListView::ApplyTop(std::int32_t top) {
  scrInner_.setValue(top);
  picInner_.setTop(top);
}

void PanelListView::Scroll(bool down) {
  for (const std::int32_t top : PanelList::WheelNotch(State(), down)) {
    ApplyTop(top);
    picInner_.ShowSurface();
  }
}

void PanelListView::ScrollPanelIntoView(const platform::UserControl& panel) {
  ApplyTop(PanelList::IntoView(State(), panel.Top(), panel.Height()));
}

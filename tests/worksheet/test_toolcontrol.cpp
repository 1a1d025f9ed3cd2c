#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "worksheet/ToolControl.h"

namespace {

// A control collection holds tools next to timers and shapes.
struct Control {
  virtual ~Control() = default;
};
struct TimerControl : Control {};

class FakeTool : public Control, public ToolControl, public ToolEvents {
 public:
  void GlobalMouseMove(std::int16_t, std::int16_t, float X, float Y,
                       ToolEventSource Source) override {
    moves.push_back({X, Y});
    lastSource = Source;
  }
  bool Selected() const override { return selected_; }
  void setSelected(bool NewValue) override {
    if (NewValue == selected_) return;
    selected_ = NewValue;
    Change.Raise();
  }
  bool EditMode() const override { return editMode_; }
  void setEditMode(bool NewValue) override {
    editMode_ = NewValue;
    Change.Raise();
  }
  void LoseFocus() override { ++lostFocus; }

  std::vector<std::pair<float, float>> moves;
  ToolEventSource lastSource = nullptr;
  int lostFocus = 0;

 private:
  bool selected_ = false;
  bool editMode_ = false;
};

}  // namespace

TEST(ToolControl, BroadcastSkipsControlsWithoutTheInterface) {
  std::vector<std::unique_ptr<Control>> controls;
  controls.push_back(std::make_unique<TimerControl>());
  controls.push_back(std::make_unique<FakeTool>());
  controls.push_back(nullptr);  // an unloaded element of a control array
  controls.push_back(std::make_unique<Control>());
  controls.push_back(std::make_unique<FakeTool>());

  int worksheet = 0;
  int reached = 0;
  ForEachToolControl(controls, [&](ToolControl& tool) {
    tool.GlobalMouseMove(0, 0, 12.5f, 7, &worksheet);
    ++reached;
  });
  EXPECT_EQ(reached, 2);
  for (const std::size_t i : {1u, 4u}) {
    auto* tool = static_cast<FakeTool*>(controls[i].get());
    ASSERT_EQ(tool->moves.size(), 1u);
    EXPECT_EQ(tool->lastSource, &worksheet);
  }
  EXPECT_EQ(AsToolControl(controls[0].get()), nullptr);
  EXPECT_NE(AsToolControl(controls[1].get()), nullptr);
}

TEST(ToolControl, SetterEventsFollowTheContract) {
  FakeTool tool;
  int changes = 0;
  auto sub = tool.Change.Subscribe([&] { ++changes; });
  ToolControl& asTool = tool;
  asTool.setSelected(true);
  asTool.setSelected(true);
  EXPECT_EQ(changes, 1);
  asTool.setEditMode(true);
  asTool.setEditMode(true);
  EXPECT_EQ(changes, 3);
}

TEST(ToolControl, KeyDownFilteredPassesTheKeyByReference) {
  FakeTool tool;
  auto sub =
      tool.KeyDownFiltered.Subscribe([](std::int16_t& keyCode, std::int16_t&) { keyCode = 0; });
  std::int16_t keyCode = 46;
  std::int16_t shift = 0;
  tool.KeyDownFiltered.Raise(keyCode, shift);
  EXPECT_EQ(keyCode, 0);
}

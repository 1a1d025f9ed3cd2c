#include <gtest/gtest.h>

#include <vector>

#include "core/HistoryHelper.h"

namespace {

// An owner with a snapshot array of one int per slot; `state` is its present state.
class Owner {
 public:
  explicit Owner(int upperBound) : slots(static_cast<std::size_t>(upperBound) + 1, -1) {
    store_ = history.StoreToHistory.Subscribe([this](std::int32_t i) {
      stored.push_back(i);
      slots.at(static_cast<std::size_t>(i)) = state;
    });
    load_ = history.LoadFromHistory.Subscribe([this](std::int32_t i) {
      loaded.push_back(i);
      state = slots.at(static_cast<std::size_t>(i));
    });
    compare_ = history.CompareWithHistory.Subscribe([this](std::int32_t i, bool& different) {
      compared.push_back(i);
      if (state != slots.at(static_cast<std::size_t>(i))) different = true;
    });
    history.Initialize(upperBound);
  }

  void Change(int value) {
    state = value;
    history.Add(false);
  }

  HistoryHelper history;
  std::vector<int> slots;
  int state = 0;
  std::vector<int> stored, loaded, compared;

 private:
  platform::Event<std::int32_t>::Subscription store_, load_;
  platform::Event<std::int32_t, bool&>::Subscription compare_;
};

}  // namespace

TEST(HistoryHelper, FreshHistoryAllowsNothing) {
  Owner o(999);
  EXPECT_TRUE(o.history.Add(true));
  EXPECT_EQ(o.stored, (std::vector<int>{0}));
  EXPECT_FALSE(o.history.UndoPossible());
  EXPECT_FALSE(o.history.RedoPossible());
  o.history.Undo();
  o.history.Redo();
  EXPECT_TRUE(o.loaded.empty());
}

TEST(HistoryHelper, UnchangedStateStoresNothing) {
  Owner o(999);
  o.history.Add(true);
  EXPECT_FALSE(o.history.Add(false));
  EXPECT_EQ(o.compared, (std::vector<int>{0}));
  EXPECT_EQ(o.stored, (std::vector<int>{0}));
}

TEST(HistoryHelper, AnUnansweredCompareCountsAsUnchanged) {
  HistoryHelper history;
  int stores = 0;
  auto s = history.StoreToHistory.Subscribe([&](std::int32_t) { ++stores; });
  bool seen = true;
  auto c = history.CompareWithHistory.Subscribe(
      [&](std::int32_t, bool& different) { seen = different; });
  history.Initialize(9);
  history.Add(true);
  EXPECT_FALSE(history.Add(false));
  EXPECT_FALSE(seen);  // raised with False
  EXPECT_EQ(stores, 1);
}

TEST(HistoryHelper, UndoAndRedoWalkTheSlots) {
  Owner o(999);
  o.history.Add(true);
  o.Change(10);
  EXPECT_EQ(o.stored, (std::vector<int>{0, 1}));
  EXPECT_TRUE(o.history.UndoPossible());
  o.history.Undo();
  EXPECT_EQ(o.loaded, (std::vector<int>{0}));
  EXPECT_EQ(o.state, 0);
  EXPECT_FALSE(o.history.UndoPossible());
  EXPECT_TRUE(o.history.RedoPossible());
  o.history.Redo();
  EXPECT_EQ(o.loaded, (std::vector<int>{0, 1}));
  EXPECT_EQ(o.state, 10);
  EXPECT_FALSE(o.history.RedoPossible());
}

TEST(HistoryHelper, NewChangeDropsRedo) {
  Owner o(999);
  o.history.Add(true);
  o.Change(1);
  o.Change(2);
  o.history.Undo();  // back to slot 1
  o.Change(3);
  EXPECT_EQ(o.compared.back(), 1);
  EXPECT_EQ(o.stored, (std::vector<int>{0, 1, 2, 2}));  // slot 2 overwritten
  EXPECT_EQ(o.slots[2], 3);
  EXPECT_FALSE(o.history.RedoPossible());
  o.history.Undo();
  o.history.Undo();
  EXPECT_EQ(o.state, 0);
  EXPECT_FALSE(o.history.UndoPossible());
}

TEST(HistoryHelper, FullRingKeepsTheNewest1000) {
  Owner o(999);
  o.history.Add(true);
  for (int i = 1; i <= 1000; ++i) o.Change(i);
  EXPECT_EQ(o.stored.back(), 0);  // the 1000th change wraps into slot 0, over the start
  EXPECT_TRUE(o.history.UndoPossible());
  EXPECT_FALSE(o.history.RedoPossible());

  o.history.Undo();  // from slot 0 to slot 999
  EXPECT_EQ(o.loaded.back(), 999);
  EXPECT_EQ(o.state, 999);
  int steps = 1;
  while (o.history.UndoPossible()) {
    o.history.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, 999);
  EXPECT_EQ(o.loaded.back(), 1);  // the oldest kept slot
  EXPECT_EQ(o.state, 1);          // the state after the first change; the start is gone

  while (o.history.RedoPossible()) o.history.Redo();
  EXPECT_EQ(o.state, 1000);
  EXPECT_EQ(o.loaded.back(), 0);
}

TEST(HistoryHelper, FirstEntryForgetsTheRing) {
  Owner o(4);
  o.history.Add(true);
  for (int i = 1; i <= 7; ++i) o.Change(i);  // wrapped
  EXPECT_TRUE(o.history.Add(true));
  EXPECT_EQ(o.stored.back(), 0);
  EXPECT_FALSE(o.history.UndoPossible());
  EXPECT_FALSE(o.history.RedoPossible());
}

TEST(HistoryHelper, OneSlotRingNeverUndoes) {
  for (const int bound : {0, -5}) {
    Owner o(0);
    o.history.Initialize(bound);  // a negative bound counts as one slot
    o.history.Add(true);
    o.Change(1);
    o.Change(2);
    EXPECT_EQ(o.stored, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(o.history.UndoPossible());
    EXPECT_FALSE(o.history.RedoPossible());
  }
}

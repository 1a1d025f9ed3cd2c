#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <vector>

#include "platform/Event.h"
#include "platform/Timer.h"

using platform::Event;
using platform::Timer;
using platform::TimerBinding;

TEST(Event, DeliversInSubscriptionOrder) {
  Event<int> event;
  std::vector<int> seen;
  auto a = event.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
  auto b = event.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  auto c = event.Subscribe([&](int v) { seen.push_back(v * 10 + 3); });
  event.Raise(4);
  EXPECT_EQ(seen, (std::vector<int>{41, 42, 43}));
}

TEST(Event, DestroyedOrResetSubscriptionReceivesNothing) {
  Event<> event;
  int first = 0, second = 0;
  auto keep = event.Subscribe([&] { ++first; });
  {
    auto gone = event.Subscribe([&] { ++second; });
  }
  event.Raise();
  keep.Reset();
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, HandlerThatUnsubscribesALaterOneStopsItInTheSameRaise) {
  Event<> event;
  int later = 0;
  Event<>::Subscription second;
  auto first = event.Subscribe([&] { second.Reset(); });
  second = event.Subscribe([&] { ++later; });
  event.Raise();
  EXPECT_EQ(later, 0);
}

TEST(Event, SubscriptionOutlivingTheEventIsHarmless) {
  Event<>::Subscription sub;
  {
    Event<> event;
    sub = event.Subscribe([] {});
    EXPECT_TRUE(sub.Active());
  }
  EXPECT_FALSE(sub.Active());
  sub.Reset();
}

TEST(Event, ReferenceArgumentsLetHandlersAnswer) {
  Event<std::int16_t&, const QString&> event;
  auto a = event.Subscribe([](std::int16_t& cancel, const QString& why) {
    if (why == "no") cancel = 1;
  });
  auto b = event.Subscribe([](std::int16_t& cancel, const QString&) { cancel *= 5; });
  std::int16_t cancel = 0;
  event.Raise(cancel, QStringLiteral("no"));
  EXPECT_EQ(cancel, 5);
}

TEST(TimerBinding, BindingTwiceDoesNotDoubleTheTicks) {
  Timer clock(40);
  int ticks = 0;
  TimerBinding holder([&] { ++ticks; });
  holder.Bind(clock);
  holder.Bind(clock);
  clock.Fire();
  EXPECT_EQ(ticks, 1);
  holder.Release();
  clock.Fire();
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(holder.IsBound());
}

TEST(TimerBinding, EveryHolderGetsEveryTickIndependently) {
  Timer clock(40);
  int a = 0, b = 0;
  TimerBinding first([&] { ++a; });
  TimerBinding second([&] { ++b; });
  first.Bind(clock);
  second.Bind(clock);
  clock.Fire();
  first.Release();
  clock.Fire();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(Timer, SkippedTicksAreLeftOutAndThePeriodStays) {
  Timer timer(40);
  timer.SkipTicks(2);
  EXPECT_GT(timer.NextTickInMs(), 80);
  EXPECT_LE(timer.NextTickInMs(), 120);
  int ticks = 0;
  auto counting = timer.Tick.Subscribe([&] { ++ticks; });
  QElapsedTimer clock;
  clock.start();
  while (ticks == 0 && clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_EQ(ticks, 1);
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LE(timer.NextTickInMs(), 40);  // back to its period
  EXPECT_EQ(timer.Interval(), 40);
  // A stopped timer has nothing to skip.
  timer.setEnabled(false);
  timer.SkipTicks(3);
  EXPECT_FALSE(timer.Running());
}

TEST(TimerBinding, AClockRunsOnlyWhileHeld) {
  Timer clock(40);
  clock.setRunsWhileHeld(true);
  EXPECT_TRUE(clock.Enabled());
  EXPECT_FALSE(clock.Running());
  {
    TimerBinding first([] {});
    TimerBinding second([] {});
    first.Bind(clock);
    EXPECT_TRUE(clock.Running());
    second.Bind(clock);
    first.Bind(clock);
    first.Release();
    EXPECT_TRUE(clock.Running());
    second.Release();
    EXPECT_FALSE(clock.Running());
    second.Bind(clock);
    EXPECT_TRUE(clock.Running());
  }  // a holder that goes away lets go
  EXPECT_FALSE(clock.Running());
  clock.setEnabled(false);
  TimerBinding late([] {});
  late.Bind(clock);
  EXPECT_FALSE(clock.Running());
  // A plain timer runs whether or not anyone holds it.
  Timer plain(40);
  EXPECT_TRUE(plain.Running());
}

TEST(TimerBinding, AHolderOutlivingItsClockLetsGoQuietly) {
  TimerBinding holder([] {});
  {
    Timer clock(40);
    clock.setRunsWhileHeld(true);
    holder.Bind(clock);
  }
  holder.Release();
  EXPECT_FALSE(holder.IsBound());
}

TEST(TimerBinding, RebindingMovesTheReference) {
  Timer one(40), two(40);
  int ticks = 0;
  TimerBinding holder([&] { ++ticks; });
  holder.Bind(one);
  holder.Bind(two);
  one.Fire();
  two.Fire();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(holder.BoundTo(), &two);
}

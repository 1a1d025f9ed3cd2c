#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Input.h"
#include "platform/SharedPointer.h"

using namespace platform;

namespace {

TEST(SharedPointer, OneAskServesEveryCallerWithinTheTick) {
  ForgetSharedPointer();
  const std::uint64_t before = SharedPointerQueries();
  const PointerSample first = SharedPointer(60000);
  const PointerSample second = SharedPointer(60000);
  EXPECT_EQ(SharedPointerQueries(), before + 1);
  EXPECT_EQ(second.serial, first.serial);
  EXPECT_EQ(second.position, first.position);

  // An answer older than the caller allows is asked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const PointerSample third = SharedPointer(1);
  EXPECT_EQ(SharedPointerQueries(), before + 2);
  EXPECT_EQ(third.serial, first.serial + 1);
}

TEST(SharedPointer, MovingThePointerForgetsTheSharedAnswer) {
  SetCursorPos(40, 30);
  const PointerSample moved = SharedPointer(60000);
  EXPECT_EQ(moved.position, (POINTAPI{40, 30}));
  SetCursorPos(70, 50);
  EXPECT_EQ(SharedPointer(60000).position, (POINTAPI{70, 50}));
}

TEST(SharedPointer, TestCursorIsAnsweredWithoutAsking) {
  SetCursorOverride(POINTAPI{5, 6});
  const std::uint64_t before = SharedPointerQueries();
  EXPECT_EQ(SharedPointer(0).position, (POINTAPI{5, 6}));
  SetCursorPos(7, 8);
  EXPECT_EQ(SharedPointer(60000).position, (POINTAPI{7, 8}));
  EXPECT_EQ(SharedPointerQueries(), before);
  SetCursorOverride(std::nullopt);
}

}  // namespace

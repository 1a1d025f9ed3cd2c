// Test entry shared by every unit suite: the program's objects need an application object
// (timers, widgets, fonts), so one is created before the tests run.
#include <gtest/gtest.h>

#include "platform/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::Application::InitializeForTests(argc, argv);
  return RUN_ALL_TESTS();
}

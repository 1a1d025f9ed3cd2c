// Test entry shared by every unit suite: the program's objects need an application object
// (timers, widgets, fonts), so one is created before the tests run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char** argv) {
  // Results must not depend on the language or number format of whoever runs the tests;
  // tests that need another one say so through the platform's overrides.
  setenv("LC_ALL", "C.UTF-8", 1);
  ::testing::InitGoogleTest(&argc, argv);
  platform::Application::InitializeForTests(argc, argv);
  return RUN_ALL_TESTS();
}

#pragma once
// Comparisons of the program's geometry records within a tolerance.

#include <gtest/gtest.h>

#include "core/modAPI_geometry.h"

inline void ExpectRectNear(const modAPI::DoubleRect& got, const modAPI::DoubleRect& want,
                           double tolerance) {
  EXPECT_NEAR(got.Left, want.Left, tolerance);
  EXPECT_NEAR(got.Top, want.Top, tolerance);
  EXPECT_NEAR(got.Right, want.Right, tolerance);
  EXPECT_NEAR(got.Bottom, want.Bottom, tolerance);
}

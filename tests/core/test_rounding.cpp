#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/Rounding.h"
#include "core/modAPI_format.h"

using modAPI::RoundDecimals;
using modAPI::RoundSignificant;

TEST(Rounding, WholeNumberConversionsRoundHalvesToEven) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.4999, 2},
                        {2.5001, 3},
                        {-2.6, -3},
                        {1e9 + 0.5, 1000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(vb::CLng(c.value), c.expected) << c.value;
    if (std::fabs(c.value) < 32767) {
      EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    }
  }
}

TEST(Rounding, WholeNumberConversionsClampInsteadOfOverflowing) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(vb::CLng(std::strtod("1E400", nullptr)), INT32_MAX);  // 1E400 from a file
  EXPECT_EQ(vb::CLng(inf), INT32_MAX);
  EXPECT_EQ(vb::CLng(-1E308), INT32_MIN);
  EXPECT_EQ(vb::CLng(2147483647.4), INT32_MAX);
  EXPECT_EQ(vb::CLng(2147483647.5), INT32_MAX);  // even neighbour lies beyond the range
  EXPECT_EQ(vb::CLng(-2147483648.5), INT32_MIN);
  EXPECT_EQ(vb::CLng(std::nan("")), 0);
  EXPECT_EQ(vb::CInt(32767.5), 32767);
  EXPECT_EQ(vb::CInt(-40000), -32768);
  EXPECT_EQ(vb::CInt(1E308), 32767);
  EXPECT_EQ(vb::CInt(std::nan("")), 0);
  EXPECT_EQ(vb::CSng(1E308), std::numeric_limits<float>::max());
  EXPECT_EQ(vb::CSng(-1E308), -std::numeric_limits<float>::max());
  EXPECT_EQ(vb::CSng(1.5), 1.5f);
}

TEST(Rounding, IntIsFloorAndFixCutsTowardsZero) {
  EXPECT_EQ(vb::Int(2.7), 2);
  EXPECT_EQ(vb::Int(-2.5), -3);
  EXPECT_EQ(vb::Int(-0.1), -1);
  EXPECT_EQ(vb::Fix(-2.5), -2);
  EXPECT_EQ(vb::Fix(2.7), 2);
}

TEST(Rounding, RoundDecimalsRoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    std::int32_t decimals;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.5, 0, 1},
      {0.125, 2, 0.13},
      {-0.125, 2, -0.13},
      {1.005, 2, 1},  // 1.005 is stored below the half
      {1234.5678, -3, 1235},
      {1234.5678, 2, 1234.57},
      {0, 3, 0},
      {2.4999, 0, 2},
      {1.23456789, 4, 1.2346},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundDecimals(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
  }
}

TEST(Rounding, RoundDecimalsStaysFiniteAndExactForHugeScales) {
  EXPECT_EQ(RoundDecimals(1.5, 400), 1.5);  // 10^400 is beyond the double range
  EXPECT_EQ(RoundDecimals(1E308, 2), 1E308);
  EXPECT_EQ(RoundDecimals(-1E300, 20), -1E300);
  const double big = 4503599627370497.0;  // 2^52 + 1: whole already, adding a half would move it
  EXPECT_EQ(RoundDecimals(big, 0), big);
}

TEST(Rounding, RoundSignificant) {
  struct Case {
    double value;
    std::int32_t digits;
    bool keepIntegerDigits;
    double expected;
  };
  const Case cases[] = {
      {0.0012345, 3, false, 0.00124},  // mantissa rounded twice: 0.12345 -> 0.1235 -> 0.124
      {0.123449, 4, false, 0.1235},
      {123456.7, 4, false, 123500},
      {123456.7, 4, true, 123457},
      {1000, 4, false, 1000},
      {-0.0012345, 3, false, -0.00124},
      {0.61803398875, -4, false, 0.618},  // the digit count's sign is ignored
      {0, 4, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundSignificant(c.value, c.digits, c.keepIntegerDigits), c.expected)
        << c.value << " / " << c.digits;
  }
}

TEST(Rounding, RoundSignificantIsFiniteAtTheEndsOfTheRange) {
  constexpr double largest = std::numeric_limits<double>::max();
  for (const double v : {1E308, -1E308, largest, -largest, 9.99999E307, 5E-324, 1E-320, 1E-310}) {
    for (const bool keep : {false, true}) {
      const double r = RoundSignificant(v, 4, keep);
      EXPECT_TRUE(std::isfinite(r)) << v;
      EXPECT_EQ(std::signbit(r), std::signbit(v)) << v;
    }
  }
  EXPECT_NEAR(RoundSignificant(1E308, 4, false) / 1E308, 1, 1e-12);
  EXPECT_NEAR(RoundSignificant(1.23456E-310, 3, false) / 1.24E-310, 1, 1e-3);  // rounded twice
  EXPECT_EQ(RoundSignificant(largest, 4, false), largest);  // 1.798E308 is clamped
  EXPECT_EQ(RoundSignificant(std::numeric_limits<double>::infinity(), 4, true), largest);
  EXPECT_EQ(RoundSignificant(std::nan(""), 4, true), 0);
  EXPECT_EQ(RoundSignificant(12.5, INT32_MIN, false), 12.5);
}

TEST(Rounding, EqualSignificant) {
  EXPECT_TRUE(modAPI::EqualSignificant(0.61803, 0.618034, 4));
  EXPECT_FALSE(modAPI::EqualSignificant(1.2344, 1.2346, 4));
  EXPECT_TRUE(modAPI::EqualSignificant(1000, 999.99, 4));
}

TEST(Rounding, RoundPointRoundsBothCoordinates) {
  modAPI::DoublePoint p{2.5, -1.25};
  modAPI::RoundPoint(p, 1);
  EXPECT_EQ(p, (modAPI::DoublePoint{2.5, -1.3}));
  modAPI::RoundPoint(p, 0);
  EXPECT_EQ(p, (modAPI::DoublePoint{3, -1}));
}

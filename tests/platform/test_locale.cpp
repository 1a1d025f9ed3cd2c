#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/Application.h"
#include "platform/Locale.h"

TEST(Locale, DecimalSeparatorOverrideAndRestore) {
  const QChar system = platform::DecimalSeparator();
  EXPECT_EQ(system, QLocale::system().decimalPoint().front());
  platform::SetDecimalSeparatorForTests(u',');
  EXPECT_EQ(platform::DecimalSeparator(), u',');
  platform::SetDecimalSeparatorForTests(QChar());
  EXPECT_EQ(platform::DecimalSeparator(), system);
}

// The clock of the read-out throttles is the local time of day, also where the zone is far
// from UTC (Kolkata's half hour) or keeps summer time.
TEST(LocalClock, SecondsSinceMidnightIsTheLocalTimeOfDay) {
  const QByteArray saved = qgetenv("TZ");
  const bool hadZone = qEnvironmentVariableIsSet("TZ");
  for (const char* zone : {"UTC0", "Europe/Berlin", "Asia/Kolkata", "America/St_Johns"}) {
    qputenv("TZ", zone);
    tzset();
    const double expected = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double got = platform::Application::SecondsSinceMidnight();
    double apart = std::fabs(got - expected);
    apart = std::min(apart, 86400.0 - apart);  // the two reads on either side of midnight
    EXPECT_LT(apart, 0.5) << zone << ": " << got << " against " << expected;
  }
  if (hadZone) qputenv("TZ", saved);
  else qunsetenv("TZ");
  tzset();
}

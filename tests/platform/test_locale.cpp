#include <gtest/gtest.h>

#include <QLocale>

#include "platform/Locale.h"

TEST(Locale, DecimalSeparatorOverrideAndRestore) {
  const QChar system = platform::DecimalSeparator();
  EXPECT_EQ(system, QLocale::system().decimalPoint().front());
  platform::SetDecimalSeparatorForTests(u',');
  EXPECT_EQ(platform::DecimalSeparator(), u',');
  platform::SetDecimalSeparatorForTests(QChar());
  EXPECT_EQ(platform::DecimalSeparator(), system);
}

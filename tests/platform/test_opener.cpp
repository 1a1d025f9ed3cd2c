#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/Opener.h"
#include "support/TempFolder.h"

using namespace platform;

TEST(Opener, OnlyAbsoluteFilesAndWebOrMailAddressesReachTheDesktop) {
  TempFolder folder;
  const QString file = folder.Path("help page.html");
  const QString dir = QFileInfo(file).absolutePath();
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
  }
  const struct {
    QString target;
    bool opened;
  } cases[] = {
      {file, true},
      {"https://example.org/help?x=1&y=2", true},
      {"http://example.org", true},
      {"mailto:someone@example.org", true},
      {"help page.html", false},                 // relative
      {dir, false},                              // a folder
      {folder.Path("missing.html"), false},       // no such file
      {"file://" + file, false},                 // not an address of the web
      {"javascript:alert(1)", false},
      {"https://", false},                       // no host
      {"mailto:", false},
      {"https://example.org/\nrm -rf ~", false},  // control characters
      {"-e /bin/sh", false},
      {"", false},
  };
  for (const auto& c : cases) {
    ScriptedOpener opener(true);
    EXPECT_EQ(OpenWithDesktop(c.target), c.opened) << c.target.toStdString();
    ASSERT_EQ(opener.Asked().size(), c.opened ? 1u : 0u) << c.target.toStdString();
    if (c.opened) {
      EXPECT_EQ(opener.Asked()[0].target, c.target);
      EXPECT_EQ(opener.Asked()[0].isFile, c.target == file);
    }
  }
}

TEST(Opener, AFailingOpenerIsReported) {
  ScriptedOpener opener(false);
  EXPECT_FALSE(OpenWithDesktop("https://example.org"));
  EXPECT_EQ(opener.Asked().size(), 1u);
}

// The about box: its texts in both languages, the version of the build and its two links,
// handed to a scripted opener.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "dialogs/frmAbout.h"
#include "platform/Application.h"
#include "platform/Opener.h"
#include "platform/ProgramFiles.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

class AboutBox : public dialogtest::DialogTest {
 protected:
  void TearDown() override {
    MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
    DialogTest::TearDown();
  }
  static void Show(const std::function<void(frmAbout&)>& act) {
    frmAbout& d = frmAbout::instance();
    dialogtest::WhileOpen open(d, [&] { act(d); });
    d.ShowForm();
    EXPECT_TRUE(open.Ran());
  }
};

TEST_F(AboutBox, TextsFollowTheLanguage) {
  const struct {
    std::int32_t language;
    const char* caption;
    const char* close;
    const char* homepage;
    const char* mail;
    const char* notice;
  } cases[] = {
      {MlStringModule::LanguageEnglish, "About Kelvaro", "Close", "Check for new versions at:",
       "E-Mail to the author:", "Proportion stencils and measurements over the whole screen"},
      {MlStringModule::LanguageGerman, "Info über Kelvaro", "Schließen",
       "Nach neuen Versionen suchen unter:", "E-Mail an den Autor:",
       "Proportionsschablonen und Messungen auf dem ganzen Bildschirm"},
  };
  for (const auto& c : cases) {
    MlStringModule::GetLanguageSupport().ChangeLanguage(c.language);
    frmAbout& d = frmAbout::instance();
    EXPECT_EQ(d.Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(d.cmdClose.Caption(), QString::fromUtf8(c.close));
    EXPECT_EQ(d.lblHomepage.Caption(), QString::fromUtf8(c.homepage));
    EXPECT_EQ(d.lblMail.Caption(), QString::fromUtf8(c.mail));
    EXPECT_EQ(d.lblNotice.Caption(), QString::fromUtf8(c.notice));
    EXPECT_EQ(d.lblVersion.Caption(), "Version:");
    EXPECT_EQ(d.lblTitle[0].Caption(), "Kelvaro");
    EXPECT_EQ(d.lblTitle[1].Caption(), "Kelvaro");
    EXPECT_EQ(d.lblMailLink.Caption(), "kelvaro@example.org");
  }
}

TEST_F(AboutBox, VersionIsTheBuildsInThreeNumbers) {
  using platform::Application;
  const QString v = frmAbout::instance().lblVersionInfo.Caption();
  EXPECT_TRUE(QRegularExpression("^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$").match(v).hasMatch())
      << v.toStdString();
  EXPECT_EQ(v, QString("%1.%2.%3").arg(Application::Major()).arg(Application::Minor()).arg(
                   Application::Revision()));
}

TEST_F(AboutBox, LinksGoToTheOpenerAsOneFixedAddressEach) {
  // The web link names the help page installed beside the program.
  const QString page = platform::ProgramFilePath("help_en.html");
  ASSERT_EQ(frmAbout::HomePageTarget(), page);
  const bool existed = QFile::exists(page);
  if (!existed) {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  for (const std::int32_t language :
       {MlStringModule::LanguageEnglish, MlStringModule::LanguageGerman}) {
    MlStringModule::GetLanguageSupport().ChangeLanguage(language);
    platform::ScriptedOpener opener(true);
    Show([](frmAbout& d) {
      d.lblLink.Click.Raise();
      d.lblMailLink_Click();
      d.cmdClose_Click();
    });
    ASSERT_EQ(opener.Asked().size(), 2u);
    EXPECT_EQ(opener.Asked()[0].target, page);
    EXPECT_TRUE(opener.Asked()[0].isFile);
    EXPECT_EQ(opener.Asked()[1].target, "mailto:kelvaro@example.org?subject=Kelvaro");
    EXPECT_FALSE(opener.Asked()[1].isFile);
  }
  if (!existed) QFile::remove(page);
}

TEST_F(AboutBox, AFailedOpenLeavesTheBoxOpenAndSaysNothing) {
  platform::ScriptedOpener opener(false);
  Show([](frmAbout& d) {
    d.lblMailLink_Click();
    EXPECT_TRUE(d.Visible());
    std::int16_t key = platform::vbKeyEscape;
    d.Form_KeyDown(key, 0);
  });
  EXPECT_EQ(opener.Asked().size(), 1u);
  EXPECT_FALSE(frmAbout::instance().Visible());
}

TEST(AboutLinks, FileUrlsGiveTheirLocalPathOnly) {
  EXPECT_EQ(platform::LocalPathOfFileUrl("file:///opt/kelvaro/help%20en.html"),
            "/opt/kelvaro/help en.html");
  EXPECT_EQ(platform::LocalPathOfFileUrl("https://example.org/x"), "");
  EXPECT_EQ(platform::LocalPathOfFileUrl("help_en.html"), "");
  EXPECT_EQ(platform::LocalPathOfFileUrl(""), "");
}

}  // namespace

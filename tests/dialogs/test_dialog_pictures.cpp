// Each dialog as it shows on the screen, in English and German. With KELVARO_DIALOG_SHOTS set
// to a folder, the pictures are saved there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "dialogs/frmColor.h"
#include "dialogs/frmLineStyle.h"
#include "dialogs/frmPatternSelect.h"
#include "dialogs/frmRatio.h"
#include "dialogs/frmUnit.h"
#include "tests/dialogs/DialogFixture.h"
#include "worksheet/ctlMeasure.h"

namespace {

class DialogPictures : public dialogtest::DialogTest,
                       public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialogtest::SetLanguage(GetParam());
    MlStringModule::GetLanguageSupport().ChangeLanguage(GetParam());
  }
  void TearDown() override {
    MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
    DialogTest::TearDown();
  }
  // The dialog's client area as it is drawn, saved when asked for.
  QImage Grab(platform::Form& dialog, const char* name) {
    const QImage image = dialog.Widget()->grab().toImage();
    if (const char* folder = std::getenv("KELVARO_DIALOG_SHOTS")) {
      const QString language = GetParam() == MlStringModule::LanguageGerman ? "de" : "en";
      image.save(QString("%1/%2_%3.png").arg(folder, name, language));
    }
    return image;
  }
  static std::uint32_t Bgr(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
  }
};

TEST_P(DialogPictures, ColourDialog) {
  frmColor& d = frmColor::instance();
  std::int32_t colour = 0x00FF00;
  dialogtest::WhileOpen open(d, [&] {
    const QImage image = Grab(d, "frmColor");
    EXPECT_EQ(image.width(), frmColor::ClientSize);
    EXPECT_EQ(Bgr(image, 8 + 60, 8 + 40), 0x00FF00u);  // the green cell, column 3, row 2
    d.cmdOK_Click();
  });
  d.GetColor(colour);
}

TEST_P(DialogPictures, LineStyleDialog) {
  frmLineStyle& d = frmLineStyle::instance();
  std::int32_t index = 3;
  dialogtest::WhileOpen open(d, [&] {
    const QImage image = Grab(d, "frmLineStyle");
    EXPECT_EQ(Bgr(image, 8 + 70, 8 + 56 + 4), 0u);  // the chosen row on black
    d.cmdOK_Click();
  });
  d.GetLineStyle(index);
}

TEST_P(DialogPictures, PatternDialog) {
  frmPatternSelect& d = frmPatternSelect::instance();
  PatternSlots patterns;
  patterns[0].Pattern = 5;
  patterns[1].Pattern = 15;
  patterns[1].PreRotation = modAPI::Pi / 10;
  std::int32_t tab = 1;
  dialogtest::WhileOpen open(d, [&] {
    const QImage image = Grab(d, "frmPatternSelect");
    EXPECT_EQ(image.width(), frmPatternSelect::ClientWidth);
    EXPECT_EQ(image.height(), frmPatternSelect::ClientHeight);
    d.cmdOK_Click();
  });
  d.SelectPattern(patterns, tab);
}

TEST_P(DialogPictures, RatioDialog) {
  frmRatio& d = frmRatio::instance();
  double result = 0;
  dialogtest::WhileOpen open(d, [&] {
    Grab(d, "frmRatio");
    d.cmdCancel_Click();
  });
  d.EditRatio(0.75, result);
}

TEST_P(DialogPictures, UnitsDialog) {
  frmUnit& d = frmUnit::instance();
  ctlMeasure tool;
  tool.LengthMode = 1;
  tool.LengthFactor = 0.5;
  tool.LengthUnit = "mm";
  dialogtest::WhileOpen open(d, [&] {
    Grab(d, "frmUnit");
    d.cmdCancel_Click();
  });
  d.SelectUnits(tool);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogPictures,
                         ::testing::Values(MlStringModule::LanguageEnglish,
                                           MlStringModule::LanguageGerman));

}  // namespace

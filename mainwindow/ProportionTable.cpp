#include "mainwindow/ProportionTable.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "core/MlStringModule.h"
#include "core/NumberFormat.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"

namespace {

QString Text(int id, const char* english) {
  return MlStringModule::MlString(id, QString::fromUtf8(english));
}

}  // namespace

void BuildSpecialRatioTable() {
  // 8.5 and 12.5 are written with the user's decimal separator.
  const QString a = vb::Format(8.5, u"0.0").trimmed();
  const QString b = vb::Format(12.5, u"0.0").trimmed();

  std::vector<double> values = {1,         4.0 / 5,  8.5 / 11, 3.0 / 4, 9.0 / 12.5,
                                modAPI::InvSqrt2,   2.0 / 3, 5.0 / 8,  modAPI::SectionRatio,
                                3.0 / 5,   9.0 / 16, 9.0 / 17, 1.0 / 2, 9.0 / 21,
                                2.0 / 5,   1.0 / 3,  1.0 / 4,  1.0 / 5};
  QStringList names = {QStringLiteral("1:1"),  QStringLiteral("4:5"),
                       a + QStringLiteral(":11"), QStringLiteral("3:4"),
                       QStringLiteral("9:") + b,  Text(267, "1:root(2)"),
                       QStringLiteral("2:3"),  QStringLiteral("5:8"),
                       Text(266, "(root(5)-1):2"), QStringLiteral("3:5"),
                       QStringLiteral("9:16"), QStringLiteral("9:17"),
                       QStringLiteral("1:2"),  QStringLiteral("9:21"),
                       QStringLiteral("2:5"),  QStringLiteral("1:3"),
                       QStringLiteral("1:4"),  QStringLiteral("1:5")};
  const QString cinema = Text(276, "cinema");
  QStringList descriptions = {Text(268, "square"),
                              QString(),
                              Text(269, "letter"),
                              Text(270, "digital photo, TV, monitor"),
                              Text(271, "35mm movie"),
                              Text(272, "ISO paper"),
                              Text(273, "chemical photo"),
                              Text(274, "wide screen monitor"),
                              Text(275, "kelvaro section"),
                              cinema,
                              QStringLiteral("HDTV"),
                              cinema,
                              QString(),
                              QStringLiteral("Cinemascope"),
                              QString(),
                              QString(),
                              QString(),
                              QString()};
  QStringList inverse = {QStringLiteral("1:1"),  QStringLiteral("5:4"),
                         QStringLiteral("11:") + a, QStringLiteral("4:3"),
                         b + QStringLiteral(":9"),  Text(278, "root(2):1"),
                         QStringLiteral("3:2"),  QStringLiteral("8:5"),
                         Text(279, "2:(root(5)-1)"), QStringLiteral("5:3"),
                         QStringLiteral("16:9"), QStringLiteral("17:9"),
                         QStringLiteral("2:1"),  QStringLiteral("21:9"),
                         QStringLiteral("5:2"),  QStringLiteral("3:1"),
                         QStringLiteral("4:1"),  QStringLiteral("5:1")};

  modAPI::SpecialRatioValues = std::move(values);
  modAPI::SpecialRatioNames = std::move(names);
  modAPI::SpecialRatioDescriptions = std::move(descriptions);
  modAPI::SpecialRatioNamesInverse = std::move(inverse);
}

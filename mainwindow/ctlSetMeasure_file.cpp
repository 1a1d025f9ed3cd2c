// The measurement tool's section of a tool-set file: writing, reading and comparing it.
//
// The keys and their order are the file format that existing tool-set files use: never
// rename, reorder or drop one. Readers look keys up by name, in any order.

#include <cmath>

#include "core/INIFile.h"
#include "core/modStorage.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ToolSectionValues.h"
#include "mainwindow/ctlSetMeasure.h"
#include "worksheet/StencilGeometry.h"
#include "worksheet/ctlMeasure.h"

namespace {

const QString kConnected = QStringLiteral("Connected");
const QString kAX1 = QStringLiteral("AX1");
const QString kAY1 = QStringLiteral("AY1");
const QString kAX2 = QStringLiteral("AX2");
const QString kAY2 = QStringLiteral("AY2");
const QString kBX1 = QStringLiteral("BX1");
const QString kBY1 = QStringLiteral("BY1");
const QString kBX2 = QStringLiteral("BX2");
const QString kBY2 = QStringLiteral("BY2");
const QString kLineWidth = QStringLiteral("LineWidth");
const QString kColorA = QStringLiteral("ColorA");
const QString kColorB = QStringLiteral("ColorB");
const QString kAngleMode = QStringLiteral("AngleMode");
const QString kLengthMode = QStringLiteral("LengthMode");
const QString kLengthFactor = QStringLiteral("LengthFactor");
const QString kLengthUnit = QStringLiteral("LengthUnit");
const QString kLabelsLength = QStringLiteral("LabelsLengthVisible");
const QString kLabelsAngle = QStringLiteral("LabelsAngleVisible");
const QString kNumber = QStringLiteral("Number");
const QString kHide = QStringLiteral("Hide");

// What a section without keys describes: line a from (50, 10) down to the junction at
// (50, 50), line b from (10, 50) to it (to (50, 60) when the lines are free), a blue, b red,
// solid 1 pixel, degrees, pixel lengths, factor 1, unit "m", every label shown, number 0.
constexpr std::int32_t kDefaultLineWidth = 2;
constexpr std::int32_t kDefaultColorA = 0xFF0000;
constexpr std::int32_t kDefaultColorB = 0x0000FF;
constexpr double kDefaultBY2Connected = 50;
constexpr double kDefaultBY2Free = 60;
constexpr std::int32_t kMaxAngleMode = 1;   // 0 degrees, 1 radians
constexpr std::int32_t kMaxLengthMode = 2;  // 0 pixels, 1 times the factor, 2 relative to a
// A factor beyond this would turn a worksheet length into an infinite one.
constexpr double kMaxLengthFactor = 1e300;

double UsableFactor(double stored) {
  const double factor = std::fabs(stored);
  return std::isfinite(factor) && factor > 0 && factor <= kMaxLengthFactor ? factor : 1;
}

}  // namespace

void ctlSetMeasure::StoreToFile() {
  if (!mine_) return;
  INIFile& ini = modStorage::ToolsIni;
  ToolSection::WriteBoolean(ini, kConnected, mine_->Connected());
  const modAPI::DoubleLine a = mine_->LineA();
  ini.setDoubleValue(kAX1, 0, a.X1);
  ini.setDoubleValue(kAY1, 0, a.Y1);
  ini.setDoubleValue(kAX2, 0, a.X2);
  ini.setDoubleValue(kAY2, 0, a.Y2);
  const modAPI::DoubleLine b = mine_->LineB();
  ini.setDoubleValue(kBX1, 0, b.X1);
  ini.setDoubleValue(kBY1, 0, b.Y1);
  ini.setDoubleValue(kBX2, 0, b.X2);
  ini.setDoubleValue(kBY2, 0, b.Y2);
  ini.setLongValue(kLineWidth, 0, mine_->LineWidth());
  ini.setLongValue(kColorA, 0, mine_->ColorA());
  ini.setLongValue(kColorB, 0, mine_->ColorB());
  ini.setLongValue(kAngleMode, 0, mine_->AngleMode());
  ini.setLongValue(kLengthMode, 0, mine_->LengthMode);
  ini.setDoubleValue(kLengthFactor, 0, mine_->LengthFactor);
  // An empty unit is written as an empty value, which reading takes as "".
  ini.setStringValue(kLengthUnit, QString(), mine_->LengthUnit);
  ToolSection::WriteBoolean(ini, kLabelsLength, mine_->LabelsLengthVisible());
  ToolSection::WriteBoolean(ini, kLabelsAngle, mine_->LabelsAngleVisible());
  ini.setLongValue(kNumber, 0, mine_->Number());
  ToolSection::WriteBoolean(ini, kHide, Pause());
}

void ctlSetMeasure::LoadFromFile() {
  if (!mine_) return;
  const PanelPaint::Hold hold(paint_);  // the panel shows the loaded tool once
  INIFile& ini = modStorage::ToolsIni;
  using ToolSection::ReadDouble;
  constexpr double limit = MaxStencilCoordinate;

  mine_->setConnected(ToolSection::ReadBoolean(ini, kConnected, true));
  mine_->setLineA({ReadDouble(ini, kAX1, 50, limit), ReadDouble(ini, kAY1, 10, limit),
                   ReadDouble(ini, kAX2, 50, limit), ReadDouble(ini, kAY2, 50, limit)});
  const double by2Default = mine_->Connected() ? kDefaultBY2Connected : kDefaultBY2Free;
  mine_->setLineB({ReadDouble(ini, kBX1, 10, limit), ReadDouble(ini, kBY1, 50, limit),
                   ReadDouble(ini, kBX2, 50, limit), ReadDouble(ini, kBY2, by2Default, limit)});

  setLineWidth(ToolSection::ReadLong(ini, kLineWidth, kDefaultLineWidth, 0,
                                     ctlMeasure::MaxLineWidth));
  setColorA(ToolSection::ReadColour(ini, kColorA, kDefaultColorA));
  setColorB(ToolSection::ReadColour(ini, kColorB, kDefaultColorB));

  mine_->setAngleMode(ToolSection::ReadLong(ini, kAngleMode, 0, 0, kMaxAngleMode));
  mine_->LengthMode = ToolSection::ReadLong(ini, kLengthMode, 0, 0, kMaxLengthMode);
  mine_->LengthFactor = UsableFactor(ini.DoubleValue(kLengthFactor, 1));
  mine_->LengthUnit = ToolSection::ReadString(ini, kLengthUnit, QStringLiteral("m"));

  mine_->setLabelsLengthVisible(ToolSection::ReadBoolean(ini, kLabelsLength, true));
  mine_->setLabelsAngleVisible(ToolSection::ReadBoolean(ini, kLabelsAngle, true));

  setNumber(ToolSection::ReadLong(ini, kNumber, 0, 0, ToolPanels::MaxMeasureNumber));
  setPause(ToolSection::ReadBoolean(ini, kHide, false));

  // The loaded state is the first undo step: undo never goes back to the tool before the load.
  InitializeFinished();
  ShowAllProps(false);
}

bool ctlSetMeasure::EqualsFile() {
  if (!mine_) return false;
  INIFile& ini = modStorage::ToolsIni;
  using ToolSection::SameBoolean;
  using ToolSection::SameNumber;
  using ToolSection::SameText;
  if (!SameBoolean(ini, kConnected, mine_->Connected())) return false;
  const modAPI::DoubleLine a = mine_->LineA();
  if (!SameText(ini, kAX1, a.X1) || !SameText(ini, kAY1, a.Y1) || !SameText(ini, kAX2, a.X2) ||
      !SameText(ini, kAY2, a.Y2))
    return false;
  const modAPI::DoubleLine b = mine_->LineB();
  if (!SameText(ini, kBX1, b.X1) || !SameText(ini, kBY1, b.Y1) || !SameText(ini, kBX2, b.X2) ||
      !SameText(ini, kBY2, b.Y2))
    return false;
  return SameNumber(ini, kLineWidth, mine_->LineWidth()) &&
         SameNumber(ini, kColorA, mine_->ColorA()) && SameNumber(ini, kColorB, mine_->ColorB()) &&
         SameNumber(ini, kAngleMode, mine_->AngleMode()) &&
         SameNumber(ini, kLengthMode, mine_->LengthMode) &&
         ToolSection::SameExact(ini, kLengthFactor, mine_->LengthFactor) &&
         ToolSection::SameString(ini, kLengthUnit, mine_->LengthUnit) &&
         SameBoolean(ini, kLabelsLength, mine_->LabelsLengthVisible()) &&
         SameBoolean(ini, kLabelsAngle, mine_->LabelsAngleVisible()) &&
         SameNumber(ini, kNumber, mine_->Number()) && SameBoolean(ini, kHide, Pause());
}

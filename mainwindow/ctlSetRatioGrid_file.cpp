// The stencil's section of a tool-set file: writing, reading and comparing it.
//
// The keys and their order are the file format that existing tool-set files use: never
// rename, reorder or drop one. Readers look keys up by name, in any order.

#include <array>

#include "core/INIFile.h"
#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "mainwindow/ToolSectionValues.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "worksheet/StencilDrawList.h"
#include "worksheet/StencilGeometry.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

const QString kTop = QStringLiteral("RectBoundTop");
const QString kRight = QStringLiteral("RectBoundRight");
const QString kBottom = QStringLiteral("RectBoundBottom");
const QString kLeft = QStringLiteral("RectBoundLeft");
const QString kAngle = QStringLiteral("RotationAngle");
const QString kColor = QStringLiteral("Color");
const QString kLineWidth = QStringLiteral("LineWidth");
const QString kHide = QStringLiteral("Hide");

// Slot i uses the suffix i + 1.
QString PatternIdKey(std::size_t slot) {
  return QStringLiteral("PatternID") + QString::number(slot + 1);
}
QString PreRotationKey(std::size_t slot) {
  return QStringLiteral("PatternPreRotation") + QString::number(slot + 1);
}

// What a section without keys describes: (10, 10)-(80, 60), cyan, solid 1 pixel, the pattern
// of ID 6 in slot 0 and nothing in the others.
constexpr double kDefaultTop = 10, kDefaultRight = 80, kDefaultBottom = 60, kDefaultLeft = 10;
constexpr std::int32_t kDefaultColor = 0xFFFF00;
constexpr std::int32_t kDefaultLineWidth = 2;
constexpr std::int32_t kDefaultFirstPatternId = 6;
constexpr std::int32_t kNoPatternId = -1;

}  // namespace

void ctlSetRatioGrid::StoreToFile() {
  if (!mine_) return;
  INIFile& ini = modStorage::ToolsIni;
  const modAPI::DoubleRect bound = mine_->RectBound();
  ini.setDoubleValue(kTop, 0, bound.Top);
  ini.setDoubleValue(kRight, 0, bound.Right);
  ini.setDoubleValue(kBottom, 0, bound.Bottom);
  ini.setDoubleValue(kLeft, 0, bound.Left);
  ini.setDoubleValue(kAngle, 0, mine_->RotationAngle());
  ini.setLongValue(kColor, 0, static_cast<std::int32_t>(mine_->Color()));
  ini.setLongValue(kLineWidth, 0, mine_->LineWidth());
  const PatternSlots& patterns = mine_->PatternList();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    ini.setLongValue(PatternIdKey(i), 0, modAPI::PatternIdFromIndex(patterns[i].Pattern));
    ini.setDoubleValue(PreRotationKey(i), 0, patterns[i].PreRotation);
  }
  ToolSection::WriteBoolean(ini, kHide, Pause());
}

void ctlSetRatioGrid::LoadFromFile() {
  if (!mine_) return;
  const PanelPaint::Hold hold(paint_);  // the panel shows the loaded tool once
  INIFile& ini = modStorage::ToolsIni;
  using ToolSection::ReadDouble;
  modAPI::DoubleRect bound;
  bound.Top = ReadDouble(ini, kTop, kDefaultTop, MaxStencilCoordinate);
  bound.Right = ReadDouble(ini, kRight, kDefaultRight, MaxStencilCoordinate);
  bound.Bottom = ReadDouble(ini, kBottom, kDefaultBottom, MaxStencilCoordinate);
  bound.Left = ReadDouble(ini, kLeft, kDefaultLeft, MaxStencilCoordinate);
  mine_->setRectBound(bound);
  mine_->setRotationAngle(ReadDouble(ini, kAngle, 0, MaxStencilAngle));

  setColor(ToolSection::ReadColour(ini, kColor, kDefaultColor));
  setLineWidth(ToolSection::ReadLong(ini, kLineWidth, kDefaultLineWidth, LineStyleDotted,
                                     MaxLineStyleIndex));

  PatternSlots patterns = mine_->PatternList();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const std::int32_t id =
        ini.LongValue(PatternIdKey(i), i == 0 ? kDefaultFirstPatternId : kNoPatternId);
    // An ID that no catalogue entry carries leaves the slot empty.
    patterns[i].Pattern = modAPI::PatternIndexFromId(id);
    patterns[i].PreRotation = ReadDouble(ini, PreRotationKey(i), 0, MaxStencilAngle);
  }
  mine_->setPatternList(patterns);

  setPause(ToolSection::ReadBoolean(ini, kHide, false));

  // The loaded state is the first undo step: undo never goes back to the tool before the load.
  InitializeFinished();
  ShowPattern();
  ShowAllProps(false);
}

bool ctlSetRatioGrid::EqualsFile() {
  if (!mine_) return false;
  INIFile& ini = modStorage::ToolsIni;
  using ToolSection::SameNumber;
  using ToolSection::SameText;
  const modAPI::DoubleRect bound = mine_->RectBound();
  if (!SameText(ini, kTop, bound.Top) || !SameText(ini, kRight, bound.Right) ||
      !SameText(ini, kBottom, bound.Bottom) || !SameText(ini, kLeft, bound.Left))
    return false;
  if (!SameText(ini, kAngle, mine_->RotationAngle())) return false;
  if (!SameNumber(ini, kColor, static_cast<std::int32_t>(mine_->Color()), kDefaultColor))
    return false;
  if (!SameNumber(ini, kLineWidth, mine_->LineWidth())) return false;
  const PatternSlots& patterns = mine_->PatternList();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (!SameNumber(ini, PatternIdKey(i), modAPI::PatternIdFromIndex(patterns[i].Pattern)))
      return false;
    if (!SameText(ini, PreRotationKey(i), patterns[i].PreRotation)) return false;
  }
  return ToolSection::SameBoolean(ini, kHide, Pause());
}

#include "worksheet/ctlMeasure.h"

#include "platform/DeviceContext.h"
#include "platform/PropertyBag.h"

namespace {

// Colours as &HBBGGRR.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGripABack = 0xFF8080;      // (128, 128, 255)
constexpr std::uint32_t kGripAStrong = 0xFF0F00;    // (0, 15, 255)
constexpr std::uint32_t kGripBBack = 0x8080FF;      // (255, 128, 128)
constexpr std::uint32_t kGripBStrong = 0x0000FF;    // (255, 0, 0)
constexpr std::uint32_t kJunctionBack = 0xFF88E1;   // (225, 136, 255)
constexpr std::uint32_t kJunctionStrong = 0xFF00BF; // (191, 0, 255)

constexpr float kGripSize = 9;     // 135 twips
constexpr float kCircleSize = 61;  // 915 twips

const QString kGripTag = QStringLiteral("grip");
const QString kHiddenTag = QStringLiteral("hidden");

void SetUpGrip(platform::Shape& grip, std::int16_t kind, std::uint32_t back,
               std::uint32_t strong) {
  grip.setShape(kind);
  grip.Move(0, 0, kGripSize, kGripSize);
  grip.setBackColor(back);
  grip.setBorderColor(strong);
  grip.setFillColor(strong);
  // The pen combined with the inverted pixels beneath, so a grip shows on any background.
  grip.setDrawMode(platform::R2_MASKPENNOT);
  grip.setTag(kGripTag);
}

// A label as it is placed on the tool: Tahoma 8.25 (the position read-out 9), black text,
// its halo colour and alignment, hidden until the layout shows it.
void SetUpLabel(ctlLabel& label, std::int32_t halo, std::int32_t alignment,
                const QString& caption, const QString& fontSize) {
  platform::PropertyBag bag;
  bag.WriteLong(QStringLiteral("Alignment"), alignment, -1);
  bag.WriteString(QStringLiteral("Caption"), caption, QString());
  bag.WriteString(QStringLiteral("FontSize"), fontSize, QString());
  bag.WriteLong(QStringLiteral("ForeColor"), 0x000000, -1);
  bag.WriteLong(QStringLiteral("BackColor"), halo, -1);
  label.ReadProperties(bag);
  label.setVisible(false);
}

}  // namespace

ctlMeasure::ctlMeasure()
    : grips_{&shpCenterGripA_, &shpCenterGripB_, &shpEndGripA1_, &shpEndGripA2_,
             &shpEndGripB1_,   &shpEndGripB2_,   &shpIntersectGrip_} {
  InitializeControls();
  historyState_.resize(static_cast<std::size_t>(HistoryUpperBound) + 1);
  storeSub_ = History.StoreToHistory.Subscribe([this](std::int32_t i) { History_StoreToHistory(i); });
  loadSub_ = History.LoadFromHistory.Subscribe([this](std::int32_t i) { History_LoadFromHistory(i); });
  compareSub_ = History.CompareWithHistory.Subscribe(
      [this](std::int32_t i, bool& different) { History_CompareWithHistory(i, different); });
  History.Initialize(HistoryUpperBound);
}

ctlMeasure::~ctlMeasure() = default;

void ctlMeasure::InitializeControls() {
  shpCircle_.setShape(platform::vbShapeCircle);
  shpCircle_.Move(0, 0, kCircleSize, kCircleSize);
  shpCircle_.setBorderStyle(platform::vbBSDot);
  shpCircle_.setBorderColor(kJunctionBack);
  shpCircle_.setTag(QStringLiteral("x"));
  shpCircle_.setVisible(false);

  lineHelper_.setBorderColor(0x000000);
  lineHelper_.setVisible(false);

  SetUpGrip(shpCenterGripA_, platform::vbShapeSquare, kGripABack, kGripAStrong);
  SetUpGrip(shpCenterGripB_, platform::vbShapeSquare, kGripBBack, kGripBStrong);
  SetUpGrip(shpEndGripA1_, platform::vbShapeCircle, kGripABack, kGripAStrong);
  SetUpGrip(shpEndGripA2_, platform::vbShapeCircle, kGripABack, kGripAStrong);
  SetUpGrip(shpEndGripB1_, platform::vbShapeCircle, kGripBBack, kGripBStrong);
  SetUpGrip(shpEndGripB2_, platform::vbShapeCircle, kGripBBack, kGripBStrong);
  SetUpGrip(shpIntersectGrip_, platform::vbShapeSquare, kJunctionBack, kJunctionStrong);
  // The designed look is that of free segments until Connected is first set.
  shpIntersectGrip_.setTag(kHiddenTag);
  shpIntersectGrip_.setVisible(false);

  for (platform::Line& l : lineA_) l.setBorderColor(kBlue);
  for (platform::Line& l : lineB_) l.setBorderColor(kRed);

  const QString small = QStringLiteral(" 8.25");
  const QString caption = QStringLiteral("Label");
  SetUpLabel(lblLengthA_, 0xFFC0C0, platform::vbLeftJustify, caption, small);
  SetUpLabel(lblLengthB_, 0xC0C0FF, platform::vbLeftJustify, caption, small);
  SetUpLabel(lblAngle1_, 0xFFB9E9, platform::vbLeftJustify, caption, small);
  SetUpLabel(lblAngle2_, 0xFFB9E9, platform::vbLeftJustify, caption, small);
  SetUpLabel(lblInfo_, 0xE6FF, platform::vbRightJustify, QStringLiteral("1234567890"),
             QStringLiteral(" 9"));

  // Back to front: the angle mark and the reference line under the grips, the segments over
  // their grips, the labels on top.
  platform::WindowlessContainer& c = Children();
  c.Add(shpCircle_);
  c.Add(lineHelper_);
  for (platform::Shape* g : grips_) c.Add(*g);
  for (platform::Line& l : lineA_) c.Add(l);
  for (platform::Line& l : lineB_) c.Add(l);
  for (ctlLabel* l : {&lblLengthA_, &lblLengthB_, &lblAngle1_, &lblAngle2_, &lblInfo_}) c.Add(*l);
}

const platform::Shape& ctlMeasure::Grip(MeasureGrip grip) const {
  return *grips_.at(static_cast<std::size_t>(grip));
}

const MeasureSnapshot& ctlMeasure::HistoryState(std::int32_t index) const {
  return historyState_.at(static_cast<std::size_t>(index));
}

void ctlMeasure::setTextMeasure(TextMeasure measure) {
  textMeasure_ = std::move(measure);
  for (ctlLabel* l : {&lblLengthA_, &lblLengthB_, &lblAngle1_, &lblAngle2_, &lblInfo_})
    SizeLabelToCaption(*l);
  PositionGrips();
}

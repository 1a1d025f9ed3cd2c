#include "controls/Scroll.h"

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "platform/Font.h"

namespace {

constexpr std::uint32_t kButtonFace = 0x707070;  // (112, 112, 112)
constexpr std::int32_t kHover = 0x00E6FF;       // (255, 230, 0)
constexpr std::int32_t kPressed = 0x00A8BB;     // (187, 168, 0)
constexpr std::int32_t kThumbText = 0x506060;   // (96, 96, 80)

// The arrows are "5" and "6" in the symbol font; without it, the same triangles as characters
// of the fallback face.
QString ArrowCaption(const QString& symbol) {
  if (platform::FaceInstalled(QStringLiteral("Marlett"))) return symbol;
  if (symbol == QStringLiteral("5")) return QStringLiteral("\u25B2");
  if (symbol == QStringLiteral("6")) return QStringLiteral("\u25BC");
  return symbol;
}

}  // namespace

Scroll::Scroll()
    : change_(model_.Change.Subscribe([this] { Change.Raise(); })),
      layout_(model_.LayoutChanged.Subscribe([this] { ApplyLayout(); })),
      propertyChanged_(model_.PropertyChanged.Subscribe(
          [this](const QString& name) { PropertyChangedNotify(name); })) {
  setSurfaceBackColor(kBackColor);
  DesignButton(cmdTL, QStringLiteral("5"), true);
  DesignButton(cmdBR, QStringLiteral("6"), true);
  DesignButton(cmdMove, QString(), false);
  cmdMove.setAlwaysUp(true);

  using Part = ScrollModel::Part;
  auto arrow = [this](OrvaneButtonXP& b, Part part) {
    mouse_.push_back(b.MouseDown.Subscribe(
        [this, part](std::int16_t&, std::int16_t&, float&, float&) { model_.ArrowMouseDown(part); }));
    mouse_.push_back(b.MouseUp.Subscribe(
        [this](std::int16_t&, std::int16_t&, float&, float&) { model_.ArrowMouseUp(); }));
    keys_.push_back(b.KeyDown.Subscribe(
        [this, part](std::int16_t& code, std::int16_t&) { model_.KeyDown(part, code); }));
  };
  arrow(cmdTL, Part::TopArrow);
  arrow(cmdBR, Part::BottomArrow);
  mouse_.push_back(cmdMove.MouseDown.Subscribe(
      [this](std::int16_t&, std::int16_t&, float&, float& y) { model_.ThumbMouseDown(y); }));
  mouse_.push_back(cmdMove.MouseMove.Subscribe(
      [this](std::int16_t& button, std::int16_t&, float&, float& y) { model_.ThumbMouseMove(button, y); }));
  keys_.push_back(cmdMove.KeyDown.Subscribe(
      [this](std::int16_t& code, std::int16_t&) { model_.KeyDown(Part::Thumb, code); }));
  SetRuntimeTexts();
  SetTooltips();
  // The bar is made before the program has chosen its language: its tooltips follow.
  language_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe([this] { SetTooltips(); });
  ApplyLayout();
}

void Scroll::DesignButton(OrvaneButtonXP& b, const QString& caption, bool arrow) {
  b.AttachTo(*this);
  b.InitProperties();
  platform::Font font;
  if (arrow) {
    font.Name = QStringLiteral("Marlett");
    font.Size = 12;
  } else {
    font.Size = 6.75f;
  }
  b.setFont(font);
  b.setCaption(arrow ? ArrowCaption(caption) : caption);
  b.setButtonStyle(2);
  b.setBackColor(kButtonFace);
  b.setForeColor(arrow ? 0 : kThumbText);
  b.setXPColor_Hover(kHover);
  b.setXPColor_Pressed(kPressed);
  b.setXPDefaultColors(false);
}

void Scroll::SetRuntimeTexts() {
  // Once, at creation: the arrows do not follow later language changes.
  const QString down = MlStringModule::MlString(101, QString());
  if (!down.isEmpty()) cmdBR.setCaption(ArrowCaption(down));
  const QString up = MlStringModule::MlString(102, QString());
  if (!up.isEmpty()) cmdTL.setCaption(ArrowCaption(up));
}

void Scroll::SetTooltips() {
  cmdTL.setToolTipText(MlStringModule::MlString(440, QStringLiteral("Scroll up")));
  cmdBR.setToolTipText(MlStringModule::MlString(441, QStringLiteral("Scroll down")));
  cmdMove.setToolTipText(MlStringModule::MlString(442, QStringLiteral("Drag to scroll the list")));
}

void Scroll::ApplyLayout() {
  if (layoutHolds_ > 0) {
    layoutPending_ = true;
    return;
  }
  layoutPending_ = false;
  auto place = [](OrvaneButtonXP& b, const ScrollModel::Box& box) {
    b.Move(box.Left, box.Top, box.Width, box.Height);
  };
  place(cmdTL, model_.cmdTL());
  place(cmdBR, model_.cmdBR());
  place(cmdMove, model_.cmdMove());
  ApplyArrowLook(model_.ArrowsEnabled());
  cmdMove.setVisible(model_.ThumbVisible());
  // The track behind the buttons.
  Cls();
  const ScrollModel::Box& m = model_.shapeMiddle();
  if (m.Width > 0 && m.Height > 0) {
    platform::DeviceContext& dc = Dc();
    platform::StateSaver keep(dc);
    dc.SetPen(platform::PS_SOLID, 1, kTrackBorder);
    dc.SetBrush(kTrackFill);
    dc.Rectangle(m.Left, m.Top, m.Left + m.Width, m.Top + m.Height);
  }
  ShowSurface();
}

void Scroll::ApplyArrowLook(bool enabled) {
  // A disabled button shows its caption etched: the glyph in the button shadow colour over a
  // copy in the button highlight colour one pixel down and right. The arrows' own dark face
  // is darker than that shadow colour, so the glyph would all but vanish; a disabled arrow
  // takes the scroll-bar colour of the system scheme as its face instead, on which the
  // etched glyph reads as the runtime meant it.
  const std::uint32_t face = enabled ? kButtonFace : kDisabledArrowBack;
  for (OrvaneButtonXP* arrow : {&cmdTL, &cmdBR}) {
    if (arrow->Enabled() == enabled && static_cast<std::uint32_t>(arrow->BackColor()) == face) continue;
    arrow->setEnabled(enabled);
    arrow->setBackColor(face);
  }
}

void Scroll::UserControl_Resize() { model_.Resize(ScaleWidth(), ScaleHeight()); }

void Scroll::UserControl_MouseDown(std::int16_t, std::int16_t, float, float y) {
  model_.SurfaceMouseDown(y);
}

void Scroll::UserControl_MouseMove(std::int16_t, std::int16_t, float, float y) {
  model_.SurfaceMouseMove(y);
}

void Scroll::UserControl_MouseUp(std::int16_t, std::int16_t, float, float) {
  model_.SurfaceMouseUp();
}

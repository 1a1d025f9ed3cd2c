#include "platform/UserControl.h"

#include "platform/QtInput.h"

#include <QApplication>
#include <QBitmap>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/Form.h"

namespace platform {

// --- the live controls, for access keys ---
namespace {

// Never destroyed: the shared forms, and the controls they hold, go at exit after any
// function's own statics, and still unregister here.
std::vector<UserControl*>& LiveControls() {
  static auto* controls = new std::vector<UserControl*>;
  return *controls;
}

}  // namespace

std::int16_t VirtualKeyFromQtKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(vbKeyF1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return 0;
  }
}

// --- the window ---

class ControlWindow : public QWidget {
 public:
  ControlWindow(UserControl* control, QWidget* parent) : QWidget(parent), control_(control) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The host's window may destroy this one first (a form unloaded before its controls).
  ~ControlWindow() override { UnregisterWindowWidget(this); }
  UserControl* control() const { return control_; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    control_->CompleteSurface();
    if (!control_->surfaceMade_) {
      // Nothing drawn yet: all of it is the back colour.
      const std::uint32_t c = ResolveColor(control_->backColor_);
      QPainter(this).fillRect(e->rect(), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      return;
    }
    const Image& img = control_->image_;
    if (img.IsEmpty()) return;
    QPainter p(this);
    DrawImagePart(p, e->rect().topLeft(), ImageView(img), e->rect(), e->region());
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPointF pos = e->position();
    control_->DispatchMouseDown(ButtonBits(e->button()), ShiftBits(e->modifiers()),
                                static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPointF pos = e->position();
    control_->DispatchMouseMove(ButtonBits(e->buttons()), ShiftBits(e->modifiers()),
                                static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const QPointF pos = e->position();
    control_->DispatchMouseUp(ButtonBits(e->button()), ShiftBits(e->modifiers()),
                              static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const QPointF pos = e->position();
    control_->DispatchDblClick(ButtonBits(e->button()), ShiftBits(e->modifiers()),
                               static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  }
  void keyPressEvent(QKeyEvent* e) override {
    QPointer<ControlWindow> self(this);
    if (const std::int16_t vk = VirtualKeyFromQtKey(e->key()))
      control_->DispatchKeyDown(vk, ShiftBits(e->modifiers()), e->isAutoRepeat());
    if (!self) return;
    for (const QChar c : e->text()) {
      if (c.unicode() == 0 || c.unicode() > 0x7FFF) continue;
      control_->DispatchKeyPress(static_cast<std::int16_t>(c.unicode()));
      if (!self) return;
    }
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (const std::int16_t vk = VirtualKeyFromQtKey(e->key()))
      control_->DispatchKeyUp(vk, ShiftBits(e->modifiers()), e->isAutoRepeat());
  }
  void focusInEvent(QFocusEvent*) override { control_->DispatchFocusIn(); }
  void focusOutEvent(QFocusEvent* e) override {
    FocusChange why = FocusChange::Other;
    if (e->reason() == Qt::ActiveWindowFocusReason) why = FocusChange::WindowDeactivated;
    else if (e->reason() == Qt::PopupFocusReason) why = FocusChange::PopupOpened;
    control_->DispatchFocusOut(why);
  }
  // Tab and Backtab move the focus as everywhere; the control never sees them as keys.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

 private:
  UserControl* control_;
};

namespace {

// Delivers access keys: Alt+key anywhere in a window, or the plain key while the focus lies
// on a windowed user control that takes no characters.
class AccessKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target != QApplication::focusWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool alt = mods == Qt::AltModifier || mods == (Qt::AltModifier | Qt::ShiftModifier);
    bool plain = mods == Qt::NoModifier || mods == Qt::ShiftModifier;
    if (plain) {
      auto* focused = dynamic_cast<ControlWindow*>(target);
      plain = focused && !focused->control()->AcceptsCharacters();
    }
    if (!alt && !plain) return false;
    QChar ch;
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ch = QChar('a' + (key->key() - Qt::Key_A));
    else if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) ch = QChar('0' + (key->key() - Qt::Key_0));
    else if (!key->text().isEmpty()) ch = key->text().at(0).toLower();
    if (ch.isNull() || ch.isSpace()) return false;
    std::vector<UserControl*> sameWindow;
    for (UserControl* c : LiveControls()) {
      QWidget* w = HostWidgetOf(*c);
      if (w && w->window() == target->window() && w->isVisible() && w->isEnabled())
        sameWindow.push_back(c);
    }
    UserControl* owner = UserControl::FindAccessKeyOwner(sameWindow, ch);
    if (!owner) return false;
    owner->SetFocus();
    owner->DispatchAccessKey(static_cast<std::int16_t>(ch.unicode()));
    return true;
  }
};

void InstallAccessKeyFilter() {
  static AccessKeyFilter* filter = nullptr;
  if (filter || !QApplication::instance()) return;
  filter = new AccessKeyFilter;
  filter->setParent(QApplication::instance());
  QApplication::instance()->installEventFilter(filter);
}

}  // namespace

struct UserControl::Window {
  QPointer<ControlWindow> widget;
};

FormControlHost::FormControlHost(Form& form) : form_(form) {
  formWindowCreated_ = form.WindowCreated.Subscribe([this] { HostWindowCreated.Raise(); });
}

QWidget* HostWidgetOf(const ControlHost& host) { return host.HostWidget(); }

QWidget* FormControlHost::HostWidget() const { return form_.Widget(); }

bool FormControlHost::TakesInput() const { return form_.Enabled(); }

// --- UserControl ---

UserControl::UserControl() : dc_(image_), window_(std::make_unique<Window>()) {
  dc_.SetBkColor(backColor_);
  dc_.SetTextColor(foreColor_);
  LiveControls().push_back(this);
}

UserControl::~UserControl() {
  auto& live = LiveControls();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ReleaseCapture(hWnd());
  delete window_->widget.data();
}

void UserControl::AttachTo(ControlHost& host) {
  if (host_ == &host) {
    EnsureWindow();
    return;
  }
  host_ = &host;
  hostWindowCreated_ = host.HostWindowCreated.Subscribe([this] { EnsureWindow(); });
  if (ControlWindow* w = window_->widget.data()) {
    if (QWidget* parent = HostWidgetOf(host)) {
      w->setParent(parent);
      ApplyGeometry();
      w->setVisible(visible_);
    }
  }
  EnsureWindow();
}

Font UserControl::AmbientFont() const { return font_; }

QWidget* UserControl::HostWidget() const {
  const_cast<UserControl*>(this)->EnsureWindow();
  return window_->widget.data();
}

void UserControl::EnsureWindow() {
  if (window_->widget || !host_) return;
  QWidget* parent = HostWidgetOf(*host_);
  if (!parent) return;
  InstallAccessKeyFilter();
  auto* w = new ControlWindow(this, parent);
  window_->widget = w;
  RegisterWindowWidget(w, hWnd());
  w->setEnabled(enabled_);
  w->setToolTip(toolTip_);
  ApplyPointer();
  ApplyGeometry();
  ApplyMask();
  w->setVisible(visible_);
  HostWindowCreated.Raise();  // controls placed on this one
}

void UserControl::setMousePointerState(std::int16_t pointer) {
  mousePointer_ = pointer;
  ApplyPointer();
}

void UserControl::ApplyPointer() {
  ControlWindow* w = window_->widget.data();
  if (!w) return;
  if (mousePointer_ == vbCustom) w->setCursor(Qt::PointingHandCursor);
  else w->unsetCursor();
}

void UserControl::ApplyGeometry() {
  if (ControlWindow* w = window_->widget.data()) w->setGeometry(left_, top_, width_, height_);
}

void UserControl::ApplyMask() {
  ControlWindow* w = window_->widget.data();
  if (!w) return;
  if (!hasRegion_) {
    w->clearMask();
    return;
  }
  QRegion mask;
  const RECT b = region_.Bounds();
  for (std::int32_t y = std::max(0, b.Top); y < std::min(height_, b.Bottom); ++y)
    for (const auto& [x0, x1] : region_.RowSpans(y, width_)) mask += QRect(x0, y, x1 - x0, 1);
  // An empty mask would mean "no mask" to the toolkit; a region that covers nothing hides
  // every pixel instead.
  if (mask.isEmpty()) mask = QRegion(-1, -1, 1, 1);
  w->setMask(mask);
}

void UserControl::Move(std::int32_t left, std::int32_t top) {
  Move(left, top, width_, height_);
}

void UserControl::Move(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const std::int32_t oldW = width_, oldH = height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  EnsureWindow();
  ApplyGeometry();
  if (oldW != width || oldH != height) Resized(oldW, oldH);
}

void UserControl::Resized(std::int32_t /*oldWidth*/, std::int32_t /*oldHeight*/) {
  if (surfaceMade_) image_.Resize(width_, height_, ResolveColor(backColor_));
  ApplyMask();
  // A resize handler may size the control again, which resizes again; a handler that keeps
  // changing the size is cut off rather than left to recurse without end.
  if (resizeDepth_ >= 8) return;
  ++resizeDepth_;
  UserControl_Resize();
  --resizeDepth_;
}

RECT UserControl::ScreenRect() const {
  if (const ControlWindow* w = window_->widget.data()) {
    if (w->parentWidget()) {
      const QPoint p = w->mapToGlobal(QPoint(0, 0));
      return RECT{p.x(), p.y(), p.x() + width_, p.y() + height_};
    }
  }
  return RECT{left_, top_, left_ + width_, top_ + height_};
}

void UserControl::setVisible(bool on) {
  visible_ = on;
  EnsureWindow();
  if (ControlWindow* w = window_->widget.data()) w->setVisible(on);
}

void UserControl::setEnabledState(bool on) {
  enabled_ = on;
  if (!on) {
    buttonsDown_ = 0;
    ReleaseCapture(hWnd());
  }
  if (ControlWindow* w = window_->widget.data()) w->setEnabled(on);
}

void UserControl::ZOrder(std::int32_t position) {
  EnsureWindow();
  if (ControlWindow* w = window_->widget.data()) {
    if (position == 0) w->raise();
    else w->lower();
  }
}

void UserControl::setToolTipText(const QString& text) {
  toolTip_ = text;
  if (ControlWindow* w = window_->widget.data()) w->setToolTip(text);
}

void UserControl::SetFocus() {
  EnsureWindow();
  if (ControlWindow* w = window_->widget.data()) {
    if (w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
  }
}

void UserControl::setSurfaceBackColor(std::uint32_t colour) {
  backColor_ = colour;
  dc_.SetBkColor(colour);
  Cls();
}

void UserControl::setSurfaceForeColor(std::uint32_t colour) {
  foreColor_ = colour;
  dc_.SetTextColor(colour);
}

void UserControl::setSurfaceFont(const Font& font) {
  font_ = font;
  dc_.SetFont(font);
}

void UserControl::Cls() {
  if (surfaceMade_) image_.Fill(ResolveColor(backColor_));
}

Image& UserControl::MadeSurface() const {
  if (!surfaceMade_) {
    surfaceMade_ = true;
    image_.Resize(width_, height_, ResolveColor(backColor_));
  }
  return image_;
}

void UserControl::ShowSurface() {
  EnsureWindow();
  if (ControlWindow* w = window_->widget.data()) w->update();
}

void UserControl::SetWindowRgn(Region region) {
  region_ = std::move(region);
  hasRegion_ = true;
  ApplyMask();
  ShowSurface();
}

void UserControl::ClearWindowRgn() {
  region_ = Region();
  hasRegion_ = false;
  ApplyMask();
}

bool UserControl::HitTest(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return !hasRegion_ || region_.Contains(x, y);
}

void UserControl::SetAccessKeys(const QString& keys) { accessKeys_ = keys.toLower(); }

UserControl* UserControl::FindAccessKeyOwner(const std::vector<UserControl*>& controls,
                                             QChar ch) {
  const QChar lower = ch.toLower();
  for (UserControl* c : controls)
    if (c->Visible() && c->Enabled() && c->accessKeys_.contains(lower)) return c;
  return nullptr;
}

// --- input ---

bool UserControl::TakesInput() const { return enabled_ && (!host_ || host_->TakesInput()); }

void UserControl::DispatchMouseDown(std::int16_t button, std::int16_t shift, float x,
                                    float y) {
  if (!TakesInput()) return;
  buttonsDown_ = static_cast<std::int16_t>(buttonsDown_ | button);
  SetCapture(hWnd());
  UserControl_MouseDown(button, shift, x, y);
}

void UserControl::DispatchMouseMove(std::int16_t button, std::int16_t shift, float x,
                                    float y) {
  if (!TakesInput()) return;
  UserControl_MouseMove(button, shift, x, y);
}

void UserControl::DispatchMouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  if (!TakesInput()) return;
  buttonsDown_ = static_cast<std::int16_t>(buttonsDown_ & ~button);
  if (buttonsDown_ == 0) ReleaseCapture(hWnd());
  UserControl_MouseUp(button, shift, x, y);
}

void UserControl::DispatchDblClick(std::int16_t button, std::int16_t /*shift*/, float /*x*/,
                                   float /*y*/) {
  if (!TakesInput()) return;
  buttonsDown_ = static_cast<std::int16_t>(buttonsDown_ | button);
  UserControl_DblClick();
}

void UserControl::DispatchKeyDown(std::int16_t keyCode, std::int16_t shift, bool /*autoRepeat*/) {
  if (!TakesInput()) return;
  UserControl_KeyDown(keyCode, shift);
}

void UserControl::DispatchKeyUp(std::int16_t keyCode, std::int16_t shift, bool autoRepeat) {
  if (!TakesInput() || autoRepeat) return;
  UserControl_KeyUp(keyCode, shift);
}

void UserControl::DispatchKeyPress(std::int16_t keyAscii) {
  if (!TakesInput()) return;
  UserControl_KeyPress(keyAscii);
}

void UserControl::DispatchFocusIn() {
  if (hasFocus_) return;  // the window came back to the front: the focus never left
  hasFocus_ = true;
  UserControl_EnterFocus();
}

void UserControl::DispatchFocusOut(FocusChange why) {
  if (!hasFocus_ || why != FocusChange::Other) return;
  hasFocus_ = false;
  UserControl_ExitFocus();
}

void UserControl::DispatchAccessKey(std::int16_t keyAscii) {
  if (!TakesInput() || !visible_) return;
  UserControl_AccessKeyPress(keyAscii);
}

}  // namespace platform

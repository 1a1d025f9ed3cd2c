#include "platform/Form.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/DeviceContext.h"
#include "platform/Menu.h"
#include "platform/QtInput.h"
#include "platform/Screen.h"

namespace platform {

// The window of a form. It turns the toolkit's events into window messages for the form's
// procedure and paints the form's background.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* form) : form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    // Forms hear the mouse move with no button held, as the runtime's forms do (hover).
    setMouseTracking(true);
  }
  void Detach() { form_ = nullptr; }
  Form* form() const { return form_; }

 protected:
  bool event(QEvent* e) override {
    // The windowless control under the pointer names itself: a tool says which grip is
    // hovered by setting its tooltip text.
    if (e->type() == QEvent::ToolTip && form_) {
      const auto* help = static_cast<QHelpEvent*>(e);
      const WindowlessControl* c = form_->Scene().ControlAt(static_cast<float>(help->pos().x()),
                                                            static_cast<float>(help->pos().y()));
      const QString text = c ? c->ToolTipText() : QString();
      if (text.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    return QWidget::event(e);
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (form_) form_->OnWindowMessage(WM_MOVE, 0, MakeLParam(geometry().x(), geometry().y()));
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    SendSize();
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) SendSize();
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (form_) {
      form_->QuerySizeLimits();
      form_->ApplyLayered();
    }
  }
  void closeEvent(QCloseEvent* e) override {
    // The window manager's close button is the system menu's Close command.
    e->ignore();
    if (form_) form_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (form_ && e->key() == Qt::Key_Space && e->modifiers() == Qt::AltModifier) {
      form_->ShowSystemMenu(0, 0);
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    if (!form_) return;
    form_->PaintClient(frame_);
    QPainter p(this);
    const QImage view(reinterpret_cast<const uchar*>(frame_.Bits()), frame_.Width(),
                      frame_.Height(), frame_.Width() * 4, QImage::Format_RGBX8888);
    p.drawImage(0, 0, view);
  }
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Down); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Move); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Up); }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // The runtime's order for a double click: down, up, DblClick, then the second up.
    Mouse(e, MouseKind::Down);
    if (form_ && form_->Scene().CaptureHolder() == nullptr) form_->Form_DblClick();
  }

 private:
  enum class MouseKind { Down, Move, Up };

  void Mouse(QMouseEvent* e, MouseKind kind) {
    // A disabled form, its surface and its scene, takes no mouse input.
    if (!form_ || !form_->Enabled()) return;
    Form* form = form_;
    const std::int16_t button = kind == MouseKind::Move ? ButtonBits(e->buttons())
                                                        : ButtonBits(e->button());
    if (kind != MouseKind::Move && button == 0) return;  // a button the program doesn't know
    const std::int16_t shift = ShiftBits(e->modifiers());
    const float x = static_cast<float>(e->position().x());
    const float y = static_cast<float>(e->position().y());
    WindowlessContainer& scene = form->Scene();
    // The scene answers whether a control took the event; otherwise the form's surface did.
    switch (kind) {
      case MouseKind::Down:
        if (!scene.MouseDown(button, shift, x, y)) form->Form_MouseDown(button, shift, x, y);
        break;
      case MouseKind::Move:
        if (!scene.MouseMove(button, shift, x, y)) form->Form_MouseMove(button, shift, x, y);
        break;
      case MouseKind::Up:
        if (!scene.MouseUp(button, shift, x, y)) form->Form_MouseUp(button, shift, x, y);
        break;
    }
  }

  void SendSize() {
    if (!form_) return;
    WPARAM kind = SIZE_RESTORED;
    if (isMinimized()) kind = SIZE_MINIMIZED;
    else if (isMaximized()) kind = SIZE_MAXIMIZED;
    form_->OnWindowMessage(WM_SIZE, kind, MakeLParam(width(), height()));
  }

  Form* form_;
  Image frame_;
};

struct Form::Impl {
  QPointer<FormWindow> window;
  QEventLoop* modalLoop = nullptr;
  bool maskPending = false;
  // The frame around the client area of the normal (restored) window: left, top, right and
  // bottom widths. A maximised window's frame may differ, but placements describe the normal one.
  QMargins normalFrame;

  QMargins CurrentFrame() const {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  QMargins NormalFrame() {
    if (window && !window->isMaximized() && !window->isMinimized()) normalFrame = CurrentFrame();
    return normalFrame;
  }
};

// --- SystemMenu ---

SystemMenu::SystemMenu() {
  items_ = {{MF_STRING, SC_RESTORE, QStringLiteral("&Restore")},
            {MF_STRING, SC_MOVE, QStringLiteral("&Move")},
            {MF_STRING, SC_SIZE, QStringLiteral("&Size")},
            {MF_STRING, SC_MINIMIZE, QStringLiteral("Mi&nimize")},
            {MF_STRING, SC_MAXIMIZE, QStringLiteral("Ma&ximize")},
            {MF_SEPARATOR, 0, QString()},
            {MF_STRING, SC_CLOSE, QStringLiteral("&Close\tAlt+F4")}};
}

void SystemMenu::Append(std::uint32_t flags, WPARAM id, const QString& caption) {
  items_.push_back(Item{flags, id, caption});
}

bool SystemMenu::Enable(WPARAM id, std::uint32_t flags) {
  for (auto& item : items_) {
    if (!item.Separator() && item.id == id) {
      item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
      return true;
    }
  }
  return false;
}

bool SystemMenu::Modify(WPARAM id, std::uint32_t flags, WPARAM newId, const QString& caption) {
  for (auto& item : items_) {
    if (!item.Separator() && item.id == id) {
      item = Item{flags, newId, caption};
      return true;
    }
  }
  return false;
}

const SystemMenu::Item* SystemMenu::Find(WPARAM id) const {
  for (const auto& item : items_) {
    if (!item.Separator() && item.id == id) return &item;
  }
  return nullptr;
}

// --- Form ---

Form::Form() : impl_(std::make_unique<Impl>()) {
  sceneInvalidated_ = scene_.Invalidated.Subscribe([this] {
    if (QWidget* w = Widget()) w->update();
  });
}

void Form::Cls() {
  surface_.Fill(backColor_);
  Refresh();
}

Image& Form::Surface() {
  const std::int32_t w = ScaleWidth();
  const std::int32_t h = ScaleHeight();
  if (surface_.Width() != w || surface_.Height() != h) surface_.Resize(w, h, backColor_);
  return surface_;
}

void Form::PaintClient(Image& frame) {
  frame = Surface();
  DeviceContext dc(frame);
  scene_.Paint(dc);
}

Form::~Form() {
  if (impl_->window) {
    impl_->window->Detach();
    delete impl_->window.data();
  }
  if (loaded_) Application::FormUnloaded(this);
}

QWidget* Form::Widget() const { return impl_->window.data(); }

Form* Form::FromWidget(const QWidget* widget) {
  const QWidget* top = widget ? widget->window() : nullptr;
  if (auto* fw = dynamic_cast<const FormWindow*>(top)) return fw->form();
  return nullptr;
}

void Form::CreateWindow() {
  auto* w = new FormWindow(this);
  impl_->window = w;
  w->setWindowTitle(caption_);
  w->setGeometry(designRect_.Left, designRect_.Top, designRect_.Right - designRect_.Left,
                 designRect_.Bottom - designRect_.Top);
  w->setEnabled(enabled_);
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  QWidget* w = Widget();
  if (!w) return;
  Qt::WindowFlags flags = showInTaskbar_ ? Qt::Window : Qt::Tool;
  if (borderless_) flags |= Qt::FramelessWindowHint;
  if (topmost_) flags |= Qt::WindowStaysOnTopHint;
  if (ClickThrough()) flags |= Qt::WindowTransparentForInput;
  if (w->windowHandle() == nullptr) {
    w->setWindowFlags(flags);
  } else if (w->windowFlags() != flags) {
    // The native window exists: change its flags in place rather than re-creating (and
    // thereby hiding) it.
    w->overrideWindowFlags(flags);
    w->windowHandle()->setFlags(flags);
  }
}

void Form::Load() {
  if (loaded_ || loading_) return;
  loading_ = true;
  CreateWindow();
  loaded_ = true;
  Application::FormLoaded(this);
  WindowCreated.Raise();
  Form_Load();
  loading_ = false;
}

void Form::Show(std::int32_t modal, Form* owner) {
  Load();
  QWidget* w = Widget();
  if (!w) return;
  w->winId();
  if (owner && owner != this) {
    owner->Load();
    if (owner->Widget()) {
      owner->Widget()->winId();
      w->windowHandle()->setTransientParent(owner->Widget()->windowHandle());
    }
  }
  wantVisible_ = true;
  if (modal == vbModal) {
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    impl_->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    impl_->modalLoop = nullptr;
    if (Widget()) Widget()->setWindowModality(Qt::NonModal);
  } else {
    w->show();
  }
}

void Form::EndModalLoop() {
  if (impl_->modalLoop) impl_->modalLoop->exit(0);
}

void Form::Hide() {
  wantVisible_ = false;
  if (Widget()) Widget()->hide();
  EndModalLoop();
}

bool Form::Unload(std::int32_t unloadMode) {
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  std::int16_t cancel = 0;
  Form_QueryUnload(cancel, static_cast<std::int16_t>(unloadMode));
  if (cancel == 0) Form_Unload(cancel);
  if (cancel != 0) {
    unloading_ = false;
    return false;
  }
  if (FormWindow* w = impl_->window.data()) {
    w->Detach();
    w->hide();
    // The unload may run inside one of the window's own event handlers.
    w->deleteLater();
  }
  impl_->window.clear();
  wantVisible_ = false;
  EndModalLoop();
  loaded_ = false;
  unloading_ = false;
  Application::FormUnloaded(this);
  return true;
}

std::int32_t Form::Left() const { return WindowRect().Left; }
std::int32_t Form::Top() const { return WindowRect().Top; }
std::int32_t Form::Width() const { return WindowRect().Right - WindowRect().Left; }
std::int32_t Form::Height() const { return WindowRect().Bottom - WindowRect().Top; }

RECT Form::WindowRect() const {
  if (QWidget* w = Widget()) {
    const QRect r = w->frameGeometry();
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
  }
  return designRect_;
}

POINTAPI Form::NonClientSize() const {
  if (QWidget* w = Widget()) {
    const QRect outer = w->frameGeometry();
    return POINTAPI{outer.width() - w->width(), outer.height() - w->height()};
  }
  return POINTAPI{0, 0};
}

void Form::Move(std::int32_t left, std::int32_t top) {
  Move(left, top, Width(), Height());
}

void Form::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  designRect_ = RECT{left, top, left + width, top + height};
  if (QWidget* w = Widget()) {
    const POINTAPI nc = NonClientSize();
    w->move(left, top);
    w->resize(std::max(width - nc.x, 0), std::max(height - nc.y, 0));
  }
}

std::int32_t Form::ScaleWidth() const {
  if (QWidget* w = Widget()) return w->width();
  return designRect_.Right - designRect_.Left;
}

std::int32_t Form::ScaleHeight() const {
  if (QWidget* w = Widget()) return w->height();
  return designRect_.Bottom - designRect_.Top;
}

RECT Form::ClientRect() const { return RECT{0, 0, ScaleWidth(), ScaleHeight()}; }

POINTAPI Form::ClientToScreen(POINTAPI p) const {
  if (QWidget* w = Widget()) {
    const QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
    return POINTAPI{g.x(), g.y()};
  }
  return POINTAPI{p.x + designRect_.Left, p.y + designRect_.Top};
}

void Form::setCaption(const QString& caption) {
  caption_ = caption;
  if (QWidget* w = Widget()) w->setWindowTitle(caption);
}

void Form::setBackColor(std::uint32_t colour) {
  // As in the runtime, a new back colour clears what was drawn.
  backColor_ = colour;
  Cls();
}

bool Form::Visible() const {
  if (QWidget* w = Widget()) return w->isVisible();
  return false;
}

void Form::setVisible(bool on) {
  if (on) Show();
  else Hide();
}

std::int32_t Form::WindowState() const {
  if (QWidget* w = Widget()) {
    if (w->windowState() & Qt::WindowMinimized) return vbMinimized;
    if (w->windowState() & Qt::WindowMaximized) return vbMaximized;
  }
  return vbNormal;
}

void Form::setWindowState(std::int32_t state) {
  QWidget* w = Widget();
  if (!w) return;
  Qt::WindowStates s = Qt::WindowNoState;
  if (state == vbMinimized) s = Qt::WindowMinimized;
  else if (state == vbMaximized) s = Qt::WindowMaximized;
  w->setWindowState(s);
}

void Form::setTopmost(bool on) {
  topmost_ = on;
  ApplyWindowFlags();
}

void Form::setEnabled(bool on) {
  enabled_ = on;
  if (QWidget* w = Widget()) w->setEnabled(on);
}

bool Form::ClickThrough() const {
  return (exStyle_ & WS_EX_LAYERED) != 0 && (exStyle_ & WS_EX_TRANSPARENT) != 0;
}

void Form::setExStyle(std::int32_t style) {
  exStyle_ = style;
  ApplyWindowFlags();
  ApplyLayered();
}

void Form::SetLayeredAttributes(std::uint32_t colorKey, std::uint8_t alpha, std::uint32_t flags) {
  layered_ = LayeredAttributes{colorKey, alpha, flags};
  ApplyLayered();
}

void Form::ApplyLayered() {
  QWidget* w = Widget();
  if (!w) return;
  const bool layered = (exStyle_ & WS_EX_LAYERED) != 0;
  // Uniform opacity needs a compositing manager; without one the window stays opaque.
  const bool alpha = layered && (layered_.flags & LWA_ALPHA) != 0;
  w->setWindowOpacity(alpha ? layered_.alpha / 255.0 : 1.0);
  if (layered && (layered_.flags & LWA_COLORKEY) != 0) {
    if (!impl_->maskPending) {
      impl_->maskPending = true;
      // After the window has painted what it currently shows.
      QTimer::singleShot(0, w, [this] { ApplyColorKeyMask(); });
    }
  } else if (!w->mask().isEmpty()) {
    w->clearMask();
  }
}

void Form::ApplyColorKeyMask() {
  impl_->maskPending = false;
  QWidget* w = Widget();
  if (!w) return;
  const bool keyed = (exStyle_ & WS_EX_LAYERED) != 0 && (layered_.flags & LWA_COLORKEY) != 0;
  if (!keyed) return;
  // Pixels of the key colour are cut out of the window's shape: invisible and
  // click-through, with or without a compositor.
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const std::uint32_t bgr = ResolveColor(layered_.colorKey);
  const QRgb key = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  const QBitmap mask = QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor));
  QRegion shape(mask);
  if (shape.isEmpty()) shape = QRegion(-1, -1, 1, 1);  // everything keyed out
  w->setMask(shape);
}

WINDOWPLACEMENT Form::GetPlacement() const {
  WINDOWPLACEMENT wp;
  QWidget* w = Widget();
  if (!w) {
    wp.rcNormalPosition = designRect_;
    return wp;
  }
  const QRect normal = (w->isMaximized() || w->isMinimized()) ? w->normalGeometry() : w->geometry();
  const QRect outer = normal.marginsAdded(impl_->NormalFrame());
  wp.rcNormalPosition =
      RECT{outer.x(), outer.y(), outer.x() + outer.width(), outer.y() + outer.height()};
  switch (WindowState()) {
    case vbMinimized: wp.showCmd = SW_SHOWMINIMIZED; break;
    case vbMaximized: wp.showCmd = SW_SHOWMAXIMIZED; break;
    default: wp.showCmd = SW_SHOWNORMAL; break;
  }
  return wp;
}

void Form::SetPlacement(const WINDOWPLACEMENT& placement) {
  const RECT& r = placement.rcNormalPosition;
  QWidget* w = Widget();
  if (!w) {
    designRect_ = r;
    return;
  }
  const bool wasVisible = w->isVisible();
  const QMargins frame = impl_->NormalFrame();
  if (WindowState() != vbNormal) w->setWindowState(Qt::WindowNoState);
  const QRect client = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).marginsRemoved(frame);
  w->setGeometry(client.x(), client.y(), std::max(client.width(), 0), std::max(client.height(), 0));
  if (placement.showCmd == SW_SHOWMAXIMIZED) w->setWindowState(Qt::WindowMaximized);
  else if (placement.showCmd == SW_SHOWMINIMIZED) w->setWindowState(Qt::WindowMinimized);
  if (!wasVisible && w->isVisible()) w->hide();
}

WindowProc Form::SetWindowProc(WindowProc proc) {
  WindowProc previous = proc_;
  proc_ = proc ? proc : &Form::RuntimeWindowProc;
  if (Widget()) QuerySizeLimits();
  return previous;
}

LRESULT Form::SendMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return proc_(this, message, wParam, lParam);
}

void Form::OnWindowMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  SendMessage(message, wParam, lParam);
  if (message == WM_SIZE) ApplyLayered();
}

MINMAXINFO Form::QuerySizeLimits() {
  // The window system's own proposal, which the procedure may change.
  const RECT work = WorkArea();
  const RECT virt = VirtualScreen();
  MINMAXINFO info;
  info.ptMaxSize = POINTAPI{work.Right - work.Left, work.Bottom - work.Top};
  info.ptMaxPosition = POINTAPI{0, 0};
  info.ptMinTrackSize = POINTAPI{1, 1};
  info.ptMaxTrackSize = POINTAPI{std::max(virt.Right - virt.Left, 1) + 12,
                                 std::max(virt.Bottom - virt.Top, 1) + 12};
  SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (QWidget* w = Widget()) {
    const POINTAPI nc = NonClientSize();
    const int minW = std::max(info.ptMinTrackSize.x - nc.x, 0);
    const int minH = std::max(info.ptMinTrackSize.y - nc.y, 0);
    const int maxW = std::clamp(info.ptMaxTrackSize.x - nc.x, minW, QWIDGETSIZE_MAX);
    const int maxH = std::clamp(info.ptMaxTrackSize.y - nc.y, minH, QWIDGETSIZE_MAX);
    w->setMinimumSize(minW, minH);
    w->setMaximumSize(maxW, maxH);
  }
  return info;
}

void Form::ShowSystemMenu(std::int32_t x, std::int32_t y) {
  if (!Widget()) return;
  // The menu answers positions in the model (from 1): commands are any WPARAM.
  PopupMenu menu;
  const auto& items = systemMenu_.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Separator()) menu.AppendSeparator();
    else menu.AppendItem(static_cast<std::int32_t>(i + 1), items[i].caption,
                         MenuItemState{!items[i].Enabled(), false});
  }
  const std::int32_t chosen = menu.Track(ClientToScreen(POINTAPI{x, y}));
  if (chosen <= 0 || !Widget()) return;
  const auto index = static_cast<std::size_t>(chosen - 1);
  if (index < systemMenu_.Items().size()) SendMessage(WM_SYSCOMMAND, systemMenu_.Items()[index].id, 0);
}

void Form::Refresh() {
  if (QWidget* w = Widget()) {
    w->update();
    ApplyLayered();
  }
}

LRESULT Form::RuntimeWindowProc(Form* window, std::uint32_t message, WPARAM wParam,
                                LPARAM lParam) {
  if (!window) return 0;
  switch (message) {
    case WM_SIZE:
      window->Form_Resize();
      return 0;
    case WM_CLOSE:
      window->Unload(vbFormControlMenu);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT CallWindowProc(WindowProc previous, Form* window, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam) {
  if (previous) return previous(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT DefWindowProc(Form* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (!window || message != WM_SYSCOMMAND) return 0;
  QWidget* w = window->Widget();
  // The low four bits of a system command are the system's own.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: window->SendMessage(WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: window->setWindowState(vbMinimized); break;
    case SC_MAXIMIZE: window->setWindowState(vbMaximized); break;
    case SC_RESTORE: window->setWindowState(vbNormal); break;
    case SC_MOVE:
      if (w && w->windowHandle()) w->windowHandle()->startSystemMove();
      break;
    case SC_SIZE:
      if (w && w->windowHandle())
        w->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
      break;
    default: break;
  }
  return 0;
}

}  // namespace platform

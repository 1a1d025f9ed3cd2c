#include "platform/Form.h"

#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QHideEvent>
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
#include <optional>

#include "platform/AltDrags.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Compositor.h"
#include "platform/DeviceContext.h"
#include "platform/DirectWindow.h"
#include "platform/Input.h"
#include "platform/KeyPreview.h"
#include "platform/Menu.h"
#include "platform/QtInput.h"
#include "platform/Screen.h"
#include "platform/ShapeMask.h"
#include "platform/UserControl.h"
#include "platform/WindowHints.h"
#include "platform/X11Window.h"

namespace platform {

namespace {
// A top-level window's outer rectangle: its frame's, as the toolkit knows it. The toolkit
// reads the frame's widths from the window manager's frame window; under openbox, on a busy
// machine, it has answered a frame of 1 x 1 for a window of 791 x 633 and kept that
// answer for seconds: widths below zero. A frame never lies inside its window, so the
// window's own rectangle stands in for such a frame, and sizes worked out from it do not
// collapse to nothing or grow by the window's width.
QRect OuterGeometry(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return outer.contains(inner) ? outer : inner;
}
}  // namespace

// The window of a form. It turns the toolkit's events into window messages for the form's
// procedure and paints the form's background.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* form) : form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    // Forms hear the mouse move with no button held, for the hover feedback.
    setMouseTracking(true);
    // A hovered control explains itself whether or not its window is the active one: the
    // worksheet and the magnifier are seldom active, and a tooltip must not wait for a click.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    // Without the toolkit's picture the window has no paint engine: the form's composed
    // picture goes to the X window as it is (PutPicture).
    onWindow_ = form->DrawsStraightToWindow() && x11::TakesPlainImages();
    if (onWindow_) setAttribute(Qt::WA_PaintOnScreen, true);
  }
  void Detach() { form_ = nullptr; }
  Form* form() const { return form_; }
  // The picture as last painted: the surface with the scene over it.
  const Image& Frame() const { return frame_; }
  const RECT& LastArea() const { return lastArea_; }

 protected:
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
    if (e->type() != QEvent::WindowStateChange) return;
    // A fixed dialog is never left minimised: with no taskbar it could not be found again,
    // and its owner would stay blocked.
    if (form_ && form_->FixedDialog() && isMinimized()) {
      showNormal();
      return;
    }
    SendSize();
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // Sent by a show after the toolkit's raise and before the map.
    if (form_ && !e->spontaneous()) form_->StackBelowShownOwnedForms();
    if (form_) {
      form_->QuerySizeLimits();
      form_->ApplyLayered();
      if (form_->TakesAltDrags()) x11::KeepAltDrags(internalWinId(), true);
      form_->VisibleChanged.Raise(true);
    }
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // A hidden window hears no release: it holds the mouse no longer.
    if (form_) ReleaseCapture(HandleOf(form_));
    x11::KeepAltDrags(internalWinId(), false);
    if (form_) form_->VisibleChanged.Raise(false);  // hidden, or minimised
  }
  void closeEvent(QCloseEvent* e) override {
    // The window manager's close button is the system menu's Close command.
    e->ignore();
    if (form_) form_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // A form whose preview watches its keys has had this one delivered there already.
    if (form_ && !KeyPreview::Watches(*form_)) {
      if (std::int16_t keyCode = VirtualKeyFromQtKey(e->key())) {
        std::int16_t shift = ShiftBits(e->modifiers());
        form_->Form_KeyDown(keyCode, shift);
        return;
      }
    }
    QWidget::keyPressEvent(e);
  }
  // The window draws itself (no paint engine of the toolkit's) when it has no picture kept
  // by the toolkit.
  QPaintEngine* paintEngine() const override {
    return onWindow_ ? nullptr : QWidget::paintEngine();
  }
  void paintEvent(QPaintEvent* e) override {
    if (!form_) return;
    // Only the part the toolkit asks for is composed and copied. Images keep their words in
    // the window's own format, so the copy to the window is a copy of memory.
    const QRect dirty = e->rect();
    lastArea_ = RECT{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1};
    std::optional<QPainter> p;
    if (!onWindow_) p.emplace(this);
    if (form_->WindowRgn() && form_->ComposesRegionOnly()) {
      PaintRegionPieces(p ? &*p : nullptr, e->region(), dirty);
      return;
    }
    if (!form_->ComposesFrame()) {
      // Nothing is drawn over the surface: it goes to the window as it is.
      PutPicture(p ? &*p : nullptr, e->region(), form_->Surface(), dirty, dirty.topLeft(), false);
      form_->KeyedPainted();
      return;
    }
    RECT area{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1};
    // A frame of another size keeps nothing of earlier paints: all of it is composed.
    if (frame_.Width() != width() || frame_.Height() != height()) area = RECT{0, 0, width(), height()};
    lastArea_ = area;
    form_->PaintClient(frame_, area);
    if (form_->KeyedByAlpha()) {
      // Key pixels become transparent; the compositor shows what lies below.
      KeyToAlpha(frame_, form_->layered_.colorKey, area, keyed_);
      PutPicture(p ? &*p : nullptr, e->region(), keyed_, dirty, dirty.topLeft(), true);
    } else {
      PutPicture(p ? &*p : nullptr, e->region(), frame_, dirty, dirty.topLeft(), false);
    }
    form_->KeyedPainted();
  }
  bool event(QEvent* e) override {
    // Windowless controls have no window of their own: the form asks its scene.
    if (e->type() == QEvent::ToolTip && form_) {
      auto* help = static_cast<QHelpEvent*>(e);
      const QString text = form_->Scene().ToolTipAt(static_cast<float>(help->pos().x()),
                                                    static_cast<float>(help->pos().y()));
      if (text.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    return QWidget::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Down); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Move); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, MouseKind::Up); }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // A double click reaches the form as down, up, DblClick, then the second up.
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
    // The pressed window holds the mouse capture until its last button is up, as the system
    // gives it to a window pressed on its surface or on a windowless control: other windows'
    // hover feedback asks for it. A move with no button held ends a capture whose release was
    // missed (a window manager took the pointer).
    if (kind == MouseKind::Down) SetCapture(HandleOf(form));
    else if (e->buttons() == Qt::NoButton) ReleaseCapture(HandleOf(form));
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

  // Shows the part `part` of `picture` at `at` of the window: through the toolkit's painter
  // inside the paint's `region`, or straight to the X window when the toolkit keeps no picture
  // of it. A picture `keyed` carries its own alpha (premultiplied; the key transparent).
  void PutPicture(QPainter* p, const QRegion& region, const Image& picture, const QRect& part,
                  QPoint at, bool keyed) {
    if (!p) {
      painter_.Put(static_cast<x11::NativeWindow>(internalWinId()), picture,
                   RECT{part.left(), part.top(), part.right() + 1, part.bottom() + 1}, at.x(),
                   at.y(), !keyed);
      return;
    }
    if (keyed) {
      const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                        picture.Height(), picture.Width() * 4,
                        QImage::Format_ARGB32_Premultiplied);
      p->setCompositionMode(QPainter::CompositionMode_Source);
      DrawImagePart(*p, at, view, part, region);
    } else {
      DrawImagePart(*p, at, ImageView(picture), part, region);
    }
  }

  // Each rectangle of the window region inside `dirty` composed on its own: the window
  // never needs a picture of its whole size, and the pixels outside the region (which the
  // server never shows) are neither drawn nor copied.
  void PaintRegionPieces(QPainter* p, const QRegion& region, const QRect& dirty) {
    const bool alpha = form_->KeyedByAlpha();
    for (const ShapeRect& r : RegionRects(*form_->WindowRgn(), width(), height())) {
      const QRect piece = QRect(r.x, r.y, r.width, r.height) & dirty;
      if (piece.isEmpty()) continue;
      if (piece_.Width() != piece.width() || piece_.Height() != piece.height())
        piece_ = Image(piece.width(), piece.height());
      {
        DeviceContext dc(piece_);
        dc.SetOrigin(-piece.left(), -piece.top());
        form_->PaintRegionPiece(dc);
      }
      const QRect whole(0, 0, piece.width(), piece.height());
      if (alpha) {
        KeyToAlpha(piece_, form_->layered_.colorKey, RECT{0, 0, piece.width(), piece.height()},
                   keyed_);
        PutPicture(p, region, keyed_, whole, piece.topLeft(), true);
      } else {
        PutPicture(p, region, piece_, whole, piece.topLeft(), false);
      }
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
  Image keyed_;  // the frame with the key made transparent, under a compositor
  RECT lastArea_;
  Image piece_;  // one rectangle of the window region (ComposesRegionOnly)
  bool onWindow_ = false;   // the toolkit keeps no picture: paints go straight to the window
  x11::WindowPainter painter_;
};

struct Form::Impl {
  QPointer<FormWindow> window;
  QEventLoop* modalLoop = nullptr;
  bool argbVisual = false;  // the native window was made with an alpha channel
  // The key's shape: one rebuild per pass of the event loop, however many paints it saw.
  bool keyShapePending = false;
  // The window a repaint of part of the scene is to be measured for (a window made again
  // drops the call, and is not waited for).
  QPointer<QWidget> sceneAreaPendingFor;
  ShapeRects keyRects;
  ShapeRects lastKeyRects;  // what the server has, to skip handing over the same shape
  bool keyRectsSent = false;
  x11::ShapeKind keyRectsKind = x11::ShapeKind::Bounding;  // which shape of which window
  x11::NativeWindow keyRectsWindow = 0;                    // they went to
  x11::NativeWindow contentsKeptFor = 0;  // the window the server keeps the pixels of
  bool keepPending = false;               // ApplyKeptContents follows on the next pass
  // The bounding and the input shape the server has from ApplyShape, so that the same shape
  // is not sent again (a form applies its shapes at every move, resize and show). A key's
  // shape, sent elsewhere, leaves the kind it went to unknown here.
  struct SentShape {
    x11::NativeWindow window = 0;
    bool cleared = false;
    ShapeRects rects;
    bool Is(x11::NativeWindow id, bool clear, const ShapeRects& r) const {
      return window == id && cleared == clear && (clear || rects == r);
    }
  };
  SentShape sentBounding, sentInput;
  SentShape& Sent(x11::ShapeKind kind) {
    return kind == x11::ShapeKind::Input ? sentInput : sentBounding;
  }
  std::unique_ptr<QObject> moveResize;  // the pointer-following fallback of BeginMoveResize
  // The frame around the client area of the normal (restored) window: left, top, right and
  // bottom widths. A maximised window's frame may differ, but placements describe the normal one.
  QMargins normalFrame;
  // The outer size of a placement restored before the window manager had framed the
  // window, when the frame's widths were still unknown: the client is sized to it again
  // once they are, so that a saved placement does not grow by the frame at every start.
  std::optional<QSize> pendingOuterSize;
  // Bounds that a restored placement must keep once the frame is known (KeepInsideWhenFramed).
  std::optional<QRect> pendingBounds;

  void ApplyPendingOuterSize() {
    if (!pendingOuterSize || !window || window->isMaximized() || window->isMinimized()) return;
    const QMargins frame = CurrentFrame();
    if (frame.isNull()) return;
    const QSize outer = *pendingOuterSize;
    pendingOuterSize.reset();
    window->resize(std::max(outer.width() - frame.left() - frame.right(), 0),
                   std::max(outer.height() - frame.top() - frame.bottom(), 0));
  }

  // Once the frame is known, and after the form's own answer to it (which may widen or move
  // the window), the whole window goes inside the bounds of its restored placement.
  void ApplyPendingBounds() {
    if (!pendingBounds || !window || window->isMaximized() || window->isMinimized()) return;
    const QMargins frame = CurrentFrame();
    if (frame.isNull()) return;
    const QRect bounds = *pendingBounds;
    pendingBounds.reset();
    FitInto(bounds, QRect(OuterGeometry(*window).topLeft(), window->size().grownBy(frame)),
            frame);
  }

  // Moves the window whose outer rectangle is `outer` inside bounds, after shrinking it to
  // them where it is larger (as far as its size limits let it).
  void FitInto(const QRect& bounds, QRect outer, const QMargins& frame) {
    const int width = std::min(outer.width(), bounds.width());
    const int height = std::min(outer.height(), bounds.height());
    if (width != outer.width() || height != outer.height()) {
      window->resize(std::max(width - frame.left() - frame.right(), 0),
                     std::max(height - frame.top() - frame.bottom(), 0));
      outer.setSize(QSize(width, height));
    }
    int left = outer.left();
    int top = outer.top();
    if (left + width > bounds.left() + bounds.width()) left = bounds.left() + bounds.width() - width;
    if (left < bounds.left()) left = bounds.left();
    if (top + height > bounds.top() + bounds.height()) top = bounds.top() + bounds.height() - height;
    if (top < bounds.top()) top = bounds.top();
    // A top-level widget's position is that of its frame.
    if (left != outer.left() || top != outer.top()) window->move(left, top);
  }

  QMargins CurrentFrame() const {
    const QRect outer = OuterGeometry(*window);
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  QMargins NormalFrame() {
    if (window && !window->isMaximized() && !window->isMinimized()) normalFrame = CurrentFrame();
    return normalFrame;
  }
};

// Moving or sizing a window by following the pointer, where no window manager does it: from
// the press until the button is released, within the window procedure's size limits. The
// pointer's events go to it alone meanwhile, as to the system's own move loop.
class PointerFollower : public QObject {
 public:
  PointerFollower(Form* form, Form::SizeEdge edge, QPoint start, Qt::MouseButton button)
      : form_(form), edge_(edge), start_(start), button_(button),
        startRect_(form->WindowRect()), limits_(form->QuerySizeLimits()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (QWidget* w = form->Widget()) w->grabMouse();
  }
  ~PointerFollower() override { Finish(); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (done_) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
        Follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Follow(mouse->globalPosition().toPoint());
        if (mouse->button() == button_ || mouse->buttons() == Qt::NoButton) Finish();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      default:
        return false;
    }
  }

 private:
  using Edge = Form::SizeEdge;

  void Follow(QPoint at) {
    const std::int32_t dx = at.x() - start_.x();
    const std::int32_t dy = at.y() - start_.y();
    RECT r = startRect_;
    if (edge_ == Edge::Move) {
      form_->Move(r.Left + dx, r.Top + dy);
      return;
    }
    const auto clampW = [&](std::int32_t v) {
      return std::clamp(v, limits_.ptMinTrackSize.x,
                        std::max(limits_.ptMinTrackSize.x, limits_.ptMaxTrackSize.x));
    };
    const auto clampH = [&](std::int32_t v) {
      return std::clamp(v, limits_.ptMinTrackSize.y,
                        std::max(limits_.ptMinTrackSize.y, limits_.ptMaxTrackSize.y));
    };
    const bool left = edge_ == Edge::Left || edge_ == Edge::TopLeft || edge_ == Edge::BottomLeft;
    const bool right =
        edge_ == Edge::Right || edge_ == Edge::TopRight || edge_ == Edge::BottomRight;
    const bool top = edge_ == Edge::Top || edge_ == Edge::TopLeft || edge_ == Edge::TopRight;
    const bool bottom =
        edge_ == Edge::Bottom || edge_ == Edge::BottomLeft || edge_ == Edge::BottomRight;
    // The opposite side stays where it was.
    if (left) r.Left = r.Right - clampW(r.Right - (r.Left + dx));
    if (right) r.Right = r.Left + clampW(r.Right + dx - r.Left);
    if (top) r.Top = r.Bottom - clampH(r.Bottom - (r.Top + dy));
    if (bottom) r.Bottom = r.Top + clampH(r.Bottom + dy - r.Top);
    form_->Move(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }

  void Finish() {
    if (done_) return;
    done_ = true;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    if (QWidget* w = form_->Widget()) w->releaseMouse();
  }

  Form* form_;
  Edge edge_;
  QPoint start_;
  Qt::MouseButton button_;
  RECT startRect_;
  MINMAXINFO limits_;
  bool done_ = false;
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

namespace {
std::vector<Form*> OwnedForms(const Form* owner);
x11::NativeWindow NativeId(const Form* form);
}  // namespace

// --- Form ---

Form::Form() : impl_(std::make_unique<Impl>()) {
  // The repaint a scene change asks for also brings the key's shape up to date.
  sceneInvalidated_ = scene_.Invalidated.Subscribe([this] {
    QWidget* w = Widget();
    if (!w) return;
    if (!SceneRepaintsPart()) {
      w->update();
      return;
    }
    // The area is measured once, after the pass's changes (a drag step moves a tool's parts
    // one by one, each asking for a repaint).
    if (impl_->sceneAreaPendingFor == w) return;
    impl_->sceneAreaPendingFor = w;
    FormWindow* const fw = impl_->window.data();
    QMetaObject::invokeMethod(
        w,
        [this, fw] {
          // An unloaded form's window lives on until its deferred delete, detached from the
          // form, which may be gone by then.
          if (fw->form() != this) return;
          impl_->sceneAreaPendingFor = nullptr;
          QWidget* window = Widget();
          if (!window) return;
          const RECT r = SceneRepaintArea();
          if (!IsEmptyRect(r))
            window->update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        },
        Qt::QueuedConnection);
  });
  // One subscription for all forms: their order among themselves is what is restored.
  static const Event<>::Subscription windowManagerChanged =
      WindowManagerChanged().Subscribe(&Form::RestackTopmostForms);
  compositorChanged_ = CompositorChanged().Subscribe([this] {
    // A compositor that starts or stops switches a keyed window between alpha and mask.
    if (QWidget* w = Widget()) {
      ApplyLayered();
      w->update();
    }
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

bool Form::ComposesFrame() const {
  // A colour-keyed form keeps its composed picture, which its shape is made from.
  return !scene_.Controls().empty() || (layered_.flags & LWA_COLORKEY) != 0;
}

void Form::PaintClient(Image& frame, const RECT& dirty) {
  // The frame is the surface with the windowless scene drawn over it, made again inside
  // `dirty` only; outside it the frame keeps what earlier paints made there.
  const Image& surface = Surface();
  if (frame.Width() != surface.Width() || frame.Height() != surface.Height()) {
    frame = surface;
  } else {
    DeviceContext copy(frame);
    copy.BitBlt(dirty.Left, dirty.Top, dirty.Right - dirty.Left, dirty.Bottom - dirty.Top,
                surface, dirty.Left, dirty.Top, SRCCOPY);
  }
  DeviceContext dc(frame);
  dc.IntersectClip(dirty);
  scene_.Paint(dc);
}

Form::~Form() {
  impl_->moveResize.reset();
  if (impl_->window) {
    impl_->window->Detach();
    delete impl_->window.data();
  }
  if (loaded_) Application::FormUnloaded(this);
}

QWidget* Form::Widget() const { return impl_->window.data(); }

void Form::SettleDirectMoves() {
  if (direct_ != nullptr) direct_->Settle();
}

std::uintptr_t Form::hWnd() const {
  const QWidget* w = Widget();
  return w ? static_cast<std::uintptr_t>(w->internalWinId()) : 0;
}

namespace {

// The window system's keys of every form, seen before the window or the control with the
// focus sees them: one filter for the whole program, since the key goes to the focused
// control's own window.
class SystemKeys : public QObject {
 public:
  using QObject::QObject;
  static void Install() {
    static SystemKeys* filter = nullptr;
    if (filter || !qApp) return;
    filter = new SystemKeys(qApp);
    qApp->installEventFilter(filter);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    const SystemKey which = SystemKeyOf(*static_cast<QKeyEvent*>(event));
    if (which == SystemKey::None) return false;
    Form* form = Form::FromWidget(static_cast<QWidget*>(object));
    if (!form) return false;
    if (which == SystemKey::Menu) form->ShowSystemMenu(0, 0);
    else form->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
};

}  // namespace

Form* Form::FromWidget(const QWidget* widget) {
  const QWidget* top = widget ? widget->window() : nullptr;
  if (auto* fw = dynamic_cast<const FormWindow*>(top)) return fw->form();
  return nullptr;
}

void Form::CreateWindow() {
  SystemKeys::Install();
  auto* w = new FormWindow(this);
  impl_->window = w;
  w->setWindowTitle(caption_);
  w->setGeometry(designRect_.Left, designRect_.Top, designRect_.Right - designRect_.Left,
                 designRect_.Bottom - designRect_.Top);
  w->setEnabled(enabled_);
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  SettleDirectMoves();
  QWidget* w = Widget();
  if (!w) return;
  Qt::WindowFlags flags = showInTaskbar_ ? Qt::Window : Qt::Tool;
  if (fixedDialog_) {
    // Only the title and the close button: a minimised modal dialog, with no taskbar to
    // bring it back from, would leave its owner blocked out of sight.
    flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
            Qt::WindowCloseButtonHint;
  }
  if (borderless_) flags |= Qt::FramelessWindowHint;
  if (topmost_) flags |= Qt::WindowStaysOnTopHint;
  if (ClickThrough()) flags |= Qt::WindowTransparentForInput;
  if (overrideRedirect_) {
    flags |= Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
             Qt::WindowDoesNotAcceptFocus;
  }
  if (w->windowHandle() == nullptr) {
    w->setWindowFlags(flags);
  } else if (w->windowFlags() != flags) {
    // The native window exists: change its flags in place rather than re-creating (and
    // thereby hiding) it. The toolkit writes its own window types and Motif hints with the
    // flags, and a round trip of its own sends them on at once; ours follow while the server
    // holds the window manager, which so never reads the toolkit's alone (openbox would show
    // a minimise button on the window until ours came).
    const bool toolbarType = WantsToolbarType();
    std::optional<x11::ServerGrab> grab;
    if (toolbarType) grab.emplace();
    w->overrideWindowFlags(flags);
    w->windowHandle()->setFlags(flags);
    ApplyFrameHints(toolbarType);
  }
}

// Openbox offers minimise on every dialog and tool window, and maximise on every sizable one,
// whatever the Motif hints ask; only a toolbar's window type drops both.
bool Form::WantsToolbarType() const {
  return (fixedDialog_ || !controlBox_) && x11::WindowManagerNamed("Openbox");
}

// What the toolkit's flags cannot say to the window manager. The toolkit writes the window
// types and the title again whenever the flags or the caption change, so this follows them.
void Form::ApplyFrameHints() {
  QWidget* w = Widget();
  if (!w || !w->windowHandle() || overrideRedirect_) return;
  ApplyFrameHints(WantsToolbarType());
}

void Form::ApplyFrameHints(bool toolbarType) {
  QWidget* w = Widget();
  if (!w || !w->windowHandle() || overrideRedirect_) return;
  if (toolbarType) {
    // The usual type follows for every window manager that does not know the first.
    SetWindowTypes(w, {"_NET_WM_WINDOW_TYPE_TOOLBAR",
                       fixedDialog_ ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_UTILITY",
                       "_NET_WM_WINDOW_TYPE_NORMAL"});
  }
  if (caption_.isEmpty()) SetEmptyTitle(w);
  if (!moveable_) {
    // Neither moved nor sized by the user through the window manager; the program places it.
    SetMotifHints(w, 0, borderless_ ? 0u : kMwmDecorBorder | kMwmDecorTitle);
  } else if (!controlBox_) {
    // A title bar (with no button in it) and sizing handles while it has a caption; without
    // one only a border: a window manager that is asked for handles alone gives a title bar.
    SetMotifHints(w, kMwmFuncMove | kMwmFuncResize,
                  caption_.isEmpty() ? kMwmDecorBorder
                                     : kMwmDecorBorder | kMwmDecorResizeHandle | kMwmDecorTitle);
  }
}

void Form::setControlBox(bool on) {
  controlBox_ = on;
  ApplyFrameHints();
}

void Form::setMoveable(bool on) {
  moveable_ = on;
  ApplyFrameHints();
}

void Form::setFixedDialog(bool on) {
  fixedDialog_ = on;
  ApplyWindowFlags();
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

namespace {

// The toolkit reads the widget's attribute only when the native window is made; the native
// window's own property tells it at each show whether to leave the focus alone.
void SetShowWithoutActivating(QWidget* w, bool on) {
  w->setAttribute(Qt::WA_ShowWithoutActivating, on);
  if (QWindow* window = w->windowHandle()) window->setProperty("_q_showWithoutActivating", on);
}

}  // namespace

void Form::PrepareNativeWindow() {
  QWidget* w = Widget();
  if (!w) return;
  if (w->windowHandle() == nullptr) {
    ApplyWindowFlags();
    // The visual is chosen once, when the native window is made: a keyed form gets one with
    // an alpha channel, for the time a compositor runs.
    if (ColorKeyed()) w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->winId();
    impl_->argbVisual = w->windowHandle() && w->windowHandle()->format().hasAlpha();
  }
  // Also when another form made the native window (an owner for its owned window).
  if (!w->isVisible()) ApplyFrameHints();
}

void Form::SetOwner(Form* owner) {
  QWidget* w = Widget();
  if (!w || !owner || owner == this) return;
  owner->Load();
  if (owner->Widget()) {
    owner->Widget()->winId();
    w->windowHandle()->setTransientParent(owner->Widget()->windowHandle());
  }
}

void Form::ShowWithoutActivation(Form* owner) {
  SettleDirectMoves();
  Load();
  QWidget* w = Widget();
  if (!w) return;
  PrepareNativeWindow();
  PrimeKeyShape();
  SetOwner(owner);
  wantVisible_ = true;
  if (!showInTaskbar_ && !w->isVisible()) MarkSkipTaskbar(w);
  SetShowWithoutActivating(w, true);
  w->show();
  RaiseShownOwnedForms();
  KeepOthersAbove();
}

// Owned windows lie above their owner. A window manager keeps them there once it knows the
// owner, but not a window shown before its owner was (a magnifier restored at start-up,
// before the worksheet appears): the owner, mapped later, would cover it.
void Form::RaiseShownOwnedForms() {
  for (Form* owned : OwnedForms(this)) {
    if (owned->Visible()) owned->RaiseWithoutActivation();
  }
}

namespace {

// `form` and the shown windows it owns, directly or through other owned windows, each with its
// depth below `form` (0 for `form` itself).
std::vector<std::pair<int, Form*>> OwnedGroup(Form* form) {
  std::vector<std::pair<int, Form*>> group{{0, form}};
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (Form* owned : OwnedForms(group[i].second)) {
      const bool known = std::any_of(group.begin(), group.end(),
                                     [&](const auto& entry) { return entry.second == owned; });
      if (!known && owned->Visible() && NativeId(owned) != 0) group.emplace_back(group[i].first + 1, owned);
    }
  }
  return group;
}

// Without a window manager: `form` and its shown owned windows go on top of every other
// window, each owned window above its owner, keeping their order otherwise. The moves never take
// an owner above a window it owns, not even for a moment another program could see: the top
// one rises first, every other one goes directly below the one placed before it.
void RaiseWithOwnedForms(Form* form) {
  const std::vector<std::pair<int, Form*>> group = OwnedGroup(form);
  std::vector<x11::NativeWindow> ids;
  for (const auto& entry : group) ids.push_back(NativeId(entry.second));
  if (ids.size() > 1) ids = x11::InStackOrder(ids);
  const auto depthOf = [&](x11::NativeWindow id) {
    for (const auto& entry : group) {
      if (NativeId(entry.second) == id) return entry.first;
    }
    return 0;
  };
  std::stable_sort(ids.begin(), ids.end(),
                   [&](x11::NativeWindow a, x11::NativeWindow b) { return depthOf(a) < depthOf(b); });
  x11::Raise(ids.back());
  for (std::size_t i = ids.size() - 1; i-- > 0;) x11::StackBelow(ids[i], ids[i + 1]);
}

}  // namespace

// Without a window manager a window maps on top of its siblings, over the windows it owns
// that were shown before it (a magnifier restored at start-up, before the worksheet appears),
// until the raises that follow the map; placed below the lowest of them while still unmapped,
// it appears where it belongs. A window manager stacks a new window by its own rules.
void Form::StackBelowShownOwnedForms() {
  if (NativeId(this) == 0 || x11::WindowManagerRunning()) return;
  std::vector<x11::NativeWindow> owned;
  for (const auto& entry : OwnedGroup(this)) {
    if (entry.second != this) owned.push_back(NativeId(entry.second));
  }
  if (!owned.empty()) x11::StackBelow(NativeId(this), x11::InStackOrder(owned).front());
}

void Form::Show(std::int32_t modal, Form* owner) {
  SettleDirectMoves();
  Load();
  QWidget* w = Widget();
  if (!w) return;
  PrepareNativeWindow();
  PrimeKeyShape();
  SetShowWithoutActivating(w, overrideRedirect_);
  const bool owned = owner && owner != this;
  if (owned) {
    SetOwner(owner);
  } else if (modal == vbModal) {
    // An owner of an earlier show must not stay blocked by this one.
    w->windowHandle()->setTransientParent(nullptr);
  }
  wantVisible_ = true;
  if (!showInTaskbar_ && !w->isVisible()) MarkSkipTaskbar(w);
  if (modal == vbModal) {
    // An owned dialog blocks its owner chain only; one without an owner blocks every window.
    w->setWindowModality(owned ? Qt::WindowModal : Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    impl_->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    impl_->modalLoop = nullptr;
    if (Widget()) Widget()->setWindowModality(Qt::NonModal);
  } else {
    w->show();
    RaiseShownOwnedForms();
    KeepOthersAbove();
  }
}

void Form::EndModalLoop() {
  if (impl_->modalLoop) impl_->modalLoop->exit(0);
}

void Form::Hide() {
  SettleDirectMoves();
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
  SettleDirectMoves();
  impl_->moveResize.reset();
  ReleaseCapture(HandleOf(this));
  x11::KeepAltDrags(hWnd(), false);
  if (FormWindow* w = impl_->window.data()) {
    w->Detach();
    w->hide();
    // The unload may run inside one of the window's own event handlers.
    w->deleteLater();
  }
  impl_->window.clear();
  // The old window's pending shape and store updates are dropped with it; a new window
  // starts afresh.
  impl_->keyShapePending = false;
  impl_->keepPending = false;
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
    const QRect r = OuterGeometry(*w);
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
  }
  return designRect_;
}

POINTAPI Form::NonClientSize() const {
  if (QWidget* w = Widget()) {
    const QRect outer = OuterGeometry(*w);
    return POINTAPI{outer.width() - w->width(), outer.height() - w->height()};
  }
  return POINTAPI{0, 0};
}

void Form::Move(std::int32_t left, std::int32_t top) {
  Move(left, top, Width(), Height());
}

void Form::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  SettleDirectMoves();
  width = std::max(width, 0);
  height = std::max(height, 0);
  designRect_ = RECT{left, top, left + width, top + height};
  if (QWidget* w = Widget()) {
    const POINTAPI nc = NonClientSize();
    impl_->pendingOuterSize.reset();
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

RECT Form::LastPaintedArea() const {
  const auto* w = impl_->window.data();
  return w ? w->LastArea() : RECT{};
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
  const bool titleBarChanges = !controlBox_ && caption.isEmpty() != caption_.isEmpty();
  caption_ = caption;
  if (QWidget* w = Widget()) {
    w->setWindowTitle(caption);
    // The toolkit has just named an untitled window after the application.
    if (caption.isEmpty() && w->windowHandle()) SetEmptyTitle(w);
  }
  if (titleBarChanges) ApplyFrameHints();
}

void Form::setBackColor(std::uint32_t colour) {
  // A new back colour clears what was drawn.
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
  SettleDirectMoves();
  QWidget* w = Widget();
  if (!w) return;
  // Only a window manager minimises a window on an X server. Without one the request would
  // change nothing on the screen and leave the window only believing itself minimised.
  if (state == vbMinimized && x11::Available() && !x11::WindowManagerRunning()) return;
  Qt::WindowStates s = Qt::WindowNoState;
  if (state == vbMinimized) s = Qt::WindowMinimized;
  else if (state == vbMaximized) s = Qt::WindowMaximized;
  w->setWindowState(s);
}


namespace {

// The loaded forms whose windows `owner` owns (Show with an owner), bottom to top as the
// toolkit lists them.
std::vector<Form*> OwnedForms(const Form* owner) {
  std::vector<Form*> owned;
  const QWidget* ow = owner->Widget();
  if (!ow || !ow->windowHandle()) return owned;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    Form* form = Form::FromWidget(top);
    if (form && form != owner && top->windowHandle() &&
        top->windowHandle()->transientParent() == ow->windowHandle()) {
      owned.push_back(form);
    }
  }
  return owned;
}

x11::NativeWindow NativeId(const Form* form) {
  const QWidget* w = form ? form->Widget() : nullptr;
  return w ? static_cast<x11::NativeWindow>(w->internalWinId()) : 0;
}

}  // namespace

void Form::setTopmost(bool on) {
  topmost_ = on;
  ApplyWindowFlags();
  if (on) RaiseWithoutActivation();
  // As the owner goes, so go its owned windows, which stay above it.
  for (Form* owned : OwnedForms(this)) owned->setTopmost(on);
}

void Form::RaiseWithoutActivation() {
  SettleDirectMoves();
  QWidget* w = Widget();
  if (!w) return;
  if (NativeId(this) == 0) {
    w->raise();
    return;
  }
  // A restack request: neither the toolkit nor the window manager moves the focus for it.
  if (x11::WindowManagerRunning()) {
    x11::Raise(NativeId(this));
    for (Form* owned : OwnedForms(this)) owned->RaiseWithoutActivation();
  } else {
    RaiseWithOwnedForms(this);
  }
  KeepOthersAbove();
}

// Without a window manager nothing keeps the stacking: after one of the program's windows
// rose or appeared, the topmost ones rise again (unless it is topmost itself), and then the
// forms that stay above it or above any of those.
void Form::KeepOthersAbove() {
  if (NativeId(this) == 0) return;
  const auto staysAbove = [](const Form* upper, const Form* lower) {
    return std::find(upper->staysAbove_.begin(), upper->staysAbove_.end(), lower) !=
           upper->staysAbove_.end();
  };
  std::vector<Form*> shown;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    Form* form = Form::FromWidget(top);
    if (form && form != this && top->isVisible()) shown.push_back(form);
  }
  const auto risesAgain = [&](const Form* f) { return (!topmost_ && f->topmost_) || staysAbove(f, this); };
  if (std::none_of(shown.begin(), shown.end(), risesAgain) || x11::WindowManagerRunning()) return;
  const auto raise = [](Form* form) { RaiseWithOwnedForms(form); };
  std::vector<const Form*> risen{this};
  for (Form* form : shown) {
    if (topmost_ || !form->topmost_) continue;
    raise(form);
    risen.push_back(form);
  }
  for (Form* form : shown) {
    if (std::any_of(risen.begin(), risen.end(), [&](const Form* r) { return staysAbove(form, r); }))
      raise(form);
  }
}

void Form::RestackTopmostForms() {
  // A dying window manager hands the windows back to the screen in an order of its own, in
  // which another program's window may lie above the worksheet; a new one takes them as it
  // finds them.
  std::vector<x11::NativeWindow> windows;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    Form* form = Form::FromWidget(top);
    if (form && form->topmost_ && top->isVisible() && NativeId(form) != 0) {
      windows.push_back(NativeId(form));
    }
  }
  x11::RaiseInStackOrder(windows);
  // Then the forms that stay above others, as every raise without a window manager keeps them.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    Form* form = Form::FromWidget(top);
    if (form && !form->staysAbove_.empty() && top->isVisible() && NativeId(form) != 0) {
      x11::Raise(NativeId(form));
      for (Form* owned : OwnedForms(form)) x11::Raise(NativeId(owned));
    }
  }
}

void Form::InsertAfter(Form* other) {
  if (!other || other == this || NativeId(this) == 0 || NativeId(other) == 0) return;
  // Owned windows stay above their owner: they go below `other` first, top one first, and
  // the owner below the lowest of them (a window manager that moves a window's group along
  // with it then has nothing to undo).
  x11::NativeWindow above = NativeId(other);
  const std::vector<Form*> owned = OwnedForms(this);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (NativeId(*it) == 0) continue;
    x11::StackBelow(NativeId(*it), above);
    above = NativeId(*it);
  }
  x11::StackBelow(NativeId(this), above);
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

bool Form::ColorKeyed() const {
  return (exStyle_ & WS_EX_LAYERED) != 0 && (layered_.flags & LWA_COLORKEY) != 0;
}

bool Form::KeyedByAlpha() const {
  return ColorKeyed() && impl_->argbVisual && CompositorActive();
}

void Form::setServerKeepsPixels(bool on) {
  serverKeepsPixels_ = on;
  ApplyLayered();
}

bool Form::KeyedByMask() const { return ColorKeyed() && !windowRgn_ && !KeyedByAlpha(); }

void Form::ApplyLayered() {
  QWidget* w = Widget();
  if (!w) return;
  const bool layered = (exStyle_ & WS_EX_LAYERED) != 0;
  // Uniform opacity needs a compositing manager; without one the window stays opaque.
  const bool alpha = layered && (layered_.flags & LWA_ALPHA) != 0;
  const qreal opacity = alpha ? layered_.alpha / 255.0 : 1.0;
  if (w->windowOpacity() != opacity) w->setWindowOpacity(opacity);
  ApplyShape();
  // What the server keeps follows on the next pass of the event loop, once the pass has
  // sized the window: the server makes a kept window's store again at every resize (about
  // 1.5 ms of its time for a window of the screen's size), and start-up sizes, places and
  // nudges the worksheet and its frame after showing them, all in front of the main
  // window's mapping. Changes within one pass come to one update; a store asked for a
  // mapped window takes its pixels over without an exposure.
  FormWindow* const fw = impl_->window.data();
  if (impl_->keepPending || !fw) return;
  impl_->keepPending = true;
  QTimer::singleShot(0, fw, [this, fw] {
    // An unloaded form's window lives on until its deferred delete, detached from the form,
    // which may be gone by then.
    if (fw->form() != this) return;
    impl_->keepPending = false;
    ApplyKeptContents();
  });
}

// A window whose picture is kept and shown as it is (no compositor) has the server keep its
// pixels too: what a window moving over it uncovers is put back by the server, with no
// exposure for the program to answer. A compositor keeps every window's pixels already.
void Form::ApplyKeptContents() {
  QWidget* w = Widget();
  const auto id = w ? static_cast<x11::NativeWindow>(w->internalWinId()) : 0;
  const bool keep = id != 0 && serverKeepsPixels_ && ComposesFrame() && !CompositorActive();
  if (keep != (impl_->contentsKeptFor == id && id != 0)) {
    x11::KeepContents(id, keep);
    impl_->contentsKeptFor = keep ? id : 0;
  }
}

// The window's two shapes, from its state:
//   bounding: the window region; else the key's mask (without a compositor); else all.
//   input:    nothing when click-through; else the bounding shape, except that an alpha-keyed
//             window (whose bounding shape is all of it) takes no clicks on key pixels.
// The key's shapes depend on the picture and follow each paint (UpdateKeyShape).
void Form::ApplyShape() {
  QWidget* w = Widget();
  const x11::NativeWindow id = w ? static_cast<x11::NativeWindow>(w->internalWinId()) : 0;
  if (id == 0) return;
  // A key's bounding shape stays on the server while the window stays keyed by its mask; any
  // other shape set here replaces what the server had. Without a compositor each change of a
  // many-rectangle shape costs the server a repaint of everything around it.
  if (windowRgn_ || !KeyedByMask()) impl_->keyRectsSent = false;
  const auto apply = [&](x11::ShapeKind kind, bool clear, ShapeRects rects) {
    Impl::SentShape& sent = impl_->Sent(kind);
    if (sent.Is(id, clear, rects)) return;
    if (clear) x11::ClearShape(id, kind);
    else x11::SetShape(id, kind, rects);
    sent.window = id;
    sent.cleared = clear;
    sent.rects = std::move(rects);
  };
  if (windowRgn_) {
    apply(x11::ShapeKind::Bounding, false, RegionRects(*windowRgn_, ScaleWidth(), ScaleHeight()));
  } else if (!KeyedByMask()) {
    apply(x11::ShapeKind::Bounding, true, {});
  }
  apply(x11::ShapeKind::Input, !ClickThrough(), {});
  if (ColorKeyed() && !windowRgn_) {
    if (KeyedByMask()) {
      UpdateKeyShape();  // the picture as last painted; the next paint brings it up to date
    } else {
      KeyedPainted();
    }
  }
}

void Form::KeyedPainted() {
  if (!ColorKeyed() || windowRgn_ || impl_->keyShapePending) return;
  if (KeyedByAlpha() && ClickThrough()) return;  // no input shape to follow the picture
  FormWindow* const w = impl_->window.data();
  if (!w) return;
  impl_->keyShapePending = true;
  QTimer::singleShot(0, w, [this, w] {
    if (w->form() == this) UpdateKeyShape();
  });
}

// Whether the server already has the key's rectangles just built as that shape of the window.
bool Form::KeyShapeOnServer(x11::NativeWindow id, x11::ShapeKind kind) const {
  return impl_->keyRectsSent && impl_->keyRectsWindow == id && impl_->keyRectsKind == kind &&
         impl_->keyRects == impl_->lastKeyRects;
}

void Form::KeyShapeSent(x11::NativeWindow id, x11::ShapeKind kind) {
  impl_->Sent(kind) = Impl::SentShape{};
  impl_->keyRectsSent = true;
  impl_->keyRectsWindow = id;
  impl_->keyRectsKind = kind;
}

// Pixels of the key colour are cut out of the window's shape (no compositor: invisible and
// click-through) or only out of its input shape (a compositor draws them transparent).
void Form::UpdateKeyShape() {
  impl_->keyShapePending = false;
  auto* w = impl_->window.data();
  const x11::NativeWindow id = w ? static_cast<x11::NativeWindow>(w->internalWinId()) : 0;
  if (id == 0 || !ColorKeyed() || windowRgn_) return;
  const Image& frame = w->Frame();
  if (frame.Width() != w->width() || frame.Height() != w->height()) return;  // not painted yet
  KeyMaskRects(frame, layered_.colorKey, impl_->keyRects);
  const x11::ShapeKind kind = KeyedByMask() ? x11::ShapeKind::Bounding : x11::ShapeKind::Input;
  if (KeyShapeOnServer(id, kind)) return;
  if (kind == x11::ShapeKind::Input && ClickThrough()) return;
  x11::SetShape(id, kind, impl_->keyRects);
  std::swap(impl_->keyRects, impl_->lastKeyRects);
  KeyShapeSent(id, kind);
}

// Before a keyed window first appears: its shape from the picture it is about to paint, so
// that it never shows a rectangle of the key colour.
void Form::PrimeKeyShape() {
  auto* w = impl_->window.data();
  if (!w || w->isVisible() || !KeyedByMask() || w->internalWinId() == 0) return;
  Image picture;
  PaintClient(picture, ClientRect());
  KeyMaskRects(picture, layered_.colorKey, impl_->keyRects);
  const auto id = static_cast<x11::NativeWindow>(w->internalWinId());
  if (KeyShapeOnServer(id, x11::ShapeKind::Bounding)) return;
  x11::SetShape(id, x11::ShapeKind::Bounding, impl_->keyRects);
  std::swap(impl_->keyRects, impl_->lastKeyRects);
  KeyShapeSent(id, x11::ShapeKind::Bounding);
}

void Form::BeginMoveResize(SizeEdge edge, POINTAPI screenPoint, std::int16_t button) {
  SettleDirectMoves();
  QWidget* w = Widget();
  if (!w || !w->windowHandle()) return;
  impl_->moveResize.reset();
  // The move loop takes the rest of the press: the control that began it gets no release,
  // so it must not keep the mouse.
  scene_.ReleaseCapture();
  ReleaseCapture(HandleOf(this));
  // The window manager's move/resize request carries the left button; it is only asked
  // when it says it takes the request (a dead one's leftover hints do not count).
  if (button == vbLeftButton && x11::WindowManagerSupports("_NET_WM_MOVERESIZE")) {
    QWindow* window = w->windowHandle();
    bool started = false;
    switch (edge) {
      case SizeEdge::Move: started = window->startSystemMove(); break;
      case SizeEdge::Left: started = window->startSystemResize(Qt::LeftEdge); break;
      case SizeEdge::Top: started = window->startSystemResize(Qt::TopEdge); break;
      case SizeEdge::Right: started = window->startSystemResize(Qt::RightEdge); break;
      case SizeEdge::Bottom: started = window->startSystemResize(Qt::BottomEdge); break;
      case SizeEdge::TopLeft:
        started = window->startSystemResize(Qt::TopEdge | Qt::LeftEdge);
        break;
      case SizeEdge::TopRight:
        started = window->startSystemResize(Qt::TopEdge | Qt::RightEdge);
        break;
      case SizeEdge::BottomLeft:
        started = window->startSystemResize(Qt::BottomEdge | Qt::LeftEdge);
        break;
      case SizeEdge::BottomRight:
        started = window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    }
    if (started) return;
  }
  Qt::MouseButton qtButton = Qt::LeftButton;
  if (button == vbRightButton) qtButton = Qt::RightButton;
  else if (button == vbMiddleButton) qtButton = Qt::MiddleButton;
  impl_->moveResize = std::make_unique<PointerFollower>(
      this, edge, QPoint(screenPoint.x, screenPoint.y), qtButton);
}

void Form::SetWindowRgn(std::optional<Region> region) {
  windowRgn_ = std::move(region);
  ApplyShape();
  if (QWidget* w = Widget()) w->update();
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
  SettleDirectMoves();
  const RECT& r = placement.rcNormalPosition;
  QWidget* w = Widget();
  if (!w) {
    designRect_ = r;
    return;
  }
  const bool wasVisible = w->isVisible();
  const QMargins frame = impl_->NormalFrame();
  const QSize currentOuter = OuterGeometry(*w).size();
  if (WindowState() != vbNormal) w->setWindowState(Qt::WindowNoState);
  const QRect client = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).marginsRemoved(frame);
  w->setGeometry(client.x(), client.y(), std::max(client.width(), 0), std::max(client.height(), 0));
  // Before the first framing the window's outer size is its client size, so a placement of
  // that same size is the window's own (nothing was restored) and must not lose the frame.
  const QSize outer(r.Right - r.Left, r.Bottom - r.Top);
  if (frame.isNull() && outer != currentOuter) impl_->pendingOuterSize = outer;
  else impl_->pendingOuterSize.reset();
  if (placement.showCmd == SW_SHOWMAXIMIZED) w->setWindowState(Qt::WindowMaximized);
  else if (placement.showCmd == SW_SHOWMINIMIZED) setWindowState(vbMinimized);
  if (!wasVisible && w->isVisible()) w->hide();
}

void Form::KeepInsideWhenFramed(const RECT& bounds) {
  SettleDirectMoves();
  impl_->pendingBounds = QRect(bounds.Left, bounds.Top, std::max(bounds.Right - bounds.Left, 0),
                               std::max(bounds.Bottom - bounds.Top, 0));
  impl_->ApplyPendingBounds();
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
  // The window manager's frame shows up as a move of the client: then a restored
  // placement's outer size is made good.
  if (message == WM_MOVE || message == WM_SIZE) impl_->ApplyPendingOuterSize();
  SendMessage(message, wParam, lParam);
  if (message == WM_MOVE || message == WM_SIZE) impl_->ApplyPendingBounds();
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
  // The paint brings a colour key's shape along.
  if (QWidget* w = Widget()) w->update();
}

void Form::Refresh(const RECT& r) {
  if (QWidget* w = Widget()) w->update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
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
    case SC_SIZE:
      if (w) {
        const QPoint at = QCursor::pos();
        window->BeginMoveResize((wParam & 0xFFF0) == SC_MOVE ? Form::SizeEdge::Move
                                                             : Form::SizeEdge::BottomRight,
                                POINTAPI{at.x(), at.y()});
      }
      break;
    default: break;
  }
  return 0;
}

}  // namespace platform

#pragma once
// Top-level windows of the program ("forms"). A form keeps its state (caption, colour,
// geometry, styles) whether or not its window exists; Load creates the window and runs
// Form_Load, Unload runs Form_QueryUnload and Form_Unload and destroys the window.
//
// Every window message passes through the form's window procedure, which the program may
// replace (SetWindowProc) to filter moves, sizes, size-limit queries and system commands;
// the built-in procedure maps them onto the form's handlers and the window system.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Image.h"
#include "platform/MouseHook.h"  // the hook chain once lived here
#include "platform/Region.h"
#include "platform/Windowless.h"
#include "platform/WinTypes.h"

class QWidget;

namespace platform {

class DirectWindow;

namespace x11 {
enum class ShapeKind;
}

// The window's system menu, as the program sees it. X11 lets no program add items to the
// window manager's own menu, so the layer shows this model as a pop-up on the window itself
// (Alt+Space, or ShowSystemMenu). A chosen item reaches the window procedure as WM_SYSCOMMAND.
class SystemMenu {
 public:
  struct Item {
    std::uint32_t flags = MF_STRING;  // MF_SEPARATOR, MF_GRAYED
    WPARAM id = 0;
    QString caption;
    bool Separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool Enabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
  };

  SystemMenu();
  void Append(std::uint32_t flags, WPARAM id, const QString& caption);
  // Sets MF_GRAYED/MF_DISABLED of the item with the given command; false when there is none.
  bool Enable(WPARAM id, std::uint32_t flags);
  bool Modify(WPARAM id, std::uint32_t flags, WPARAM newId, const QString& caption);
  const Item* Find(WPARAM id) const;
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

struct LayeredAttributes {
  std::uint32_t colorKey = 0;
  std::uint8_t alpha = 255;
  std::uint32_t flags = 0;  // LWA_COLORKEY | LWA_ALPHA
  friend bool operator==(const LayeredAttributes&, const LayeredAttributes&) = default;
};

class Form {
 public:
  Form();
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // --- life cycle ---
  void Load();  // creates the window and runs Form_Load; nothing when loaded
  bool IsLoaded() const { return loaded_; }
  // Shows the form (loading it first). A modal show returns when the form is hidden or
  // unloaded. An owner keeps the form above it; a modal form with an owner blocks only the
  // owner chain, one without an owner every other window.
  void Show(std::int32_t modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // Asks Form_QueryUnload and Form_Unload; false when one of them cancelled.
  bool Unload(std::int32_t unloadMode = vbFormCode);

  // --- stacking and showing without taking the focus ---
  // Shows the form (loading it first) and leaves the focus where it is. An owner keeps the
  // form above it, as with Show.
  void ShowWithoutActivation(Form* owner = nullptr);
  // Puts the window on top of the others (its owned windows above it) without activating it.
  void RaiseWithoutActivation();
  // Puts the window directly below `other` in the stacking order, its owned windows between
  // the two, without activating either. Nothing when either has no window.
  void InsertAfter(Form* other);
  // Design-time property, taking effect when the window is created: a window the window
  // manager never sees (no frame, no placement, never the focus), for one-pixel lines such
  // as a cross-hair.
  bool OverrideRedirect() const { return overrideRedirect_; }
  void setOverrideRedirect(bool on) { overrideRedirect_ = on; }
  // Design-time property, taking effect when the window is created: the toolkit keeps no
  // picture of the window; what the form composes goes straight to the X window, and an
  // exposure is painted again from the form's own pictures. For a large form with no child
  // windows whose own picture serves (a window-sized picture fewer). Without an X server the
  // toolkit paints as for any form.
  bool DrawsStraightToWindow() const { return drawsStraightToWindow_; }
  void setDrawsStraightToWindow(bool on) { drawsStraightToWindow_ = on; }
  // Whether the server is asked to keep the pixels of a window whose picture the form keeps
  // (see ApplyLayered); on by default. A window that stays above the others and changes
  // every few milliseconds gains nothing from it: every picture put would go into the kept
  // copy and from there to the screen, and every move would paint the whole copy anew.
  bool ServerKeepsPixels() const { return serverKeepsPixels_; }
  void setServerKeepsPixels(bool on);

  // --- shape ---
  // The window shows and takes the mouse only inside the region (client pixels); nullopt
  // gives the whole window back. A form whose shape is known uses this instead of a colour
  // key. Click-through still takes no mouse input anywhere.
  void SetWindowRgn(std::optional<Region> region);
  const std::optional<Region>& WindowRgn() const { return windowRgn_; }
  // Whether the colour key is drawn as transparent pixels of an ARGB window (a compositor
  // runs) rather than cut out as a shape mask.
  bool KeyedByAlpha() const;

  // --- moving and sizing by the user ---
  enum class SizeEdge { Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
  // Moves the window (Move) or sizes it from an edge or corner while the pointer moves, until
  // the button is released, as a drag on the window's frame does. Called from a press of
  // that button at `screenPoint`. The window manager does it when it can; otherwise the
  // layer follows the pointer itself within the window procedure's size limits. Either way
  // the window procedure sees the moves and sizes.
  void BeginMoveResize(SizeEdge edge, POINTAPI screenPoint, std::int16_t button = 1);

  // --- geometry, pixels; Left/Top/Width/Height are the outer frame ---
  std::int32_t Left() const;
  std::int32_t Top() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  void Move(std::int32_t left, std::int32_t top);
  void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t ScaleWidth() const;  // client area
  std::int32_t ScaleHeight() const;
  RECT WindowRect() const;           // outer frame on the screen
  RECT ClientRect() const;           // {0, 0, ScaleWidth, ScaleHeight}
  POINTAPI ClientToScreen(POINTAPI p) const;
  // The size of the window frame around the client area (0 without a window manager).
  POINTAPI NonClientSize() const;

  // --- appearance and state ---
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t colour);
  bool Visible() const;
  void setVisible(bool on);
  std::int32_t WindowState() const;
  void setWindowState(std::int32_t state);
  bool Topmost() const { return topmost_; }
  void setTopmost(bool on);
  // Where no window manager keeps the stacking, this form's window stays above the windows of
  // `lower`: whenever the program shows or raises one of them, this one rises above it again.
  void setStaysAbove(std::vector<const Form*> lower) { staysAbove_ = std::move(lower); }
  // Design-time properties: take effect when the window is created.
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool on) { showInTaskbar_ = on; }
  bool Borderless() const { return borderless_; }
  void setBorderless(bool on) { borderless_ = on; }
  // A dialog of a fixed size: the window manager is told it is a dialog (kept above its
  // owner), with neither a minimise nor a maximise button. Applied at once when it changes.
  bool FixedDialog() const { return fixedDialog_; }
  void setFixedDialog(bool on);
  // Without a control box the window (a tool window) has no buttons in its title bar: no
  // close, minimise or maximise; and an empty caption leaves it without a title bar at all,
  // only its border. Applied at once when it changes.
  bool ControlBox() const { return controlBox_; }
  void setControlBox(bool on);
  // Whether the user can move the window through the window manager (its title bar, Alt with
  // a drag, its window menu). The program's own Move always works. Applied at once.
  bool Moveable() const { return moveable_; }
  void setMoveable(bool on);
  // Design-time property: a press with Alt held reaches the window itself, also where the
  // window manager takes Alt with a drag for moving windows. Tools snap with Alt.
  bool TakesAltDrags() const { return takesAltDrags_; }
  void setTakesAltDrags(bool on) { takesAltDrags_ = on; }
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);

  // --- extended styles and layered attributes (kept as state, applied to the window) ---
  std::int32_t ExStyle() const { return exStyle_; }
  void setExStyle(std::int32_t style);
  LayeredAttributes GetLayeredAttributes() const { return layered_; }
  void SetLayeredAttributes(std::uint32_t colorKey, std::uint8_t alpha, std::uint32_t flags);
  // Click-through: the window takes no mouse input and clicks reach what lies below.
  bool ClickThrough() const;

  // --- placement ---
  WINDOWPLACEMENT GetPlacement() const;
  // Sets the normal rectangle and the state; never changes whether the window is visible.
  void SetPlacement(const WINDOWPLACEMENT& placement);
  // A window manager's frame is known only once it has framed the window: from then on the
  // window, frame included, is kept inside bounds (moved, and shrunk where it is larger),
  // once. A window already framed is fitted at once; where no frame ever comes (no window
  // manager), the rectangle as placed stands.
  void KeepInsideWhenFramed(const RECT& bounds);

  // --- messages ---
  // Replaces the window procedure and returns the previous one.
  WindowProc SetWindowProc(WindowProc proc);
  WindowProc CurrentWindowProc() const { return proc_; }
  LRESULT SendMessage(std::uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Asks the window procedure for the size limits and applies its answer to the window.
  MINMAXINFO QuerySizeLimits();
  SystemMenu& GetSystemMenu() { return systemMenu_; }
  // Pops the system menu up at a client position.
  void ShowSystemMenu(std::int32_t x, std::int32_t y);
  void Refresh();
  // Repaints the part r of the client area (client pixels) through the toolkit.
  void Refresh(const RECT& r);

  // --- the client area's contents ---
  // The persistent drawing surface, the size of the client area: what the form draws stays
  // until it is cleared. New pixels, when the window grows, take the back colour.
  Image& Surface();
  void Cls();
  // The windowless controls drawn over the surface, which get the mouse before the form.
  WindowlessContainer& Scene() { return scene_; }

  // Raised when Load has created the window, before Form_Load runs.
  Event<> WindowCreated;
  // Raised when the window has been shown (true) or hidden or minimised (false): a form's
  // timer that only serves what the window shows can rest meanwhile.
  Event<bool> VisibleChanged;

  // The built-in window procedure: maps messages onto the form's handlers and defaults.
  static LRESULT RuntimeWindowProc(Form* window, std::uint32_t message, WPARAM wParam,
                                   LPARAM lParam);

  // The native window's id (an X window), 0 while the form has none.
  std::uintptr_t hWnd() const;

  // The window; for platform code only (other layers cannot include QtWidgets anyway).
  QWidget* Widget() const;
  static Form* FromWidget(const QWidget* widget);
  // The part of the client area the window's last paint composed and put (client pixels).
  RECT LastPaintedArea() const;
  // The DirectWindow that moves this window past the toolkit, or null: before the toolkit
  // changes the window, the form has it hand the window back (DirectWindow::Settle).
  void SetDirectWindow(DirectWindow* direct) { direct_ = direct; }

 protected:
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(std::int16_t& /*cancel*/, std::int16_t /*unloadMode*/) {}
  virtual void Form_Unload(std::int16_t& /*cancel*/) {}
  virtual void Form_Resize() {}
  // Mouse on the form's own surface (not on a windowless control), client pixels. Button is
  // the button that changed (MouseMove: all held buttons): 1 left, 2 right, 4 middle; Shift
  // holds 1 Shift, 2 Ctrl, 4 Alt.
  virtual void Form_MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/,
                              float /*y*/) {}
  virtual void Form_MouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/,
                              float /*y*/) {}
  virtual void Form_MouseUp(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/,
                            float /*y*/) {}
  virtual void Form_DblClick() {}
  // A key pressed while the form's own window has the keyboard focus (virtual-key code; Shift
  // bits as for the mouse). Setting KeyCode to 0 marks the key as used.
  virtual void Form_KeyDown(std::int16_t& /*keyCode*/, std::int16_t& /*shift*/) {}
  // Composes the client area inside `dirty` (client pixels) into `frame`: by default the
  // surface with the scene over it. A form that keeps cached layers of its scene, or draws a
  // frame of its own, composes itself. Outside `dirty` the frame keeps what earlier paints
  // made there.
  virtual void PaintClient(Image& frame, const RECT& dirty);
  // Whether a change of the scene now needs only part of the client area painted again
  // (SceneRepaintArea) rather than all of it. The area is asked once per pass of the event
  // loop, after every change of that pass, and only that part goes to the window.
  virtual bool SceneRepaintsPart() const { return false; }
  virtual RECT SceneRepaintArea() { return ClientRect(); }
  // A form with a window region that leaves most of it out (a ring) may answer true and draw
  // itself through PaintRegionPiece instead: each rectangle of the region is drawn on its own
  // into `dc`, whose origin is the client area's top-left and whose picture covers only that
  // rectangle, so that no picture of the window's whole size is made.
  virtual bool ComposesRegionOnly() const { return false; }
  virtual void PaintRegionPiece(DeviceContext& /*dc*/) {}

 private:
  friend class FormWindow;
  friend LRESULT DefWindowProc(Form*, std::uint32_t, WPARAM, LPARAM);
  void CreateWindow();
  void SetOwner(Form* owner);
  void ApplyWindowFlags();
  void ApplyFrameHints();
  void ApplyFrameHints(bool toolbarType);
  bool WantsToolbarType() const;
  void ApplyLayered();
  void ApplyKeptContents();
  bool ColorKeyed() const;
  bool KeyedByMask() const;
  void PrepareNativeWindow();
  void ApplyShape();
  void KeyedPainted();
  void UpdateKeyShape();
  void PrimeKeyShape();
  bool KeyShapeOnServer(unsigned long window, x11::ShapeKind kind) const;
  void KeyShapeSent(unsigned long window, x11::ShapeKind kind);
  void KeepOthersAbove();
  void RaiseShownOwnedForms();
  void StackBelowShownOwnedForms();
  // After the window manager went away or another one came: the topmost windows rise above
  // every other window again, in the order they have among themselves.
  static void RestackTopmostForms();
  void OnWindowMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam);
  void EndModalLoop();
  // Whether the window shows a composed frame (surface and scene) rather than the surface.
  bool ComposesFrame() const;
  // The toolkit learns where direct moves left the window before it changes the window.
  void SettleDirectMoves();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
  bool loading_ = false;
  bool unloading_ = false;
  QString caption_;
  std::uint32_t backColor_ = 0x8000000F;  // button face
  bool topmost_ = false;
  std::vector<const Form*> staysAbove_;
  bool showInTaskbar_ = true;
  bool borderless_ = false;
  bool fixedDialog_ = false;
  bool controlBox_ = true;
  bool moveable_ = true;
  bool takesAltDrags_ = false;
  bool enabled_ = true;
  bool overrideRedirect_ = false;
  bool drawsStraightToWindow_ = false;
  bool serverKeepsPixels_ = true;
  bool wantVisible_ = false;
  std::int32_t exStyle_ = 0;
  LayeredAttributes layered_;
  WindowProc proc_ = &Form::RuntimeWindowProc;
  SystemMenu systemMenu_;
  RECT designRect_{0, 0, 320, 240};
  Image surface_;
  WindowlessContainer scene_;
  Event<>::Subscription sceneInvalidated_;
  Event<>::Subscription compositorChanged_;
  std::optional<Region> windowRgn_;
  DirectWindow* direct_ = nullptr;
};

// A form with one shared instance: created and loaded on first use by instance(), asked
// about without creating it by loaded(), unloaded explicitly by unload().
// `Base` is Form or a form class shared by several forms; its constructors are T's to call.
template <typename T, typename Base = Form>
class SingleForm : public Base {
 public:
  using Base::Base;
  static T& instance() {
    auto& form = Slot();
    if (!form) form = std::make_unique<T>();
    form->Load();
    return *form;
  }
  static bool loaded() { return Slot() && Slot()->IsLoaded(); }
  static void unload() {
    if (loaded()) Slot()->Unload();
  }

 private:
  // Never destroyed at exit: a form outlives the statics that its controls and windows use
  // (it is made after them), and the process ends once the last form is unloaded anyway.
  static std::unique_ptr<T>& Slot() {
    static auto* form = new std::unique_ptr<T>();
    return *form;
  }
};

// The previous procedure of a replaced one, or the system default.
LRESULT CallWindowProc(WindowProc previous, Form* window, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam);
// What the window system does by itself: system commands (close, minimise, maximise,
// restore, move, size); 0 for everything else.
LRESULT DefWindowProc(Form* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace platform

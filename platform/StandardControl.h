#pragma once
// The base of the standard windowed controls (option buttons, check boxes, list and
// combo boxes): geometry, visibility, enabled state, colours, font and tooltip kept as plain
// state, and a child widget of the host's window made as soon as that exists. Tests use the
// controls without any window through their User* calls, which stand for what the window
// hands on from the user.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/UserControl.h"

class QWidget;

namespace platform {

class StandardControl {
 public:
  StandardControl();
  virtual ~StandardControl();
  StandardControl(const StandardControl&) = delete;
  StandardControl& operator=(const StandardControl&) = delete;

  // Becomes a child window of the host's window (now, or as soon as that exists).
  void AttachTo(ControlHost& host);
  void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Visible() const { return visible_; }
  void setVisible(bool on);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t colour);
  std::uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(std::uint32_t colour);
  const platform::Font& Font() const { return font_; }
  void setFont(const platform::Font& font);
  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);
  void SetFocus();
  bool HasWindow() const;
  // Whether the control's window has the keyboard focus.
  bool HasFocus() const;
  // For platform code: the control's widget, null without a window.
  QWidget* Widget() const;

  Event<> GotFocus;
  Event<> LostFocus;

 protected:
  // Makes the control's widget as a child of `parent`.
  virtual QWidget* CreateWidget(QWidget* parent) = 0;
  // Shows the control's own state (text, value, items) in its widget.
  virtual void ShowState() {}
  void ApplyLook();

 private:
  void EnsureWindow();
  ControlHost* host_ = nullptr;
  Event<>::Subscription hostWindowCreated_;
  std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::uint32_t backColor_ = 0x8000000F;  // button face
  std::uint32_t foreColor_ = 0x80000012;  // button text
  platform::Font font_;
  QString toolTip_;
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace platform

#include "platform/StandardControl.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/Colors.h"

namespace platform {

struct StandardControl::Window {
  QPointer<QWidget> widget;
};

StandardControl::StandardControl() : window_(std::make_unique<Window>()) {}

StandardControl::~StandardControl() { delete window_->widget.data(); }

QWidget* StandardControl::Widget() const { return window_->widget.data(); }

bool StandardControl::HasWindow() const { return window_->widget != nullptr; }

bool StandardControl::HasFocus() const {
  QWidget* w = Widget();
  return w && (w->hasFocus() || w->isAncestorOf(w->focusWidget()));
}

void StandardControl::AttachTo(ControlHost& host) {
  host_ = &host;
  hostWindowCreated_ = host.HostWindowCreated.Subscribe([this] { EnsureWindow(); });
  delete window_->widget.data();
  EnsureWindow();
}

void StandardControl::EnsureWindow() {
  if (window_->widget || !host_) return;
  QWidget* parent = HostWidgetOf(*host_);
  if (!parent) return;
  window_->widget = CreateWidget(parent);
  ApplyLook();
  ShowState();
  window_->widget->setGeometry(left_, top_, width_, height_);
  window_->widget->setVisible(visible_);
}

void StandardControl::ApplyLook() {
  QWidget* w = Widget();
  if (!w) return;
  const auto colour = [](std::uint32_t c) {
    const std::uint32_t v = ResolveColor(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
  };
  QPalette p = w->palette();
  const QColor back = colour(backColor_);
  const QColor fore = colour(foreColor_);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, back);
    p.setColor(group, QPalette::Base, back);
    p.setColor(group, QPalette::Button, back);
    p.setColor(group, QPalette::WindowText, fore);
    p.setColor(group, QPalette::Text, fore);
    p.setColor(group, QPalette::ButtonText, fore);
  }
  p.setColor(QPalette::Disabled, QPalette::Window, back);
  p.setColor(QPalette::Disabled, QPalette::Base, back);
  p.setColor(QPalette::Disabled, QPalette::Button, back);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  w->setFont(ToQFont(font_));
  w->setToolTip(toolTip_);
  w->setEnabled(enabled_);
}

void StandardControl::Move(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  EnsureWindow();
  if (QWidget* w = Widget()) w->setGeometry(left_, top_, width_, height_);
}

void StandardControl::setVisible(bool on) {
  visible_ = on;
  EnsureWindow();
  if (QWidget* w = Widget()) w->setVisible(on);
}

void StandardControl::setEnabled(bool on) {
  enabled_ = on;
  if (QWidget* w = Widget()) w->setEnabled(on);
}

void StandardControl::setBackColor(std::uint32_t colour) {
  backColor_ = colour;
  ApplyLook();
}

void StandardControl::setForeColor(std::uint32_t colour) {
  foreColor_ = colour;
  ApplyLook();
}

void StandardControl::setFont(const platform::Font& font) {
  font_ = font;
  ApplyLook();
}

void StandardControl::setToolTipText(const QString& text) {
  toolTip_ = text;
  if (QWidget* w = Widget()) w->setToolTip(text);
}

void StandardControl::SetFocus() {
  EnsureWindow();
  if (QWidget* w = Widget()) {
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace platform

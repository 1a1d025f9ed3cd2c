// OrvaneButtonXP: mouse, keys, focus, the hover poll and the access key.

#include "controls/OrvaneButtonXP.h"

#include "platform/Input.h"

bool OrvaneButtonXP::Inside(float x, float y) const {
  const float w = static_cast<float>(ScaleWidth());
  const float h = static_cast<float>(ScaleHeight());
  return x >= 0 && x < w && y >= 0 && y < h;
}

void OrvaneButtonXP::ClearPress() {
  pressed_ = 0;
  keyLatch_ = 0;
  mouseDown_ = false;
}

void OrvaneButtonXP::UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x,
                                           float y) {
  lastButton_ = button;
  lastShift_ = shift;
  lastX_ = x;
  lastY_ = y;
  mouseDown_ = true;
  if (button != 2) {
    pressed_ = 1;
    Refresh();
  }
  MouseDown.Raise(button, shift, x, y);
}

void OrvaneButtonXP::UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x,
                                           float y) {
  if (Inside(x, y) && hover_ == 0) {
    overTimer_.setEnabled(true);
    hover_ = 1;
    // A hover picture without an image counts as not set: it would blank the picture.
    if (platform::HasImage(pictureHover_)) shownPicture_ = pictureHover_;
    MouseIn.Raise(shift);
    Refresh();
  }
  MouseMove.Raise(button, shift, x, y);
}

void OrvaneButtonXP::UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x,
                                         float y) {
  if (!mouseDown_) return;
  pressed_ = 0;
  mouseDown_ = false;
  if (button != 2) {
    Refresh();
    if (Inside(x, y)) Click.Raise();
  }
  MouseUp.Raise(button, shift, x, y);
}

void OrvaneButtonXP::OverTimer_Timer() {
  const platform::POINTAPI p = platform::GetCursorPos();
  if (platform::WindowFromPoint(p) == hWnd()) return;
  overTimer_.setEnabled(false);
  hover_ = 0;
  shownPicture_ = normalPicture_;
  std::int16_t shift = lastShift_;
  MouseOut.Raise(shift);
  Refresh();
  if (pressed_ != 0) {
    // Dragged off while pressed: drawn released, the press stays pending.
    pressed_ = 0;
    Refresh();
    pressed_ = 1;
  }
}

void OrvaneButtonXP::UserControl_DblClick() {
  platform::SetCapture(hWnd());
  UserControl_MouseDown(lastButton_, lastShift_, lastX_, lastY_);
  DblClick.Raise();
}

void OrvaneButtonXP::UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  if (keyLatch_ == 0) {
    if (keyCode == 32) {
      pressed_ = 1;
      Refresh();
    }
    keyLatch_ = 1;
  }
  KeyDown.Raise(keyCode, shift);
}

void OrvaneButtonXP::UserControl_KeyPress(std::int16_t keyAscii) { KeyPress.Raise(keyAscii); }

void OrvaneButtonXP::UserControl_KeyUp(std::int16_t keyCode, std::int16_t shift) {
  if (keyCode == 32) {
    pressed_ = 0;
    Refresh();
    Click.Raise();
    UserControl_MouseUp(1, shift, 0, 0);
  }
  keyLatch_ = 0;
  KeyUp.Raise(keyCode, shift);
}

void OrvaneButtonXP::UserControl_EnterFocus() {
  hasFocus_ = 1;
  Refresh();
}

void OrvaneButtonXP::UserControl_ExitFocus() {
  hasFocus_ = 0;
  UserControl_MouseUp(1, 0, 0, 0);
  // A Space held when the focus left would otherwise keep the face pressed, and its release
  // arriving later would click.
  pressed_ = 0;
  keyLatch_ = 0;
  Refresh();
}

void OrvaneButtonXP::UserControl_AccessKeyPress(std::int16_t /*keyAscii*/) {
  if (UserControl::Enabled()) Click.Raise();
}

void OrvaneButtonXP::UserControl_AmbientChanged(const QString& /*name*/) { Refresh(); }

QString OrvaneButtonXP::AccessKeyOf(const QString& caption) {
  const qsizetype n = caption.size();
  if (n < 2) return QString();
  const qsizetype p = caption.indexOf(QChar(u'&'));
  if (p < 0 || p == n - 1) return QString();
  if (caption.at(p + 1) != QChar(u'&')) return caption.at(p + 1).toLower();
  const qsizetype q = caption.indexOf(QChar(u'&'), p + 2);
  if (q < 0 || q == n - 1) return QString();
  if (caption.at(q + 1) != QChar(u'&')) return caption.at(q + 1).toLower();
  return QString();
}

void OrvaneButtonXP::SetAccessKey() { SetAccessKeys(AccessKeyOf(caption_)); }

#pragma once
// A link of the about box: a one-line text in the link colour under the pointing hand. A click
// (or Enter or Space while it has the keyboard) raises Click; the owner opens the link.

#include <QString>
#include <cstdint>

#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/UserControl.h"

class LinkLabel : public platform::UserControl {
 public:
  LinkLabel();

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  void setForeColor(std::uint32_t colour);
  void setBackColor(std::uint32_t colour);
  void setFont(const platform::Font& font);

  platform::Event<> Click;

 protected:
  void UserControl_Resize() override { Redraw(); }
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_EnterFocus() override { Redraw(); }
  void UserControl_ExitFocus() override { Redraw(); }

 private:
  void Redraw();
  QString caption_;
  bool pressed_ = false;
};

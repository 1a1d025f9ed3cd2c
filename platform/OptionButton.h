#pragma once
// Option buttons and check boxes of the dialogs.
//
// Option buttons of one OptionGroup (the buttons of one container) are
// exclusive: selecting one clears the others. Value set by code raises no event; the user's
// click selects the button and raises Click, also when it was selected already. A check box
// turns its Value over on every click of the user and then raises Click.

#include <QString>
#include <vector>

#include "platform/StandardControl.h"

namespace platform {

class OptionButton;

class OptionGroup {
 public:
  OptionGroup() = default;
  ~OptionGroup();
  OptionGroup(const OptionGroup&) = delete;
  OptionGroup& operator=(const OptionGroup&) = delete;

  // Index within the group of the selected button; -1 when none is.
  int Selected() const;
  const std::vector<OptionButton*>& Buttons() const { return buttons_; }

 private:
  friend class OptionButton;
  std::vector<OptionButton*> buttons_;
};

class OptionButton : public StandardControl {
 public:
  OptionButton() = default;
  ~OptionButton() override;

  // Joins a group (leaving any other); the button's index in it is the order of joining.
  void setGroup(OptionGroup& group);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  bool Value() const { return value_; }
  // True clears the other buttons of the group. No event.
  void setValue(bool on);

  // The user clicked the button (the window's path, and the tests').
  void UserClick();

  Event<> Click;
  Event<> DblClick;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void ShowState() override;

 private:
  friend class OptionGroup;
  OptionGroup* group_ = nullptr;
  QString caption_;
  bool value_ = false;
};

class CheckBox : public StandardControl {
 public:
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  bool Value() const { return value_; }
  void setValue(bool on);  // no event

  // The user clicked the box: Value turns over, then Click.
  void UserClick();

  Event<> Click;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void ShowState() override;

 private:
  QString caption_;
  bool value_ = false;
};

}  // namespace platform

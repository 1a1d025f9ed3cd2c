#pragma once
// What the main window asks of every tool panel in its list, whatever the tool's kind, and the
// two requests a panel makes of the main window.

#include "platform/Event.h"

class SettingControl {
 public:
  virtual ~SettingControl() = default;

  // The panel's tool is the selected one on the worksheet.
  virtual bool Selected() const = 0;
  virtual void setSelected(bool NewValue) = 0;
  // A panel the main window keeps loaded but out of the list; the panel itself never reads it.
  virtual bool Hidden() const = 0;
  virtual void setHidden(bool NewValue) = 0;

  // The panel turned active: the main window scrolls it into view.
  platform::Event<> ShowMe;
  // The user asked to delete the tool. The main window removes the panel only after the
  // handler that raised this has returned.
  platform::Event<> DeleteMe;

 protected:
  SettingControl() = default;
};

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

  // The tool's section of modStorage::ToolsIni: the caller selects the section (and writes
  // "Type") first. Nothing is shown here; a failed read or write stays in ToolsIni's last
  // error for the caller to show.
  // Reads every key of the tool's kind with its default into the tool and the panel; the
  // loaded state becomes the first step of the tool's undo history.
  virtual void LoadFromFile() = 0;
  // Writes every key of the tool's kind, in the format's order.
  virtual void StoreToFile() = 0;
  // True when every key of the section equals the tool's current state.
  virtual bool EqualsFile() = 0;

  // The hover of the panel's small buttons: its timer runs only while the pointer is within
  // reach of the panel (or one of its buttons holds the mouse). Turned on, it makes one pass at
  // once; turned off, one last pass lets an enlarged button shrink back.
  virtual void FollowPointer(bool near) = 0;
  // One of the panel's small buttons holds the mouse capture (it is pressed).
  virtual bool ButtonHoldsMouse() = 0;

  // The panel turned active: the main window scrolls it into view.
  platform::Event<> ShowMe;
  // The user asked to delete the tool. The main window removes the panel only after the
  // handler that raised this has returned.
  platform::Event<> DeleteMe;

 protected:
  SettingControl() = default;
};

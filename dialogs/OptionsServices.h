#pragma once
// What the options dialog calls in the main window: its mode (Template mode is applied again
// after OK, so that a changed template-border setting shows at once) and its text pass for a
// new language. The main window implements it and registers it at start-up; tests register a
// recording fake. Without a registration the mode reads as Edit and every call does nothing.

#include "core/AppMode.h"

class OptionsServices {
 public:
  virtual ~OptionsServices() = default;
  virtual AppMode GetMode() const = 0;
  // The only way to switch (or re-apply) the mode.
  virtual void SetMode(AppMode newMode, bool minimizeWindow) = 0;
  // After the language is set and before the language-change event: renews the pattern
  // catalogue's names, the special-ratio table and the texts the main window sets on the
  // windows (the captions of the options dialog and the about box among them).
  virtual void RefreshRuntimeStrings() = 0;
};

void RegisterOptionsServices(OptionsServices* services);
OptionsServices* GetOptionsServices();

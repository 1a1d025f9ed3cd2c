#pragma once
// Window-order calls the worksheet's windows make, in one place: showing and raising without
// taking the focus from the window the user works in.

namespace platform {
class Form;
}

// Shows a form modeless (with an owner it stays above) without activating it.
void ShowWithoutActivating(platform::Form& form, platform::Form* owner = nullptr);
// Puts a form at the top of its band of the window order without activating it.
void RaiseWithoutActivating(platform::Form& form);

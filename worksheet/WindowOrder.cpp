#include "worksheet/WindowOrder.h"

#include "platform/Form.h"

// FIXME: the window services that show and raise without activation are on their way into
// the platform layer; until then a plain show stands in and raising re-applies topmost.
void ShowWithoutActivating(platform::Form& form, platform::Form* owner) {
  form.Show(platform::vbModeless, owner);
}

void RaiseWithoutActivating(platform::Form& form) {
  if (form.Visible()) form.setTopmost(form.Topmost());
}

#include "worksheet/WindowOrder.h"

#include "platform/Form.h"

void ShowWithoutActivating(platform::Form& form, platform::Form* owner) {
  form.ShowWithoutActivation(owner);
}

void RaiseWithoutActivating(platform::Form& form) { form.RaiseWithoutActivation(); }

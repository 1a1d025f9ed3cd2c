#include "worksheet/frmCrossHair.h"


frmCrossHair::frmCrossHair() {
  setBorderless(true);
  setShowInTaskbar(false);
  // No window manager frame, placement or focus for a one-pixel line.
  setOverrideRedirect(true);
  setBackColor(0x000000);
}

void frmCrossHair::Form_Load() {
  using namespace platform;
  setTopmost(true);
  setExStyle(WS_EX_LAYERED | WS_EX_TRANSPARENT);
  SetLayeredAttributes(0xFFFFFFFFu, kAlpha, LWA_ALPHA);
}

void frmCrossHair::Place(const CrossHairLine& line) {
  const platform::RECT& r = line.rect;
  Move(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  if (line.shown) {
    if (!Visible()) ShowWithoutActivation();
  } else if (Visible()) {
    Hide();
  }
}

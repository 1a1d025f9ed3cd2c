#pragma once
// The small pictures on the main window's and the tool panels' buttons. Each is drawn once
// from a pixel map of its own and shared by every button that shows it; the key colour of
// the map is the buttons' mask colour, so the button's face shows through around the ink.

#include <cstdint>

#include "platform/Picture.h"

class OrvaneButtonXP;

enum class ButtonPicture {
  // panels: the command row
  Hide,
  Undo,
  Redo,
  Centre,
  DefaultPosition,
  FitToWorksheet,
  MouseAction,
  Patterns,
  SpecialRatio,
  // stencil panel: the step buttons (the small ones)
  StepLeft,
  StepRight,
  StepUp,
  StepDown,
  EdgeLeft,
  EdgeRight,
  EdgeUp,
  EdgeDown,
  Narrower,
  Wider,
  Lower,
  Taller,
  Smaller,
  Larger,
  TurnCounterClockwise,
  TurnClockwise,
  // measurement panel
  Connected,
  Free,
  LengthLabels,
  AngleLabels,
  Units,
  // main window
  TemplateMinimise,
  PauseMinimise,
  FramedWorksheet,
  Help,
  Options,
  NewToolSet,
  LoadToolSet,
  SaveToolSet,
  SaveToolSetAs,
  Screenshot,
  Grid,
  CircleCompass,
  CrossHair,
  ReferenceLines,
  Magnifier,
};

namespace ButtonPictures {

inline constexpr ButtonPicture kFirst = ButtonPicture::Hide;
inline constexpr ButtonPicture kLast = ButtonPicture::Magnifier;
// Where a picture is not inked; no button face uses this colour.
inline constexpr std::int32_t kMaskColor = 0xFF00FF;

platform::PictureRef Get(ButtonPicture which);
// Shows the picture on the button at its own size, keyed by kMaskColor.
void Apply(OrvaneButtonXP& button, ButtonPicture which);

}  // namespace ButtonPictures

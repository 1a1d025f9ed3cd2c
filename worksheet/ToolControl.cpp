#include "worksheet/ToolControl.h"

// Defined here so that the interface's type information lives in one object file.
ToolControl::~ToolControl() = default;

#include "worksheet/WorksheetToolHost.h"

// Defined here so that the interface's type information lives in one object file.
WorksheetToolHost::~WorksheetToolHost() = default;

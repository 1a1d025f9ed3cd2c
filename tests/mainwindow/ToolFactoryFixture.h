#pragma once
// The tool factory over a fake worksheet, with the catalogue as start-up builds it: the cascade
// and both colour sequences start again and the design-time stencil has its default
// properties. A fixture calls MakePanels, sets the factory's hooks it needs, then binds the
// design-time panels.

#include <memory>

#include "../worksheet/CatalogueFixture.h"
#include "core/modAPI_colors.h"
#include "core/modMain_cascade.h"
#include "mainwindow/ToolPanels.h"
#include "platform/UserControl.h"
#include "support/FakeToolWorksheet.h"

class ToolFactoryTest : public CatalogueTest {
 public:
  // Public, so that the cases of a table can act on a fixture.
  void MakePanels() {
    modMain::CascadeOffset = 0;
    modAPI::NextToolColor(0, true);
    modAPI::NextToolColor(1, true);
    worksheet.grids[0]->SetDefaultProperties();
    panels = std::make_unique<ToolPanels>(worksheet, list);
  }

  FakeToolWorksheet worksheet;
  platform::UserControl list;
  std::unique_ptr<ToolPanels> panels;
};

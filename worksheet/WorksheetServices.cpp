#include "worksheet/WorksheetServices.h"

MainWindowServices::~MainWindowServices() = default;
WorksheetMenuServices::~WorksheetMenuServices() = default;
MagnifierServices::~MagnifierServices() = default;

namespace {
WorksheetNeighbours g_neighbours;
}

void RegisterWorksheetNeighbours(const WorksheetNeighbours& neighbours) {
  g_neighbours = neighbours;
}

const WorksheetNeighbours& RegisteredWorksheetNeighbours() { return g_neighbours; }

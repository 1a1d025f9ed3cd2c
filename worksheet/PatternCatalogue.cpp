#include "worksheet/PatternCatalogue.h"

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_geometry.h"

using modAPI::PatternDef;
using modAPI::PatternItem;
using modAPI::Pi;

namespace PatternTable {
namespace {

using Items = std::vector<PatternItem>;

void Boundary(Items& l) {
  AddPatternLine(l, 0, 0, 1, 0);
  AddPatternLine(l, 1, 0, 1, 1);
  AddPatternLine(l, 1, 1, 0, 1);
  AddPatternLine(l, 0, 1, 0, 0);
}
void Vertical(Items& l, double x) { AddPatternLine(l, x, 0, x, 1); }
void Horizontal(Items& l, double y) { AddPatternLine(l, 0, y, 1, y); }
// The square of half side h about the centre, clockwise from its top-left corner.
void Square(Items& l, double h) {
  const double a = 0.5 - h, b = 0.5 + h;
  AddPatternLine(l, a, a, b, a);
  AddPatternLine(l, b, a, b, b);
  AddPatternLine(l, b, b, a, b);
  AddPatternLine(l, a, b, a, a);
}
void Circle(Items& e, double radius) { AddPatternEllipse(e, 0.5, 0.5, radius, radius); }

// Three turns of a golden spiral from the middle of the left edge (left = true) or of the
// right edge, as one chain: every line starts exactly where the one before it ends. The step
// grows as the radius shrinks, so the inner turns are not drawn with hundreds of dots.
void Spiral(Items& l, double r, bool left) {
  const double shrink = std::log(1 + r);  // the radius shrinks by 1 + r every quarter turn
  auto radius = [&](double u) { return 0.5 / std::exp((u / (Pi / 2)) * shrink); };
  auto point = [&](double u) {
    const double a = left ? u + Pi : -u;
    return modAPI::DoublePoint{0.5 + radius(u) * std::cos(a), 0.5 + radius(u) * std::sin(a)};
  };
  double t = 0;
  do {
    const double dt = Pi / (100 * std::pow(r, (1 - r) * t / (Pi / 3)));
    const auto p1 = point(t), p2 = point(t + dt);
    AddPatternLine(l, p1.X, p1.Y, p2.X, p2.Y);
    t = t + dt;
  } while (t < 3 * modAPI::TwoPi);
}

void Pentagram(Items& l) {
  auto p = [](double phi) {
    return modAPI::DoublePoint{0.5 + std::cos(phi) / 2, 0.5 + std::sin(phi) / 2};
  };
  // The angle is stepped by addition, as a counted loop over a fractional step does.
  const double step = 2 * Pi / 5, last = 9 * Pi / 5;
  for (double a = 0; a <= last; a += step) {
    const auto from = p(a - Pi / 10), edge = p(a + 3 * Pi / 10), diagonal = p(a + 7 * Pi / 10);
    AddPatternLine(l, from.X, from.Y, edge.X, edge.Y);
    AddPatternLine(l, from.X, from.Y, diagonal.X, diagonal.Y);
  }
}

}  // namespace

void AddPatternLine(Items& lines, double x1, double y1, double x2, double y2) {
  lines.push_back(PatternItem{x1, y1, x2, y2});
}

void AddPatternEllipse(Items& ellipses, double cx, double cy, double rx, double ry) {
  ellipses.push_back(PatternItem{cx, cy, rx, ry});
}

void BuildPatternTable() {
  const double r = modAPI::SectionRatio;
  const double s = modAPI::InvSqrt2;
  std::vector<PatternDef> table(PatternCount);
  for (PatternDef& e : table) {
    e.Lines.assign(1, PatternItem{});
    e.Ellipses.assign(1, PatternItem{});
  }
  // Index order is fixed: stencils hold indices in memory; files store the IDs.
  struct Head {
    std::int32_t id;
    const char16_t* name;
    std::int32_t group;
    double ratio;
  };
  const Head heads[PatternCount] = {
      {1, u"Boundary", 1, r},           {2, u"Halves", 1, 1},
      {3, u"Thirds", 1, 1},             {4, u"Quarters", 1, 1},
      {5, u"Section simple", 0, r},     {6, u"Section double", 0, r},
      {7, u"Section multiple", 0, r},   {14, u"Spiral left", 0, 1},
      {8, u"Rectangle small", 0, r},    {9, u"Rectangle large", 0, r},
      {10, u"Rectangle multiple", 0, r}, {15, u"Spiral right", 0, 1},
      {11, u"Ellipse small", 0, 1},     {12, u"Ellipse large", 0, 1},
      {13, u"Ellipse multiple", 0, 1},  {16, u"Pentagram", 0, 1},
      {17, u"Root(2) simple", 2, r},    {18, u"Root(2) double", 2, r},
      {19, u"Diagonals", 2, r},
  };
  for (std::int32_t i = 0; i < PatternCount; ++i) {
    PatternDef& e = table[static_cast<std::size_t>(i)];
    const Head& h = heads[i];
    e.ID = h.id;
    e.Name = MlStringModule::MlString(FirstNameTextId + i, QString::fromUtf16(h.name));
    e.Group = h.group;
    e.Ratio = h.ratio;
  }
  auto lines = [&](std::size_t i) -> Items& { return table[i].Lines; };
  auto ellipses = [&](std::size_t i) -> Items& { return table[i].Ellipses; };

  Boundary(lines(0));

  Boundary(lines(1));
  Vertical(lines(1), 1.0 / 2);
  Horizontal(lines(1), 1.0 / 2);

  Boundary(lines(2));
  for (const double d : {1.0 / 3, 2.0 / 3}) {
    Vertical(lines(2), d);
    Horizontal(lines(2), d);
  }

  Boundary(lines(3));
  for (const double d : {1.0 / 4, 1.0 / 2, 3.0 / 4}) {
    Vertical(lines(3), d);
    Horizontal(lines(3), d);
  }

  Boundary(lines(4));
  Vertical(lines(4), 1 - r);
  Horizontal(lines(4), 1 - r);

  Boundary(lines(5));
  for (const double d : {1 - r, r}) {
    Vertical(lines(5), d);
    Horizontal(lines(5), d);
  }

  // Its boundary comes from the first step (right and bottom edge) and the two lines after
  // the loop; the verticals all run upwards.
  for (int i = 0; i <= 8; ++i) {
    const double d = std::pow(r, i);
    AddPatternLine(lines(6), d, 1, d, 0);
    Horizontal(lines(6), d);
  }
  AddPatternLine(lines(6), 0, 0, 0, 1);
  AddPatternLine(lines(6), 1, 0, 0, 0);

  Spiral(lines(7), r, true);

  Square(lines(8), 0.5);
  Square(lines(8), (1 - r) / 2);

  Square(lines(9), 0.5);
  Square(lines(9), r / 2);

  for (int i = 0; i <= 5; ++i) Square(lines(10), std::pow(r, i) / 2);

  Spiral(lines(11), r, false);

  Circle(ellipses(12), 0.5);
  Circle(ellipses(12), (1 - r) / 2);

  Circle(ellipses(13), 0.5);
  Circle(ellipses(13), r / 2);

  for (int i = 0; i <= 5; ++i) Circle(ellipses(14), std::pow(r, i) / 2);

  Pentagram(lines(15));

  Boundary(lines(16));
  Vertical(lines(16), 1 - s);
  Horizontal(lines(16), 1 - s);

  Boundary(lines(17));
  for (const double d : {1 - s, s}) {
    Vertical(lines(17), d);
    Horizontal(lines(17), d);
  }

  AddPatternLine(lines(18), 0, 0, 1, 1);
  AddPatternLine(lines(18), 1, 0, 0, 1);

  table[7].Continuous = true;
  table[11].Continuous = true;

  modAPI::PatternCatalogue = std::move(table);
  modAPI::PatternCatalogueReady = true;
}

const PatternDef* Entry(std::int32_t index) {
  const auto& table = modAPI::PatternCatalogue;
  if (!modAPI::PatternCatalogueReady || index < 0 || static_cast<std::size_t>(index) >= table.size())
    return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

}  // namespace PatternTable

// Fuzz target for the tool-set file reader: any bytes, written to a tool-set file, are read
// section by section into both tool kinds as a load does, and every value the tools end up
// with must be one they can use. Built only with clang and -DKELVARO_FUZZ=ON (scripts/fuzz).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/INIFile.h"
#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "tests/support/FakeToolWorksheet.h"
#include "mainwindow/ToolPanels.h"
#include "platform/Application.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/StencilGeometry.h"

namespace {

struct Host {
  QTemporaryDir dir;
  QString path;
  QString copyPath;
  FakeToolWorksheet worksheet;
  platform::UserControl list;
  std::unique_ptr<ToolPanels> panels;
};

Host* host = nullptr;

[[noreturn]] void Fail(const char* what, double value) {
  std::fprintf(stderr, "value out of range after reading: %s = %.17g\n", what, value);
  std::abort();
}

void Check(bool ok, const char* what, double value) {
  if (!ok) Fail(what, value);
}

void CheckCoordinate(const char* what, double v) {
  Check(std::isfinite(v) && std::fabs(v) <= MaxStencilCoordinate, what, v);
}

void CheckStencil(const ctlSetRatioGrid& panel) {
  const ctlRatioGrid& g = *panel.RefControl();
  const modAPI::DoubleRect r = g.RectBound();
  CheckCoordinate("RectBound.Left", r.Left);
  CheckCoordinate("RectBound.Top", r.Top);
  CheckCoordinate("RectBound.Right", r.Right);
  CheckCoordinate("RectBound.Bottom", r.Bottom);
  Check(std::isfinite(g.RotationAngle()) && std::fabs(g.RotationAngle()) <= MaxStencilAngle,
        "RotationAngle", g.RotationAngle());
  Check(g.Color() <= 0xFFFFFFu, "Color", g.Color());
  Check(g.LineWidth() >= 0 && g.LineWidth() <= 4, "LineWidth", g.LineWidth());
  const auto count = static_cast<std::int32_t>(modAPI::PatternCatalogue.size());
  for (const PatternSetting& s : g.PatternList()) {
    Check(s.Pattern >= -1 && s.Pattern < count, "Pattern", s.Pattern);
    Check(std::isfinite(s.PreRotation) && std::fabs(s.PreRotation) <= MaxStencilAngle,
          "PreRotation", s.PreRotation);
  }
}

void CheckMeasure(const ctlSetMeasure& panel) {
  const ctlMeasure& m = *panel.RefControl();
  for (const modAPI::DoubleLine& l : {m.LineA(), m.LineB()}) {
    CheckCoordinate("X1", l.X1);
    CheckCoordinate("Y1", l.Y1);
    CheckCoordinate("X2", l.X2);
    CheckCoordinate("Y2", l.Y2);
  }
  Check(m.LineWidth() >= 0 && m.LineWidth() <= ctlMeasure::MaxLineWidth, "LineWidth",
        m.LineWidth());
  Check(m.ColorA() >= 0 && m.ColorA() <= 0xFFFFFF, "ColorA", m.ColorA());
  Check(m.ColorB() >= 0 && m.ColorB() <= 0xFFFFFF, "ColorB", m.ColorB());
  Check(m.AngleMode() >= 0 && m.AngleMode() <= 1, "AngleMode", m.AngleMode());
  Check(m.LengthMode >= 0 && m.LengthMode <= 2, "LengthMode", m.LengthMode);
  Check(std::isfinite(m.LengthFactor) && m.LengthFactor > 0, "LengthFactor", m.LengthFactor);
  // The longest worksheet length times the factor stays a number.
  Check(std::isfinite(m.LengthFactor * 4 * MaxStencilCoordinate), "LengthFactor", m.LengthFactor);
  Check(m.LengthUnit.size() <= 255, "LengthUnit size", static_cast<double>(m.LengthUnit.size()));
  Check(m.Number() >= 0 && m.Number() <= ToolPanels::MaxMeasureNumber, "Number", m.Number());
  Check(std::isfinite(m.PixelLengthA()) && std::isfinite(m.PixelLengthB()), "PixelLength",
        m.PixelLengthA());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  platform::Application::InitializeForTests(*argc, *argv);
  BuildStartupCatalogue();
  host = new Host;
  host->path = host->dir.filePath(QStringLiteral("fuzz.KV"));
  host->copyPath = host->dir.filePath(QStringLiteral("copy.KV"));
  host->worksheet.grids[0]->SetDefaultProperties();
  host->panels = std::make_unique<ToolPanels>(host->worksheet, host->list);
  host->panels->BindDesignTimePanels();
  return 0;
}

namespace {

// What is saved and loaded again equals what was saved (a length factor only when its
// fifteen-digit text stands for the same Double: the file keeps no more digits).
void CheckRoundTrip(ctlSetRatioGrid& grid, ctlSetMeasure& measure) {
  INIFile& ini = modStorage::ToolsIni;
  ini.setPath(host->copyPath);
  {
    INIFile::Batch batch(ini);
    ini.Delete();
    ini.setCurrentSection(QStringLiteral("Tool 1"));
    grid.StoreToFile();
    ini.setCurrentSection(QStringLiteral("Tool 2"));
    measure.StoreToFile();
    if (!batch.Commit()) Fail("saving the copy failed", 0);
  }
  const double factor = measure.RefControl()->LengthFactor;
  ini.setCurrentSection(QStringLiteral("Tool 1"));
  grid.LoadFromFile();
  CheckStencil(grid);
  Check(grid.EqualsFile(), "stencil equals its saved copy", 0);
  ini.setCurrentSection(QStringLiteral("Tool 2"));
  measure.LoadFromFile();
  CheckMeasure(measure);
  if (INIFile::ReadNumber(INIFile::FormatNumber(factor)) == factor)
    Check(measure.EqualsFile(), "measurement tool equals its saved copy", factor);
  Check(ini.LastError().isEmpty(), "no error on the copy", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    QFile f(host->path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  INIFile& ini = modStorage::ToolsIni;
  ini.setPath(host->path);
  ctlSetRatioGrid& grid = *host->panels->SetRatioGrid()[0];
  ctlSetMeasure& measure = *host->panels->SetMeasure()[0];
  // Loading a tool repaints its panel, which is slow under the sanitizers: a few tool
  // sections per input are enough.
  constexpr int kMaxToolSections = 6;
  QStringList tools;
  for (std::int32_t i = 0; i <= ini.SectionMax() && tools.size() < kMaxToolSections; ++i) {
    const QString name = ini.SectionName(i);
    if (name.left(4).toLower() == QStringLiteral("tool")) tools.append(name);
  }
  // The first sections are read through the file itself, the others from memory, so that
  // both ways of reading a value are exercised.
  for (qsizetype i = 0; i < tools.size(); ++i) {
    if (i == 2) ini.BeginBatch();
    ini.setCurrentSection(tools[i]);
    // Both kinds read every section, whatever its "Type" says.
    grid.LoadFromFile();
    CheckStencil(grid);
    (void)grid.EqualsFile();
    measure.LoadFromFile();
    CheckMeasure(measure);
    (void)measure.EqualsFile();
  }
  if (ini.InBatch()) ini.EndBatch();
  ini.setLastError(QString());
  if (!tools.isEmpty()) CheckRoundTrip(grid, measure);
  ini.setLastError(QString());
  return 0;
}

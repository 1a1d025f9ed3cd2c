#include "mainwindow/ToolSetFiles.h"

#include <algorithm>
#include <numeric>

#include "core/INIFile.h"
#include "core/MlStringModule.h"
#include "core/SettingsOptions.h"
#include "core/modStorage.h"
#include "platform/Application.h"
#include "platform/Cursor.h"
#include "platform/Files.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"

namespace {

constexpr std::int32_t kLightText = 0xC0FFFF;
constexpr std::int32_t kBlack = 0x0;

QString Text(std::int32_t id, const char* english) {
  const QString fallback = QString::fromUtf8(english);
  const QString text = MlStringModule::MlString(id, fallback);
  return text.isEmpty() ? fallback : text;
}

QString LoadFailure(const QString& path) {
  return Text(241, "Failed to load file '") + path + Text(239, "'.");
}

// Section names of tool sections: the first four letters say "tool", in any letter case.
bool IsToolSection(const QString& name) {
  return name.left(4).compare(QStringLiteral("tool"), Qt::CaseInsensitive) == 0;
}

QString ToolSection(std::size_t n) { return QStringLiteral("Tool %1").arg(n); }

// "Type" of a tool section. The numbers are those of every file written so far.
std::int32_t TypeOf(ToolKind kind) { return kind == ToolKind::Measure ? 1 : 0; }

}  // namespace

std::vector<std::size_t> OrderByTop(const std::vector<std::int32_t>& tops, std::int32_t limit) {
  std::vector<std::size_t> byTop(tops.size());
  std::iota(byTop.begin(), byTop.end(), std::size_t{0});
  // Equal tops keep the control order, so that the first one met wins.
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&tops](std::size_t a, std::size_t b) { return tops[a] < tops[b]; });
  std::vector<std::size_t> order;
  std::int64_t y = 0;
  for (const std::size_t i : byTop) {
    if (tops[i] < y) continue;
    if (tops[i] > limit) break;
    order.push_back(i);
    y = static_cast<std::int64_t>(tops[i]) + 2;
  }
  return order;
}

std::vector<ToolSetFiles::OrderedPanel> ToolSetFiles::GetOrderedPanels() const {
  const std::vector<platform::UserControl*> stacked = window_.Panels().StackedPanels();
  std::vector<std::int32_t> tops;
  tops.reserve(stacked.size());
  for (const platform::UserControl* c : stacked) tops.push_back(c->Top());
  std::vector<OrderedPanel> ordered;
  for (const std::size_t i : OrderByTop(tops, window_.ListContentHeight())) {
    if (auto* m = dynamic_cast<ctlSetMeasure*>(stacked[i])) {
      ordered.push_back({m, ToolKind::Measure});
    } else if (auto* g = dynamic_cast<ctlSetRatioGrid*>(stacked[i])) {
      ordered.push_back({g, ToolKind::Stencil});
    }
  }
  return ordered;
}

// --- writing ---

bool ToolSetFiles::SaveToolsFile() {
  INIFile& ini = modStorage::ToolsIni;
  if (ini.Path().isEmpty()) return false;
  ini.CreateFolderPath();
  if (ini.ShowLastError()) return false;
  {
    // One replacement of the whole file: the old file stays as it was until the new text is
    // complete on disk, and no section of an earlier, larger set survives.
    INIFile::Batch batch(ini);
    ini.Delete();
    WriteGeneralSection(ini);
    std::size_t n = 0;
    for (const OrderedPanel& p : GetOrderedPanels()) {
      ini.setCurrentSection(ToolSection(++n));
      ini.setLongValue(QStringLiteral("Type"), 0, TypeOf(p.kind));
      p.panel->StoreToFile();
    }
    batch.Commit();
  }
  // The section list of the new file; a failed write stays to be shown.
  const QString failure = ini.LastError();
  ini.setPath(ini.Path());
  if (!failure.isEmpty()) ini.setLastError(failure);
  if (ini.ShowLastError()) return false;
  loadLeftOutTools_ = false;
  return true;
}

bool ToolSetFiles::SaveToolsFileAs() {
  const QString chosen = modStorage::SelectToolFile(true);
  if (chosen.isEmpty()) return false;
  INIFile& ini = modStorage::ToolsIni;
  const QString previous = ini.Path();
  ini.setPath(chosen);
  UpdateFilePathLabel();
  if (!ini.ShowLastError() && SaveToolsFile()) return true;
  // The set stays with the file it had: a file it was never written to is not its file.
  ini.setPath(previous);
  UpdateFilePathLabel();
  return false;
}

// --- reading ---

ToolSetFiles::LoadResult ToolSetFiles::LoadTools(bool showPath) {
  INIFile& ini = modStorage::ToolsIni;
  if (ini.Path().isEmpty()) return LoadResult::NotRead;
  platform::SetScreenMousePointer(platform::vbHourglass);
  window_.BeginReload(Text(377, "Loading..."));
  ini.setPath(ini.Path());
  // A file that is gone is a failure, not an empty set: the tools stay.
  // Nor is a picture chosen by mistake: it would read as an empty set, and the next Save
  // would write over it.
  if (ini.LastError().isEmpty() &&
      (!modStorage::FileExists(ini.Path()) || !platform::ProfileFileIsText(ini.Path()))) {
    ini.setLastError(LoadFailure(ini.Path()));
  }
  LoadResult result = LoadResult::NotRead;
  SettingControl* first = nullptr;
  if (!ini.ShowLastError()) {
    if (showPath) UpdateFilePathLabel();
    ToolPanels& panels = window_.Panels();
    panels.RemoveAllTools();
    window_.Repaint();
    loadLeftOutTools_ = false;
    std::int32_t refused = 0;
    {
      // One reading of the file for every section.
      INIFile::Batch batch(ini);
      for (std::int32_t i = 0; i <= ini.SectionMax(); ++i) {
        const QString name = ini.SectionName(i);
        if (!IsToolSection(name)) continue;
        ini.setCurrentSection(name);
        const std::int32_t kind = ini.LongValue(QStringLiteral("Type"), 0);
        if (kind != 0 && kind != 1) continue;
        if (panels.AtToolLimit()) {
          ++refused;
          continue;
        }
        SettingControl* panel = panels.AddNewControl(kind);
        if (!panel) continue;
        // The file's order, also where a reused panel 0 stood higher in the list.
        panels.MoveToEnd(*panel);
        panel->LoadFromFile();
        panel->setSelected(false);
        if (!first) first = panel;
        window_.Repaint();
      }
    }
    // One message for every section left out.
    if (refused > 0) {
      panels.ShowToolLimitMessage();
      loadLeftOutTools_ = true;
    }
    result = ini.ShowLastError() ? LoadResult::LoadedWithErrors : LoadResult::Loaded;
  }
  if (first) first->setSelected(true);
  window_.EndReload();
  platform::SetScreenMousePointer(platform::vbDefault);
  return result;
}

bool ToolSetFiles::LoadToolsFile() { return LoadTools(true) == LoadResult::Loaded; }

// --- the change test and the question ---

bool ToolSetFiles::ToolsFileUnchanged() {
  INIFile& ini = modStorage::ToolsIni;
  if (ini.Path().isEmpty() || !modStorage::FileExists(ini.Path())) return false;
  if (loadLeftOutTools_) return false;
  bool result = true;
  const std::vector<OrderedPanel> panels = GetOrderedPanels();
  {
    // One reading of the file for the whole comparison.
    INIFile::Batch batch(ini);
    std::size_t n = 0;
    for (const OrderedPanel& p : panels) {
      ini.setCurrentSection(ToolSection(++n));
      if (ini.LongValue(QStringLiteral("Type"), -1) != TypeOf(p.kind) || !p.panel->EqualsFile()) {
        result = false;
        break;
      }
    }
  }
  if (result) {
    // A file with more tools than the set (tools removed since) is not the set: a load would
    // bring them back.
    platform::ProfileReadStatus status = platform::ProfileReadStatus::Ok;
    const QStringList names = platform::GetProfileSectionNames(ini.Path(), &status);
    const auto toolSections = std::count_if(names.begin(), names.end(), IsToolSection);
    if (status != platform::ProfileReadStatus::Ok ||
        static_cast<std::size_t>(toolSections) != panels.size()) {
      result = false;
    }
  }
  ini.ShowLastError();
  return result;
}

bool ToolSetFiles::AskSaveChanges() {
  if (window_.NoToolsFileYet()) return true;
  INIFile& ini = modStorage::ToolsIni;
  if (!ini.Path().isEmpty() && ToolsFileUnchanged()) return true;
  const std::int32_t answer =
      platform::MsgBox(Text(309, "Do you want to save the changes?"),
                       platform::vbYesNoCancel | platform::vbQuestion, platform::Application::Title());
  if (answer == platform::vbNo) return true;
  if (answer != platform::vbYes) return false;
  const bool saved = ini.Path().isEmpty() ? SaveToolsFileAs() : SaveToolsFile();
  if (!saved) return false;
  return !ini.ShowLastError();
}

void ToolSetFiles::UpdateFilePathLabel() {
  const QString& path = modStorage::ToolsIni.Path();
  if (path.isEmpty()) {
    if (window_.NoToolsFileYet()) {
      window_.ShowPath(Text(307, "(No tool settings file opened or created yet)"), kBlack,
                       QString());
    } else {
      window_.ShowPath(Text(308, "(New tool settings file)"), kLightText, QString());
    }
    return;
  }
  const QString caption = modStorage::CompactPath(
      path, [this](const QString& t) { return window_.PathTextWidth(t); },
      window_.PathLabelWidth() - 2);
  window_.ShowPath(caption, kLightText, caption != path ? path : QString());
}

// --- the commands ---

void ToolSetFiles::cmdNew_Click() {
  if (!AskSaveChanges()) return;
  window_.setNoToolsFileYet(false);
  modStorage::ToolsIni.setPath(QString());
  UpdateFilePathLabel();
  window_.BeginReload(Text(378, "Removing all tools..."));
  window_.Panels().RemoveAllTools();
  loadLeftOutTools_ = false;
  window_.EndReload();
}

void ToolSetFiles::cmdLoad_Click() {
  if (!AskSaveChanges()) return;
  const QString chosen = modStorage::SelectToolFile(false);
  if (chosen.isEmpty()) return;
  INIFile& ini = modStorage::ToolsIni;
  const QString previous = ini.Path();
  ini.setPath(chosen);
  if (LoadTools(true) == LoadResult::NotRead) {
    // Nothing was read: the set and its file stay as they were.
    ini.setPath(previous);
    return;
  }
  window_.setNoToolsFileYet(false);
  UpdateFilePathLabel();
}

void ToolSetFiles::cmdSave_Click() {
  if (modStorage::ToolsIni.Path().isEmpty()) {
    if (SaveToolsFileAs()) window_.setNoToolsFileYet(false);
  } else {
    SaveToolsFile();
  }
}

void ToolSetFiles::cmdSaveAs_Click() {
  if (SaveToolsFileAs()) window_.setNoToolsFileYet(false);
}

// --- the autosave ---

bool ToolSetFiles::LoadAutosaveFile(const QString& path) {
  if (!modStorage::FileExists(path)) return false;
  INIFile& ini = modStorage::ToolsIni;
  ini.setPath(path);
  const LoadResult result = LoadTools(false);
  if (result == LoadResult::NotRead) KeepAutosaveAside(path);
  // The set of the last run is untitled.
  ini.setPath(QString());
  UpdateFilePathLabel();
  return result != LoadResult::NotRead;
}

// The last run's set is the user's work: a file that cannot be read now is renamed with the
// time stamp, never written over at exit.
void ToolSetFiles::KeepAutosaveAside(const QString& path) {
  if (!modStorage::FileExists(path)) return;
  QString stamp = platform::LocalTimeText();
  stamp.remove(u'-').remove(u':').replace(u' ', u'-');
  const QString base = path + QStringLiteral(".unreadable-") + stamp;
  for (int n = 1; n < 100; ++n) {
    const QString target = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
    if (platform::RenameFileNoReplace(path, target)) {
      keptAside_ = target;
      return;
    }
    if (!modStorage::FileExists(target)) break;
  }
  keepAutosave_ = true;
}

void ToolSetFiles::SaveAutosaveFile(const QString& path) {
  if (keepAutosave_) return;
  modStorage::ToolsIni.setPath(path);
  SaveToolsFile();
}

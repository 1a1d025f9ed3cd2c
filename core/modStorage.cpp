#include "core/modStorage.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/MlStringModule.h"
#include "platform/Application.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Screen.h"

namespace modStorage {

INIFile SettingsIni;
INIFile ToolsIni;

namespace {

using platform::RECT;
using platform::WINDOWPLACEMENT;

const QString kToolFileExtension = QStringLiteral(".KV");
constexpr std::int32_t kCascadeStep = 20;
// An overlap with the work area this small means the window lies on another monitor.
constexpr std::int64_t kMinOverlap = 10;

// A visible text; the English one while start-up has not chosen a language yet.
QString Text(std::int32_t id, const QString& english) {
  const QString text = MlStringModule::MlString(id, english);
  return text.isEmpty() ? english : text;
}

std::int32_t ClampToLong(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A rectangle in 64 bits, so that stored edges near the Long limits cannot overflow.
struct Edges {
  std::int64_t left, top, right, bottom;
};

Edges ToEdges(const RECT& r) {
  return Edges{r.Left, r.Top, r.Right, r.Bottom};
}
RECT ToRect(const Edges& e) {
  return RECT{ClampToLong(e.left), ClampToLong(e.top), ClampToLong(e.right), ClampToLong(e.bottom)};
}

void Fit(Edges& r, const Edges& b) {
  if (r.right - r.left > b.right - b.left) {
    r.right = b.right;
    r.left = b.left;
  }
  if (r.bottom - r.top > b.bottom - b.top) {
    r.bottom = b.bottom;
    r.top = b.top;
  }
  const std::int64_t w = r.right - r.left;
  if (r.right > b.right) {
    r.left = b.right - w;
    r.right = b.right;
  }
  if (r.left < b.left) {
    r.left = b.left;
    r.right = b.left + w;
  }
  const std::int64_t h = r.bottom - r.top;
  if (r.bottom > b.bottom) {
    r.top = b.bottom - h;
    r.bottom = b.bottom;
  }
  if (r.top < b.top) {
    r.top = b.top;
    r.bottom = b.top + h;
  }
}

}  // namespace

QString GetSpecialFolder(std::int32_t csidl) {
  if (csidl != CSIDL_APPDATA) return QString();
  return platform::ConfigFolder();
}

QString SettingsFolder() {
  const QString base = GetSpecialFolder(CSIDL_APPDATA);
  if (base.isEmpty()) return QString();
  return base + u'/' + platform::Application::Title();
}

bool FileExists(const QString& path) {
  return platform::FileExists(path);
}

bool CreateFolderForFile(const QString& path) {
  return platform::MakeFoldersForFile(path);
}

void TrimAtNull(QString& s) {
  const qsizetype nul = s.indexOf(QChar(u'\0'));
  if (nul >= 0) s.truncate(nul);
}

QString CompactPath(const QString& pathIn, const TextWidth& textWidth, std::int32_t width) {
  QString path = pathIn;
  TrimAtNull(path);
  if (path.isEmpty() || !textWidth || textWidth(path) <= width) return path;
  const QString ellipsis = QStringLiteral("...");
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString name = path.mid(slash + 1);
  if (slash >= 0) {
    // Keep as much of the folder's start as fits, then "...", the separator and the name.
    const QString tail = ellipsis + u'/' + name;
    for (qsizetype k = slash - 1; k >= 0; --k) {
      const QString candidate = path.left(k) + tail;
      if (textWidth(candidate) <= width) return candidate;
    }
  }
  for (qsizetype k = name.size() - 1; k >= 0; --k) {
    const QString candidate = name.left(k) + ellipsis;
    if (textWidth(candidate) <= width) return candidate;
  }
  return QString();
}

QString WithToolFileExtension(const QString& name) {
  if (name.right(kToolFileExtension.size()).toUpper() == kToolFileExtension) return name;
  return name + kToolFileExtension;
}

QString SelectToolFile(bool save) {
  platform::FileDialogRequest request;
  request.save = save;
  request.title =
      save ? Text(317, QStringLiteral("Save Tools As")) : Text(318, QStringLiteral("Load Tools"));
  request.filterName = Text(316, QStringLiteral("Kelvaro file (*.KV)"));
  // File names are case-sensitive here: files written elsewhere may end in ".kv".
  request.patterns = QStringList{QStringLiteral("*.KV"), QStringLiteral("*.kv")};
  request.mustExist = !save;
  for (;;) {
    QString name = platform::GetFileName(request);
    TrimAtNull(name);
    if (name.isEmpty() || !save) return name;
    // The extension comes first, so that the question below is about the file really meant.
    name = WithToolFileExtension(name);
    if (!FileExists(name) || platform::ConfirmReplace(name, request.owner)) return name;
    request.initialName = name;
  }
}

void FitRectInto(WINDOWPLACEMENT& wp, const RECT& bounds) {
  Edges r = ToEdges(wp.rcNormalPosition);
  Fit(r, ToEdges(bounds));
  wp.rcNormalPosition = ToRect(r);
}

namespace {

// A rectangle's four keys into `section`, then the window state when there is one, in one
// replacement of the file (a placement is never half written); the current section stays.
void WriteRectKeys(INIFile& ini, const QString& section, const RECT& r,
                   std::optional<std::int32_t> windowState) {
  const QString remembered = ini.CurrentSection();
  ini.setCurrentSection(section);
  {
    INIFile::Batch batch(ini);
    // Key names and order are those of every settings file written so far.
    ini.setLongValue(QStringLiteral("Left"), 0, r.Left);
    ini.setLongValue(QStringLiteral("Top"), 0, r.Top);
    ini.setLongValue(QStringLiteral("Right"), 0, r.Right);
    ini.setLongValue(QStringLiteral("Bottom"), 0, r.Bottom);
    if (windowState) ini.setLongValue(QStringLiteral("WindowState"), 0, *windowState);
  }
  ini.setCurrentSection(remembered);
}

}  // namespace

void WritePlacement(INIFile& ini, const QString& section, const WINDOWPLACEMENT& wp) {
  WriteRectKeys(ini, section, wp.rcNormalPosition, wp.showCmd);
}

void WriteCascade(INIFile& ini, const QString& section, const RestoredPlacement& restored) {
  if (!restored.cascaded) return;
  WriteRectKeys(ini, section, restored.cascadedRect, std::nullopt);
}

RestoredPlacement ComputeRestoredPlacement(INIFile& ini, const QString& section,
                                           const WINDOWPLACEMENT& current, bool sizable,
                                           bool cascade, const RECT& workArea,
                                           const RECT& virtualScreen,
                                           const platform::MINMAXINFO* limits) {
  const QString remembered = ini.CurrentSection();
  ini.setCurrentSection(section);
  // The keys are read from one reading of the file; nothing is written.
  INIFile::Batch reading(ini);
  const RECT& now = current.rcNormalPosition;
  const std::int64_t width = std::int64_t{now.Right} - now.Left;
  const std::int64_t height = std::int64_t{now.Bottom} - now.Top;

  Edges r{};
  r.top = ini.LongValue(QStringLiteral("Top"), now.Top);
  r.left = ini.LongValue(QStringLiteral("Left"), now.Left);
  if (sizable) {
    r.bottom = ini.LongValue(QStringLiteral("Bottom"), now.Bottom);
    r.right = ini.LongValue(QStringLiteral("Right"), now.Right);
    // A stored rectangle turned inside out keeps the window's current extent.
    if (r.right <= r.left) r.right = r.left + std::max<std::int64_t>(width, 1);
    if (r.bottom <= r.top) r.bottom = r.top + std::max<std::int64_t>(height, 1);
  } else {
    r.bottom = r.top + height;
    r.right = r.left + width;
  }
  // A window that cannot be as small as the stored extent takes its least extent anyway;
  // fitted with the stored one, it would reach past the bounds once it has its own. (A
  // larger stored extent stays: before the window is framed its limits leave the frame out,
  // which the stored rectangle holds.)
  if (limits) {
    r.right = r.left + std::max<std::int64_t>(r.right - r.left, limits->ptMinTrackSize.x);
    r.bottom = r.top + std::max<std::int64_t>(r.bottom - r.top, limits->ptMinTrackSize.y);
  }
  const std::int32_t state = ini.LongValue(QStringLiteral("WindowState"), 1);
  reading.Commit();
  ini.setCurrentSection(remembered);

  RestoredPlacement result;
  if (cascade) {
    r.left += kCascadeStep;
    r.right += kCascadeStep;
    r.top += kCascadeStep;
    r.bottom += kCascadeStep;
    result.cascaded = true;
    result.cascadedRect = ToRect(r);
  }

  const Edges work = ToEdges(workArea);
  std::int64_t overlapW = std::min(r.right, work.right) - std::max(r.left, work.left);
  std::int64_t overlapH = std::min(r.bottom, work.bottom) - std::max(r.top, work.top);
  // Rectangles that do not meet have an empty intersection, 0 by 0.
  if (overlapW <= 0 || overlapH <= 0) overlapW = overlapH = 0;
  const bool offWorkArea = overlapW <= kMinOverlap && overlapH <= kMinOverlap;
  result.bounds = offWorkArea ? virtualScreen : workArea;
  Fit(r, ToEdges(result.bounds));

  result.placement.rcNormalPosition = ToRect(r);
  result.maximize = state == platform::SW_SHOWMAXIMIZED;
  // Only the rectangle changes, unless the stored state was maximised; a stored minimised
  // state is not restored.
  result.placement.showCmd = result.maximize ? platform::SW_SHOWMAXIMIZED : current.showCmd;
  return result;
}

void SaveWindowPlacement(platform::Form& frm, const QString& section) {
  WritePlacement(SettingsIni, section, frm.GetPlacement());
}

platform::WINDOWPLACEMENT RestoreWindowPlacement(platform::Form& frm, const QString& section,
                                                 bool cascade, bool sizable) {
  const platform::MINMAXINFO limits = frm.QuerySizeLimits();
  const RestoredPlacement restored =
      ComputeRestoredPlacement(SettingsIni, section, frm.GetPlacement(), sizable, cascade,
                               platform::WorkArea(), platform::VirtualScreen(), &limits);
  WriteCascade(SettingsIni, section, restored);
  frm.SetPlacement(restored.placement);
  // The rectangle was fitted with the extent the window has now, which lacks the frame that
  // a window manager adds only later: once it has, the whole window is fitted again.
  frm.KeepInsideWhenFramed(restored.bounds);
  return restored.placement;
}

}  // namespace modStorage

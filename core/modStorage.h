#pragma once
// Everything that touches the file system or the window manager on behalf of the settings: the
// settings folder, file tests, the tool-set file dialogs, shortening a path for a label, and
// the window placements kept in the settings file.

#include <QString>
#include <cstdint>
#include <functional>

#include "core/INIFile.h"
#include "platform/WinTypes.h"

namespace platform {
class Form;
}

namespace modStorage {

// The settings file and the current tool-set file ("" path while the set is untitled).
extern INIFile SettingsIni;
extern INIFile ToolsIni;

inline constexpr std::int32_t CSIDL_APPDATA = 26;

// The folder of a shell folder number; only CSIDL_APPDATA is known: the user's configuration
// folder ($XDG_CONFIG_HOME, default ~/.config). "" when there is none.
QString GetSpecialFolder(std::int32_t csidl);
// The program's own folder in it ("…/Kelvaro"), always absolute; "" when there is none.
QString SettingsFolder();

bool FileExists(const QString& path);
bool CreateFolderForFile(const QString& path);
void TrimAtNull(QString& s);

// The width of a text in pixels, in the font the path will be drawn with.
using TextWidth = std::function<std::int32_t(const QString&)>;
// The path shortened to fit width pixels: the file name stays whole as long as it fits with
// "..." before it, and "..." takes the place of the end of the folder part.
QString CompactPath(const QString& path, const TextWidth& textWidth, std::int32_t width);

// Shows the save dialog (save True) or the open dialog for a tool-set file and returns the
// chosen full path, "" when the user cancels. A saved name gets ".KV" unless it ends in it in
// any letter case, and replacing an existing file is asked about under that final name.
QString SelectToolFile(bool save);
// The saving rule on its own.
QString WithToolFileExtension(const QString& name);

// Writes Left, Top, Right, Bottom (the normal rectangle) and WindowState of the window into
// section of the settings file, in one replacement of the file; the current section is
// restored afterwards.
void SaveWindowPlacement(platform::Form& frm, const QString& section);
// Reads them back and applies them (see RestoredPlacement); with cascade the moved rectangle
// is then written back (WriteCascade). Never shows or hides the window.
// sizable: whether the window's size may change; a window that may not keeps its size.
// Answers the placement applied, as asked of the window before its size limits held it.
platform::WINDOWPLACEMENT RestoreWindowPlacement(platform::Form& frm, const QString& section,
                                                 bool cascade, bool sizable = true);

// Moves and, if need be, shrinks the normal rectangle so that it lies inside bounds.
void FitRectInto(platform::WINDOWPLACEMENT& wp, const platform::RECT& bounds);

// The placement a restore applies, worked out without a window: from the window's current
// placement, the keys of section in ini (missing keys keep the current values), the work area
// and the virtual screen. With cascade the rectangle moves 20 pixels right and down before it
// is fitted; the moved edges are kept in cascadedRect for WriteCascade. Reads only: the file
// is never written here. maximize: the stored state was maximised. limits (optional): the
// window's size limits, whose least size holds the stored extent before it is fitted, as it
// will hold the window.
struct RestoredPlacement {
  platform::WINDOWPLACEMENT placement;
  bool maximize = false;
  bool cascaded = false;
  platform::RECT cascadedRect{};
  platform::RECT bounds{};  // what the rectangle was fitted into
};
RestoredPlacement ComputeRestoredPlacement(INIFile& ini, const QString& section,
                                           const platform::WINDOWPLACEMENT& current, bool sizable,
                                           bool cascade, const platform::RECT& workArea,
                                           const platform::RECT& virtualScreen,
                                           const platform::MINMAXINFO* limits = nullptr);
// The cascade's write-back: Left, Top, Right and Bottom of cascadedRect into section of ini, in
// one replacement of the file; nothing when the restore did not cascade.
void WriteCascade(INIFile& ini, const QString& section, const RestoredPlacement& restored);
// Writes the placement's keys into section of ini in one replacement of the file; the
// current section is restored.
void WritePlacement(INIFile& ini, const QString& section, const platform::WINDOWPLACEMENT& wp);

}  // namespace modStorage

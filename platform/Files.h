#pragma once
// The file-system questions the program asks: does a file exist, make the folders of a path,
// delete a file, and where the user's configuration lives.

#include <QString>

namespace platform {

// True unless the file system answers that the file, or a folder on its path, does not exist.
// A file that exists but cannot be opened, or a folder of that name, counts as existing.
bool FileExists(const QString& path);

// Creates every missing folder on the path of the file (not the file itself). True when the
// folder exists afterwards.
bool MakeFoldersForFile(const QString& path);

// Whether the permission bits of the file or folder let the user write it. access() answers
// for ordinary users; it lets root through everything, so for root a file or folder without
// any write bit counts as closed, as the user who took the bits away meant it. False for a
// path that does not exist.
bool UserMayWrite(const QString& path);

// Deletes the file. A read-only file is not deleted, as a read-only file is not replaced. On
// failure returns false and, when errorText is given, the system's description of the failure
// ("Permission denied").
bool RemoveFile(const QString& path, QString* errorText = nullptr);

// Gives the file a new name in the same file system; an existing file of the new name is never
// replaced (false then), and a folder the user may not write is left alone (see UserMayWrite).
// On failure returns false and, when errorText is given, the system's
// description of the failure.
bool RenameFileNoReplace(const QString& from, const QString& to, QString* errorText = nullptr);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, otherwise
// ~/.config. "" when neither can be found; never a relative path.
QString ConfigFolder();

}  // namespace platform

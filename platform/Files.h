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

// Deletes the file. On failure returns false and, when errorText is given, the system's
// description of the failure ("Permission denied").
bool RemoveFile(const QString& path, QString* errorText = nullptr);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, otherwise
// ~/.config. "" when neither can be found; never a relative path.
QString ConfigFolder();

}  // namespace platform

#pragma once
// Files installed with the program: they lie in the folder of the running executable, never
// looked up through the current directory.

#include <QString>

namespace platform {

// The folder of the running executable, without a trailing separator; "" when it is unknown.
QString ProgramFolder();

// ProgramFolder() joined with a file name; "" when the folder is unknown.
QString ProgramFilePath(const QString& fileName);

// A local path as a file URL ("file:///opt/kelvaro/help_en.html"), characters that a URL
// cannot hold percent-encoded. "" for an empty path.
QString LocalFileUrl(const QString& path);

// The local path a file URL names ("file:///opt/kelvaro/help%20en.html" gives
// "/opt/kelvaro/help en.html"); "" for anything that is not a local file URL.
QString LocalPathOfFileUrl(const QString& url);

}  // namespace platform

#include "platform/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform {

QString ProgramFolder() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  // Before the application object exists the kernel still knows the executable.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  return self.exists() ? QFileInfo(self.canonicalFilePath()).absolutePath() : QString();
}

QString ProgramFilePath(const QString& fileName) {
  const QString folder = ProgramFolder();
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(fileName);
}

QString LocalFileUrl(const QString& path) {
  if (path.isEmpty()) return QString();
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString LocalPathOfFileUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || !parsed.isLocalFile()) return QString();
  return parsed.toLocalFile();
}

}  // namespace platform

#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

bool MakeFoldersForFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QString folder = QFileInfo(path).absolutePath();
  return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool UserMayWrite(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(native.constData(), &st) != 0) return false;
  if (::geteuid() == 0) return (st.st_mode & 0222) != 0;
  return ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
}

bool RemoveFile(const QString& path, QString* errorText) {
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && !UserMayWrite(path)) {
    if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(EACCES));
    return false;
  }
  if (::unlink(native.constData()) == 0) return true;
  if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool RenameFileNoReplace(const QString& from, const QString& to, QString* errorText) {
  // As for every write: a folder without write permission is not changed, for root neither.
  const QString folder = QFileInfo(to).absolutePath();
  if (!UserMayWrite(folder) || !UserMayWrite(QFileInfo(from).absolutePath())) {
    if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(EACCES));
    return false;
  }
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  // A hard link fails on an existing name, so nothing is ever overwritten; the old name goes
  // only once the new one stands.
  if (::link(source.constData(), target.constData()) == 0) {
    if (::unlink(source.constData()) == 0) return true;
    const int error = errno;
    ::unlink(target.constData());
    if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(error));
    return false;
  }
  const int error = errno;
  // File systems without hard links: a plain rename, after asking whether the name is free.
  if ((error == EPERM || error == EOPNOTSUPP || error == EXDEV) && !FileExists(to) &&
      ::rename(source.constData(), target.constData()) == 0) {
    return true;
  }
  if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(error));
  return false;
}

QString ConfigFolder() {
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
  QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
  }
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
  return QDir::cleanPath(home + QStringLiteral("/.config"));
}

}  // namespace platform

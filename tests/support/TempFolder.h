#pragma once
// A private folder for one test, with XDG_CONFIG_HOME and HOME pointing into it, so that no
// test ever touches the real home. Both variables are restored afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TempFolder {
 public:
  TempFolder()
      : oldXdg_(qgetenv("XDG_CONFIG_HOME")),
        hadXdg_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
        oldHome_(qgetenv("HOME")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(dir_.path() + QStringLiteral("/home")));
  }
  ~TempFolder() {
    if (hadXdg_) {
      qputenv("XDG_CONFIG_HOME", oldXdg_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
    qputenv("HOME", oldHome_);
  }

  QString Path(const QString& name) const { return dir_.path() + u'/' + name; }

  static void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
  }
  // Names in the folder of path other than the file itself: a left-over temporary file shows.
  static QStringList Others(const QString& path) {
    QFileInfo info(path);
    QStringList names =
        QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(info.fileName());
    return names;
  }

 private:
  QTemporaryDir dir_;
  QByteArray oldXdg_;
  bool hadXdg_;
  QByteArray oldHome_;
};

#include "platform/FileDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "platform/Form.h"
#include "platform/MsgBox.h"

namespace platform {
namespace {

FileDialogResponder& Responder() {
  static FileDialogResponder responder;
  return responder;
}

QString ShowRealDialog(const FileDialogRequest& request) {
  QWidget* parent = request.owner ? request.owner->Widget() : QApplication::activeWindow();
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // The filter's own text names its pattern already; the admitted patterns stay hidden.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  if (!request.patterns.isEmpty()) {
    dialog.setNameFilter(request.filterName + QStringLiteral(" (") + request.patterns.join(u' ') +
                         u')');
  }
  const QFileInfo initial(request.initialName);
  if (!request.initialName.isEmpty() && initial.isAbsolute()) {
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  } else {
    dialog.setDirectory(QDir::homePath());
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
  }
  // The program's main window stays on top; its dialogs must not open behind it.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

}  // namespace

QString GetFileName(const FileDialogRequest& request) {
  if (Responder()) return Responder()(request);
  return ShowRealDialog(request);
}

bool ConfirmReplace(const QString& path, Form* /*owner*/) {
  // The toolkit's own question, so that its translations apply.
  const QString text =
      QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
          .arg(QFileInfo(path).fileName());
  return MsgBox(text, vbYesNo | vbExclamation) == vbYes;
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder) {
  return std::exchange(Responder(), std::move(responder));
}

ScriptedFileDialogs::ScriptedFileDialogs(std::vector<QString> answers)
    : answers_(std::move(answers)) {
  previous_ = SetFileDialogResponder([this](const FileDialogRequest& request) {
    const std::size_t i = asked_.size();
    asked_.push_back(request);
    if (answers_.empty()) return QString();
    return answers_[i < answers_.size() ? i : answers_.size() - 1];
  });
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
  SetFileDialogResponder(std::move(previous_));
}

}  // namespace platform

#pragma once
// The open and save dialogs for files, through a replaceable service like the message boxes:
// tests install a scripted responder that records what was asked and answers with a path or
// with "" for Cancel.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

class Form;

struct FileDialogRequest {
  bool save = false;  // the save dialog; otherwise the open dialog
  QString title;
  QString filterName;      // the filter as the user reads it
  QStringList patterns;    // the names it admits, "*.KV"
  QString initialName;     // proposed name, "" for none
  bool mustExist = false;  // only an existing file can be chosen
  Form* owner = nullptr;   // the dialog stays above it; the active window when null
};

using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;

// Shows the dialog and returns the chosen full path, or "" when the user cancels or the dialog
// fails. The save dialog never asks about replacing a file: only its caller knows the final
// name (an extension may still be added), so the caller asks (ConfirmReplace).
QString GetFileName(const FileDialogRequest& request);

// Asks whether an existing file may be replaced; true for Yes.
bool ConfirmReplace(const QString& path, Form* owner = nullptr);

// Replaces the service; an empty responder restores the real dialog. Returns the previous one.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

// Test helper: answers every dialog with the given paths in turn (the last one repeats, none
// means Cancel) and records the requests; the previous responder returns when it goes out of
// scope.
class ScriptedFileDialogs {
 public:
  explicit ScriptedFileDialogs(std::vector<QString> answers = {});
  ~ScriptedFileDialogs();
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
  const std::vector<FileDialogRequest>& Asked() const { return asked_; }

 private:
  std::vector<QString> answers_;
  std::vector<FileDialogRequest> asked_;
  FileDialogResponder previous_;
};

}  // namespace platform

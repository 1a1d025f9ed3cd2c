#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/Application.h"
#include "platform/SessionEnd.h"

namespace platform {
namespace {

MessageBoxResponder& Responder() {
  static MessageBoxResponder responder;
  return responder;
}

std::int32_t ShowRealBox(const MessageBoxRequest& request) {
  QMessageBox box;
  box.setWindowTitle(request.title);
  box.setText(request.prompt);
  switch (request.Icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    std::int32_t result;
  };
  std::vector<Choice> choices;
  switch (request.ButtonSet()) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
      choices = {{QMessageBox::Abort, vbAbort},
                 {QMessageBox::Retry, vbRetry},
                 {QMessageBox::Ignore, vbIgnore}};
      break;
    case vbYesNoCancel:
      choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo},
                 {QMessageBox::Cancel, vbCancel}};
      break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel:
      choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
      break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (const auto& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  box.setDefaultButton(choices.front().button);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const int answer = box.exec();
  for (const auto& c : choices) {
    if (answer == c.button) return c.result;
  }
  // Closed without a button: Cancel where the box has one, otherwise its only answer.
  for (const auto& c : choices) {
    if (c.result == vbCancel) return vbCancel;
  }
  return choices.size() == 1 ? choices.front().result : vbCancel;
}

}  // namespace

std::int32_t MsgBox(const QString& prompt, std::int32_t buttons, const QString& title) {
  MessageBoxRequest request{prompt, buttons, title.isEmpty() ? Application::Title() : title};
  if (Responder()) return Responder()(request);
  if (DisplayLost()) {
    // No window can show: the text goes to the terminal, and the box counts as closed.
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    return (request.ButtonSet() == vbOKOnly) ? vbOK
           : (request.ButtonSet() == vbYesNo) ? vbNo
                                              : vbCancel;
  }
  return ShowRealBox(request);
}

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
  return std::exchange(Responder(), std::move(responder));
}

ScriptedMessageBoxes::ScriptedMessageBoxes(std::vector<std::int32_t> answers)
    : answers_(std::move(answers)) {
  previous_ = SetMessageBoxResponder([this](const MessageBoxRequest& request) {
    const std::size_t i = asked_.size();
    asked_.push_back(request);
    if (answers_.empty()) return vbOK;
    return answers_[i < answers_.size() ? i : answers_.size() - 1];
  });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { SetMessageBoxResponder(std::move(previous_)); }

}  // namespace platform

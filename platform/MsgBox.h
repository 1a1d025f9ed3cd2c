#pragma once
// Message boxes through a replaceable service. The program asks with the usual button
// and icon codes; tests install a scripted responder and check what was asked.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbOKCancel = 1;
inline constexpr std::int32_t vbAbortRetryIgnore = 2;
inline constexpr std::int32_t vbYesNoCancel = 3;
inline constexpr std::int32_t vbYesNo = 4;
inline constexpr std::int32_t vbRetryCancel = 5;
inline constexpr std::int32_t vbCritical = 16;
inline constexpr std::int32_t vbQuestion = 32;
inline constexpr std::int32_t vbExclamation = 48;
inline constexpr std::int32_t vbInformation = 64;

inline constexpr std::int32_t vbOK = 1;
inline constexpr std::int32_t vbCancel = 2;
inline constexpr std::int32_t vbAbort = 3;
inline constexpr std::int32_t vbRetry = 4;
inline constexpr std::int32_t vbIgnore = 5;
inline constexpr std::int32_t vbYes = 6;
inline constexpr std::int32_t vbNo = 7;

struct MessageBoxRequest {
  QString prompt;
  std::int32_t buttons = vbOKOnly;  // button set + icon
  QString title;

  std::int32_t ButtonSet() const { return buttons & 0x0F; }
  std::int32_t Icon() const { return buttons & 0x70; }
};

using MessageBoxResponder = std::function<std::int32_t(const MessageBoxRequest&)>;

// Shows a modal message box and returns the button chosen (vbOK, vbYes, ...). An empty title
// shows the application's title. Closing the box counts as Cancel where there is one.
std::int32_t MsgBox(const QString& prompt, std::int32_t buttons = vbOKOnly,
                    const QString& title = QString());

// Replaces the service; an empty responder restores the real dialog. Returns the previous one.
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// Test helper: answers every box with the given results in turn (the last one repeats) and
// records the requests; the previous responder returns when it goes out of scope.
class ScriptedMessageBoxes {
 public:
  explicit ScriptedMessageBoxes(std::vector<std::int32_t> answers = {vbOK});
  ~ScriptedMessageBoxes();
  const std::vector<MessageBoxRequest>& Asked() const { return asked_; }

 private:
  std::vector<std::int32_t> answers_;
  std::vector<MessageBoxRequest> asked_;
  MessageBoxResponder previous_;
};

}  // namespace platform

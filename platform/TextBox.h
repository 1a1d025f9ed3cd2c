#pragma once
// The standard single-line text box.
//
// TextBoxModel is its editing behaviour without a window: text, selection, MaxLength and the
// events its owners handle. A typed key arrives as KeyDown (virtual-key code, shift
// bits), then, for a key that gives a character, as KeyPress with the character code, which a
// handler may change or set to 0 to drop the key; only then is the character applied.
// Control characters: 8 Backspace, 3 Ctrl+C, 22 Ctrl+V, 24 Ctrl+X, 1 Ctrl+A. The Delete key
// has no character; it acts after its KeyDown. Every change of the text, whatever brought it
// (typing, code, a paste from the keyboard, the context menu or the middle button, a drop),
// raises Change once, and only when the text really changed.
//
// MaxLength (0: no limit) limits what the user puts in: typing, and a paste or a drop as
// typing does (what does not fit is left out, and nothing is taken when the text is already
// full). Text set by code is never cut.
//
// TextBox adds the window: a child widget of its host that shows the model and hands it the
// user's input.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/UserControl.h"

namespace platform {

class TextBoxModel {
 public:
  TextBoxModel() = default;
  virtual ~TextBoxModel() = default;
  TextBoxModel(const TextBoxModel&) = delete;
  TextBoxModel& operator=(const TextBoxModel&) = delete;

  QString Text() const { return text_; }
  // Set by code: not limited by MaxLength; the caret goes to the start.
  void setText(const QString& text);
  std::int32_t SelStart() const { return selStart_; }
  // Moves the caret (clamped to the text) and clears the selection.
  void setSelStart(std::int32_t start);
  std::int32_t SelLength() const { return selLength_; }
  // Selects from SelStart on, clamped to the text.
  void setSelLength(std::int32_t length);
  QString SelText() const { return text_.mid(selStart_, selLength_); }
  // Replaces the selection; the caret follows the new text.
  void setSelText(const QString& text);
  std::int32_t MaxLength() const { return maxLength_; }
  void setMaxLength(std::int32_t length) { maxLength_ = length < 0 ? 0 : length; }

  // --- the user's input ---
  void UserKeyDown(std::int16_t keyCode, std::int16_t shift);
  void UserKeyPress(std::int16_t keyAscii);
  // Text arriving from outside at the selection (Ctrl+V). Only its first line is taken, and
  // only as much of it as MaxLength leaves room for.
  void UserInsert(const QString& text);
  // The widget's own edit (its context menu's paste, cut, delete or undo, a middle-button
  // paste, a drop): the new text and caret. Text it inserted is cut to MaxLength.
  void UserReplaceAll(const QString& text, std::int32_t selStart, std::int32_t selLength);
  // The user moved the caret or the selection.
  void UserSelect(std::int32_t selStart, std::int32_t selLength);

  Event<std::int16_t&, std::int16_t> KeyDown;  // KeyCode, Shift
  Event<std::int16_t&> KeyPress;               // KeyAscii
  Event<> Change;
  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  // Raised when a key's KeyDown or KeyPress has been handled and its effect, if any, applied.
  Event<> KeyDone;

 protected:
  // The text or the selection changed: a window shows the new state.
  virtual void StateChanged() {}

 private:
  void ApplyKeyDown(std::int16_t keyCode, std::int16_t shift);
  void ApplyKeyPress(std::int16_t keyAscii);
  void Replace(std::int32_t start, std::int32_t length, const QString& with);
  void ApplyText(const QString& text, std::int32_t selStart, std::int32_t selLength);
  // How many characters MaxLength leaves for an insertion beside keptChars others.
  qsizetype Room(qsizetype keptChars) const;

  QString text_;
  std::int32_t selStart_ = 0;
  std::int32_t selLength_ = 0;
  std::int32_t maxLength_ = 0;
};

class TextBox : public TextBoxModel {
 public:
  TextBox();
  ~TextBox() override;

  // Becomes a child window of the host's window (now, or as soon as that exists).
  void AttachTo(ControlHost& host);
  void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Visible() const { return visible_; }
  void setVisible(bool on);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t colour);
  std::uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(std::uint32_t colour);
  const platform::Font& Font() const { return font_; }
  void setFont(const platform::Font& font);
  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);
  void SetFocus();
  bool HasWindow() const;

 protected:
  void StateChanged() override;

 private:
  friend class TextBoxWindow;
  void EnsureWindow();
  void ApplyLook();
  ControlHost* host_ = nullptr;
  Event<>::Subscription hostWindowCreated_;
  std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::uint32_t backColor_ = 0x80000005;  // window background
  std::uint32_t foreColor_ = 0x80000008;  // window text
  platform::Font font_;
  QString toolTip_;
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace platform

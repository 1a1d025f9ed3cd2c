#include "platform/TextBox.h"

#include "platform/QtInput.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <limits>

#include "platform/Clipboard.h"
#include "platform/Colors.h"

namespace platform {

namespace {

constexpr std::int16_t kCtrlA = 1;
constexpr std::int16_t kCtrlC = 3;
constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kCtrlV = 22;
constexpr std::int16_t kCtrlX = 24;

QString FirstLine(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}

// The first n characters, without half of a surrogate pair at the end.
QString CutAt(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  if (n > 0 && text[n - 1].isHighSurrogate()) --n;
  return text.left(n);
}

// Character codes travel as 16-bit Integers, as KeyPress hands them on; the bits of a UTF-16
// unit are kept.
std::int16_t CharCode(QChar c) { return static_cast<std::int16_t>(c.unicode()); }
QChar CodeChar(std::int16_t code) { return QChar(static_cast<char16_t>(static_cast<std::uint16_t>(code))); }

}  // namespace

// --- TextBoxModel ---

void TextBoxModel::ApplyText(const QString& text, std::int32_t selStart, std::int32_t selLength) {
  const bool changed = text != text_;
  text_ = text;
  const auto size = static_cast<std::int32_t>(std::min<qsizetype>(text_.size(), INT_MAX));
  selStart_ = std::clamp(selStart, 0, size);
  selLength_ = std::clamp(selLength, 0, size - selStart_);
  StateChanged();
  if (changed) Change.Raise();
}

void TextBoxModel::Replace(std::int32_t start, std::int32_t length, const QString& with) {
  const QString next = text_.left(start) + with + text_.mid(start + length);
  ApplyText(next, start + static_cast<std::int32_t>(with.size()), 0);
}

void TextBoxModel::setText(const QString& text) {
  if (text == text_) return;
  ApplyText(text, 0, 0);
}

void TextBoxModel::setSelStart(std::int32_t start) {
  selStart_ = std::clamp(start, 0, static_cast<std::int32_t>(text_.size()));
  selLength_ = 0;
  StateChanged();
}

void TextBoxModel::setSelLength(std::int32_t length) {
  selLength_ = std::clamp(length, 0, static_cast<std::int32_t>(text_.size()) - selStart_);
  StateChanged();
}

void TextBoxModel::setSelText(const QString& text) { Replace(selStart_, selLength_, text); }

void TextBoxModel::UserKeyDown(std::int16_t keyCode, std::int16_t shift) {
  ApplyKeyDown(keyCode, shift);
  KeyDone.Raise();
}

void TextBoxModel::ApplyKeyDown(std::int16_t keyCode, std::int16_t shift) {
  KeyDown.Raise(keyCode, shift);
  if (keyCode != vbKeyDelete) return;
  if (selLength_ > 0)
    Replace(selStart_, selLength_, QString());
  else if (selStart_ < text_.size())
    Replace(selStart_, 1, QString());
}

void TextBoxModel::UserKeyPress(std::int16_t keyAscii) {
  ApplyKeyPress(keyAscii);
  KeyDone.Raise();
}

void TextBoxModel::ApplyKeyPress(std::int16_t keyAscii) {
  KeyPress.Raise(keyAscii);
  switch (keyAscii) {
    case 0:
      return;
    case kBackspace:
      if (selLength_ > 0)
        Replace(selStart_, selLength_, QString());
      else if (selStart_ > 0)
        Replace(selStart_ - 1, 1, QString());
      return;
    case kCtrlC:
      if (selLength_ > 0) SetClipboardText(SelText());
      return;
    case kCtrlX:
      if (selLength_ > 0) {
        SetClipboardText(SelText());
        Replace(selStart_, selLength_, QString());
      }
      return;
    case kCtrlV:
      UserInsert(GetClipboardText());
      return;
    case kCtrlA:
      UserSelect(0, static_cast<std::int32_t>(text_.size()));
      StateChanged();
      return;
    default:
      break;
  }
  if (keyAscii > 0 && keyAscii < 32) return;  // Return, Escape and the other control keys
  if (maxLength_ > 0 && text_.size() - selLength_ + 1 > maxLength_) return;
  Replace(selStart_, selLength_, QString(CodeChar(keyAscii)));
}

qsizetype TextBoxModel::Room(qsizetype keptChars) const {
  if (maxLength_ <= 0) return std::numeric_limits<qsizetype>::max();
  return std::max<qsizetype>(0, maxLength_ - keptChars);
}

void TextBoxModel::UserInsert(const QString& text) {
  QString line = FirstLine(text);
  if (line.isEmpty() && selLength_ == 0) return;
  // As typing: what does not fit into MaxLength is not taken, and nothing at all when there is
  // no room left (the selection then stays too).
  const qsizetype room = Room(text_.size() - selLength_);
  if (!line.isEmpty() && room == 0) return;
  if (line.size() > room) line = CutAt(line, room);
  Replace(selStart_, selLength_, line);
}

void TextBoxModel::UserReplaceAll(const QString& text, std::int32_t selStart,
                                  std::int32_t selLength) {
  if (maxLength_ > 0 && text.size() > text_.size() && text.size() > maxLength_) {
    // The widget inserted text of its own (a paste from its menu, the middle button, a drop):
    // the inserted part is what lies between the parts the old and the new text share.
    const qsizetype shortest = text_.size();
    qsizetype prefix = 0;
    while (prefix < shortest && text_[prefix] == text[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shortest - prefix &&
           text_[text_.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
      ++suffix;
    }
    const qsizetype room = Room(prefix + suffix);
    if (room == 0) {
      ApplyText(text_, selStart_, selLength_);  // no room: the widget shows the old text again
      return;
    }
    const QString inserted = CutAt(text.mid(prefix, text.size() - prefix - suffix), room);
    const auto caret = static_cast<std::int32_t>(prefix + inserted.size());
    ApplyText(text.left(prefix) + inserted + text.right(suffix), caret, 0);
    return;
  }
  ApplyText(text, selStart, selLength);
}

void TextBoxModel::UserSelect(std::int32_t selStart, std::int32_t selLength) {
  const auto size = static_cast<std::int32_t>(text_.size());
  selStart_ = std::clamp(selStart, 0, size);
  selLength_ = std::clamp(selLength, 0, size - selStart_);
}

// --- the window ---

class TextBoxWindow : public QLineEdit {
 public:
  TextBoxWindow(TextBox& box, QWidget* parent) : QLineEdit(parent), box_(box) {
    // The model limits typing; the widget must not cut what code or a paste puts in.
    setMaxLength(INT_MAX);
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (!pushing_) box_.UserReplaceAll(text(), Start(), Length());
    });
    auto select = [this] {
      if (!pushing_) box_.UserSelect(Start(), Length());
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, select);
    connect(this, &QLineEdit::selectionChanged, this, select);
  }

  void Show(const QString& text, std::int32_t start, std::int32_t length) {
    pushing_ = true;
    if (this->text() != text) setText(text);
    if (length > 0)
      setSelection(start, length);
    else {
      deselect();
      setCursorPosition(start);
    }
    pushing_ = false;
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const std::int16_t shift = ShiftBits(e->modifiers());
    const int key = e->key();
    box_.UserKeyDown(VirtualKeyFromQtKey(key), shift);
    switch (key) {
      case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
      case Qt::Key_Up: case Qt::Key_Down:
        QLineEdit::keyPressEvent(e);
        box_.UserSelect(Start(), Length());
        return;
      case Qt::Key_Delete:
        return;  // done by the model after KeyDown
      default:
        break;
    }
    std::int16_t ascii = 0;
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Backspace)
      ascii = kBackspace;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
      ascii = 13;
    else if (key == Qt::Key_Escape)
      ascii = 27;
    else if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z)
      ascii = static_cast<std::int16_t>(key - Qt::Key_A + 1);
    else if (!ctrl && !e->text().isEmpty() && e->text().front() >= QChar(u' '))
      ascii = CharCode(e->text().front());
    if (ascii != 0)
      box_.UserKeyPress(ascii);
    else
      e->ignore();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLineEdit::mouseReleaseEvent(e);  // a middle click pastes here: the change path follows
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      box_.Click.Raise();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    box_.DblClick.Raise();
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
      box_.GotFocus.Raise();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
      box_.LostFocus.Raise();
  }

 private:
  std::int32_t Start() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
  }
  std::int32_t Length() const {
    return hasSelectedText() ? static_cast<std::int32_t>(selectedText().size()) : 0;
  }
  TextBox& box_;
  bool pushing_ = false;
};

struct TextBox::Window {
  QPointer<TextBoxWindow> widget;
};

TextBox::TextBox() : window_(std::make_unique<Window>()) {}

TextBox::~TextBox() { delete window_->widget.data(); }

bool TextBox::HasWindow() const { return window_->widget != nullptr; }

void TextBox::AttachTo(ControlHost& host) {
  host_ = &host;
  hostWindowCreated_ = host.HostWindowCreated.Subscribe([this] { EnsureWindow(); });
  delete window_->widget.data();
  EnsureWindow();
}

void TextBox::EnsureWindow() {
  if (window_->widget || !host_) return;
  QWidget* parent = HostWidgetOf(*host_);
  if (!parent) return;
  window_->widget = new TextBoxWindow(*this, parent);
  ApplyLook();
  StateChanged();
  window_->widget->setGeometry(left_, top_, width_, height_);
  window_->widget->setVisible(visible_);
}

void TextBox::ApplyLook() {
  TextBoxWindow* w = window_->widget.data();
  if (!w) return;
  QPalette p = w->palette();
  const auto colour = [](std::uint32_t c) {
    const std::uint32_t v = ResolveColor(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
  };
  p.setColor(QPalette::Base, colour(backColor_));
  p.setColor(QPalette::Text, colour(foreColor_));
  w->setPalette(p);
  w->setFont(ToQFont(font_));
  w->setToolTip(toolTip_);
  w->setEnabled(enabled_);
}

void TextBox::StateChanged() {
  if (TextBoxWindow* w = window_ ? window_->widget.data() : nullptr)
    w->Show(Text(), SelStart(), SelLength());
}

void TextBox::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  EnsureWindow();
  if (TextBoxWindow* w = window_->widget.data()) w->setGeometry(left_, top_, width_, height_);
}

void TextBox::setVisible(bool on) {
  visible_ = on;
  EnsureWindow();
  if (TextBoxWindow* w = window_->widget.data()) w->setVisible(on);
}

void TextBox::setEnabled(bool on) {
  enabled_ = on;
  ApplyLook();
}

void TextBox::setBackColor(std::uint32_t colour) {
  backColor_ = colour;
  ApplyLook();
}

void TextBox::setForeColor(std::uint32_t colour) {
  foreColor_ = colour;
  ApplyLook();
}

void TextBox::setFont(const platform::Font& font) {
  font_ = font;
  ApplyLook();
}

void TextBox::setToolTipText(const QString& text) {
  toolTip_ = text;
  ApplyLook();
}

void TextBox::SetFocus() {
  EnsureWindow();
  if (TextBoxWindow* w = window_->widget.data()) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform

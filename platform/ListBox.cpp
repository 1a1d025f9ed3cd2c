#include "platform/ListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace platform {

class ListWindow : public QListWidget {
 public:
  ListWindow(ListBox& box, QWidget* parent) : QListWidget(parent), box_(box) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::Box);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!box_.pushing_ && row >= 0) box_.UserSelect(row);
    });
  }

 protected:
  // The toolkit makes the first row current when a list without one gets the focus; the
  // runtime's list keeps having no selection until the user makes one.
  void focusInEvent(QFocusEvent* e) override {
    box_.pushing_ = true;
    QListWidget::focusInEvent(e);
    box_.pushing_ = false;
    box_.ShowState();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QListWidget::mouseDoubleClickEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    box_.UserDblClick(at.isValid() ? at.row() : -1);
  }

 private:
  ListBox& box_;
};

QString ListBox::List(std::int32_t index) const {
  return index >= 0 && index < ListCount() ? items_.at(index) : QString();
}

std::int32_t ListBox::ItemData(std::int32_t index) const {
  return index >= 0 && index < ListCount() ? data_[static_cast<std::size_t>(index)] : 0;
}

void ListBox::setItemData(std::int32_t index, std::int32_t data) {
  if (index >= 0 && index < ListCount()) data_[static_cast<std::size_t>(index)] = data;
}

void ListBox::AddItem(const QString& text) {
  items_.append(text);
  data_.push_back(0);
  ShowState();
}

void ListBox::Clear() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  ShowState();
}

void ListBox::setListIndex(std::int32_t index) {
  if (index < -1 || index >= ListCount()) return;
  listIndex_ = index;
  ShowState();
}

void ListBox::UserSelect(std::int32_t index) {
  if (!Enabled() || index < 0 || index >= ListCount()) return;
  setListIndex(index);
  Click.Raise();
}

void ListBox::UserDblClick(std::int32_t index) {
  if (!Enabled()) return;
  if (index >= 0 && index < ListCount() && index != listIndex_) UserSelect(index);
  DblClick.Raise();
}

QWidget* ListBox::CreateWidget(QWidget* parent) { return new ListWindow(*this, parent); }

void ListBox::ShowState() {
  auto* w = static_cast<ListWindow*>(Widget());
  if (!w) return;
  pushing_ = true;
  bool same = w->count() == ListCount();
  for (int i = 0; same && i < w->count(); ++i) same = w->item(i)->text() == items_.at(i);
  if (!same) {
    w->clear();
    w->addItems(items_);
  }
  if (listIndex_ < 0) {
    w->clearSelection();
    w->setCurrentRow(-1);
  } else {
    w->setCurrentRow(listIndex_);
  }
  pushing_ = false;
}

// --- ComboBox ---

class ComboWindow : public QComboBox {
 public:
  ComboWindow(ComboBox& box, QWidget* parent) : QComboBox(parent), box_(box) {
    setEditable(box.ComboStyle() == ComboBox::Style::Dropdown);
    connect(this, &QComboBox::activated, this, [this](int index) {
      if (!box_.pushing_) box_.UserChoose(index);
    });
    if (QLineEdit* edit = lineEdit()) {
      edit->installEventFilter(this);
      connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!box_.pushing_) box_.UserEdit(text);
      });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      std::int16_t ascii = 0;
      if (key->key() == Qt::Key_Backspace) ascii = 8;
      else if (!key->text().isEmpty() && key->text().front() >= QChar(u' ') &&
               !(key->modifiers() & Qt::ControlModifier))
        ascii = static_cast<std::int16_t>(key->text().front().unicode());
      if (ascii != 0) {
        std::int16_t code = ascii;
        box_.KeyPress.Raise(code);
        if (code == 0) return true;  // dropped: the edit field never sees it
      }
    }
    return QComboBox::eventFilter(watched, event);
  }

 private:
  ComboBox& box_;
};

QString ComboBox::List(std::int32_t index) const {
  return index >= 0 && index < ListCount() ? items_.at(index) : QString();
}

void ComboBox::setList(std::int32_t index, const QString& text) {
  if (index < 0 || index >= ListCount()) return;
  items_[index] = text;
  if (index == listIndex_) text_ = text;
  ShowState();
}

std::int32_t ComboBox::ItemData(std::int32_t index) const {
  return index >= 0 && index < ListCount() ? data_[static_cast<std::size_t>(index)] : 0;
}

void ComboBox::setItemData(std::int32_t index, std::int32_t data) {
  if (index >= 0 && index < ListCount()) data_[static_cast<std::size_t>(index)] = data;
}

void ComboBox::AddItem(const QString& text) {
  items_.append(text);
  data_.push_back(0);
  ShowState();
}

void ComboBox::Clear() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  if (style_ == Style::DropdownList) text_.clear();
  ShowState();
}

void ComboBox::setListIndex(std::int32_t index) {
  if (index < -1 || index >= ListCount()) return;
  listIndex_ = index;
  if (index >= 0) {
    const QString before = text_;
    text_ = items_.at(index);
    ShowState();
    if (style_ == Style::Dropdown && text_ != before) Change.Raise();
    return;
  }
  ShowState();
}

void ComboBox::setText(const QString& text) {
  if (style_ == Style::DropdownList) {
    setListIndex(static_cast<std::int32_t>(items_.indexOf(text)));
    return;
  }
  const bool changed = text != text_;
  text_ = text;
  listIndex_ = static_cast<std::int32_t>(items_.indexOf(text));
  ShowState();
  if (changed) Change.Raise();
}

void ComboBox::UserChoose(std::int32_t index) {
  if (!Enabled() || index < 0 || index >= ListCount()) return;
  setListIndex(index);
  Click.Raise();
}

void ComboBox::UserKeyPress(std::int16_t keyAscii) {
  if (!Enabled() || style_ == Style::DropdownList) return;
  std::int16_t code = keyAscii;
  KeyPress.Raise(code);
  if (code == 0) return;
  QString text = text_;
  if (code == 8) text.chop(1);
  else text.append(QChar(static_cast<char16_t>(code)));
  UserEdit(text);
}

void ComboBox::UserEdit(const QString& text) {
  if (text == text_) return;
  text_ = text;
  listIndex_ = static_cast<std::int32_t>(items_.indexOf(text));
  ShowState();
  Change.Raise();
}

QWidget* ComboBox::CreateWidget(QWidget* parent) { return new ComboWindow(*this, parent); }

void ComboBox::ShowState() {
  auto* w = static_cast<ComboWindow*>(Widget());
  if (!w) return;
  pushing_ = true;
  bool same = w->count() == ListCount();
  for (int i = 0; same && i < w->count(); ++i) same = w->itemText(i) == items_.at(i);
  if (!same) {
    w->clear();
    w->addItems(items_);
  }
  // Choosing the entry puts its text in the edit field and the caret at its end; the field
  // shows the user's typing already, so the caret goes back where the user typed.
  QLineEdit* edit = w->lineEdit();
  const bool typed = edit != nullptr && edit->text() == text_;
  const int caret = edit != nullptr ? edit->cursorPosition() : 0;
  if (w->currentIndex() != listIndex_) w->setCurrentIndex(listIndex_);
  if (edit != nullptr) {
    if (edit->text() != text_) edit->setText(text_);
    if (typed) edit->setCursorPosition(caret);
  }
  pushing_ = false;
}

}  // namespace platform

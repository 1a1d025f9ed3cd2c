#pragma once
// The list box and the combo box of the dialogs.
//
// ListBox: a list of texts, each with a whole number as item data, and at most one selected
// row (ListIndex, -1 for none). A tab character in a text moves what follows to the next tab
// stop. Setting ListIndex by code raises no event; the user's selection (mouse or arrow keys)
// raises Click, a double click DblClick, wherever it lands in the list.
//
// ComboBox: a drop-down list (DropdownList: only the listed entries can be chosen) or an edit
// field with a list (Dropdown). Choosing an entry raises Click; every change of an editable
// combo's text raises Change, whatever made it. A typed character arrives first as KeyPress,
// whose handler may set it to 0 to drop the key.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/StandardControl.h"

namespace platform {

class ListBox : public StandardControl {
 public:
  void AddItem(const QString& text);
  void Clear();
  std::int32_t ListCount() const { return static_cast<std::int32_t>(items_.size()); }
  QString List(std::int32_t index) const;
  std::int32_t ItemData(std::int32_t index) const;
  void setItemData(std::int32_t index, std::int32_t data);
  std::int32_t ListIndex() const { return listIndex_; }
  // -1 clears the selection; an index outside the list changes nothing. No event.
  void setListIndex(std::int32_t index);

  // The user's doings (the window's path, and the tests').
  void UserSelect(std::int32_t index);
  // A double click; `index` is the row under the pointer, -1 for the space below the rows.
  void UserDblClick(std::int32_t index);

  Event<> Click;
  Event<> DblClick;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void ShowState() override;

 private:
  friend class ListWindow;
  QStringList items_;
  std::vector<std::int32_t> data_;
  std::int32_t listIndex_ = -1;
  bool pushing_ = false;
};

class ComboBox : public StandardControl {
 public:
  enum class Style { Dropdown, DropdownList };
  explicit ComboBox(Style style = Style::Dropdown) : style_(style) {}

  Style ComboStyle() const { return style_; }
  void AddItem(const QString& text);
  void Clear();
  std::int32_t ListCount() const { return static_cast<std::int32_t>(items_.size()); }
  QString List(std::int32_t index) const;
  void setList(std::int32_t index, const QString& text);
  std::int32_t ItemData(std::int32_t index) const;
  void setItemData(std::int32_t index, std::int32_t data);
  std::int32_t ListIndex() const { return listIndex_; }
  // Selects an entry (its text becomes the text) or, with -1, none. No Click.
  void setListIndex(std::int32_t index);
  QString Text() const { return text_; }
  // Editable combos: raises Change when the text changed.
  void setText(const QString& text);

  // The user's doings (the window's path, and the tests').
  void UserChoose(std::int32_t index);
  // A typed character: KeyPress first; unless dropped, the character is added at the end of
  // the text (8, Backspace, removes the last one).
  void UserKeyPress(std::int16_t keyAscii);
  // The edit field's text as the user left it (a paste, a cut, an edit in the middle).
  void UserEdit(const QString& text);

  Event<> Click;
  Event<> Change;
  Event<std::int16_t&> KeyPress;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void ShowState() override;

 private:
  friend class ComboWindow;
  Style style_;
  QStringList items_;
  std::vector<std::int32_t> data_;
  std::int32_t listIndex_ = -1;
  QString text_;
  bool pushing_ = false;
};

}  // namespace platform

#include "platform/OptionButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

namespace platform {

namespace {

// The toolkit's buttons change their own state on a click; here the control's Value decides,
// so the click only reports itself.
class OptionWindow : public QRadioButton {
 public:
  OptionWindow(OptionButton& button, QWidget* parent) : QRadioButton(parent), button_(button) {
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, [this] { button_.UserClick(); });
  }

 protected:
  void nextCheckState() override {}
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QRadioButton::mouseDoubleClickEvent(e);
    button_.DblClick.Raise();
  }

 private:
  OptionButton& button_;
};

// The caption wraps at blanks inside the box's height, as the dialogs' layouts expect; the
// toolkit's own caption would stay on one line and be cut off.
class CheckWindow : public QCheckBox {
 public:
  CheckWindow(CheckBox& box, QWidget* parent)
      : QCheckBox(parent), box_(box), caption_(new QLabel(this)) {
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [this] { box_.UserClick(); });
  }
  void SetCaption(const QString& text) { caption_->setText(text); }

 protected:
  void nextCheckState() override {}
  void resizeEvent(QResizeEvent* e) override {
    QCheckBox::resizeEvent(e);
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                       style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this) + 2;
    caption_->setGeometry(indent, 0, std::max(width() - indent, 0), height());
  }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  CheckBox& box_;
  QLabel* caption_;
};

}  // namespace

OptionGroup::~OptionGroup() {
  for (OptionButton* b : buttons_) b->group_ = nullptr;
}

int OptionGroup::Selected() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->Value()) return static_cast<int>(i);
  }
  return -1;
}

OptionButton::~OptionButton() {
  if (group_) std::erase(group_->buttons_, this);
}

void OptionButton::setGroup(OptionGroup& group) {
  if (group_) std::erase(group_->buttons_, this);
  group_ = &group;
  group.buttons_.push_back(this);
}

void OptionButton::setCaption(const QString& caption) {
  caption_ = caption;
  ShowState();
}

void OptionButton::setValue(bool on) {
  value_ = on;
  if (on && group_) {
    for (OptionButton* other : group_->buttons_) {
      if (other != this && other->value_) {
        other->value_ = false;
        other->ShowState();
      }
    }
  }
  ShowState();
}

void OptionButton::UserClick() {
  if (!Enabled() || !Visible()) return;
  setValue(true);
  Click.Raise();
}

QWidget* OptionButton::CreateWidget(QWidget* parent) { return new OptionWindow(*this, parent); }

void OptionButton::ShowState() {
  if (auto* w = static_cast<QRadioButton*>(Widget())) {
    w->setText(caption_);
    w->setChecked(value_);
  }
}

void CheckBox::setCaption(const QString& caption) {
  caption_ = caption;
  ShowState();
}

void CheckBox::setValue(bool on) {
  value_ = on;
  ShowState();
}

void CheckBox::UserClick() {
  if (!Enabled() || !Visible()) return;
  setValue(!value_);
  Click.Raise();
}

QWidget* CheckBox::CreateWidget(QWidget* parent) { return new CheckWindow(*this, parent); }

void CheckBox::ShowState() {
  if (auto* w = static_cast<CheckWindow*>(Widget())) {
    w->SetCaption(caption_);
    w->setChecked(value_);
  }
}

}  // namespace platform

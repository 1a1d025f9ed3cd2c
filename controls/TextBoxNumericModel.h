#pragma once
// The numeric text box's logic over a standard text box: it filters every typed character so
// that only a decimal number can be typed, turns a typed "," or "." into the user's decimal
// separator, limits the decimals, keeps an optional leading minus sign under the sign rule,
// normalises text that arrives any other way (a paste, a cut, a drop) and offers the number
// as a Double through Value. Numbers are read without exponents, so no text can overflow.

#include <QString>
#include <cstdint>

#include "platform/Event.h"
#include "platform/TextBox.h"

class TextBoxNumericModel {
 public:
  explicit TextBoxNumericModel(platform::TextBoxModel& tb);
  TextBoxNumericModel(const TextBoxNumericModel&) = delete;
  TextBoxNumericModel& operator=(const TextBoxNumericModel&) = delete;

  // Most digits after the decimal separator; stored as an absolute value.
  std::int32_t DecimalsMax() const { return decimalsMax_; }
  void setDecimalsMax(std::int32_t v);
  // 0 any sign, 1 positive only, 2 negative only.
  std::int32_t Sign() const { return sign_; }
  void setSign(std::int32_t v) { sign_ = v; }
  bool MarkAllOnGotFocus() const { return markAll_; }
  void setMarkAllOnGotFocus(bool on) { markAll_ = on; }

  QString Text() const { return tb_.Text(); }
  // Any text: its leading number written back in the general number form.
  void setText(const QString& s);
  double Value() const;
  // Under the sign rule, with at most DecimalsMax decimals and the user's separator.
  void setValue(double v);

  // The bag's values, taken as stored (DecimalsMax keeps its sign).
  void setStoredDecimalsMax(std::int32_t v) { decimalsMax_ = v; }
  // Text taken as it is, as the bag does; accepted without normalising.
  void setStoredText(const QString& s);

  // After every text change that is accepted as it stands.
  platform::Event<> Change;

 private:
  void OnKeyPress(std::int16_t& k);
  void OnKeyDown(std::int16_t& keyCode, std::int16_t shift);
  void OnChange();
  void OnGotFocus();

  platform::TextBoxModel& tb_;
  std::int32_t sign_ = 0;
  std::int32_t decimalsMax_ = 0;
  bool markAll_ = true;
  // The next text change comes from a typed key, the Delete key or the control's own code
  // and needs no normalising. Cleared after every key, so that a change from anywhere else
  // is always normalised.
  bool internalChange_ = false;

  platform::Event<std::int16_t&>::Subscription keyPress_;
  platform::Event<std::int16_t&, std::int16_t>::Subscription keyDown_;
  platform::Event<>::Subscription keyDone_;
  platform::Event<>::Subscription change_;
  platform::Event<>::Subscription gotFocus_;
};

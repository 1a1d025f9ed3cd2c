#pragma once
// The local date and time as the program writes it into its files.

#include <QString>
#include <optional>

namespace platform {

// Now, local time, "yyyy-mm-dd hh:nn:ss" (24 hours).
QString LocalTimeText();

// Test hook: while set, LocalTimeText answers this text.
void SetLocalTimeTextOverride(std::optional<QString> text);

}  // namespace platform

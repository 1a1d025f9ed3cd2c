#pragma once
// The rows of the string table, as constant data. MlString looks texts up here; the tests
// read the rows to check the table as a whole.

#include <cstdint>
#include <span>
#include <string_view>

namespace MlStringModule {

struct MlStringRow {
  std::int32_t id;
  std::u16string_view text;
};

// Every row with its English text, in ascending id order.
std::span<const MlStringRow> EnglishRows();
// Every row that has a German text, in ascending id order.
std::span<const MlStringRow> GermanRows();

}  // namespace MlStringModule

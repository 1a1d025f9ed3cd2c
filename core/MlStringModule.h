#pragma once
// The program's string table: texts by numeric id in the current language.

#include <QString>
#include <cstdint>

namespace MlStringModule {

// The text of row `id` in the current language, or `defaultText` when there is none.
QString MlString(std::int32_t id, const QString& defaultText);

}  // namespace MlStringModule

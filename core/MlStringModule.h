#pragma once
// Placeholder for the string table: every lookup returns the caller's default text.

#include <QString>
#include <cstdint>

namespace MlStringModule {
QString MlString(std::int32_t id, const QString& defaultText);
}  // namespace MlStringModule

#include "core/MlStringModule.h"

namespace MlStringModule {
QString MlString(std::int32_t /*id*/, const QString& defaultText) { return defaultText; }
}  // namespace MlStringModule

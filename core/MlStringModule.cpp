#include "core/MlStringModule.h"

namespace MlStringModule {

// Until the table itself is in place every lookup answers the caller's English default.
QString MlString(std::int32_t /*id*/, const QString& defaultText) {
  return defaultText;
}

}  // namespace MlStringModule

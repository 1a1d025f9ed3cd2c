#include "core/clsGlobalEvents.h"

void clsGlobalEvents::ChangeFontSize(std::int32_t NewSize) {
  ChangeFontSizeEvent.Raise(NewSize);
}

namespace modAPI {

clsGlobalEvents& GetGlobalEvents() {
  // Never destroyed, so that it outlives every subscriber, also during static destruction.
  static clsGlobalEvents* const shared = new clsGlobalEvents;
  return *shared;
}

}  // namespace modAPI

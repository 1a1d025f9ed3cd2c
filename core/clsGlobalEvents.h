#pragma once
// Program-wide notifications that are not about one window: the font size of the main
// window and its panels. One shared instance: modAPI::GetGlobalEvents().

#include <cstdint>

#include "platform/Event.h"

class clsGlobalEvents {
 public:
  clsGlobalEvents() = default;
  clsGlobalEvents(const clsGlobalEvents&) = delete;
  clsGlobalEvents& operator=(const clsGlobalEvents&) = delete;

  // Raises ChangeFontSizeEvent(NewSize) at once; NewSize is a font size in points.
  void ChangeFontSize(std::int32_t NewSize);

  // The declared event ChangeFontSize (a member cannot share the operation's name).
  // Subscribers hold the shared instance as `GlobEv` and handle it in GlobEv_ChangeFontSize.
  platform::Event<std::int32_t> ChangeFontSizeEvent;
};

namespace modAPI {
// The shared clsGlobalEvents, created on the first call; it lives until the process ends.
clsGlobalEvents& GetGlobalEvents();
}  // namespace modAPI

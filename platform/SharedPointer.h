#pragma once
// One pointer position for every timer of the program. The hover timers of the main window
// and of each panel, the cross-hair and the magnifier all want to know where the pointer is;
// asked one by one, that is a round trip to the X server per timer and tick. Here the first
// caller asks and every caller within the same tick takes its answer.

#include <cstdint>

#include "platform/WinTypes.h"

namespace platform {

// How long one answer is shared: the program's shortest tick (the magnifier's 15 ms), so
// that timers ticking together ask the server once between them.
inline constexpr std::int32_t kPointerShareMs = 15;

struct PointerSample {
  POINTAPI position;           // screen pixels
  std::uint64_t topLevel = 0;  // the X window (a child of the root) under the pointer; 0 over
                               // the bare root or without X
  std::uint64_t serial = 0;    // grows by one with each answer from the server
};

// The pointer, asked of the windowing system unless an answer younger than maxAgeMs is at
// hand. A cursor set by tests (SetCursorOverride) is answered without asking.
PointerSample SharedPointer(std::int32_t maxAgeMs = kPointerShareMs);

// Whether SharedPointer(maxAgeMs) would answer without asking the windowing system: an
// answer younger than maxAgeMs is at hand, or tests have set the cursor.
bool SharedPointerAtHand(std::int32_t maxAgeMs);

// The answer to a pointer question that the caller sent itself, together with other requests
// in one round trip: shared from now on as SharedPointer's own answers are.
PointerSample ShareAskedPointer(POINTAPI position, std::uint64_t topLevel);

// The next SharedPointer asks again (the program moved the pointer itself).
void ForgetSharedPointer();

// How many times the windowing system has been asked, for tests and benchmarks.
std::uint64_t SharedPointerQueries();

}  // namespace platform

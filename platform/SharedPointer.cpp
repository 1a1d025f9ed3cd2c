#include "platform/SharedPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/X11Display.h"

namespace platform {

// Defined in Input.cpp: the cursor tests have set, if any.
std::optional<POINTAPI> CursorOverride();

namespace {

using Clock = std::chrono::steady_clock;

struct Shared {
  PointerSample sample;
  std::optional<Clock::time_point> taken;
  std::uint64_t queries = 0;
};

Shared& State() {
  static Shared shared;
  return shared;
}

// One query_pointer on the program's own connection; the toolkit's cursor position where
// there is no X server (the offscreen platform of the unit tests).
PointerSample Ask() {
  PointerSample s;
  if (Display* d = X11OwnDisplay()) {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &winX, &winY,
                      &mask)) {
      s.position = POINTAPI{rootX, rootY};
      s.topLevel = child;
      return s;
    }
  }
  const QPoint p = QCursor::pos();
  s.position = POINTAPI{p.x(), p.y()};
  return s;
}

bool Fresh(const Shared& st, Clock::time_point now, std::int32_t maxAgeMs) {
  return st.taken && now - *st.taken < std::chrono::milliseconds(maxAgeMs);
}

PointerSample Keep(PointerSample answer, Clock::time_point asked) {
  Shared& st = State();
  answer.serial = st.sample.serial + 1;
  st.sample = answer;
  st.taken = asked;
  ++st.queries;
  return st.sample;
}

}  // namespace

PointerSample SharedPointer(std::int32_t maxAgeMs) {
  Shared& st = State();
  if (const std::optional<POINTAPI> test = CursorOverride()) {
    st.sample.position = *test;
    st.sample.topLevel = 0;
    return st.sample;
  }
  const Clock::time_point now = Clock::now();
  if (Fresh(st, now, maxAgeMs)) return st.sample;
  return Keep(Ask(), now);
}

bool SharedPointerAtHand(std::int32_t maxAgeMs) {
  return CursorOverride().has_value() || Fresh(State(), Clock::now(), maxAgeMs);
}

PointerSample ShareAskedPointer(POINTAPI position, std::uint64_t topLevel) {
  PointerSample answer;
  answer.position = position;
  answer.topLevel = topLevel;
  return Keep(answer, Clock::now());
}

void ForgetSharedPointer() { State().taken.reset(); }

std::uint64_t SharedPointerQueries() { return State().queries; }

}  // namespace platform

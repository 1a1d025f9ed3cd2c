// The probes' one way of talking to their test script: a line on standard output, sent at
// once, since the script waits for it while the probe runs on.
#pragma once

#include <cstdio>
#include <string>

inline void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

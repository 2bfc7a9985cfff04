// The failure path of SKIDPAD_ASSERT.
#include "core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace skidpad {

void assertionFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion `%s` failed: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace skidpad

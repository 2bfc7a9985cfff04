// SKIDPAD_ASSERT: stops the game at a programmer error (a broken contract
// between pieces of code), in every build. Scene data, preference files and
// other outside input never reach it: they get clear errors instead.
#pragma once

namespace skidpad {

// Prints "file:line: assertion `condition` failed: message" and aborts.
[[noreturn]] void assertionFailed(const char* file, int line, const char* condition, const char* message);

}  // namespace skidpad

#define SKIDPAD_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : ::skidpad::assertionFailed(__FILE__, __LINE__, #cond, message))

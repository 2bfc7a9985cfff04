// The build id: the linker's GNU build-id note of the running executable, in
// hex, so a recording can tell whether it is being replayed by the build that
// made it.
#pragma once

#include <string>

namespace skidpad {

// "unknown" when the executable carries no build-id note.
const std::string& buildId();

}  // namespace skidpad

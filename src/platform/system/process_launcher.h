// Starting a desktop program (the address opener) without a shell.
#pragma once

#include <string>
#include <vector>

namespace skidpad {

// Starts argv[0], looked up on PATH, with the arguments as they stand (no
// shell, no word splitting) and does not wait for it; the child is reaped in
// the background. False when it could not be started.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace skidpad

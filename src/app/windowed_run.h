// Windowed run: the game in a window with sound, on real frame time.
#pragma once

#include "app/run_options.h"

namespace skidpad {

// Plays until the window closes or the game quits; returns the exit code.
int runWindowed(const RunOptions& options);

}  // namespace skidpad

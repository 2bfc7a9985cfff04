// Headless run: the engine loop without a window or sound, a fixed frame step,
// scripted input and a JSON report.
#pragma once

#include "app/run_options.h"

namespace skidpad {

// Runs as the options say and returns the process exit code.
int runHeadless(const RunOptions& options);

}  // namespace skidpad

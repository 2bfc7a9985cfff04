// The replay viewer: plays a recording in the window with its own keys, which
// never reach the replayed drive. Space pauses, up and down change the speed
// from 0.25x to 4x, right seeks 10 s on, left 10 s back and R to the
// start (both by simulating again from the start, out of sight), C switches
// the camera (chase, cabin, free, the drive's own; see ViewerCamera), Escape
// closes the window.
#pragma once

#include "app/run_options.h"
#include "app/run_recording.h"

namespace skidpad {

// Plays `plan` until the window closes; the exit code of the run.
int runReplayViewer(const RunOptions& options, const ReplayPlan& plan);

}  // namespace skidpad

// Recordings around a run: loading --replay with its refusals, the header of
// a new recording, and saving one (to --record, and in the window to the
// player's last drives).
#pragma once

#include "app/run_options.h"
#include "core/engine/engine.h"
#include "core/replay/recording.h"
#include "core/replay/replayer.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace skidpad {

// A recording to replay, with a private copy of the preferences it started
// from, so a replay neither depends on nor changes the player's own.
struct ReplayPlan {
  Recording recording;
  InputScript timeline;
  std::filesystem::path prefsDir;
  ~ReplayPlan();
};

// The player's last drives kept by the window, newest first.
inline constexpr int kKeptDrives = 5;

// Loads the recording `options.replayFile` names and points `options` at its
// scene, seed and start options. A broken file, or one from another build, is
// refused: the message goes to stderr and the exit code comes back.
std::optional<int> loadReplay(RunOptions& options, std::unique_ptr<ReplayPlan>& plan);

// The text of the preference file as it is now (nothing when there is none).
std::optional<std::string> preferenceFileText(Engine& engine);

// A recording's header for a run that has just opened its start scene.
Recording recordingHeader(Engine& engine, const RunOptions& options, std::optional<std::string> prefs);

// Writes `recording` to `path`; false, with the reason on stderr, when it cannot.
bool saveRecording(const Recording& recording, const std::filesystem::path& path);

// The "replay" section of a replay's run report: frames run and recorded, body
// hashes checked, and the frame after which the bodies first differed (or null).
nlohmann::json replayReport(const Replayer& replayer, const Recording& recording);

// Keeps `recording` as the newest of the player's last drives, in the
// replays folder beside the run's preferences: last-0.json is the newest.
void keepLastDrive(const RunOptions& options, const Recording& recording);

}  // namespace skidpad

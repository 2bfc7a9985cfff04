// Recording: what a drive needs to repeat itself exactly. The build that made
// it, the scene, seed and start options, the preference file as it was at the
// start, each frame's step, the input fed between frames (an input timeline,
// which a headless run also takes as --input) and a body hash each second.
//
// The file is JSON:
//   {"format": "skidpad recording", "version": 1, "build": ID, "scene": NAME,
//    "seed": N, "autopilot": bool, "ads": [KEY=VALUE...], "prefs": TEXT or null,
//    "steps": [DT or [COUNT, DT]...], "input": [timeline events],
//    "hashes": [[FRAME, "16 hex digits"]...]}
// A step is a frame's real time in seconds, written as the shortest decimal
// that reads back as the same 32-bit float; runs of equal steps are [COUNT, DT].
#pragma once

#include "core/input/input_script.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace skidpad {

// A recording that cannot be read; the message names the file and what is wrong.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Recording {
  static constexpr int kVersion = 1;

  std::string build;
  std::string scene;
  uint64_t seed = 0;
  bool autopilot = false;
  std::vector<std::string> adSettings;
  std::optional<std::string> prefs;
  std::vector<float> steps;
  nlohmann::json input = nlohmann::json::array();
  // After frame FRAME (counted from 1), the hash of the bodies.
  std::vector<std::pair<int64_t, uint64_t>> hashes;

  nlohmann::json toJson() const;
  // Writes the file; false when it could not be written.
  bool save(const std::string& path) const;
  // Reads a file, with its input timeline checked and ready in `timeline`.
  static Recording load(const std::string& path, InputScript* timeline = nullptr);
};

// The shortest decimal text of `v` that reads back as the same float.
std::string shortestFloatText(float v);

}  // namespace skidpad

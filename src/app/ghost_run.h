// GhostRun: the poses of a level's best drive, sampled at a fixed interval of
// drive time, which the ghost car plays back on the next attempts. Kept as a
// small file per level beside the preferences ("ghost-LEVEL.json"), written
// whole through the preference storage (temporary file, then rename).
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/prefs/storage.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skidpad {

struct GhostRunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct GhostPose {
  Vec3 position;
  Quat rotation;
};

struct GhostRun {
  static constexpr const char* kFormat = "skidpad-ghost";
  static constexpr int kVersion = 1;
  // Drive seconds between two poses: smooth enough once interpolated, and
  // a two-minute lap stays well under half a megabyte.
  static constexpr double kInterval = 1.0 / 30;
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  std::string level;
  double time = 0;  // the drive's finishing time
  double interval = kInterval;
  std::vector<GhostPose> poses;  // poses[i] is at i * interval

  // Seconds of drive the poses cover.
  double length() const { return poses.empty() ? 0 : (poses.size() - 1) * interval; }
  // The pose at drive time `t`, between the two poses around it (held at the ends).
  GhostPose at(double t) const;

  std::string toJson() const;
  // Throws GhostRunError when `text` is not a ghost run.
  static GhostRun fromJson(const std::string& text);

  // The storage file of a level's ghost; anything but letters, digits, '-'
  // and '_' in the level's name becomes '_', so the name stays one plain file.
  static std::string fileName(const std::string& level);
  // The level's stored run: nothing when there is none; a broken file is
  // reported in `error` and gives nothing too.
  static std::optional<GhostRun> load(Storage& storage, const std::string& level, std::string& error);
  bool save(Storage& storage, std::string& error) const;
};

}  // namespace skidpad

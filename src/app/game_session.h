// GameSession: an engine with every component type registered, the platform
// modules installed and the build list read — the same set-up for windowed
// and headless runs.
#pragma once

#include "app/run_options.h"
#include "core/engine/engine.h"
#include "platform/platform.h"

#include <memory>
#include <string>

namespace skidpad {

// The assets directory a run uses when none is given.
std::string defaultAssetsDir();

class GameSession {
 public:
  GameSession(const RunOptions& options, const PlatformOptions& platform);
  Engine& engine() { return *engine_; }
  // Reads the build list and opens the start scene; false (with the reason in
  // the log) when either fails.
  bool start(const std::string& scene);

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace skidpad

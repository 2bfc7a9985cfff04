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

class BestTimes;
class GhostCar;
class LapPlots;
class Storage;

// What the program around a session puts in place of the defaults.
struct SessionHost {
  // Where preferences live; none: files in the run's preference directory.
  std::shared_ptr<Storage> prefsStorage;
  PlatformFeatures features;
};

// The assets directory a run uses when none is given.
std::string defaultAssetsDir();

class GameSession {
 public:
  // Throws PresentationError when the window or GL context cannot be made,
  // AdSettingsError when the advert settings are bad.
  GameSession(const RunOptions& options, const PresentationOptions& presentation, const SessionHost& host = {});
  Engine& engine() { return *engine_; }
  Presentation& presentation() { return *presentation_; }
  BestTimes& bestTimes() { return *bestTimes_; }
  GhostCar& ghostCar() { return *ghostCar_; }
  LapPlots& lapPlots() { return *lapPlots_; }
  // Reads the build list and opens the start scene; false (with the reason in
  // the log) when either fails.
  bool start(const std::string& scene);

 private:
  std::unique_ptr<Engine> engine_;
  Presentation* presentation_ = nullptr;
  BestTimes* bestTimes_ = nullptr;
  GhostCar* ghostCar_ = nullptr;
  LapPlots* lapPlots_ = nullptr;
};

}  // namespace skidpad

// GameSession: one set-up for every kind of run.
#include "app/game_session.h"

#include "app/best_times.h"
#include "app/ghost_car.h"
#include "app/lap_plots.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "vehicle/autopilot.h"
#include "core/animation/animation_module.h"
#include "core/log.h"
#include "core/serial/located_json.h"
#include "core/settings/player_settings.h"
#include "core/system/address_opener.h"
#include "platform/system/process_launcher.h"
#include "platform/ads/ad_platform.h"
#include "game_types.h"
#include "platform/prefs/posix_storage.h"

#include <cstdlib>
#include <random>

namespace skidpad {

// Builds an engine with all that a run needs, then opens its first scene. The constructor settles
// the configuration before making the Engine from it, then registers the component types, installs
// the platform, adverts and animation, and ends with the timing modules. start() comes after that;
// a build list that is unreadable or empty is logged, marks the engine as failed and gives false.
std::string defaultAssetsDir() {
  if (const char* dir = std::getenv("SKIDPAD_ASSETS"); dir && *dir) return dir;
  return SKIDPAD_DEFAULT_ASSETS;
}

GameSession::GameSession(const RunOptions& options, const PresentationOptions& presentation,
                         const SessionHost& host) {
  EngineConfig config;
  config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
  config.prefsStorage = host.prefsStorage;
  // Storage supplied by the host wins; options.prefsDir is looked at only when there is none.
  if (!config.prefsStorage)
    config.prefsStorage = std::make_shared<PosixStorage>(
        options.prefsDir.empty() ? PosixStorage::defaultDirectory() : std::filesystem::path(options.prefsDir));
  config.features = host.features;
  config.seed = options.seed;
  // Networked peers draw their own seeds, so their players' spawn points differ.
  if (options.net != NetMode::Off && !options.seedGiven) config.seed = std::random_device{}();
  // Follows the presentation mode and not options.headless, so every mode other than Windowed
  // counts as headless.
  config.headless = presentation.mode != PresentationMode::Windowed;
  engine_ = std::make_unique<Engine>(config);
  registerPlatformTypes(engine_->types());
  registerAnimationTypes(engine_->types());
  registerGameTypes(engine_->types());
  engine_->types().add<Autopilot>("Autopilot");
  presentation_ = &installPlatform(*engine_, presentation);
  installAds(*engine_, adSettingsFor(*engine_, options.adSettingsFile, options.adSettings));
  installAnimation(*engine_);
  PlayerSettings::of(*engine_).load(config.assetsDir + "/bindings.json");
  // Only a windowed game opens links; other runs log what they would open.
  if (presentation.mode == PresentationMode::Windowed) AddressOpener::of(*engine_).setLauncher(launchDetached);
  // BestTimes has to be installed first, because the ghost car and the lap plots are both handed a
  // reference to it.
  bestTimes_ = &BestTimes::install(*engine_);
  ghostCar_ = &GhostCar::install(*engine_, *bestTimes_);
  lapPlots_ = &LapPlots::install(*engine_, *bestTimes_);
}

bool GameSession::start(const std::string& scene) {
  try {
    engine_->scenes().loadBuildList();
  } catch (const JsonError& e) {
    Log::error(e.what());
    engine_->markFailed();
    return false;
  }
  if (engine_->scenes().buildList().empty()) {
    Log::error("the build list has no scenes");
    engine_->markFailed();
    return false;
  }
  // front() needs a list with at least one entry, which the check above has ensured.
  const std::string& name = scene.empty() ? engine_->scenes().buildList().front().name : scene;
  return engine_->scenes().loadNow(name);
}

}  // namespace skidpad

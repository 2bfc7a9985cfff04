// BestTimes: each level's best time, kept in the preferences. A drive's time
// is the game time from entering a level (a scene with a car) to entering
// one of the scenes a finished level leads to; a better one replaces the
// best. The HUD shows the best time of the level being driven and the time
// so far; menus list every best time. It only reads the game and draws over
// it, so no component behaves differently for it.
#pragma once

#include "core/engine/engine.h"
#include "core/engine/engine_module.h"

#include <optional>
#include <string>

namespace skidpad {

class BestTimes : public EngineModule {
 public:
  // The scenes a level leads to when it is finished.
  static constexpr const char* kFinishScenes[] = {"Win", "OK", "OK1"};

  // Installs the module on `engine`.
  static BestTimes& install(Engine& engine);
  explicit BestTimes(Engine& engine);

  // The preference key of a level's best time, in milliseconds.
  static std::string key(const std::string& level) { return "bestTime." + level; }
  // A level's best time in seconds, if it was ever finished.
  std::optional<double> best(const std::string& level) const;
  // "m:ss.s".
  static std::string format(double seconds);

  // The HUD's line: the time so far and the best in a level, the drive's time
  // on the screen after it, every best time in menus.
  std::string hudText() const;
  // Draws before the components' GUI hooks, so menus and pause screens draw over it.
  void ikPass() override;

 private:
  void sceneEntered(Scene& scene);

  Engine& engine_;
  std::string level_;  // the level being driven, or empty
  double start_ = 0;
  std::optional<double> lastTime_;
};

}  // namespace skidpad

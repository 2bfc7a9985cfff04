// BestTimes: each level's best time, kept in the preferences. A drive's time
// is the game time from entering a level (a scene with a car) to entering
// one of the scenes a finished level leads to; a better one replaces the
// best, with its split at each checkpoint (a "checkpoint" tagged box the car
// enters, in the order entered). The HUD shows the time so far, the best
// time and, after a checkpoint, the delta to the best run's split there;
// menus list every best time. It only reads the game and draws over
// it, so no component behaves differently for it.
#pragma once

#include "core/engine/engine.h"
#include "core/engine/engine_module.h"
#include "core/object/ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skidpad {

class WheelCar;

class BestTimes : public EngineModule {
 public:
  // The scenes a level leads to when it is finished: those with the level-end panel.
  static constexpr const char* kFinishScenes[] = {
      "Win",   "OK",    "OK1",   "End4",     "End5",        "End6",          "End7",       "End8", "End9",
      "End10", "End11", "End12", "End13",    "End14",       "End15",         "Champion",   "PedalCarEnd",
      "CameraParkEnd", "PropYardEnd"};

  static bool isFinishScene(const std::string& name);
  // The scene's car, which makes it a level; nullptr when it has none.
  static const WheelCar* findCar(const Scene& scene);

  // Installs the module on `engine`.
  static BestTimes& install(Engine& engine);
  explicit BestTimes(Engine& engine);

  // The preference key of a level's best time, in milliseconds.
  static std::string key(const std::string& level) { return "bestTime." + level; }
  // A level's best time in seconds, if it was ever finished.
  std::optional<double> best(const std::string& level) const;
  // The best run's time at its `index`-th checkpoint (from 0), if it has one.
  std::optional<double> bestSplit(const std::string& level, int index) const;
  // Seconds this drive is behind (positive) or ahead of the best run at the
  // last checkpoint passed, if both passed it.
  std::optional<double> lastDelta() const;
  // "m:ss.s".
  static std::string format(double seconds);

  // The HUD's line: the time so far and the best in a level (nothing while
  // it is paused), the drive's time
  // on the screen after it, every best time in menus.
  std::string hudText() const;
  // The level being driven (empty outside a drive) and the drive's time so far.
  const std::string& level() const { return level_; }
  double driveTime() const { return engine_.clock().time - start_; }
  // Called when a drive starts (the level's scene was entered) and when one
  // is finished, with its time and whether it is the level's new best.
  void onDriveStarted(std::function<void(Scene&)> listener) { started_.push_back(std::move(listener)); }
  void onDriveFinished(std::function<void(const std::string& level, double time, bool best)> listener) {
    finished_.push_back(std::move(listener));
  }

  // Draws before the components' GUI hooks, so menus and pause screens draw over it.
  void ikPass() override;
  // Watches for checkpoints after each simulation step.
  void physicsStep(float dt) override;

 private:
  void sceneEntered(Scene& scene);
  static std::string splitKey(const std::string& level, int index) {
    return "bestSplit." + level + "." + std::to_string(index);
  }

  Engine& engine_;
  std::string level_;  // the level being driven, or empty
  double start_ = 0;
  std::optional<double> lastTime_;
  // This drive's checkpoints in the order entered, with the time of each.
  std::vector<const Object*> passed_;
  Ref<WheelCar> car_;
  std::vector<Ref<Object>> checkpoints_;
  const Scene* checkpointsAt_ = nullptr;  // the scene `checkpoints_` were gathered in
  std::vector<double> splits_;
  std::vector<std::function<void(Scene&)>> started_;
  std::vector<std::function<void(const std::string&, double, bool)>> finished_;
};

}  // namespace skidpad

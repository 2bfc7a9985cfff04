// LapPlots: the speed, gear and tyre slip of each drive of a level, sampled a
// few times a second in memory, and drawn as line plots on the screen the
// level leads to once the drive is finished (the last finished drive).
// Slip is the largest sideways slip of the four wheels. It only reads the
// car, so no component behaves differently for it.
#pragma once

#include "core/engine/engine.h"
#include "core/engine/engine_module.h"

#include <string>
#include <vector>

namespace skidpad {

class BestTimes;

struct LapTrace {
  std::string level;
  double time = 0;  // the drive's finishing time
  std::vector<float> speedKmh, gear, slip;
  // The plots' scales, worked out once when the drive is finished.
  float topSpeed = 0, topGear = 0, slipScale = 0;
};

class LapPlots : public EngineModule {
 public:
  // Drive seconds between two samples: a two-minute lap is 1200 points,
  // more than a plot a few hundred pixels wide can show.
  static constexpr double kInterval = 0.1;

  static LapPlots& install(Engine& engine, BestTimes& times);
  LapPlots(Engine& engine, BestTimes& times);

  // The last finished drive (empty until one is finished).
  const LapTrace& lastLap() const { return last_; }

  void physicsStep(float dt) override;
  // Draws the plots on a finish screen.
  void ikPass() override;

 private:
  Engine& engine_;
  BestTimes& times_;
  LapTrace current_;
  LapTrace last_;
  double sampledUntil_ = 0;
};

}  // namespace skidpad

// GhostCar: records the player's car on every drive of a level and keeps the
// poses of the best one (see GhostRun); on the next drive a translucent copy
// of the car's meshes drives that run. The ghost is only meshes: no collider,
// no body, nothing the simulation or the components can meet. It shows when
// the "ghost" setting is on.
#pragma once

#include "app/ghost_run.h"
#include "core/engine/engine.h"
#include "core/engine/engine_module.h"
#include "core/object/ref.h"

#include <memory>
#include <optional>
#include <string>

namespace skidpad {

class BestTimes;
class Material;
class WheelCar;

class GhostCar : public EngineModule {
 public:
  static GhostCar& install(Engine& engine, BestTimes& times);
  GhostCar(Engine& engine, BestTimes& times);

  // Records this frame's pose of the player's car and places the ghost.
  void advance(float dt) override;

  // The ghost's root object in this drive, or nullptr when there is none.
  Object* ghost() const { return ghost_.get(); }
  // The run the ghost drives in this drive.
  const std::optional<GhostRun>& shown() const { return shown_; }

 private:
  void driveStarted(Scene& scene);
  void driveFinished(const std::string& level, double time, bool best);
  void build(const WheelCar& car);

  Engine& engine_;
  BestTimes& times_;
  Ref<Transform> car_;
  GhostRun recording_;
  std::optional<GhostRun> shown_;
  Ref<Object> ghost_;
};

}  // namespace skidpad

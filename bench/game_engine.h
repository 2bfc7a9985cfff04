// An engine on the game's own assets with every component type registered
// (the autopilot's too), before any module is installed: the start of the
// benchmarks that run real levels.
#pragma once

#include "core/animation/animation_module.h"
#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "game_types.h"
#include "platform/physics/physics_module.h"
#include "platform/presentation.h"
#include "vehicle/autopilot.h"

#include <memory>

namespace skidpad {

inline std::unique_ptr<Engine> makeGameEngine() {
  EngineConfig config;
  config.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
  auto engine = std::make_unique<Engine>(config);
  TypeRegistry& types = engine->types();
  registerPhysicsTypes(types);
  registerPresentationTypes(types);
  registerAnimationTypes(types);
  registerGameTypes(types);
  types.add<Autopilot>("Autopilot");
  return engine;
}

}  // namespace skidpad

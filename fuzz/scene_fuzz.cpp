// Fuzzes the scene and prefab loader: the input is a scene file, built into a
// plan with every component type of the game registered and the game's own
// prefabs available. Any input either builds or fails with a JsonError.
#include "core/animation/animation_module.h"
#include "core/audio/audio_types.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/physics/physics_types.h"
#include "core/render/render_types.h"
#include "core/scene/scene_builder.h"
#include "core/ui/ui_types.h"
#include "game_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

skidpad::Engine& engine() {
  static std::unique_ptr<skidpad::Engine> made = [] {
    skidpad::Log::setKeep(false);
    skidpad::EngineConfig config;
    config.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
    auto e = std::make_unique<skidpad::Engine>(config);
    skidpad::registerPhysicsTypes(e->types());
    skidpad::registerRenderTypes(e->types());
    skidpad::registerUiTypes(e->types());
    skidpad::registerAudioTypes(e->types());
    skidpad::registerAnimationTypes(e->types());
    skidpad::registerGameTypes(e->types());
    return e;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  skidpad::Engine& e = engine();
  try {
    const skidpad::LocatedJson doc =
        skidpad::parseLocatedJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    skidpad::SceneBuilder(e, e.config().assetsDir).build(doc, "fuzz", 0);
  } catch (const skidpad::JsonError&) {
  }
  return 0;
}

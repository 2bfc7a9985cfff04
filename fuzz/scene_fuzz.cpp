// Fuzzes the scene and prefab loader: the input is a scene file, built into a
// plan with every component type of the game registered and the game's own
// prefabs available. Any input either builds or fails with a JsonError.
#include "app/game_session.h"
#include "core/animation/animation_module.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/scene/scene_builder.h"
#include "game_types.h"
#include "platform/platform.h"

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
    skidpad::registerPlatformTypes(e->types());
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

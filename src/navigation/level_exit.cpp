// LevelExit: the scene request of an exit volume.
#include "navigation/level_exit.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "navigation/loading_screen_request.h"

namespace skidpad {

// Carries out the scene request of a trigger volume and exposes its target as a setting where the
// row allows it.
void requestExitScene(Engine& engine, const std::string& scene, bool throughLoadingScreen) {
  if (throughLoadingScreen)
    loadThroughLoadingScreen(engine, scene);
  else
    engine.scenes().loadScene(scene);
}

void LevelExit::describe(TypeBuilder<LevelExit>& b) {
  // LoadLevel4 offers NewLevel with "14" as its default, while LL has no such field and keeps
  // "Game Over".
  if (b.row<LevelExitKind>().sceneSetting) b.field("NewLevel", &LevelExit::NewLevel);
}

}  // namespace skidpad

// LevelExit: the scene request of an exit volume.
#include "navigation/level_exit.h"

#include "core/engine/engine.h"
#include "navigation/loading_screen_request.h"

namespace skidpad {

void requestExitScene(Engine& engine, const std::string& scene, bool throughLoadingScreen) {
  if (throughLoadingScreen)
    loadThroughLoadingScreen(engine, scene);
  else
    engine.scenes().loadScene(scene);
}

}  // namespace skidpad

// Scene changes through the loading-screen service.
#include "navigation/loading_screen_request.h"

#include "packages/loading/loading_screen.h"

namespace skidpad {

void loadThroughLoadingScreen(Engine& engine, std::string_view scene) {
  LoadingScreen::of(engine).loadScene(scene, false, kLoadingSceneName);
}

}  // namespace skidpad

// The delayed scene change sequence.
#include "navigation/scene_change_sequence.h"

#include "core/engine/engine.h"
#include "core/scene/scene_manager.h"

namespace skidpad {

Sequence loadSceneAfter(Engine& engine, float delay, std::function<std::string()> scene) {
  co_await waitSeconds(delay);
  engine.scenes().loadScene(scene());
}

}  // namespace skidpad

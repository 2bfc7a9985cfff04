// ChangeScene: immediate scene change from a UI button.
#include "navigation/change_scene.h"

#include "core/engine/engine.h"

namespace skidpad {

void ChangeScene::ChangeToScene(std::string sceneToChangeTo) { engine().scenes().loadScene(sceneToChangeTo); }

}  // namespace skidpad

// ChangeScene: immediate scene change from a UI button.
#include "navigation/change_scene.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"

namespace skidpad {

void ChangeScene::ChangeToScene(std::string sceneToChangeTo) { engine().scenes().loadScene(sceneToChangeTo); }

void ChangeScene::describe(TypeBuilder<ChangeScene>& b) { b.operation("ChangeToScene", &ChangeScene::ChangeToScene); }

}  // namespace skidpad

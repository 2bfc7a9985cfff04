// DelayedSceneButton: the operation its button calls.
#include "navigation/delayed_scene_button.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void DelayedSceneButton::describe(TypeBuilder<DelayedSceneButton>& b) {
  b.operation("ChangeToScene", &DelayedSceneButton::ChangeToScene);
}

}  // namespace skidpad

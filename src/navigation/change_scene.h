// ChangeScene: a UI button handler that loads the scene it names at once.
#pragma once

#include "core/object/component.h"
#include "core/registry/type_registry.h"

#include <string>

namespace skidpad {

class ChangeScene : public Component {
 public:
  void ChangeToScene(std::string sceneToChangeTo);

  static void describe(TypeBuilder<ChangeScene>& b) { b.operation("ChangeToScene", &ChangeScene::ChangeToScene); }
};

}  // namespace skidpad

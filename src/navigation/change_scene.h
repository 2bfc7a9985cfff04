// ChangeScene: a UI button handler that loads the scene it names at once.
#pragma once

#include "core/object/component.h"

#include <string>

namespace skidpad {

class ChangeScene : public Component {
 public:
  void ChangeToScene(std::string sceneToChangeTo);

  static void describe(TypeBuilder<ChangeScene>& b);
};

}  // namespace skidpad

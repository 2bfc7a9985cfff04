// TargetSelector: a click on an object of the given tag makes the strategy
// camera on this object follow it; a click on anything else that a ray hits
// clears the follow target, and a click on empty sky leaves it as it is.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <string>

namespace skidpad {

class Camera;
class StrategyCamera;

class TargetSelector final : public Component {
 public:
  std::string targetsTag;

  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<TargetSelector>& b);

 private:
  Ref<StrategyCamera> cam;
  Ref<Camera> camera;
};

}  // namespace skidpad

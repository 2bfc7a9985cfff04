// RE: the car's reset button. On the virtual button "reset" it measures the
// car's distance to each of its safe points; it moves nothing.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <vector>

namespace skidpad {

class RE final : public Component {
 public:
  std::vector<Ref<Transform>> safePoints;

  void onFrame() override;
  static void describe(TypeBuilder<RE>& b);

 private:
  void ResetCar();
};

}  // namespace skidpad

// SpeedC: a dial needle. The needle that started last is the one that the
// class-wide ShowSpeed turns: from 581 degrees about z at the bottom of the
// given range down to 313 at the top, resting at the end stops outside it.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

namespace skidpad {

class SpeedC final : public Component {
 public:
  // Class-wide values, one set per engine (`engine.shared<SpeedC::Shared>()`).
  struct Shared {
    float minAngle = 581;
    float maxAngle = 313;
    Ref<SpeedC> thisSpeedo;
  };
  // Turns the engine's current needle to show `speed` within min..max.
  // Without a live needle nothing happens.
  static void ShowSpeed(Engine& engine, float speed, float min, float max);

  void beforeFirstFrame() override;
  static void describe(TypeBuilder<SpeedC>& b);
};

}  // namespace skidpad

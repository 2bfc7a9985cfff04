// ArcadeCarAudio: the arcade car's sound. The first audio source on its
// object is the engine, whose pitch and volume follow the car's revs and
// throttle; the second is the tyre squeal, which fades in while a wheel on the
// ground slips sideways or spins.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <string>

namespace skidpad {

class ArcadeCar;

class ArcadeCarAudio final : public Component {
 public:
  Ref<ArcadeCar> car;
  // Engine pitch at idle and at full revs.
  float lowPitch = 0.75f;
  float highPitch = 2.1f;
  // Engine volume at idle and at full throttle.
  float idleVolume = 0.35f;
  float fullVolume = 0.7f;
  // Slip (m/s) at which the squeal starts, and the slip above that at full volume.
  float skidStart = 1.2f;
  float skidRange = 3.0f;
  float skidVolume = 0.6f;

  void onFrame() override;
  std::string checkSettings() const;
  static void describe(TypeBuilder<ArcadeCarAudio>& b);
};

}  // namespace skidpad

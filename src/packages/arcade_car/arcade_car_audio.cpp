// ArcadeCarAudio: engine pitch and volume from revs and throttle, squeal from wheel slip.
#include "packages/arcade_car/arcade_car_audio.h"

#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/object.h"
#include "core/physics/wheel_collider.h"
#include "core/registry/type_registry.h"
#include "packages/arcade_car/arcade_car.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

// Reads the car's revs, pedal inputs and wheel contacts each frame and turns them into pitch and
// volume for two audio sources, told apart by their order on the object. Nothing is smoothed or
// kept between frames, so the sound follows the car's current values directly.
void ArcadeCarAudio::describe(TypeBuilder<ArcadeCarAudio>& b) {
  b.field("car", &ArcadeCarAudio::car)
      .field("lowPitch", &ArcadeCarAudio::lowPitch)
      .range(0.1, 3.0)
      .field("highPitch", &ArcadeCarAudio::highPitch)
      .range(0.1, 3.0)
      .field("idleVolume", &ArcadeCarAudio::idleVolume)
      .range(0.0, 1.0)
      .field("fullVolume", &ArcadeCarAudio::fullVolume)
      .range(0.0, 1.0)
      .field("skidStart", &ArcadeCarAudio::skidStart)
      .range(0.0)
      .field("skidRange", &ArcadeCarAudio::skidRange)
      .range(0.01)
      .field("skidVolume", &ArcadeCarAudio::skidVolume)
      .range(0.0, 1.0);
}

std::string ArcadeCarAudio::checkSettings() const {
  if (!car) return "car must name the ArcadeCar whose sound this is";
  if (object().getComponents<AudioSource>().size() < 2)
    return "an ArcadeCarAudio needs two AudioSources on its object: the engine, then the squeal";
  return {};
}

void ArcadeCarAudio::onFrame() {
  const ArcadeCar* c = car.get();
  const std::vector<AudioSource*> sources = object().getComponents<AudioSource>();
  if (!c || sources.size() < 2) return;
  sources[0]->setPitch(lerp(lowPitch, highPitch, c->revs()));
  // The stronger pedal counts, so braking and reversing raise the engine too: with the default
  // volumes, a half-pressed brake alone gives 0.525.
  sources[0]->setVolume(lerp(idleVolume, fullVolume, std::max(c->accelInput(), c->brakeInput())));
  float slip = 0;
  for (const Ref<WheelCollider>& w : c->wheels) {
    WheelHit hit;
    // The wheel that slips most sets the squeal; wheels off the ground add nothing.
    if (w && w->getGroundHit(hit)) slip = std::max({slip, std::fabs(hit.sidewaysSlip), std::fabs(hit.forwardSlip)});
  }
  // With the defaults, a slip of 1.2 or less is silent, 2.7 gives half of skidVolume, 0.3, and 4.2
  // or more gives all of it.
  sources[1]->setVolume(skidVolume * clamp01((slip - skidStart) / skidRange));
}

}  // namespace skidpad

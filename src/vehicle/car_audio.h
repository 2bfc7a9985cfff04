// CarAudio: the car's four sounds, taken in order from the audio sources on
// its object — 0 engine (pitch from the gearbox revolutions, volume dipping
// during a gear change), 1 skid (while any wheel skids), 2 rolling (pitch and
// volume from the speed), 3 suspension bump (volume and pitch of the last
// wheel that bumped). All sounds stop when the car stops being the controlled
// one and restart when control returns.
//
// AudioControl9 serves a car9 with its GearBox9 and skidMarks9; its twin
// AudioControl serves a car with its GearBox and skidMarks.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/registry/type_registry.h"
#include "vehicle/gear_box.h"
#include "vehicle/skid_marks.h"

#include <vector>

namespace skidpad {

class AudioSource;

template <class Car, class Gear, class Skid>
class CarAudio : public Component {
 public:
  Ref<Car> car1;
  Ref<Gear> GB;
  std::vector<Ref<Skid>> SM;
  float maxPitch = 2.4f;

  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<CarAudio>& b);

 private:
  bool carControlled() const;
  // Source `index` of aSources, or nullptr when the object has fewer.
  AudioSource* source(std::size_t index) const;

  float procentPitch = 0;
  std::vector<Ref<AudioSource>> aSources;
  bool skidPlay = false;
  bool oldConrolled = false;
};

using AudioControl9 = CarAudio<car9, GearBox9, skidMarks9>;
using AudioControl = CarAudio<car, GearBox, skidMarks>;

extern template class CarAudio<car9, GearBox9, skidMarks9>;
extern template class CarAudio<car, GearBox, skidMarks>;

}  // namespace skidpad

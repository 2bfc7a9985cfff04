// CarAudio: the car's four sounds, taken in order from the audio sources on
// its object — 0 engine (pitch from the gearbox revolutions, volume dipping
// during a gear change), 1 skid (while any wheel skids), 2 rolling (pitch and
// volume from the speed), 3 suspension bump (volume and pitch of the last
// wheel that bumped). All sounds stop when the car stops being the controlled
// one and restart when control returns.
//
// One class under two names: AudioControl9 (beside a car9, its GearBox9 and
// skidMarks9) and AudioControl (beside a car, its GearBox and skidMarks).
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"
#include "vehicle/gear_box.h"
#include "vehicle/skid_marks.h"

#include <array>
#include <vector>

namespace skidpad {

class AudioSource;
class WheelCar;

class CarAudio : public Component {
 public:
  Ref<WheelCar> car1;
  Ref<GearBox> GB;
  std::vector<Ref<SkidMarks>> SM;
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

// A car-audio type: its name and the names of the car, gearbox and skid marks it serves.
struct CarAudioKind {
  const char* type;
  const char* car;
  const char* gearBox;
  const char* skidMarks;
};
inline constexpr std::array<CarAudioKind, 2> kCarAudios{{
    {"AudioControl9", "car9", "GearBox9", "skidMarks9"},
    {"AudioControl", "car", "GearBox", "skidMarks"},
}};

}  // namespace skidpad

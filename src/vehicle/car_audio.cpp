// CarAudio: engine, skid, rolling and bump sounds from the gearbox and the
// skid-mark components, and the silence of a car that is not controlled.
#include "vehicle/car_audio.h"

#include "core/audio/audio_source.h"
#include "core/math.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

namespace {

// Positions in aSources, which beforeFirstFrame fills in component order, so reordering the audio
// sources on the object changes which sound each index drives.
constexpr std::size_t kEngine = 0;
constexpr std::size_t kSkid = 1;
constexpr std::size_t kRolling = 2;
constexpr std::size_t kBump = 3;

}  // namespace

// The row of the registered type supplies the class names that the three references accept, so one
// class can serve both sets of car, gearbox and skid marks.
void CarAudio::describe(TypeBuilder<CarAudio>& b) {
  const CarAudioKind& kind = b.row<CarAudioKind>();
  b.field("car1", &CarAudio::car1).accepts({kind.car});
  b.field("GB", &CarAudio::GB).accepts({kind.gearBox});
  b.field("SM", &CarAudio::SM).accepts({kind.skidMarks});
  b.field("maxPitch", &CarAudio::maxPitch);
  b.state("procentPitch", &CarAudio::procentPitch);
  b.state("aSources", &CarAudio::aSources);
  b.state("skidPlay", &CarAudio::skidPlay);
  b.state("oldConrolled", &CarAudio::oldConrolled);
}

// A car that is missing from the scene counts as not controlled: it stays silent.
bool CarAudio::carControlled() const {
  return car1 && car1->controlled;
}

AudioSource* CarAudio::source(std::size_t index) const {
  return index < aSources.size() ? aSources[index].get() : nullptr;
}

// The list is rebuilt from the object's components here. Until this has run it is empty and
// source() answers nullptr, which is why onFrame tests each source before using it.
void CarAudio::beforeFirstFrame() {
  aSources.clear();
  for (AudioSource* s : object().getComponents<AudioSource>()) aSources.emplace_back(s);
  const bool on = carControlled();
  for (const Ref<AudioSource>& s : aSources) {
    if (!s) continue;
    if (on)
      s->play();
    else
      s->stop();
  }
}

void CarAudio::onFrame() {
  skidPlay = false;
  const bool controlled = carControlled();
  if (controlled) {
    // Pitch gained per km/h: with maxPitch 2.4 it is 0.014, so 50.9 km/h is cut to 50 and gives a
    // rolling pitch of 1.7.
    procentPitch = (maxPitch - 1) / 100;
    if (GearBox* gb = GB.get()) {
      if (AudioSource* rolling = source(kRolling)) {
        rolling->setPitch(procentPitch * static_cast<float>(truncToInt(gb->speed)) + 1);
        // The volume follows the speed only below 14 km/h (10 km/h gives 0.5); above that it keeps
        // the last value set.
        if (gb->speed / 20 < 0.7f) rolling->setVolume(gb->speed / 20);
      }
      if (AudioSource* engineSound = source(kEngine)) {
        engineSound->setPitch(gb->currentPitch * 0.5f);
        // The volume moves by 0.05 a frame, not by elapsed time: up until it reaches currentPitch,
        // and down towards 0.2 while a gear change lasts.
        if (!gb->shiftinGear && engineSound->volume() < gb->currentPitch)
          engineSound->setVolume(engineSound->volume() + 0.05f);
        if (gb->shiftinGear && engineSound->volume() > 0.2f) engineSound->setVolume(engineSound->volume() - 0.05f);
      }
    }
    for (const Ref<SkidMarks>& wheel : SM) {
      if (wheel && wheel->skid) {
        skidPlay = true;
        break;
      }
    }
    if (AudioSource* skidSound = source(kSkid)) {
      if (skidPlay) {
        // Starting only when silent lets the sound run on through a long skid instead of
        // restarting each frame.
        if (!skidSound->isPlaying()) skidSound->play();
      } else {
        skidSound->stop();
      }
    }
    if (AudioSource* bumpSound = source(kBump)) {
      for (const Ref<SkidMarks>& wheel : SM) {
        if (!wheel || !wheel->bump) continue;
        bumpSound->setVolume(wheel->bumpVolume);
        bumpSound->setPitch(wheel->bumpPitch);
        if (!bumpSound->isPlaying()) bumpSound->play();
      }
    }
  }
  // Both blocks act only on the frame where control changes, so oldConrolled must be updated after
  // them.
  if (!controlled && oldConrolled)
    for (const Ref<AudioSource>& s : aSources)
      if (s) s->stop();
  if (controlled && !oldConrolled)
    for (const Ref<AudioSource>& s : aSources)
      if (s) s->play();
  oldConrolled = controlled;
}

}  // namespace skidpad

// SoundButton: hover and click clips.
#include "effects/sound_button.h"

#include "core/registry/type_registry.h"

namespace skidpad {

// Two operations, registered by name so that a button can be bound to them, play their clips
// through one shared source; without a source they do nothing.
void SoundButton::HoverAudio() {
  if (new1) new1->playOneShot(hover1);
}

void SoundButton::ClickAudio() {
  if (new1) new1->playOneShot(click1);
}

void SoundButton::describe(TypeBuilder<SoundButton>& b) {
  b.field("new1", &SoundButton::new1);
  b.field("hover1", &SoundButton::hover1);
  b.field("click1", &SoundButton::click1);
  b.operation("HoverAudio", &SoundButton::HoverAudio);
  b.operation("ClickAudio", &SoundButton::ClickAudio);
}

}  // namespace skidpad

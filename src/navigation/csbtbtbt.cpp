// CSBTBTBT: back key, click sound, delayed scene change.
#include "navigation/csbtbtbt.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "navigation/back_key.h"
#include "navigation/scene_change_sequence.h"

namespace skidpad {

// Turns a back press into a click sound and a timed scene change. Without an audio source the
// sound is skipped and the scene change still runs.
void CSBTBTBT::onFrame() {
  if (!backKeyDown(engine().input())) return;
  if (new1) new1->playOneShot(new2);
  DoChangeScene(NewLevel, 0.2f);
}

void CSBTBTBT::DoChangeScene(const std::string&, float delay) {
  // The name is read from the member when the wait ends, so a NewLevel changed during the 0.2 s is
  // the one loaded.
  startSequence(loadSceneAfter(engine(), delay, [this] { return NewLevel; }));
}

void CSBTBTBT::describe(TypeBuilder<CSBTBTBT>& b) {
  b.field("NewLevel", &CSBTBTBT::NewLevel);
  b.field("new1", &CSBTBTBT::new1);
  b.field("new2", &CSBTBTBT::new2);
}

}  // namespace skidpad

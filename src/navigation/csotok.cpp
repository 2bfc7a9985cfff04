// CSOTOK: timed leave of the scene.
#include "navigation/csotok.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "navigation/scene_change_sequence.h"

namespace skidpad {

// Starts one countdown before the first frame. Its length is taken from delay at that moment, so a
// later change to delay has no effect, while NewLevel is read only when the wait ends.
void CSOTOK::beforeFirstFrame() { LoadLevelAfterDelay(delay); }

void CSOTOK::LoadLevelAfterDelay(float seconds) {
  startSequence(loadSceneAfter(engine(), seconds, [this] { return NewLevel; }));
}

void CSOTOK::describe(TypeBuilder<CSOTOK>& b) {
  b.field("delay", &CSOTOK::delay);
  b.field("NewLevel", &CSOTOK::NewLevel);
}

}  // namespace skidpad

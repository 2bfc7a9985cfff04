// DelayedSceneButton: UI button handlers that load the scene they name after a
// short wait in game time (long enough for the click sound). Each row of
// kDelayedSceneButtons is a name of this one class; each click starts its own wait.
#pragma once

#include "core/object/component.h"
#include "navigation/scene_change_sequence.h"

#include <array>
#include <cstddef>
#include <string>

namespace skidpad {

struct DelayedSceneButtonKind {
  const char* type;
  float delay;
};

inline constexpr std::array<DelayedSceneButtonKind, 2> kDelayedSceneButtons{{
    {"ChangeScene1", 0.2f},
    {"ChangeSTT", 0.3f},
}};

class DelayedSceneButton : public Component {
 public:
  void ChangeToScene(std::string sceneToChangeTo) {
    DoChangeScene(std::move(sceneToChangeTo), row<DelayedSceneButtonKind>().delay);
  }

  static void describe(TypeBuilder<DelayedSceneButton>& b);

 private:
  void DoChangeScene(std::string sceneToChangeTo, float delay) {
    startSequence(loadSceneAfter(engine(), delay, [scene = std::move(sceneToChangeTo)] { return scene; }));
  }
};

}  // namespace skidpad

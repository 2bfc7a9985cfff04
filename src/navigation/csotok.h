// CSOTOK: leaves the scene for NewLevel a fixed stay of game time after the
// component's first frame, whatever the player is doing; pauses do not count.
#pragma once

#include "core/object/component.h"

#include <string>

namespace skidpad {

class CSOTOK : public Component {
 public:
  // Seconds of game time before the scene is left.
  float delay = 440;
  // Scene loaded when the time is over.
  std::string NewLevel = "levelMenuB";

  void beforeFirstFrame() override;

  static void describe(TypeBuilder<CSOTOK>& b);

 private:
  void LoadLevelAfterDelay(float seconds);
};

}  // namespace skidpad

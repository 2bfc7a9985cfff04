// SpawnOnStart: puts a networked player at a randomly chosen spawn point (an
// object tagged "Spawn") before its first frame. The draw leaves out the last
// five spawn points of the scene's list; with fewer than five it takes the
// first, and with none the player stays where it is.
#pragma once

#include "core/object/component.h"

namespace skidpad {

class SpawnOnStart final : public Component {
 public:
  void beforeFirstFrame() override;
};

}  // namespace skidpad

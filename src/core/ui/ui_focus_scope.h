// UiFocusScope: while live, keyboard and game-pad focus stays on the widgets
// under its object (a pause menu over a level, a settings panel over a menu).
// The scope enabled last wins.
#pragma once

#include "core/object/component.h"

namespace skidpad {

class UiFocusScope : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace skidpad

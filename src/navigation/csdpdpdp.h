// CSDPDPDP: back key through the loading screen. Escape, "Cancel" or the game
// pad's button 1 loads NewLevel through the loading scene at once.
#pragma once

#include "core/object/component.h"

#include <string>

namespace skidpad {

class CSDPDPDP : public Component {
 public:
  // Scene loaded through the loading screen on the back key.
  std::string NewLevel = "levelMenuB";

  void onFrame() override;

  static void describe(TypeBuilder<CSDPDPDP>& b);
};

}  // namespace skidpad

// ButtonSettings: the level-end screen's buttons. It keeps the level progress
// (the highest level released) as a class-wide value, loads it from the
// preference store when created, raises it from the next-level button and
// sends the player back to the menu.
#pragma once

#include "core/object/component.h"

#include <cstdint>
#include <string>

namespace skidpad {

class ButtonSettings : public Component {
 public:
  // Preference key of the level progress.
  static constexpr const char* kProgressKey = "levelMenuMo";
  // Menu scene of the menu button (the same text as the key, by chance).
  static constexpr const char* kMenuScene = "levelMenuMo";

  // Class-wide values, per engine.
  struct Shared {
    // Highest level released so far; read by the level-select buttons.
    int32_t releasedLevelStatic = 1;
  };

  // Level number the next-level button releases.
  int32_t releasedLevel = 0;
  // Scene the next-level button loads.
  std::string nextLevel;

  void onCreate() override;

  // Loads `nextLevel` through the loading screen and records `releasedLevel`
  // as the progress unless the progress is already higher.
  void ButtonNextLevel();
  // Returns to the menu scene at once.
  void ButtonMenu();

  static void describe(TypeBuilder<ButtonSettings>& b);
};

}  // namespace skidpad

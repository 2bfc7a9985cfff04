// LevelSelectButton: a button of the level-select screen. Before its first
// frame it compares its level number with the stored progress and shows its
// lock image when the level is not released yet; a click loads the scene the
// button names. One class under two names, which differ only in whether a
// locked button can still be pressed.
#pragma once

#include "core/object/component.h"
#include "core/ui/ui_image.h"

#include <array>
#include <cstdint>
#include <string>

namespace skidpad {

class LevelSelectButton : public Component {
 public:
  // Level number of this button.
  int32_t Level = 0;
  // Lock image, shown while the level is locked.
  Ref<UiImage> Image;

  void beforeFirstFrame() override;
  // Loads the scene named `level` at once.
  void LevelSelect(std::string level);

  static void describe(TypeBuilder<LevelSelectButton>& b);

 private:
  void Levelunlocked();
  void Levellocked();
  void setInteractable(bool on);

  // Scene name of the last click.
  std::string LevelString;
};

// A level-select name and whether its locked buttons can still be pressed.
struct LevelSelectButtonKind {
  const char* type;
  bool lockedStaysInteractable;
};
inline constexpr std::array<LevelSelectButtonKind, 2> kLevelSelectButtons{{
    {"LevelManagerUnlocked1", true},
    {"LevelManagerUnlocked", false},
}};

}  // namespace skidpad

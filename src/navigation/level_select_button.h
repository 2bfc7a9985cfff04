// LevelSelectButton: a button of the level-select screen. Before its first
// frame it compares its level number with the stored progress and shows its
// lock image when the level is not released yet; a click loads the scene the
// button names. The two members differ only in whether a locked button can
// still be pressed.
#pragma once

#include "core/object/component.h"
#include "core/registry/type_registry.h"
#include "core/ui/ui_image.h"

#include <cstdint>
#include <string>

namespace skidpad {

template <bool LockedStaysInteractable>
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

// A locked button shows its lock but can still be pressed.
using LevelManagerUnlocked1 = LevelSelectButton<true>;
// A locked button shows its lock and cannot be pressed.
using LevelManagerUnlocked = LevelSelectButton<false>;

extern template class LevelSelectButton<true>;
extern template class LevelSelectButton<false>;

}  // namespace skidpad

// LevelSelectButton: lock state from the level progress, and the click.
#include "navigation/level_select_button.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_button.h"
#include "navigation/button_settings.h"

namespace skidpad {

// Sets the lock state once, from the class-wide progress that ButtonSettings loads in its
// onCreate, so that value has to be in place first. Progress raised later does not change a button
// already set up. A level equal to the progress is open: with progress 3, level 3 is unlocked and
// level 4 is locked.
void LevelSelectButton::beforeFirstFrame() {
  if (engine().shared<ButtonSettings::Shared>().releasedLevelStatic < Level)
    Levellocked();
  else
    Levelunlocked();
}

void LevelSelectButton::LevelSelect(std::string level) {
  LevelString = std::move(level);
  engine().scenes().loadScene(LevelString);
}

void LevelSelectButton::Levelunlocked() {
  setInteractable(true);
  if (Image) Image->setEnabled(false);
}

void LevelSelectButton::Levellocked() {
  // A locked LevelManagerUnlocked1 button stays pressable under its lock image; a
  // LevelManagerUnlocked button does not.
  setInteractable(row<LevelSelectButtonKind>().lockedStaysInteractable);
  if (Image) Image->setEnabled(true);
}

void LevelSelectButton::setInteractable(bool on) {
  // An object without a UiButton is skipped, and the lock image still changes.
  if (auto* button = object().getComponent<UiButton>()) button->interactable = on;
}

void LevelSelectButton::describe(TypeBuilder<LevelSelectButton>& b) {
  b.field("Level", &LevelSelectButton::Level);
  b.field("Image", &LevelSelectButton::Image);
  b.state("LevelString", &LevelSelectButton::LevelString);
  b.operation("LevelSelect", &LevelSelectButton::LevelSelect);
}

}  // namespace skidpad

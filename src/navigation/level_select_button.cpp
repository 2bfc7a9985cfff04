// LevelSelectButton: lock state from the level progress, and the click.
#include "navigation/level_select_button.h"

#include "core/engine/engine.h"
#include "core/ui/ui_button.h"
#include "navigation/button_settings.h"

namespace skidpad {

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::beforeFirstFrame() {
  if (engine().template shared<ButtonSettings::Shared>().releasedLevelStatic < Level)
    Levellocked();
  else
    Levelunlocked();
}

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::LevelSelect(std::string level) {
  LevelString = std::move(level);
  engine().scenes().loadScene(LevelString);
}

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::Levelunlocked() {
  setInteractable(true);
  if (Image) Image->setEnabled(false);
}

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::Levellocked() {
  setInteractable(LockedStaysInteractable);
  if (Image) Image->setEnabled(true);
}

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::setInteractable(bool on) {
  if (auto* button = object().template getComponent<UiButton>()) button->interactable = on;
}

template <bool LockedStaysInteractable>
void LevelSelectButton<LockedStaysInteractable>::describe(TypeBuilder<LevelSelectButton>& b) {
  b.field("Level", &LevelSelectButton::Level);
  b.field("Image", &LevelSelectButton::Image);
  b.state("LevelString", &LevelSelectButton::LevelString);
  b.operation("LevelSelect", &LevelSelectButton::LevelSelect);
}

template class LevelSelectButton<true>;
template class LevelSelectButton<false>;

}  // namespace skidpad

// PauseMenu: the menu over a paused level. While the game is paused (the
// class-wide pause state, set by the level's pause key or button) it shows
// `panel` with Resume, Restart level, Settings, Level select and Quit; the
// back key (Escape, the pad's B) resumes. Objects in `suspendWhileOpen` (the
// level's own back key) are switched off while the menu is open, so one key
// press does not both close the menu and leave the level.
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/object/ref.h"

#include <string>
#include <vector>

namespace skidpad {

class PauseMenu : public Component {
 public:
  Ref<Object> panel;
  // The settings screen; the menu hides while it is open.
  Ref<Object> settings;
  std::vector<Ref<Object>> suspendWhileOpen;
  std::string levelSelectScene = "levelMenuMo";

  void Resume();
  void RestartLevel();
  void OpenSettings();
  void LevelSelect();
  void Quit();

  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<PauseMenu>& b);

 private:
  void show(bool open);
  bool open_ = false;
};

}  // namespace skidpad

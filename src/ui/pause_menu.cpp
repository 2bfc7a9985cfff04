// PauseMenu: follows the pause state and acts for its buttons.
#include "ui/pause_menu.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene.h"
#include "core/scene/scene_manager.h"
#include "level/sum_pause2.h"
#include "navigation/back_key.h"
#include "navigation/loading_screen_request.h"
#include "ui/settings_menu.h"

namespace skidpad {

// Keeps the menu in step with the class-wide pause state. beforeFirstFrame and onFrame read
// SumPause2::Status and pass it to show, the one place that switches the panel and the suspended
// objects both ways. The button operations change the pause state, open the settings screen or
// leave the level, and Resume calls show itself so the menu is gone in the same frame.
void PauseMenu::describe(TypeBuilder<PauseMenu>& b) {
  b.field("panel", &PauseMenu::panel)
      .field("settings", &PauseMenu::settings)
      .field("suspendWhileOpen", &PauseMenu::suspendWhileOpen)
      .field("levelSelectScene", &PauseMenu::levelSelectScene)
      .state("open", &PauseMenu::open_)
      .operation("Resume", &PauseMenu::Resume)
      .operation("RestartLevel", &PauseMenu::RestartLevel)
      .operation("OpenSettings", &PauseMenu::OpenSettings)
      .operation("LevelSelect", &PauseMenu::LevelSelect)
      .operation("Quit", &PauseMenu::Quit);
}

void PauseMenu::show(bool open) {
  open_ = open;
  Object* s = settings.get();
  // True only while the settings screen is active during a pause, which keeps the panel off; once
  // that screen goes inactive, the next call from onFrame brings the panel back.
  bool settingsOpen = open && s && s->activeSelf();
  if (Object* p = panel.get()) p->setActive(open && !settingsOpen);
  if (!open && s) s->setActive(false);
  for (Ref<Object>& o : suspendWhileOpen)
    if (Object* obj = o.get()) obj->setActive(!open);
}

void PauseMenu::beforeFirstFrame() { show(SumPause2::Status(engine())); }

void PauseMenu::onFrame() {
  bool paused = SumPause2::Status(engine());
  Object* s = settings.get();
  // Back resumes from the menu itself; the settings screen takes its own back
  // key (and closes a frame later, so that press does not resume too).
  if (open_ && paused && !(s && s->activeSelf()) && backKeyOrGamepadDown(engine().input())) {
    // Resume has already called show(false). Without the return, show would run with the stale
    // `paused`, still true, and open the menu again.
    Resume();
    return;
  }
  show(paused);
}

void PauseMenu::Resume() {
  SumPause2::setStatus(engine(), false);
  show(false);
}

void PauseMenu::RestartLevel() {
  if (Scene* scene = engine().scenes().activeScene()) loadThroughLoadingScreen(engine(), scene->name());
}

void PauseMenu::OpenSettings() {
  Object* s = settings.get();
  if (!s) return;
  if (SettingsMenu* menu = s->getComponent<SettingsMenu>()) menu->returnTo = panel;
  s->setActive(true);
  if (Object* p = panel.get()) p->setActive(false);
}

void PauseMenu::LevelSelect() { loadThroughLoadingScreen(engine(), levelSelectScene); }

void PauseMenu::Quit() { engine().quit(); }

}  // namespace skidpad

// ButtonSettings: stored level progress and the level-end screen's buttons.
#include "navigation/button_settings.h"

#include "core/engine/engine.h"
#include "core/prefs/preference_store.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "navigation/loading_screen_request.h"

namespace skidpad {

void ButtonSettings::onCreate() {
  PreferenceStore& prefs = engine().prefs();
  int32_t& released = engine().shared<Shared>().releasedLevelStatic;
  if (prefs.hasKey(kProgressKey)) released = prefs.getInt(kProgressKey, released);
}

void ButtonSettings::ButtonNextLevel() {
  // The loading screen takes over only after this handler, so recording the
  // progress after the request still happens in this scene.
  loadThroughLoadingScreen(engine(), nextLevel);
  int32_t& released = engine().shared<Shared>().releasedLevelStatic;
  if (released <= releasedLevel) {
    released = releasedLevel;
    engine().prefs().setInt(kProgressKey, released);
  }
}

void ButtonSettings::ButtonMenu() { engine().scenes().loadScene(kMenuScene); }

void ButtonSettings::describe(TypeBuilder<ButtonSettings>& b) {
  b.classValue("releasedLevelStatic", &Shared::releasedLevelStatic);
  b.field("releasedLevel", &ButtonSettings::releasedLevel);
  b.field("nextLevel", &ButtonSettings::nextLevel);
  b.operation("ButtonNextLevel", &ButtonSettings::ButtonNextLevel);
  b.operation("ButtonMenu", &ButtonSettings::ButtonMenu);
}

}  // namespace skidpad

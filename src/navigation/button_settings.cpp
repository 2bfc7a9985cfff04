// ButtonSettings: stored level progress and the level-end screen's buttons.
#include "navigation/button_settings.h"

#include "core/engine/engine.h"
#include "navigation/loading_screen_request.h"

namespace skidpad {

void ButtonSettings::onCreate() {
  PreferenceStore& prefs = engine().prefs();
  if (prefs.hasKey(kProgressKey)) releasedLevelStatic = prefs.getInt(kProgressKey, releasedLevelStatic);
}

void ButtonSettings::ButtonNextLevel() {
  // The loading screen takes over only after this handler, so recording the
  // progress after the request still happens in this scene.
  loadThroughLoadingScreen(engine(), nextLevel);
  if (releasedLevelStatic <= releasedLevel) {
    releasedLevelStatic = releasedLevel;
    engine().prefs().setInt(kProgressKey, releasedLevelStatic);
  }
}

void ButtonSettings::ButtonMenu() { engine().scenes().loadScene(kMenuScene); }

void ButtonSettings::describe(TypeBuilder<ButtonSettings>& b) {
  b.classValue("releasedLevelStatic", &ButtonSettings::releasedLevelStatic);
  b.field("releasedLevel", &ButtonSettings::releasedLevel);
  b.field("nextLevel", &ButtonSettings::nextLevel);
  b.operation("ButtonNextLevel", &ButtonSettings::ButtonNextLevel);
  b.operation("ButtonMenu", &ButtonSettings::ButtonMenu);
}

}  // namespace skidpad

// LevelExit: trigger volumes that end a level. When a collider whose object
// carries the row's tag enters, the row's scene is requested, by name at once
// or through the loading screen. Each row of kLevelExits is a name of this one
// class; rows with a scene setting let the scene change the target through
// `NewLevel`, the others keep the target fixed. The number in a type's name is
// not its scene's ("LoadLevel4" opens "14").
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/physics/collider.h"

#include <array>
#include <cstddef>
#include <string>

namespace skidpad {

struct LevelExitKind {
  const char* type;
  const char* tag;
  const char* scene;
  // `NewLevel` is a scene setting (with `scene` as its default).
  bool sceneSetting;
  bool throughLoadingScreen;
};

inline constexpr std::array<LevelExitKind, 7> kLevelExits{{
    {"LoadLevel4", "Player", "14", true, true},
    {"LoadLevel14TV", "Player", "14TV", true, true},
    {"LoadLevel5", "Player", "16TV", true, false},
    {"LoadLevelOK", "Player", "OK", false, false},
    {"LoadLevelOK1", "Player", "OK1", false, false},
    {"LL", "End", "Game Over", false, false},
    {"LLOK", "OKAY", "OK", false, false},
}};

// Requests `scene` as the exit asks: through the loading screen or by name.
void requestExitScene(Engine& engine, const std::string& scene, bool throughLoadingScreen);

class LevelExit : public Component {
 public:
  explicit LevelExit(const LevelExitKind& kind) : NewLevel(kind.scene), kind_(kind) {}

  // Scene to load.
  std::string NewLevel;

  void onTriggerEnter(Collider& other) override {
    if (other.object().compareTag(kind_.tag)) requestExitScene(engine(), NewLevel, kind_.throughLoadingScreen);
  }

  static void describe(TypeBuilder<LevelExit>& b);

 private:
  const LevelExitKind& kind_;
};

}  // namespace skidpad

// HealthManager: a health value that a repeating one-second schedule of game
// time changes and a UI slider shows. The draining managers take 2 a second
// and restart the level when it runs out; the holding one keeps it at 100.
// One class under three names; each name has its own class-wide `health`,
// which outlives scenes.
#pragma once

#include "core/engine/engine.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_slider.h"

#include <array>
#include <cstdint>

namespace skidpad {

enum class HealthRule {
  // −2 each tick; at 0 or less the current scene restarts with full health.
  Drain,
  // Back to full health each tick; never restarts.
  Hold,
};

class HealthManager : public Component {
 public:
  // The class-wide health of each manager name, per engine.
  struct Shared {
    int32_t PlayerManager = 100;
    int32_t PlayerManager_C3 = 100;
    int32_t PlayerManager666Mo = 100;
  };
  struct Kind {
    const char* type;
    HealthRule rule;
    int32_t Shared::*health;
  };
  static constexpr std::array<Kind, 3> kKinds{{
      {"PlayerManager", HealthRule::Drain, &Shared::PlayerManager},
      {"PlayerManager_C3", HealthRule::Drain, &Shared::PlayerManager_C3},
      {"PlayerManager666Mo", HealthRule::Hold, &Shared::PlayerManager666Mo},
  }};

  Ref<Object> player;
  Ref<UiSlider> healthBar;

  static constexpr int32_t kFullHealth = 100;
  static constexpr int32_t kDrainPerTick = 2;
  static constexpr float kTickSeconds = 1.0f;

  void beforeFirstFrame() override {
    scheduleRepeating(kTickSeconds, kTickSeconds, [this] { ReduceHealth(); });
  }

  static void describe(TypeBuilder<HealthManager>& b);

 private:
  int32_t& health() { return engine().shared<Shared>().*row<Kind>().health; }
  void ReduceHealth() {
    int32_t& h = health();
    if (row<Kind>().rule == HealthRule::Drain) {
      h = h - kDrainPerTick;
      show(static_cast<float>(h));
      if (h <= 0) {
        engine().scenes().loadScene(engine().scenes().activeBuildIndex());
        h = kFullHealth;
      }
    } else {
      h = kFullHealth;
      show(static_cast<float>(kFullHealth));
    }
  }
  // A manager whose scene gave no slider still keeps its health.
  void show(float value) {
    if (UiSlider* bar = healthBar.get()) bar->setValue(value);
  }
};

}  // namespace skidpad

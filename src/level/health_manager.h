// HealthManager: a health value that a repeating one-second schedule of game
// time changes and a UI slider shows. The draining managers take 2 a second
// and restart the level when it runs out; the holding one keeps it at 100.
// Each manager type has its own class-wide `health`, which outlives scenes.
#pragma once

#include "core/engine/engine.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/ui/ui_slider.h"

#include <cstdint>

namespace skidpad {

enum class HealthRule {
  // −2 each tick; at 0 or less the current scene restarts with full health.
  Drain,
  // Back to full health each tick; never restarts.
  Hold,
};

// `Slot` only keeps the class-wide health of managers with the same rule apart.
template <HealthRule Rule, int Slot>
class HealthManager : public Component {
 public:
  static inline int32_t health = 100;
  Ref<Object> player;
  Ref<UiSlider> healthBar;

  static constexpr int32_t kFullHealth = 100;
  static constexpr int32_t kDrainPerTick = 2;
  static constexpr float kTickSeconds = 1.0f;

  void beforeFirstFrame() override {
    scheduleRepeating(kTickSeconds, kTickSeconds, [this] { ReduceHealth(); });
  }

  static void describe(TypeBuilder<HealthManager>& b) {
    b.classValue("health", &HealthManager::health)
        .field("player", &HealthManager::player)
        .field("healthBar", &HealthManager::healthBar);
  }

 private:
  void ReduceHealth() {
    if constexpr (Rule == HealthRule::Drain) {
      health = health - kDrainPerTick;
      show(static_cast<float>(health));
      if (health <= 0) {
        engine().scenes().loadScene(engine().scenes().activeBuildIndex());
        health = kFullHealth;
      }
    } else {
      health = kFullHealth;
      show(static_cast<float>(kFullHealth));
    }
  }
  // A manager whose scene gave no slider still keeps its health.
  void show(float value) {
    if (UiSlider* bar = healthBar.get()) bar->setValue(value);
  }
};

using PlayerManager = HealthManager<HealthRule::Drain, 0>;
using PlayerManager_C3 = HealthManager<HealthRule::Drain, 1>;
using PlayerManager666Mo = HealthManager<HealthRule::Hold, 0>;

}  // namespace skidpad

// HealthPickup: a trigger volume that, entered by any collider, adds its
// amount to PlayerManager's health and removes its own object. Every entry
// reported before the removal takes effect adds the amount again. One class
// under four names, each with its amount.
#pragma once

#include "core/engine/engine.h"
#include "core/object/component.h"
#include "level/health_manager.h"

#include <array>
#include <cstdint>

namespace skidpad {

class HealthPickup : public Component {
 public:
  struct Kind {
    const char* type;
    int32_t amount;
  };
  static constexpr std::array<Kind, 4> kKinds{{
      {"pickup", 20},
      {"pickup_Health", 90},
      {"pickup_Health_INF", 100},
      {"pickup_Health_Text", 0},
  }};

  void onTriggerEnter(Collider&) override {
    int32_t& health = engine().shared<HealthManager::Shared>().PlayerManager;
    health = health + row<Kind>().amount;
    engine().destroy(object());
  }
};

}  // namespace skidpad

// HealthPickup: a trigger volume that, entered by any collider, adds its
// amount to PlayerManager's health and removes its own object. Every entry
// reported before the removal takes effect adds the amount again.
#pragma once

#include "core/engine/engine.h"
#include "core/object/component.h"
#include "level/health_manager.h"

#include <cstdint>

namespace skidpad {

template <int32_t Amount>
class HealthPickup : public Component {
 public:
  static constexpr int32_t amount = Amount;

  void onTriggerEnter(Collider&) override {
    PlayerManager::health = PlayerManager::health + Amount;
    engine().destroy(object());
  }
};

using pickup = HealthPickup<20>;
using pickup_Health = HealthPickup<90>;
using pickup_Health_INF = HealthPickup<100>;
using pickup_Health_Text = HealthPickup<0>;

}  // namespace skidpad

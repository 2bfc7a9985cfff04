// HealthManager: its fields and the class-wide health value of its row.
#include "level/health_manager.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void HealthManager::describe(TypeBuilder<HealthManager>& b) {
  b.classValue("health", b.row<Kind>().health)
      .field("player", &HealthManager::player)
      .field("healthBar", &HealthManager::healthBar);
}

}  // namespace skidpad

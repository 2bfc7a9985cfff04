// Registration of the level-rule component types under their game names.
#include "level/level_types.h"

#include "core/registry/type_registry.h"
#include "level/count_down_members.h"
#include "level/health_manager.h"
#include "level/health_pickup.h"
#include "level/respawn.h"
#include "level/sum_pause2.h"

namespace skidpad {

// Registers the level rules, some through tables that put one class under several names and some
// directly under one name.
void registerLevelTypes(TypeRegistry& registry) {
  registerCountDownTypes(registry);
  registry.add<respawn>("respawn");
  // Generic because the two Kind structs are unrelated types that merely both have a `type`
  // member.
  constexpr auto byType = [](const auto& kind) { return kind.type; };
  addFamily<HealthManager>(registry, HealthManager::kKinds, byType);
  addFamily<HealthPickup>(registry, HealthPickup::kKinds, byType);
  registry.add<SumPause2>("SumPause2");
}

}  // namespace skidpad

// Registration of the level-rule component types under their game names.
#include "level/level_types.h"

#include "core/registry/type_registry.h"
#include "level/count_down_members.h"
#include "level/health_manager.h"
#include "level/health_pickup.h"
#include "level/respawn.h"
#include "level/sum_pause2.h"

namespace skidpad {

void registerLevelTypes(TypeRegistry& registry) {
  registerCountDownTypes(registry);
  registry.add<respawn>("respawn");
  registry.add<PlayerManager>("PlayerManager");
  registry.add<PlayerManager_C3>("PlayerManager_C3");
  registry.add<PlayerManager666Mo>("PlayerManager666Mo");
  registry.add<pickup>("pickup");
  registry.add<pickup_Health>("pickup_Health");
  registry.add<pickup_Health_INF>("pickup_Health_INF");
  registry.add<pickup_Health_Text>("pickup_Health_Text");
  registry.add<SumPause2>("SumPause2");
}

}  // namespace skidpad

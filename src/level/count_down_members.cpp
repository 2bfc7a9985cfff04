// Registration of the countdown family, one name per table row.
#include "level/count_down_members.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void registerCountDownTypes(TypeRegistry& registry) {
  addFamily<CountDownTimer>(registry, kCountDownMembers, [](const CountDownMember& m) { return m.name; });
}

}  // namespace skidpad

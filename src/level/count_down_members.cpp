// Registration of the countdown family, one type per table row.
#include "level/count_down_members.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void registerCountDownTypes(TypeRegistry& registry) {
  addFamily<CountDownType>(registry, kCountDownMembers, [](const CountDownMember& m) { return m.name; });
}

}  // namespace skidpad

// Registration of the countdown family, one type per table row.
#include "level/count_down_members.h"

#include "core/registry/type_registry.h"

#include <utility>

namespace skidpad {
namespace {

template <std::size_t... Rows>
void registerRows(TypeRegistry& registry, std::index_sequence<Rows...>) {
  (registry.add<CountDownType<Rows>>(std::string(kCountDownMembers[Rows].name)), ...);
}

}  // namespace

void registerCountDownTypes(TypeRegistry& registry) {
  registerRows(registry, std::make_index_sequence<kCountDownMembers.size()>());
}

}  // namespace skidpad

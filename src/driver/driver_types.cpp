// Registration of the driver-animation component types.
#include "driver/driver_types.h"

#include "core/registry/type_registry.h"
#include "driver/driver_hands.h"

namespace skidpad {

void registerDriverTypes(TypeRegistry& registry) {
  addFamily<DriverHands>(registry, kDriverHands, [](const CarCompanionKind& kind) { return kind.type; });
}

}  // namespace skidpad

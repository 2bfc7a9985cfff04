// Registration of the driver-animation component types.
#include "driver/driver_types.h"

#include "core/registry/type_registry.h"
#include "driver/driver_hands.h"

namespace skidpad {

void registerDriverTypes(TypeRegistry& registry) {
  registry.add<hands9>("hands9");
  registry.add<hands>("hands");
}

}  // namespace skidpad

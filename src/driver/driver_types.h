// Registers the driver-animation component types: the driver's hands on the
// steering wheel of a `car9` ("hands9") and of a `car` ("hands").
#pragma once

namespace skidpad {

class TypeRegistry;

void registerDriverTypes(TypeRegistry& registry);

}  // namespace skidpad

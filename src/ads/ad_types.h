// Registration of the advert component types.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerAdTypes(TypeRegistry& registry);

}  // namespace skidpad

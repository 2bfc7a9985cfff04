// The built-in shapes: a 1 m box, a 10 m plane, a 1 m quad, a cylinder 2 m
// tall and 1 m wide, and a sphere 1 m wide, all centred on the origin.
#pragma once

#include "platform/render/mesh_data.h"

#include <optional>
#include <string_view>

namespace skidpad {

// The shape named "box", "plane", "quad", "cylinder" or "sphere"; nullopt otherwise.
std::optional<MeshData> primitiveMesh(std::string_view name);
// A version of the shape with a quarter of its triangles, for when it is a
// few pixels across; nullopt for shapes that have none.
std::optional<MeshData> coarsePrimitiveMesh(std::string_view name);

}  // namespace skidpad

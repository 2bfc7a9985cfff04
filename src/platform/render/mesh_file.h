// Reads meshes from Wavefront OBJ and glTF 2.0 (.gltf, .glb) files. Both
// formats are right-handed, so x is mirrored and the triangle winding turned
// to fit the left-handed world. All triangles of the file form one mesh.
#pragma once

#include "platform/render/mesh_data.h"

#include <optional>
#include <string>

namespace skidpad {

// The mesh of the file, or nullopt with the reason in `error`.
std::optional<MeshData> loadMeshFile(const std::string& path, std::string& error);

}  // namespace skidpad

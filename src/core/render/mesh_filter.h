// MeshFilter: holds the mesh that the MeshRenderer on the same object draws,
// for meshes built at run time.
#pragma once

#include "core/object/component.h"
#include "core/render/mesh.h"

#include <memory>

namespace skidpad {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace skidpad

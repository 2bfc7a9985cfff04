// GpuMesh: a vertex array on the GPU with interleaved position, normal and
// UV, and 32-bit indices, drawn as instances. Static meshes upload once;
// batches re-upload each frame.
#pragma once

#include "platform/render/frustum.h"
#include "platform/render/gl_vertex_array.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/mesh_data.h"

#include <epoxy/gl.h>

#include <vector>

namespace skidpad {

class GpuMesh {
 public:
  // Floats per vertex: position 3, normal 3, uv 2.
  static constexpr int kStride = 8;

  GpuMesh();

  void upload(const MeshData& data);
  // Interleaved vertices (kStride floats each) and indices, replacing what was there.
  void upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool stream);
  // Draws `count` instances of `instances`, from instance `first` on.
  void drawInstances(const InstanceBuffer& instances, int first, int count) const;
  int indexCount() const { return indexCount_; }
  // Bounds of what the last upload(MeshData) sent, in the mesh's own space.
  const BoundingSphere& bounds() const { return bounds_; }

 private:
  GlVertexArray vertexArray_;
  int indexCount_ = 0;
  BoundingSphere bounds_;
};

}  // namespace skidpad

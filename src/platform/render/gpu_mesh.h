// GpuMesh: a vertex array on the GPU with interleaved position, normal and
// UV, and 32-bit indices. Static meshes upload once; batches re-upload each frame.
#pragma once

#include "platform/render/gl_vertex_array.h"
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
  void draw() const;
  int indexCount() const { return indexCount_; }

 private:
  GlVertexArray vertexArray_;
  int indexCount_ = 0;
};

}  // namespace skidpad

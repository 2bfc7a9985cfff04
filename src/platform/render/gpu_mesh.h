// GpuMesh: a vertex array on the GPU with interleaved position, normal and
// UV, and 32-bit indices. Static meshes upload once; batches re-upload each frame.
#pragma once

#include "platform/render/mesh_data.h"

#include <epoxy/gl.h>

#include <vector>

namespace skidpad {

class GpuMesh {
 public:
  // Floats per vertex: position 3, normal 3, uv 2.
  static constexpr int kStride = 8;

  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const MeshData& data);
  // Interleaved vertices (kStride floats each) and indices, replacing what was there.
  void upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool stream);
  void draw() const;
  int indexCount() const { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
};

}  // namespace skidpad

// Vertex array set-up, upload and drawing.
#include "platform/render/gpu_mesh.h"

namespace skidpad {

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = kStride * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const MeshData& d) {
  std::vector<float> v;
  v.reserve(d.positions.size() * kStride);
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    Vec3 p = d.positions[i];
    Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3{0, 1, 0};
    Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{0, 0};
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  upload(v, d.indices, false);
}

void GpuMesh::upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool stream) {
  GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), usage);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(indices.size());
}

void GpuMesh::draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace skidpad

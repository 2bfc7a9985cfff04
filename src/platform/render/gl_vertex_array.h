// GlVertexArray: a vertex array with one interleaved float vertex buffer and
// an index buffer, the shape every mesh and batch here is drawn from.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace skidpad {

class GlVertexArray {
 public:
  // One attribute per entry, of that many floats, interleaved in this order.
  explicit GlVertexArray(std::initializer_list<int> attributeSizes);
  ~GlVertexArray();
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;

  // Replaces the vertices (stride() floats each) and indices.
  void upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, GLenum usage);
  // Draws the first `indexCount` indices as triangles.
  void drawTriangles(int indexCount) const;
  // Draws them `instances` times, after `bindInstances` has set up the
  // per-instance attributes with this array bound.
  template <class BindInstances>
  void drawTrianglesInstanced(int indexCount, int instances, BindInstances bindInstances) const {
    if (indexCount <= 0 || instances <= 0) return;
    glBindVertexArray(vao_);
    bindInstances();
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    glBindVertexArray(0);
  }
  // Floats per vertex.
  int stride() const { return stride_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int stride_ = 0;
};

}  // namespace skidpad

// GlVertexArray: attribute layout, binding and clean-up.
#include "platform/render/gl_vertex_array.h"


namespace skidpad {

// The stride is summed first because each attribute pointer needs it. For {3, 3, 2} it is 8
// floats, or 32 bytes, and the attributes start at bytes 0, 12 and 24.
GlVertexArray::GlVertexArray(std::initializer_list<int> attributeSizes) {
  for (int size : attributeSizes) stride_ += size;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this index buffer binding, so drawing only has to bind vao_. The
  // vertex buffer is recorded by each glVertexAttribPointer call instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei strideBytes = stride_ * static_cast<GLsizei>(sizeof(float));
  GLuint index = 0;
  std::uintptr_t offset = 0;
  for (int size : attributeSizes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, strideBytes, reinterpret_cast<void*>(offset));
    offset += static_cast<std::uintptr_t>(size) * sizeof(float);
    ++index;
  }
  glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlVertexArray::upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, GLenum usage) {
  // Must be bound before the index data is sent, since GL_ELEMENT_ARRAY_BUFFER refers to the bound
  // array's own buffer. The attribute pointers stay valid because the buffer names don't change.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), usage);
  glBindVertexArray(0);
}

void GlVertexArray::drawTriangles(int indexCount) const {
  if (indexCount <= 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace skidpad

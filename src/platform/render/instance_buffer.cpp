// Instance data: filling, upload and the attribute pointers that read it.
#include "platform/render/instance_buffer.h"

#include <cstdint>

namespace skidpad {

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

// Appends 29 floats: the 16 of the model matrix, 4 of colour and 9 of the normal matrix. The order
// must match kSizes in bindFrom. The index returned is the one to pass there as `first`, once
// upload has sent the data.
int InstanceBuffer::add(const float* model, Rgba color, const float* normal) {
  const int index = size();
  data_.insert(data_.end(), model, model + 16);
  data_.insert(data_.end(), {color.r, color.g, color.b, color.a});
  data_.insert(data_.end(), normal, normal + 9);
  return index;
}

void InstanceBuffer::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::bindFrom(int first) const {
  // Four model columns, the colour, three normal-matrix columns.
  static constexpr int kSizes[] = {4, 4, 4, 4, 4, 3, 3, 3};
  const GLsizei strideBytes = kStride * static_cast<GLsizei>(sizeof(float));
  // The draw call always counts instances from 0, so starting at `first` is done by moving the
  // pointers: first = 2 skips two whole strides. Within an instance the colour starts at byte 64
  // and the normal matrix at byte 80.
  std::uintptr_t offset = static_cast<std::uintptr_t>(first) * static_cast<std::uintptr_t>(strideBytes);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  GLuint index = kFirstAttribute;
  for (int size : kSizes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, strideBytes, reinterpret_cast<void*>(offset));
    // A divisor of 1 advances the attribute once per instance rather than once per vertex.
    glVertexAttribDivisor(index, 1);
    offset += static_cast<std::uintptr_t>(size) * sizeof(float);
    ++index;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace skidpad

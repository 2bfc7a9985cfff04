// InstanceBuffer: per-instance data of one pass (model matrix, colour, normal
// matrix) in one stream buffer, so a run of instances of the same mesh and
// look is one instanced draw call.
#pragma once

#include "core/math/rgba.h"

#include <epoxy/gl.h>

#include <vector>

namespace skidpad {

class InstanceBuffer {
 public:
  // Attribute locations: model columns 3-6, colour 7, normal-matrix columns 8-10.
  static constexpr GLuint kFirstAttribute = 3;
  // Floats per instance: model 16, colour 4, normal matrix 9.
  static constexpr int kStride = 29;

  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void clear() { data_.clear(); }
  // Appends an instance; returns its index.
  int add(const float* model, Rgba color, const float* normal);
  int size() const { return static_cast<int>(data_.size()) / kStride; }
  // Sends what was added since clear() to the GPU.
  void upload();
  // Points the instance attributes of the bound vertex array at instance `first` on.
  void bindFrom(int first) const;

 private:
  GLuint buffer_ = 0;
  std::vector<float> data_;
};

}  // namespace skidpad

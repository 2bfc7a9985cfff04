// NetReader: reads the layer's encodings from received bytes. Every read is
// bounds-checked: reading past the end, a malformed packed integer or a
// string that is not valid UTF-8 throws NetReadError, so a handler that reads
// everything into locals before it changes state leaves that state untouched
// by a bad message.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/net/net_message.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace skidpad {

class NetReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NetReader {
 public:
  explicit NetReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t readU8();
  uint16_t readU16();
  uint32_t readU32();
  uint32_t readPackedU32();
  // A finite float; NaN and infinities are refused.
  float readFloat();
  Vec3 readVec3();
  Quat readQuat();
  // Count 0 reads as the empty string.
  std::string readString();
  uint32_t readNetId() { return readPackedU32(); }
  // The next `n` bytes as their own reader; this one moves past them.
  NetReader sub(std::size_t n);

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }
  // Throws unless every byte was read.
  void expectEnd() const;

 private:
  void need(std::size_t n) const;

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace skidpad

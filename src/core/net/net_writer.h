// NetWriter: builds one network message in the layer's encodings: 16-bit
// integers least significant byte first, packed unsigned 32-bit integers,
// length-prefixed UTF-8 strings and instance ids. A message starts with a
// 16-bit payload length (filled in by finish()) and a 16-bit message type.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/net/net_message.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class NetWriter {
 public:
  NetWriter() = default;

  // Starts a message: a length placeholder, then the message type.
  void startMessage(uint16_t type);
  // Fills in the payload length (the bytes after the first four). False when
  // the payload does not fit 16 bits; the message must then not be sent.
  bool finishMessage();

  void writeU8(uint8_t v) { bytes_.push_back(v); }
  void writeU16(uint16_t v);
  void writeU32(uint32_t v);
  void writePackedU32(uint32_t v);
  void writeFloat(float v);
  void writeVec3(Vec3 v);
  void writeQuat(Quat q);
  // False (nothing written) for a string of kMaxNetStringBytes bytes or more.
  bool writeString(std::string_view s);
  // A null string is written as count 0 (and reads back as the empty string).
  void writeNullString() { writeU16(0); }
  void writeNetId(uint32_t id) { writePackedU32(id); }
  void writeBytes(const uint8_t* data, std::size_t n) { bytes_.insert(bytes_.end(), data, data + n); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }
  std::size_t size() const { return bytes_.size(); }
  void clear() { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace skidpad

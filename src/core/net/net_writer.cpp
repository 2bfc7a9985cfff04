// NetWriter: the layer's byte encodings.
#include "core/net/net_writer.h"

#include <bit>
#include <cstring>

namespace skidpad {

// Builds a message in one growing buffer, with multi-byte values written low byte first whatever
// the host's byte order. startMessage() discards earlier content and lays down the four header
// bytes, the write calls append the payload, and finishMessage() goes back to fill in the length.
void NetWriter::startMessage(uint16_t type) {
  bytes_.clear();
  writeU16(0);
  writeU16(type);
}

bool NetWriter::finishMessage() {
  // The size is tested first because the unsigned subtraction would wrap for a buffer shorter than
  // its header.
  if (bytes_.size() < 4 || bytes_.size() - 4 > 0xFFFF) return false;
  uint16_t n = static_cast<uint16_t>(bytes_.size() - 4);
  bytes_[0] = static_cast<uint8_t>(n & 0xFF);
  bytes_[1] = static_cast<uint8_t>(n >> 8);
  return true;
}

void NetWriter::writeU16(uint16_t v) {
  bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void NetWriter::writeU32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The first byte tells the reader how many follow: up to 240 it is the value itself, and 241 to
// 248 also carry the high bits of a two-byte form. So 300, which is 60 past 240, goes out as 241,
// 60.
void NetWriter::writePackedU32(uint32_t v) {
  if (v <= 240) {
    writeU8(static_cast<uint8_t>(v));
  } else if (v <= 2287) {
    writeU8(static_cast<uint8_t>(241 + ((v - 240) >> 8)));
    writeU8(static_cast<uint8_t>((v - 240) & 0xFF));
  } else if (v <= 67823) {
    writeU8(249);
    writeU8(static_cast<uint8_t>((v - 2288) >> 8));
    writeU8(static_cast<uint8_t>((v - 2288) & 0xFF));
  } else if (v < (1u << 24)) {
    writeU8(250);
    for (int i = 0; i < 3; ++i) writeU8(static_cast<uint8_t>(v >> (8 * i)));
  } else {
    writeU8(251);
    writeU32(v);
  }
}

void NetWriter::writeFloat(float v) { writeU32(std::bit_cast<uint32_t>(v)); }

void NetWriter::writeVec3(Vec3 v) {
  writeFloat(v.x);
  writeFloat(v.y);
  writeFloat(v.z);
}

void NetWriter::writeQuat(Quat q) {
  writeFloat(q.x);
  writeFloat(q.y);
  writeFloat(q.z);
  writeFloat(q.w);
}

bool NetWriter::writeString(std::string_view s) {
  if (s.size() >= kMaxNetStringBytes) return false;
  writeU16(static_cast<uint16_t>(s.size()));
  writeBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  return true;
}


}  // namespace skidpad

// NetReader: bounds-checked decoding of the layer's encodings.
#include "core/net/net_reader.h"

#include "core/serial/utf8.h"

#include <bit>
#include <cmath>

namespace skidpad {

// Decodes little-endian integers, packed integers, floats and strings from a span it doesn't own,
// moving one shared cursor forward. Multi-byte reads first ask need() whether enough bytes remain
// and only then index the span, so a short message throws instead of running past the end. The
// composite reads are built from the primitive ones and inherit their checks.
void NetReader::need(std::size_t n) const {
  if (n > remaining()) throw NetReadError("message ends early");
}

uint8_t NetReader::readU8() {
  need(1);
  return bytes_[pos_++];
}

uint16_t NetReader::readU16() {
  need(2);
  uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t NetReader::readU32() {
  need(4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return v;
}

uint32_t NetReader::readPackedU32() {
  uint8_t a0 = readU8();
  if (a0 <= 240) return a0;
  // Two-byte form: bytes 242, 5 give 240 + 256 * 1 + 5 = 501.
  if (a0 <= 248) return 240 + 256u * (a0 - 241) + readU8();
  if (a0 == 249) {
    uint32_t hi = readU8();
    // Three-byte form: bytes 249, 1, 2 give 2288 + 256 + 2 = 2546. The high byte is read in its
    // own statement to fix the order of the two reads.
    return 2288 + 256 * hi + readU8();
  }
  if (a0 == 250) {
    need(3);
    uint32_t v = bytes_[pos_] | (bytes_[pos_ + 1] << 8) | (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16);
    pos_ += 3;
    return v;
  }
  if (a0 == 251) return readU32();
  throw NetReadError("bad packed integer");
}

float NetReader::readFloat() {
  float v = std::bit_cast<float>(readU32());
  if (!std::isfinite(v)) throw NetReadError("a number is not finite");
  return v;
}

Vec3 NetReader::readVec3() {
  float x = readFloat(), y = readFloat(), z = readFloat();
  return {x, y, z};
}

Quat NetReader::readQuat() {
  float x = readFloat(), y = readFloat(), z = readFloat(), w = readFloat();
  return {x, y, z, w};
}

std::string NetReader::readString() {
  uint16_t n = readU16();
  if (n >= kMaxNetStringBytes) throw NetReadError("string too long");
  need(n);
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  if (!isValidUtf8(s)) throw NetReadError("string is not valid UTF-8");
  return s;
}

NetReader NetReader::sub(std::size_t n) {
  need(n);
  NetReader r(bytes_.subspan(pos_, n));
  pos_ += n;
  return r;
}

void NetReader::expectEnd() const {
  if (!atEnd()) throw NetReadError("message has bytes left over");
}

}  // namespace skidpad

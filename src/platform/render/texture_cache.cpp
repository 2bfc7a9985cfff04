// Texture loading and the built-in procedural textures.
#include "platform/render/texture_cache.h"

#include "core/log.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace skidpad {

namespace {
// Small deterministic hash noise in 0..1.
float noise(int x, int y) {
  // Unsigned arithmetic makes the overflow wrap, so a coordinate pair gives the same value on
  // every run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Adding 0.5 before the cast rounds to nearest: 0.05 becomes 12.75, then 13.25, stored as 13.
unsigned char byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The GL context must still be current here, so the cache has to go before its window does.
TextureCache::~TextureCache() {
  // Unreadable files share the white texture, so delete each texture once.
  std::set<GLuint> unique;
  for (auto& [name, tex] : textures_) unique.insert(tex);
  for (GLuint tex : unique) glDeleteTextures(1, &tex);
}

// The pixels are copied during the upload, so callers may free them on return. The 2D binding is
// left at 0, not at what was bound before.
GLuint TextureCache::make(int w, int h, const unsigned char* rgba, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below samples the mip levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

GLuint TextureCache::builtIn(const std::string& name) {
  const int n = name == "white" ? 4 : 128;
  std::vector<unsigned char> px(static_cast<std::size_t>(n * n * 4));
  bool repeat = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float r = 1, g = 1, b = 1, a = 1;
      if (name == "checker") {
        // Squares of 16 texels make 8 per side, an even number, so the pattern continues across
        // repeats.
        bool odd = ((x / 16) + (y / 16)) % 2;
        r = g = b = odd ? 0.55f : 0.8f;
      } else if (name == "asphalt") {
        float v = 0.28f + 0.12f * noise(x, y) + 0.05f * noise(x / 4, y / 4);
        r = g = b = v;
        // Columns 0-31 and 64-95 are painted, giving two dashes per tile.
        if (y >= 60 && y < 68 && (x / 32) % 2 == 0) r = g = b = 0.85f;  // dashed centre line
      } else if (name == "grass") {
        float v = noise(x, y) * 0.15f + noise(x / 8, y / 8) * 0.1f;
        r = 0.22f + v, g = 0.45f + v, b = 0.18f + v * 0.5f;
      } else if (name == "smoke") {
        // Texel centres are mapped to -1..1, so alpha falls to 0 at distance 1 and the corners are
        // clear.
        float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        a = std::clamp(1 - d, 0.0f, 1.0f);
        a = a * a * (0.75f + 0.25f * noise(x / 6, y / 6));
        repeat = false;
      } else if (name == "skid") {
        float across = (static_cast<float>(x) + 0.5f) / n;
        // Opacity ramps up over the outer eighth of each side, 16 of the 128 texels.
        float edge = std::min(across, 1 - across) * 8;
        r = g = b = 0.05f;
        a = std::clamp(edge, 0.0f, 1.0f) * (0.55f + 0.3f * noise(x / 3, y));
      }
      unsigned char* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
      p[0] = byte(r), p[1] = byte(g), p[2] = byte(b), p[3] = byte(a);
    }
  return make(n, n, px.data(), repeat);
}

void TextureCache::adopt(const std::string& name, int width, int height, const unsigned char* rgba) {
  if (!textures_.count(name)) textures_[name] = make(width, height, rgba, true);
}

GLuint TextureCache::get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint t = 0;
  // A new built-in name must be added here as well as in builtIn, or it is looked up as a file.
  if (name == "white" || name == "checker" || name == "asphalt" || name == "grass" || name == "smoke" || name == "skid") {
    t = builtIn(name);
  } else {
    std::string path = assetsDir_ + "/" + name;
    int w = 0, h = 0, channels = 0;
    // Forces four channels whatever the file holds, because make uploads RGBA.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data) {
      t = make(w, h, data, true);
      stbi_image_free(data);
    } else {
      Log::error(path + ": cannot be read as an image (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
      // The recursion ends at once, as "white" is built in and reads no file.
      t = get("white");
    }
  }
  // The fallback is stored under the failed name too, which stops further load attempts and makes
  // a later adopt of that name do nothing.
  textures_[name] = t;
  return t;
}

}  // namespace skidpad

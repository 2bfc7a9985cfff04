// TextureCache: GL textures by name — image files under the assets directory
// (PNG, JPEG, ... through stb_image) and the built-in textures "white",
// "checker", "asphalt", "grass", "smoke" and "skid" made in code.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace skidpad {

class TextureCache {
 public:
  explicit TextureCache(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of that name; a file that cannot be read is logged once and
  // gives the white texture.
  GLuint get(const std::string& name);
  GLuint white() { return get("white"); }
  // Uploads an image decoded elsewhere under `name`, unless it is there already.
  void adopt(const std::string& name, int width, int height, const unsigned char* rgba);

 private:
  GLuint make(int w, int h, const unsigned char* rgba, bool repeat);
  GLuint builtIn(const std::string& name);

  std::string assetsDir_;
  std::map<std::string, GLuint> textures_;
};

}  // namespace skidpad

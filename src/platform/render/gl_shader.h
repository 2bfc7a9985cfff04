// GlShader: a linked GLSL program with cached uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace skidpad {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links, with `defines` ("#define NAME 1\n" lines) in both
  // stages; on failure returns false and says why in `error`.
  bool build(const char* vertex, const char* fragment, std::string& error, std::string_view defines = {});
  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name);

  void set(const char* name, int v) { glUniform1i(uniform(name), v); }
  void set(const char* name, float v) { glUniform1f(uniform(name), v); }
  void set(const char* name, float x, float y) { glUniform2f(uniform(name), x, y); }
  void set(const char* name, float x, float y, float z) { glUniform3f(uniform(name), x, y, z); }
  void set(const char* name, float x, float y, float z, float w) { glUniform4f(uniform(name), x, y, z, w); }
  void setMat4(const char* name, const float* m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m); }
  void setMat3(const char* name, const float* m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, m); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace skidpad

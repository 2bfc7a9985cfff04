// Shader compilation and linking.
#include "platform/render/gl_shader.h"

#include <string_view>
#include <vector>

namespace skidpad {

namespace {
// The sources are GLSL 3.30 core; WebGL2 reads the same text as GLSL ES 3.00
// once its first line says so and sets the precisions ES needs. `defines`
// go right after the version line.
std::string forThisGl(std::string_view source, std::string_view defines) {
  std::string code(source);
#ifdef __EMSCRIPTEN__
  // On the web build the desktop version line is swapped for the ES one, and only when the source
  // starts with exactly this text. The rest of the source follows unchanged, starting with the
  // newline that ended the old line.
  constexpr std::string_view desktop = "#version 330 core";
  if (source.substr(0, desktop.size()) == desktop)
    code = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;" +
           std::string(source.substr(desktop.size()));
#endif
  const std::size_t lineEnd = code.find('\n');
  // GLSL wants #version before anything else, so the defines go in just after the first newline.
  // In the ES text that puts them ahead of the precision lines. A source without a newline gets no
  // defines.
  if (!defines.empty() && lineEnd != std::string::npos) code.insert(lineEnd + 1, defines);
  return code;
}

// Returns a shader the caller must delete, or 0 with the stage and the driver's log in `error`; a
// failed shader is deleted here.
GLuint compile(GLenum kind, const char* text, std::string_view defines, std::string& error) {
  const std::string code = forThisGl(text, defines);
  const char* source = code.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* vertex, const char* fragment, std::string& error, std::string_view defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    // The vertex stage has already compiled by now, so it must be released before giving up.
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it: GL frees it together with the program, so no shader
  // names need keeping, whether or not the link succeeds.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    // The unlinked program stays in program_, and the destructor deletes it.
    return false;
  }
  return true;
}

// Asks GL once per name and then answers from the map. A name the program doesn't use gives -1,
// which is cached too, and glUniform calls ignore that location. The setters write to the program
// in use, so use() has to come first.
GLint GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace skidpad

/*
 * Compiles a vertex and a fragment shader, links them and keeps the result as the object's
 * program. The new program is stored only once it has linked, so a failed build leaves the earlier
 * one usable. All of it, the destructor included, needs a current OpenGL context.
 */
#include "engine/platform/desktop/GlProgram.h"

#include <vector>

namespace engine::platform {
namespace {

GLuint Compile(GLenum stage, const char* source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants the version line before anything else, so it goes in as the first string and the
  // sources must not carry their own.
  const char* parts[2] = {kGlslHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = std::string(name) + " " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    if (error) *error = std::string(name) + " link: " + text.data();
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations looked up in the old program must be looked up again.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace engine::platform

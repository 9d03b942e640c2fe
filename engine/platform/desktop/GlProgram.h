#pragma once
// A linked GLSL program and the few helpers every renderer here needs. Internal to the
// desktop platform: this header pulls in OpenGL.

#include <string>

#include <epoxy/gl.h>

#include "engine/math/Math.h"

namespace engine::platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the compiler's log in *error.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
  GLuint id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

// The GLSL version line all shaders share.
inline constexpr const char* kGlslHeader = "#version 330 core\n";

}  // namespace engine::platform

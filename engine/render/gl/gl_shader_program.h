#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handle.h"

namespace engine {

// A linked vertex + fragment program. Each shader body is written once in the common subset of
// GLSL 330 core and GLSL ES 300; the version line (and, for ES, the precision lines) is put in
// front here, chosen by the context, so the same bodies serve the desktop and the browser.
class GlShaderProgram {
 public:
  // Null with `error` naming the program and GL's log when a stage fails to compile or link.
  static std::unique_ptr<GlShaderProgram> Create(std::string_view name, std::string_view vertexBody,
                                                 std::string_view fragmentBody, std::string* error);

  // The header a body gets: "#version 330 core" on desktop GL, "#version 300 es" + precisions
  // on GL ES.
  static std::string Header(bool desktop);

  void Use() const;
  GLint Location(const char* uniform) const;
  void Set(const char* uniform, int value) const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, const glm::vec2& value) const;
  void Set(const char* uniform, const glm::vec3& value) const;
  void Set(const char* uniform, const glm::vec4& value) const;
  void Set(const char* uniform, const glm::mat4& value) const;
  void Set(const char* uniform, const glm::mat3& value) const;

 private:
  explicit GlShaderProgram(GLuint program) : program_(program) {}

  GlProgramName program_;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine

/*
 * Builds a GL program from two shader bodies and sets its uniforms by name. Create compiles the
 * vertex stage, then the fragment stage, each behind the version header for the current context,
 * and links them; a failure frees what was made before it and returns null. Afterwards Use has to
 * come before Set, since glUniform calls write to the program in use. Set goes through Location,
 * which asks GL once per name and keeps the answer in locations_.
 */
#include "engine/render/gl/gl_shader_program.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// GL has separate calls for shader and program logs, so isProgram has to match the object.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length counts the closing zero. With no log it is 0, and the one zeroed byte still gives
  // an empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  std::string text(log.data());
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Zero with `error` set when the stage does not compile.
GLuint Compile(GLenum stage, std::string_view name, std::string_view body, std::string* error) {
  // The #version line has to come first in the source, so a body must not carry one of its own.
  const std::string source = GlShaderProgram::Header(GlIsDesktop()) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  // The log has to be read before the shader is deleted.
  if (error) {
    *error = "shader " + std::string(name) +
             (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + InfoLog(shader, false);
  }
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string GlShaderProgram::Header(bool desktop) {
  if (desktop) return "#version 330 core\n";
  // GLSL ES gives fragment shaders no default float precision, so float declarations in a body
  // rely on these lines.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision mediump sampler2D;\n";
}

std::unique_ptr<GlShaderProgram> GlShaderProgram::Create(std::string_view name,
                                                         std::string_view vertexBody,
                                                         std::string_view fragmentBody,
                                                         std::string* error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, name, vertexBody, error);
  if (vertex == 0) return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, name, fragmentBody, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs; the stages go once they are linked.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    if (error) *error = "shader " + std::string(name) + " does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlShaderProgram>(new GlShaderProgram(program));
}

void GlShaderProgram::Use() const {
  glUseProgram(program_.get());
}

GLint GlShaderProgram::Location(const char* uniform) const {
  const auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_.get(), uniform);
  // A name with no active uniform gives -1, which is kept too; glUniform calls ignore that
  // location, so setting such a uniform does nothing.
  locations_.emplace(uniform, location);
  return location;
}

void GlShaderProgram::Set(const char* uniform, int value) const {
  glUniform1i(Location(uniform), value);
}
void GlShaderProgram::Set(const char* uniform, float value) const {
  glUniform1f(Location(uniform), value);
}
void GlShaderProgram::Set(const char* uniform, const glm::vec2& value) const {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShaderProgram::Set(const char* uniform, const glm::vec3& value) const {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShaderProgram::Set(const char* uniform, const glm::vec4& value) const {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShaderProgram::Set(const char* uniform, const glm::mat4& value) const {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShaderProgram::Set(const char* uniform, const glm::mat3& value) const {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine

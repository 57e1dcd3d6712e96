#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Depths this close to the camera's plane have no screen position.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera::~Camera() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().cameras().Remove(*this);
}

void Camera::InPlayChanged() {
  engine().cameras().Follow(*this);
}

Camera* Camera::main() {
  Engine* current = Engine::CurrentOrNull();
  if (!current) return nullptr;
  const std::vector<Camera*>& cameras = current->cameras().inPlay();
  for (Camera* camera : cameras) {
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

float Camera::aspect() const {
  const glm::vec2 size = engine().screenSize();
  // A window without height has no shape: keep the picture square rather than divide by 0.
  if (size.x <= 0 || size.y <= 0) return 1;
  return size.x / size.y;
}

float Camera::verticalFieldOfView() const {
  return VerticalFieldOfView(aspect());
}

// Kept exactly fieldOfView down to the reference shape, so a reference screen draws and aims as
// it always did.
float Camera::VerticalFieldOfView(float screenAspect) const {
  if (referenceAspect <= 0 || screenAspect >= referenceAspect) return fieldOfView;
  const float halfTan =
      std::tan(glm::radians(fieldOfView) / 2) * referenceAspect / std::max(screenAspect, 1e-3f);
  return glm::degrees(2 * std::atan(halfTan));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ScreenToWorldPoint(screen, engine().screenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 size) const {
  const glm::vec2 ndc = size.x > 0 && size.y > 0
                            ? glm::vec2(2 * screen.x / size.x - 1, 1 - 2 * screen.y / size.y)
                            : glm::vec2(0);
  // A screen without height has no shape: square, as aspect() keeps it.
  const float shape = size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
  const float halfHeight = screen.z * std::tan(glm::radians(VerticalFieldOfView(shape)) / 2);
  const float halfWidth = halfHeight * shape;
  const Transform& t = transform();
  return t.position() + t.forward() * screen.z + t.right() * (ndc.x * halfWidth) +
         t.up() * (ndc.y * halfHeight);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 size = engine().screenSize();
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  const float depth = local.z;
  if (std::abs(depth) < kMinDepth) return {size.x / 2, size.y / 2, depth};
  const float halfHeight = depth * std::tan(glm::radians(verticalFieldOfView()) / 2);
  const float halfWidth = halfHeight * aspect();
  const glm::vec2 ndc(local.x / halfWidth, local.y / halfHeight);
  return {(ndc.x + 1) * size.x / 2, (1 - ndc.y) * size.y / 2, depth};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 placement =
      glm::translate(glm::mat4(1), t.position() + drawnOffset) * glm::mat4_cast(t.rotation());
  // Our cameras look down +z; the drawing convention looks down -z.
  return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
  return projectionMatrix(aspect());
}

glm::mat4 Camera::projectionMatrix(float viewAspect) const {
  return glm::perspective(glm::radians(verticalFieldOfView()), viewAspect, nearClipPlane,
                          farClipPlane);
}

}  // namespace engine

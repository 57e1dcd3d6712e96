#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A perspective camera placed by its Transform: it looks along the transform's forward axis,
// with the transform's right and up as the screen's right and up. Scale is ignored. The aspect
// follows Engine::screenSize(), the game area; the drawn view may reach beyond it on either side
// (a landscape window), the area's part of it unchanged.
class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Vertical field of view in degrees.
  float fieldOfView = 60;
  // Width over height of the screen fieldOfView was chosen for; 0 for none. A screen narrower
  // than that keeps the horizontal view instead, so its width holds what that screen's did and
  // the taller picture shows more above and below.
  float referenceAspect = 0;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Moves the drawn view only, in world units (a shake): the screen and world conversions
  // ignore it, so touches and aiming never feel it.
  glm::vec3 drawnOffset{0};

  // Drawn above the horizon wherever no opaque mesh covers the view: `horizon` at the horizon,
  // blending up to `top` at the view's top edge, so the whole gradient shows however the camera
  // is pitched. Below the horizon the view shows backgroundColor (set it to `horizon` for one
  // sky). Off by default: the view is cleared to backgroundColor.
  struct Sky {
    bool enabled = false;
    glm::vec4 top{1};
    glm::vec4 horizon{1};
  };
  Sky sky;

  // Fogged meshes fade into `color` with their horizontal distance from the camera, from none
  // at `start` to whole at `end` (world units). Off by default.
  struct Fog {
    bool enabled = false;
    glm::vec4 color{1};
    float start = 0;
    float end = 0;
  };
  Fog fog;

  ~Camera() override;

  // The first active and enabled camera tagged "MainCamera", else the first active and enabled
  // camera, in creation order; null when there is none.
  static Camera* main();

  // Width over height of the game area.
  float aspect() const;
  // The vertical field of view the game area is drawn with, in degrees.
  float verticalFieldOfView() const;

  // Screen points are (x, y) in window pixels from the top left and z the depth along the
  // camera's forward axis, in world units. The centre of the window at depth d is the point d
  // units in front of the camera on its axis.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // The same for a screen of the given size, whatever the window is (for layouts derived from
  // the reference screen).
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
  // The inverse: z is the point's depth in front of the camera (negative behind it). A point in
  // the camera's own plane (depth 0) has no screen position and maps to the window's centre.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // For the drawing backend: a view space looking down -z and a perspective projection to clip
  // space (-1..1 depth), consistent with the two conversions above but for drawnOffset.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  // The same view drawn into a viewport of another width over height about the same centre and
  // at the same height: a wider one shows more beside the game area.
  glm::mat4 projectionMatrix(float viewAspect) const;

 private:
  float VerticalFieldOfView(float screenAspect) const;
  void InPlayChanged() override;
};

}  // namespace engine

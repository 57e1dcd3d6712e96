#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "game/art/palette.h"

namespace game::art {

using Rgba = glm::u8vec4;

Rgba Colour(palette::Rgb rgb, uint8_t alpha = 255);
// `factor` above 1 lightens towards white, below 1 darkens towards black.
Rgba Shade(Rgba colour, float factor);
Rgba Mix(Rgba from, Rgba to, float amount);

// Where a unit primitive goes: scaled, then turned (Euler degrees, x then y then z), then moved.
struct Place {
  glm::vec3 at{0};
  glm::vec3 size{1};
  glm::vec3 turn{0};
};

// The colour of one face from its centre in the primitive's own unit space, so a primitive can
// be striped, spotted or two-toned without being split into parts.
using FacePaint = std::function<Rgba(const glm::vec3& unitCentre)>;

// Builds one flat-shaded, vertex-coloured mesh: every triangle has its own three vertices and its
// face normal, so low-poly facets read under the one light. Primitives are unit sized and placed
// with a `Place`; closed primitives orient their faces away from their inside, so a mistake in a
// winding cannot turn a face inside out.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) : mesh_(std::move(name)) {}

  // Triangles added from now on form the next sub-mesh run (the renderer's next material slot).
  void NextRun();

  // A triangle as given (counter-clockwise seen from its front), or turned so that its front
  // faces away from `inside` when given. World coordinates: no Place applies.
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour,
                std::optional<glm::vec3> inside = std::nullopt);
  // A quad a-b-c-d with uvs 0..1 (u from a to d, v from a to b), for floors and decals.
  void TexturedQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Rgba colour);

  // A cube of side 1 about the origin.
  void Box(const Place& place, const FacePaint& paint);
  // A closed tube of radius 0.5 from y -0.5 to 0.5; the top radius is `topScale` of the bottom's
  // (0 makes a cone).
  void Cylinder(const Place& place, int segments, const FacePaint& paint, float topScale = 1);
  void Cone(const Place& place, int segments, const FacePaint& paint);
  // A sphere of radius 0.5 with `segments` around and `rings` from pole to pole.
  void Sphere(const Place& place, int segments, int rings, const FacePaint& paint);
  // A capsule of radius 0.5 whose straight middle is `length` long along y.
  void Capsule(const Place& place, float length, int segments, int rings, const FacePaint& paint);
  // A surface of revolution about y through the profile's (radius, height) points, bottom to top,
  // closed with flat caps where the end radius is not zero.
  void Lathe(const Place& place, const std::vector<glm::vec2>& profile, int segments,
             const FacePaint& paint);
  // A polygon in the xz plane (star-shaped about the origin, counter-clockwise seen from above)
  // extruded from y -0.5 to 0.5.
  void Extrusion(const Place& place, const std::vector<glm::vec2>& outline, const FacePaint& top,
                 const FacePaint& side);

  engine::Mesh Build() &&;

 private:
  glm::vec3 ToWorld(const Place& place, const glm::vec3& unit) const;
  // A triangle in a primitive's unit space, painted from its centre and oriented away from the
  // unit-space `inside` point.
  void UnitTriangle(const Place& place, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                    const FacePaint& paint, glm::vec3 inside);
  void UnitQuad(const Place& place, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                const FacePaint& paint, glm::vec3 inside);
  void AddVertex(glm::vec3 position, glm::vec3 normal, Rgba colour, glm::vec2 uv);

  engine::Mesh mesh_;
  uint32_t runStart_ = 0;
  bool hasUvs_ = false;
};

// A single colour for every face.
FacePaint Solid(Rgba colour);

}  // namespace game::art

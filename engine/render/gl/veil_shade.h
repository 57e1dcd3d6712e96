#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine {

// What a veil over the screen does to the premultiplied colours drawn below it: each becomes
// colour * keep + alpha * tint. Applied by the shaders as everything below is drawn, it gives
// the picture that blending the veil on top would, without filling the screen once more. The
// shaders take it as `uniform vec4 uVeil` (tint, keep).
struct VeilShade {
  glm::vec3 tint{0};  // the veil's premultiplied colour
  float keep = 1;     // what is left of the colour below: 1 - the veil's alpha

  static VeilShade Of(const UiVeil& veil) { return {glm::vec3(veil.color), 1 - veil.color.w}; }

  // The veils from `first` on, one over the other, then `last` over them all.
  static VeilShade Of(const std::vector<UiVeil>& veils, size_t first, const VeilShade& last) {
    VeilShade shade;
    for (size_t i = first; i < veils.size(); ++i) shade = shade.Then(Of(veils[i]));
    return shade.Then(last);
  }

  // This shade, then `over` on top of it.
  VeilShade Then(const VeilShade& over) const {
    return {tint * over.keep + over.tint, keep * over.keep};
  }
  // The shaders' uniform: tint, keep.
  glm::vec4 packed() const { return {tint, keep}; }
  glm::vec4 Apply(glm::vec4 premultiplied) const {
    return {glm::vec3(premultiplied) * keep + premultiplied.w * tint, premultiplied.w};
  }
};

// The shaders' side of it, for a fragment shader's source: `Veiled(colour)` shades a
// premultiplied colour by `uVeil`.
inline constexpr std::string_view kVeilGlsl = R"(
uniform vec4 uVeil;
vec4 Veiled(vec4 colour) {
  return vec4(colour.rgb * uVeil.a + colour.a * uVeil.rgb, colour.a);
}
)";

}  // namespace engine

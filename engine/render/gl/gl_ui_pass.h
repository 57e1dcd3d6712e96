#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/gl_stream_buffer.h"
#include "engine/render/gl/veil_shade.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class GlTexture;

// Draws UiDrawLists: plain colour, atlas pictures and distance-field text, all premultiplied,
// with masks on the stencil buffer. Consecutive commands that share texture, page and mask state
// go out as one draw call.
class GlHandover;

class GlUiPass {
 public:
  static std::unique_ptr<GlUiPass> Create(const std::vector<GlTexture>& picturePages,
                                          const GlTexture& fontPage, GlHandover& handover,
                                          std::string* error);

  // `transform` maps canvas units to clip space. `depthTested`: world-space canvases hide behind
  // the meshes in front of them but write no depth of their own. `hidden` (per command, if
  // given) leaves out commands that cannot be seen.
  void Draw(const UiDrawList& list, const glm::mat4& transform, bool depthTested,
            RenderStats& stats, const std::vector<bool>* hidden = nullptr);
  // The shade of the screen's veil on everything drawn from now on; a list's own veil shades
  // what lies below it in the list as well.
  void SetVeil(const VeilShade& veil) { veil_ = veil; }

 private:
  // Plain colour, pictures, distance-field text.
  using Programs = std::array<std::unique_ptr<GlShaderProgram>, 3>;

  GlUiPass(const std::vector<GlTexture>& picturePages, const GlTexture& fontPage,
           GlHandover& handover, Programs programs);
  // Gives every program the veil's uniform.
  void SetVeilUniform(const glm::vec4& packed);
  void Use(const GlShaderProgram& program);
  void SetStencil(const UiDrawCommand& command);
  bool BindTexture(const UiDrawCommand& command);

  const std::vector<GlTexture>& picturePages_;
  const GlTexture& fontPage_;
  GlHandover& handover_;
  Programs programs_;
  const GlShaderProgram* inUse_ = nullptr;
  GlStreamBuffer buffer_;
  VeilShade veil_;
};

}  // namespace engine

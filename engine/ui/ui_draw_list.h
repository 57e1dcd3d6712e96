#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/image_geometry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class BakedArt;
class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;
struct PictureRegion;

struct UiVertex {
  glm::vec2 position;        // canvas units (screen canvases: origin bottom left, y up)
  glm::vec2 uv;              // 0..1 in the command's page; v = 0 is the page's first row (its top)
  glm::u8vec4 color;         // premultiplied
  glm::u8vec4 outlineColor;  // premultiplied; text only
  float outlineWidth;        // distance-field units (0..0.5) beyond the edge; text only
  float smoothing;           // half-width of the anti-aliased edge in distance units; text only
};

struct UiDrawCommand {
  enum class Texture { None, Picture, Font };
  enum class Stencil { Draw, PushMask, PopMask };
  Texture texture = Texture::None;
  int page = 0;
  Stencil stencil = Stencil::Draw;
  // Masks open above this draw: Draw passes where stencil == depth; PushMask increments
  // where stencil == depth (colour writes off), PopMask decrements where stencil == depth.
  int maskDepth = 0;
  uint32_t firstIndex = 0, indexCount = 0;
};

// A translucent sheet of one colour over a whole screen canvas (a page's dimming). Shading
// what lies below it by (colour, 1 - alpha) as it is drawn gives the same picture as blending
// the sheet over it, without a blended layer the size of the screen.
struct UiVeil {
  size_t command = 0;  // the sheet's own command, which holds nothing else
  glm::vec4 color{0};  // premultiplied
};

// A rectangle of a screen canvas that an image covers with colour, letting through `seeThrough`
// of what lies below it (0: opaque). What lies wholly inside, in earlier commands or the 3D
// field, need not be drawn when too little of it would show.
struct UiOccluder {
  size_t command = 0;  // the command holding the image's triangles
  UiRect rect;
  float seeThrough = 0;
};

// Triangles (three indices each) into `vertices`, drawn command after command.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  // The veils, in draw order.
  std::vector<UiVeil> veils;
  std::vector<UiOccluder> occluders;
  void Clear();
};

// Turns a canvas's widget tree into a draw list, on the CPU, once a frame.
//
// One walk, depth first: a parent before its children, siblings in order; inactive objects and
// disabled components are skipped, and so is a subtree a canvas group fades to nothing. Each
// object's placement comes from its parent's in one step. Canvas group alphas multiply down the
// tree; colours are premultiplied. Consecutive triangles of the same texture, page, stencil and
// mask depth share one command.
//
// Images: Simple draws the whole picture, except that a picture with a border is always drawn
// nine-sliced, so panels and buttons keep their round corners at any size. Filled horizontal and
// vertical images of a bordered picture are drawn sliced in the filled part (a bar keeps its
// round end); without a border the picture is cut. Radial fills cut the whole picture. An image
// with no sprite is its colour as a plain rectangle; a picture the atlas lacks is logged once by
// name and drawn as a magenta box.
//
// Masks: the mask graphic's shape opens a stencil level (PushMask), the subtree draws one level
// deeper, and the same shape closes it (PopMask); the graphic itself is drawn only when
// `showMaskGraphic` is on. A Mask without an enabled Graphic on its object clips nothing.
//
// Buttons: held down (`pressed()`), a button and everything on it is drawn at 0.92 of its size
// about its centre and 10 % darker. A button that is not `interactable` is drawn grey: each
// picture in it uses its "<name>_grey" form when the atlas has one, otherwise its colour is
// turned to a dim grey (a vertex colour cannot take the colour out of a picture).
//
// Veils: an image over the whole of a screen canvas, translucent, of one colour (no picture or
// a white one), not filled, outside any mask, gets a command of its own and is noted among the
// list's veils.
//
// Occluders: an image on a screen canvas outside any mask, neither turned nor filled, at most
// kMostSeeThrough see-through, notes the part it paints fully: all of it without a picture or
// with an opaque one, the middle of a sliced picture whose middle is opaque.
//
// Texts: laid out by TextLayout (cached in the Text), glyph quads on the font page; a shadow
// copy first when the Text has a shadow offset; glyphs the font lacks are logged once each and
// drawn as hollow boxes.
class UiDrawListBuilder {
 public:
  explicit UiDrawListBuilder(const BakedArt& art);

  // Appends one root canvas's widgets in draw order. `screenSize` is the game area in pixels
  // (for screen canvases' size and the sharpness of text edges).
  void Build(const Canvas& canvas, glm::vec2 screenSize, UiDrawList& out);

 private:
  using Placement = RectTransform::Placement;

  // What the widgets above change in how a subtree is drawn.
  struct Inherited {
    float alpha = 1;
    float shade = 1;  // < 1: a pressed button darkens what is on it
    bool grey = false;
    int maskDepth = 0;
  };
  // Where the triangles of one graphic go and how.
  struct Target {
    UiDrawCommand::Stencil stencil = UiDrawCommand::Stencil::Draw;
    int maskDepth = 0;
  };

  void Visit(const GameObject& object, const Placement& placement, Inherited inherited);
  void DrawGraphic(const Graphic& graphic, const Placement& placement, const Inherited& inherited,
                   Target target);
  void DrawImage(const Image& image, const Placement& placement, const Inherited& inherited,
                 Target target);
  void DrawText(const Text& text, const Placement& placement, const Inherited& inherited,
                Target target);
  static constexpr float kMostSeeThrough = 0.25f;

  // Whether the image, drawn in `color` from `region` (null: no picture), is a veil.
  bool IsVeil(const Image& image, const Placement& placement, const PictureRegion* region,
              glm::vec4 color, Target target) const;
  // Notes the part of the image drawn last that hides what lies below it, if any.
  void NoteOccluder(const Placement& placement, const PictureRegion* region, glm::vec4 color,
                    Target target);
  void DrawMissingPicture(const Image& image, const Placement& placement, glm::vec4 color,
                          Target target);
  // The picture, or its "_grey" form (`greyForm` set) for a disabled button when there is one.
  const PictureRegion* FindPicture(const std::string& name, bool grey, bool& greyForm) const;
  // The colour after the widgets above: faded, darkened, greyed.
  static glm::vec4 Tinted(glm::vec4 color, const Inherited& inherited, bool greyPicture);

  // Appends a convex polygon in layout units as a fan of triangles.
  void AddPolygon(const UiPolygon& polygon, const Placement& placement,
                  UiDrawCommand::Texture texture, int page, Target target, glm::u8vec4 color,
                  glm::u8vec4 outlineColor = {0, 0, 0, 0}, float outlineWidth = 0,
                  float smoothing = 0);
  // The command the next triangles join, opened when the last one differs.
  UiDrawCommand& CommandFor(UiDrawCommand::Texture texture, int page, Target target);

  const BakedArt& art_;
  UiDrawList* out_ = nullptr;
  size_t firstCommand_ = 0;
  // The canvas being built: screen canvases may hold veils.
  UiRect canvasRect_;
  bool screenCanvas_ = false;
  float pixelsPerUnit_ = 1;
  std::vector<UiPolygon> polygons_;
  // The graphics of the objects being visited, each object's after its parent's: one list for
  // the whole walk, so a frame allocates nothing for them.
  std::vector<const Graphic*> graphics_;
  std::unordered_set<std::string> loggedPictures_;
  std::unordered_set<uint32_t> loggedGlyphs_;
};

}  // namespace engine

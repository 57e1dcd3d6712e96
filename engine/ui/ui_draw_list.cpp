/*
 * Walks a canvas's object tree and turns its images and texts into vertices, indices and batched
 * draw commands. Visit gathers one object's graphics, fade, mask and button state, draws, then
 * recurses with the changed state. DrawImage and DrawText shape polygons in layout units in the
 * shared polygons_, AddPolygon moves them to canvas units, and CommandFor picks the command they
 * join. firstCommand_ is a wall that batching never reaches back across: Build sets it for each
 * canvas and DrawImage moves it round a veil. The drawing methods need out_, which is set only
 * while Build runs.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>

#include "engine/core/debug_log.h"
#include "engine/render/baked_art.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Texture = UiDrawCommand::Texture;
using Stencil = UiDrawCommand::Stencil;

constexpr float kPressedScale = 0.92f;
// Multiplies into the inherited shade, so a pressed button inside another pressed one is drawn at
// 0.9 * 0.9 = 0.81 of its brightness.
constexpr float kPressedShade = 0.9f;
// A disabled button without grey pictures: its colours become this much of their brightness.
constexpr float kGreyBrightness = 0.7f;
// The weights add up to 1, so white greys to exactly kGreyBrightness (0.7), while pure red falls
// to 0.299 * 0.7, about 0.21.
constexpr glm::vec3 kLuminance{0.299f, 0.587f, 0.114f};
constexpr glm::vec4 kMagenta{1, 0, 1, 1};
// Distance-field units: an outline just short of the field's end, edges between these.
constexpr float kWidestOutline = 0.49f;
// Limits for the smoothing half-width: huge text keeps a little blur, and tiny text does not blur
// across the whole distance range.
constexpr float kSharpestEdge = 0.01f;
constexpr float kSoftestEdge = 0.45f;
// About 0.7 of a screen pixel of blur either side of a glyph's edge.
constexpr float kEdgePixels = 0.7f;
// The stroke of a missing glyph's box, as a share of the font size.
constexpr float kBoxStroke = 0.06f;
// Layout rounding may leave a veil a hair short of the canvas edge.
constexpr float kVeilSlack = 0.5f;

// Clamps before multiplying, so out-of-range colours cannot wrap round in a byte. For example (1,
// 0.5, 0, 0.5) becomes (128, 64, 0, 128).
glm::u8vec4 Premultiplied(glm::vec4 color) {
  const float alpha = std::clamp(color.w, 0.0f, 1.0f);
  const glm::vec3 rgb = glm::clamp(glm::vec3(color), 0.0f, 1.0f) * alpha;
  return glm::u8vec4(glm::round(glm::vec4(rgb, alpha) * 255.0f));
}

// Pads to at least four hex digits. Sixteen bytes hold the longest result: "U+", eight digits and
// the terminator.
std::string CodePointName(uint32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", codePoint);
  return name;
}

}  // namespace

// Build only appends, so a list reused for a new frame must be cleared first. Clearing the vectors
// keeps their capacity, which spares allocations in later frames.
void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  veils.clear();
  occluders.clear();
}

// Keeps a reference, so the art must outlive the builder. The sets of names and code points
// already logged live as long as the builder, not one Build.
UiDrawListBuilder::UiDrawListBuilder(const BakedArt& art) : art_(art) {}

void UiDrawListBuilder::Build(const Canvas& canvas, glm::vec2 screenSize, UiDrawList& out) {
  out_ = &out;
  // Commands already in the list belong to canvases built earlier; starting the wall here keeps
  // this canvas's triangles out of them.
  firstCommand_ = out.commands.size();
  canvasRect_ = canvas.Rect(screenSize);
  screenCanvas_ = canvas.renderMode == Canvas::RenderMode::ScreenSpace;
  pixelsPerUnit_ =
      canvas.renderMode == Canvas::RenderMode::ScreenSpace ? Canvas::ScaleFactor(screenSize) : 1;
  Visit(canvas.gameObject(), canvas.RootPlacement(screenSize), Inherited{});
  out_ = nullptr;
}

// `inherited` is taken by value: what this object changes reaches its own subtree but not its
// siblings. graphics_ works as a stack, and each way out must leave it at the length it had on
// entry.
void UiDrawListBuilder::Visit(const GameObject& object, const Placement& placement,
                              Inherited inherited) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  // One look at the components: what this object draws and what it changes below.
  const size_t firstGraphic = graphics_.size();
  const Mask* mask = nullptr;
  const Button* button = nullptr;
  bool laidOut = false;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    const Component* c = component.get();
    if (const auto* graphic = dynamic_cast<const Graphic*>(c)) {
      graphics_.push_back(graphic);
    } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) {
      // Nothing is drawn until the loop ends, so a group fades the object's own graphics too,
      // wherever it stands among the components.
      inherited.alpha *= group->alpha;
    } else if (dynamic_cast<const RectTransform*>(c)) {
      laidOut = true;
    } else if (!mask) {
      mask = dynamic_cast<const Mask*>(c);
    }
    // Tested apart from the chain above, so finding a mask first does not stop the search for a
    // button. The first enabled one of each counts.
    if (!button) button = dynamic_cast<const Button*>(c);
  }
  // Without an enabled RectTransform the object's own graphics are dropped, but its children are
  // still visited. The list is cut back before the return below so that a faded object leaves
  // nothing behind for its parent.
  if (inherited.alpha <= 0 || !laidOut) graphics_.resize(firstGraphic);
  if (inherited.alpha <= 0) return;

  Placement own = placement;
  // A disabled button is tested first, so it turns grey and neither shrinks nor darkens, even
  // while pressed.
  if (button && !button->interactable) {
    inherited.grey = true;
  } else if (button && button->pressed()) {
    // Children are placed under `own`, not `placement`, so they shrink together with the button.
    own = own.ScaledAboutCenter(kPressedScale);
    inherited.shade *= kPressedShade;
  }
  // A view into graphics_, which a push in a child's Visit may reallocate. It must not be used
  // once the recursion below starts; `shape` is a copied pointer and stays usable.
  const std::span<const Graphic* const> graphics(graphics_.data() + firstGraphic,
                                                 graphics_.size() - firstGraphic);
  // The first enabled graphic in component order gives the mask its shape; further graphics on the
  // object are ordinary content inside it.
  const Graphic* shape = mask && !graphics.empty() ? graphics.front() : nullptr;
  const Target outside{Stencil::Draw, inherited.maskDepth};
  if (shape) {
    DrawGraphic(*shape, own, inherited, {Stencil::PushMask, outside.maskDepth});
    // The object's own graphics count as inside its mask: under no other mask, the shape is pushed
    // at depth 0 and the graphics and children draw at depth 1.
    ++inherited.maskDepth;
  }
  for (const Graphic* graphic : graphics) {
    if (graphic == shape && !mask->showMaskGraphic) continue;
    DrawGraphic(*graphic, own, inherited, {Stencil::Draw, inherited.maskDepth});
  }
  // The children's graphics take this object's place in the list.
  graphics_.resize(firstGraphic);
  for (const Transform* child : object.transform().children()) {
    const GameObject& below = child->gameObject();
    // A child without a RectTransform hands its parent's placement on unchanged, so laid-out
    // objects below it still find their place.
    const RectTransform* rect = below.GetComponent<RectTransform>();
    Visit(below, rect ? rect->PlacementUnder(own) : own, inherited);
  }
  if (shape) DrawGraphic(*shape, own, inherited, {Stencil::PopMask, outside.maskDepth});
}

void UiDrawListBuilder::DrawGraphic(const Graphic& graphic, const Placement& placement,
                                    const Inherited& inherited, Target target) {
  // A graphic of any other type draws nothing here; a new kind needs its own branch.
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    DrawImage(*image, placement, inherited, target);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    DrawText(*text, placement, inherited, target);
  }
}

// Greys first, then darkens and fades. `greyPicture` means the picture is already grey, so its
// tint is kept as it is. Alpha is never changed by greying or shade.
glm::vec4 UiDrawListBuilder::Tinted(glm::vec4 color, const Inherited& inherited, bool greyPicture) {
  if (inherited.grey && !greyPicture) {
    color = glm::vec4(glm::vec3(glm::dot(glm::vec3(color), kLuminance) * kGreyBrightness), color.w);
  }
  return {glm::vec3(color) * inherited.shade, color.w * inherited.alpha};
}

const PictureRegion* UiDrawListBuilder::FindPicture(const std::string& name, bool grey,
                                                    bool& greyForm) const {
  // Reset on each call, so falling back to the coloured picture tells the caller to grey the
  // vertex colour instead.
  greyForm = false;
  if (grey) {
    if (const PictureRegion* region = art_.FindPicture(name + "_grey")) {
      greyForm = true;
      return region;
    }
  }
  return art_.FindPicture(name);
}

void UiDrawListBuilder::DrawImage(const Image& image, const Placement& placement,
                                  const Inherited& inherited, Target target) {
  Texture texture = Texture::None;
  const PictureRegion* picture = nullptr;
  int page = 0;
  UvRect uv;
  glm::vec4 border{0};
  glm::vec2 pictureSize{1};
  bool greyForm = false;
  if (image.sprite) {
    const PictureRegion* region = FindPicture(image.sprite->name(), inherited.grey, greyForm);
    const auto& pages = art_.picturePages();
    // A region whose page is not among the atlas pages is treated like a missing picture, which
    // also guards the index into `pages` below.
    if (!region || region->page < 0 || region->page >= static_cast<int>(pages.size())) {
      DrawMissingPicture(image, placement, Tinted(image.color, inherited, false), target);
      return;
    }
    texture = Texture::Picture;
    picture = region;
    page = region->page;
    const AtlasPage& atlasPage = pages[static_cast<size_t>(page)];
    uv = ImageGeometry::PictureUv(*region, glm::vec2(atlasPage.width, atlasPage.height));
    border = region->border;
    pictureSize = glm::vec2(region->width, region->height);
  }
  const glm::vec4 color = Tinted(image.color, inherited, greyForm);
  // Only ordinary draws may be skipped for being invisible. A mask shape marks the stencil
  // whatever its colour, so a fully transparent one must still send its triangles.
  if (target.stencil == Stencil::Draw && color.w <= 0) return;

  const UiRect& rect = placement.layout;
  const bool sliced = border != glm::vec4(0);
  polygons_.clear();
  if (image.type != Image::Type::Filled) {
    if (sliced) {
      ImageGeometry::Sliced(rect, uv, border, pictureSize, polygons_);
    } else {
      ImageGeometry::Whole(rect, uv, polygons_);
    }
  } else if (image.fillMethod == Image::FillMethod::Radial360) {
    // The border is not used here, so a bordered picture is stretched whole before the radial cut.
    ImageGeometry::Radial(rect, uv, image.fillOrigin, image.fillClockwise, image.fillAmount(),
                          polygons_);
  } else {
    const UiRect part =
        ImageGeometry::FilledPart(rect, image.fillMethod, image.fillOrigin, image.fillAmount());
    // Slicing gets the full `uv` so that both end caps fit into the shortened part; the unsliced
    // case narrows the uv to match the part, cutting the picture without squeezing it.
    if (sliced) {
      ImageGeometry::Sliced(part, uv, border, pictureSize, polygons_);
    } else {
      ImageGeometry::Whole(part, ImageGeometry::UvOfPart(rect, uv, part), polygons_);
    }
  }
  const glm::u8vec4 premultiplied = Premultiplied(color);
  const bool veil = IsVeil(image, placement, picture, color, target);
  // Nothing before or after may share the veil's command.
  if (veil) firstCommand_ = out_->commands.size();
  for (const UiPolygon& polygon : polygons_) {
    AddPolygon(polygon, placement, texture, page, target, premultiplied);
  }
  // Polygons with too few corners open no command, so check that the sheet really got one before
  // noting it. Moving the wall past it then keeps later triangles out.
  if (veil && out_->commands.size() > firstCommand_) {
    out_->veils.push_back({out_->commands.size() - 1, glm::vec4(premultiplied) / 255.0f});
    firstCommand_ = out_->commands.size();
  }
  // Must follow the loop directly: NoteOccluder reads polygons_ and takes the last command as this
  // image's own.
  if (!veil && image.type != Image::Type::Filled) {
    NoteOccluder(placement, picture, color, target);
  }
}

void UiDrawListBuilder::NoteOccluder(const Placement& placement, const PictureRegion* region,
                                     glm::vec4 color, Target target) {
  if (!screenCanvas_ || target.stencil != Stencil::Draw || target.maskDepth != 0) return;
  // Alpha 0.75 lets through 0.25 and still counts; alpha 0.7 lets through 0.3 and does not.
  if (1 - color.w > kMostSeeThrough || polygons_.empty() || out_->commands.empty()) return;
  if (placement.linear[0][1] != 0 || placement.linear[1][0] != 0) return;
  const bool sliced = region && region->border != glm::vec4(0) && polygons_.size() == 9;
  // A picture that is not opaque as a whole still qualifies when it is sliced into all nine pieces
  // and its inside is opaque, as with a panel with see-through round corners.
  if (region && !art_.IsOpaque(*region) && !(sliced && art_.IsOpaqueInside(*region))) return;
  if (polygons_.size() > 1 && !sliced) return;
  // A sliced picture's middle is its fifth piece.
  const UiPolygon& painted = polygons_[sliced ? 4 : 0];
  if (painted.count != 4) return;
  // Corners 0 and 2 are taken as opposite ones. With no turn or shear they span the rectangle, and
  // FromCorners puts them in order if a negative scale flipped it.
  const UiRect rect = UiRect::FromCorners(placement.ToCanvas(painted.corners[0].position),
                                          placement.ToCanvas(painted.corners[2].position));
  out_->occluders.push_back({out_->commands.size() - 1, rect, 1 - color.w});
}

bool UiDrawListBuilder::IsVeil(const Image& image, const Placement& placement,
                               const PictureRegion* region, glm::vec4 color, Target target) const {
  if (!screenCanvas_ || target.stencil != Stencil::Draw || target.maskDepth != 0) return false;
  // Fully opaque images are left out as well; those are noted as occluders instead.
  if (color.w <= 0 || color.w >= 1 || image.type == Image::Type::Filled) return false;
  if (region && !art_.IsWhite(*region)) return false;
  // Turned or sheared, it leaves corners open.
  if (placement.linear[0][1] != 0 || placement.linear[1][0] != 0) return false;
  const UiRect drawn = placement.CanvasRect();
  // On a canvas reaching to x = 1920, a right edge at 1919.6 still covers it, while 1919.4 does
  // not.
  return drawn.min.x <= canvasRect_.min.x + kVeilSlack &&
         drawn.min.y <= canvasRect_.min.y + kVeilSlack &&
         drawn.max.x >= canvasRect_.max.x - kVeilSlack &&
         drawn.max.y >= canvasRect_.max.y - kVeilSlack;
}

void UiDrawListBuilder::DrawMissingPicture(const Image& image, const Placement& placement,
                                           glm::vec4 color, Target target) {
  const std::string& name = image.sprite->name();
  // insert().second is true only the first time a name is seen, so a picture missing in every
  // frame warns once.
  if (loggedPictures_.insert(name).second) {
    DebugLog::Warn("UI: the picture atlas has no \"" + name + "\"; drawn as a magenta box");
  }
  // Keeps only the alpha of the tinted colour, so the box fades with its surroundings but stays
  // bright magenta under a pressed or disabled button.
  const glm::vec4 magenta{glm::vec3(kMagenta), color.w};
  if (target.stencil == Stencil::Draw && magenta.w <= 0) return;
  polygons_.clear();
  ImageGeometry::Whole(placement.layout, UvRect{}, polygons_);
  for (const UiPolygon& polygon : polygons_) {
    AddPolygon(polygon, placement, Texture::None, 0, target, Premultiplied(magenta));
  }
}

void UiDrawListBuilder::DrawText(const Text& text, const Placement& placement,
                                 const Inherited& inherited, Target target) {
  const FontAtlas& font = art_.font();
  // pixelSize is a divisor below, so a font without a size draws nothing.
  if (font.pixelSize <= 0) return;
  const UiRect& rect = placement.layout;
  const TextLayout& layout = text.Layout(rect.size(), font);
  for (const LaidOutGlyph& glyph : layout.glyphs()) {
    if (glyph.missing && loggedGlyphs_.insert(glyph.codePoint).second) {
      DebugLog::Log("UI: the font has no glyph for " + CodePointName(glyph.codePoint) +
                    "; drawn as a box");
    }
  }

  const float scale = static_cast<float>(text.fontSize) / font.pixelSize;
  const float spread = std::max(font.spread, 1.0f);
  // Half a distance unit spans `spread` font pixels. With spread 8 and scale 1, an outline 3 units
  // wide becomes 3 / 8 * 0.5 = 0.1875; wider ones stop at kWidestOutline.
  const float outline = text.outlineWidth > 0
                            ? std::min(text.outlineWidth / (spread * scale) * 0.5f, kWidestOutline)
                            : 0;
  // The square root of the determinant is the placement's mean scale: doubling both axes gives 4,
  // hence 2. abs() keeps a mirrored placement from giving a negative root.
  const float screenScale =
      pixelsPerUnit_ * std::sqrt(std::abs(glm::determinant(placement.linear)));
  // Converts the blur from screen pixels to distance units: spread 8 with both scales at 1 gives
  // 0.7 / 16, about 0.044. The tiny addend avoids dividing by zero when the text is scaled to
  // nothing.
  const float smoothing = std::clamp(kEdgePixels / (spread * scale * screenScale * 2 + 1e-6f),
                                     kSharpestEdge, kSoftestEdge);
  const float stroke = std::max(1.0f, kBoxStroke * static_cast<float>(text.fontSize));

  // One pass draws the glyphs `offset` away in `fill` (or their own colour) edged in `edge`.
  auto pass = [&](glm::vec2 offset, const glm::vec4* fill, glm::vec4 edge) {
    for (const LaidOutGlyph& glyph : layout.glyphs()) {
      // The glyph's alpha carries the text's fade into the shadow: a shadow of 0.6 behind a glyph
      // at 0.5 is drawn at 0.3.
      glm::vec4 color = fill ? glm::vec4(glm::vec3(*fill), fill->w * glyph.color.w) : glyph.color;
      color = Tinted(color, inherited, false);
      // A glyph with an invisible fill loses its outline too, since both are drawn by the same
      // quad.
      if (target.stencil == Stencil::Draw && color.w <= 0) continue;
      const glm::vec4 outlineColor =
          Tinted({glm::vec3(edge), edge.w * glyph.color.w}, inherited, false);
      const UiRect quad{rect.min + offset + glyph.min, rect.min + offset + glyph.max};
      polygons_.clear();
      if (glyph.missing) {
        // A hollow box: four strokes.
        const glm::vec2 a = quad.min, b = quad.max;
        // Bottom and top strokes take the full width and the sides fit between them, so no corner
        // is painted twice and a translucent box stays even.
        ImageGeometry::Whole({a, {b.x, a.y + stroke}}, {}, polygons_);
        ImageGeometry::Whole({{a.x, b.y - stroke}, b}, {}, polygons_);
        ImageGeometry::Whole({{a.x, a.y + stroke}, {a.x + stroke, b.y - stroke}}, {}, polygons_);
        ImageGeometry::Whole({{b.x - stroke, a.y + stroke}, {b.x, b.y - stroke}}, {}, polygons_);
        for (const UiPolygon& polygon : polygons_) {
          AddPolygon(polygon, placement, Texture::None, 0, target, Premultiplied(color));
        }
        continue;
      }
      ImageGeometry::Whole(quad, {glyph.uvMin, glyph.uvMax}, polygons_);
      for (const UiPolygon& polygon : polygons_) {
        AddPolygon(polygon, placement, Texture::Font, 0, target, Premultiplied(color),
                   Premultiplied(outlineColor), outline, smoothing);
      }
    }
  };
  // The whole shadow is drawn before any glyph, so it never falls on a neighbouring letter. Its
  // edge has the shadow colour, which makes it the shape of the outlined text.
  if (text.shadowOffset != glm::vec2(0))
    pass(text.shadowOffset, &text.shadowColor, text.shadowColor);
  pass({0, 0}, nullptr, text.outlineColor);
}

void UiDrawListBuilder::AddPolygon(const UiPolygon& polygon, const Placement& placement,
                                   Texture texture, int page, Target target, glm::u8vec4 color,
                                   glm::u8vec4 outlineColor, float outlineWidth, float smoothing) {
  // Checked before CommandFor, so a degenerate polygon does not open an empty command.
  if (polygon.count < 3) return;
  // Must come before the indices are added, because a new command records the current end of the
  // index list as its start.
  UiDrawCommand& command = CommandFor(texture, page, target);
  const auto base = static_cast<uint32_t>(out_->vertices.size());
  for (int i = 0; i < polygon.count; ++i) {
    const UiCorner& corner = polygon.corners[static_cast<size_t>(i)];
    out_->vertices.push_back({placement.ToCanvas(corner.position), corner.uv, color, outlineColor,
                              outlineWidth, smoothing});
  }
  // Every triangle starts at corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4), nine
  // indices. This fills the shape correctly only if it is convex.
  for (int i = 1; i + 1 < polygon.count; ++i) {
    out_->indices.insert(out_->indices.end(), {base, base + static_cast<uint32_t>(i),
                                               base + static_cast<uint32_t>(i + 1)});
    command.indexCount += 3;
  }
}

UiDrawCommand& UiDrawListBuilder::CommandFor(Texture texture, int page, Target target) {
  // Plain colour reads no page: any two plain draws may share a command.
  if (texture == Texture::None) page = 0;
  std::vector<UiDrawCommand>& commands = out_->commands;
  // Only the last command can be joined: reaching further back would change the draw order and
  // break the command's unbroken run of indices.
  if (commands.size() > firstCommand_) {
    UiDrawCommand& last = commands.back();
    if (last.texture == texture && last.page == page && last.stencil == target.stencil &&
        last.maskDepth == target.maskDepth) {
      return last;
    }
  }
  UiDrawCommand command;
  command.texture = texture;
  command.page = page;
  command.stencil = target.stencil;
  command.maskDepth = target.maskDepth;
  command.firstIndex = static_cast<uint32_t>(out_->indices.size());
  commands.push_back(command);
  // The reference points into the vector, so it holds only until the next command is added.
  return commands.back();
}

}  // namespace engine

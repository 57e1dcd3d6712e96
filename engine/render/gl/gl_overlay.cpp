/*
 * Turns a few frame figures into text, and that text into a draw list: a dim plate with a textured
 * quad over it for each visible glyph. Describe makes the string. Build walks it once, moving a
 * pen down the lines, and appends vertices, indices and at most two commands to the caller's list.
 * Nothing is kept between calls, and what the list already holds stays as it was.
 */
#include "engine/render/gl/gl_overlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/baked_art.h"

namespace engine {
namespace {

constexpr float kMargin = 6;
// The plate's top, as a share of the drawable's height from its top: on the left edge below the
// corner, where games keep their counters, and above the middle.
constexpr float kTopShare = 0.36f;
constexpr glm::u8vec4 kPlate{21, 19, 32, 178};  // ink at 70 %, premultiplied
constexpr glm::u8vec4 kPaper{255, 246, 224, 255};

// Positions grow upwards while the picture's v grows downwards, so the corners at min.y take the
// bottom v. The two triangles share the diagonal from min to max, and their indices count from the
// vertices already in `out`.
void AddQuad(UiDrawList& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft,
             glm::vec2 uvBottomRight, glm::u8vec4 color, float smoothing) {
  const auto base = static_cast<uint32_t>(out.vertices.size());
  const glm::u8vec4 none(0);
  out.vertices.push_back(
      {{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, color, none, 0, smoothing});
  out.vertices.push_back(
      {{max.x, min.y}, {uvBottomRight.x, uvBottomRight.y}, color, none, 0, smoothing});
  out.vertices.push_back(
      {{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, color, none, 0, smoothing});
  out.vertices.push_back({{min.x, max.y}, {uvTopLeft.x, uvTopLeft.y}, color, none, 0, smoothing});
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Covers the indices appended since `firstIndex`, so it must follow the quads it draws. Text
// without a visible glyph adds no font command.
void AddCommand(UiDrawList& out, UiDrawCommand::Texture texture, uint32_t firstIndex) {
  UiDrawCommand command;
  command.texture = texture;
  command.firstIndex = firstIndex;
  command.indexCount = static_cast<uint32_t>(out.indices.size()) - firstIndex;
  if (command.indexCount > 0) out.commands.push_back(command);
}

}  // namespace

std::string GlOverlay::Describe(double frameMilliseconds, int drawCalls, int triangles) {
  char text[128];
  std::snprintf(text, sizeof text, "%.1f ms\n%d draws\n%d tris", frameMilliseconds, drawCalls,
                triangles);
  return text;
}

void GlOverlay::Build(const FontAtlas& font, const std::string& text, glm::vec2 drawableSize,
                      UiDrawList& out) {
  if (font.pixelSize <= 0 || font.page.width <= 0 || font.page.height <= 0) return;
  const float scale = kTextSize / font.pixelSize;
  const float lineHeight = (font.lineHeight > 0 ? font.lineHeight : font.pixelSize) * scale;
  // The edge softness grows as the text shrinks: a spread of 8 at scale 0.5 gives 0.7 / 8 =
  // 0.0875.
  const float smoothing = font.spread > 0 ? 0.7f / (font.spread * scale * 2) : 0.1f;
  const glm::vec2 pageSize(font.page.width, font.page.height);
  // Glyphs first into a side list, so the plate can go under them sized to the text.
  UiDrawList glyphs;
  float widest = 0;
  int lines = 1;
  const float top = drawableSize.y * (1 - kTopShare);
  glm::vec2 pen(kMargin * 2, top - kMargin - font.ascent * scale);
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      pen = {kMargin * 2, pen.y - lineHeight};
      continue;
    }
    // The cast keeps bytes above 127 from turning negative. Characters the font lacks are skipped
    // and take no width.
    const Glyph* glyph = font.Find(static_cast<unsigned char>(c));
    if (!glyph) continue;
    const glm::vec2 min =
        pen + glm::vec2(glyph->bearing.x, glyph->bearing.y - glyph->height) * scale;
    const glm::vec2 max = min + glm::vec2(glyph->width, glyph->height) * scale;
    if (glyph->width > 0 && glyph->height > 0) {
      AddQuad(glyphs, min, max, glm::vec2(glyph->x, glyph->y) / pageSize,
              glm::vec2(glyph->x + glyph->width, glyph->y + glyph->height) / pageSize, kPaper,
              smoothing);
    }
    pen.x += glyph->advance * scale;
    widest = std::max(widest, pen.x);
  }
  const uint32_t plateStart = static_cast<uint32_t>(out.indices.size());
  // With top at 640 and three lines of 20, the plate runs from 568 up to 634. Empty text leaves
  // `widest` at 0, and so a plate of no width.
  const float plateBottom = top - kMargin * 2 - lineHeight * static_cast<float>(lines);
  AddQuad(out, {kMargin, plateBottom}, {widest + kMargin, top - kMargin}, {0, 0}, {0, 0}, kPlate,
          0);
  AddCommand(out, UiDrawCommand::Texture::None, plateStart);
  const auto base = static_cast<uint32_t>(out.vertices.size());
  const uint32_t glyphStart = static_cast<uint32_t>(out.indices.size());
  out.vertices.insert(out.vertices.end(), glyphs.vertices.begin(), glyphs.vertices.end());
  // Glyph indices count from zero in their side list. In a list that was empty the plate takes
  // vertices 0 to 3, so glyph index 0 becomes 4.
  for (uint32_t index : glyphs.indices) out.indices.push_back(base + index);
  AddCommand(out, UiDrawCommand::Texture::Font, glyphStart);
}

}  // namespace engine

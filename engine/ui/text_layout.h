#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/alignment.h"
#include "engine/ui/rich_text.h"

namespace engine {

struct FontAtlas;
class Text;

// One glyph placed in a text's rectangle, in layout units from the rectangle's bottom left.
struct LaidOutGlyph {
  glm::vec2 min{0};
  glm::vec2 max{0};
  // Where the quad's min and max corners read the font page (v = 0 is the page's top row).
  glm::vec2 uvMin{0};
  glm::vec2 uvMax{0};
  glm::vec4 color{1};
  uint32_t codePoint = 0;
  int line = 0;
  // The font lacks it: min..max is the box drawn in its place.
  bool missing = false;
};

// Text in the distance-field font, broken into lines and aligned in a rectangle.
//
// The scale is fontSize / the font's pixelSize. Lines break at '\n' and, with wrap on, where the
// next character would cross the rectangle's right edge: after the last space, or between two
// characters either of which is CJK (never before closing or after opening punctuation); a word
// longer than the line breaks where it must. Spaces at the end of a line do not count towards
// its width. The block of lines is aligned nine ways; text taller than the rectangle runs over.
// A code point the font lacks takes a CJK character's room (one em) and is marked missing;
// control characters other than '\n' take none.
class TextLayout {
 public:
  static TextLayout Compute(const RichText& runs, int fontSize, Alignment alignment, bool wrap,
                            glm::vec2 size, const FontAtlas& font);

  // The glyphs' colours from runs of the same text in another base colour.
  void Recolor(const RichText& runs);

  // Glyphs with something to draw (spaces have none), in reading order.
  const std::vector<LaidOutGlyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return lineCount_; }

 private:
  std::vector<LaidOutGlyph> glyphs_;
  // The index among the text's code points of each glyph, for recolouring.
  std::vector<int> characterOf_;
  int lineCount_ = 0;
};

// A Text's layout, computed again only when its text, size, rectangle, font or settings change;
// a change of colour alone (a fade) only recolours it.
class TextLayoutCache {
 public:
  const TextLayout& Get(const Text& text, glm::vec2 size, const FontAtlas& font);

 private:
  struct Key {
    std::string text;
    bool richText = false;
    int fontSize = 0;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;
    glm::vec2 size{0};
    const FontAtlas* font = nullptr;
  };

  Key key_;
  glm::vec4 color_{0};
  TextLayout layout_;
};

}  // namespace engine

/*
 * Lays text out by flattening the runs to one Character per code point, breaking that list into
 * index ranges by advance width, and placing glyphs line by line from the top. Each placed glyph
 * remembers its code point's index, which lets Recolor repaint without a new layout.
 * TextLayoutCache picks between full layout, recolouring and plain reuse by comparing the Text
 * with the key of its last layout.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/baked_art.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A code point with its measurements already scaled to the font size. A null glyph with a positive
// advance is what later gets drawn as a box.
struct Character {
  char32_t codePoint = 0;
  glm::vec4 color{1};
  const Glyph* glyph = nullptr;
  float advance = 0;
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not begin a line.
bool IsClosing(char32_t c) {
  constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）', U'」',
                                   U'』', U'】', U'》', U'〉', U'’',  U'”',  U'…',  U'～', U',',
                                   U'.',  U'!',  U'?',  U':',  U';',  U')',  U']',  U'}',  U'%'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Punctuation that may not end a line.
bool IsOpening(char32_t c) {
  constexpr char32_t kOpening[] = {U'（', U'「', U'『', U'【', U'《', U'〈',
                                   U'‘',  U'“',  U'(',  U'[',  U'{'};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == 0x3000;
}

// One CJK side is enough, so a Latin word next to a CJK character may be parted from it, but U'。'
// is not pushed to the start of a line.
bool CanBreakBetween(char32_t before, char32_t after) {
  return (IsCjk(before) || IsCjk(after)) && !IsClosing(after) && !IsOpening(before);
}

// Calls `visit(codePoint, color)` for each code point of the runs, in order.
template <class Visit>
void ForEachCodePoint(const RichText& runs, Visit visit) {
  for (const RichText::Run& run : runs.runs()) {
    size_t offset = 0;
    while (offset < run.text.size()) {
      char32_t codePoint = 0;
      // Bad bytes become a visible character. The loop relies on Decode moving `offset` forward
      // even when it fails.
      if (!utf8::Decode(run.text, offset, codePoint)) codePoint = kReplacement;
      visit(codePoint, run.color);
    }
  }
}

// A half-open range of characters. It may include trailing spaces, which `width` leaves out.
struct Line {
  size_t begin = 0, end = 0;
  float width = 0;
};

float WidthOf(const std::vector<Character>& characters, size_t begin, size_t end) {
  while (end > begin && IsSpace(characters[end - 1].codePoint)) --end;
  float width = 0;
  for (size_t i = begin; i < end; ++i) width += characters[i].advance;
  return width;
}

std::vector<Line> BreakLines(const std::vector<Character>& characters, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  size_t breakAt = 0;  // where the line may end; 0 (or `start`): nowhere yet
  float x = 0;
  // `end` and `next` differ for a newline alone, which belongs to no line. The caller must set `x`
  // for the new line.
  auto endLine = [&](size_t end, size_t next) {
    lines.push_back({start, end, WidthOf(characters, start, end)});
    start = next;
    breakAt = start;
  };
  for (size_t i = 0; i < characters.size(); ++i) {
    const Character& c = characters[i];
    if (c.codePoint == U'\n') {
      endLine(i, i + 1);
      x = 0;
      continue;
    }
    if (IsSpace(c.codePoint)) {
      // Spaces hang past the edge; the line may end after them.
      x += c.advance;
      breakAt = i + 1;
      continue;
    }
    if (i > start && CanBreakBetween(characters[i - 1].codePoint, c.codePoint)) breakAt = i;
    // With advances of 10 and a width of 40, "ab cd" overflows at 'd': the line ends after the
    // space with width 20, and 'c' carries over. The `i > start` test gives a character wider than
    // the whole line a place instead of ending empty lines forever.
    if (x + c.advance > maxWidth && i > start) {
      endLine(breakAt > start ? breakAt : i, breakAt > start ? breakAt : i);
      x = 0;
      // Characters after the break were measured on the old line, so their advances are added up
      // again for the new one.
      for (size_t k = start; k < i; ++k) x += characters[k].advance;
    }
    x += c.advance;
  }
  // Runs even with nothing left, so empty text has one line and a final newline adds an empty one.
  // Compute relies on this when it subtracts 1 from the line count.
  endLine(characters.size(), characters.size());
  return lines;
}

}  // namespace

TextLayout TextLayout::Compute(const RichText& runs, int fontSize, Alignment alignment, bool wrap,
                               glm::vec2 size, const FontAtlas& font) {
  TextLayout layout;
  if (font.pixelSize <= 0 || fontSize <= 0) return layout;
  const float scale = static_cast<float>(fontSize) / font.pixelSize;
  const float em = static_cast<float>(fontSize);

  std::vector<Character> characters;
  ForEachCodePoint(runs, [&](char32_t codePoint, glm::vec4 color) {
    Character c{codePoint, color, font.Find(codePoint), 0};
    if (c.glyph) {
      // A known glyph uses the font's advance. An unknown one takes a full em unless it is a
      // control character, which keeps zero and is later skipped.
      c.advance = c.glyph->advance * scale;
    } else if (codePoint >= 0x20 && codePoint != 0x7F) {
      c.advance = em;
    }
    characters.push_back(c);
  });

  // Infinity makes the overflow test fail for any finite width, leaving newlines as the sole
  // breaks.
  const float maxWidth = wrap && size.x > 0 ? size.x : std::numeric_limits<float>::infinity();
  const std::vector<Line> lines = BreakLines(characters, maxWidth);
  layout.lineCount_ = static_cast<int>(lines.size());

  const float ascent = font.ascent * scale;
  // The absolute value accepts fonts that store the descent as negative as well as positive.
  const float descent = std::abs(font.descent) * scale;
  float lineAdvance = font.lineHeight * scale;
  if (lineAdvance <= 0) lineAdvance = ascent + descent > 0 ? ascent + descent : em;
  const float blockHeight = ascent + descent + lineAdvance * static_cast<float>(lines.size() - 1);
  // The alignment's number is read as row * 3 + column, from the top left, so reordering the
  // enumerators would move text. Number 4 gives 0.5 both ways: a block 40 high in a rectangle 100
  // high gets its top at 70.
  const int index = static_cast<int>(alignment);
  const float horizontal = static_cast<float>(index % 3) * 0.5f;
  const float vertical = static_cast<float>(index / 3) * 0.5f;
  const float top = size.y - (size.y - blockHeight) * vertical;
  const glm::vec2 page(std::max(font.page.width, 1), std::max(font.page.height, 1));

  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // The start goes negative for a centred line wider than the rectangle: width 140 in 100 starts
    // at -20 and hangs out equally on both sides.
    glm::vec2 pen((size.x - line.width) * horizontal,
                  top - ascent - lineAdvance * static_cast<float>(l));
    for (size_t i = line.begin; i < line.end; ++i) {
      const Character& c = characters[i];
      LaidOutGlyph placed;
      placed.color = c.color;
      placed.codePoint = c.codePoint;
      placed.line = static_cast<int>(l);
      if (c.glyph && c.glyph->width > 0 && c.glyph->height > 0) {
        const Glyph& g = *c.glyph;
        placed.min = pen + glm::vec2(g.bearing.x, g.bearing.y - g.height) * scale;
        placed.max = pen + glm::vec2(g.bearing.x + g.width, g.bearing.y) * scale;
        // The quad's y runs up and the page's rows run down, so the bottom corner reads the larger
        // v.
        placed.uvMin = glm::vec2(g.x, g.y + g.height) / page;
        placed.uvMax = glm::vec2(g.x + g.width, g.y) / page;
      } else if (!c.glyph && c.advance > 0) {
        placed.missing = true;
        placed.min = pen + glm::vec2(0.1f, -0.1f) * em;
        placed.max = pen + glm::vec2(0.9f, 0.8f) * em;
      }
      // Spaces and control characters leave both corners at zero and are dropped here. The two
      // vectors are filled together because Recolor pairs them by index.
      if (placed.max != placed.min) {
        layout.glyphs_.push_back(placed);
        layout.characterOf_.push_back(static_cast<int>(i));
      }
      // Outside the test above, so that spaces still move the pen.
      pen.x += c.advance;
    }
  }
  return layout;
}

// The runs must hold the same code points as those laid out, or colours land on the wrong glyphs.
// Glyphs past the end of a shorter text keep their old colour.
void TextLayout::Recolor(const RichText& runs) {
  std::vector<glm::vec4> colors;
  ForEachCodePoint(runs, [&](char32_t, glm::vec4 color) { colors.push_back(color); });
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const auto character = static_cast<size_t>(characterOf_[i]);
    if (character < colors.size()) glyphs_[i].color = colors[character];
  }
}

const TextLayout& TextLayoutCache::Get(const Text& text, glm::vec2 size, const FontAtlas& font) {
  // Compared field by field: no copy of the text unless it changed.
  const bool same = key_.font == &font && key_.size == size && key_.text == text.text &&
                    key_.richText == text.richText && key_.fontSize == text.fontSize &&
                    key_.alignment == text.alignment && key_.wrap == text.wrap;
  // The key's font starts null, so the first call cannot match and computes the layout. Later
  // calls overwrite the same object, so a returned reference shows the newest result.
  if (!same) {
    layout_ =
        TextLayout::Compute(text.Runs(), text.fontSize, text.alignment, text.wrap, size, font);
    key_ = {text.text, text.richText, text.fontSize, text.alignment, text.wrap, size, &font};
    color_ = text.color;
  } else if (text.color != color_) {
    layout_.Recolor(text.Runs());
    color_ = text.color;
  }
  return layout_;
}

}  // namespace engine

/*
 * Checks how TextLayout turns coloured runs into placed glyphs: breaking lines, aligning the
 * block, looking up places in the font page and standing in for missing characters. The tests use
 * the round metrics of TestFont at size 32, where one font pixel is one unit, so positions can be
 * worked out by hand. Coordinates have y up from the rectangle's bottom left. The last test goes
 * through a Text component, to see which changes alter its layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/test_art.h"

namespace engine::testing {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayout Lay(const std::string& text, glm::vec2 size,
                 Alignment alignment = Alignment::UpperLeft, bool wrap = true) const {
    return TextLayout::Compute(RichText::Parse(text), 32, alignment, wrap, size, font);
  }

  // The drawn characters of each line.
  static std::vector<std::u32string> Lines(const TextLayout& layout) {
    // Starts with one empty string per line of the layout, so a line without glyphs still counts
    // in a comparison.
    std::vector<std::u32string> lines(static_cast<size_t>(layout.lineCount()));
    for (const LaidOutGlyph& glyph : layout.glyphs()) {
      lines[static_cast<size_t>(glyph.line)] += static_cast<char32_t>(glyph.codePoint);
    }
    return lines;
  }

  FontAtlas font = TestFont();
};

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  bool wrap;
  std::vector<std::u32string> lines;
};

TEST_F(TextLayoutTest, LinesBreakToFitTheWidth) {
  // Widths behind the cases: three Chinese characters take 96 of 100, and five letters fill 100
  // exactly, which still fits. "AB AB" takes 90, and a third word would need 140. In the
  // punctuation case the comma would come fourth, and as it must not begin a line, it takes the
  // character before it down too. Spaces add width but no glyph.
  const WrapCase cases[] = {
      {"a long Chinese line",
       "中文中文中文中文中文",
       100,
       true,
       {U"中文中", U"文中文", U"中文中", U"文"}},
      {"words break at spaces", "AB AB AB", 100, true, {U"ABAB", U"AB"}},
      {"a word longer than the line", "AAAAAAA", 100, true, {U"AAAAA", U"AA"}},
      {"closing punctuation stays with its character", "中文中，", 100, true, {U"中文", U"中，"}},
      {"Latin then Chinese", "AB中文", 60, true, {U"AB", U"中", U"文"}},
      {"a newline always breaks", "AB\nCD", 1000, true, {U"AB", U"CD"}},
      {"without wrap a line runs on", "中文中文中文", 100, false, {U"中文中文中文"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = Lay(c.text, {c.width, 400}, Alignment::UpperLeft, c.wrap);
    EXPECT_EQ(Lines(layout), c.lines);
    int line = -1;
    for (const LaidOutGlyph& glyph : layout.glyphs()) {
      if (c.wrap) {
        EXPECT_LE(glyph.max.x, c.width);
      }
      // Each line starts at the left edge, 40 below the one before.
      if (glyph.line != line) {
        line = glyph.line;
        EXPECT_FLOAT_EQ(glyph.min.x, 0);
        // The baseline of the first line lies the ascent of 24 below the top at 400, and these
        // glyphs stand on it.
        EXPECT_FLOAT_EQ(glyph.min.y, 400 - 24 - 40.0f * static_cast<float>(line));
      }
    }
  }
}

struct AlignCase {
  Alignment alignment;
  glm::vec2 glyphMin;
};

TEST_F(TextLayoutTest, TheBlockOfLinesAlignsNineWays) {
  // One 'A' (20 x 24 on the baseline) in a 200 x 100 rectangle; a line is 24 + 8 high.
  const AlignCase cases[] = {
      {Alignment::UpperLeft, {0, 76}},     {Alignment::UpperCenter, {90, 76}},
      {Alignment::UpperRight, {180, 76}},  {Alignment::MiddleLeft, {0, 42}},
      {Alignment::MiddleCenter, {90, 42}}, {Alignment::MiddleRight, {180, 42}},
      {Alignment::LowerLeft, {0, 8}},      {Alignment::LowerCenter, {90, 8}},
      {Alignment::LowerRight, {180, 8}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const TextLayout layout = Lay("A", {200, 100}, c.alignment);
    ASSERT_EQ(layout.glyphs().size(), 1u);
    // Heights: at the top the baseline is 100 - 24 = 76; in the middle (100 - 32) / 2 = 34 lies
    // below the line and the descent adds 8, giving 42; at the bottom it is the descent alone.
    EXPECT_EQ(layout.glyphs()[0].min, c.glyphMin);
    EXPECT_EQ(layout.glyphs()[0].max, c.glyphMin + glm::vec2(20, 24));
  }
  // Each line is centred on its own width; trailing spaces do not count.
  const TextLayout lines = Lay("AB  \nA", {200, 100}, Alignment::MiddleCenter);
  // "AB" is 40 wide, so it starts at (200 - 40) / 2 = 80; with its two spaces it would start at
  // 70. Glyph 2 is the second line's 'A', as spaces have none.
  EXPECT_FLOAT_EQ(lines.glyphs()[0].min.x, 80);
  EXPECT_FLOAT_EQ(lines.glyphs()[2].min.x, 90);
}

TEST_F(TextLayoutTest, GlyphsReadTheirPlaceInTheFontPage) {
  const TextLayout layout = Lay("B", {200, 100});
  const LaidOutGlyph& glyph = layout.glyphs()[0];
  // 'B' is the second glyph of the page's top row: x 20..40, rows 0..24 of 256 x 128.
  EXPECT_EQ(glyph.uvMin, glm::vec2(20.0f / 256, 24.0f / 128));
  EXPECT_EQ(glyph.uvMax, glm::vec2(40.0f / 256, 0));
}

TEST_F(TextLayoutTest, ColourRunsColourTheirGlyphs) {
  const TextLayout layout =
      TextLayout::Compute(RichText::Parse("A<color=#FF0000>B中</color>C", {1, 1, 1, .5f}), 32,
                          Alignment::UpperLeft, true, {400, 100}, font);
  ASSERT_EQ(layout.glyphs().size(), 4u);
  // The base alpha of .5 reaches the tagged glyphs as well, although the tag sets their colour.
  EXPECT_EQ(layout.glyphs()[0].color, glm::vec4(1, 1, 1, .5f));
  EXPECT_EQ(layout.glyphs()[1].color, glm::vec4(1, 0, 0, .5f));
  EXPECT_EQ(layout.glyphs()[2].color, glm::vec4(1, 0, 0, .5f));
  EXPECT_EQ(layout.glyphs()[3].color, glm::vec4(1, 1, 1, .5f));
}

TEST_F(TextLayoutTest, AMissingCodePointTakesABoxOfACjkCharactersRoom) {
  const TextLayout layout = Lay("A\u2603A", {400, 100});
  ASSERT_EQ(layout.glyphs().size(), 3u);
  const LaidOutGlyph& box = layout.glyphs()[1];
  EXPECT_TRUE(box.missing);
  EXPECT_EQ(box.codePoint, 0x2603u);
  EXPECT_GT(box.max.x - box.min.x, 20);
  EXPECT_LE(box.max.x, 20 + 32);
  // The next letter starts a full 32 after the box, which may itself be narrower than its room.
  EXPECT_FLOAT_EQ(layout.glyphs()[2].min.x, 20 + 32);
}

TEST_F(TextLayoutTest, ATextKeepsItsLayoutUntilWhatShapesItChanges) {
  Text text;
  text.text = "<color=#FF0000>A</color>B";
  text.alignment = Alignment::MiddleCenter;
  text.fontSize = 32;
  const TextLayout& first = text.Layout({200, 100}, font);
  ASSERT_EQ(first.glyphs().size(), 2u);
  // A copy, so that the comparison below does not depend on what later Layout calls do with the
  // first result.
  const glm::vec2 placed = first.glyphs()[1].min;

  // A fade changes only the colours.
  text.color = {0, 1, 0, .25f};
  const TextLayout& faded = text.Layout({200, 100}, font);
  EXPECT_EQ(faded.glyphs()[1].min, placed);
  EXPECT_EQ(faded.glyphs()[0].color, glm::vec4(1, 0, 0, .25f));
  EXPECT_EQ(faded.glyphs()[1].color, glm::vec4(0, 1, 0, .25f));

  // A wider rectangle moves the centred glyphs; new text makes new glyphs.
  EXPECT_FLOAT_EQ(text.Layout({300, 100}, font).glyphs()[1].min.x, placed.x + 50);
  text.text = "ABC";
  EXPECT_EQ(text.Layout({300, 100}, font).glyphs().size(), 3u);
  text.fontSize = 64;
  // 'A' is 20 wide at the font's size of 32, so twice the size gives 40.
  EXPECT_FLOAT_EQ(text.Layout({300, 100}, font).glyphs()[0].max.x -
                      text.Layout({300, 100}, font).glyphs()[0].min.x,
                  40);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks how colour markup becomes runs of text that each carry one colour. Parse starts from a
 * base colour, lets paired tags replace its red, green and blue, and keeps a tag it cannot pair or
 * read as ordinary characters. A Text component yields the same runs from its own text and colour,
 * or a single literal run when its markup is switched off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine {

// Lets a failed comparison print the runs in words. GoogleTest finds it through the namespace of
// its argument, so it has to stand in engine and outside the unnamed namespace.
inline void PrintTo(const RichText::Run& run, std::ostream* out) {
  *out << '"' << run.text << "\" (" << run.color.x << ", " << run.color.y << ", " << run.color.z
       << ", " << run.color.w << ")";
}

namespace {

using Runs = std::vector<RichText::Run>;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

struct MarkupCase {
  const char* name;
  std::string markup;
  glm::vec4 base;
  Runs runs;
};

TEST(RichTextTest, MarkupYieldsColouredRunsAndBrokenMarkupStaysLiteral) {
  // A closing tag pairs with the nearest open one, so of two openings with one close, the first
  // stays literal and the second still colours. Alpha multiplies: a tag without its own takes the
  // base's .5, and hex 80 gives 128 / 255.
  const MarkupCase cases[] = {
      {"plain", "Coins x3", kWhite, {{"Coins x3", kWhite}}},
      {"one tag",
       "<color=#FF0000>Boss</color> ahead",
       kWhite,
       {{"Boss", kRed}, {" ahead", kWhite}}},
      {"lower-case hex and tag", "<COLOR=#ff0000>a</Color>", kWhite, {{"a", kRed}}},
      {"alpha", "<color=#0000FF80>x</color>", kWhite, {{"x", {0, 0, 1, 128 / 255.0f}}}},
      {"base alpha fades tagged runs",
       "<color=#FF0000>x</color>y",
       {1, 1, 1, .5f},
       {{"x", {1, 0, 0, .5f}}, {"y", {1, 1, 1, .5f}}}},
      {"nested",
       "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
       kWhite,
       {{"a", kRed}, {"b", kBlue}, {"c", kRed}}},
      {"UTF-8 inside", "<color=#FF0000>金币</color>+5", kWhite, {{"金币", kRed}, {"+5", kWhite}}},
      {"same colours merge, empty runs vanish",
       "<color=#FF0000>a</color><color=#ff0000>b</color><color=#0000FF></color>",
       kWhite,
       {{"ab", kRed}}},
      {"unclosed", "<color=#FF0000>abc", kWhite, {{"<color=#FF0000>abc", kWhite}}},
      {"stray close", "abc</color>", kWhite, {{"abc</color>", kWhite}}},
      {"one unclosed of two",
       "<color=#FF0000>a<color=#0000FF>b</color>",
       kWhite,
       {{"<color=#FF0000>a", kWhite}, {"b", kBlue}}},
      {"bad hex digit", "<color=#GG0000>x</color>", kWhite, {{"<color=#GG0000>x</color>", kWhite}}},
      {"short hex", "<color=#FFF>x</color>", kWhite, {{"<color=#FFF>x</color>", kWhite}}},
      {"named colour", "<color=red>x</color>", kWhite, {{"<color=red>x</color>", kWhite}}},
      {"unknown tag", "<b>bold</b>", kWhite, {{"<b>bold</b>", kWhite}}},
      {"no closing bracket", "<color=#FF0000 x", kWhite, {{"<color=#FF0000 x", kWhite}}},
      {"lone brackets", "a < b > c <", kWhite, {{"a < b > c <", kWhite}}},
      {"empty", "", kWhite, {}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RichText parsed = RichText::Parse(c.markup, c.base);
    EXPECT_EQ(parsed.runs(), c.runs);
    std::string joined;
    for (const auto& run : c.runs) joined += run.text;
    // The plain text is the runs joined in order, so it leaves out the tags that took effect but
    // keeps the literal ones.
    EXPECT_EQ(parsed.plainText(), joined);
  }
}

TEST(RichTextTest, ATextWithRichTextOffShowsItsMarkup) {
  Engine engine;
  auto& text = engine.world().CreateObject("label").AddComponent<Text>();
  text.text = "<color=#FF0000>5</color>";
  text.color = kBlue;
  EXPECT_EQ(text.Runs().plainText(), "5");
  // The tag's red wins over the component's blue.
  EXPECT_EQ(text.Runs().runs().front().color, kRed);
  text.richText = false;
  EXPECT_EQ(text.Runs().runs(), (Runs{{text.text, kBlue}}));
}

}  // namespace
}  // namespace engine

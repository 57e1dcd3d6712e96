#pragma once

#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

// UTF-8 text with <color=#RRGGBB> markup.
class Text : public Graphic {
 public:
  using Alignment = engine::Alignment;

  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::MiddleCenter;
  bool richText = true;
  // Lines break at spaces (and between CJK characters) to stay inside the rect's width;
  // without it a line runs on past the edge.
  bool wrap = true;
  // An ink edge round every glyph, in reference pixels (0: none); it fades with the text.
  float outlineWidth = 0;
  Color outlineColor{0.118f, 0.106f, 0.18f, 1};
  // A copy drawn below and behind, `shadowOffset` reference pixels away (0, 0: none; y up, so
  // (0, -3) drops it below).
  glm::vec2 shadowOffset{0, 0};
  Color shadowColor{0.118f, 0.106f, 0.18f, 0.6f};

  // What to draw: the markup's coloured runs (or, with richText off, the text as written) in
  // this Text's colour.
  RichText Runs() const;

  // The glyphs laid out in a rectangle of that size, kept from frame to frame for drawing; not
  // part of what the game sees.
  const TextLayout& Layout(glm::vec2 size, const FontAtlas& font) const {
    return layoutCache_.Get(*this, size, font);
  }

 private:
  mutable TextLayoutCache layoutCache_;
};

}  // namespace engine

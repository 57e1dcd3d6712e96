#pragma once

#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

// UTF-8 text with <color=#RRGGBB> markup.
class Text : public Graphic {
 public:
  using Alignment = engine::Alignment;

  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::MiddleCenter;
  bool richText = true;

  // What to draw: the markup's coloured runs (or, with richText off, the text as written) in
  // this Text's colour.
  RichText Runs() const;
};

}  // namespace engine

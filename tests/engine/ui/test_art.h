#pragma once

#include <memory>

#include "engine/render/baked_art.h"

namespace engine::testing {

// A font at pixel size 32 (so text of size 32 is at scale 1) with round metrics: Latin letters
// 20 wide, CJK characters 32, a space 10; ascent 24, descent 8, lines 40 apart.
inline FontAtlas TestFont() {
  FontAtlas font;
  font.pixelSize = 32;
  font.spread = 4;
  font.ascent = 24;
  font.descent = -8;
  font.lineHeight = 40;
  font.page.width = 256;
  font.page.height = 128;
  font.page.channels = 1;
  font.page.pixels.assign(256 * 128, 0);
  int x = 0;
  auto add = [&](uint32_t codePoint, int width, int height, float advance) {
    font.glyphs[codePoint] = {x, 0, width, height, {0, static_cast<float>(height)}, advance};
    x += width;
  };
  for (uint32_t letter = 'A'; letter <= 'D'; ++letter) add(letter, 20, 24, 20);
  for (uint32_t cjk : {U'中', U'文', U'，'}) add(cjk, 32, 32, 32);
  font.glyphs[' '] = {0, 0, 0, 0, {0, 0}, 10};
  return font;
}

// One 256 x 256 picture page: "icon" (64 x 32 at (0, 128), whole) and "panel" (100 x 100 at
// (64, 0) with a 20 border).
inline std::unique_ptr<BakedArt> TestArt() {
  auto art = std::make_unique<BakedArt>();
  AtlasPage page;
  page.width = page.height = 256;
  page.pixels.assign(256 * 256 * 4, 255);
  art->AddPicturePage(std::move(page));
  art->AddPicture("icon", {0, 0, 128, 64, 32, glm::vec4(0)});
  art->AddPicture("panel", {0, 64, 0, 100, 100, glm::vec4(20)});
  art->SetFont(TestFont());
  return art;
}

}  // namespace engine::testing

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/gl_world_batch.h"

namespace engine {

class BakedArt;
class GlTexture;
class MissingArtLog;

// Finds a picture of the atlas for world geometry; a name the atlas lacks is logged once and
// answered with no texture, so the caller draws a magenta stand-in.
class GlPictureLookup {
 public:
  GlPictureLookup(const BakedArt& art, const std::vector<GlTexture>& pages, MissingArtLog& missing)
      : art_(art), pages_(pages), missing_(missing) {}

  // False for a missing picture; `userKind` and `userName` ("trail on", "Coin") say what wanted
  // it, joined only for the log line, so a frame's lookups build no strings.
  bool Find(const std::string& picture, std::string_view userKind, std::string_view userName,
            WorldTexturing& out) const;
  // The page index of a picture, or -1 when missing; `rect` receives its place.
  int Page(const std::string& picture, std::string_view userKind, std::string_view userName,
           AtlasRect& rect) const;

  static constexpr glm::vec4 kMissingColor{1, 0, 1, 1};

 private:
  const BakedArt& art_;
  const std::vector<GlTexture>& pages_;
  MissingArtLog& missing_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh.h"

namespace engine {

// Pixels of one atlas page as they are on disk: rows from the top, premultiplied RGBA (4
// channels) or a single distance channel (1).
struct AtlasPage {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  // Half as wide and as tall (odd sides rounded up), each pixel the mean of the two by two it
  // stands for: premultiplied colour averages without dark fringes. A page without pixels
  // keeps none.
  AtlasPage Halved() const;
};

// Where a picture lies in the picture atlas, in pixels from the page's top left. `border` (left,
// bottom, right, top) marks the edges that keep their size when the picture is stretched (a
// nine-slice panel); all zero for a picture that scales as a whole.
struct PictureRegion {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  glm::vec4 border{0};
  // Every pixel fully opaque; noted by ReleasePixels for those who can no longer look.
  bool opaque = false;
  // Every pixel opaque white, so a tint alone gives its colour; noted likewise.
  bool white = false;
  // Every pixel inside the border opaque (the middle of a sliced picture); noted likewise.
  bool opaqueInside = false;
};

// One glyph of the distance-field font atlas, in the atlas's pixels at `FontAtlas::pixelSize`.
// The quad spans (bearing.x, bearing.y - height) .. (bearing.x + width, bearing.y) from the pen
// on the baseline, y up; the pen then moves `advance`.
struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;
  glm::vec2 bearing{0};
  float advance = 0;
};

struct FontAtlas {
  // The size glyphs were baked at, and the distance in pixels the field spans either side of an
  // edge (0.5 in the page is the edge; 0 lies `spread` outside it, 1 as far inside).
  float pixelSize = 0;
  float spread = 0;
  float ascent = 0, descent = 0, lineHeight = 0;
  std::unordered_map<uint32_t, Glyph> glyphs;
  AtlasPage page;

  // The glyph of a code point, or null when the atlas lacks it.
  const Glyph* Find(uint32_t codePoint) const;
};

// Everything the art baker wrote into the build's assets folder (`assets/art/`): the picture
// atlas (`pictures.json` + pages), the distance-field font (`glyphs.json` + `glyphs.png`) and the
// meshes (`meshes.bin`). Loaded once at start, on any thread, and read-only after that.
class BakedArt {
 public:
  // Null with `error` set ("file: reason") when a file is missing or damaged.
  static std::unique_ptr<BakedArt> Load(const std::filesystem::path& artFolder, std::string* error);

  // For the loader and for tests that need art without files.
  void AddPicturePage(AtlasPage page, std::filesystem::path file = {}) {
    picturePages_.push_back(std::move(page));
    pageFiles_.push_back(std::move(file));
  }
  void AddPicture(std::string name, const PictureRegion& region) {
    pictures_.insert_or_assign(std::move(name), region);
  }
  void AddMesh(Mesh mesh) {
    std::string name = mesh.name();
    meshes_.insert_or_assign(std::move(name), std::move(mesh));
  }
  void SetFont(FontAtlas font) { font_ = std::move(font); }

  // Once the pages are on the GPU their pixels are only memory: drops them (keeping the pages'
  // sizes), after noting which pictures are fully opaque.
  void ReleasePixels();
  // The same for one picture page, as soon as it is on the GPU.
  void ReleasePagePixels(int page);

  // The page's pixels: those still held, or else read again from the file they were loaded
  // from. False with `error` set when neither is there.
  bool ReadPicturePage(int page, AtlasPage& out, std::string* error) const;

  const PictureRegion* FindPicture(std::string_view name) const;
  // Every pixel of the picture fully opaque: read from the pixels while they are here, from the
  // note ReleasePixels left once they are gone.
  bool IsOpaque(const PictureRegion& region) const;
  // Every pixel opaque white (a plain sheet its tint colours), found as IsOpaque is.
  bool IsWhite(const PictureRegion& region) const;
  // Every pixel inside the border (border.x left, y bottom, z right, w top) opaque, likewise.
  bool IsOpaqueInside(const PictureRegion& region) const;
  const Mesh* FindMesh(std::string_view name) const;
  const std::vector<AtlasPage>& picturePages() const { return picturePages_; }
  const FontAtlas& font() const { return font_; }
  std::vector<std::string> PictureNames() const;
  std::vector<std::string> MeshNames() const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, PictureRegion, NameHash, std::equal_to<>> pictures_;
  std::vector<AtlasPage> picturePages_;
  // Where each page was loaded from (empty for art made in memory).
  std::vector<std::filesystem::path> pageFiles_;
  std::unordered_map<std::string, Mesh, NameHash, std::equal_to<>> meshes_;
  FontAtlas font_;
};

}  // namespace engine

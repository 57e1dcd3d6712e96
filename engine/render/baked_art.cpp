/*
 * Loads pictures, a font and meshes from one art folder and answers questions about them.
 * BakedArt::Load runs the three loaders in turn on one object; the first fault ends the load with
 * a reason, so a caller gets complete art or null. Picture pages hold their pixels until these are
 * released. Since the tests for opaque and white read pixels, a release first records their
 * answers on the page's pictures. A released page can be read again from its file, provided its
 * size has not changed.
 */
#include "engine/render/baked_art.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_file.h"

namespace engine {
namespace {

using nlohmann::json;

// The result is always false, so a caller can report and leave in one statement; a null `error`
// just drops the reason.
bool Fail(std::string* error, const std::filesystem::path& file, const std::string& reason) {
  if (error) *error = file.string() + ": " + reason;
  return false;
}

bool ReadJson(const std::filesystem::path& file, json& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, file, "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, a syntax error yields a discarded value instead of a throw, and
  // the next line turns that into an ordinary failure.
  out = json::parse(text.str(), nullptr, false);
  if (out.is_discarded()) return Fail(error, file, "is not valid JSON");
  if (!out.is_object()) return Fail(error, file, "is not a JSON object");
  return true;
}

// Reads a PNG with exactly `channels` channels, rows from the top as stored.
bool ReadPage(const std::filesystem::path& file, int channels, AtlasPage& page,
              std::string* error) {
  int width = 0, height = 0, stored = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &stored, channels);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    return Fail(error, file,
                std::string("cannot be read as a PNG (") + (reason ? reason : "unknown") + ")");
  }
  page.width = width;
  page.height = height;
  page.channels = channels;
  page.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * channels);
  stbi_image_free(pixels);
  return true;
}

// A number member, or false with the member named when it is missing or not a number.
bool Number(const json& object, const char* key, float& out, std::string& missing) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) {
    missing = key;
    return false;
  }
  out = found->get<float>();
  return true;
}

bool LoadPictures(const std::filesystem::path& folder, BakedArt& art, std::string* error) {
  const std::filesystem::path file = folder / "pictures.json";
  json root;
  if (!ReadJson(file, root, error)) return false;
  const auto pages = root.find("pages");
  const auto pictures = root.find("pictures");
  if (pages == root.end() || !pages->is_array()) return Fail(error, file, "has no \"pages\" list");
  if (pictures == root.end() || !pictures->is_object()) {
    return Fail(error, file, "has no \"pictures\" object");
  }
  // Sizes are kept apart because each page is moved into `art` while the pictures below must still
  // be checked against it. A picture's "page" is an index into this list.
  std::vector<glm::ivec2> pageSizes;
  for (const json& pageName : *pages) {
    if (!pageName.is_string()) return Fail(error, file, "a page name is not a string");
    AtlasPage page;
    const std::filesystem::path pageFile = folder / pageName.get<std::string>();
    if (!ReadPage(pageFile, 4, page, error)) return false;
    pageSizes.emplace_back(page.width, page.height);
    art.AddPicturePage(std::move(page), pageFile);
  }
  for (const auto& [name, entry] : pictures->items()) {
    if (!entry.is_object()) return Fail(error, file, "picture " + name + " is not an object");
    float page = 0, x = 0, y = 0, w = 0, h = 0;
    std::string missing;
    if (!Number(entry, "page", page, missing) || !Number(entry, "x", x, missing) ||
        !Number(entry, "y", y, missing) || !Number(entry, "w", w, missing) ||
        !Number(entry, "h", h, missing)) {
      return Fail(error, file, "picture " + name + " has no number \"" + missing + "\"");
    }
    PictureRegion region{static_cast<int>(page), static_cast<int>(x), static_cast<int>(y),
                         static_cast<int>(w),    static_cast<int>(h), glm::vec4(0)};
    if (region.page < 0 || region.page >= static_cast<int>(pageSizes.size())) {
      return Fail(error, file, "picture " + name + " names a page that is not listed");
    }
    const glm::ivec2 size = pageSizes[region.page];
    // Example on a 1024 wide page: x = 1000 with w = 24 ends at 1024 and fits, w = 25 does not. A
    // picture must also have an area, unlike a glyph.
    if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
        region.x + region.width > size.x || region.y + region.height > size.y) {
      return Fail(error, file, "picture " + name + " lies outside its page");
    }
    // The border is optional and stays at zero when left out. Its order is left, bottom, right,
    // top, which is how IsOpaqueInside reads it.
    if (const auto border = entry.find("border"); border != entry.end()) {
      if (!border->is_array() || border->size() != 4) {
        return Fail(error, file, "picture " + name + " has a border that is not 4 numbers");
      }
      for (int i = 0; i < 4; ++i) {
        if (!(*border)[i].is_number()) {
          return Fail(error, file, "picture " + name + " has a border that is not 4 numbers");
        }
        region.border[i] = (*border)[i].get<float>();
      }
    }
    art.AddPicture(name, region);
  }
  return true;
}

bool LoadFont(const std::filesystem::path& folder, BakedArt& art, std::string* error) {
  const std::filesystem::path file = folder / "glyphs.json";
  json root;
  if (!ReadJson(file, root, error)) return false;
  FontAtlas font;
  std::string missing;
  if (!Number(root, "pixelSize", font.pixelSize, missing) ||
      !Number(root, "spread", font.spread, missing) ||
      !Number(root, "ascent", font.ascent, missing) ||
      !Number(root, "descent", font.descent, missing) ||
      !Number(root, "lineHeight", font.lineHeight, missing)) {
    return Fail(error, file, "has no number \"" + missing + "\"");
  }
  const auto page = root.find("page");
  if (page == root.end() || !page->is_string()) return Fail(error, file, "has no \"page\" name");
  const auto glyphs = root.find("glyphs");
  if (glyphs == root.end() || !glyphs->is_object()) {
    return Fail(error, file, "has no \"glyphs\" object");
  }
  // Read before the glyphs, because their bounds are checked against the page's size. The font
  // page has one channel where picture pages have 4.
  if (!ReadPage(folder / page->get<std::string>(), 1, font.page, error)) return false;
  for (const auto& [key, entry] : glyphs->items()) {
    uint32_t codePoint = 0;
    try {
      size_t used = 0;
      const unsigned long parsed = std::stoul(key, &used, 10);
      // stoul stops at the first character that is not a digit, so the length check turns away
      // "65a" (2 of 3 used) while "65" gives the letter A. 0x10FFFF is the last Unicode code
      // point. The catch below takes this throw as well as stoul's own for text without digits or
      // a number too large.
      if (used != key.size() || parsed > 0x10FFFF) throw std::out_of_range(key);
      codePoint = static_cast<uint32_t>(parsed);
    } catch (const std::exception&) {
      return Fail(error, file, "glyph key \"" + key + "\" is not a code point");
    }
    if (!entry.is_object()) return Fail(error, file, "glyph " + key + " is not an object");
    float x = 0, y = 0, w = 0, h = 0;
    Glyph glyph;
    if (!Number(entry, "x", x, missing) || !Number(entry, "y", y, missing) ||
        !Number(entry, "w", w, missing) || !Number(entry, "h", h, missing) ||
        !Number(entry, "bx", glyph.bearing.x, missing) ||
        !Number(entry, "by", glyph.bearing.y, missing) ||
        !Number(entry, "adv", glyph.advance, missing)) {
      return Fail(error, file, "glyph " + key + " has no number \"" + missing + "\"");
    }
    glyph.x = static_cast<int>(x);
    glyph.y = static_cast<int>(y);
    glyph.width = static_cast<int>(w);
    glyph.height = static_cast<int>(h);
    // Zero width or height is allowed, so a glyph such as a space can consist of an advance alone.
    if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
        glyph.x + glyph.width > font.page.width || glyph.y + glyph.height > font.page.height) {
      return Fail(error, file, "glyph " + key + " lies outside its page");
    }
    font.glyphs.emplace(codePoint, glyph);
  }
  art.SetFont(std::move(font));
  return true;
}

bool LoadMeshes(const std::filesystem::path& folder, BakedArt& art, std::string* error) {
  std::vector<Mesh> meshes;
  // The mesh reader names the file in its own reasons.
  if (!ReadMeshFile(folder / "meshes.bin", meshes, error)) return false;
  for (Mesh& mesh : meshes) art.AddMesh(std::move(mesh));
  return true;
}

template <class Map>
std::vector<std::string> SortedKeys(const Map& map) {
  std::vector<std::string> names;
  names.reserve(map.size());
  for (const auto& entry : map) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const Glyph* FontAtlas::Find(uint32_t codePoint) const {
  const auto found = glyphs.find(codePoint);
  return found == glyphs.end() ? nullptr : &found->second;
}

namespace {

// Every pixel's alpha at 255, and with `colourToo` its colour too.
bool AllFull(const PictureRegion& region, const AtlasPage& page, bool colourToo) {
  // A released page has no pixels and gets false here, which is why the answers must be recorded
  // before a release.
  if (page.channels != 4 || page.pixels.empty() || region.x < 0 || region.y < 0 ||
      region.x + region.width > page.width || region.y + region.height > page.height) {
    return false;
  }
  const size_t first = colourToo ? 0 : 3;
  for (int y = region.y; y < region.y + region.height; ++y) {
    // Example: on a page 8 wide, a region at (2, 1) starts at pixel 1 * 8 + 2 = 10, which is byte
    // 40. With `first` at 3 only the alpha bytes 43, 47 and so on are read.
    const size_t row = (static_cast<size_t>(y) * page.width + region.x) * 4;
    for (int x = 0; x < region.width; ++x) {
      for (size_t c = first; c < 4; ++c) {
        if (page.pixels[row + static_cast<size_t>(x) * 4 + c] != 255) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool BakedArt::IsOpaque(const PictureRegion& region) const {
  if (region.opaque) return true;
  if (region.page < 0 || region.page >= static_cast<int>(picturePages_.size())) return false;
  return AllFull(region, picturePages_[region.page], false);
}

bool BakedArt::IsOpaqueInside(const PictureRegion& region) const {
  if (region.opaqueInside || region.opaque) return true;
  if (region.page < 0 || region.page >= static_cast<int>(picturePages_.size())) return false;
  // Fractions round up, so a partly covered row or column counts as border. A 100 x 40 picture
  // with border (9.5, 5, 10, 8) leaves 80 x 27, starting 10 in and 8 down.
  const glm::ivec4 border(glm::ceil(glm::max(region.border, glm::vec4(0))));
  PictureRegion inside = region;
  inside.x += border.x;
  inside.y += border.w;  // rows count from the top
  inside.width -= border.x + border.z;
  inside.height -= border.y + border.w;
  // An empty middle would pass AllFull without one pixel being looked at, so it is turned away
  // here.
  if (inside.width <= 0 || inside.height <= 0) return false;
  return AllFull(inside, picturePages_[region.page], false);
}

bool BakedArt::IsWhite(const PictureRegion& region) const {
  if (region.white) return true;
  if (region.page < 0 || region.page >= static_cast<int>(picturePages_.size())) return false;
  return AllFull(region, picturePages_[region.page], true);
}

void BakedArt::ReleasePixels() {
  for (int page = 0; page < static_cast<int>(picturePages_.size()); ++page) {
    ReleasePagePixels(page);
  }
  std::vector<uint8_t>().swap(font_.page.pixels);
}

void BakedArt::ReleasePagePixels(int page) {
  if (page < 0 || page >= static_cast<int>(picturePages_.size())) return;
  // This must run before the swap below, while the pixels can still be read. Releasing a page
  // twice does no harm: each test returns its stored flag first, so a flag once set stays set, and
  // one that was false stays false for want of pixels.
  for (auto& [name, region] : pictures_) {
    if (region.page != page) continue;
    region.opaque = IsOpaque(region);
    region.white = IsWhite(region);
    region.opaqueInside = IsOpaqueInside(region);
  }
  // clear() would keep the capacity; swapping with an empty temporary gives the memory back. The
  // page's width and height stay, for ReadPicturePage to compare with.
  std::vector<uint8_t>().swap(picturePages_[page].pixels);
}

std::unique_ptr<BakedArt> BakedArt::Load(const std::filesystem::path& artFolder,
                                         std::string* error) {
  auto art = std::make_unique<BakedArt>();
  // The chain stops at the first loader that fails, so `error` keeps that loader's reason, and the
  // partly filled art is destroyed on return.
  if (!LoadPictures(artFolder, *art, error) || !LoadFont(artFolder, *art, error) ||
      !LoadMeshes(artFolder, *art, error)) {
    return nullptr;
  }
  return art;
}

bool BakedArt::ReadPicturePage(int page, AtlasPage& out, std::string* error) const {
  if (page < 0 || page >= static_cast<int>(picturePages_.size())) {
    if (error) *error = "picture page " + std::to_string(page) + " does not exist";
    return false;
  }
  const AtlasPage& held = picturePages_[static_cast<size_t>(page)];
  if (!held.pixels.empty()) {
    out = held;
    return true;
  }
  const size_t index = static_cast<size_t>(page);
  if (index >= pageFiles_.size() || pageFiles_[index].empty()) {
    if (error) *error = "picture page " + std::to_string(page) + ": its pixels are gone";
    return false;
  }
  if (!ReadPage(pageFiles_[index], 4, out, error)) return false;
  // The picture regions were checked against the old size, so they could point at the wrong
  // pixels, or outside the page, on one of another size.
  if (out.width != held.width || out.height != held.height) {
    return Fail(error, pageFiles_[index], "changed size since the game started");
  }
  return true;
}

AtlasPage AtlasPage::Halved() const {
  AtlasPage half;
  // Rounded up, so 5 x 3 becomes 3 x 2 and a side of 1 stays 1.
  half.width = (width + 1) / 2;
  half.height = (height + 1) / 2;
  half.channels = channels;
  if (pixels.size() < static_cast<size_t>(width) * height * channels) return half;
  half.pixels.resize(static_cast<size_t>(half.width) * half.height * channels);
  const auto at = [&](int x, int y, int c) {
    // Clamping repeats the last column or row where an odd side has no partner: at width 5, the
    // half's x = 2 averages column 4 with itself.
    const size_t i =
        (static_cast<size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * channels +
        c;
    return static_cast<int>(pixels[i]);
  };
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                        at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to the nearest value: 255, 255, 255 and 254 sum to 1019 and give 255,
        // where plain division would give 254.
        half.pixels[(static_cast<size_t>(y) * half.width + x) * channels + c] =
            static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

// Null when the name is unknown. The pointer leads to the stored entry, so flags set by a later
// ReleasePagePixels show through it; a copy taken earlier lacks them and would test as not opaque
// once the pixels are gone.
const PictureRegion* BakedArt::FindPicture(std::string_view name) const {
  const auto found = pictures_.find(name);
  return found == pictures_.end() ? nullptr : &found->second;
}

const Mesh* BakedArt::FindMesh(std::string_view name) const {
  const auto found = meshes_.find(name);
  return found == meshes_.end() ? nullptr : &found->second;
}

std::vector<std::string> BakedArt::PictureNames() const {
  return SortedKeys(pictures_);
}

std::vector<std::string> BakedArt::MeshNames() const {
  return SortedKeys(meshes_);
}

}  // namespace engine

/*
 * Finds the font file that the glyphs are baked from and loads it into memory. FindCjkFont first
 * lists the faces of the preferred family and, if there are none, asks fontconfig for its best
 * Chinese sans. Both searches return a file and face index through LocationOf, and the bytes are
 * read only once a face is chosen. One privately loaded configuration serves both searches and is
 * released on return.
 */
#include "game/art/bake/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>

namespace game::art {
namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr const char* kChineseLanguage = "zh-cn";
// Appears only in the error message, as a hint on what to install.
constexpr const char* kFontPackage = "fonts-wqy-microhei";

// The deleters let unique_ptr release fontconfig's C objects on each return path; unique_ptr does
// not call them for null.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FaceLocation {
  std::filesystem::path file;
  int index = 0;
};

std::optional<FaceLocation> LocationOf(const FcPattern& font) {
  FcChar8* file = nullptr;
  // The string belongs to the pattern, so it is copied into a path before the pattern is freed.
  if (FcPatternGetString(&font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  // If the pattern has no index, the value stays 0, the first face in the file.
  FcPatternGetInteger(&font, FC_INDEX, 0, &index);
  return FaceLocation{reinterpret_cast<const char*>(file), index};
}

// The first face of the family in file order; listing, unlike matching, never substitutes
// another family for a missing one.
std::optional<FaceLocation> FindFamily(FcConfig& config, const char* family) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // The list of properties must end with a null pointer. Listed fonts carry just the properties
  // named here, and LocationOf needs both.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontList(&config, pattern.get(), objects.get()));
  std::optional<FaceLocation> best;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::optional<FaceLocation> found = LocationOf(*fonts->fonts[i]);
    if (!found) continue;
    // Taking the smallest file and index makes the choice independent of listing order: among
    // b.ttf 0, a.ttc 1 and a.ttc 0, the last wins.
    if (!best || std::tie(found->file, found->index) < std::tie(best->file, best->index)) {
      best = std::move(found);
    }
  }
  return best;
}

// The best sans for Simplified Chinese, kept only when it really covers the language (a match
// always returns some font, Chinese or not).
std::optional<FaceLocation> FindChineseSans(FcConfig& config) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(kChineseLanguage));
  FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
  // The pattern keeps its own copy of the language set, so this one can be freed at once.
  FcLangSetDestroy(languages);
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(&config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(&config, pattern.get(), &result));
  if (!font) return std::nullopt;
  // Points into the matched font's pattern and must not be freed here.
  FcLangSet* covered = nullptr;
  if (FcPatternGetLangSet(font.get(), FC_LANG, 0, &covered) != FcResultMatch ||
      FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(kChineseLanguage)) ==
          FcLangDifferentLang) {
    return std::nullopt;
  }
  return LocationOf(*font);
}

}  // namespace

std::optional<FontFace> FindCjkFont(std::string* error) {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) {
    *error = "glyphs: fontconfig could not load its configuration";
    return std::nullopt;
  }
  std::optional<FaceLocation> location = FindFamily(*config, kPreferredFamily);
  // Reached only when the preferred family is not installed.
  if (!location) location = FindChineseSans(*config);
  if (!location) {
    *error =
        std::string("glyphs: no Chinese font found through fontconfig; install ") + kFontPackage;
    return std::nullopt;
  }
  std::ifstream in(location->file, std::ios::binary);
  // The path is copied, not moved, because the error message below still needs it.
  FontFace face{location->file,
                location->index,
                {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
  // A file that could not be opened yields no bytes, so it ends in the same error as an empty one.
  if (!in.good() && !in.eof()) face.bytes.clear();
  if (face.bytes.empty()) {
    *error = location->file.string() + ": cannot read the font file";
    return std::nullopt;
  }
  return face;
}

}  // namespace game::art

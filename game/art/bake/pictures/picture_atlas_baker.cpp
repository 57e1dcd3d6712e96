/*
 * Turns a list of picture names into atlas pages, a JSON index and, on request, contact sheets for
 * looking the pictures over. BakePictureAtlas finds the recipes, packs their sizes, draws each
 * picture on its own surface using several threads, and copies the results onto the pages. The
 * pages are written in parallel, then the index, then the sheets. Names, recipes, sizes, places
 * and pictures are parallel lists, so one index must mean the same picture in all of them.
 * Failures return false, with a message if the caller gave a place for it.
 */
#include "game/art/bake/pictures/picture_atlas_baker.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/art/bake/pictures/atlas_packer.h"
#include "game/art/bake/pictures/drawing_kit.h"

namespace game::art {
namespace {

constexpr int kPageSize = 2048;
constexpr int kPadding = 2;

// Lets unique_ptr hold one Cairo reference. A context keeps its own reference to its target, so
// the two may be released in either order.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo clears a new image surface, so whatever is not drawn on stays transparent. If creation
// fails it returns a surface in an error state, not null.
Surface NewSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Surface DrawPicture(const PictureRecipe& recipe) {
  Surface surface = NewSurface(recipe.width, recipe.height);
  Context cr(cairo_create(surface.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  // A picture stored smaller than designed is drawn at its design size, scaled down whole, so
  // its outlines keep their proportions.
  const glm::dvec2 design = recipe.DesignSize();
  // Maps design units to stored pixels. A 128-unit picture stored at 88 gets a scale of 0.6875 and
  // still draws as if it had 128 units.
  cairo_scale(cr.get(), recipe.width / design.x, recipe.height / design.y);
  recipe.draw(cr.get(), design.x, design.y);
  // Drawing ends here, before the pixels are changed directly.
  cr.reset();
  if (recipe.desaturate) kit::Desaturate(surface.get());
  cairo_surface_flush(surface.get());
  return surface;
}

// Pictures are independent, so they are drawn on all cores.
std::vector<Surface> DrawAll(const std::vector<const PictureRecipe*>& recipes) {
  // Sized up front so that each thread fills its own slots without a lock and the results keep the
  // order of the recipes.
  std::vector<Surface> surfaces(recipes.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown, so at least one worker runs; a
  // machine with 16 threads still gets only 8.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      // The atomic counter hands out each index once, so a worker that finishes a small picture
      // takes the next one at once. A worker stops at its first index past the end, which also
      // covers an empty list.
      for (size_t i = next++; i < recipes.size(); i = next++)
        surfaces[i] = DrawPicture(*recipes[i]);
    });
  }
  // The workers refer to this function's local variables, so they must all finish before it
  // returns.
  for (std::thread& thread : threads) thread.join();
  return surfaces;
}

// Cairo keeps native-endian ARGB words, premultiplied; the page file wants RGBA bytes.
std::vector<uint8_t> ToRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Cairo may pad its rows, so each one is found by the stride in bytes. The output rows are
    // packed tightly at width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* out = rgba.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      // Shifting the whole word gives the same result on either byte order: 0x80402010 becomes 40
      // 20 10 80. Colours stay multiplied by alpha, so whoever loads the pages has to blend them
      // as premultiplied.
      const uint32_t p = row[x];
      out[4 * x + 0] = static_cast<uint8_t>(p >> 16);
      out[4 * x + 1] = static_cast<uint8_t>(p >> 8);
      out[4 * x + 2] = static_cast<uint8_t>(p);
      out[4 * x + 3] = static_cast<uint8_t>(p >> 24);
    }
  }
  return rgba;
}

bool WritePng(const std::filesystem::path& file, cairo_surface_t* surface, std::string* error) {
  const std::vector<uint8_t> rgba = ToRgba(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

void Blit(cairo_surface_t* page, cairo_surface_t* picture, int x, int y) {
  Context cr(cairo_create(page));
  // Replaces the page's pixels, alpha included, instead of blending. Whole-pixel positions at
  // scale 1 keep the copy exact.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), picture, x, y);
  cairo_rectangle(cr.get(), x, y, cairo_image_surface_get_width(picture),
                  cairo_image_surface_get_height(picture));
  cairo_fill(cr.get());
}

// Draws `picture` stretched to w x h the way the UI slices it: corners kept, edges and middle
// stretched, so the sheet shows how a sliced picture looks at a real size.
void DrawNineSlice(cairo_t* cr, cairo_surface_t* picture, const std::array<int, 4>& border,
                   double w, double h) {
  const double pw = cairo_image_surface_get_width(picture);
  const double ph = cairo_image_surface_get_height(picture);
  // Borders are stored as left, bottom, right, top, whereas Cairo counts y from the top, so the
  // top border comes first in the vertical cuts.
  const double left = border[0], bottom = border[1], right = border[2], top = border[3];
  // Source and target cuts. A picture 100 wide with borders 20 and 30, drawn 456 wide, is cut at
  // 0, 20, 70, 100 and lands at 0, 20, 426, 456, so just the middle is stretched, from 50 to 406.
  const double sx[] = {0, left, pw - right, pw}, dx[] = {0, left, w - right, w};
  const double sy[] = {0, top, ph - bottom, ph}, dy[] = {0, top, h - bottom, h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
      const double dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
      // A zero border leaves an empty slice that would divide by zero below, and a target smaller
      // than its borders gives a negative one.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, dx[col], dy[row], dw, dh);
      cairo_clip(cr);
      cairo_translate(cr, dx[col], dy[row]);
      cairo_scale(cr, dw / sw, dh / sh);
      cairo_set_source_surface(cr, picture, -sx[col], -sy[row]);
      // Repeats the edge pixels when sampling falls outside the picture; otherwise a stretched
      // slice would fade out at the picture's rim. The setting belongs to the source, so it has to
      // follow cairo_set_source_surface.
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
}

// Every picture in a grid cell over a checkerboard (so transparency shows), named below it.
void DrawContactCell(cairo_t* cr, double x, double y, double cell, const std::string& name,
                     cairo_surface_t* picture, const std::array<int, 4>& border) {
  for (int cy = 0; cy < cell; cy += 20) {
    for (int cx = 0; cx < cell; cx += 20) {
      const double shade = ((cx + cy) / 20) % 2 ? 0.55 : 0.65;
      cairo_set_source_rgb(cr, shade, shade, shade + 0.05);
      cairo_rectangle(cr, x + cx, y + cy, 20, 20);
      cairo_fill(cr);
    }
  }
  const double w = cairo_image_surface_get_width(picture);
  const double h = cairo_image_surface_get_height(picture);
  // Large pictures shrink to fit with 4 units of space around them, and small ones are never
  // enlarged: in a 240 cell, 600 pixels scale by 0.387 while 60 stay at 60.
  const double scale = std::min(1.0, (cell - 8) / std::max(w, h));
  cairo_save(cr);
  if (border != std::array<int, 4>{}) {
    // Sliced pictures are shown stretched to a wide button's shape, at half size.
    cairo_translate(cr, x + 6, y + cell / 2 - 40);
    cairo_scale(cr, 0.5, 0.5);
    DrawNineSlice(cr, picture, border, 2 * (cell - 12), 160);
  } else {
    cairo_translate(cr, x + (cell - w * scale) / 2, y + (cell - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y + cell, cell, 22);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  cairo_move_to(cr, x + 4, y + cell + 16);
  // These are the stored pixels, not the design size, so the clock reads 88x88.
  const std::string label = name + " " + std::to_string(int(w)) + "x" + std::to_string(int(h));
  cairo_show_text(cr, label.c_str());
}

// Sheets of 48 pictures each, `sheet_0.png`, `sheet_1.png`... beside the given path.
bool WriteContactSheets(const std::filesystem::path& file, const std::vector<std::string>& names,
                        const std::vector<const PictureRecipe*>& recipes,
                        const std::vector<Surface>& pictures, std::string* error) {
  constexpr int kCell = 240, kLabel = 22, kColumns = 8, kPerSheet = 48;
  for (size_t first = 0; first < names.size(); first += kPerSheet) {
    const int count = static_cast<int>(std::min<size_t>(kPerSheet, names.size() - first));
    // Rounds up, so the last sheet is only as tall as it needs to be: 2 leftover pictures give one
    // row, and a full 48 give six.
    const int rows = (count + kColumns - 1) / kColumns;
    Surface sheet = NewSurface(kColumns * kCell, rows * (kCell + kLabel));
    Context cr(cairo_create(sheet.get()));
    for (int i = 0; i < count; ++i) {
      DrawContactCell(cr.get(), (i % kColumns) * kCell, (i / kColumns) * (kCell + kLabel), kCell,
                      names[first + i], pictures[first + i].get(), recipes[first + i]->border);
    }
    cr.reset();
    std::filesystem::path page = file;
    // The number goes between stem and extension, so the given path itself is not written to.
    page.replace_filename(file.stem().string() + "_" + std::to_string(first / kPerSheet) +
                          file.extension().string());
    if (!WritePng(page, sheet.get(), error)) return false;
  }
  return true;
}

// Deflate is the slow part of the bake: pages are written side by side, with a light
// compression since they are rewritten on every build.
bool WritePages(const std::filesystem::path& folder, const nlohmann::json& files,
                const std::vector<Surface>& pages, std::string* error) {
  // This level is global to stb and read by every writer thread. It is set before they start and
  // put back after they have joined, so nothing else should write PNGs in the meantime.
  const int previousLevel = stbi_write_png_compression_level;
  stbi_write_png_compression_level = 2;
  std::vector<std::string> errors(pages.size());
  std::vector<std::thread> writers;
  for (size_t page = 0; page < pages.size(); ++page) {
    // The page number is copied because the loop goes on changing it while the threads run; the
    // rest is shared by reference. Each thread writes only to its own error slot.
    writers.emplace_back([&, page] {
      WritePng(folder / files[page].get<std::string>(), pages[page].get(), &errors[page]);
    });
  }
  for (std::thread& writer : writers) writer.join();
  stbi_write_png_compression_level = previousLevel;
  // An empty message means the page was written. The first failure in page order is reported, and
  // other pages may already be on disk.
  for (const std::string& failure : errors) {
    if (failure.empty()) continue;
    if (error) *error = failure;
    return false;
  }
  return true;
}

// Cairo keeps the faces of its text API for the life of the process, and fontconfig the
// default configuration it loaded for them; every surface is gone by now, so both are
// released and a leak check sees a clean exit. Either loads again when next asked.
void ReleaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

nlohmann::json RegionJson(const AtlasPacker::Place& place, const PictureRecipe& recipe) {
  nlohmann::json region = {{"page", place.page},
                           {"x", place.x},
                           {"y", place.y},
                           {"w", recipe.width},
                           {"h", recipe.height}};
  // A region without this key is not sliced; the size above is in stored pixels.
  if (recipe.border != std::array<int, 4>{}) region["border"] = recipe.border;
  return region;
}

}  // namespace

bool BakePictureAtlas(const std::filesystem::path& folder, const std::vector<std::string>& names,
                      const PictureCatalog& catalog, std::string* error,
                      const std::filesystem::path& contactSheet) {
  // These point into the catalogue, which has to stay unchanged until the bake is done.
  std::vector<const PictureRecipe*> recipes;
  std::vector<AtlasPacker::Size> sizes;
  for (const std::string& name : names) {
    const PictureRecipe* recipe = catalog.Find(name);
    if (!recipe) {
      if (error) *error = "picture " + name + ": no generator draws it";
      return false;
    }
    recipes.push_back(recipe);
    sizes.push_back({recipe->width, recipe->height});
  }
  const AtlasPacker packer(kPageSize, kPadding);
  // Packing needs only the sizes, so a picture that cannot fit stops the bake before anything is
  // drawn or written.
  const auto places = packer.Pack(sizes);
  if (!places) {
    if (error) *error = "pictures: a picture is larger than an atlas page";
    return false;
  }
  const std::vector<Surface> pictures = DrawAll(recipes);

  std::error_code made;
  // The error code keeps this from throwing. It is not looked at here: a folder that cannot be
  // made shows up when a file in it cannot be written.
  std::filesystem::create_directories(folder, made);
  std::vector<Surface> pages;
  nlohmann::json pageFiles = nlohmann::json::array();
  // File names and surfaces are added together, so a place's page number is valid for both lists.
  for (const AtlasPacker::Size& size : packer.PageSizes(sizes, *places)) {
    pageFiles.push_back("pictures_" + std::to_string(pages.size()) + ".png");
    pages.push_back(NewSurface(size.width, size.height));
  }
  // Done on one thread, because several pictures share a page surface.
  for (size_t i = 0; i < pictures.size(); ++i) {
    const AtlasPacker::Place& place = (*places)[i];
    Blit(pages[static_cast<size_t>(place.page)].get(), pictures[i].get(), place.x, place.y);
  }
  // Pages go first, so a failed page leaves an existing index untouched.
  if (!WritePages(folder, pageFiles, pages, error)) return false;
  nlohmann::json regions = nlohmann::json::object();
  for (size_t i = 0; i < names.size(); ++i)
    regions[names[i]] = RegionJson((*places)[i], *recipes[i]);
  const std::filesystem::path index = folder / "pictures.json";
  std::ofstream out(index);
  out << nlohmann::json{{"pages", pageFiles}, {"pictures", regions}}.dump(1) << '\n';
  if (!out) {
    if (error) *error = index.string() + ": cannot be written";
    return false;
  }
  // An empty path asks for no sheets. A failed sheet makes the result false even though the pages
  // and the index are already written.
  const bool written =
      contactSheet.empty() || WriteContactSheets(contactSheet, names, recipes, pictures, error);
  ReleaseFontCaches();
  return written;
}

}  // namespace game::art

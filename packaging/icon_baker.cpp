// Bakes the game's icon from its own art, a ninja's head on a crimson plate, at each size the
// desktop's icon theme and a phone's home screen ask for. Drawn as vectors at every size, so
// the small icons are sharp rather than scaled down.
//
// icon_baker --name ID --desktop FOLDER --web FOLDER
//   FOLDER/hicolor/NxN/apps/ID.png for the desktop; icon-N.png, icon-maskable-512.png and
//   apple-touch-icon.png for the web app.
#include <cairo.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/palette.h"

namespace fs = std::filesystem;
namespace kit = game::art::kit;
namespace palette = game::art::palette;

namespace {

constexpr const char* kFace = "ninjaHead_2";
constexpr int kDesktopSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWebSizes[] = {192, 512};
constexpr int kMaskableSize = 512;
// The size iOS takes for a home-screen icon.
constexpr int kTouchIconSize = 180;

struct Layout {
  // Margin around the plate; 0 fills the whole square (the maskable and touch icons, which the
  // phone crops to its own shape).
  double plateMargin = 0;
  // The head's share of the icon's side.
  double face = 0.86;
};

void DrawFace(cairo_t* cr, const game::art::PictureRecipe& head, double centre, double side) {
  cairo_save(cr);
  const double scale = side / head.width;
  cairo_translate(cr, centre - side / 2, centre - side / 2);
  cairo_scale(cr, scale, scale);
  head.draw(cr, head.width, head.height);
  cairo_restore(cr);
}

bool WriteIcon(const game::art::PictureRecipe& head, int size, Layout layout, const fs::path& file,
               std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double margin = size * layout.plateMargin;
  if (margin > 0) {
    kit::SquarePlate(cr, margin, margin, size - 2 * margin, size * 0.2, palette::kCrimson);
  } else {
    cairo_rectangle(cr, 0, 0, size, size);
    kit::FillVertical(cr, kit::Lighter(palette::kCrimson, 0.22),
                      kit::Darker(palette::kCrimson, 0.12), 0, size);
  }
  cairo_new_path(cr);
  DrawFace(cr, head, size / 2.0, size * layout.face);
  cairo_destroy(cr);
  std::error_code made;
  fs::create_directories(file.parent_path(), made);
  const cairo_status_t written = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (made || written != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool BakeIcons(const std::string& name, const fs::path& desktop, const fs::path& web,
               std::string* error) {
  const game::art::PictureRecipe* head = game::art::GamePictureCatalog().Find(kFace);
  if (!head) {
    *error = std::string("no generator draws the picture ") + kFace;
    return false;
  }
  const Layout desktopLayout{0.04, 0.8};
  for (int size : kDesktopSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!WriteIcon(*head, size, desktopLayout,
                   desktop / "hicolor" / folder / "apps" / (name + ".png"), error)) {
      return false;
    }
  }
  for (int size : kWebSizes) {
    if (!WriteIcon(*head, size, desktopLayout, web / ("icon-" + std::to_string(size) + ".png"),
                   error)) {
      return false;
    }
  }
  // A maskable icon keeps what matters inside the middle 80 %, which every mask leaves whole.
  return WriteIcon(*head, kMaskableSize, Layout{0, 0.66}, web / "icon-maskable-512.png", error) &&
         WriteIcon(*head, kTouchIconSize, Layout{0, 0.8}, web / "apple-touch-icon.png", error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string name;
  fs::path desktop, web;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--name") {
      name = argv[i + 1];
    } else if (flag == "--desktop") {
      desktop = argv[i + 1];
    } else if (flag == "--web") {
      web = argv[i + 1];
    } else {
      std::cerr << "icon_baker: unknown option " << flag << '\n';
      return 2;
    }
  }
  if (name.empty() || desktop.empty() || web.empty()) {
    std::cerr << "usage: icon_baker --name ID --desktop FOLDER --web FOLDER\n";
    return 2;
  }
  std::string error;
  if (!BakeIcons(name, desktop, web, &error)) {
    std::cerr << "icon_baker: " << error << '\n';
    return 1;
  }
  return 0;
}

/*
 * Checks that the picture holds four bytes for each pixel, then hands it to stb as a PNG.
 */
#include "app/screenshot_png.h"

#include <stb/stb_image_write.h>

namespace app {

bool WriteScreenshotPng(const engine::Screenshot& shot, const std::filesystem::path& file,
                        std::string* error) {
  // Widened before multiplying, so the product is not computed in int; 540x960 gives 2073600.
  const size_t expected = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4;
  if (shot.width <= 0 || shot.height <= 0 || shot.rgba.size() != expected) {
    *error = file.string() + ": there is no drawn frame to write";
    return false;
  }
  if (stbi_write_png(file.c_str(), shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4) ==
      0) {
    *error = file.string() + ": cannot write the screenshot";
    return false;
  }
  return true;
}

}  // namespace app

/*
 * Encodes a drawn frame as a PNG in memory and hands the bytes to WriteWholeFile in one piece, so
 * a failed encoding touches no file.
 */
#include "app/screenshot_png.h"

#include <stb/stb_image_write.h>

#include <string>

#include "app/whole_file.h"

namespace app {

bool WriteScreenshotPng(const engine::Screenshot& shot, const std::filesystem::path& file,
                        std::string* error) {
  // Four bytes a pixel: 1280 by 720 needs 3,686,400. The sides are widened before multiplying, so
  // the product is not made in int.
  const size_t expected = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4;
  if (shot.width <= 0 || shot.height <= 0 || shot.rgba.size() != expected) {
    *error = file.string() + ": there is no drawn frame to write";
    return false;
  }
  // Made in memory first: stb's own file writer never says when the disk refuses its bytes.
  std::string png;
  // It captures nothing, so that it converts to stb's C callback; the string travels through
  // context.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, shot.width, shot.height, 4, shot.rgba.data(),
                             shot.width * 4) == 0) {
    *error = file.string() + ": cannot make the screenshot's PNG";
    return false;
  }
  std::string reason;
  if (!WriteWholeFile(file, png, &reason)) {
    *error = "cannot write the screenshot to " + reason;
    return false;
  }
  return true;
}

}  // namespace app

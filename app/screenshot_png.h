#pragma once

#include <filesystem>
#include <string>

#include "engine/render/renderer.h"

namespace app {

// Writes the picture as an RGBA PNG; false with the reason in *error.
bool WriteScreenshotPng(const engine::Screenshot& shot, const std::filesystem::path& file,
                        std::string* error);

}  // namespace app

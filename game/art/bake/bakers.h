#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game::art {

// Each baker writes its part of the build's art folder and returns false with `error` naming
// what is wrong ("picture startBtn: no generator makes it").
bool BakePictures(const std::filesystem::path& artFolder, std::string* error);
// Every character found in the UTF-8 files under `textFolders`, ASCII and the digits.
bool BakeGlyphs(const std::filesystem::path& artFolder,
                const std::vector<std::filesystem::path>& textFolders, std::string* error);
bool BakeMeshes(const std::filesystem::path& artFolder, std::string* error);

}  // namespace game::art

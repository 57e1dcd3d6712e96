#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/temp_folder.h"

namespace fuzz {

// The readers under test take files, so each input is written to a file of its own in a fresh
// temporary folder, removed with everything the reader left beside it.
class ScratchFile {
 public:
  // `name` is the file's name in the folder; the bytes are written as they are.
  ScratchFile(std::string_view name, std::string_view bytes);

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  engine::TempFolder folder_{"dartdojo-fuzz"};
  std::filesystem::path path_;
};

}  // namespace fuzz

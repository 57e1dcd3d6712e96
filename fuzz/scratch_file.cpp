/*
 * Writes the input into a fresh folder; folder_ is declared before path_ because the path is built
 * from it.
 */
#include "fuzz/scratch_file.h"

#include <fstream>

#include "engine/core/check.h"

namespace fuzz {

ScratchFile::ScratchFile(std::string_view name, std::string_view bytes)
    : path_(folder_.path() / name) {
  engine::Check(!folder_.path().empty(), "the fuzz target cannot make a temporary folder");
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches late write errors.
  out.close();
  engine::Check(out.good(), "the fuzz target cannot write its input to " + path_.string());
}

}  // namespace fuzz

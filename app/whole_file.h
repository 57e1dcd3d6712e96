#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// Writes a file the run leaves at its end (the report, the screenshot) so that it is there whole
// or not at all: written beside it under a temporary name, flushed to the disk and renamed over
// it, so a full disk leaves the old file (or none), never a cut one. What stands there and is not
// a regular file (a FIFO, /dev/stdout, a device) is written in place and must take every byte.
// False with `error` set ("FILE: reason").
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);

}  // namespace app

#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The name a damaged file is moved to: "<name>.corrupt-20261222T183300Z", with "-2", "-3"...
// appended when that name (or its -wal/-shm companions) is already taken.
std::filesystem::path CorruptFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when);

// Moves a damaged SQLite file and its -wal/-shm companions aside under CorruptFileName, never
// replacing anything. Returns the new path of the main file, or nothing with *error set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point when,
                                               std::string* error);

}  // namespace engine

/*
 * Renames a damaged database file, along with its companions, to a free name beside it that
 * carries a UTC time stamp. MoveAside asks CorruptFileName for the target, renames the main file
 * first, then each companion that exists under the same new base name. Failures come back as an
 * empty result, with a message when the caller passes an error string.
 */
#include "engine/storage/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite keeps these beside a WAL database; they travel with it so a copy stays consistent.
constexpr std::array<const char*, 2> kCompanions = {"-wal", "-shm"};

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Looks at the path itself without following links, so a dangling symlink still counts as taken.
bool Taken(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
  return fs::path(path.string() + suffix);
}

// A leftover companion alone rules a name out, since a POSIX rename would silently replace it.
bool TakenWithCompanions(const fs::path& path) {
  if (Taken(path)) return true;
  for (const char* suffix : kCompanions) {
    if (Taken(WithSuffix(path, suffix))) return true;
  }
  return false;
}

bool Rename(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code failure;
  fs::rename(from, to, failure);
  if (!failure) return true;
  if (error)
    *error = "cannot move " + from.string() + " to " + to.string() + ": " + failure.message();
  return false;
}

}  // namespace

fs::path CorruptFileName(const fs::path& file, std::chrono::system_clock::time_point when) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp(when);
  fs::path candidate = base;
  // Stamps have whole seconds, so a second move within 12:00:05 finds "...T120005Z" taken and gets
  // "...T120005Z-2", then "-3".
  for (int counter = 2; TakenWithCompanions(candidate); ++counter) {
    candidate = base + "-" + std::to_string(counter);
  }
  return candidate;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::chrono::system_clock::time_point when,
                                  std::string* error) {
  const fs::path target = CorruptFileName(file, when);
  if (!Rename(file, target, error)) return std::nullopt;
  // A stale -wal left in place would be replayed into the fresh store, so it must go too.
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (Taken(companion) && !Rename(companion, WithSuffix(target, suffix), error)) {
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace engine

#include "fuzz/bundle_mutator.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace fuzz {
namespace {

// An archive with no entries: libzip writes nothing at all for one.
constexpr std::string_view kEmptyArchive{"PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};

// The date the packer gives every entry, so the same entries pack to the same bytes.
constexpr time_t kEntryTime = 315532800;

// Names that reach the tables and the reader's name checks: each table's own, one in a folder
// and one with another extension (both the same asset as the plain one), a folder entry.
constexpr std::array<std::string_view, 7> kNames = {
    "LevelConfig.json", "SkillConfig.json", "BigSkillConfig.json", "config/LevelConfig.json",
    "SkillConfig.txt",  "BigSkillConfig",   "LevelConfig/"};

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, size_t room) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) < 0 || stat.size > room) return std::nullopt;
  std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive, index, 0));
  if (!file) return std::nullopt;
  std::string bytes(stat.size, '\0');
  const zip_int64_t read = zip_fread(file.get(), bytes.data(), bytes.size());
  // Reading past the end is what makes libzip compare the checksum.
  char past = 0;
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size ||
      zip_fread(file.get(), &past, 1) != 0) {
    return std::nullopt;
  }
  return bytes;
}

// The whole buffer a source was written into.
std::string ReadSource(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) return {};
  std::string bytes(stat.size, '\0');
  const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  bytes.resize(read < 0 ? 0 : static_cast<size_t>(read));
  return bytes;
}

// Bytes mutated by libFuzzer with room to grow by half again.
std::string Mutated(std::string bytes, const ByteMutator& mutateBytes) {
  const size_t size = bytes.size();
  bytes.resize(std::max<size_t>(size + size / 2, size + 64));
  bytes.resize(mutateBytes(reinterpret_cast<uint8_t*>(bytes.data()), size, bytes.size()));
  return bytes;
}

// One change to the entries; false when the entries give it nothing to work on.
bool ChangeEntries(std::vector<BundleEntry>& entries, std::minstd_rand& random,
                   const ByteMutator& mutateBytes) {
  const unsigned choice = random() % 20;
  if (entries.empty() || choice == 0) {
    // A table under a name of its own or another's.
    const BundleEntry copied = entries.empty() ? BundleEntry{} : entries[random() % entries.size()];
    entries.push_back({std::string(kNames[random() % kNames.size()]), copied.bytes});
    return true;
  }
  BundleEntry& entry = entries[random() % entries.size()];
  if (choice == 1) {
    entries.erase(entries.begin() + (&entry - entries.data()));
    return true;
  }
  if (choice == 2) {
    entry.name = kNames[random() % kNames.size()];
    return true;
  }
  if (choice == 3) {
    entry.name = Mutated(entry.name, mutateBytes);
    return !entry.name.empty();
  }
  // Most changes are to what a table says.
  entry.bytes = Mutated(entry.bytes, mutateBytes);
  return true;
}

std::string MutatedArchive(std::string_view zip, size_t maxSize, const ByteMutator& mutateBytes) {
  std::string bytes(zip);
  const size_t size = std::min(bytes.size(), maxSize);
  bytes.resize(maxSize);
  bytes.resize(mutateBytes(reinterpret_cast<uint8_t*>(bytes.data()), size, maxSize));
  return bytes;
}

}  // namespace

std::optional<std::vector<BundleEntry>> UnpackBundle(std::string_view zip, size_t largest) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> source(
      zip_source_buffer_create(zip.data(), zip.size(), 0, &error));
  std::unique_ptr<zip_t, ZipDiscard> archive;
  if (source) archive.reset(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) return std::nullopt;
  source.release();  // the archive owns it now

  std::vector<BundleEntry> entries;
  size_t room = largest;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(archive.get(), index, 0);
    std::optional<std::string> bytes = name ? ReadEntry(archive.get(), index, room) : std::nullopt;
    if (!bytes) return std::nullopt;
    room -= bytes->size();
    entries.push_back({name, std::move(*bytes)});
  }
  return entries;
}

std::string PackBundle(const std::vector<BundleEntry>& entries, bool deflated) {
  if (entries.empty()) return std::string(kEmptyArchive);
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) return {};
  std::unique_ptr<zip_t, ZipDiscard> archive(
      zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  zip_error_fini(&error);
  if (!archive) return {};
  zip_source_keep(buffer.get());  // the archive holds one reference, this the other to read back
  for (const BundleEntry& entry : entries) {
    zip_source_t* source =
        zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) continue;
    // A name libzip refuses (one it holds already, an empty one) leaves the entry out.
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      continue;
    }
    zip_set_file_compression(archive.get(), index, deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive.get(), index, kEntryTime, 0);
  }
  if (zip_close(archive.get()) < 0) return {};
  archive.release();
  return ReadSource(buffer.get());
}

std::string MutateBundle(std::string_view zip, unsigned seed, size_t maxSize,
                         const ByteMutator& mutateBytes) {
  std::minstd_rand random(seed);
  // A quarter of the changes are to the archive's bytes, for the zip checks.
  if (random() % 4 != 0) {
    if (std::optional<std::vector<BundleEntry>> entries = UnpackBundle(zip, maxSize * 64)) {
      if (ChangeEntries(*entries, random, mutateBytes)) {
        std::string packed = PackBundle(*entries, random() % 4 != 0);
        if (!packed.empty() && packed.size() <= maxSize) return packed;
      }
    }
  }
  return MutatedArchive(zip, maxSize, mutateBytes);
}

}  // namespace fuzz

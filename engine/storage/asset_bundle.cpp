#include "engine/storage/asset_bundle.h"

#include <zip.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/core/debug_log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far above any table or picture list the game ships, far below what would hurt to reserve.
constexpr zip_uint64_t kLargestAsset = 64u << 20;

std::atomic<int> openCount{0};

// An archive with no entries: libzip writes nothing at all for one, so it is written by hand.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

// Entries carry this fixed date so that the same inputs always pack to the same bytes.
constexpr time_t kEntryTime = 315532800;  // 1980-01-01, the earliest date a zip can hold

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::string AssetNameOf(std::string_view entryName) {
  return fs::path(entryName).filename().stem().string();
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string* error) {
  std::error_code failure;
  const fs::file_status status = fs::status(file, failure);
  if (!fs::exists(status)) {
    Fail(error, "the asset bundle " + file.string() + " does not exist");
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    Fail(error, "the asset bundle " + file.string() + " is a folder, not a file");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Fail(error, "cannot read the asset bundle " + file.string());
    return std::nullopt;
  }
  return bytes;
}

std::string ZipMessage(zip_error_t* zipError) {
  std::string message = zip_error_strerror(zipError);
  zip_error_fini(zipError);
  return message;
}

// Asset names are entry names without extension, so two entries must not share one.
bool CheckNames(const std::vector<std::pair<std::string, std::string>>& assets,
                const fs::path& file, std::string* error) {
  std::set<std::string> seen;
  for (const auto& [name, text] : assets) {
    const std::string asset = AssetNameOf(name);
    if (name.empty() || name.back() == '/' || asset.empty()) {
      return Fail(
          error, "the asset name '" + name + "' is not a file name (bundle " + file.string() + ")");
    }
    if (!seen.insert(asset).second) {
      return Fail(error, "two assets are named '" + asset + "' in the bundle " + file.string());
    }
  }
  return true;
}

bool WriteEntries(const fs::path& file,
                  const std::vector<std::pair<std::string, std::string>>& assets,
                  std::string* error) {
  int code = 0;
  Zip archive(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    return Fail(error,
                "cannot create the asset bundle " + file.string() + ": " + ZipMessage(&zipError));
  }
  auto archiveError = [&] {
    return "cannot write the asset bundle " + file.string() + ": " + zip_strerror(archive.get());
  };
  for (const auto& [name, text] : assets) {
    // The texts outlive zip_close, which is when libzip reads them.
    zip_source_t* source = zip_source_buffer(archive.get(), text.data(), text.size(), 0);
    if (!source) return Fail(error, archiveError());
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return Fail(error, archiveError());
    }
    if (zip_file_set_mtime(archive.get(), index, kEntryTime, 0) < 0) {
      return Fail(error, archiveError());
    }
  }
  if (zip_close(archive.get()) < 0) return Fail(error, archiveError());
  archive.release();
  return true;
}

bool WriteEmptyArchive(const fs::path& file, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(kEmptyArchive, sizeof kEmptyArchive);
  out.close();
  if (!out) return Fail(error, "cannot write the asset bundle " + file.string());
  return true;
}

}  // namespace

// The whole file stays in memory, so later loads never touch the disk again.
struct AssetBundle::Archive {
  std::string bytes;
  Zip zip;
  std::vector<std::pair<std::string, zip_uint64_t>> assets;  // asset name, entry index
};

AssetBundle::AssetBundle(std::unique_ptr<Archive> archive, fs::path file)
    : archive_(std::move(archive)), file_(std::move(file)) {}

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const fs::path& file, std::string* error) {
  ++openCount;
  auto archive = std::make_unique<Archive>();
  auto bytes = ReadWholeFile(file, error);
  if (!bytes) return nullptr;
  // libzip would take an empty file for an empty archive; here it is a failed build.
  if (bytes->empty()) {
    Fail(error, "the asset bundle " + file.string() + " is an empty file, not a zip archive");
    return nullptr;
  }
  archive->bytes = std::move(*bytes);

  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source =
      zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zipError);
  if (source)
    archive->zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
  if (!archive->zip) {
    if (source) zip_source_free(source);
    Fail(error,
         "the asset bundle " + file.string() + " is not a zip archive: " + ZipMessage(&zipError));
    return nullptr;
  }
  zip_error_fini(&zipError);

  const zip_int64_t entries = zip_get_num_entries(archive->zip.get(), 0);
  for (zip_int64_t index = 0; index < entries; ++index) {
    const char* name = zip_get_name(archive->zip.get(), index, 0);
    if (!name || std::string_view(name).ends_with('/')) continue;
    archive->assets.emplace_back(AssetNameOf(name), index);
  }
  return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(archive), file));
}

bool AssetBundle::Write(const fs::path& file,
                        const std::vector<std::pair<std::string, std::string>>& assets,
                        std::string* error) {
  if (!CheckNames(assets, file, error)) return false;
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);
  if (folderError) {
    return Fail(error, "cannot create the folder of the asset bundle " + file.string() + ": " +
                           folderError.message());
  }
  // Written beside the target and renamed over it, so a failure leaves the old bundle whole.
  const fs::path partial = file.string() + ".partial";
  const bool written =
      assets.empty() ? WriteEmptyArchive(partial, error) : WriteEntries(partial, assets, error);
  std::error_code failure;
  if (written) fs::rename(partial, file, failure);
  if (!written || failure) {
    fs::remove(partial, failure);
    return written ? Fail(error, "cannot replace the asset bundle " + file.string()) : false;
  }
  return true;
}

int AssetBundle::OpenCount() {
  return openCount.load();
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
  for (const auto& [name, index] : archive_->assets) {
    if (name != assetName) continue;
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(
        zip_fopen_index(archive_->zip.get(), index, 0));
    if (!entry || zip_stat_index(archive_->zip.get(), index, 0, &stat) < 0) {
      DebugLog::Log("cannot read the asset '" + name + "' of " + file_.string() + ": " +
                    zip_strerror(archive_->zip.get()));
      return std::nullopt;
    }
    // The size is the archive's word: a damaged or hostile one must not make us reserve it.
    if (stat.size > kLargestAsset) {
      DebugLog::Log("the asset '" + name + "' of " + file_.string() + " says it holds " +
                    std::to_string(stat.size) + " bytes, more than an asset may");
      return std::nullopt;
    }
    std::string text(stat.size, '\0');
    const zip_int64_t read = zip_fread(entry.get(), text.data(), text.size());
    // Only a read that reaches the entry's end has its checksum compared: one more byte is
    // asked for, and must find the end, not an error.
    char past = 0;
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size ||
        zip_fread(entry.get(), &past, 1) != 0) {
      DebugLog::Log("the asset '" + name + "' of " + file_.string() +
                    " is damaged: " + zip_file_strerror(entry.get()));
      return std::nullopt;
    }
    return text;
  }
  return std::nullopt;
}

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, index] : archive_->assets) names.push_back(name);
  return names;
}

}  // namespace engine

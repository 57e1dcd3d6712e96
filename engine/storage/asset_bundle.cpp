#include "engine/storage/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "engine/storage/regular_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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
  RegularFile::Result read = RegularFile::Read(file, AssetBundle::kLargestFile);
  if (read.read()) return std::move(read.bytes);
  Fail(error, "the asset bundle " + (read.outcome == RegularFile::Outcome::kMissing
                                         ? file.string() + " does not exist"
                                         : read.error));
  return std::nullopt;
}

// What a bundle's entries may be compressed with: what the packer writes, and what every build
// of libzip reads (the browser's has no other codec).
bool IsKnownCompression(zip_uint16_t method) {
  return method == ZIP_CM_STORE || method == ZIP_CM_DEFLATE;
}

std::string CompressionName(zip_uint16_t method) {
  switch (method) {
    case ZIP_CM_DEFLATE64:
      return "deflate64";
    case ZIP_CM_BZIP2:
      return "bzip2";
    case ZIP_CM_LZMA:
      return "LZMA";
    case ZIP_CM_XZ:
      return "xz";
    default:
      return "method " + std::to_string(method);
  }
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

namespace {

// Why an entry is not read at all (" is encrypted"), or an empty text.
std::string EntryFault(const zip_stat_t& stat) {
  if (!IsKnownCompression(stat.comp_method)) {
    return " is compressed with " + CompressionName(stat.comp_method) +
           "; a bundle's entries are stored or deflated";
  }
  if (stat.encryption_method != ZIP_EM_NONE) return " is encrypted";
  // The size is the archive's word: a damaged or hostile one must not make us reserve it.
  if (stat.size > AssetBundle::kLargestAsset) {
    return " says it holds " + std::to_string(stat.size) + " bytes, more than an asset may (" +
           std::to_string(AssetBundle::kLargestAsset) + ")";
  }
  return {};
}

// The entry's `size` bytes, read to its end so that its size and checksum are both checked;
// `entry` names it in the reason of a failure.
std::optional<std::string> ReadWholeEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t size,
                                          const std::string& entry, std::string* error) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip, index, 0));
  if (!file) {
    Fail(error, "cannot read " + entry + ": " + zip_strerror(zip));
    return std::nullopt;
  }
  std::string text(size, '\0');
  const zip_int64_t read = zip_fread(file.get(), text.data(), text.size());
  // Only a read that reaches the entry's end has its checksum compared: one more byte is asked
  // for, and must find the end, not an error.
  char past = 0;
  const zip_int64_t more =
      read < 0 || static_cast<zip_uint64_t>(read) != size ? 0 : zip_fread(file.get(), &past, 1);
  if (read < 0 || more < 0) {
    Fail(error, entry + " is damaged: " + zip_file_strerror(file.get()));
  } else if (static_cast<zip_uint64_t>(read) != size) {
    Fail(error, entry + " is damaged: it holds " + std::to_string(read) + " bytes, not the " +
                    std::to_string(size) + " its header says");
  } else if (more > 0) {
    Fail(error, entry + " is damaged: it holds more than the " + std::to_string(size) +
                    " bytes its header says");
  } else {
    return text;
  }
  return std::nullopt;
}

// Fills the archive's asset list; refuses two entries for one asset (the packer never writes
// them), since which one a reader takes would be an accident of the order.
bool ListAssets(zip_t* zip, const fs::path& file,
                std::vector<std::pair<std::string, zip_uint64_t>>& assets, std::string* error) {
  std::map<std::string, zip_uint64_t, std::less<>> entryOf;
  const zip_int64_t entries = zip_get_num_entries(zip, 0);
  for (zip_int64_t index = 0; index < entries; ++index) {
    const char* name = zip_get_name(zip, index, 0);
    if (!name || std::string_view(name).ends_with('/')) continue;
    std::string asset = AssetNameOf(name);
    const auto [first, fresh] = entryOf.emplace(asset, index);
    if (!fresh) {
      return Fail(error, "the asset bundle " + file.string() + " holds the asset '" + asset +
                             "' twice: in its entries " + std::to_string(first->second + 1) +
                             " ('" + zip_get_name(zip, first->second, 0) + "') and " +
                             std::to_string(index + 1) + " ('" + name + "')");
    }
    assets.emplace_back(std::move(asset), index);
  }
  return true;
}

}  // namespace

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

  if (!ListAssets(archive->zip.get(), file, archive->assets, error)) return nullptr;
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

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName,
                                                 std::string* error) const {
  const auto found =
      std::find_if(archive_->assets.begin(), archive_->assets.end(),
                   [assetName](const auto& asset) { return asset.first == assetName; });
  if (found == archive_->assets.end()) {
    Fail(error, "the asset is missing");
    return std::nullopt;
  }
  zip_t* zip = archive_->zip.get();
  const zip_uint64_t index = found->second;
  const std::string entry = "its entry '" + std::string(zip_get_name(zip, index, 0)) + "'";
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip, index, 0, &stat) < 0) {
    Fail(error, "cannot read " + entry + ": " + zip_strerror(zip));
    return std::nullopt;
  }
  if (std::string fault = EntryFault(stat); !fault.empty()) {
    Fail(error, entry + fault);
    return std::nullopt;
  }
  return ReadWholeEntry(zip, index, stat.size, entry, error);
}

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, index] : archive_->assets) names.push_back(name);
  return names;
}

}  // namespace engine

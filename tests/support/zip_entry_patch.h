#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

// Edits one entry of a zip archive's bytes in both of its headers, the local one before its data
// and the central directory's, so that the archive stays consistent and only the edited fact is
// false: what a damaged or hostile bundle looks like past the checks of its structure.
class ZipEntryPatch {
 public:
  // Offsets of a field in the local header and in the central directory's header.
  struct Field {
    size_t local;
    size_t central;
    int bytes;
  };
  static constexpr Field kMethod{8, 10, 2};
  static constexpr Field kChecksum{14, 16, 4};
  static constexpr Field kSize{22, 24, 4};  // uncompressed

  ZipEntryPatch(std::string& zip, std::string_view entryName) : zip_(zip), name_(entryName) {}

  // The field's value as the local header has it.
  uint32_t Get(const Field& field) const {
    const size_t header = Find(kLocalSignature, kLocalNameLength, kLocalName, 0);
    return header == std::string::npos ? 0 : Read(header + field.local, field.bytes);
  }

  // Sets the field in every header of the entry; false when the entry has none.
  bool Set(const Field& field, uint32_t value) {
    int headers = 0;
    for (size_t at = 0;
         (at = Find(kLocalSignature, kLocalNameLength, kLocalName, at)) != std::string::npos;
         ++at, ++headers) {
      Write(at + field.local, field.bytes, value);
    }
    for (size_t at = 0;
         (at = Find(kCentralSignature, kCentralNameLength, kCentralName, at)) != std::string::npos;
         ++at, ++headers) {
      Write(at + field.central, field.bytes, value);
    }
    return headers > 0;
  }

  // Gives the entry another name of the same length in every header.
  bool Rename(std::string_view newName) {
    if (newName.size() != name_.size()) return false;
    int headers = 0;
    for (size_t at = 0; (at = zip_.find(name_, at)) != std::string::npos; ++headers) {
      zip_.replace(at, name_.size(), newName);
      at += newName.size();
    }
    name_ = newName;
    return headers > 0;
  }

 private:
  static constexpr std::string_view kLocalSignature{"PK\x03\x04", 4};
  static constexpr std::string_view kCentralSignature{"PK\x01\x02", 4};
  static constexpr size_t kLocalNameLength = 26, kLocalName = 30;
  static constexpr size_t kCentralNameLength = 28, kCentralName = 46;

  // The next header from `from` on whose name is the entry's.
  size_t Find(std::string_view signature, size_t nameLength, size_t nameAt, size_t from) const {
    for (size_t at = from; (at = zip_.find(signature, at)) != std::string::npos; ++at) {
      if (at + nameAt + name_.size() > zip_.size()) break;
      if (Read(at + nameLength, 2) == name_.size() &&
          std::string_view(zip_).substr(at + nameAt, name_.size()) == name_) {
        return at;
      }
    }
    return std::string::npos;
  }

  uint32_t Read(size_t at, int bytes) const {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(zip_[at + i]);
    return value;
  }

  void Write(size_t at, int bytes, uint32_t value) {
    for (int i = 0; i < bytes; ++i) zip_[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
  }

  std::string& zip_;
  std::string name_;
};

}  // namespace testing_support

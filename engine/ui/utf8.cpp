/*
 * Converts between UTF-8 bytes and code points; Length and PopBack both rest on Decode. Decode
 * takes the sequence length from the lead byte and gathers six bits from each byte after it.
 * Success moves the offset past the whole sequence and failure moves it one byte, so a loop over
 * damaged text still reaches the end.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

bool IsEncodable(char32_t codePoint) {
  return codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

// `offset` must be below text.size(), since the lead byte is read unchecked. On failure codePoint
// keeps its old value.
bool Decode(std::string_view text, size_t& offset, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  size_t extra = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++offset;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++offset;
    return false;
  }
  if (offset + extra >= text.size()) {  // truncated
    ++offset;
    return false;
  }
  for (size_t i = 1; i <= extra; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(byte)) {
      ++offset;
      return false;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  // C0 80 gathers to 0, below the 0x80 where two-byte forms begin, so it is refused as overlong.
  if (value < smallest || !IsEncodable(value)) {
    ++offset;
    return false;
  }
  codePoint = value;
  offset += extra + 1;
  return true;
}

void Append(std::string& text, char32_t codePoint) {
  auto put = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+20AC becomes E2 82 AC: its top 4 bits, then 6, then 6.
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

size_t Length(std::string_view text) {
  size_t count = 0;
  char32_t ignored = 0;
  for (size_t offset = 0; offset < text.size(); ++count) Decode(text, offset, ignored);
  return count;
}

bool PopBack(std::string& text) {
  if (text.empty()) return false;
  size_t start = text.size() - 1;
  // A sequence has at most three continuation bytes, so the search steps back no further.
  while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start])) &&
         text.size() - start < 4) {
    --start;
  }
  // Only a whole well-formed sequence goes at once; otherwise one stray byte.
  size_t offset = start;
  char32_t ignored = 0;
  // With "a" and a stray 80, the search lands on "a", which decodes but ends one byte early, so
  // only the 80 goes.
  if (!Decode(text, offset, ignored) || offset != text.size()) start = text.size() - 1;
  text.erase(start);
  return true;
}

}  // namespace engine::utf8

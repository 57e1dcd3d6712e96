#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Reads the code point at `offset` and moves past it. A malformed sequence (stray continuation
// byte, truncated, overlong, surrogate, beyond U+10FFFF) returns false and skips one byte.
bool Decode(std::string_view text, size_t& offset, char32_t& codePoint);
// False for surrogates and values beyond U+10FFFF, which have no UTF-8 form.
bool IsEncodable(char32_t codePoint);
// Appends the encoding of an encodable code point.
void Append(std::string& text, char32_t codePoint);
// Code points in well-formed text (each malformed byte counts as one).
size_t Length(std::string_view text);
// Removes the last code point; false when the text is empty.
bool PopBack(std::string& text);

}  // namespace engine::utf8

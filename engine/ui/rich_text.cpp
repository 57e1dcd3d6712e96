/*
 * Turns colour markup into runs in three steps: Tokenize cuts the string into text and tags,
 * MatchTags marks the tags that have a partner, and Parse walks the tokens with a stack of
 * colours. Tokens are views into the caller's string, so it must stay alive during parsing; the
 * finished runs own their text.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

struct Token {
  enum class Kind { Text, Open, Close };
  Kind kind = Kind::Text;
  std::string_view source;
  glm::vec4 color{1};
  bool matched = false;
};

// `prefix` must be lower case, since `text` alone is lowered. The cast matters because tolower is
// undefined for negative chars, which UTF-8 bytes can be.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  const int lower = std::tolower(static_cast<unsigned char>(digit));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Six digits leave alpha at 1: "FF8000" gives 1, 128 / 255, 0, 1.
  glm::vec4 color{1};
  for (size_t channel = 0; channel * 2 < hex.size(); ++channel) {
    const int high = HexValue(hex[channel * 2]);
    const int low = HexValue(hex[channel * 2 + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return color;
}

// A tag at the start of `text`, if there is a well-formed one.
std::optional<Token> ReadTag(std::string_view text) {
  constexpr std::string_view kOpen = "<color=#";
  constexpr std::string_view kClose = "</color>";
  if (StartsWithNoCase(text, kClose)) {
    return Token{Token::Kind::Close, text.substr(0, kClose.size())};
  }
  if (!StartsWithNoCase(text, kOpen)) return std::nullopt;
  // Everything between '#' and the first '>' must be hex, so even one space before the '>' makes
  // the length wrong and the tag literal.
  const size_t end = text.find('>', kOpen.size());
  if (end == std::string_view::npos) return std::nullopt;
  const auto color = ParseHexColor(text.substr(kOpen.size(), end - kOpen.size()));
  if (!color) return std::nullopt;
  return Token{Token::Kind::Open, text.substr(0, end + 1), *color};
}

std::vector<Token> Tokenize(std::string_view markup) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  size_t at = 0;
  while (at < markup.size()) {
    const auto tag = markup[at] == '<' ? ReadTag(markup.substr(at)) : std::nullopt;
    if (!tag) {
      // A failed tag skips one character, not the whole attempt, so a real tag right after a stray
      // '<' is still found.
      ++at;
      continue;
    }
    if (at > textStart)
      tokens.push_back({Token::Kind::Text, markup.substr(textStart, at - textStart)});
    tokens.push_back(*tag);
    at += tag->source.size();
    textStart = at;
  }
  if (markup.size() > textStart) tokens.push_back({Token::Kind::Text, markup.substr(textStart)});
  return tokens;
}

// Pairs each closing tag with the nearest open one; the rest stays literal.
void MatchTags(std::vector<Token>& tokens) {
  // Pointers into `tokens` hold because the vector does not grow during the loop.
  std::vector<Token*> open;
  for (Token& token : tokens) {
    if (token.kind == Token::Kind::Open) {
      open.push_back(&token);
    } else if (token.kind == Token::Kind::Close && !open.empty()) {
      open.back()->matched = token.matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

RichText RichText::Parse(std::string_view markup, glm::vec4 base) {
  std::vector<Token> tokens = Tokenize(markup);
  MatchTags(tokens);
  RichText parsed;
  // The base colour stays at the bottom: a pop needs a matched closing tag, whose opening tag has
  // already pushed, so back() has a colour to return.
  std::vector<glm::vec4> colors{base};
  for (const Token& token : tokens) {
    if (token.kind == Token::Kind::Text || !token.matched) {
      parsed.Add(token.source, colors.back());
    } else if (token.kind == Token::Kind::Open) {
      colors.push_back({token.color.x, token.color.y, token.color.z, token.color.w * base.w});
    } else {
      colors.pop_back();
    }
  }
  return parsed;
}

RichText RichText::Literal(std::string_view text, glm::vec4 base) {
  RichText literal;
  literal.Add(text, base);
  return literal;
}

void RichText::Add(std::string_view text, glm::vec4 color) {
  if (text.empty()) return;
  plainText_ += text;
  // Joins text split by a literal tag: "a</color>b" is three tokens but one run.
  if (!runs_.empty() && runs_.back().color == color) {
    runs_.back().text += text;
  } else {
    runs_.push_back({std::string(text), color});
  }
}

}  // namespace engine

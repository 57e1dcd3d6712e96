/*
 * Turns a play style into text and back through three tables that pair names with values. Parse
 * looks names up with Take, Text writes them with NameOf, and the refusal message lists them with
 * Choices, so a row added to a table reaches all three. An enum value without a row would be
 * written as an empty name, which Parse refuses.
 */
#include "game/bot/bot_style.h"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<std::string_view, BotStyle::Shop>, 3> kShops{{
    {"mixed", BotStyle::Shop::mixed},
    {"cheapest", BotStyle::Shop::cheapest},
    {"dart", BotStyle::Shop::dart},
}};
constexpr std::array<std::pair<std::string_view, BotStyle::Release>, 3> kReleases{{
    {"full", BotStyle::Release::full},
    {"random", BotStyle::Release::random},
    {"tap", BotStyle::Release::tap},
}};
constexpr std::array<std::pair<std::string_view, bool>, 2> kVideos{{{"yes", true}, {"no", false}}};

template <class Value, size_t N>
bool Take(const std::array<std::pair<std::string_view, Value>, N>& names, std::string_view name,
          Value* value) {
  // An unknown name leaves *value as it was.
  for (const auto& [known, meant] : names) {
    if (known == name) {
      *value = meant;
      return true;
    }
  }
  return false;
}

template <class Value, size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, Value>, N>& names,
                        Value value) {
  for (const auto& [known, meant] : names) {
    if (meant == value) return known;
  }
  return {};
}

template <class Value, size_t N>
std::string Choices(const std::array<std::pair<std::string_view, Value>, N>& names) {
  std::string text;
  for (const auto& [known, meant] : names) {
    if (!text.empty()) text += '|';
    text.append(known);
  }
  return text;
}

}  // namespace

std::optional<BotStyle> BotStyle::Parse(std::string_view text, std::string* error) {
  // Keys left out keep their defaults, and a repeated key takes its last value:
  // "shop=dart,shop=mixed" means mixed.
  BotStyle style;
  // A comma promises another part: "videos=no," is refused, as its missing part is.
  bool partDue = !text.empty();
  while (partDue) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    partDue = comma != std::string_view::npos;
    text = partDue ? text.substr(comma + 1) : std::string_view();
    const size_t equals = part.find('=');
    const std::string_view key = part.substr(0, equals);
    // A part without an equals sign gets an empty value, which no table holds, so it is refused.
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    bool known = false;
    if (key == "shop") {
      known = Take(kShops, value, &style.shop);
    } else if (key == "release") {
      known = Take(kReleases, value, &style.release);
    } else if (key == "videos") {
      known = Take(kVideos, value, &style.videos);
    }
    // error is written only on refusal, and has to point to a string then.
    if (!known) {
      std::string reason = "'";
      reason.append(part);
      reason += "': expected shop=";
      reason += Choices(kShops);
      reason += ", release=";
      reason += Choices(kReleases);
      reason += " or videos=";
      reason += Choices(kVideos);
      reason += ", joined by commas";
      *error = std::move(reason);
      return std::nullopt;
    }
  }
  return style;
}

// Writes all three keys, so Parse reads the result back as an equal style.
std::string BotStyle::Text() const {
  return "shop=" + std::string(NameOf(kShops, shop)) +
         ",release=" + std::string(NameOf(kReleases, release)) +
         ",videos=" + std::string(NameOf(kVideos, videos));
}

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// How the automatic player makes the choices a player makes differently, so that the balance
// lab can weigh its own habits against plain alternatives; written as
// "shop=cheapest,release=random,videos=no" (any of the three, in any order, the rest default).
struct BotStyle {
  enum class Shop {
    mixed,     // a page chosen at random among those with something affordable; saves for the dart
    cheapest,  // always the cheapest upgrade on offer, as soon as it is affordable
    dart,      // the dart whenever it is affordable, ninjas and ultimates only while saving for it
  };
  enum class Release {
    full,    // held until every gauge is full (three volleys each), let go after a human pause
    random,  // a hold of 20 to 150 fixed steps, whatever the gauges hold (its habit until the
             // lab showed full gauges reach about two levels further in two hours)
    tap,     // short holds of 20 to 40 steps: darts, hardly a volley
  };

  Shop shop = Shop::mixed;
  Release release = Release::full;
  // Whether it takes the video offers (the wheel's second spin, the ultimate and reroll pages'
  // free upgrade, the boss reward tripled).
  bool videos = true;

  // Nothing, with the reason naming the bad part, for a text that is not a style.
  static std::optional<BotStyle> Parse(std::string_view text, std::string* error);
  std::string Text() const;
  bool operator==(const BotStyle&) const = default;
};

}  // namespace game

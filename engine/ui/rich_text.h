#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Text split into runs of one colour, from <color=#RRGGBB>...</color> markup (also #RRGGBBAA;
// hex digits and the tag name in either case; tags nest). Text outside any tag has the base
// colour; a tag sets the colour, its alpha times the base's, so fading the base fades it all.
// A tag that is malformed, unknown or without its partner stays in the text as written.
class RichText {
 public:
  struct Run {
    std::string text;
    glm::vec4 color{1};
    friend bool operator==(const Run&, const Run&) = default;
  };

  static RichText Parse(std::string_view markup, glm::vec4 base = glm::vec4(1));
  // The text as it stands, in one run.
  static RichText Literal(std::string_view text, glm::vec4 base = glm::vec4(1));

  // Non-empty runs in order; neighbours always differ in colour.
  const std::vector<Run>& runs() const { return runs_; }
  // What the player reads: the runs joined.
  const std::string& plainText() const { return plainText_; }

 private:
  void Add(std::string_view text, glm::vec4 color);

  std::vector<Run> runs_;
  std::string plainText_;
};

}  // namespace engine

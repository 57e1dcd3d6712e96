#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace game::art {

// `takes` renderings of the effect `name`, each a little different and exactly `sampleCount`
// long, their loudest moment at `level` (a mean square's root); empty when no effect has that
// name.
std::vector<std::vector<float>> SynthesizeEffect(std::string_view name, std::size_t sampleCount,
                                                 float level, int takes);

}  // namespace game::art

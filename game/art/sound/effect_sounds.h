#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace game::art {

// The samples of the effect `name`, exactly `sampleCount` long, peaking at `peak`; empty when
// no effect has that name.
std::vector<float> SynthesizeEffect(std::string_view name, std::size_t sampleCount, float peak);

}  // namespace game::art

#pragma once

#include <vector>

namespace game::art {

// The finishing passes every clip goes through, after its voices are mixed.

// Adds `repeats` copies delayed by multiples of `delaySeconds`, each `feedback` times the last.
void AddEcho(std::vector<float>& samples, float delaySeconds, float feedback, int repeats);

// Removes any constant offset, which a speaker would turn into a thump.
void RemoveDcOffset(std::vector<float>& samples);

// Ramps the first and last milliseconds to zero, so the clip starts and stops without a click.
void FadeEdges(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds);

// Scales the loudest sample to `peak`; a silent clip stays silent.
void NormalizePeak(std::vector<float>& samples, float peak);

// Folds everything past `loopSamples` back onto the start, so notes ringing over the loop's
// end carry on as it begins again, and cuts the buffer to the loop.
void WrapTail(std::vector<float>& samples, std::size_t loopSamples);

}  // namespace game::art

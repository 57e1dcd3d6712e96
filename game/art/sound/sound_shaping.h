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

// Scales the clip so that its loudest `windowSeconds` have a mean square's root of `level`
// (the whole clip when 0), then, should its loudest sample pass `ceiling`, lower it to that:
// clips made loud alike rather than peaking alike, as an ear compares them.
void NormalizeLoudness(std::vector<float>& samples, float level, float ceiling,
                       float windowSeconds = 0, int sampleRate = 44100);

// Bends every sample past `knee` smoothly towards `ceiling` (a tanh curve, slope 1 at the
// knee): a tune's few loudest drum strokes give way instead of turning the whole tune down.
void SoftLimit(std::vector<float>& samples, float knee, float ceiling);

// A small room around interleaved-free stereo: a few damped echoes a few tens of milliseconds
// apart on each side, crossing over, about a third of a second long. It treats the buffer as a
// loop, so the room at its start already rings with its end.
void AddRoom(std::vector<float>& left, std::vector<float>& right, int sampleRate);

// Folds everything past `loopSamples` back onto the start, so notes ringing over the loop's
// end carry on as it begins again, and cuts the buffer to the loop.
void WrapTail(std::vector<float>& samples, std::size_t loopSamples);

}  // namespace game::art

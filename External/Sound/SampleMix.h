#pragma once

// The mixer's inner loop for the common playback: a sample (not a stream) of 16-bit mono or
// stereo frames, no DSP unit. It does what the system's general per-frame loop does, value for
// value (the same interpolation, gains and sums in the same order), with the read position in
// locals, the frames read straight from the sample's data, and a playback at the output rate on a
// whole frame mixed as a plain run of scaled frames. Called by the mixer with the lock held.

namespace SoundKit
{
class Sound;
struct ChannelState;

// One block's targets and gains of a channel: interleaved stereo buffers of the block's frames.
struct SampleMixTargets
{
    float* group = nullptr;  // the channel's group, summed into
    float* bus = nullptr;    // the reverb bus, summed into; null when no reverb listens
    float* last = nullptr;   // the channel's own last block, written
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    double step = 1.0;       // source frames per output frame
    bool loop = false;
};

// Whether MixSampleFrames can mix the playback of this sound.
bool CanMixSampleFrames(const Sound& sound, const ChannelState& state);
// Mixes output frames [first, last) of the block from the channel's primed read position and
// moves it on; false when the playback reached its end (the caller ends the channel).
bool MixSampleFrames(ChannelState& state, const Sound& sound, const SampleMixTargets& targets, int first, int last);
} // namespace SoundKit

#pragma once

#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// FFT window shapes, the numbers scripts pass.
enum FFTWindow : int
{
    kWindowRect = 0,
    kWindowTriangle = 1,
    kWindowHamming = 2,
    kWindowHanning = 3,
    kWindowBlackman = 4,
    kWindowBlackmanHarris = 5,
};

// Magnitudes of numValues bins (a power of two 64 .. 8192) of the last 2 x numValues samples of
// one channel of a stereo block (zeros before its start), each bin normalised to 0 .. 1.
Result ComputeSpectrum(const std::vector<float>& stereo, int channel, int window, float* values, int numValues);
} // namespace SoundKit

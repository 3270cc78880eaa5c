/*
 * Turns the newest samples of one channel of a stereo block into bin magnitudes: they are
 * windowed, put through an in-place FFT twice as long as the result, and the lower half is scaled.
 * No state is kept between calls.
 */
#include "External/Sound/FrequencyBins.h"

#include <cmath>
#include <complex>

namespace SoundKit
{
namespace
{
// Needs n above 1 for the division; the caller's check on numValues gives at least 128.
float Window(int shape, int i, int n)
{
    const double x = double(i) / double(n - 1);
    const double pi = 3.14159265358979323846;
    switch (shape)
    {
    case kWindowTriangle: return float(1.0 - std::fabs(2.0 * x - 1.0));
    case kWindowHamming: return float(0.54 - 0.46 * std::cos(2.0 * pi * x));
    case kWindowHanning: return float(0.5 * (1.0 - std::cos(2.0 * pi * x)));
    case kWindowBlackman: return float(0.42 - 0.5 * std::cos(2.0 * pi * x) + 0.08 * std::cos(4.0 * pi * x));
    case kWindowBlackmanHarris:
        return float(0.35875 - 0.48829 * std::cos(2.0 * pi * x) + 0.14128 * std::cos(4.0 * pi * x) - 0.01168 * std::cos(6.0 * pi * x));
    default: return 1.0f;
    }
}
} // namespace

Result ComputeSpectrum(const std::vector<float>& stereo, int channel, int window, float* values, int numValues)
{
    if (values == nullptr || numValues < 64 || numValues > 8192 || (numValues & (numValues - 1)) != 0 || window < 0 || window > 5)
        return kErrInvalidParam;
    const int n = numValues * 2;
    std::vector<std::complex<double>> data(static_cast<size_t>(n));
    const int frames = int(stereo.size() / 2);
    for (int i = 0; i < n; ++i)
    {
        // With 64 bins n is 128; a block of 100 frames starts at -28, so the first 28 inputs are
        // zeros.
        const int at = frames - n + i;
        const float v = at >= 0 ? stereo[size_t(at) * 2 + size_t(channel)] : 0.0f;
        data[size_t(i)] = double(v * Window(window, i, n));
    }
    // Iterative radix-2 transform.
    for (int i = 1, j = 0; i < n; ++i)
    {
        // Adds one to j from its top bit down, giving i bit-reversed: for n = 8, index 1 pairs
        // with 4. Swapping only when i < j keeps a pair from being swapped back.
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[size_t(i)], data[size_t(j)]);
    }
    for (int length = 2; length <= n; length <<= 1)
    {
        const double angle = -2.0 * 3.14159265358979323846 / length;
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (int i = 0; i < n; i += length)
        {
            std::complex<double> w(1.0, 0.0);
            for (int k = 0; k < length / 2; ++k)
            {
                const std::complex<double> u = data[size_t(i + k)], v = data[size_t(i + k + length / 2)] * w;
                data[size_t(i + k)] = u + v;
                data[size_t(i + k + length / 2)] = u - v;
                w *= unit;
            }
        }
    }
    // A full-scale sine centred on a bin sums to n / 2 unwindowed, so it reads 1.
    for (int i = 0; i < numValues; ++i)
        values[i] = float(std::min(1.0, std::abs(data[size_t(i)]) * 2.0 / n));
    return kOK;
}
} // namespace SoundKit

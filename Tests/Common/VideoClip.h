#pragma once

// Short video clips encoded at test time: each frame one solid colour from a table, so that a
// decoded frame tells which frame it is despite the lossy codec.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/PlatformMedia.h"

struct ClipColor
{
    uint8_t b, g, r;
};

// Frame i has colour ClipFrameColor(i): the table repeats every four frames.
inline ClipColor ClipFrameColor(int frame)
{
    static const ClipColor kColors[4] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    return kColors[frame % 4];
}

// True when the pixel is the colour within the codec's error.
inline bool NearClipColor(const uint8_t* bgra, ClipColor color, int tolerance = 40)
{
    return std::abs(int(bgra[0]) - color.b) <= tolerance && std::abs(int(bgra[1]) - color.g) <= tolerance &&
           std::abs(int(bgra[2]) - color.r) <= tolerance;
}

inline bool WriteTestClip(const std::string& path, int width, int height, int frames, int framesPerSecond)
{
    PlatformMediaWriter writer;
    if (!writer.Open(path, width, height, framesPerSecond))
        return false;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < frames; ++i)
    {
        const ClipColor color = ClipFrameColor(i);
        for (size_t p = 0; p < pixels.size(); p += 4)
        {
            pixels[p] = color.b;
            pixels[p + 1] = color.g;
            pixels[p + 2] = color.r;
            pixels[p + 3] = 255;
        }
        if (!writer.WriteFrame(pixels.data()))
            return false;
    }
    return writer.Close();
}

inline std::vector<uint8_t> ReadClipBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#pragma once

// Reference pictures of the tests: a PNG read back as 8-bit RGB, compared channel by channel with a
// tolerance against a reference file. With VEZER_REWRITE_REFERENCE_IMAGES=1 in the environment a
// shot is copied over its reference instead.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

// An 8-bit RGB PNG read with libpng, top row first; false when it cannot be read.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// How far an image is from its reference picture.
struct ReferenceDifference
{
    bool compared = false;  // false: the reference could not be read or has another size
    int channelsOff = 0;    // channels further than the tolerance
    int worst = 0;          // the largest difference of one channel
};

// With VEZER_REWRITE_REFERENCE_IMAGES=1 the shot is copied over the reference and the call answers
// true (the caller skips its comparison); otherwise false.
inline bool RewriteReferenceIfAsked(const std::string& shotPath, const std::string& referencePath);
inline ReferenceDifference CompareWithReference(const RgbImage& image, const std::string& referencePath, int tolerance);
// A shot checked against its reference: "" when every channel is within the tolerance or the
// reference was rewritten on request; else what is wrong, the shot kept in the build folder as
// <reference's name without extension>.drawn.png.
inline std::string ShotAgainstReference(const std::string& shotPath, const RgbImage& image, const std::string& referencePath, int tolerance);

inline bool ReadPngAsRgb(const std::string& path, RgbImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    return true;
}

inline bool RewriteReferenceIfAsked(const std::string& shotPath, const std::string& referencePath)
{
    const char* rewrite = std::getenv("VEZER_REWRITE_REFERENCE_IMAGES");
    if (rewrite == nullptr || std::string(rewrite) != "1")
        return false;
    std::string bytes;
    return ReadTextFile(bytes, shotPath) && WriteBytesToFile(bytes.data(), bytes.size(), referencePath);
}

inline std::string ShotAgainstReference(const std::string& shotPath, const RgbImage& image, const std::string& referencePath, int tolerance)
{
    if (RewriteReferenceIfAsked(shotPath, referencePath))
        return std::string();
    const ReferenceDifference difference = CompareWithReference(image, referencePath, tolerance);
    if (!difference.compared)
        return "no reference image of the shot's size at " + referencePath + " (VEZER_REWRITE_REFERENCE_IMAGES=1 writes it)";
    if (difference.channelsOff == 0)
        return std::string();
    const std::string kept = JoinPath(VEZER_BUILD_DIR, StripExtension(LastPathComponent(referencePath)) + ".drawn.png");
    std::string bytes;
    if (ReadTextFile(bytes, shotPath))
        WriteBytesToFile(bytes.data(), bytes.size(), kept);
    return std::to_string(difference.channelsOff) + " channels off by more than " + std::to_string(tolerance) + " (worst " +
           std::to_string(difference.worst) + "); the picture drawn is " + kept;
}

inline ReferenceDifference CompareWithReference(const RgbImage& image, const std::string& referencePath, int tolerance)
{
    ReferenceDifference difference;
    RgbImage reference;
    if (!ReadPngAsRgb(referencePath, reference) || reference.width != image.width || reference.height != image.height)
        return difference;
    difference.compared = true;
    for (size_t i = 0; i < reference.rgb.size(); ++i)
    {
        const int d = std::abs(int(reference.rgb[i]) - int(image.rgb[i]));
        difference.worst = std::max(difference.worst, d);
        difference.channelsOff += d > tolerance ? 1 : 0;
    }
    return difference;
}

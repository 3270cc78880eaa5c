#pragma once

// Whole image files as bytes: JPEG (libjpeg) and PNG (libpng) decoding into an image buffer, and
// PNG encoding of any uncompressed image. Images are stored bottom-up, so a file's first row
// becomes the image's last row and the encoder writes the last row first. A decode that fails
// leaves the destination as it was. Sides above kMaxDecodedImageSide are refused before any
// pixel memory is allocated. Any thread; no shared state.

#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxDecodedImageSide = 10000;

// JPEG into RGB24 (grey becomes equal red, green and blue). A file that ends early decodes to its
// end, as if an end marker followed, with a warning. error (when given) receives the library's
// message instead of the log.
bool DecodeJPEGIntoImage(ImageBuffer& image, const void* data, size_t size, std::string* error = nullptr);
// PNG into ARGB32: 16-bit samples stripped, palettes, grey and transparency chunks expanded,
// opaque alpha for images without it, gamma corrected to a screen gamma of 2.0 when the file has
// a gAMA chunk, interlacing handled.
bool DecodePNGIntoImage(ImageBuffer& image, const void* data, size_t size, std::string* error = nullptr);
// A 16-bit grey PNG (no alpha) into its samples, bottom row first (as images are stored), each row
// left to right. Any other kind of PNG is refused with a message in error.
bool DecodeGrey16PNG(std::vector<uint16_t>& samples, int& width, int& height, const void* data, size_t size, std::string* error);

// JPEG first, then PNG. When neither decodes, the image becomes the 8 x 8 RGB24 placeholder (a red
// question mark on white), both libraries' messages are logged and the answer is false.
bool LoadImageIntoImageBuffer(ImageBuffer& image, const void* data, size_t size);
// Fills the image with the placeholder.
void MakePlaceholderImage(ImageBuffer& image);

// RGB when the image is RGB24 or RGB565, else RGBA (images without alpha get 255). False when the
// image has no pixels or cannot be converted; nothing is logged.
bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& bytes);
// Encodes and writes a new file at exactly the given path (never through a link at it).
bool EncodeImageToPNGFile(const ImageReference& image, const std::string& path);

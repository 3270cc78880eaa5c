#pragma once

// Reading the bound framebuffer into an image, as both OpenGL ES devices read back. Main thread,
// with the device's context current.

#include <cstdint>

struct GLESCommonEntryPoints;
struct ImageReference;

// The bytes per pixel of an image format the devices read back into (Alpha8, RGB24, RGBA32,
// ARGB32, RGB565), 0 for any other.
int GetReadbackBytesPerPixel(int format);

// Reads width x height pixels at (x, y) into the image at (destX, destY), the rectangle already
// inside the image. In one read when the driver's read format and type are the image format's
// (glFormat, glType) and the rows are whole, else as RGBA converted into the image.
bool ReadPixelsIntoImage(GLESCommonEntryPoints& gl, ImageReference& image, int x, int y, int width, int height,
                         int destX, int destY, int32_t glFormat, int32_t glType);

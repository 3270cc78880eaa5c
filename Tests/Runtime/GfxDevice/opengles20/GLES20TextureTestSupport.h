#pragma once

// Sampling a texture back in pixel tests: one textured program for the binary, drawn over a
// viewport of the bound framebuffer.

#include <GLES2/gl2.h>

#include <cstdint>

// Draws the GL texture over the viewport (x, y, width, height) of the bound framebuffer, with
// depth, blending and culling off, and answers the RGBA (0xRRGGBBAA) of the viewport's first pixel.
// The GL state it changes is put back, except the viewport and the bound texture of unit 0.
uint32_t SampleTexture(GLuint texture, int x, int y, int width, int height);

// Channels within the tolerance (quantised formats).
bool NearRGBA(uint32_t a, uint32_t b, int tolerance);

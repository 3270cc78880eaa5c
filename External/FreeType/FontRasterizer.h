#pragma once

// The glyph rasteriser: one process-wide library handle, faces opened from memory or from files,
// and one glyph rendered to 8-bit coverage. Nothing of the rasteriser's own headers shows here, so
// the font code and the data builder include this freely. Main thread only; every failure is a
// false or null answer, never a crash (font bytes come from assets and bundles).

#include <cstddef>
#include <cstdint>
#include <string>

struct RasterizerFace; // an open face, opaque

namespace FontRasterizer
{
// Library start and end; Init answers false (and the library stays unusable) on an error.
bool InitLibrary();
void DoneLibrary();
bool IsLibraryReady();

// A face from bytes that must outlive it, or from a file; null on any error (or without the library).
RasterizerFace* OpenMemoryFace(const uint8_t* data, size_t size, int faceIndex);
RasterizerFace* OpenFileFace(const char* path, int faceIndex);
void CloseFace(RasterizerFace* face);

// Style flag bits of a face, and its face flag of scalable outlines.
enum
{
    kStyleItalic = 1,
    kStyleBold = 2,
    kFaceScalable = 1,
};

struct FaceDescription
{
    std::string family; // empty when the face names none
    std::string style;
    int styleFlags = 0;
    long faceFlags = 0;
    int faceCount = 0;
};
FaceDescription DescribeFace(RasterizerFace* face);
// The style flags alone (no strings made).
int StyleFlags(RasterizerFace* face);

// The face's glyph index of a character code; 0 when it has none.
uint32_t GlyphIndex(RasterizerFace* face, uint32_t code);

// How outlines are hinted and rendered.
enum RenderMode
{
    kRenderUnhinted = 0, // no hinting, anti-aliased
    kRenderHinted = 1,   // the face's default hinting, anti-aliased
    kRenderMonochrome = 2,
};

// One rendered glyph: rows of `pitch` bytes, one coverage byte a pixel (0 empty, 255 full); the
// bytes belong to the rasteriser and stay valid until the next render.
struct Bitmap
{
    int width = 0;
    int rows = 0;
    int pitch = 0;
    const uint8_t* buffer = nullptr;
    int left = 0; // pen to the bitmap's left edge, pixels
    int top = 0;  // baseline to the bitmap's top edge, pixels, y up
    float advance = 0.0f; // whole pixels
};

// Renders code at `size` pixels (72 dpi) through the transform (xx, xy; 1, 0 is none): false when
// the face lacks the character or the rasteriser fails.
bool RenderGlyph(RasterizerFace* face, uint32_t code, int size, float xx, float xy, RenderMode mode, Bitmap& out);

// Ascent and distance between baselines at `size` pixels; false on a failure.
bool SizeMetrics(RasterizerFace* face, int size, float& ascent, float& lineSpacing);
// The kerning between two characters at `size` pixels (0 without kerning data).
float Kerning(RasterizerFace* face, uint32_t left, uint32_t right, int size);
// The pen's travel over the text at `size` pixels, each character loaded by the rasteriser in
// turn (its plain load-and-advance loop: no cache, no kerning); 0 on a failure.
float AdvanceRun(RasterizerFace* face, const uint16_t* text, size_t length, int size);
} // namespace FontRasterizer

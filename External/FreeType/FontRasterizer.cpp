/*
 * Opens font faces with FreeType and answers glyph bitmaps, metrics, kerning and text widths from
 * them. InitLibrary must come before a face is opened, and faces must be closed before
 * DoneLibrary, since FT_Done_FreeType destroys those it still holds. Size, transform and the last
 * loaded glyph live on the FT_Face itself, so calls on one face share them and the measuring and
 * rendering calls set the size anew.
 */
#include "External/FreeType/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

struct RasterizerFace
{
    FT_Face face;
};

namespace FontRasterizer
{
namespace
{
FT_Library g_Library = nullptr;
// Target of the conversion of 1-, 2- and 4-bit bitmaps to one byte a pixel; made on first use.
FT_Bitmap g_Scratch;
bool g_ScratchMade = false;

// The wrapper owns the face from here on and CloseFace releases both. On an error nothing is
// allocated.
RasterizerFace* Wrap(FT_Error error, const FT_Face& face)
{
    if (error != 0 || face == nullptr)
        return nullptr;
    return new RasterizerFace{face};
}

bool SetSize(FT_Face face, int size)
{
    // 26.6 points at 72 dpi: the pixel size equals `size`.
    return size > 0 && FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 72, 72) == 0;
}
} // namespace

bool InitLibrary()
{
    // Calls are not counted: a second one does nothing, and a single DoneLibrary ends the library.
    if (g_Library != nullptr)
        return true;
    if (FT_Init_FreeType(&g_Library) != 0)
    {
        g_Library = nullptr;
        return false;
    }
    return true;
}

void DoneLibrary()
{
    // The scratch pixels were allocated through the library, so they go before it does. Clearing
    // the flag lets a later start make the bitmap again.
    if (g_ScratchMade && g_Library != nullptr)
        FT_Bitmap_Done(g_Library, &g_Scratch);
    g_ScratchMade = false;
    if (g_Library != nullptr)
        FT_Done_FreeType(g_Library);
    g_Library = nullptr;
}

bool IsLibraryReady() { return g_Library != nullptr; }

RasterizerFace* OpenMemoryFace(const uint8_t* data, size_t size, int faceIndex)
{
    if (g_Library == nullptr || data == nullptr || size == 0)
        return nullptr;
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(g_Library, data, FT_Long(size), faceIndex, &face);
    return Wrap(error, face);
}

RasterizerFace* OpenFileFace(const char* path, int faceIndex)
{
    if (g_Library == nullptr || path == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(g_Library, path, faceIndex, &face);
    return Wrap(error, face);
}

void CloseFace(RasterizerFace* face)
{
    if (face == nullptr)
        return;
    FT_Done_Face(face->face);
    delete face;
}

FaceDescription DescribeFace(RasterizerFace* face)
{
    FaceDescription description;
    if (face == nullptr)
        return description;
    if (face->face->family_name != nullptr)
        description.family = face->face->family_name;
    if (face->face->style_name != nullptr)
        description.style = face->face->style_name;
    // Keeps the italic and bold bits; FreeType can hold a count of named instances in the upper
    // half of style_flags.
    description.styleFlags = int(face->face->style_flags & 3);
    description.faceFlags = face->face->face_flags;
    description.faceCount = int(face->face->num_faces);
    return description;
}

int StyleFlags(RasterizerFace* face) { return face != nullptr ? int(face->face->style_flags & 3) : 0; }

uint32_t GlyphIndex(RasterizerFace* face, uint32_t code) { return face != nullptr ? FT_Get_Char_Index(face->face, code) : 0; }

bool RenderGlyph(RasterizerFace* face, uint32_t code, int size, float xx, float xy, RenderMode mode, Bitmap& out)
{
    if (face == nullptr || g_Library == nullptr)
        return false;
    FT_Face f = face->face;
    // 16.16 fixed point: 1.0 becomes 65536 and a slant of 0.25 becomes 16384. FreeType applies the
    // matrix as a glyph loads, so it has to be set before FT_Load_Glyph.
    FT_Matrix matrix;
    matrix.xx = FT_Fixed(xx * 65536.0f);
    matrix.xy = FT_Fixed(xy * 65536.0f);
    matrix.yx = 0;
    matrix.yy = 0x10000;
    FT_Set_Transform(f, &matrix, nullptr);
    if (!SetSize(f, size))
        return false;
    // Glyph 0 is the answer for a character the face lacks, so its placeholder shape is not drawn.
    const FT_UInt index = FT_Get_Char_Index(f, code);
    if (index == 0)
        return false;
    FT_Int32 flags = FT_LOAD_NO_HINTING;
    if (mode == kRenderHinted)
        flags = FT_LOAD_DEFAULT;
    else if (mode == kRenderMonochrome)
        flags = FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(f, index, flags) != 0)
        return false;
    FT_GlyphSlot slot = f->glyph;
    // Embedded bitmaps arrive already rendered and skip this step. Bits 16 to 19 of the load flags
    // hold the render mode: FT_LOAD_TARGET_MONO gives monochrome, the other two choices give 0,
    // normal anti-aliasing.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_Render_Mode((flags >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!g_ScratchMade)
        {
            FT_Bitmap_Init(&g_Scratch);
            g_ScratchMade = true;
        }
        if (FT_Bitmap_Convert(g_Library, bitmap, &g_Scratch, 4) != 0)
            return false;
        // Converted levels run 0..num_grays-1; stretch them to 0..255.
        if (g_Scratch.num_grays != 256 && g_Scratch.num_grays > 1)
        {
            // With 4 levels, 0, 1, 2, 3 become 0, 85, 170, 255; a 1-bit bitmap has 2 levels and
            // becomes 0 or 255.
            const int levels = g_Scratch.num_grays - 1;
            const size_t bytes = size_t(g_Scratch.rows) * size_t(g_Scratch.pitch < 0 ? -g_Scratch.pitch : g_Scratch.pitch);
            for (size_t i = 0; i < bytes; ++i)
                g_Scratch.buffer[i] = uint8_t(int(g_Scratch.buffer[i]) * 255 / levels);
        }
        bitmap = &g_Scratch;
    }
    // out is written only once every step has succeeded. Its buffer is borrowed from the face's
    // glyph slot or from g_Scratch, so another load on the face, as in AdvanceRun, can replace the
    // pixels too.
    out.width = int(bitmap->width);
    out.rows = int(bitmap->rows);
    out.pitch = bitmap->pitch;
    out.buffer = bitmap->buffer;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // 26.6 to whole pixels, rounded.
    out.advance = float((slot->advance.x + 32) >> 6);
    return true;
}

bool SizeMetrics(RasterizerFace* face, int size, float& ascent, float& lineSpacing)
{
    if (face == nullptr || !SetSize(face->face, size))
        return false;
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    ascent = float(metrics.ascender) / 64.0f;
    lineSpacing = float(metrics.height) / 64.0f;
    return true;
}

float Kerning(RasterizerFace* face, uint32_t left, uint32_t right, int size)
{
    if (face == nullptr || !FT_HAS_KERNING(face->face) || !SetSize(face->face, size))
        return 0.0f;
    FT_Vector delta;
    // The distance comes back in 26.6 units: -64 pulls the right character one pixel closer.
    if (FT_Get_Kerning(face->face, FT_Get_Char_Index(face->face, left), FT_Get_Char_Index(face->face, right), FT_KERNING_DEFAULT, &delta) != 0)
        return 0.0f;
    return float(delta.x) / 64.0f;
}
float AdvanceRun(RasterizerFace* face, const uint16_t* text, size_t length, int size)
{
    if (face == nullptr || g_Library == nullptr || !SetSize(face->face, size))
        return 0.0f;
    FT_Set_Transform(face->face, nullptr, nullptr); // a render's shear stays on the face otherwise
    FT_Pos pen = 0;
    // Each 16-bit unit is looked up by itself. A character the face lacks adds the advance of
    // glyph 0, where RenderGlyph would refuse it; one that fails to load adds nothing.
    for (size_t i = 0; i < length; ++i)
        if (FT_Load_Char(face->face, text[i], FT_LOAD_DEFAULT) == 0)
            pen += face->face->glyph->advance.x;
    return float(pen) / 64.0f;
}
} // namespace FontRasterizer

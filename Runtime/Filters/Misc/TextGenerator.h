#pragma once

// One text layout: a UTF-16 text, its font and settings laid out into one quad per character (4
// vertices each, plus 4 for the terminating line end), the pen position of every character and
// the bounds. Pixels, x to the right from the lines' alignment point, y downward line after
// line. Layouts are made and kept only by the cache (TextGeneratorCache.h). Main thread.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/Utilities/dynamic_array.h"

class ChannelBindings;
class Font;
struct Matrix4x4f;
struct TextFormatChange;
class Mesh;

// Interleaved: position, colour (r, g, b, a), UV0.
struct TextVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(TextVertex) == 24, "the text vertex is 24 bytes");

class TextGenerator
{
public:
    // Characters laid out at most: 4 vertices each plus 4 stay below 65536 for 16-bit indices.
    static constexpr int kMaxCharacters = 16382;
    static constexpr int kMaxMaterials = 8;

    TextGenerator() = default;
    ~TextGenerator();
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    // Settings.
    float wordWrapWidth = 0.0f; // 0: no wrapping
    int anchor = 0;             // 0..8, upper-left .. lower-right
    int alignment = 0;          // 0 left, 1 centre, 2 right
    float lineSpacing = 1.0f;
    float tabSize = 16.0f;
    bool richText = false;
    PPtr<Font> font;            // null: the built-in font
    int fontSize = 0;
    unsigned fontStyle = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    bool pixelCorrect = false;
    UTF16String text;

    // Results.
    Rectf bounds = Rectf(0, 0, 0, 0);
    dynamic_array<TextVertex> vertices;
    std::vector<std::vector<uint16_t>> submeshIndices; // one list a material index
    std::vector<Vector2f> positions;                   // per character index, plus one after the last
    int lastUsedFrame = 0;

    // The layout's font, else the built-in font (null when neither exists).
    Font* GetFont() const;
    // Lays the text out (once, by the cache).
    void Generate();
    // Back to a new layout's settings and empty results, its mesh destroyed; the result arrays keep
    // their storage (the cache reuses pruned layouts, so a text changing every frame reallocates
    // nothing).
    void Recycle();
    // The layout as a run-time mesh (hide flags 13), made on first use and owned by the layout.
    Mesh* GetMesh();
    // Makes a copy of source the layout's text, in the storage of the text before the last Recycle
    // where it fits.
    void SetText(const UTF16String& source);

private:
    // One layout pass over the first n characters into the results (bounds included). With
    // checkTexture, also the glyph request's check of every glyph read: true when one is not in the
    // dynamic font's texture (the pass's glyphs are then to be requested and the pass made again).
    bool LayOut(Font& fontRef, const std::vector<TextFormatChange>& changes, int n, int largest, int submeshCount, bool checkTexture);
    void AlignLine(float lineWidth, int first, int count);
    void MoveCharacters(int first, int last, float dx, float dy);
    void FreeSpareText();
    Mesh* m_Mesh = nullptr;
    // The owned units of the text before the last Recycle and how many they hold (UTF16String
    // memory); taken by SetText.
    uint16_t* m_SpareText = nullptr;
    int m_SpareTextUnits = 0;
};

// Replaces the mesh's contents with the layout's vertices (positions through matrix), its
// submeshes and its bounds (the bounds rectangle through matrix).
void TextGeneratorFillMesh(Mesh& mesh, const TextGenerator& layout, const Matrix4x4f& matrix);

// Draws the layout once with the pass set up (its channel bindings), through the device's dynamic
// buffer: position, colour and the first texture coordinates. Nothing without a device or text.
void TextGeneratorDraw(const TextGenerator& layout, const ChannelBindings& channels);

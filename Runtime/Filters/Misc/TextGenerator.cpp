#include "Runtime/Filters/Misc/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

TextGenerator::~TextGenerator()
{
    if (m_Mesh != nullptr)
        DestroyObjectNow(m_Mesh);
    FreeSpareText();
}

void TextGenerator::FreeSpareText()
{
    if (m_SpareText != nullptr)
        VEZER_FREE(kMemUTF16String, m_SpareText);
    m_SpareText = nullptr;
    m_SpareTextUnits = 0;
}

void TextGenerator::SetText(const UTF16String& source)
{
    if (&source == &text)
        return;
    if (m_SpareText == nullptr || source.length <= 0 || source.text == nullptr || source.length > m_SpareTextUnits)
    {
        FreeSpareText();
        text.CopyFrom(source);
        return;
    }
    text.Destroy();
    std::memcpy(m_SpareText, source.text, size_t(source.length) * 2);
    text.text = m_SpareText;
    text.length = source.length;
    text.owns = true;
    m_SpareText = nullptr;
    m_SpareTextUnits = 0;
}

void TextGenerator::Recycle()
{
    if (m_Mesh != nullptr)
        DestroyObjectNow(m_Mesh);
    m_Mesh = nullptr;
    wordWrapWidth = 0.0f;
    anchor = 0;
    alignment = 0;
    lineSpacing = 1.0f;
    tabSize = 16.0f;
    richText = false;
    font = PPtr<Font>();
    fontSize = 0;
    fontStyle = 0;
    color = ColorRGBA32(255, 255, 255, 255);
    pixelCorrect = false;
    if (text.owns && text.text != nullptr && text.length > m_SpareTextUnits)
    {
        // The text's units are kept for the next text (its buffer holds at least its length).
        FreeSpareText();
        m_SpareText = text.text;
        m_SpareTextUnits = text.length;
        text.owns = false;
    }
    text.Destroy();
    bounds = Rectf(0, 0, 0, 0);
    vertices.resize_uninitialized(0);
    for (std::vector<uint16_t>& indices : submeshIndices)
        indices.clear();
    positions.clear();
    lastUsedFrame = 0;
}

Font* TextGenerator::GetFont() const
{
    Font* f = font;
    return f != nullptr ? f : GetBuiltinFont();
}

void TextGenerator::MoveCharacters(int first, int last, float dx, float dy)
{
    for (int i = std::max(first, 0); i <= last && i < int(positions.size()); ++i)
    {
        positions[i].x += dx;
        positions[i].y += dy;
        for (int v = 0; v < 4; ++v)
        {
            vertices[4 * i + v].position.x += dx;
            vertices[4 * i + v].position.y += dy;
        }
    }
}

void TextGenerator::AlignLine(float lineWidth, int first, int count)
{
    float dx = 0.0f;
    if (alignment == 1)
        dx = pixelCorrect ? std::floor(-lineWidth * 0.5f + 0.5f) : -lineWidth * 0.5f;
    else if (alignment == 2)
        dx = -lineWidth;
    if (dx != 0.0f && count > 0)
        MoveCharacters(first, first + count - 1, dx, 0.0f);
}

void TextGenerator::Generate()
{
    const int length = text.length;
    const int n = 4 * int64_t(length) + 4 >= 65536 ? std::min(length, kMaxCharacters) : length;
    // Every quad, the closing one included, is written by the pass below; only a layout without a
    // font keeps them at the default.
    vertices.resize_uninitialized(size_t(4) * size_t(n + 1));
    positions.assign(size_t(n + 1), Vector2f(0, 0));
    Font* f = GetFont();
    if (f == nullptr)
    {
        submeshIndices.assign(1, std::vector<uint16_t>());
        std::fill(vertices.begin(), vertices.end(), TextVertex{Vector3f(0, 0, 0), color, Vector2f(0, 0)});
        bounds = Rectf(0, 0, 0, 0);
        return;
    }
    Font& fontRef = *f;
    std::vector<TextFormatChange> changes = richText ? ParseRichTextTags(text.text, length) : std::vector<TextFormatChange>();
    const int ownSize = fontRef.m_FontSize;
    int largest = fontSize != 0 ? fontSize : ownSize;
    int submeshCount = 1;
    for (TextFormatChange& change : changes)
    {
        if ((change.flags & TextFormatChange::kSize) != 0)
            largest = std::max(largest, change.size != 0 ? change.size : ownSize);
        if ((change.flags & (TextFormatChange::kMaterial | TextFormatChange::kQuad)) != 0)
        {
            if (unsigned(change.material) >= unsigned(kMaxMaterials))
            {
                ErrorString(Format("Only %d materials are allowed per TextMesh.", kMaxMaterials).c_str());
                change.material = 0;
            }
            submeshCount = std::max(submeshCount, change.material + 1);
        }
    }
    submeshIndices.assign(size_t(submeshCount), std::vector<uint16_t>());

    const bool dynamic = fontRef.IsDynamic();
    // A dynamic font's glyphs must be in its texture before the layout reads them. The first pass
    // checks each glyph as it reads it (as the glyph request would: codes from 32, by the format
    // runs' sizes and styles, stamping what it finds); only when one is missing does the request run
    // (it may rasterise glyphs and rebuild the texture, moving every UV) and the layout run again.
    // A texture that cannot take glyphs as it is goes to the request first.
    bool request = dynamic && !FontTextureTakesGlyphs(fontRef);
    if (request)
        FontRequestCharacters(fontRef, text.text, n, fontSize, fontStyle, changes);
    if (LayOut(fontRef, changes, n, largest, submeshCount, dynamic && !request))
    {
        FontRequestCharacters(fontRef, text.text, n, fontSize, fontStyle, changes);
        // Tag characters keep the zero position the first pass may have moved.
        std::fill(positions.begin(), positions.end(), Vector2f(0, 0));
        LayOut(fontRef, changes, n, largest, submeshCount, false);
    }
}

bool TextGenerator::LayOut(Font& fontRef, const std::vector<TextFormatChange>& changes, int n, int largest, int submeshCount,
                           bool checkTexture)
{
    auto round = [&](float v) { return pixelCorrect ? std::floor(v + 0.5f) : v; };
    const int ownSize = fontRef.m_FontSize;
    const bool dynamic = fontRef.IsDynamic();
    const float firstLineOffset = dynamic && ownSize != 0 ? round(fontRef.m_Ascent * (float(largest) / float(ownSize) - 1.0f)) : 0.0f;
    const float lineHeight = round(FontGetLineSpacing(fontRef, largest) * lineSpacing);
    const bool wrapping = wordWrapWidth != 0.0f;
    bool missing = false;

    // Material 0's list is sized for every character up front (no quad or character adds more
    // than its 6) and cut to what was written at the end; the other materials' lists grow.
    for (std::vector<uint16_t>& list : submeshIndices)
        list.clear();
    submeshIndices[0].resize(size_t(6) * size_t(n));
    uint16_t* const firstList = submeshIndices[0].data();
    size_t firstCount = 0;

    TextFormat base;
    base.color = color;
    base.size = fontSize;
    base.style = fontStyle;
    TextFormatStack stack(base);
    size_t nextChange = 0;
    int previous = -1, lineStart = 0, wordStart = 0;
    float x = 0.0f, y = firstLineOffset;
    const float z = 0.0f;
    float lineWidth = 0.0f, wordWidth = 0.0f, pendingSpace = 0.0f, xAtLastSpace = 0.0f, xAfterLastSpace = 0.0f, widest = 0.0f;

    auto zeroQuad = [&](int i) {
        for (int v = 0; v < 4; ++v)
            vertices[4 * i + v] = TextVertex{Vector3f(x, y, z), stack.Top().color, Vector2f(0, 0)};
    };
    auto addIndices = [&](int i, int material) {
        const size_t list = size_t(std::clamp(material, 0, submeshCount - 1));
        uint16_t* quad;
        if (list == 0)
        {
            quad = firstList + firstCount;
            firstCount += 6;
        }
        else
        {
            std::vector<uint16_t>& other = submeshIndices[list];
            const size_t at = other.size();
            other.resize(at + 6);
            quad = other.data() + at;
        }
        const uint16_t b = uint16_t(4 * i);
        quad[0] = uint16_t(b + 1);
        quad[1] = uint16_t(b + 2);
        quad[2] = b;
        quad[3] = uint16_t(b + 2);
        quad[4] = uint16_t(b + 3);
        quad[5] = b;
    };
    // The glyph request's check of one code at the format's size and style (size 0: the font's).
    auto checkGlyph = [&](int c, const TextFormat& format, CharacterInfo* own, bool isOwn) {
        if (!checkTexture || c < 32 || missing)
            return;
        const bool held = isOwn ? FontOwnGlyphInTexture(fontRef, own)
                                : FontHasCharacterInTexture(fontRef, c, format.size != 0 ? format.size : ownSize, format.style);
        missing = !held;
    };

    for (int i = 0; i <= n; ++i)
    {
        while (nextChange < changes.size() && changes[nextChange].start <= i)
        {
            const TextFormatChange& change = changes[nextChange++];
            const int from = i;
            i += change.length;
            if (i > n)
            {
                for (int k = from; k < n; ++k)
                    zeroQuad(k);
                i = n;
                nextChange = changes.size();
                break;
            }
            for (int k = from; k < i; ++k)
                zeroQuad(k);
            stack.Apply(change);
            if ((change.flags & TextFormatChange::kQuad) != 0 && (change.flags & TextFormatChange::kClosing) == 0 && i > 0)
            {
                const int j = i - 1;
                const float ascent = fontRef.m_Ascent;
                const int s = stack.Top().size != 0 ? stack.Top().size : ownSize;
                const float h = dynamic && ownSize != 0 ? float(s) / float(ownSize) * ascent : ascent;
                const ColorRGBA32 c = stack.Top().color;
                vertices[4 * j + 0] = TextVertex{Vector3f(x, y + ascent - h, z), c, Vector2f(change.x, change.y + change.height)};
                vertices[4 * j + 1] = TextVertex{Vector3f(x + h, y + ascent - h, z), c, Vector2f(change.x + change.width, change.y + change.height)};
                vertices[4 * j + 2] = TextVertex{Vector3f(x + h, y + ascent, z), c, Vector2f(change.x + change.width, change.y)};
                vertices[4 * j + 3] = TextVertex{Vector3f(x, y + ascent, z), c, Vector2f(change.x, change.y)};
                addIndices(j, stack.Top().material);
                x += round(h);
            }
        }
        positions[i] = Vector2f(x, y - firstLineOffset);
        const int c = i < n ? text.text[i] : 10;
        const TextFormat& format = stack.Top();
        // At the font's own size and style a look-up is the glyph's slot, without the override rule.
        const bool isOwn = format.style == 0 && (format.size == 0 || format.size == ownSize);
        if (c == 10)
        {
            zeroQuad(i);
            AlignLine(lineWidth, lineStart, i - lineStart + 1);
            x = 0.0f;
            y += lineHeight;
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            pendingSpace = 0.0f;
            wordStart = lineStart = i + 1;
        }
        else if (c == 32)
        {
            zeroQuad(i);
            CharacterInfo* own = isOwn ? FontFindOwnGlyph(fontRef, 32) : nullptr;
            checkGlyph(32, format, own, isOwn);
            const float s = isOwn ? (own != nullptr ? fontRef.m_Kerning * own->width : 0.0f) : FontGetCharacterWidth(fontRef, 32, format.size, format.style);
            if (pendingSpace == 0.0f)
                xAtLastSpace = x;
            pendingSpace += s;
            wordStart = i + 1;
            wordWidth = 0.0f;
            xAfterLastSpace = x + s;
            x += s;
        }
        else if (c == 9)
        {
            if (pendingSpace == 0.0f)
                xAtLastSpace = x;
            pendingSpace = 0.0f;
            const float t = tabSize > 0.0f ? tabSize * (std::floor(x / tabSize) + 1.0f) : x;
            if (wrapping && t > wordWrapWidth)
            {
                AlignLine(lineWidth, lineStart, i - lineStart);
                widest = std::max(widest, lineWidth);
                y += lineHeight;
                x = tabSize;
                lineWidth = tabSize;
                lineStart = i + 1;
            }
            else
            {
                x = t;
                lineWidth = t;
            }
            zeroQuad(i);
            wordStart = i + 1;
            wordWidth = 0.0f;
            xAfterLastSpace = x;
        }
        else
        {
            Rectf vert, uv;
            bool flipped = false;
            float advance;
            if (isOwn)
            {
                CharacterInfo* own = FontFindOwnGlyph(fontRef, c);
                checkGlyph(c, format, own, true);
                if (own != nullptr)
                {
                    vert = own->vert;
                    uv = own->uv;
                    flipped = own->flipped;
                    advance = round(fontRef.m_Kerning * own->width);
                }
                else
                {
                    vert = Rectf(0, 0, 0, 0);
                    uv = Rectf(0, 0, 0, 0);
                    advance = round(0.0f);
                }
            }
            else
            {
                checkGlyph(c, format, nullptr, false);
                advance = round(FontGetCharacterRectsAndWidth(fontRef, c, format.size, format.style, vert, uv, flipped));
            }
            vert = Rectf(round(vert.x), round(vert.y), round(vert.width), round(vert.height));
            float k = 0.0f;
            if (!fontRef.m_KerningValues.empty() && previous != -1 && FontFindKerning(fontRef, previous, c, k))
            {
                if (fontSize != 0 && ownSize != 0)
                    k = round(k * float(fontSize) / float(ownSize));
                x += k;
            }
            const ColorRGBA32 col = format.color;
            Vector2f uv0(uv.x, uv.y + uv.height), uv1(uv.x + uv.width, uv.y + uv.height), uv2(uv.x + uv.width, uv.y), uv3(uv.x, uv.y);
            if (flipped)
                std::swap(uv0, uv2);
            vertices[4 * i + 0] = TextVertex{Vector3f(x + vert.x, y - vert.y, z), col, uv0};
            vertices[4 * i + 1] = TextVertex{Vector3f(x + vert.x + vert.width, y - vert.y, z), col, uv1};
            vertices[4 * i + 2] = TextVertex{Vector3f(x + vert.x + vert.width, y - vert.y - vert.height, z), col, uv2};
            vertices[4 * i + 3] = TextVertex{Vector3f(x + vert.x, y - vert.y - vert.height, z), col, uv3};
            if (vert.width != 0.0f && vert.height != 0.0f)
                addIndices(i, format.material);
            if (wrapping && wordWrapWidth < x + advance)
            {
                if (wordStart == lineStart)
                {
                    wordStart = i;
                    wordWidth = 0.0f;
                    xAtLastSpace = xAfterLastSpace = x;
                }
                AlignLine(xAtLastSpace, lineStart, wordStart - lineStart);
                MoveCharacters(wordStart, i, -xAfterLastSpace, lineHeight);
                widest = std::max(widest, lineWidth);
                x -= xAfterLastSpace;
                lineWidth = wordWidth;
                y += lineHeight;
                lineStart = wordStart;
                xAfterLastSpace = 0.0f;
                pendingSpace = 0.0f;
            }
            wordWidth += advance;
            x += advance;
            lineWidth += pendingSpace + advance;
            pendingSpace = 0.0f;
            previous = c;
        }
    }
    submeshIndices[0].resize(firstCount);
    const float w = round(widest);
    bounds.y = firstLineOffset;
    bounds.height = y - firstLineOffset;
    switch (alignment)
    {
        case 0: bounds.x = 0.0f; bounds.width = w; break;
        case 1: bounds.x = -round(widest * 0.5f); bounds.width = w; break;
        case 2: bounds.x = -w; bounds.width = std::fabs(w); break;
        default: bounds.x = 0.0f; bounds.width = 0.0f; break;
    }
    return missing;
}

Mesh* TextGenerator::GetMesh()
{
    if (m_Mesh != nullptr)
        return m_Mesh;
    m_Mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    if (m_Mesh == nullptr)
        return nullptr;
    m_Mesh->Reset();
    m_Mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Mesh->SetHideFlags(kHideAndDontSave | kHideInspector);
    TextGeneratorFillMesh(*m_Mesh, *this, Matrix4x4f::identity());
    return m_Mesh;
}

void TextGeneratorFillMesh(Mesh& mesh, const TextGenerator& layout, const Matrix4x4f& matrix)
{
    const size_t count = layout.vertices.size();
    constexpr uint32_t kChannels = kVertexMaskPosition | kVertexMaskColor | kVertexMaskUV0;
    MeshClear(mesh, false);
    // The three channels are laid out in one allocation and written straight from the layout: what
    // the three setters would copy in, one change told to the mesh's users. An empty text, one past
    // the vertex limit and a mesh whose channels are frozen by compression go through the setters,
    // which refuse or keep them as they do for scripts.
    bool written = false;
    if (count != 0 && count < kMaxMeshVertexCount && mesh.m_StreamCompression == 0)
    {
        MeshResizeVertices(mesh, uint32_t(count), kChannels);
        StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
        StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(mesh.m_VertexData, kShaderChannelColor);
        StridedChannelIterator<Vector2f> uvs = GetVector2ChannelIterator(mesh.m_VertexData, kShaderChannelTexCoord0);
        if (!positions.IsNull() && !colors.IsNull() && !uvs.IsNull() && MeshGetVertexCount(mesh) == count)
        {
            for (size_t i = 0; i < count; ++i, ++positions, ++colors, ++uvs)
            {
                const TextVertex& v = layout.vertices[i];
                *positions = matrix.MultiplyPoint3(v.position);
                *colors = v.color;
                *uvs = v.uv;
            }
            MeshMarkChannelsWritten(mesh, kChannels);
            written = true;
        }
    }
    if (!written)
    {
        dynamic_array<Vector3f> positions(kMemGeometry);
        dynamic_array<ColorRGBA32> colors(kMemGeometry);
        dynamic_array<Vector2f> uvs(kMemGeometry);
        positions.resize_uninitialized(count);
        colors.resize_uninitialized(count);
        uvs.resize_uninitialized(count);
        for (size_t i = 0; i < count; ++i)
        {
            const TextVertex& v = layout.vertices[i];
            positions[i] = matrix.MultiplyPoint3(v.position);
            colors[i] = v.color;
            uvs[i] = v.uv;
        }
        MeshSetVertices(mesh, positions.data(), uint32_t(count));
        MeshSetColors32(mesh, colors.data(), uint32_t(count));
        MeshSetUv(mesh, 0, uvs.data(), uint32_t(count));
    }
    MeshSetSubMeshCount(mesh, uint32_t(layout.submeshIndices.size()));
    for (size_t s = 0; s < layout.submeshIndices.size(); ++s)
        MeshSetIndicesChecked(mesh, layout.submeshIndices[s].data(), uint32_t(layout.submeshIndices[s].size()), uint32_t(s), kPrimitiveTriangles,
                              kMeshIndices16Bit);
    const Rectf& b = layout.bounds;
    Vector3f corners[4] = {matrix.MultiplyPoint3(Vector3f(b.x, b.y, 0)), matrix.MultiplyPoint3(Vector3f(b.x + b.width, b.y, 0)),
                           matrix.MultiplyPoint3(Vector3f(b.x, b.y + b.height, 0)),
                           matrix.MultiplyPoint3(Vector3f(b.x + b.width, b.y + b.height, 0))};
    Vector3f lo = corners[0], hi = corners[0];
    for (const Vector3f& c : corners)
    {
        lo = Vector3f(std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z));
        hi = Vector3f(std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z));
    }
    MeshSetBounds(mesh, AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f));
}

void TextGeneratorDraw(const TextGenerator& layout, const ChannelBindings& channels)
{
    GfxDevice* device = GetGfxDevicePtr();
    DynamicVBO* vbo = device != nullptr ? device->GetDynamicVBO() : nullptr;
    size_t indexCount = 0;
    for (const std::vector<uint16_t>& indices : layout.submeshIndices)
        indexCount += indices.size();
    if (vbo == nullptr || layout.vertices.empty() || indexCount == 0)
        return;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo->GetChunk(mask, uint32_t(layout.vertices.size()), uint32_t(indexCount), kDrawIndexedTriangles, &vertexMemory, &indexMemory))
        return;
    std::copy(layout.vertices.begin(), layout.vertices.end(), static_cast<TextVertex*>(vertexMemory));
    uint16_t* out = static_cast<uint16_t*>(indexMemory);
    for (const std::vector<uint16_t>& indices : layout.submeshIndices)
        out = std::copy(indices.begin(), indices.end(), out);
    vbo->ReleaseChunk(uint32_t(layout.vertices.size()), uint32_t(indexCount));
    vbo->DrawChunk(channels);
}

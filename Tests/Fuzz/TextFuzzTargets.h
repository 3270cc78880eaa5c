#pragma once

// The entry functions of the text fuzz targets:
//   FuzzFontFace      the bytes are a font file: opened as a dynamic font's embedded face and asked
//                     for a few glyphs at a few sizes, styles and rendering modes;
//   FuzzFontRead      the bytes are one Font object's data (memory mode), read, awoken, written,
//                     read and written again to the same bytes, and its glyphs looked up;
//   FuzzRichText      the bytes are UTF-16 text: parsed for markup and laid out with a static font.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Graphics/Texture2D.h"

namespace TextFuzz
{
inline Font* NewFont()
{
    StartObjectModelForTests();
    Font* font = static_cast<Font*>(CreateObjectOfClass(kClassFont, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    return font;
}

inline int FuzzFontFace(const uint8_t* data, size_t size)
{
    Font* font = NewFont();
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 12;
    font->m_FontNames = {"Fuzz"};
    font->m_FontData.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
    font->m_FontRenderingMode = size > 0 ? data[0] % 4 : 0;
    font->AwakeAfterLoad(kDidLoadFromDisk);
    static const uint16_t kText[] = {'A', 'g', ' ', 0xE9, 0x416, 0x2014};
    for (int size : {0, 7, 40})
        for (unsigned style : {0u, 1u, 3u})
            FontRequestCharacters(*font, kText, 6, size, style, {});
    DestroyObjectNow(font);
    DestroyObjectNow(texture);
    return 0;
}

inline int FuzzFontRead(const uint8_t* data, size_t size)
{
    Font* font = NewFont();
    RecordTransferTest::ReadObjectFromBytes(data, size, *font);
    // A dynamic font would open its bytes as a face; FuzzFontFace covers that.
    if (font->IsDynamic())
        font->m_FontData.clear();
    font->AwakeAfterLoad(kDidLoadFromDisk);
    for (int code : {0, 65, 255, 256, 0x141, 0xFFFF})
        FontGetCharacterWidth(*font, code, 0, 0);
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(*font, 0, RecordTransferTest::kFuzzSink);
    Font* again = NewFont();
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *again);
    if (RecordTransferTest::WriteObjectToBytes(*again, 0, RecordTransferTest::kFuzzSink) != written)
        std::abort();
    DestroyObjectNow(font);
    DestroyObjectNow(again);
    return 0;
}

inline int FuzzRichText(const uint8_t* data, size_t size)
{
    static Font* font = [] {
        Font* made = NewFont();
        made->m_LineSpacing = 10.0f;
        for (int code = 0; code < 128; ++code)
        {
            CharacterInfo glyph;
            glyph.index = code;
            glyph.width = 6.0f;
            glyph.vert = Rectf(0, 8, 5, -8);
            made->m_CharacterRects.push_back(glyph);
        }
        made->AwakeAfterLoad(kDidLoadFromDisk);
        return made;
    }();
    std::vector<uint16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = uint16_t(data[2 * i] | data[2 * i + 1] << 8);
    const std::vector<TextFormatChange> changes = ParseRichTextTags(units.data(), int(units.size()));
    for (const TextFormatChange& change : changes)
        if (change.start < 0 || change.length < 0 || change.start >= int(units.size()))
            std::abort();
    TextGenerator layout;
    layout.font = PPtr<Font>(font->GetInstanceID());
    layout.richText = true;
    layout.wordWrapWidth = size > 0 ? float(data[0]) : 0.0f;
    layout.text.Borrow(units.data(), int(units.size()));
    layout.Generate();
    if (layout.positions.size() != layout.vertices.size() / 4)
        std::abort();
    return 0;
}
} // namespace TextFuzz

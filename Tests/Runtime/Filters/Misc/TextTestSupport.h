#pragma once

// Fonts for the text tests: a dynamic font over the system's DejaVu Sans, and a static font whose
// every glyph is a plain box with a round advance, so layouts can be checked by hand.

#include <string>

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/UTF16String.h"

namespace TextTest
{
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

template<class T>
T* Make(int classID)
{
    StartObjectModelForTests();
    T* object = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// A dynamic font of the file at `size` pixels (ascent 0, so glyph tops are baseline-relative),
// with its own glyph texture, awoken as a load awakes it.
inline Font* MakeDynamicFont(const char* file = kDejaVuSans, int size = 16)
{
    Font* font = Make<Font>(kClassFont);
    std::string bytes;
    ReadTextFile(bytes, file);
    font->m_FontData.assign(bytes.data(), bytes.data() + bytes.size());
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = size;
    font->m_FontNames = {"Test Family"};
    Texture2D* texture = Make<Texture2D>(kClassTexture2D);
    font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
    font->AwakeAfterLoad(kDidLoadFromDisk);
    return font;
}

// A static font: every code from 32 to 126 is a box 8 wide and 10 tall standing on the baseline
// with advance 10, the space advances 5; line spacing 20; the pair (A, V) kerns by -3.
inline Font* MakeBoxFont()
{
    Font* font = Make<Font>(kClassFont);
    font->m_LineSpacing = 20.0f;
    for (int code = 32; code < 127; ++code)
    {
        CharacterInfo glyph;
        glyph.index = code;
        glyph.width = code == 32 ? 5.0f : 10.0f;
        if (code != 32)
            glyph.vert = Rectf(0.0f, 10.0f, 8.0f, -10.0f);
        glyph.uv = Rectf(0.0f, 0.0f, 0.1f, 0.1f);
        font->m_CharacterRects.push_back(glyph);
    }
    font->m_KerningValues[Font::KerningPair('A', 'V')] = -3.0f;
    font->AwakeAfterLoad(kDidLoadFromDisk);
    return font;
}

inline UTF16String Text(const std::string& utf8) { return UTF16String(utf8); }
} // namespace TextTest

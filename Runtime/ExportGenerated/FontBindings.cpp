#include "Runtime/ExportGenerated/FontBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingUTF16String.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// Offsets of the managed CharacterInfo's fields inside the value, from the runtime.
struct CharacterInfoLayout
{
    int index = -1, uv = -1, vert = -1, width = -1, size = -1, style = -1, flipped = -1, valueSize = 0;
    bool valid = false;
};

const CharacterInfoLayout& CharacterLayout()
{
    static CharacterInfoLayout layout;
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetWellKnownClasses().characterInfo : nullptr;
    if (layout.valid || klass == nullptr)
        return layout;
    const int header = GetManagedLayout().objectHeaderSize;
    auto offset = [&](const char* name) {
        MonoClassField* field = mono_class_get_field_from_name(klass, name);
        return field != nullptr ? int(mono_field_get_offset(field)) - header : -1;
    };
    layout.index = offset("index");
    layout.uv = offset("uv");
    layout.vert = offset("vert");
    layout.width = offset("width");
    layout.size = offset("size");
    layout.style = offset("style");
    layout.flipped = offset("flipped");
    uint32_t alignment = 0;
    layout.valueSize = mono_class_value_size(klass, &alignment);
    layout.valid = layout.index >= 0 && layout.uv >= 0 && layout.vert >= 0 && layout.width >= 0 && layout.size >= 0 && layout.style >= 0 &&
                   layout.flipped >= 0;
    return layout;
}

template<class T>
void Put(char* value, int offset, const T& field)
{
    std::memcpy(value + offset, &field, sizeof(T));
}

template<class T>
T Take(const char* value, int offset)
{
    T field;
    std::memcpy(&field, value + offset, sizeof(T));
    return field;
}

void WriteCharacterInfo(char* value, const CharacterInfoLayout& layout, const CharacterInfo& glyph)
{
    Put(value, layout.index, glyph.index);
    Put(value, layout.uv, glyph.uv);
    Put(value, layout.vert, glyph.vert);
    Put(value, layout.width, glyph.width);
    Put(value, layout.size, glyph.size);
    Put(value, layout.style, glyph.style);
    Put(value, layout.flipped, uint8_t(glyph.flipped ? 1 : 0));
}
} // namespace

void Font_Internal_CreateFont(MonoObject* self, MonoString* name)
{
    auto* font = static_cast<Font*>(CreateObjectOfClass(kClassFont, 0, kMemFont, kCreateObjectDefault));
    if (font == nullptr)
        return;
    font->Reset();
    font->PostReset();
    font->AwakeAfterLoad(kDefaultAwakeFromLoad);
    font->SetName(name != nullptr ? ManagedStringToEngineString(name).c_str() : "");
    LinkManagedWrapper(self, font);
}

MonoObject* Font_get_material(MonoObject* self)
{
    Font* font = RequireNativeObject<Font>(self);
    return font != nullptr ? ObjectToManagedWrapper(font->m_DefaultMaterial.Get()) : nullptr;
}

void Font_set_material(MonoObject* self, MonoObject* material)
{
    if (Font* font = RequireNativeObject<Font>(self))
    {
        Material* typed = ManagedWrapperToTyped<Material>(material);
        font->m_DefaultMaterial = PPtr<Material>(typed != nullptr ? typed->GetInstanceID() : 0);
    }
}

ManagedBoolean Font_HasCharacter(MonoObject* self, uint16_t c)
{
    Font* font = RequireNativeObject<Font>(self);
    return font != nullptr && FontHasCharacter(*font, c, 0, 0) ? 1 : 0;
}

MonoArray* Font_get_fontNames(MonoObject* self)
{
    Font* font = RequireNativeObject<Font>(self);
    return font != nullptr ? StringVectorToManagedArray(font->m_FontNames) : nullptr;
}

void Font_set_fontNames(MonoObject* self, MonoArray* names)
{
    if (Font* font = RequireNativeObject<Font>(self))
        FontSetFontNames(*font, ManagedArrayToStringVector(names));
}

MonoArray* Font_get_characterInfo(MonoObject* self)
{
    Font* font = RequireNativeObject<Font>(self);
    const CharacterInfoLayout& layout = CharacterLayout();
    if (font == nullptr || !layout.valid)
        return nullptr;
    MonoArray* array = NewWellKnownArray(&WellKnownScriptClasses::characterInfo, int(font->m_CharacterRects.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < font->m_CharacterRects.size(); ++i)
        WriteCharacterInfo(reinterpret_cast<char*>(ManagedArrayElement<uint8_t>(array, 0)) + i * size_t(layout.valueSize), layout,
                           font->m_CharacterRects[i]);
    return array;
}

void Font_set_characterInfo(MonoObject* self, MonoArray* infos)
{
    Font* font = RequireNativeObject<Font>(self);
    const CharacterInfoLayout& layout = CharacterLayout();
    if (font == nullptr || !layout.valid)
        return;
    const int count = ManagedArrayLengthOrZero(infos);
    std::vector<CharacterInfo> glyphs(static_cast<size_t>(count));
    const char* data = count > 0 ? reinterpret_cast<const char*>(ManagedArrayElement<uint8_t>(infos, 0)) : nullptr;
    for (int i = 0; i < count; ++i)
    {
        const char* value = data + size_t(i) * size_t(layout.valueSize);
        CharacterInfo& glyph = glyphs[size_t(i)];
        glyph.index = Take<int32_t>(value, layout.index);
        glyph.uv = Take<Rectf>(value, layout.uv);
        glyph.vert = Take<Rectf>(value, layout.vert);
        glyph.width = Take<float>(value, layout.width);
        glyph.size = Take<int32_t>(value, layout.size);
        glyph.style = Take<int32_t>(value, layout.style);
        glyph.flipped = Take<uint8_t>(value, layout.flipped) != 0;
        glyph.lastUsedFrame = 0;
    }
    font->m_CharacterRects.swap(glyphs);
    FontRebuildGlyphLookup(*font);
}

void Font_RequestCharactersInTexture(MonoObject* self, MonoString* characters, int size, int style)
{
    Font* font = RequireNativeObject<Font>(self);
    if (font == nullptr)
        return;
    UTF16String text;
    UTF16StringBorrowScriptString(text, characters);
    FontRequestCharacters(*font, text.text, text.length, size, unsigned(style), {});
}

ManagedBoolean Font_GetCharacterInfo(MonoObject* self, uint16_t c, void* info, int size, int style)
{
    Font* font = RequireNativeObject<Font>(self);
    const CharacterInfoLayout& layout = CharacterLayout();
    if (font == nullptr || info == nullptr || !layout.valid || !FontHasCharacterInTexture(*font, c, size, unsigned(style)))
        return 0;
    CharacterInfo glyph;
    glyph.index = c;
    glyph.size = size;
    glyph.style = style;
    FontGetCharacterRects(*font, c, size, unsigned(style), glyph.vert, glyph.uv, glyph.flipped);
    glyph.width = FontGetCharacterWidth(*font, c, size, unsigned(style));
    WriteCharacterInfo(static_cast<char*>(info), layout, glyph);
    return 1;
}

namespace
{
const InternalCallEntry kFontCallEntries[] = {
    // VezerEngine.Font
    {"VezerEngine.Font::Internal_CreateFont", VEZER_ICALL(Font_Internal_CreateFont)},
    {"VezerEngine.Font::get_material", VEZER_ICALL(Font_get_material)},
    {"VezerEngine.Font::set_material", VEZER_ICALL(Font_set_material)},
    {"VezerEngine.Font::HasCharacter", VEZER_ICALL(Font_HasCharacter)},
    {"VezerEngine.Font::get_fontNames", VEZER_ICALL(Font_get_fontNames)},
    {"VezerEngine.Font::set_fontNames", VEZER_ICALL(Font_set_fontNames)},
    {"VezerEngine.Font::get_characterInfo", VEZER_ICALL(Font_get_characterInfo)},
    {"VezerEngine.Font::set_characterInfo", VEZER_ICALL(Font_set_characterInfo)},
    {"VezerEngine.Font::RequestCharactersInTexture", VEZER_ICALL(Font_RequestCharactersInTexture)},
    {"VezerEngine.Font::GetCharacterInfo", VEZER_ICALL(Font_GetCharacterInfo)},
};
} // namespace

const InternalCallTable kFontInternalCalls = kFontCallEntries;

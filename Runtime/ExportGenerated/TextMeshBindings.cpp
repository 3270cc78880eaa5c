/*
 * Connects the script properties of a text mesh to its native component. Getters read the
 * component's fields directly, apart from the font, while setters go through its methods so that
 * it can react to the change. Each call looks the component up again, and if there is none a
 * getter returns a null or zero value and a setter does nothing. The plain number properties are
 * generated by one macro; text, font, rich text and colour are written out because their values
 * need converting.
 */
#include "Runtime/ExportGenerated/TextMeshBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Serialize/SerializeMathTypes.h"

MonoString* TextMesh_get_text(MonoObject* self)
{
    TextMesh* text = RequireNativeObject<TextMesh>(self);
    return text != nullptr ? EngineStringToManagedString(text->m_Text) : nullptr;
}

void TextMesh_set_text(MonoObject* self, MonoString* value)
{
    if (TextMesh* text = RequireNativeObject<TextMesh>(self))
        text->SetText(ManagedStringToEngineString(value));
}

MonoObject* TextMesh_get_font(MonoObject* self)
{
    TextMesh* text = RequireNativeObject<TextMesh>(self);
    return text != nullptr ? ObjectToManagedWrapper(text->GetFont()) : nullptr;
}

void TextMesh_set_font(MonoObject* self, MonoObject* font)
{
    if (TextMesh* text = RequireNativeObject<TextMesh>(self))
    {
        // The component takes its font by instance ID, and 0 stands for no font.
        Font* typed = ManagedWrapperToTyped<Font>(font);
        text->SetFont(typed != nullptr ? typed->GetInstanceID() : 0);
    }
}

// Defines one getter and setter pair. Type is what the script sees and must match the header's
// declaration, field is read directly, and Stored is the type the value is converted to just
// before it goes to setter. Type() makes the getter return 0 when the component is missing.
#define VEZER_TEXTMESH_PROPERTY(Type, name, field, setter, Stored)            \
    Type TextMesh_get_##name(MonoObject* self)                                \
    {                                                                         \
        TextMesh* text = RequireNativeObject<TextMesh>(self);                 \
        return text != nullptr ? Type(text->field) : Type();                  \
    }                                                                         \
    void TextMesh_set_##name(MonoObject* self, Type value)                    \
    {                                                                         \
        if (TextMesh* text = RequireNativeObject<TextMesh>(self))             \
            text->setter(Stored(value));                                      \
    }

// Alignment and anchor are ints to the script but pass through int16_t on the way in, so only
// values from -32768 to 32767 arrive unchanged. The other properties keep their type.
VEZER_TEXTMESH_PROPERTY(int, fontSize, m_FontSize, SetFontSize, int)
VEZER_TEXTMESH_PROPERTY(int, fontStyle, m_FontStyle, SetFontStyle, int)
VEZER_TEXTMESH_PROPERTY(float, offsetZ, m_OffsetZ, SetOffsetZ, float)
VEZER_TEXTMESH_PROPERTY(int, alignment, m_Alignment, SetAlignment, int16_t)
VEZER_TEXTMESH_PROPERTY(int, anchor, m_Anchor, SetAnchor, int16_t)
VEZER_TEXTMESH_PROPERTY(float, characterSize, m_CharacterSize, SetCharacterSize, float)
VEZER_TEXTMESH_PROPERTY(float, lineSpacing, m_LineSpacing, SetLineSpacing, float)
VEZER_TEXTMESH_PROPERTY(float, tabSize, m_TabSize, SetTabSize, float)
#undef VEZER_TEXTMESH_PROPERTY

ManagedBoolean TextMesh_get_richText(MonoObject* self)
{
    TextMesh* text = RequireNativeObject<TextMesh>(self);
    // The && binds tighter than the ?:, so a missing component gives 0 just as a false flag does.
    return text != nullptr && text->m_RichText ? 1 : 0;
}

void TextMesh_set_richText(MonoObject* self, ManagedBoolean value)
{
    if (TextMesh* text = RequireNativeObject<TextMesh>(self))
        text->SetRichText(value != 0);
}

void TextMesh_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    // The component stores one byte per channel, so a read returns a multiple of 1/255: a stored
    // 128 reads as about 0.502. When the component is missing, *value is left as the caller had
    // it.
    if (TextMesh* text = RequireNativeObject<TextMesh>(self))
        *value = ColorRGBAf(text->m_Color.r / 255.0f, text->m_Color.g / 255.0f, text->m_Color.b / 255.0f, text->m_Color.a / 255.0f);
}

void TextMesh_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    // The colour is reduced to bytes here, so reading it back need not give the same number: 0.25
    // is 63.75 of 255, is stored as 64 and reads back as about 0.251.
    if (TextMesh* text = RequireNativeObject<TextMesh>(self))
        text->SetColor(ColorRGBAfToColorRGBA32(*value));
}

namespace
{
// The number accessors named here exist only through the macro above. A new property needs its
// macro line, two declarations in the header and two entries in this table.
const InternalCallEntry kTextMeshCallEntries[] = {
    // VezerEngine.TextMesh
    {"VezerEngine.TextMesh::get_text", VEZER_ICALL(TextMesh_get_text)},
    {"VezerEngine.TextMesh::set_text", VEZER_ICALL(TextMesh_set_text)},
    {"VezerEngine.TextMesh::get_font", VEZER_ICALL(TextMesh_get_font)},
    {"VezerEngine.TextMesh::set_font", VEZER_ICALL(TextMesh_set_font)},
    {"VezerEngine.TextMesh::get_fontSize", VEZER_ICALL(TextMesh_get_fontSize)},
    {"VezerEngine.TextMesh::set_fontSize", VEZER_ICALL(TextMesh_set_fontSize)},
    {"VezerEngine.TextMesh::get_fontStyle", VEZER_ICALL(TextMesh_get_fontStyle)},
    {"VezerEngine.TextMesh::set_fontStyle", VEZER_ICALL(TextMesh_set_fontStyle)},
    {"VezerEngine.TextMesh::get_offsetZ", VEZER_ICALL(TextMesh_get_offsetZ)},
    {"VezerEngine.TextMesh::set_offsetZ", VEZER_ICALL(TextMesh_set_offsetZ)},
    {"VezerEngine.TextMesh::get_alignment", VEZER_ICALL(TextMesh_get_alignment)},
    {"VezerEngine.TextMesh::set_alignment", VEZER_ICALL(TextMesh_set_alignment)},
    {"VezerEngine.TextMesh::get_anchor", VEZER_ICALL(TextMesh_get_anchor)},
    {"VezerEngine.TextMesh::set_anchor", VEZER_ICALL(TextMesh_set_anchor)},
    {"VezerEngine.TextMesh::get_characterSize", VEZER_ICALL(TextMesh_get_characterSize)},
    {"VezerEngine.TextMesh::set_characterSize", VEZER_ICALL(TextMesh_set_characterSize)},
    {"VezerEngine.TextMesh::get_lineSpacing", VEZER_ICALL(TextMesh_get_lineSpacing)},
    {"VezerEngine.TextMesh::set_lineSpacing", VEZER_ICALL(TextMesh_set_lineSpacing)},
    {"VezerEngine.TextMesh::get_tabSize", VEZER_ICALL(TextMesh_get_tabSize)},
    {"VezerEngine.TextMesh::set_tabSize", VEZER_ICALL(TextMesh_set_tabSize)},
    {"VezerEngine.TextMesh::get_richText", VEZER_ICALL(TextMesh_get_richText)},
    {"VezerEngine.TextMesh::set_richText", VEZER_ICALL(TextMesh_set_richText)},
    {"VezerEngine.TextMesh::INTERNAL_get_color", VEZER_ICALL(TextMesh_INTERNAL_get_color)},
    {"VezerEngine.TextMesh::INTERNAL_set_color", VEZER_ICALL(TextMesh_INTERNAL_set_color)},
};
} // namespace

const InternalCallTable kTextMeshInternalCalls = kTextMeshCallEntries;

// The native side of VezerEngine.GUIStyle. Instance members work on the style record the managed
// style's first field points to (a null style or record raises NullReferenceException with an
// empty message; Cleanup never raises). The static drawing and measuring members take the record
// pointer itself. Without a GUI state (no dispatcher) drawing does nothing and measuring uses a
// state of its own. Main thread (Cleanup: the finalizer thread).
#include "Runtime/ExportGenerated/GUIStyleBindings.h"

#include <cstddef>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Scripting/ConvertManagedGUIContent.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingUTF16String.h"

namespace
{
// Returns null after raising, and the raise does not leave the calling function. Each caller
// therefore has to test the result before using it.
GUIStyle* Require(MonoObject* self) { return RequireRecord<GUIStyle>(self); }

// The static members' record argument; null raises like an instance member.
GUIStyle* RequireTarget(void* target)
{
    // Raising does not end the function: the null is passed on, and the caller must stop by
    // itself. A non-null address is taken to be a GUIStyle record with no check, so scripts must
    // pass the record pointer and not the managed style.
    if (target == nullptr)
        RaiseEmptyNullReferenceException();
    return static_cast<GUIStyle*>(target);
}

// Measuring needs a state even before the GUI runs.
IMGUIState& MeasuringState()
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        return *state;
    // Built at the first measurement made without a GUI state and kept until the program ends, so
    // later ones share it. Drawing never falls back to it, since what was drawn there would reach
    // no GUI.
    static IMGUIState standalone;
    return standalone;
}

void GUIStyle_Init(MonoObject* self) { InitRecordOf<GUIStyle>(self); }
void GUIStyle_Cleanup(MonoObject* self) { CleanupRecordOf<GUIStyle>(self); }

// The source is checked first, so a null source raises and leaves self with the record it had. A
// null self returns without an exception.
void GUIStyle_InitCopy(MonoObject* self, MonoObject* other)
{
    const GUIStyle* source = Require(other);
    if (source == nullptr || self == nullptr)
        return;
    // Releases the record self may already hold; otherwise storing the new pointer below would
    // leak it.
    CleanupRecordOf<GUIStyle>(self);
    GUIStyle* record = VEZER_NEW(GUIStyle, kMemDefault)();
    // The copy is filled before it is attached, so the managed style never points to a half-filled
    // record. Afterwards each style has a record of its own, and setting a field of one leaves the
    // other alone.
    GUIStyleAssign(*record, *source);
    SetManagedRecordPointer(self, record);
}

MonoString* GUIStyle_get_name(MonoObject* self)
{
    const GUIStyle* style = Require(self);
    return style != nullptr ? EngineStringToManagedString(style->name) : nullptr;
}

void GUIStyle_set_name(MonoObject* self, MonoString* value)
{
    if (GUIStyle* style = Require(self))
        style->name = ManagedStringToEngineString(value);
}

// Indexes outside 0..7 (0..3 for offsets) raise IndexOutOfRangeException: they would point outside
// the record.
void* GUIStyle_GetStyleStatePtr(MonoObject* self, int index)
{
    // The result points into the style's own record: writing through it changes the style at once,
    // and it is valid only as long as that record lives. The caller must not free it.
    GUIStyle* style = Require(self);
    if (style == nullptr)
        return nullptr;
    // The bound comes from kStateCount while the message spells out 0 to 7, so a change to the
    // count must be carried into both messages.
    if (index < 0 || index >= GUIStyle::kStateCount)
    {
        RaiseIndexOutOfRangeException("The style state index %d is not 0 to 7", index);
        return nullptr;
    }
    return &style->states[index];
}

// Copies the whole state by value, so the source stays the caller's and may change or go away
// afterwards. This is the counterpart of GetStyleStatePtr, which shares the state and does not
// copy it.
void GUIStyle_AssignStyleState(MonoObject* self, int index, void* source)
{
    GUIStyle* style = Require(self);
    if (style == nullptr)
        return;
    // Tested before the index, so a null source together with index 9 raises
    // NullReferenceException and not IndexOutOfRangeException. The style itself is tested before
    // either.
    if (source == nullptr)
    {
        RaiseEmptyNullReferenceException();
        return;
    }
    if (index < 0 || index >= GUIStyle::kStateCount)
    {
        RaiseIndexOutOfRangeException("The style state index %d is not 0 to 7", index);
        return;
    }
    style->states[index] = *static_cast<const GUIStyleState*>(source);
}

// The one place that gives the offset numbers their meaning, shared by the getter and the
// assignment below so that both agree. It raises for a bad index itself; callers only have to test
// for null. For example, 2 gives the padding and 4 raises.
RectOffset* OffsetOf(GUIStyle& style, int index)
{
    switch (index)
    {
        case 0: return &style.border;
        case 1: return &style.margin;
        case 2: return &style.padding;
        case 3: return &style.overflow;
        default:
            RaiseIndexOutOfRangeException("The rectangle offset index %d is not 0 to 3", index);
            return nullptr;
    }
}

// Like a style state pointer, the result points into the record: it shares the style's storage and
// ends with it.
void* GUIStyle_GetRectOffsetPtr(MonoObject* self, int index)
{
    GUIStyle* style = Require(self);
    return style != nullptr ? OffsetOf(*style, index) : nullptr;
}

void GUIStyle_AssignRectOffset(MonoObject* self, int index, void* source)
{
    GUIStyle* style = Require(self);
    if (style == nullptr)
        return;
    if (source == nullptr)
    {
        RaiseEmptyNullReferenceException();
        return;
    }
    // The index is checked last, inside OffsetOf, so a null source raises first whatever the
    // index. With a bad index nothing is written.
    if (RectOffset* offset = OffsetOf(*style, index))
        *offset = *static_cast<const RectOffset*>(source);
}

// The plain fields: a getter and a setter each; the one-byte booleans store 0 or 1.
#define STYLE_FIELD(Type, name, field)                                  \
    Type GUIStyle_get_##name(MonoObject* self)                          \
    {                                                                   \
        const GUIStyle* style = Require(self);                          \
        return style != nullptr ? Type(style->field) : Type(0);         \
    }                                                                   \
    void GUIStyle_set_##name(MonoObject* self, Type value)              \
    {                                                                   \
        if (GUIStyle* style = Require(self))                            \
            style->field = static_cast<decltype(style->field)>(value);  \
    }
// The setter compares with 0 and does not cast, so a managed true of some other nonzero value, say
// 2, is still stored as 1. Code that reads the byte directly, as the layout script does, can
// therefore rely on 0 or 1.
#define STYLE_FLAG(name, field)                                         \
    ManagedBoolean GUIStyle_get_##name(MonoObject* self)                \
    {                                                                   \
        const GUIStyle* style = Require(self);                          \
        return style != nullptr && style->field != 0 ? 1 : 0;           \
    }                                                                   \
    void GUIStyle_set_##name(MonoObject* self, ManagedBoolean value)    \
    {                                                                   \
        if (GUIStyle* style = Require(self))                            \
            style->field = value != 0 ? 1 : 0;                          \
    }

// Each line makes a get and set pair under the script's name. Clipping is the one whose field is
// called differently, textClipping. The setters cast to the field's declared type and check no
// range, so an int outside an enumeration's values is stored as given.
STYLE_FIELD(int, imagePosition, imagePosition)
STYLE_FIELD(int, alignment, alignment)
STYLE_FLAG(wordWrap, wordWrap)
STYLE_FIELD(int, clipping, textClipping)
STYLE_FIELD(float, fixedWidth, fixedWidth)
STYLE_FIELD(float, fixedHeight, fixedHeight)
STYLE_FLAG(stretchWidth, stretchWidth)
STYLE_FLAG(stretchHeight, stretchHeight)
STYLE_FIELD(int, fontSize, fontSize)
STYLE_FIELD(int, fontStyle, fontStyle)
STYLE_FLAG(richText, richText)
#undef STYLE_FIELD
#undef STYLE_FLAG

// Where GUIStyle.cs's layout reads a field of the record without a call, by its number there (-1
// for none). The record holds a std::string, so offsetof is conditionally supported; GCC gives the
// offsets of its members' layout, which is what the script reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
int GUIStyle_GetRecordFieldOffset(int field)
{
    // The numbers are an agreement with GUIStyle.cs and must change on both sides together. The
    // offsets come from the compiler, so reordering the record's fields needs no change here. The
    // result counts bytes from the start of the record, the address that the managed style holds.
    switch (field)
    {
        case 0: return int(offsetof(GUIStyle, fixedWidth));
        case 1: return int(offsetof(GUIStyle, fixedHeight));
        case 2: return int(offsetof(GUIStyle, stretchWidth));
        case 3: return int(offsetof(GUIStyle, stretchHeight));
        case 4: return int(offsetof(GUIStyle, wordWrap));
        case 5: return int(offsetof(GUIStyle, imagePosition));
        case 6: return int(offsetof(GUIStyle, padding));
        default: return -1;
    }
}
// The script reads raw bytes at these offsets, so a field that changed its width would be misread
// without any error; the build stops here instead. StretchHeight and wordWrap are read in the same
// way as stretchWidth and have to keep their width too.
static_assert(sizeof(GUIStyle::fixedWidth) == 4 && sizeof(GUIStyle::stretchWidth) == 1 && sizeof(GUIStyle::imagePosition) == 4);
// The layout's kept sizes compare the fixed sizes as one eight-byte value and the padding as two.
static_assert(offsetof(GUIStyle, fixedHeight) == offsetof(GUIStyle, fixedWidth) + 4 && sizeof(RectOffset) == 16);
#pragma GCC diagnostic pop

// Writes zeros when the lookup fails, so the output is set on both paths, unlike the GUIText
// getters that leave it alone.
void GUIStyle_INTERNAL_get_contentOffset(MonoObject* self, Vector2f* value)
{
    const GUIStyle* style = Require(self);
    *value = style != nullptr ? style->contentOffset : Vector2f(0, 0);
}

void GUIStyle_INTERNAL_set_contentOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIStyle* style = Require(self))
        style->contentOffset = *value;
}

// Reads the record's clipOffset, which is separate from the contentOffset above; setting one does
// not touch the other.
void GUIStyle_INTERNAL_get_Internal_clipOffset(MonoObject* self, Vector2f* value)
{
    const GUIStyle* style = Require(self);
    *value = style != nullptr ? style->clipOffset : Vector2f(0, 0);
}

void GUIStyle_INTERNAL_set_Internal_clipOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIStyle* style = Require(self))
        style->clipOffset = *value;
}

// Keeps the font's instance ID in the record and not a pointer. Nothing here checks that the
// object is a font; GetFontInternal does that when it reads the ID back.
void GUIStyle_SetFontInternal(MonoObject* self, MonoObject* font)
{
    if (GUIStyle* style = Require(self))
        style->font = ManagedWrapperInstanceID(font);
}

MonoObject* GUIStyle_GetFontInternal(MonoObject* self)
{
    const GUIStyle* style = Require(self);
    // An ID of 0 means that the style names no font of its own, so there is nothing to look up.
    if (style == nullptr || style->font == 0)
        return nullptr;
    // The ID is resolved anew at each call, and the cast turns an object that is not a Font into
    // null before it is wrapped.
    return ObjectToManagedWrapper(DynamicObjectCast<Font>(DereferencePPtr(style->font)));
}

// The position, the flags and the target travel in one argument block, which is read without a
// null test; only the target inside it is checked.
void GUIStyle_Internal_Draw(MonoObject* content, const GUIStyleDrawArguments* arguments)
{
    // Checked ahead of the GUI state, so a null target raises even when there is no GUI to draw
    // into. The other drawing calls keep the same order.
    const GUIStyle* style = RequireTarget(arguments->target);
    IMGUIState* state = GetIMGUIStatePtr();
    // Two different reasons to stop: a null style has already raised, while a missing state is
    // ignored.
    if (style == nullptr || state == nullptr)
        return;
    GUIStyleDraw(*style, *state, arguments->position, ConvertManagedGUIContent(content), arguments->isHover != 0, arguments->isActive != 0,
                 arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

// Takes a control ID where Internal_Draw takes hover, active and focus flags: the caller passes
// only whether the control is on, and the rest is left to the drawing code, which gets the ID
// together with the state.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* target, const Rectf* position, MonoObject* content, int controlID, ManagedBoolean on)
{
    const GUIStyle* style = RequireTarget(target);
    IMGUIState* state = GetIMGUIStatePtr();
    if (style == nullptr || state == nullptr)
        return;
    GUIStyleDraw2(*style, *state, *position, ConvertManagedGUIContent(content), controlID, on != 0);
}

// Needs neither a style nor a GUI state, so it can be called at any time.
float GUIStyle_Internal_GetCursorFlashOffset() { return GUIStyleGetCursorFlashOffset(); }

// The index is a position in the content's text. It and the colour are passed on unchecked, and
// the colour pointer must not be null.
void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* target, const Rectf* position, MonoObject* content, int index, const ColorRGBAf* color)
{
    const GUIStyle* style = RequireTarget(target);
    IMGUIState* state = GetIMGUIStatePtr();
    if (style == nullptr || state == nullptr)
        return;
    GUIStyleDrawCursor(*style, *state, *position, ConvertManagedGUIContent(content), index, *color);
}

// Works like Internal_Draw with its own argument block, which adds the two ends of the selection,
// its colours and the composition flag. The ends are passed on in the order given; they are
// neither sorted nor clamped here.
void GUIStyle_Internal_DrawWithTextSelection(MonoObject* content, const GUIStyleDrawWithTextSelectionArguments* arguments)
{
    const GUIStyle* style = RequireTarget(arguments->target);
    IMGUIState* state = GetIMGUIStatePtr();
    if (style == nullptr || state == nullptr)
        return;
    GUIStyleDrawWithTextSelection(*style, *state, arguments->position, ConvertManagedGUIContent(content), arguments->isHover != 0,
                                  arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0,
                                  arguments->drawSelectionAsComposition != 0, arguments->firstPos, arguments->lastPos, arguments->cursorColor,
                                  arguments->selectionColor);
}

// Null or an object that is not a Font is passed on as null. This takes the typed pointer, whereas
// SetFontInternal stores an ID in a single style's record.
void GUIStyle_SetDefaultFont(MonoObject* font) { GUIStyleSetDefaultFont(ManagedWrapperToTyped<Font>(font)); }

// Turns a text index into a pixel position. The content is converted only once the target is known
// to be valid, because the ?: evaluates just one branch; a null target gives (0, 0) after raising.
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* target, const Rectf* position, MonoObject* content, int index, Vector2f* result)
{
    const GUIStyle* style = RequireTarget(target);
    *result = style != nullptr ? GUIStyleGetCursorPixelPosition(*style, MeasuringState(), *position, ConvertManagedGUIContent(content), index)
                               : Vector2f(0, 0);
}

// The way back from GetCursorPixelPosition: a point within the position rectangle's space goes in
// and a text index comes out. A null target also gives 0, which is a valid index, so only the
// exception tells the two apart.
int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(void* target, const Rectf* position, MonoObject* content, const Vector2f* point)
{
    const GUIStyle* style = RequireTarget(target);
    return style != nullptr ? GUIStyleGetCursorStringIndex(*style, MeasuringState(), *position, ConvertManagedGUIContent(content), *point) : 0;
}

// Measures a bare string and not a content object, and passes no GUI state on, so it does not
// touch the measuring state.
int GUIStyle_Internal_GetNumCharactersThatFitWithinWidth(void* target, MonoString* text, float width)
{
    const GUIStyle* style = RequireTarget(target);
    if (style == nullptr)
        return 0;
    // A local that lives for this one call. It is filled only after the target test, so a null
    // target never looks at the text.
    UTF16String units;
    UTF16StringBorrowScriptString(units, text);
    return GUIStyleGetNumCharactersThatFitWithinWidth(*style, units, width);
}

// Depends on the style alone: no content, width or GUI state goes into it.
float GUIStyle_Internal_GetLineHeight(void* target)
{
    const GUIStyle* style = RequireTarget(target);
    return style != nullptr ? GUIStyleGetLineHeight(*style) : 0.0f;
}

// Measures without a width limit; where the width is already known, Internal_CalcHeight takes it
// as an argument.
void GUIStyle_Internal_CalcSize(void* target, MonoObject* content, Vector2f* result)
{
    const GUIStyle* style = RequireTarget(target);
    *result = style != nullptr ? GUIStyleCalcSize(*style, MeasuringState(), ConvertManagedGUIContent(content)) : Vector2f(0, 0);
}

// The layout's measurement: the size, and whether it may be kept while the style's fixed sizes,
// image position and padding, the content's text and image and the texture size count stay. A
// null content is never kept: each measurement logs it.
ManagedBoolean GUIStyle_Internal_CalcLayoutSize(void* target, MonoObject* content, Vector2f* result)
{
    const GUIStyle* style = RequireTarget(target);
    if (style == nullptr)
    {
        *result = Vector2f(0, 0);
        return 0;
    }
    // Converted once and used for both the size and the test below, so that the answer about
    // keeping the size concerns the very content that was measured.
    const GUIContent& converted = ConvertManagedGUIContent(content);
    *result = GUIStyleCalcSize(*style, MeasuringState(), converted);
    // The null test looks at the managed argument, since the converted content exists even for a
    // null one. With 0 the size is still valid for this pass, but the script must measure again
    // next time.
    return content != nullptr && GUIStyleSizeReadsOnlyTheImage(*style, converted) ? 1 : 0;
}

// Hands out the address and not the number, so the script can compare the count with the one it
// noted when it kept a size, without a call each time. The address must therefore stay the same
// and stay readable while scripts run.
const void* GUIStyle_Internal_GetTextureSizeCountAddress() { return GetTextureSizeCountAddress(); }

// The width is an input here and the height the only result, so it fits a layout that settles
// widths before heights. Like Internal_CalcSize it works without a GUI state.
float GUIStyle_Internal_CalcHeight(void* target, MonoObject* content, float width)
{
    const GUIStyle* style = RequireTarget(target);
    return style != nullptr ? GUIStyleCalcHeight(*style, MeasuringState(), ConvertManagedGUIContent(content), width) : 0.0f;
}

void GUIStyle_Internal_CalcMinMaxWidth(void* target, MonoObject* content, float* minWidth, float* maxWidth)
{
    const GUIStyle* style = RequireTarget(target);
    *minWidth = *maxWidth = 0.0f;
    // Both outputs were zeroed above, so they are defined even after a null target. The measuring
    // function then receives them by reference and needs no GUI state.
    if (style != nullptr)
        GUIStyleCalcMinMaxWidth(*style, ConvertManagedGUIContent(content), *minWidth, *maxWidth);
}

// Twenty-two of these names, from get_imagePosition to set_richText apart from the two offset
// pairs, are made by the field and flag macros above, so their definitions cannot be found by
// searching for the full name.
const InternalCallEntry kGUIStyleCallEntries[] = {
    // VezerEngine.GUIStyle
    {"VezerEngine.GUIStyle::Init", VEZER_ICALL(GUIStyle_Init)},
    {"VezerEngine.GUIStyle::InitCopy", VEZER_ICALL(GUIStyle_InitCopy)},
    {"VezerEngine.GUIStyle::Cleanup", VEZER_ICALL(GUIStyle_Cleanup)},
    {"VezerEngine.GUIStyle::get_name", VEZER_ICALL(GUIStyle_get_name)},
    {"VezerEngine.GUIStyle::set_name", VEZER_ICALL(GUIStyle_set_name)},
    {"VezerEngine.GUIStyle::GetStyleStatePtr", VEZER_ICALL(GUIStyle_GetStyleStatePtr)},
    {"VezerEngine.GUIStyle::AssignStyleState", VEZER_ICALL(GUIStyle_AssignStyleState)},
    {"VezerEngine.GUIStyle::GetRectOffsetPtr", VEZER_ICALL(GUIStyle_GetRectOffsetPtr)},
    {"VezerEngine.GUIStyle::AssignRectOffset", VEZER_ICALL(GUIStyle_AssignRectOffset)},
    {"VezerEngine.GUIStyle::GetRecordFieldOffset", VEZER_ICALL(GUIStyle_GetRecordFieldOffset)},
    {"VezerEngine.GUIStyle::get_imagePosition", VEZER_ICALL(GUIStyle_get_imagePosition)},
    {"VezerEngine.GUIStyle::set_imagePosition", VEZER_ICALL(GUIStyle_set_imagePosition)},
    {"VezerEngine.GUIStyle::get_alignment", VEZER_ICALL(GUIStyle_get_alignment)},
    {"VezerEngine.GUIStyle::set_alignment", VEZER_ICALL(GUIStyle_set_alignment)},
    {"VezerEngine.GUIStyle::get_wordWrap", VEZER_ICALL(GUIStyle_get_wordWrap)},
    {"VezerEngine.GUIStyle::set_wordWrap", VEZER_ICALL(GUIStyle_set_wordWrap)},
    {"VezerEngine.GUIStyle::get_clipping", VEZER_ICALL(GUIStyle_get_clipping)},
    {"VezerEngine.GUIStyle::set_clipping", VEZER_ICALL(GUIStyle_set_clipping)},
    {"VezerEngine.GUIStyle::INTERNAL_get_contentOffset", VEZER_ICALL(GUIStyle_INTERNAL_get_contentOffset)},
    {"VezerEngine.GUIStyle::INTERNAL_set_contentOffset", VEZER_ICALL(GUIStyle_INTERNAL_set_contentOffset)},
    {"VezerEngine.GUIStyle::INTERNAL_get_Internal_clipOffset", VEZER_ICALL(GUIStyle_INTERNAL_get_Internal_clipOffset)},
    {"VezerEngine.GUIStyle::INTERNAL_set_Internal_clipOffset", VEZER_ICALL(GUIStyle_INTERNAL_set_Internal_clipOffset)},
    {"VezerEngine.GUIStyle::get_fixedWidth", VEZER_ICALL(GUIStyle_get_fixedWidth)},
    {"VezerEngine.GUIStyle::set_fixedWidth", VEZER_ICALL(GUIStyle_set_fixedWidth)},
    {"VezerEngine.GUIStyle::get_fixedHeight", VEZER_ICALL(GUIStyle_get_fixedHeight)},
    {"VezerEngine.GUIStyle::set_fixedHeight", VEZER_ICALL(GUIStyle_set_fixedHeight)},
    {"VezerEngine.GUIStyle::get_stretchWidth", VEZER_ICALL(GUIStyle_get_stretchWidth)},
    {"VezerEngine.GUIStyle::set_stretchWidth", VEZER_ICALL(GUIStyle_set_stretchWidth)},
    {"VezerEngine.GUIStyle::get_stretchHeight", VEZER_ICALL(GUIStyle_get_stretchHeight)},
    {"VezerEngine.GUIStyle::set_stretchHeight", VEZER_ICALL(GUIStyle_set_stretchHeight)},
    {"VezerEngine.GUIStyle::get_fontSize", VEZER_ICALL(GUIStyle_get_fontSize)},
    {"VezerEngine.GUIStyle::set_fontSize", VEZER_ICALL(GUIStyle_set_fontSize)},
    {"VezerEngine.GUIStyle::get_fontStyle", VEZER_ICALL(GUIStyle_get_fontStyle)},
    {"VezerEngine.GUIStyle::set_fontStyle", VEZER_ICALL(GUIStyle_set_fontStyle)},
    {"VezerEngine.GUIStyle::get_richText", VEZER_ICALL(GUIStyle_get_richText)},
    {"VezerEngine.GUIStyle::set_richText", VEZER_ICALL(GUIStyle_set_richText)},
    {"VezerEngine.GUIStyle::SetFontInternal", VEZER_ICALL(GUIStyle_SetFontInternal)},
    {"VezerEngine.GUIStyle::GetFontInternal", VEZER_ICALL(GUIStyle_GetFontInternal)},
    {"VezerEngine.GUIStyle::Internal_Draw", VEZER_ICALL(GUIStyle_Internal_Draw)},
    {"VezerEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", VEZER_ICALL(GUIStyle_INTERNAL_CALL_Internal_Draw2)},
    {"VezerEngine.GUIStyle::Internal_GetCursorFlashOffset", VEZER_ICALL(GUIStyle_Internal_GetCursorFlashOffset)},
    {"VezerEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor", VEZER_ICALL(GUIStyle_INTERNAL_CALL_Internal_DrawCursor)},
    {"VezerEngine.GUIStyle::Internal_DrawWithTextSelection", VEZER_ICALL(GUIStyle_Internal_DrawWithTextSelection)},
    {"VezerEngine.GUIStyle::SetDefaultFont", VEZER_ICALL(GUIStyle_SetDefaultFont)},
    {"VezerEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition", VEZER_ICALL(GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition)},
    {"VezerEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex", VEZER_ICALL(GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex)},
    {"VezerEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth", VEZER_ICALL(GUIStyle_Internal_GetNumCharactersThatFitWithinWidth)},
    {"VezerEngine.GUIStyle::Internal_GetLineHeight", VEZER_ICALL(GUIStyle_Internal_GetLineHeight)},
    {"VezerEngine.GUIStyle::Internal_CalcSize", VEZER_ICALL(GUIStyle_Internal_CalcSize)},
    {"VezerEngine.GUIStyle::Internal_CalcLayoutSize", VEZER_ICALL(GUIStyle_Internal_CalcLayoutSize)},
    {"VezerEngine.GUIStyle::Internal_GetTextureSizeCountAddress", VEZER_ICALL(GUIStyle_Internal_GetTextureSizeCountAddress)},
    {"VezerEngine.GUIStyle::Internal_CalcHeight", VEZER_ICALL(GUIStyle_Internal_CalcHeight)},
    {"VezerEngine.GUIStyle::Internal_CalcMinMaxWidth", VEZER_ICALL(GUIStyle_Internal_CalcMinMaxWidth)},
};
// Catches an entry that was dropped or added by accident; whoever changes the table on purpose
// must change the number too. It counts entries only and does not notice a misspelt name or a
// function paired with the wrong one.
static_assert(sizeof(kGUIStyleCallEntries) / sizeof(kGUIStyleCallEntries[0]) == 53, "GUIStyle has 53 internal calls");
} // namespace

// Stands outside the unnamed namespace, unlike the entries it refers to, since this table is how
// the functions above become known to the rest of the program.
const InternalCallTable kGUIStyleInternalCalls = kGUIStyleCallEntries;

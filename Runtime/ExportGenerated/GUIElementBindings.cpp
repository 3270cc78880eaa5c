/*
 * Lets scripts read and change the legacy GUI components and hit-test them. A call first turns the
 * managed self into its native component; if that fails, it returns null, zero or nothing after
 * the exception was raised. Otherwise it reads or writes the component directly, turning objects
 * into managed wrappers on the way out and back into typed pointers or instance IDs on the way in.
 * Two calls do more than pass a value: reading a text's material can replace the one it holds, and
 * reading a texture's border builds a new managed object. The table at the end ties the functions
 * to their managed names.
 */
#include "Runtime/ExportGenerated/GUIElementBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// The camera's pixel rectangle, or the window's size at (0, 0) without a camera.
Rectf CameraRectOrWindow(MonoObject* camera)
{
    // A null camera and a wrapper of another class both come out as null here and fall through to
    // the window, so a wrong argument raises nothing.
    if (Camera* typed = ManagedWrapperToTyped<Camera>(camera))
        return typed->GetPixelRect(true);
    CameraManager* manager = GetCameraManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    // Only the size is taken over and the window's own position is dropped: a window at (100, 50)
    // of 800 by 600 gives (0, 0, 800, 600). Without a camera manager the result is an empty
    // rectangle at the origin.
    return Rectf(0, 0, window.width, window.height);
}
} // namespace

// Only x and y of the position count; z is dropped. The point must be in the same pixel space as
// the rectangle from CameraRectOrWindow, against which the element is tested.
ManagedBoolean GUIElement_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition, MonoObject* camera)
{
    GUIElement* element = RequireNativeObject<GUIElement>(self);
    // The raising lookup still returns to this function, with null, so the early return is needed
    // before the element is dereferenced.
    if (element == nullptr)
        return 0;
    return GUIElementHitTest(*element, Vector2f(screenPosition->x, screenPosition->y), CameraRectOrWindow(camera)) ? 1 : 0;
}

// Uses the same reference rectangle as the hit test, so for the same camera argument the two calls
// measure against the same area.
Rectf GUIElement_GetScreenRect(MonoObject* self, MonoObject* camera)
{
    GUIElement* element = RequireNativeObject<GUIElement>(self);
    return element != nullptr ? element->GetScreenRect(CameraRectOrWindow(camera)) : Rectf(0, 0, 0, 0);
}

// Unlike the element's hit test this takes no camera argument: the layer alone decides which
// element lies under the point. The native hit is then exchanged for its managed wrapper, and z is
// again ignored.
MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition)
{
    GUILayer* layer = RequireNativeObject<GUILayer>(self);
    if (layer == nullptr)
        return nullptr;
    return ObjectToManagedWrapper(GUILayerHitTest(*layer, Vector2f(screenPosition->x, screenPosition->y)));
}

MonoString* GUIText_get_text(MonoObject* self)
{
    GUIText* text = RequireNativeObject<GUIText>(self);
    return text != nullptr ? EngineStringToManagedString(text->m_Text) : nullptr;
}

void GUIText_set_text(MonoObject* self, MonoString* value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        text->m_Text = ManagedStringToEngineString(value);
}

// A getter with a side effect: the text may hold another material afterwards than before the call.
// Use GetMaterial on the native component where the material should only be looked at.
MonoObject* GUIText_get_material(MonoObject* self)
{
    GUIText* text = RequireNativeObject<GUIText>(self);
    if (text == nullptr)
        return nullptr;
    Material* material = text->GetMaterial();
    // "Font.mat", the built-in font's material.
    if (material == nullptr)
        material = ResourceManager::GetBuiltinResource<Material>("Arial.ttf");
    // May return another material than the one passed in, made for this text. Storing its ID lets
    // the next read start from that instance and not from the shared material again.
    Material* instance = GetInstantiatedMaterial(material, text);
    // An unchanged material is not stored again. If no instance came back although there was a
    // material, 0 is stored, which leaves the text without one.
    if (instance != material)
        text->SetMaterial(instance != nullptr ? instance->GetInstanceID() : 0);
    return ObjectToManagedWrapper(instance);
}

// Stores the given material's instance ID as it is and makes no instance; that is left to the next
// get_material. Null or an object of another class stores 0, meaning none.
void GUIText_set_material(MonoObject* self, MonoObject* material)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
    {
        Material* typed = ManagedWrapperToTyped<Material>(material);
        text->SetMaterial(typed != nullptr ? typed->GetInstanceID() : 0);
    }
}

// For a dead component the output is left untouched, so the caller's variable keeps what it held.
// The GUIText and GUITexture getters below that write through a pointer do the same.
void GUIText_Internal_GetPixelOffset(MonoObject* self, Vector2f* value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        *value = text->m_PixelOffset;
}

void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        text->m_PixelOffset = *value;
}

MonoObject* GUIText_get_font(MonoObject* self)
{
    GUIText* text = RequireNativeObject<GUIText>(self);
    return text != nullptr ? ObjectToManagedWrapper(text->GetFont()) : nullptr;
}

// The font is kept by instance ID and not by pointer, so the text does not hold an address that
// could go stale. 0 stands for no font.
void GUIText_set_font(MonoObject* self, MonoObject* font)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
    {
        Font* typed = ManagedWrapperToTyped<Font>(font);
        text->SetFont(typed != nullptr ? typed->GetInstanceID() : 0);
    }
}

// Makes a getter and a setter for one plain field. Type is what the script sees and Stored what
// the setter converts to before the assignment, so a narrower Stored cuts the value without a
// range check. A failed lookup gives Type(), which is 0.
#define VEZER_GUITEXT_PROPERTY(Type, name, field, Stored)                     \
    Type GUIText_get_##name(MonoObject* self)                                 \
    {                                                                         \
        GUIText* text = RequireNativeObject<GUIText>(self);                   \
        return text != nullptr ? Type(text->field) : Type();                  \
    }                                                                         \
    void GUIText_set_##name(MonoObject* self, Type value)                     \
    {                                                                         \
        if (GUIText* text = RequireNativeObject<GUIText>(self))               \
            text->field = Stored(value);                                      \
    }

// Alignment and anchor are narrowed to 16 bits, so only values from -32768 to 32767 survive a set
// and a get: 70000 would come back as 4464. The other four properties keep the script's own type.
VEZER_GUITEXT_PROPERTY(int, alignment, m_Alignment, int16_t)
VEZER_GUITEXT_PROPERTY(int, anchor, m_Anchor, int16_t)
VEZER_GUITEXT_PROPERTY(float, lineSpacing, m_LineSpacing, float)
VEZER_GUITEXT_PROPERTY(float, tabSize, m_TabSize, float)
VEZER_GUITEXT_PROPERTY(int, fontSize, m_FontSize, int)
VEZER_GUITEXT_PROPERTY(int, fontStyle, m_FontStyle, int)
#undef VEZER_GUITEXT_PROPERTY

ManagedBoolean GUIText_get_richText(MonoObject* self)
{
    GUIText* text = RequireNativeObject<GUIText>(self);
    return text != nullptr && text->m_RichText ? 1 : 0;
}

void GUIText_set_richText(MonoObject* self, ManagedBoolean value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        text->m_RichText = value != 0;
}

// The colour is kept as bytes, so a read need not return exactly what was set: 0.25 is stored as
// 64 (63.75 rounded) and comes back as about 0.251.
void GUIText_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        *value = ColorRGBA32ToColorRGBAf(text->m_Color);
}

void GUIText_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (GUIText* text = RequireNativeObject<GUIText>(self))
        text->m_Color = ColorRGBAfToColorRGBA32(*value);
}

// Goes through the component's accessors in both directions, with no byte conversion at this
// level, unlike GUIText's colour, which is converted here.
void GUITexture_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    if (GUITexture* texture = RequireNativeObject<GUITexture>(self))
        *value = texture->GetColor();
}

void GUITexture_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (GUITexture* texture = RequireNativeObject<GUITexture>(self))
        texture->SetColor(*value);
}

MonoObject* GUITexture_get_texture(MonoObject* self)
{
    GUITexture* texture = RequireNativeObject<GUITexture>(self);
    return texture != nullptr ? ObjectToManagedWrapper(texture->GetTexture()) : nullptr;
}

// Passes the typed pointer itself where the font and material setters pass an ID. Null and objects
// that are not textures both arrive as null.
void GUITexture_set_texture(MonoObject* self, MonoObject* value)
{
    if (GUITexture* texture = RequireNativeObject<GUITexture>(self))
        texture->SetTexture(ManagedWrapperToTyped<Texture>(value));
}

void GUITexture_INTERNAL_get_pixelInset(MonoObject* self, Rectf* value)
{
    if (GUITexture* texture = RequireNativeObject<GUITexture>(self))
        *value = texture->m_PixelInset;
}

void GUITexture_INTERNAL_set_pixelInset(MonoObject* self, const Rectf* value)
{
    if (GUITexture* texture = RequireNativeObject<GUITexture>(self))
        texture->m_PixelInset = *value;
}

// Each call builds a new managed offset filled from the four border fields. Changing the returned
// object does not change the texture: a script that sets left to 5 on it must assign the offset
// back through set_border.
MonoObject* GUITexture_get_border(MonoObject* self)
{
    GUITexture* texture = RequireNativeObject<GUITexture>(self);
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetWellKnownClasses().rectOffset : nullptr;
    // The lookup above has already raised for a dead component. A missing scripting manager or
    // class returns null without an exception.
    if (texture == nullptr || klass == nullptr)
        return nullptr;
    // The managed object comes before the native record, so that a failure here leaves no record
    // behind without an owner.
    MonoObject* border = NewManagedObject(klass);
    if (border == nullptr)
        return nullptr;
    // A copy that belongs to the new offset, which frees it at its clean-up.
    RectOffset* record = VEZER_NEW(RectOffset, kMemDefault)();
    record->left = texture->m_LeftBorder;
    record->right = texture->m_RightBorder;
    record->top = texture->m_TopBorder;
    record->bottom = texture->m_BottomBorder;
    // Hands the record over only once all four sides are set. From here on the managed object owns
    // it, so it must be neither freed nor kept here.
    SetManagedRecordPointer(border, record);
    return border;
}

void GUITexture_set_border(MonoObject* self, MonoObject* border)
{
    GUITexture* texture = RequireNativeObject<GUITexture>(self);
    if (texture == nullptr)
        return;
    // A null offset and an offset without a record are treated alike: both raise, and the border
    // keeps its old values.
    const RectOffset* record = border != nullptr ? static_cast<const RectOffset*>(ManagedRecordPointer(border)) : nullptr;
    if (record == nullptr)
    {
        RaiseNullReferenceException("%s", "");
        return;
    }
    // Copies the four numbers and not the pointer, so the record stays with the script's offset,
    // and later changes to that offset do not reach the texture.
    texture->m_LeftBorder = record->left;
    texture->m_RightBorder = record->right;
    texture->m_TopBorder = record->top;
    texture->m_BottomBorder = record->bottom;
}

namespace
{
// The alignment, anchor, lineSpacing, tabSize, fontSize and fontStyle names come from the property
// macro above, so a search for their definitions finds only its uses. A property added there also
// needs its two entries here and its declarations in the header.
const InternalCallEntry kGUIElementCallEntries[] = {
    // VezerEngine.GUIElement
    {"VezerEngine.GUIElement::INTERNAL_CALL_HitTest", VEZER_ICALL(GUIElement_INTERNAL_CALL_HitTest)},
    {"VezerEngine.GUIElement::GetScreenRect", VEZER_ICALL(GUIElement_GetScreenRect)},

    // VezerEngine.GUILayer
    {"VezerEngine.GUILayer::INTERNAL_CALL_HitTest", VEZER_ICALL(GUILayer_INTERNAL_CALL_HitTest)},

    // VezerEngine.GUIText
    {"VezerEngine.GUIText::get_text", VEZER_ICALL(GUIText_get_text)},
    {"VezerEngine.GUIText::set_text", VEZER_ICALL(GUIText_set_text)},
    {"VezerEngine.GUIText::get_material", VEZER_ICALL(GUIText_get_material)},
    {"VezerEngine.GUIText::set_material", VEZER_ICALL(GUIText_set_material)},
    {"VezerEngine.GUIText::Internal_GetPixelOffset", VEZER_ICALL(GUIText_Internal_GetPixelOffset)},
    {"VezerEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset", VEZER_ICALL(GUIText_INTERNAL_CALL_Internal_SetPixelOffset)},
    {"VezerEngine.GUIText::get_font", VEZER_ICALL(GUIText_get_font)},
    {"VezerEngine.GUIText::set_font", VEZER_ICALL(GUIText_set_font)},
    {"VezerEngine.GUIText::get_alignment", VEZER_ICALL(GUIText_get_alignment)},
    {"VezerEngine.GUIText::set_alignment", VEZER_ICALL(GUIText_set_alignment)},
    {"VezerEngine.GUIText::get_anchor", VEZER_ICALL(GUIText_get_anchor)},
    {"VezerEngine.GUIText::set_anchor", VEZER_ICALL(GUIText_set_anchor)},
    {"VezerEngine.GUIText::get_lineSpacing", VEZER_ICALL(GUIText_get_lineSpacing)},
    {"VezerEngine.GUIText::set_lineSpacing", VEZER_ICALL(GUIText_set_lineSpacing)},
    {"VezerEngine.GUIText::get_tabSize", VEZER_ICALL(GUIText_get_tabSize)},
    {"VezerEngine.GUIText::set_tabSize", VEZER_ICALL(GUIText_set_tabSize)},
    {"VezerEngine.GUIText::get_fontSize", VEZER_ICALL(GUIText_get_fontSize)},
    {"VezerEngine.GUIText::set_fontSize", VEZER_ICALL(GUIText_set_fontSize)},
    {"VezerEngine.GUIText::get_fontStyle", VEZER_ICALL(GUIText_get_fontStyle)},
    {"VezerEngine.GUIText::set_fontStyle", VEZER_ICALL(GUIText_set_fontStyle)},
    {"VezerEngine.GUIText::get_richText", VEZER_ICALL(GUIText_get_richText)},
    {"VezerEngine.GUIText::set_richText", VEZER_ICALL(GUIText_set_richText)},
    {"VezerEngine.GUIText::INTERNAL_get_color", VEZER_ICALL(GUIText_INTERNAL_get_color)},
    {"VezerEngine.GUIText::INTERNAL_set_color", VEZER_ICALL(GUIText_INTERNAL_set_color)},

    // VezerEngine.GUITexture
    {"VezerEngine.GUITexture::INTERNAL_get_color", VEZER_ICALL(GUITexture_INTERNAL_get_color)},
    {"VezerEngine.GUITexture::INTERNAL_set_color", VEZER_ICALL(GUITexture_INTERNAL_set_color)},
    {"VezerEngine.GUITexture::get_texture", VEZER_ICALL(GUITexture_get_texture)},
    {"VezerEngine.GUITexture::set_texture", VEZER_ICALL(GUITexture_set_texture)},
    {"VezerEngine.GUITexture::INTERNAL_get_pixelInset", VEZER_ICALL(GUITexture_INTERNAL_get_pixelInset)},
    {"VezerEngine.GUITexture::INTERNAL_set_pixelInset", VEZER_ICALL(GUITexture_INTERNAL_set_pixelInset)},
    {"VezerEngine.GUITexture::get_border", VEZER_ICALL(GUITexture_get_border)},
    {"VezerEngine.GUITexture::set_border", VEZER_ICALL(GUITexture_set_border)},
};
} // namespace

const InternalCallTable kGUIElementInternalCalls = kGUIElementCallEntries;

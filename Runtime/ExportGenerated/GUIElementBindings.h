#pragma once

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The native side of VezerEngine.GUIElement, GUILayer, GUIText and GUITexture. Every instance
// member takes its component with the raising lookup (a dead one raises NullReferenceException
// with an empty message); object arguments of another class count as none. The GUIElement calls
// measure against the camera's pixel rectangle, or without a camera the whole window. The GUIText
// setters store their field and trigger nothing; its colour is clamped to 0..1 (NaN 0) and rounded
// to bytes. Main thread.
ManagedBoolean GUIElement_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition, MonoObject* camera);
Rectf GUIElement_GetScreenRect(MonoObject* self, MonoObject* camera);

MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition);

MonoString* GUIText_get_text(MonoObject* self);
void GUIText_set_text(MonoObject* self, MonoString* value);
MonoObject* GUIText_get_material(MonoObject* self);
void GUIText_set_material(MonoObject* self, MonoObject* material);
void GUIText_Internal_GetPixelOffset(MonoObject* self, Vector2f* value);
void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(MonoObject* self, const Vector2f* value);
MonoObject* GUIText_get_font(MonoObject* self);
void GUIText_set_font(MonoObject* self, MonoObject* font);
int GUIText_get_alignment(MonoObject* self);
void GUIText_set_alignment(MonoObject* self, int value);
int GUIText_get_anchor(MonoObject* self);
void GUIText_set_anchor(MonoObject* self, int value);
float GUIText_get_lineSpacing(MonoObject* self);
void GUIText_set_lineSpacing(MonoObject* self, float value);
float GUIText_get_tabSize(MonoObject* self);
void GUIText_set_tabSize(MonoObject* self, float value);
int GUIText_get_fontSize(MonoObject* self);
void GUIText_set_fontSize(MonoObject* self, int value);
int GUIText_get_fontStyle(MonoObject* self);
void GUIText_set_fontStyle(MonoObject* self, int value);
ManagedBoolean GUIText_get_richText(MonoObject* self);
void GUIText_set_richText(MonoObject* self, ManagedBoolean value);
void GUIText_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value);
void GUIText_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value);

void GUITexture_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value);
void GUITexture_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value);
MonoObject* GUITexture_get_texture(MonoObject* self);
void GUITexture_set_texture(MonoObject* self, MonoObject* texture);
void GUITexture_INTERNAL_get_pixelInset(MonoObject* self, Rectf* value);
void GUITexture_INTERNAL_set_pixelInset(MonoObject* self, const Rectf* value);
MonoObject* GUITexture_get_border(MonoObject* self);
void GUITexture_set_border(MonoObject* self, MonoObject* border);

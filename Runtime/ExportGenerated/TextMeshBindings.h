#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The native side of VezerEngine.TextMesh. Every instance member takes its component with the
// raising lookup (a dead one raises NullReferenceException with an empty message); a font of
// another class counts as none. The setters go through the component's own setters, which rebuild
// the mesh only on a change; a colour is clamped to 0..1 (NaN 0) and rounded to bytes. Main thread.
MonoString* TextMesh_get_text(MonoObject* self);
void TextMesh_set_text(MonoObject* self, MonoString* value);
MonoObject* TextMesh_get_font(MonoObject* self);
void TextMesh_set_font(MonoObject* self, MonoObject* font);
int TextMesh_get_fontSize(MonoObject* self);
void TextMesh_set_fontSize(MonoObject* self, int value);
int TextMesh_get_fontStyle(MonoObject* self);
void TextMesh_set_fontStyle(MonoObject* self, int value);
float TextMesh_get_offsetZ(MonoObject* self);
void TextMesh_set_offsetZ(MonoObject* self, float value);
int TextMesh_get_alignment(MonoObject* self);
void TextMesh_set_alignment(MonoObject* self, int value);
int TextMesh_get_anchor(MonoObject* self);
void TextMesh_set_anchor(MonoObject* self, int value);
float TextMesh_get_characterSize(MonoObject* self);
void TextMesh_set_characterSize(MonoObject* self, float value);
float TextMesh_get_lineSpacing(MonoObject* self);
void TextMesh_set_lineSpacing(MonoObject* self, float value);
float TextMesh_get_tabSize(MonoObject* self);
void TextMesh_set_tabSize(MonoObject* self, float value);
ManagedBoolean TextMesh_get_richText(MonoObject* self);
void TextMesh_set_richText(MonoObject* self, ManagedBoolean value);
void TextMesh_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value);
void TextMesh_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value);

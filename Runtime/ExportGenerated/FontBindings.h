#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Font. Every instance member takes its font with the raising
// lookup (a dead one raises NullReferenceException with an empty message); a material of another
// class counts as none. The CharacterInfo records are copied field by field at the offsets the
// runtime gives. Main thread.
void Font_Internal_CreateFont(MonoObject* self, MonoString* name);
MonoObject* Font_get_material(MonoObject* self);
void Font_set_material(MonoObject* self, MonoObject* material);
ManagedBoolean Font_HasCharacter(MonoObject* self, uint16_t c);
MonoArray* Font_get_fontNames(MonoObject* self);
void Font_set_fontNames(MonoObject* self, MonoArray* names);
MonoArray* Font_get_characterInfo(MonoObject* self);
void Font_set_characterInfo(MonoObject* self, MonoArray* infos);
void Font_RequestCharactersInTexture(MonoObject* self, MonoString* characters, int size, int style);
// info: the managed CharacterInfo the caller's out parameter refers to.
ManagedBoolean Font_GetCharacterInfo(MonoObject* self, uint16_t c, void* info, int size, int style);

#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
struct ManagedFieldWalk;

// Script fields holding many values: one-dimensional arrays and the core library's List<T>. Each
// is encoded like an engine array, an int32 element count and the elements. Supported elements:
// byte, bool, int, float, string, the engine value types except Bounds, enumerations over byte or
// int, RectOffset, GUIStyle, references to engine objects, and concrete [Serializable] classes of
// the loaded script assemblies. Arrays of anything else (double, Bounds, char, arrays, lists) are
// skipped. The read kind gives the field a new array of exactly the count read (nested-class
// arrays may keep theirs and fill its elements in place); a null array or list is written as
// count 0 and reads back empty, never null. Counts read from the data are checked against the
// bytes left before anything is allocated.

// One array or list field of holder (the walk's instance), whose declared type is fieldType and
// whose element type code is elementTypeCode (SZARRAY or GENERICINST).
// Instantiated for the four transfer functions (read, write, type tree, remap).
template<class TransferFunction>
void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                               TransferFunction& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags);

// Where the elements are. For an array field, field and holder stay; for a List<T>, holder
// becomes the list (a new one, constructor run, when the field is null and createList is set) and
// field its item array, and countSource points at the list's size. elementClass and
// elementTypeCode describe the element class itself. False when the field is to be skipped (a
// generic type other than the core library's List<T>).
bool ResolveManagedArrayField(int elementTypeCode, MonoType* fieldType, bool createList, MonoClassField*& field, MonoObject*& holder,
                              MonoClass*& elementClass, int& elementClassTypeCode, int32_t*& countSource);

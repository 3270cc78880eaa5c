#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Conversions between engine text (UTF-8) and managed strings (UTF-16), managed arrays and boxed
// values. New objects are made in the calling thread's current domain; the engine keeps no
// reference to them beyond the call (a caller that keeps one takes a collection handle). Main thread
// or attached threads.

// The UTF-8 text; empty for null. Strings of at most 256 ASCII units are copied directly.
std::string ManagedStringToStdString(MonoString* string);
std::string ManagedStringToStdStringExport(MonoString* string);
// The engine's string type is the standard string.
inline std::string ManagedStringToEngineString(MonoString* string) { return ManagedStringToStdString(string); }
// The text of an ASCII string of at most capacity units copied into the buffer (no terminator
// written): its length, 0 for null; -1 for a longer text or one that is not ASCII.
int ManagedAsciiStringToBuffer(MonoString* string, char* buffer, int capacity);
// The property ID (FastPropertyName) of the text; -1 for null.
int ManagedStringToPropertyID(MonoString* string);
// In UTF-16 units; 0 for null.
int ManagedStringLength(MonoString* string);
// The string's ManagedStringLength units, in place (the string must not be null). The runtime's
// collector may move a string, so the address holds only until script code runs again.
inline const uint16_t* ManagedStringUnits(MonoString* string)
{
    return &ManagedField<uint16_t>(reinterpret_cast<MonoObject*>(string), GetManagedLayout().stringCharsOffset);
}

// Never null: text that is not valid UTF-8 gives the empty managed string.
MonoString* NewManagedString(const char* utf8);
MonoString* NewManagedStringExport(const char* utf8);
MonoString* NewManagedStringWithLength(const char* utf8, int byteCount);
MonoString* NewManagedStringWithLengthExport(const char* utf8, int byteCount);
MonoString* NewManagedStringFromUtf16(const uint16_t* units);
// The kept string when it holds exactly the text (so a caller that reads the same text again and
// again makes no new string), else a new one as NewManagedString makes; kept may be null. Only
// ASCII texts are compared: any other text is made anew.
MonoString* ManagedStringKeptOrNew(MonoString* kept, const char* utf8);
inline MonoString* NewManagedStringFromStdString(const std::string& text) { return NewManagedStringWithLength(text.data(), int(text.size())); }
inline MonoString* StdStringToManagedString(const std::string& text) { return NewManagedStringFromStdString(text); }
inline MonoString* EngineStringToManagedString(const std::string& text) { return NewManagedStringFromStdString(text); }

bool Utf16IsAscii(const uint16_t* units, int count);
// Copies units below 128 as bytes; false at the first unit of 128 or more (the bytes before it are
// copied). No terminator is written.
bool AsciiUtf16ToChars(char* destination, const uint16_t* units, int count);
void ConvertBackslashesToSlashes(std::string& text);

int ManagedArrayLength(MonoArray* array);
int ManagedArrayLengthOrZero(MonoArray* array);
// A System.String[] with element i made from text i.
MonoArray* StringVectorToManagedArray(const std::vector<std::string>& texts);
// The texts of a System.String[], a null element as an empty text; empty for null.
std::vector<std::string> ManagedArrayToStringVector(MonoArray* array);
// Rectangular arrays of the element class, lower bounds 0.
MonoArray* NewManagedArrayOfRank(int length0, int length1, MonoClass* elementClass);
MonoArray* NewManagedArrayOfRank(int length0, int length1, int length2, MonoClass* elementClass);
// A one-dimensional array of the element class.
MonoArray* NewManagedArray(MonoClass* elementClass, int length);
// The address of element index of a one-dimensional array whose elements are T.
template<class T>
T* ManagedArrayElement(MonoArray* array, int index);

// A boxed boolean whose value is not 0.
bool IsBoxedTrue(MonoObject* object);
MonoObject* BoxInt32(int32_t value);
MonoObject* BoxSingle(float value);
MonoClass* ScriptClassOfType(MonoType* type);
// For a generic instance (element type 0x15) of the core library's List`1: the second field the
// runtime lists for it (the item array); null for anything else.
MonoClassField* ListItemsField(int elementTypeCode, MonoType* type);

template<class T>
T* ManagedArrayElement(MonoArray* array, int index)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(array) + GetManagedLayout().arrayDataOffset) + index;
}

#pragma once

// UTF16String and script strings: a script string's characters borrowed in place (the string must
// outlive the use; the GC does not move strings while a native call runs), and a new script string
// with a UTF16String's units.

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/UTF16String.h"

// Frees an owned buffer first; a null or empty string gives the empty text.
void UTF16StringBorrowScriptString(UTF16String& text, MonoString* string);
// Null for the empty text.
MonoString* UTF16StringToScriptString(const UTF16String& text);

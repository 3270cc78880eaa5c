#pragma once

#include "Platform/PropertyListValue.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Property-list values to managed ones and back: a dictionary is a Hashtable (string keys), an
// array an ArrayList, data an ArrayList of bytes, a date a DateTime (UTC), a number a boxed bool,
// double, float, int or long by its encoding; null entries and numbers of other encodings are
// dropped. A value that cannot be converted (a key that is not a string, an object of another
// class, a call that raised) leaves `ok` false; the caller raises. Main thread or attached threads.
MonoObject* ManagedValueFromPropertyList(const PropertyListValue& value, bool& ok);
PropertyListValue PropertyListFromManagedValue(MonoObject* value, bool& ok);

#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/ScriptingHost.h"

// The managed runtime's handle types, declared the way the runtime's own headers declare them so
// that engine headers can pass them around without including those headers. Only
// Runtime/Mono, Runtime/Scripting and Runtime/ExportGenerated include the runtime's headers.
typedef struct _MonoDomain MonoDomain;
typedef struct _MonoImage MonoImage;
typedef struct _MonoAssembly MonoAssembly;
typedef struct _MonoClass MonoClass;
typedef struct _MonoClassField MonoClassField;
typedef struct MonoVTable MonoVTable;
typedef struct _MonoMethod MonoMethod;
typedef struct _MonoType MonoType;
typedef struct _MonoObject MonoObject;
typedef struct _MonoException MonoException;
typedef struct _MonoString MonoString;
typedef struct _MonoArray MonoArray;
typedef struct _MonoReflectionType MonoReflectionType;
typedef struct _MonoThread MonoThread;

struct ScriptingMethod;

// The runtime's one-byte boolean, as internal calls receive and return it.
typedef uint8_t ManagedBoolean;

// The opaque wrapper type of the object model (Runtime/BaseClasses/ScriptingHost.h) is the managed
// wrapper object itself.
inline MonoObject* ManagedObjectOf(ScriptingObject* wrapper) { return reinterpret_cast<MonoObject*>(wrapper); }
inline ScriptingObject* ScriptingObjectOf(MonoObject* wrapper) { return reinterpret_cast<ScriptingObject*>(wrapper); }

// The opaque class type of the scripting host's interface is the runtime class.
inline MonoClass* ManagedClassOf(ScriptingClass* klass) { return reinterpret_cast<MonoClass*>(klass); }
inline ScriptingClass* ScriptingClassOf(MonoClass* klass) { return reinterpret_cast<ScriptingClass*>(klass); }

#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Thin questions to the runtime about methods and classes.

bool ScriptingMethodIsInstance(const ScriptingMethod* method);
const char* ScriptMethodName(const ScriptingMethod* method);
int ScriptingMethodParameterCount(const ScriptingMethod* method);
// The class of the return type; null for a method without one (void).
MonoClass* ScriptingMethodReturnClass(const ScriptingMethod* method);
// The type handle of the first parameter's class; null without parameters.
MonoClass* ScriptingMethodFirstParameterType(const ScriptingMethod* method);
// Whether the method's custom attributes include one of the attribute class.
bool ScriptingMethodHasAttribute(const ScriptingMethod* method, MonoClass* attributeClass);
// The record of the method a virtual method resolves to for the object.
ScriptingMethod* ScriptingMethodOverrideFor(const ScriptingMethod* method, MonoObject* object);

const char* ScriptClassName(MonoClass* klass);
const char* ScriptClassNamespace(MonoClass* klass);
MonoClass* ScriptClassParent(MonoClass* klass);
// Derives from, is, or implements the base (interfaces count).
bool ScriptClassIsSubclassOf(MonoClass* klass, MonoClass* base);
bool ScriptClassIsEnum(MonoClass* klass);

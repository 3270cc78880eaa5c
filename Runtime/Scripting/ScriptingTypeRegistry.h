#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

// Where managed classes come from: the concrete scripting manager searches the core library and then
// each loaded script assembly in load order. A type handle is the class handle itself.
class IScriptingTypeProvider
{
public:
    virtual ~IScriptingTypeProvider() = default;
    virtual MonoClass* FindClass(const char* nameSpace, const char* name) = 0;
    virtual MonoClass* TypeOfClass(MonoClass* klass) = 0;
    virtual void ReleaseType(MonoClass* type) = 0;
};

// Caches class look-ups by (namespace, name), failed ones included, so that the runtime is asked
// once per name until Clear (at an assembly reload). Main thread, or an attached thread while the
// main thread leaves the registry alone.
class ScriptingTypeRegistry
{
public:
    explicit ScriptingTypeRegistry(IScriptingTypeProvider* provider) : m_Provider(provider) {}

    // The class, or null; a name the provider did not find stays unfound until Clear.
    MonoClass* FindScriptClassByNames(const char* nameSpace, const char* name);
    MonoClass* TypeOfClass(MonoClass* klass);
    // The class of the runtime type a System.Type object describes; null for null.
    MonoClass* SystemTypeToScriptClass(MonoReflectionType* type);
    // The class of a managed object (not null), remembered for the last vtable asked about.
    MonoClass* ClassOfObject(MonoObject* object);
    // The classes a script class requires as components, as kept by KeepRequiredClasses; null
    // before. A class's requirements are its attributes', which do not change until Clear.
    const std::vector<MonoClass*>* FindRequiredClasses(MonoClass* klass) const;
    void KeepRequiredClasses(MonoClass* klass, std::vector<MonoClass*> required);
    // ScriptClassIsSubclassOf (klass is base, derives from it or implements it; false when either is
    // null), kept per pair for the last pairs asked: a class's ancestry and interfaces do not change
    // until Clear.
    bool IsSubclassOf(MonoClass* klass, MonoClass* base);
    void Clear();

private:
    // (namespace, name), compared byte-wise with the namespace first.
    std::map<std::pair<std::string, std::string>, MonoClass*> m_ClassesByName;
    std::map<MonoClass*, MonoClass*, std::less<MonoClass*>> m_TypesByClass;
    std::map<MonoClass*, std::vector<MonoClass*>> m_RequiredClasses;
    IScriptingTypeProvider* m_Provider;  // not owned
    // The last runtime types asked of SystemTypeToScriptClass and their answers, direct-mapped by
    // the type: scripts ask for the same few types over and over. A slot of no type is empty.
    struct RuntimeTypeAnswer
    {
        MonoType* type;
        MonoClass* klass;
    };
    static constexpr size_t kRuntimeTypeAnswerSlots = 16;
    RuntimeTypeAnswer m_RuntimeTypeAnswers[kRuntimeTypeAnswerSlots] = {};
    // A vtable stands for one class in one domain; both go only at an assembly reload, which clears.
    const void* m_LastVTable = nullptr;
    MonoClass* m_LastVTableClass = nullptr;
    // Direct-mapped by the pair; a slot of no class is empty.
    struct SubclassAnswer
    {
        MonoClass* klass;
        MonoClass* base;
        bool answer;
    };
    static constexpr size_t kSubclassAnswerSlots = 512;
    SubclassAnswer m_SubclassAnswers[kSubclassAnswerSlots] = {};
};

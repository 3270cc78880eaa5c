/*
 * Binds script assets to managed classes and finds them again by class or by name. Loading reads
 * the stored names; waking then asks the MonoManager for the class and builds the cache that
 * GetClass and GetScriptType read. The find functions walk the scripting manager's set of instance
 * IDs, and the look-up by class name also keeps its answers. Those answers hold only while two
 * change counts stand still, so code here that writes m_ClassName or destroys a script must call
 * NoteScriptNameChange.
 */
#include "Runtime/Mono/MonoScript.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Moves whenever a script's class name is written or a script goes: the look-up by class name
// keeps its answers while this and the set's change count stay. Any thread (a loading thread
// reads scripts).
std::atomic<uint64_t> gScriptNameChanges{0};

void NoteScriptNameChange() { gScriptNameChanges.fetch_add(1, std::memory_order_relaxed); }
}

MonoScript::~MonoScript()
{
    // The kept look-up holds plain pointers to scripts; moving the count stops it from returning
    // this one after its memory is gone.
    NoteScriptNameChange();
    if (m_ScriptCache != nullptr)
        m_ScriptCache->Release();
    m_ScriptCache = nullptr;
}

void MonoScript::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeAfterLoad(mode);
    if ((mode & kDidLoadThreaded) == 0)
        RebuildFromName();
}

void MonoScript::AwakeOnLoadingThread() { RebuildFromName(); }

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

MonoClass* MonoScript::GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }

int MonoScript::GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized; }

// The script gives up its own reference first and holds null while the new cache is built, since
// the builder is handed this script and must not find a released cache on it.
void MonoScript::Rebuild(MonoClass* klass)
{
    if (m_ScriptCache != nullptr)
        m_ScriptCache->Release();
    m_ScriptCache = nullptr;
    m_ScriptCache = BuildMonoScriptCache(klass, m_IsEditorScript != 0, this);
}

// Without a manager, or when no assembly has the class, Rebuild still runs with null, so a class
// bound earlier does not linger.
void MonoScript::RebuildFromName()
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetClassInAssembly(m_ClassName, m_Namespace, m_AssemblyName) : nullptr;
    Rebuild(klass);
}

// Needs a class, not null. Only the names change here; the cache stays as it was until a rebuild.
// An image without a file name leaves m_AssemblyName untouched.
void MonoScript::Init(MonoClass* klass)
{
    m_ClassName = mono_class_get_name(klass);
    NoteScriptNameChange();
    m_Namespace = mono_class_get_namespace(klass);
    m_PropertiesHash = 0;
    // The images are opened under their absolute paths: the assembly file name is the last part.
    if (const char* file = mono_image_get_filename(mono_class_get_image(klass)))
        m_AssemblyName = LastPathComponent(file);
    m_IsEditorScript = 0;
}

// The cache still belongs to the old names until RebuildFromName runs.
void MonoScript::SetNames(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
{
    m_ClassName = className;
    NoteScriptNameChange();
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
}

IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

template<class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(4);
    NamedObject::Transfer(transfer);
    // A remap pass only visits object references, and the fields below are numbers, strings and a
    // flag.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        constexpr uint32_t kScriptFieldFlags = 0x10;
        transfer.TransferWithTypeString(m_ExecutionOrder, "m_ExecutionOrder", "SInt32", kScriptFieldFlags);
        transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptFieldFlags);
        transfer.Transfer(m_ClassName, "m_ClassName", kScriptFieldFlags);
        // The other transfers leave the name alone, so only a read makes kept answers stale.
        if (transfer.IsReading())
            NoteScriptNameChange();
        transfer.Transfer(m_Namespace, "m_Namespace", kScriptFieldFlags);
        transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptFieldFlags);
        // Stored as a bool but held as a byte: the local goes out as the value when writing and is
        // copied back only after a read.
        bool editorScript = m_IsEditorScript != 0;
        transfer.Transfer(editorScript, "m_IsEditorScript", kHiddenFieldFlag);
        if (transfer.IsReading())
            m_IsEditorScript = editorScript ? 1 : 0;
    }
}

template void MonoScript::Transfer(BinaryWriteTransfer& transfer);
template void MonoScript::Transfer(BinaryReadTransfer& transfer);
template void MonoScript::Transfer(PPtrRemapTransfer& transfer);
template void MonoScript::Transfer(TypeTreeTransfer& transfer);

// Init must come before the awake step, which looks the class up again by the names Init stored;
// klass itself is not passed on to the cache.
MonoScript* CreateMonoScriptForClass(MonoClass* klass)
{
    auto* script = static_cast<MonoScript*>(CreateObjectOfClass(kClassMonoScript, 0, kMemBaseObject, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    script->Init(klass);
    RegisterMonoScript(*script);
    script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

namespace
{
// Returns at the first match, so dead entries after it stay in the set until a later walk reaches
// them. The predicate must not change the set, which is being iterated.
template<class Matches>
MonoScript* FindScript(const Matches& matches)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return nullptr;
    const std::set<int>& scripts = manager->GetScripts();
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = DynamicObjectCast<MonoScript>(DereferencePPtr(*it));
        if (script == nullptr)
        {
            // Erasing invalidates the iterator, so the walk goes on from the one returned.
            it = manager->EraseScript(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}
}

// A null class matches the first script that has no class bound.
MonoScript* FindMonoScriptForClass(MonoClass* klass)
{
    return FindScript([klass](const MonoScript& script) { return script.GetClass() == klass; });
}

namespace
{
// The walk's answers by class name, for the manager and the two change counts they were found
// under; any move of either count or another manager drops them all. A miss is not kept. Main
// thread.
struct ScriptsByClassName
{
    const ScriptingManager* manager = nullptr;
    uint64_t setChanges = 0;
    uint64_t nameChanges = 0;
    std::unordered_map<std::string, MonoScript*> found;
};

ScriptsByClassName& KeptScriptsByClassName()
{
    static ScriptsByClassName kept;
    return kept;
}
}

MonoScript* FindMonoScriptByClassName(const std::string& className)
{
    ScriptingManager* manager = GetScriptingManager();
    // Both counts are read before the walk so that a change during it shows. If the walk drops a
    // dead entry and the set's count goes from 7 to 8, the script found is returned but not kept;
    // the next call walks again under 8 and can keep it.
    const uint64_t setChanges = ScriptSetChangeCount();
    const uint64_t nameChanges = gScriptNameChanges.load(std::memory_order_relaxed);
    ScriptsByClassName& kept = KeptScriptsByClassName();
    const bool keptHolds = kept.manager == manager && kept.setChanges == setChanges && kept.nameChanges == nameChanges;
    if (keptHolds)
    {
        auto at = kept.found.find(className);
        if (at != kept.found.end())
            return at->second;
    }
    if (MonoScript* script = FindScript([&](const MonoScript& script) { return script.GetScriptClassName() == className; }))
    {
        // Kept only when the walk itself changed nothing (it drops the entries of scripts gone).
        if (ScriptSetChangeCount() == setChanges && gScriptNameChanges.load(std::memory_order_relaxed) == nameChanges)
        {
            // Outdated answers are cleared only here, when a new one replaces them; until then
            // keptHolds is false and they are not read.
            if (!keptHolds)
            {
                kept.found.clear();
                kept.manager = manager;
                kept.setChanges = setChanges;
                kept.nameChanges = nameChanges;
            }
            kept.found.emplace(className, script);
        }
        return script;
    }
    // The engine's own scripts that it makes objects of by class name (the user authorization
    // dialog, the GUI skin) are built-in resources: loaded and registered on first need.
    if (GetBuiltinResourceTable().Find(kClassMonoScript, className.c_str()) == nullptr || GetScriptingManager() == nullptr)
        return nullptr;
    MonoScript* builtin = DynamicObjectCast<MonoScript>(ResourceManager::GetBuiltinResource(kClassMonoScript, className));
    // Once registered, the script is in the set, where later walks meet it without the resource
    // table.
    if (builtin != nullptr)
        RegisterMonoScript(*builtin);
    return builtin;
}

// Walks the set on each call, keeping nothing. The class name is compared first, which spares most
// scripts the string copy GetNameSpace makes.
MonoScript* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
{
    return FindScript([&](const MonoScript& script) {
        return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace && script.GetAssemblyName() == assemblyName;
    });
}

// The set stores the instance ID, not a pointer, so it does not keep the script alive. Without a
// manager nothing is registered.
void RegisterMonoScript(MonoScript& script)
{
    if (ScriptingManager* manager = GetScriptingManager())
        manager->AddScript(script.GetInstanceID());
}

void RegisterMonoScriptClassID()
{
    RegisterClassCallbacks(kClassMonoScript, [] { RegisterEngineClass<MonoScript>(); }, nullptr, nullptr, nullptr);
}

#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct MonoScriptCache;

// The asset that names a script class by class name, namespace and assembly file name. After
// loading it finds the managed class and keeps the class cache that the behaviours running the
// script share; it also carries the script's execution order (the update bucket of its
// behaviours) and the hash of its serialized properties. Main thread; a loading thread binds the
// class of a script it reads.
class MonoScript : public TextAsset
{
public:
    static constexpr int kClassID = kClassMonoScript;

    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    ~MonoScript() override;
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }

    // The text asset's step, then (unless the mode has bit 0x2: read on a loading thread, which
    // bound the class already) RebuildFromName.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;

    // m_Name only of the text-asset part, then the fields below (type-tree version 4).
    DECLARE_OBJECT_SERIALIZE()

    // The class name.
    const std::string& GetDefinedName() const override { return m_ClassName; }

    const std::string& GetScriptClassName() const { return m_ClassName; }
    // "Namespace.Class", or the class name alone in the global namespace.
    std::string GetScriptFullClassName() const;
    std::string GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    bool IsEditorScript() const { return m_IsEditorScript != 0; }

    // The class of the cache; null without one.
    MonoClass* GetClass() const;
    // The cache's script type (ScriptType); -1 without a cache.
    int GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }

    // Replaces the cache with one built for the class (null: a cache that reports the missing class).
    void Rebuild(MonoClass* klass);
    // Finds the class by the stored names in the script assemblies, then Rebuild.
    void RebuildFromName();
    // Names, namespace and assembly file from the class; the properties hash 0, not an editor
    // script. The execution order stays.
    void Init(MonoClass* klass);

    void SetNames(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;  // counted reference
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    uint8_t m_IsEditorScript = 0;
};

// A new registered script for the class (run-time instance ID), reset, named after it, added to
// the scripting manager's scripts and woken with mode 4, which builds its cache.
MonoScript* CreateMonoScriptForClass(MonoClass* klass);

// Look-ups in the scripting manager's script set, in set order (ascending instance ID). Entries
// whose script no longer exists are dropped from the set as the walk passes them. Exact,
// case-sensitive comparisons; null without a match or a manager.
MonoScript* FindMonoScriptForClass(MonoClass* klass);
// By class name the answers found are kept until the script set (ScriptSetChangeCount), a
// script's class name or a script's life changes, or another manager is current; main thread.
MonoScript* FindMonoScriptByClassName(const std::string& className);
MonoScript* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);
// Adds the script to the set (once).
void RegisterMonoScript(MonoScript& script);

void RegisterMonoScriptClassID();

#pragma once

#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Serialize/SerializeUtility.h"

// The player's scripting manager (manager slot 5, a global manager read from "mainData"): the file
// names of the script assemblies, their images once loaded into the root domain, the managed
// vtables per engine class ID, and the class look-ups by namespace and name, by assembly and among
// the engine's own classes. Its awake step loads the assemblies. Main thread only.
//
// Assembly 0 is the engine's own scripting assembly (namespace "VezerEngine"); assembly 1 is never
// loaded in the player; the game's assemblies follow from 2.
class MonoManager : public ScriptingManager, public IScriptingTypeProvider
{
public:
    static constexpr int kClassID = kClassMonoManager;

    // One bit per assembly index.
    typedef std::vector<bool> AssemblyMask;

    enum ReloadResult
    {
        kReloadSucceeded = 0,
        kReloadGameAssemblyFailed = 1,  // the engine assembly loaded, at least one other did not
        kReloadEngineAssemblyFailed = 2,  // no engine classes: scripting is unavailable
    };

    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;
    int GetClassID() const override { return kClassID; }

    // Loads assembly 0 and every assembly from 2 on whose file exists (ReloadAssembly).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // After the GlobalGameManager part (no fields): m_Scripts, then m_AssemblyNames; type-tree
    // version 2.
    DECLARE_OBJECT_SERIALIZE()

    // The class table (ScriptingManager), then the runtime vtable of each class, published for
    // NewManagedWrapperForClassID.
    void RebuildClassIDTable() override;

    // The type provider: the core library first, then each loaded image in index order.
    MonoClass* FindClass(const char* nameSpace, const char* name) override { return FindScriptClass(nameSpace, name); }
    MonoClass* TypeOfClass(MonoClass* klass) override { return klass; }
    void ReleaseType(MonoClass*) override {}
    MonoClass* FindScriptClass(const char* nameSpace, const char* name);

    // The well-known classes, then StackTraceUtility.SetProjectFolder with the current directory.
    virtual void SetupWellKnownClasses();

    // Unloads every script instance, loads the masked assemblies and rebuilds the class tables;
    // prints its progress on the console. See ReloadResult.
    int ReloadAssembly(const AssemblyMask& mask);

    // "Managed/<name>" of the assembly at the index.
    std::string ScriptAssemblyPath(int index) const;
    // -1 when the name is not in the list (exact comparison).
    int GetAssemblyIndex(const std::string& assemblyName) const;
    // The class of a namespace and name in the named assembly: one of the list's, else any loaded
    // assembly of that name.
    MonoClass* GetClassInAssembly(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);
    // -1 for an image that is not one of the script images.
    int GetImageIndex(MonoImage* image) const override;
    // "VezerEngine.<name>" in image 0; logs "Mono Class %s couldn't be found! ..." unless quiet.
    MonoClass* FindEngineScriptClass(const char* name, bool quiet);

    MonoImage* GetScriptImage(int index) const;
    int GetScriptImageCount() const { return int(m_ScriptImages.size()); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }

private:
    void LoadScriptAssemblies(AssemblyMask mask);
    // Empties the class table and the vtables (publishing none) and clears the well-known classes.
    void ResetClassTables();

    std::vector<MonoImage*> m_ScriptImages;
    // Why the image of that index was refused before the runtime saw it ("" when it was not).
    std::vector<std::string> m_ImageProblems;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_ClassVTables;
};

// The manager in slot 5 when it is a MonoManager; GetMonoManager assumes there is one.
MonoManager* GetMonoManagerPtr();
MonoManager& GetMonoManager();

// "VezerEngine.<name>" among the engine's classes, through the manager (null without one).
MonoClass* FindEngineScriptClass(const char* name, bool quiet);
// The first class named so in "VezerEngine", "VezerEditor" or "VezerEditorInternal" that has a
// method of the name (any parameter count); null when none.
MonoMethod* FindEngineClassMethod(const char* className, const char* methodName);

// Helpers of the method factory (ScriptingMethodFactory_Mono).
bool IsInstanceMethodWithoutParameters(MonoMethod* method);
// The method's precompiled code when direct calls are on; this runtime compiles just in time and
// has none to give, so null.
void* PrecompiledCodeOfMethod(MonoMethod* method);

void RegisterMonoManagerClassID();

/*
 * Loads the game's script assemblies into the Mono runtime and answers class lookups from them.
 * Once its data is read, AwakeAfterLoad decides which assembly files to load and ReloadAssembly
 * does the work: it drops managed instances and cached classes, loads the images, then rebuilds
 * the class and vtable tables. Names, load mask, images and image problems share one index, and
 * index 0 is the engine assembly, without which the reload fails as a whole. Without a started
 * runtime the manager keeps its data, but its images stay null and its lookups find nothing.
 */
#include "Runtime/Mono/MonoManager.h"

#include <cstring>
#include <set>

#include "Platform/AbsoluteTime.h"
#include "Runtime/Mono/AssemblyImageCheck.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr const char* kEngineNamespace = "VezerEngine";
constexpr const char* kManagedFolder = "Managed";

// Every call into the runtime needs it started; an engine without it (tools, tests of other
// areas) keeps the manager's data and loads nothing.
bool RuntimeStarted() { return GetScriptingRootDomain() != nullptr; }

void LogNotAttached() { ErrorString("Thread is not attached to scripting runtime"); }
}

// The base receives this object as type provider before the members here are constructed, so it
// must not look up a class through it during construction.
MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode)
    : ScriptingManager(label, mode, static_cast<IScriptingTypeProvider*>(this), new ScriptingMethodFactory_Mono())
{
    GetWellKnownClasses() = WellKnownScriptClasses();
}

MonoManager::~MonoManager()
{
    // The published pointer refers to the storage of m_ClassVTables, so it is withdrawn before the
    // vector is cleared.
    PublishManagedClassVTables(nullptr, 0);
    SetLogPreprocessHook(nullptr);
    m_ClassVTables.clear();
    m_AssemblyNames.clear();
    m_ScriptImages.clear();
}

void MonoManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    ScriptingManager::AwakeAfterLoad(mode);
    // With four names the mask starts as four times false; entry 0 is then set without looking at
    // the file, entry 1 stays false, and entries 2 and 3 depend on their files. A missing engine
    // file is therefore reported by ReloadAssembly, not here.
    AssemblyMask mask(m_AssemblyNames.size(), false);
    if (!mask.empty())
        mask[0] = true;
    for (size_t i = 2; i < m_AssemblyNames.size(); ++i)
        mask[i] = IsRegularFile(ScriptAssemblyPath(int(i)));
    // A game assembly the data names is left out when its file is no regular file; the scripts
    // of its classes then go missing, so the reason is told here.
    for (size_t i = 2; i < m_AssemblyNames.size(); ++i)
        if (!mask[i] && !m_AssemblyNames[i].empty())
        {
            const std::string path = ScriptAssemblyPath(int(i));
            const std::string message = "Loading script assembly \"" + path + "\" failed! (" + FileReadProblem(path) + ")";
            LogString(message.c_str(), 0, "Runtime/Mono/MonoManager", __LINE__, kLogError, GetInstanceID());
        }
    ReloadAssembly(mask);
}

IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

template<class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The script set holds instance IDs; in the data it is a set of script references.
    std::set<PPtr<MonoScript>> scripts;
    // Reading starts from an empty set; the other transfers start from the current IDs, so that a
    // remap has references to work on.
    if (!transfer.IsReading())
        for (int instanceID : GetScripts())
            scripts.insert(PPtr<MonoScript>(instanceID));
    transfer.Transfer(scripts, "m_Scripts");
    bool writeBack = transfer.IsReading();
    // Only the remap transfer is asked for IsWriteBack; if constexpr keeps the call from being
    // compiled for the other transfer types.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        writeBack = writeBack || transfer.IsWriteBack();
    if (writeBack)
    {
        // Two references that resolve to the same object become one entry here.
        std::set<int> instanceIDs;
        for (const PPtr<MonoScript>& script : scripts)
            instanceIDs.insert(script.GetInstanceID());
        SetScripts(std::move(instanceIDs));
    }
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

// The template body is visible in this source only, so a further transfer type needs its own
// instantiation here to link.
template void MonoManager::Transfer(BinaryWriteTransfer& transfer);
template void MonoManager::Transfer(BinaryReadTransfer& transfer);
template void MonoManager::Transfer(PPtrRemapTransfer& transfer);
template void MonoManager::Transfer(TypeTreeTransfer& transfer);

// The core library is searched first, then the script images in index order. For a full name found
// in several places the earliest one wins, so a game class can't replace a core library class of
// the same name.
MonoClass* MonoManager::FindScriptClass(const char* nameSpace, const char* name)
{
    if (!RuntimeStarted())
        return nullptr;
    if (MonoClass* klass = mono_class_from_name(mono_get_corlib(), nameSpace, name))
        return klass;
    for (MonoImage* image : m_ScriptImages)
    {
        // Slots of assemblies that were masked out or failed to load are null.
        if (image == nullptr)
            continue;
        if (MonoClass* klass = mono_class_from_name(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

// Makes a table parallel to the class table: the vtable of class ID n stands at index n, and null
// stands where the ID has no managed class. Must run again whenever the class table changes.
void MonoManager::RebuildClassIDTable()
{
    ScriptingManager::RebuildClassIDTable();
    const std::vector<MonoClass*>& table = GetClassTable();
    m_ClassVTables.assign(table.size(), nullptr);
    // Published before it is filled, which works because the loop below writes into the same
    // storage. Resizing the vector later would leave the published pointer dangling.
    PublishManagedClassVTables(m_ClassVTables.data(), m_ClassVTables.size());
    MonoDomain* domain = RuntimeStarted() ? mono_domain_get() : nullptr;
    for (size_t classID = 0; classID < table.size() && domain != nullptr; ++classID)
        if (table[classID] != nullptr)
            m_ClassVTables[classID] = mono_class_vtable(domain, table[classID]);
}

// Needs the script images in place, since the classes are looked up in them. It then hands the
// current directory to the managed setProjectFolder method, if the engine assembly has one.
void MonoManager::SetupWellKnownClasses()
{
    LookUpWellKnownScriptClasses(GetWellKnownClasses());
    ScriptingMethod* setProjectFolder = GetWellKnownClasses().setProjectFolder;
    if (setProjectFolder == nullptr)
        return;
    std::string folder = GetCurrentDirectory();
    if (!folder.empty())
        folder += "/";
    // Converted after the slash is appended, so that the added separator is converted too.
    folder = ToPlatformPath(folder);
    if (!MonoIsCurrentThreadAttached())
    {
        LogNotAttached();
        return;
    }
    ScriptingInvocation invocation(setProjectFolder);
    invocation.AddString(folder.c_str());
    MonoObject* exception = nullptr;
    invocation.Invoke(&exception);
}

// Leaves every lookup table empty after a failed engine load. Callers make sure beforehand that
// m_ScriptImages holds no image.
void MonoManager::ResetClassTables()
{
    // The base version is called by its qualified name below; the override in this class would
    // publish a vtable table again.
    m_ClassVTables.clear();
    PublishManagedClassVTables(nullptr, 0);
    // Rebuilt while no script image is loaded, the class table maps every class ID to none.
    ScriptingManager::RebuildClassIDTable();
    GetWellKnownClasses() = WellKnownScriptClasses();
}

// The steps depend on their order: background loading stops, managed instances and cached class
// pointers go, images load, and only then are the tables rebuilt from them. A failed game assembly
// is logged and leaves a null slot while the rest carries on; a failed engine assembly ends the
// reload.
int MonoManager::ReloadAssembly(const AssemblyMask& mask)
{
    ConsolePrintf("Begin MonoManager ReloadAssembly\n");
    // No background load may run while the script images change.
    if (PreloadScheduler* scheduler = PreloadScheduler::GetIfExists())
        scheduler->WaitForAll();
    PreloadScheduler::Stop();
    // Taken after the wait for background loading, so the printed time doesn't include it.
    const uint64_t start = GetAbsoluteTimeTicks();

    // Only reported; the reload still goes on.
    if (!m_ScriptImages.empty())
        ErrorString("Reload Assembly may not be called multiple times in the player");

    // Behaviours come before the general sweep below: their instance is the cached scripting
    // object, which the sweep clears. They are held by ID and looked up one by one, so an ID that
    // no longer yields a behaviour is skipped.
    std::vector<int> behaviours;
    FindAllObjectsOfClass(kClassMonoBehaviour, &behaviours, true);
    for (int instanceID : behaviours)
        if (MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(FindObjectByInstanceID(instanceID)))
            behaviour->ReleaseMonoInstance();

    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassObject, &objects, false);
    for (Object* object : objects)
        if (object->GetCachedScriptingObject() != nullptr)
            SetCachedScriptingObject(object, nullptr);

    // These caches hold class and method pointers from before the load; they are emptied first so
    // that lookups made during the load start afresh.
    GetWellKnownClasses() = WellKnownScriptClasses();
    GetMethodRegistry().Clear();
    GetTypeRegistry().Clear();

    ConfigureScriptingSecurity();
    LoadScriptAssemblies(mask);

    bool failed = false;
    for (size_t i = 0; i < mask.size(); ++i)
    {
        if (!mask[i])
            continue;
        // The list can be shorter than the mask, because loading extends it only up to the last
        // selected assembly that has a name.
        if (i >= m_ScriptImages.size() || m_ScriptImages[i] == nullptr)
        {
            // What kept it from loading, beside the message: the file's own problem, else its contents.
            const std::string path = ScriptAssemblyPath(int(i));
            std::string cause = FileReadProblem(path);
            if (cause.empty() && i < m_ImageProblems.size())
                cause = m_ImageProblems[i];
            if (cause.empty())
                cause = "the runtime did not take it as an assembly";
            const std::string message = "Loading script assembly \"" + path + "\" failed! (" + cause + ")";
            LogString(message.c_str(), 0, "Runtime/Mono/MonoManager", __LINE__, kLogError, GetInstanceID());
            failed = true;
        }
    }

    // A full collection, run once the wrappers cleared above no longer keep their managed objects
    // reachable from the native side.
    if (RuntimeStarted())
        mono_gc_collect(mono_gc_max_generation());

    // Reached when nothing was selected, for instance with no assembly names at all.
    if (m_ScriptImages.empty())
    {
        ResetClassTables();
        return kReloadEngineAssemblyFailed;
    }
    // Also the path taken without a started runtime, where selected slots exist but stay null. The
    // game images are dropped as well, so that the class tables are reset with no image loaded.
    if (m_ScriptImages[0] == nullptr)
    {
        for (MonoImage*& image : m_ScriptImages)
            image = nullptr;
        ResetClassTables();
        return kReloadEngineAssemblyFailed;
    }

    RebuildClassIDTable();
    SetupWellKnownClasses();
    // With no output list the call serves as a count. Behaviours or script assets found at this
    // point are logged, but the result stays the same.
    if (FindAllObjectsOfClass(kClassMonoBehaviour, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
    if (FindAllObjectsOfClass(kClassMonoScript, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0");
    // Ticks become nanoseconds, then seconds: 1500000000 ns times 1e-9 prints as 1.500.
    const float seconds = float(double(TicksToNanoseconds(GetAbsoluteTimeTicks() - start)) * 1e-9);
    ConsolePrintf("- Completed reload, in %6.3f seconds\n", seconds);
    return failed ? kReloadGameAssemblyFailed : kReloadSucceeded;
}

// Fills m_ScriptImages by name index. A failure leaves its slot null and moves on to the next
// assembly; ReloadAssembly turns null slots into error messages.
void MonoManager::LoadScriptAssemblies(AssemblyMask mask)
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (i >= mask.size() || !mask[i])
        {
            if (i < m_ScriptImages.size())
                m_ScriptImages[i] = nullptr;
            continue;
        }
        // Grows only for a selected assembly. With a mask of true, false, true the list goes from
        // one slot to three, and slot 1 is null.
        if (m_ScriptImages.size() < i + 1)
            m_ScriptImages.resize(i + 1, nullptr);
        m_ScriptImages[i] = nullptr;
        if (m_ImageProblems.size() < i + 1)
            m_ImageProblems.resize(i + 1);
        m_ImageProblems[i].clear();
        if (!RuntimeStarted())
            continue;

        const std::string relativePath = ScriptAssemblyPath(int(i));
        const std::string absolutePath = ToPlatformPath(MakeAbsolutePath(relativePath));
        std::string bytes;
        if (!ReadTextFile(bytes, absolutePath))
            continue;
        // The runtime trusts an image's layout and ends the process on a damaged one.
        const std::string damage = CheckAssemblyImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!damage.empty())
        {
            ConsolePrintf("Failed loading assembly %s\n", relativePath.c_str());
            m_ImageProblems[i] = "its image is damaged: " + damage;
            continue;
        }

        MonoImageOpenStatus status = MONO_IMAGE_OK;
        // The argument 1 asks the runtime to copy the data, which it needs because bytes is
        // destroyed at the end of this iteration.
        MonoImage* image = mono_image_open_from_data_with_name(bytes.data(), uint32_t(bytes.size()), 1, &status, 0, absolutePath.c_str());
        if (status != MONO_IMAGE_OK || image == nullptr)
        {
            ConsolePrintf("Failed loading assembly %s\n", relativePath.c_str());
            continue;
        }
        ConsolePrintf("Loading %s into Vezer Child Domain\n", absolutePath.c_str());
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, 0);
        if (status != MONO_IMAGE_OK || assembly == nullptr)
        {
            ConsolePrintf("Failed loading assembly '%s'\n", relativePath.c_str());
            continue;
        }
        m_ScriptImages[i] = mono_assembly_get_image(assembly);
    }

    if (!RuntimeStarted())
        return;
    // Looked up after the loop, when all images are in place. The managed methods called from here
    // run before ReloadAssembly rebuilds the class ID and vtable tables, so they can't count on
    // those.
    MonoClass* handler = GetTypeRegistry().FindScriptClassByNames(kEngineNamespace, "UnhandledExceptionHandler");
    if (handler == nullptr)
    {
        // Without the class there is no class name to report: the message names the one looked for.
        ErrorString(Format("Couldn't call method RegisterUECatcher in class %s.UnhandledExceptionHandler because it wasn't found.\n"
                           "The class is in none of the loaded script assemblies (the engine assembly is \"%s\").",
                           kEngineNamespace, ScriptAssemblyPath(0).c_str())
                        .c_str());
        return;
    }
    CallStaticMethodByName(handler, "RegisterUECatcher", nullptr);
    // The scripts' console goes to the engine's console print.
    if (MonoClass* writer = GetTypeRegistry().FindScriptClassByNames("System.IO", "VezerLogWriter"))
        CallStaticMethodByName(writer, "Install", nullptr);
}

// The path is relative. An index out of range counts as an empty name, which leaves just the
// managed folder.
std::string MonoManager::ScriptAssemblyPath(int index) const
{
    const std::string& name = index >= 0 && size_t(index) < m_AssemblyNames.size() ? m_AssemblyNames[size_t(index)] : std::string();
    return JoinPath(kManagedFolder, name);
}

// Compares the whole name exactly, case included; of duplicates the first index is returned.
int MonoManager::GetAssemblyIndex(const std::string& assemblyName) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (m_AssemblyNames[i] == assemblyName)
            return int(i);
    return -1;
}

// A listed assembly is answered from its slot alone, so one that failed to load gives null. A name
// not in the list is looked for among the assemblies the runtime has already loaded; nothing is
// loaded for it.
MonoClass* MonoManager::GetClassInAssembly(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
{
    if (!RuntimeStarted())
        return nullptr;
    MonoImage* image = nullptr;
    const int index = GetAssemblyIndex(assemblyName);
    if (index == -1)
    {
        MonoAssemblyName* name = mono_assembly_name_new(assemblyName.c_str());
        MonoAssembly* assembly = name != nullptr ? mono_assembly_loaded(name) : nullptr;
        if (name != nullptr)
        {
            // Two calls are needed: the first frees what the name structure points to, the second
            // the structure itself.
            mono_assembly_name_free(name);
            mono_free(name);
        }
        if (assembly == nullptr)
            return nullptr;
        image = mono_assembly_get_image(assembly);
    }
    else
        image = GetScriptImage(index);
    if (image == nullptr)
        return nullptr;
    return mono_class_from_name(image, nameSpace.c_str(), className.c_str());
}

int MonoManager::GetImageIndex(MonoImage* image) const
{
    // The null test matters because empty slots are null too; without it a null image would match
    // the first of them.
    for (size_t i = 0; i < m_ScriptImages.size(); ++i)
        if (image != nullptr && m_ScriptImages[i] == image)
            return int(i);
    return -1;
}

MonoImage* MonoManager::GetScriptImage(int index) const
{
    return index >= 0 && size_t(index) < m_ScriptImages.size() ? m_ScriptImages[size_t(index)] : nullptr;
}

// Searches only the engine assembly and only the engine namespace. With quiet set, a missing class
// is reported by the null result alone.
MonoClass* MonoManager::FindEngineScriptClass(const char* name, bool quiet)
{
    MonoImage* engineImage = GetScriptImage(0);
    MonoClass* klass = engineImage != nullptr && RuntimeStarted() ? mono_class_from_name(engineImage, kEngineNamespace, name) : nullptr;
    if (klass == nullptr && !quiet)
        ErrorString(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name).c_str());
    return klass;
}

// The manager counts only while the object in the slot is also the current scripting manager;
// otherwise the answer is null.
MonoManager* GetMonoManagerPtr()
{
    Object* manager = GetManagerInSlot(kMonoManagerSlot);
    return manager != nullptr && manager == static_cast<Object*>(GetScriptingManager()) ? DynamicObjectCast<MonoManager>(manager) : nullptr;
}

// Dereferences without a check, so the manager must exist; where it may not, use
// GetMonoManagerPtr.
MonoManager& GetMonoManager() { return *GetMonoManagerPtr(); }

MonoClass* FindEngineScriptClass(const char* name, bool quiet)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
    {
        if (!quiet)
            ErrorString(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name).c_str());
        return nullptr;
    }
    return manager->FindEngineScriptClass(name, quiet);
}

// The first namespace that has the class decides. If the method is missing there, the answer is
// null and later namespaces are not tried. The -1 accepts any number of parameters, so overloads
// are not told apart.
MonoMethod* FindEngineClassMethod(const char* className, const char* methodName)
{
    static const char* const kNamespaces[] = {"VezerEngine", "VezerEditor", "VezerEditorInternal"};
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    for (const char* nameSpace : kNamespaces)
    {
        if (MonoClass* klass = manager->FindClass(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

// A null method, or one whose signature the runtime can't provide, counts as no.
bool IsInstanceMethodWithoutParameters(MonoMethod* method)
{
    MonoMethodSignature* signature = method != nullptr ? mono_method_signature(method) : nullptr;
    return signature != nullptr && mono_signature_is_instance(signature) && mono_signature_get_param_count(signature) == 0;
}

// Null for every method, whatever is passed.
void* PrecompiledCodeOfMethod(MonoMethod*) { return nullptr; }

void RegisterMonoManagerClassID()
{
    // The class is registered when the callback runs; the three other callbacks are left empty.
    RegisterClassCallbacks(kClassMonoManager, [] { RegisterEngineClass<MonoManager>(); }, nullptr, nullptr, nullptr);
}

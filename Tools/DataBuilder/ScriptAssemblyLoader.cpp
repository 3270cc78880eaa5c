#include "Tools/DataBuilder/ScriptAssemblyLoader.h"

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/FieldPatcher.h"
#include "Tools/DataBuilder/PendingFields.h"

using json = nlohmann::json;

namespace
{
// The engine's script assembly, which holds the classes of the built-in script assets.
constexpr const char* kEngineAssemblyName = "VezerEngine.dll";
// This process's managed runtime was started by a build (then later builds may reload its domain).
bool gBuilderStartedRuntime = false;

// A script assembly name is a file of the data folder's "Managed" folder: a plain file name, or
// empty for an unused slot.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty())
        return true;
    if (name == "." || name == "..")
        return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// False (with an error) when a script assembly name is not a plain file name.
bool CheckAssemblyNames(DataBuilder& builder, const MonoManager& manager, const std::string& path)
{
    const std::vector<std::string>& names = manager.GetAssemblyNames();
    bool good = true;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!IsPlainFileName(names[i]))
        {
            builder.Error(ElementPath(path + ".m_AssemblyNames", i),
                  "'" + names[i] + "' is not a plain file name: a script assembly is a file of the data folder's \"Managed\" folder");
            good = false;
        }
    }
    return good;
}
} // namespace

bool LoadScriptAssemblies(DataBuilder& builder, MonoManager& manager, const std::string& outputFolder, bool& engineAssemblyForBuiltinsOnly)
{
    // The assembly names first: the other fields may name objects of the levels, not built yet.
    if (PendingFields* pending = builder.PendingOf(manager); pending != nullptr && pending->fields.contains("m_AssemblyNames"))
    {
        json names = json::object();
        names["m_AssemblyNames"] = pending->fields["m_AssemblyNames"];
        pending->fields.erase("m_AssemblyNames");
        FieldPatcher(builder).Apply(manager, names, pending->path, builder.Errors());
        if (!CheckAssemblyNames(builder, manager, pending->path))
            return false;
    }
    if (!builder.Errors().empty())
        return false;
    if (manager.GetAssemblyNames().empty())
    {
        if (GetScriptingRootDomain() != nullptr && !gBuilderStartedRuntime)
        {
            builder.Warnings().push_back("scripts: this process runs the managed runtime of another program; the built-in GUI skin is not written");
            return false;
        }
        manager.SetAssemblyNames({kEngineAssemblyName});
        engineAssemblyForBuiltinsOnly = true;
    }

    // The data folder's own managed assemblies, else those of this build. Absolute (against the
    // current directory, then the working directory): the runtime keeps the folder it starts from,
    // and the assemblies load after the change of current directory below.
    std::string managed = PlatformAbsolutePath(MakeAbsolutePath(JoinPath(outputFolder, "Managed")));
    if (!IsRegularFile(JoinPath(managed, "mscorlib.dll")))
        managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
    if (GetScriptingRootDomain() == nullptr)
    {
        if (!InitializeScriptingRuntime({managed}, managed, 0, nullptr))
        {
            builder.Error("managers.MonoManager", "the managed runtime could not start from " + managed);
            return false;
        }
        gBuilderStartedRuntime = true;
        // The builder's own program wiring: its scripts run on the process's host.
        SetScriptingHost(&GetMonoScriptingHost());
        RegisterStrippedInternalCalls();
    }
    // The assembly paths are relative to the folder holding "Managed", as in the player.
    const std::string previous = GetCurrentDirectory();
    SetCurrentDirectory(ParentPath(managed));
    manager.AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetCurrentDirectory(previous);
    if (manager.GetScriptImage(0) == nullptr)
    {
        builder.Error("managers.MonoManager.m_AssemblyNames", "the engine's script assembly could not be loaded from " + managed);
        return false;
    }
    return true;
}

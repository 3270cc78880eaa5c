/*
 * Finds the script classes that code adds at run time and words a message for each that would get
 * no script. The marked classes come from a scan for an engine attribute; the caller passes them
 * back in with a test for described ones, and both are held against the AddComponent calls found
 * in the assemblies.
 */
#include "Tools/DataBuilder/RuntimeAddedScripts.h"

#include <algorithm>

#include "Runtime/Mono/MonoManager.h"

namespace
{
// The engine's attribute that marks a class added at run time ("VezerEngine.AddedAtRunTime").
constexpr const char* kAddedAtRunTimeAttribute = "AddedAtRunTime";

// All three names must agree, so classes of the same name in two assemblies count as different.
bool SameClass(const RuntimeAddedScript& a, const RuntimeAddedScript& b)
{
    return a.className == b.className && a.nameSpace == b.nameSpace && a.assemblyName == b.assemblyName;
}
} // namespace

std::vector<RuntimeAddedScript> RuntimeAddedScripts(MonoManager& manager)
{
    return FindScriptClassesWithEngineAttribute(manager, kAddedAtRunTimeAttribute);
}

std::vector<std::string> UnscriptedRuntimeAdditions(MonoManager& manager, const std::vector<RuntimeAddedScript>& marked,
                                                    const std::function<bool(const RuntimeAddedScript&)>& describes)
{
    // Per class without a script, the methods that add it, each once.
    std::vector<std::pair<RuntimeAddedScript, std::vector<std::string>>> unscripted;
    // Calls are grouped by class in the order they are found, and the messages keep that order.
    for (const AddComponentCall& call : FindAddComponentCalls(manager))
    {
        const auto isAdded = [&](const RuntimeAddedScript& script) { return SameClass(script, call.added); };
        if (std::any_of(marked.begin(), marked.end(), isAdded) || describes(call.added))
            continue;
        auto found = std::find_if(unscripted.begin(), unscripted.end(), [&](const auto& entry) { return isAdded(entry.first); });
        // The iterator is taken anew from insert, which may move the vector's elements.
        if (found == unscripted.end())
            found = unscripted.insert(unscripted.end(), {call.added, {}});
        // A method that adds the class twice is named once: calls from A, A and B read "by A, B".
        if (std::find(found->second.begin(), found->second.end(), call.addedBy) == found->second.end())
            found->second.push_back(call.addedBy);
    }
    std::vector<std::string> messages;
    for (const auto& [script, methods] : unscripted)
    {
        std::string by;
        for (const std::string& method : methods)
            by += (by.empty() ? "" : ", ") + method;
        std::string message = script.FullName() + " (" + script.assemblyName + ") is added at run time by " + by + " but has no script: ";
        // A negative index means the assembly is not listed, so marking the class would not help
        // and the message names the list instead.
        if (manager.GetAssemblyIndex(script.assemblyName) < 0)
            message += "its assembly is not one of the data's script assemblies (MonoManager.m_AssemblyNames), whose marked classes get scripts";
        else
            message += "mark the class [AddedAtRunTime] or describe its MonoScript";
        messages.push_back(std::move(message));
    }
    return messages;
}

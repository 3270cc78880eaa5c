#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptAssemblyScan.h"

class MonoManager;

// The scripts of the classes that scripts add to game objects while the game runs (AddComponent by
// class): the player finds a class only among the data's scripts, so the builder writes a script
// for every class of the data's script assemblies that is marked [AddedAtRunTime]
// (Managed/VezerEngine/Attributes.cs), unless the description describes one itself. A script class
// that the code adds by naming it and that would get no script fails the build, since the player
// could not add it.
typedef ScriptClassNames RuntimeAddedScript;

// The marked classes of the manager's loaded script assemblies: assembly by assembly in the
// manager's order, each assembly's by full name (the order of their scripts in the data).
std::vector<RuntimeAddedScript> RuntimeAddedScripts(MonoManager& manager);

// The build's refusals of the script classes that the game assemblies' code adds to game objects
// by AddComponent<T>() or AddComponent(typeof(T)) and that would have no script in the data:
// neither among marked nor described. One message per class, naming the methods that add it in the
// order the code is found; a class of an assembly that the data does not list can have no script,
// and its message says so.
std::vector<std::string> UnscriptedRuntimeAdditions(MonoManager& manager, const std::vector<RuntimeAddedScript>& marked,
                                                    const std::function<bool(const RuntimeAddedScript&)>& describes);

#pragma once

#include <string>
#include <vector>

class MonoManager;

// What the manager's loaded script assemblies tell from their metadata and method bodies, without
// running any of their code: the classes that carry an attribute, and the script classes their
// code adds to game objects. Main thread, with the assemblies loaded.

// A script class by the names its MonoScript gives it; the assembly is the file name the manager
// lists, or the assembly's own name + ".dll" for one it does not list.
struct ScriptClassNames
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;

    // "<namespace>.<class>", or the class alone in the global namespace.
    std::string FullName() const { return nameSpace.empty() ? className : nameSpace + "." + className; }
};

// The classes of every loaded script assembly that carry the engine's attribute
// "VezerEngine.<attributeName>" themselves (a base class's does not count): assembly by assembly in
// the manager's order, each assembly's by full name. None when the engine assembly has no such
// attribute class.
std::vector<ScriptClassNames> FindScriptClassesWithEngineAttribute(MonoManager& manager, const char* attributeName);

// A call that adds a script class (one derived from MonoBehaviour) named in the code itself to a
// game object: GameObject.AddComponent<T>() with T a class, or GameObject.AddComponent(typeof(T)).
struct AddComponentCall
{
    ScriptClassNames added;
    // The calling method as the source names it, "<class full name>.<method>" (a nested class after
    // its outer class; a coroutine or a lambda as the method that holds it).
    std::string addedBy;
};

// Each such call in the method bodies of the loaded game assemblies (those after the engine's), in
// assembly order, then class and method order of the assembly, then code order. Not seen: a type
// argument that is itself a generic parameter (AddComponent<T>() in a generic method, whose
// callers name the class), a Type or a class name computed at run time.
std::vector<AddComponentCall> FindAddComponentCalls(MonoManager& manager);

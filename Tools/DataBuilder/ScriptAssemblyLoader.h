#pragma once

#include <string>

class DataBuilder;
class MonoManager;

// Scripts: the MonoManager's "m_AssemblyNames" (engine assembly first, then "", then the game's)
// makes the builder start the managed runtime from "<data folder>/Managed" (the build's own
// Data/Managed when the data folder has no class libraries) and load them. A MonoScript object (an
// asset) names its class by "m_ClassName", "m_Namespace" and "m_AssemblyName"; a "MonoBehaviour"
// component takes it by "m_Script" (a label), and its other fields are the script class's
// serialized fields. A "MonoBehaviour" <object> outside a game object is a script asset (its class
// a ScriptableObject), described the same way.
//
// Loads the manager's script assemblies (its described "m_AssemblyNames" applied first, the other
// fields may name objects not built yet), so that script components get their instances and their
// script fields can be described; true when they are loaded. A script assembly name that is not a
// plain file name is an error. Without assembly names the engine's assembly alone is loaded for the
// built-in skin (engineAssemblyForBuiltinsOnly; the data still lists none), unless the process runs
// a managed runtime of another program's (a host embedding the builder), whose scripts a reload
// would drop.
bool LoadScriptAssemblies(DataBuilder& builder, MonoManager& manager, const std::string& outputFolder, bool& engineAssemblyForBuiltinsOnly);

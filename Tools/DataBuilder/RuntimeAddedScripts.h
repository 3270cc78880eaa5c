#pragma once

#include <span>

// The script classes that scripts add to game objects while the game runs (AddComponent by class):
// the player finds a class only among the data's scripts, so the builder writes a script for every
// row whose assembly the data folder's script assemblies list and whose class that assembly has,
// unless the description describes one itself. One row per class; the namespace is empty for the
// global one.
struct RuntimeAddedScript
{
    const char* className;
    const char* nameSpace;
    const char* assemblyName;
};

std::span<const RuntimeAddedScript> RuntimeAddedScripts();

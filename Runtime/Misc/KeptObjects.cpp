#include "Runtime/Misc/KeptObjects.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/StaticInitList.h"

namespace
{
dynamic_array<int> gKeptObjects{kMemDynamicArray};

// The array lives in the engine's memory: it goes with the engine statics.
StaticInitAndCleanupRegistration s_KeptObjectsRegistration(nullptr, [] { gKeptObjects.clear(); });
}

void DontDestroyOnLoad(Object* object) { gKeptObjects.push_back(object != nullptr ? object->GetInstanceID() : 0); }

dynamic_array<int>& GetKeptObjects() { return gKeptObjects; }

int GetKeptObjectCount() { return int(gKeptObjects.size()); }

int GetKeptObjectAt(int index) { return gKeptObjects[index]; }

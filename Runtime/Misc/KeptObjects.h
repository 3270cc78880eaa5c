#pragma once

#include "Runtime/Utilities/dynamic_array.h"

class Object;

// The objects that survive the next level loads (scripts' DontDestroyOnLoad), by instance ID in
// request order, 0 for none. The replacing level load walks the list, drops entries whose object is
// gone and keeps the rest with what they reference. Main thread only.
void DontDestroyOnLoad(Object* object);
dynamic_array<int>& GetKeptObjects();
int GetKeptObjectCount();
int GetKeptObjectAt(int index);

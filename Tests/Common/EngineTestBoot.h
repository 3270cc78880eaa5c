#pragma once

// The object model's start as the player runs it, its four stages at once, for test and benchmark
// programs: the static initialisers and the main thread, the engine's classes and then the
// program's own (registerTestClasses, may be null) with the message registry and the manager slots'
// classes, the classes' initialise functions, and their post-initialise functions with the message
// tables. Once per process: later calls do nothing, so the first caller's classes are the ones
// registered.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectModelStart.h"
#include "Runtime/Misc/RegisterEngineClasses.h"

inline void StartObjectModelForTests(ClassList registerTestClasses = nullptr)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    StartObjectModelStatics();
    RegisterObjectModelClasses(RegisterEngineClasses, registerTestClasses);
    InitializeObjectModelClasses();
    PostInitializeObjectModelClasses();
}

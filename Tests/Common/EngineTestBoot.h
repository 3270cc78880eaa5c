#pragma once

// The object model's start as the engine runs it, in one step, for test and benchmark programs:
// the static initialisers, the main thread, the engine's classes and then the program's own
// (registerTestClasses, may be null), the registration pass, the message registry, the manager
// slots' classes, and the classes' initialise and post-initialise functions with their message
// tables. Once per process: later calls do nothing, so the first caller's classes are the ones
// registered.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

inline void StartObjectModelForTests(void (*registerTestClasses)() = nullptr)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RunStaticInits();
    CurrentThread::RecordMainThread();
    RegisterEngineClasses();
    if (registerTestClasses != nullptr)
        registerTestClasses();
    RunClassRegistration();
    CreateMessageRegistry();
    InitializeManagerClassIDs();
    RunClassInitialize();
    RunClassPostInitialize();
    BuildClassMessageTables();
}

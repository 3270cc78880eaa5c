#pragma once

// The object model's start, in four named stages that every program running the engine takes
// alike and in this order: the player (its engine start, Runtime/Misc/EngineStartAndShutdown.h,
// makes its services between them), the data builder (the first three: it starts no graphics) and
// the test and benchmark programs (all four at once). Main thread only. The stages keep no state:
// each program runs its start once per process.

// A list of classes to register: each entry makes its class's RegisterClassCallbacks call.
using ClassList = void (*)();

// 1. Records the calling thread as the main thread and runs the static initialisers.
void StartObjectModelStatics();
// 2. The class tables: registers the engine's classes (the program's class list,
//    RegisterEngineClasses) and then the program's own (may be null), runs the registration pass,
//    makes the message registry and fills the manager slots' class IDs.
void RegisterObjectModelClasses(ClassList engineClasses, ClassList programClasses);
// 3. Runs the classes' initialise functions.
void InitializeObjectModelClasses();
// 4. Runs the classes' post-initialise functions, then builds the class message tables: from then
//    on messages can be sent.
void PostInitializeObjectModelClasses();

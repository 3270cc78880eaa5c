/*
 * Runs the object model's start stages, each relying on the tables the previous one filled.
 */
#include "Runtime/BaseClasses/ObjectModelStart.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

void StartObjectModelStatics()
{
    CurrentThread::RecordMainThread();
    RunStaticInits();
}

void RegisterObjectModelClasses(ClassList engineClasses, ClassList programClasses)
{
    engineClasses();
    if (programClasses != nullptr)
        programClasses();
    RunClassRegistration();
    // Message IDs must exist before the initialise functions register handlers.
    CreateMessageRegistry();
    InitializeManagerClassIDs();
}

void InitializeObjectModelClasses() { RunClassInitialize(); }

void PostInitializeObjectModelClasses()
{
    RunClassPostInitialize();
    // Built last, so handlers registered by post-initialise functions are included.
    BuildClassMessageTables();
}

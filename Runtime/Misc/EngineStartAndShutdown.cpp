/*
 * Brings the engine's services up in two guarded steps and takes them down in one. The thread step
 * registers and initialises the classes, and the graphics step relies on that when it runs their
 * post-initialisation. Shut-down destroys the objects first and the registries and services they
 * may use afterwards.
 */
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Misc/EngineStartAndShutdown.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectModelStart.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
bool gThreadStateInitialized = false;
bool gGraphicsStateInitialized = false;
}

bool InitEngineThreadState()
{
    if (gThreadStateInitialized)
        return true;
    // Set before the work, so a nested call returns at once; the graphics flag is set after its
    // work has finished.
    gThreadStateInitialized = true;
    CurrentThread::RecordMainThread();
    RegisterObjectModelClasses(RegisterEngineClasses, nullptr);
    CreateTempRenderTexturePool();
    if (ApplicationShell* shell = GetApplicationShell())
        shell->CreateScreenManager();
    CreateGUIEventDispatcher();
    InitializeObjectModelClasses();
    return true;
}

bool InitEngineGraphicsState()
{
    if (gGraphicsStateInitialized)
        return true;
    ConsolePrintf("Initialize engine version: %s (%s)\n", SerializedFileFormat::kEngineVersion, SerializedFileFormat::kEngineRevision);
    // One fewer than the usable processors: 4 gives 3, and 1 gives 0.
    CreateJobScheduler(GetUsableProcessorCount() - 1);
    PostInitializeObjectModelClasses();
    InitializeBuiltinResources();
    gGraphicsStateInitialized = true;
    return true;
}

void ShutdownEngineManagers()
{
    // Rendering is finished before the objects it may still use are destroyed.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
    ClearTextGeneratorCache();
    DestroyAllObjects();
    ReleaseEngineMessageList();
    // Class clean-up follows the destruction of the objects, whose destructors may still need
    // class data.
    RunClassCleanup();
    DestroyTempRenderTexturePool();
    DestroyGUIEventDispatcher();
    DestroyJobScheduler();
    DestroyCursorTable();
    ReleaseScreenManager();
    // Last, so listeners still receive what the earlier steps log.
    ClearLogListeners();
}

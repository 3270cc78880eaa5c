// The player's process entry: prepares the process, hands the command line to the engine, registers
// the managed modules and runs the platform application with the application controller.

#include "Classes/VezerAppController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"

#include <csignal>
#include <cstdio>

namespace
{
// What this build offers the start-up: the managed runtime, the level loader and the shell's own
// graphics device.
ShellEngineServices BuildEngineServices()
{
    ShellEngineServices services = {};
    services.registerManagedModules = []() -> const void* {
        SetGyroscopeEnabledAtStart(false);
        RegisterManagedModules();
        return kManagedModuleNames;
    };
    services.initializeScriptingRuntime = [](const std::vector<std::string>& searchFolders, const std::string& configFolder) {
        if (!InitializeScriptingRuntime(searchFolders, configFolder, 0, nullptr))
            return false;
        RegisterStrippedInternalCalls();
        return true;
    };
    services.installEngineHooks = [] {
        InstallScriptingHost();
        InstallLevelLoadingHooks();
        InstallUnusedAssetCollection();
    };
    return services;
}

// An interrupt or a termination request ends the run at the next display-link tick, through the
// application's normal termination (the engine shuts down, the process exits with 0).
void OnStopSignal(int) { RequestShellStop(); }

void InstallStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    InitShellRuntimeFlags();
    if (ParseShellCommandLine(argc, const_cast<const char**>(argv)) != 1)
        return 1;

    const ShellEngineServices services = BuildEngineServices();
    SetShellEngineServices(services);
    const void* modules = services.registerManagedModules != nullptr ? services.registerManagedModules() : nullptr;
    std::fprintf(stderr, "-> registered mono modules %p\n", modules);

    InstallStopSignals();
    int status = 0;
    {
        VezerAppController controller;
        status = PlatformApplication::Shared().Run(controller);
    }
    // The screens' GL objects, contexts and windows go while their displays are still open.
    DisplayManager::Destroy();
    return status;
}

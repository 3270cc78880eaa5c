// The player's process entry: prepares the process, hands the command line to the engine, registers
// the managed modules and runs the platform application with the application controller, which
// starts the engine (StartEngineApplication connects the shell, the platform layer and the engine).
// Every way the run ends (the frame limit, a script's quit, an interrupt or termination signal)
// comes back here through the application's terminate step; the displays and the graphics device
// go last.

#include "Classes/VezerAppController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/iPhoneSensors.h"
#include "External/CrashReporter/CrashReport.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/ExportGenerated/CrashReportBindings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/ManagedModules.h"

#include <csignal>
#include <cstdio>

namespace
{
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

    // Before the managed runtime starts: the gyroscope stays off until a script enables it.
    SetGyroscopeEnabledAtStart(false);
    RegisterManagedModules();
    std::fprintf(stderr, "-> registered mono modules %p\n", static_cast<const void*>(kManagedModuleNames));

    InstallStopSignals();
    // Before the managed runtime, which takes the access-fault signals over for its own null
    // checks; a fault it cannot handle ends in an abort, which leaves the report.
    InstallCrashReporter(GetCrashReportFolder(), "VezerPlayer");
    int status = 0;
    {
        VezerAppController controller;
        status = PlatformApplication::Shared().Run(controller);
    }
    // The screens' GL objects, contexts and windows go while their displays are still open; the
    // surfaces' records belong to the graphics device, which goes after them.
    DisplayManager::Destroy();
    DestroyGraphicsDevice();
    // The engine's memory goes last: the device and the screens above still free engine blocks.
    ShutdownEngineStatics();
    return status;
}

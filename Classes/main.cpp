// The player's process entry: prepares the process, hands the command line to the engine, registers
// the managed modules and runs the platform application with the application controller, which
// starts the engine (StartEngineApplication connects the shell, the platform layer and the engine).
// Every way the run ends (the frame limit, a script's quit, an interrupt or termination signal)
// comes back here through the application's terminate step; the displays and the graphics device
// go last.

#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/PlayerWiring.h"
#include "Classes/VezerAppController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/ManagedModules.h"

#include <cstdio>

int main(int argc, char** argv)
{
    WireStopSignals();
    InitShellRuntimeFlags();
    if (ParseShellCommandLine(argc, const_cast<const char**>(argv)) != 1)
        return 1;
    if (!CheckShellRunSwitches())
    {
        ShutdownEngineStatics();
        return 1;
    }

    // Before the managed runtime starts: the gyroscope stays off until a script enables it.
    SetGyroscopeEnabledAtStart(false);
    RegisterManagedModules();
    std::fprintf(stderr, "-> registered mono modules %p\n", static_cast<const void*>(kManagedModuleNames));

    // The console's mirror and the crash reporter, before the managed runtime.
    WireProcess();
    // A scripted run's time follows its frames.
    WireFrameClockUnderInputScript();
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
    UnwirePlayerServices();
    return status;
}

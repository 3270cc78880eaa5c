#pragma once

// Helpers of the application tests: running the player binary headless in a bundle folder of the
// test's own, reading its PNG screenshots back, and running a shell scenario in a fresh copy of
// the test binary (the shell's state is process-wide).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/ReferenceImages.h"
#include "Common/VirtualFrameBuffer.h"

// The player built beside the tests.
std::string PlayerBinaryPath();

// The bundle folder of the build's demo (its data in "Data"; the build's own "Data" is the game's).
std::string DemoBundleFolder();

// The build's script assemblies and class libraries, which every data folder links to.
std::string BuildManagedFolder();

struct PlayerRun
{
    int exitStatus = -1;  // the exit status; -1 when the player did not exit normally
    int termSignal = 0;   // the signal that ended it, 0 for none
    std::string output;   // standard output and standard error, interleaved as written
    double secondsFromStopToExit = -1;  // from the SIGTERM of stopAfter to the process's end; -1 when none was sent
};

// How the player is run: the bundle folder as its application folder (its "Data" inside),
// userData (default <bundle>/xdg) as the per-user data folder, a screen of screenSize points
// ("<width>x<height>", default 64 x 96) at screenScale pixels a point (default 2), headless unless
// an X display is named. When stopAfter is not empty, SIGTERM is sent once a line
// containing it has been printed. A run that takes longer than killAfterSeconds is killed.
struct PlayerRunSettings
{
    std::string bundle;
    std::string userData;
    // The folder the player starts in (default: the test's own); a relative bundle is under it.
    std::string workingFolder;
    std::string display;
    std::string stopAfter;
    // SIGTERM is sent as soon as the process exists, started with SIGTERM blocked so that the stop
    // waits, pending, for the player's own handling of it (as it would under such a launcher).
    bool stopAtStart = false;
    // When not negative, a second SIGTERM this many seconds after the first one.
    double secondStopAfter = -1;
    // When set, called with the player's process ID at least every 20 ms while it runs.
    std::function<void(int pid)> watch;
    std::string screenSize = "64x96";
    int screenScale = 2;
    double killAfterSeconds = 60;
    // Further variables of the player's environment ("NAME=value"), in place of the test's own.
    std::vector<std::string> environment;
};
PlayerRun RunPlayerBinary(const PlayerRunSettings& settings, const std::vector<std::string>& arguments);
inline PlayerRun RunPlayerBinary(const std::string& bundle, const std::vector<std::string>& arguments)
{
    PlayerRunSettings settings;
    settings.bundle = bundle;
    return RunPlayerBinary(settings, arguments);
}

// The player's documents folder for a per-user data folder.
std::string PlayerDocumentsFolder(const std::string& userData);

// The lines of a text, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);
// True when each of the lines appears, whole, in this order (other lines may come between); an
// expected line ending in "..." matches a printed line that begins with the text before it.
bool HasLinesInOrder(const std::string& output, const std::vector<std::string>& lines);

// Reference pictures: Tests/Common/ReferenceImages.h.

#pragma once

// Helpers of the application tests: running the player binary headless in a bundle folder of the
// test's own, reading its PNG screenshots back, and running a shell scenario in a fresh copy of
// the test binary (the shell's state is process-wide).

#include <cstdint>
#include <string>
#include <vector>

// The player built beside the tests.
std::string PlayerBinaryPath();

struct PlayerRun
{
    int exitStatus = -1;  // the exit status; -1 when the player did not exit normally
    int termSignal = 0;   // the signal that ended it, 0 for none
    std::string output;   // standard output and standard error, interleaved as written
};

// Runs the player with the arguments, the bundle folder as its application folder (its "Data"
// inside), userData (default <bundle>/xdg) as the per-user data folder, a headless 64 x 96 pixel
// screen at scale 2. When stopAfter is not empty, SIGTERM is sent once a line containing it has
// been printed. A run that takes longer than 60 s is killed.
PlayerRun RunPlayerBinary(const std::string& bundle, const std::vector<std::string>& arguments,
                          const std::string& stopAfter = std::string(), const std::string& userData = std::string());

// The player's documents folder for a per-user data folder.
std::string PlayerDocumentsFolder(const std::string& userData);

// The lines of a text, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);
// True when each of the lines appears, whole, in this order (other lines may come between).
bool HasLinesInOrder(const std::string& output, const std::vector<std::string>& lines);

// An 8-bit RGB PNG read with libpng, top row first; false when it cannot be read.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};
bool ReadPngAsRgb(const std::string& path, RgbImage& image);

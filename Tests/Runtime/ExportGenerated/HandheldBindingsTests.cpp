// The handheld natives: what a script's movie request hands the movie player (the colour as four
// bytes, the mode indexes) through both script classes, and the settings, indicator and vibration.
#include "Runtime/ExportGenerated/HandheldBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/QuietApplicationShell.h"
#include "Platform/PlatformDevice.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Mono/MonoTestSupport.h"

namespace
{
class RecordingMovies final : public QuietApplicationShell
{
public:
    bool PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode) override
    {
        requests.push_back(path + " " + std::to_string(background.r) + "," + std::to_string(background.g) + "," + std::to_string(background.b) + "," +
                           std::to_string(background.a) + " " + std::to_string(controlMode) + " " + std::to_string(scalingMode));
        return true;
    }
    std::vector<std::string> requests;
};

class IndicatorShell final : public QuietApplicationShell
{
public:
    void StartActivityIndicator() override { calls.push_back("start"); }
    void StopActivityIndicator() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

using HandheldBindings = ScriptingTest;
} // namespace

TEST_F(HandheldBindings, MovieRequestsReachThePlayerWithColourBytesAndModes)
{
    RecordingMovies movies;
    ApplicationShell* previous = GetApplicationShell();
    SetApplicationShell(&movies);
    InvokeStatic("VezerTests.DeviceCalls:Movies()", nullptr);
    SetApplicationShell(previous);
    const std::vector<std::string> expected = {
        // (2, -1, 0.5, NaN): clamped, NaN as 0, times 255 plus 0.5, truncated.
        "intro.mp4 255,0,128,0 2 3",
        // The shorter overloads: black, full controls, aspect fit.
        "http://example.org/m.mp4 0,0,0,255 0 1",
        "/top.mov 255,255,255,255 0 1",
        "c.mov 255,0,0,255 3 1",
        // The older class ends in the same player call.
        "old.mp4 0,0,255,255 0 1",
        "old2.mp4 0,255,0,255 1 2",
        "http://example.org/u.mp4 0,0,0,0 2 1",
    };
    EXPECT_EQ(movies.requests, expected);
}

TEST_F(HandheldBindings, SettingsIndicatorAndVibration)
{
    IndicatorShell shell;
    ApplicationShell* previous = GetApplicationShell();
    SetApplicationShell(&shell);
    // Without player settings the defaults read back and nothing is kept.
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:HandheldSettings()", nullptr), "True True -1");

    PlayerSettings* settings = static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemDefault, kCreateObjectDefault));
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    const int vibrations = PlatformGetVibrationCount();
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:HandheldSettings()", nullptr), "False True 2");
    EXPECT_EQ(settings->GetIOSShowActivityIndicatorOnLoading(), 2);
    EXPECT_EQ(PlatformGetVibrationCount(), vibrations + 2);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"start", "stop", "start", "stop"}));
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DeleteObjectWithLabel(settings);
    SetApplicationShell(previous);
}

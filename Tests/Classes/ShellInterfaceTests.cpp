// The engine-side shell interface's rules: the rendering size by target resolution and device, the
// graphics API allowed by the player setting, the player settings a fresh player reads, the sample
// count, the clamped frame rate and the start-up steps a failure can be forced at.
#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/ShellInternalCallNatives.h"
#include "Classes/iPhoneSensors.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
TEST(ShellInterface, RenderingSizeFollowsTheTargetResolutionAndTheDevice)
{
    struct Case
    {
        int targetResolution, generation, screenW, screenH, w, h;
    };
    const Case cases[] = {
        {0, 13, 640, 1136, 640, 1136}, // native
        {3, 8, 640, 960, 384, 576},    // generation-8 phone at 0.6
        {3, 7, 768, 1024, 384, 512},   // first tablet at 0.5
        {3, 13, 640, 1136, 480, 852},  // others at 0.75
        {4, 8, 640, 960, 512, 768},
        {4, 7, 768, 1024, 576, 768},
        {4, 13, 640, 1136, 640, 1136},
        {5, 7, 1024, 768, 320, 480},   // fixed sizes ignore the orientation
        {6, 7, 1024, 768, 640, 960},
        {7, 13, 640, 1136, 768, 1024},
        {9, 13, 640, 1136, 640, 1136}, // unknown values: native
        {3, 13, 63, 95, 47, 71},       // products truncated
    };
    for (const Case& c : cases)
    {
        int w = -1, h = -1;
        ComputeRenderingSize(c.targetResolution, c.generation, c.screenW, c.screenH, w, h);
        EXPECT_EQ(w, c.w) << c.targetResolution << " / " << c.generation;
        EXPECT_EQ(h, c.h) << c.targetResolution << " / " << c.generation;
    }
}

TEST(ShellInterface, TheTargetGraphicsSettingAllowsExactlyOneApi)
{
    EXPECT_TRUE(IsGLESApiAllowedForSetting(1, 2));
    EXPECT_FALSE(IsGLESApiAllowedForSetting(1, 1));
    EXPECT_TRUE(IsGLESApiAllowedForSetting(0, 1));
    EXPECT_FALSE(IsGLESApiAllowedForSetting(0, 2));
    EXPECT_FALSE(IsGLESApiAllowedForSetting(2, 1));
    EXPECT_FALSE(IsGLESApiAllowedForSetting(2, 2));
    EXPECT_FALSE(IsGLESApiAllowedForSetting(1, 3));
}

// Without loaded settings the shell reads what a new settings object holds: OpenGL ES 2.0, the
// native resolution, 32-bit colour with 16-bit depth, rotation left to the system, no loading
// indicator and 60 accelerometer updates a second; loaded settings are read instead.
TEST(ShellInterface, AFreshPlayerReadsTheValuesOfNewPlayerSettings)
{
    ASSERT_EQ(GetPlayerSettingsIfExists(), nullptr);
    EXPECT_TRUE(IsGLESApiAllowed(2));
    EXPECT_FALSE(IsGLESApiAllowed(1));
    EXPECT_EQ(GetTargetResolution(), 0);
    EXPECT_TRUE(Use32BitDisplayBuffer());
    EXPECT_FALSE(Use24BitDepthBuffer());
    EXPECT_TRUE(UseOSAutorotation());
    EXPECT_EQ(GetActivityIndicatorStyleSetting(), -1);
    EXPECT_EQ(GetAccelerometerFrequency(), 60);

    PlayerSettings* settings = static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemDefault, kCreateObjectDefault));
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    using Reads = std::vector<std::pair<const char*, int>>;
    const auto read = [] {
        return Reads{
            {"OpenGL ES 1.1 allowed", IsGLESApiAllowed(1)}, {"OpenGL ES 2.0 allowed", IsGLESApiAllowed(2)},
            {"target resolution", GetTargetResolution()},   {"32-bit colour", Use32BitDisplayBuffer()},
            {"24-bit depth", Use24BitDepthBuffer()},        {"system rotation", UseOSAutorotation()},
            {"indicator style", GetActivityIndicatorStyleSetting()}, {"accelerometer frequency", GetAccelerometerFrequency()},
        };
    };
    // A new settings object reads exactly as no settings.
    const Reads withNew = read();
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    const Reads withNone = read();
    for (size_t i = 0; i < withNew.size(); ++i)
        EXPECT_EQ(withNew[i].second, withNone[i].second) << withNew[i].first;

    settings->m_TargetGlesGraphics = 0;
    settings->m_TargetResolution = 5;
    settings->m_Use32BitDisplayBuffer = false;
    settings->m_Use24BitDepthBuffer = true;
    settings->m_UseOSAutorotation = false;
    settings->m_IosShowActivityIndicatorOnLoading = 2;
    settings->m_AccelerometerFrequency = 30;
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    EXPECT_TRUE(IsGLESApiAllowed(1));
    EXPECT_FALSE(IsGLESApiAllowed(2));
    EXPECT_EQ(GetTargetResolution(), 5);
    EXPECT_FALSE(Use32BitDisplayBuffer());
    EXPECT_TRUE(Use24BitDepthBuffer());
    EXPECT_FALSE(UseOSAutorotation());
    EXPECT_EQ(GetActivityIndicatorStyleSetting(), 2);
    EXPECT_EQ(GetAccelerometerFrequency(), 30);
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DeleteObjectWithLabel(settings);
}

TEST(ShellInterface, SampleCountIsTheDefaultUntilTheEngineIsLoadedThenClamped)
{
    ResetShellInterfaceState();
    EXPECT_EQ(GetMSAASampleCount(0), 0);
    EXPECT_EQ(GetMSAASampleCount(3), 3);
    const int cases[][2] = {{-1, 0}, {0, 0}, {2, 2}, {4, 4}, {5, 4}, {8, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampMSAASampleCount(c[0]), c[1]) << c[0];
}

TEST(ShellInterface, TargetFrameRateIsClampedForTheShell)
{
    const int cases[][2] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {61, 60}, {120, 60}};
    for (const auto& c : cases)
    {
        ApplicationSetTargetFrameRate(c[0]);
        EXPECT_EQ(GetClampedTargetFrameRate(), c[1]) << c[0];
    }
    ApplicationSetTargetFrameRate(-1);
}

TEST(ShellInterface, StartupStepsAreNamedForForcedFailures)
{
    EXPECT_EQ(ShellStartupStepFromName("mono"), kStartupStepMono);
    EXPECT_EQ(ShellStartupStepFromName("engine"), kStartupStepEngine);
    EXPECT_EQ(ShellStartupStepFromName("gfxdevice"), kStartupStepGfxDevice);
    EXPECT_EQ(ShellStartupStepFromName("gfx"), kStartupStepGfx);
    EXPECT_EQ(ShellStartupStepFromName("Mono"), kStartupStepNone);
    EXPECT_EQ(ShellStartupStepFromName(""), kStartupStepNone);
}
} // namespace

// The shell's natives have a table of their own for members the engine's tables declare; through
// it a script's compensate-sensors flag is the flag the sensors read.
TEST(ShellInterface, TheShellsNativesServeMembersOfTheEnginesTables)
{
    std::vector<std::string> names;
    for (const InternalCallEntry& entry : kShellInternalCalls)
    {
        names.push_back(entry.name);
        bool declared = false;
        for (const InternalCallTable& table : GetKeptInternalCallTables())
            for (const InternalCallEntry& engineEntry : table)
                declared = declared || std::string(engineEntry.name) == entry.name;
        EXPECT_TRUE(declared) << entry.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"VezerEngine.iPhone::get_vendorIdentifier", "VezerEngine.iPhone::get_advertisingIdentifier",
                                               "VezerEngine.iPhone::get_advertisingTrackingEnabled", "VezerEngine.Input::get_compensateSensors",
                                               "VezerEngine.Input::set_compensateSensors"}));

    auto get = reinterpret_cast<ManagedBoolean (*)()>(const_cast<void*>(kShellInternalCalls[3].function));
    auto set = reinterpret_cast<void (*)(ManagedBoolean)>(const_cast<void*>(kShellInternalCalls[4].function));
    const bool before = GetCompensateSensors();
    set(0);
    EXPECT_FALSE(GetCompensateSensors());
    EXPECT_EQ(get(), 0);
    set(1);
    EXPECT_TRUE(GetCompensateSensors());
    EXPECT_EQ(get(), 1);
    SetCompensateSensors(before);
}

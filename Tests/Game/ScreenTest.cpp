/*
 * Plays a managed screen scenario as a dialogue: PlayScreen asks for the next command, carries it
 * out as frames, touches or a picture comparison, and asks again until the answer is "end". What
 * goes wrong on the way is gathered as text that must be empty at the end. The scenario reaches
 * back through a small table of native calls, registered in SetUp, for the clock, opened links and
 * quit requests. Queued touches are fed by BeginFrame, which therefore comes before the player's
 * frame.
 */
#include "ScreenTest.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "Common/ConsoleOutput.h"
#include "Common/ReferenceImages.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "TouchInputForTests.h"

namespace
{
void NativeSetClock(double seconds) { SetRealtimeSinceStartupForTests(seconds); }

// The addresses handed to the system since the last call, joined by "|".
MonoString* NativeTakeOpenedLinks()
{
    std::string joined;
    // Two addresses a and b give "a|b", and none gives an empty text.
    for (const std::string& url : PlatformApplication::Shared().GetOpenedURLs())
        joined += (joined.empty() ? "" : "|") + url;
    PlatformApplication::Shared().ClearOpenedURLs();
    return NewManagedString(joined.c_str());
}

// Whether a script asked the application to quit since the last call.
bool NativeTakeQuitRequest()
{
    InputManager* input = GetInputManagerPtr();
    const bool asked = input != nullptr && input->GetShouldQuit();
    // The flag is lowered only after it was read, so one request is reported once and does not
    // carry over into a later question.
    if (input != nullptr)
        input->SetShouldQuit(false);
    return asked;
}

// The cast drops the function's signature, so the compiler cannot notice when a native function
// and its managed declaration stop agreeing; change both together.
#define SCREEN_ICALL(function) reinterpret_cast<const void*>(&function)
const InternalCallEntry kScreenFixtureCalls[] = {
    {"VezerGameTests.ScreenFixture::SetClock", SCREEN_ICALL(NativeSetClock)},
    {"VezerGameTests.ScreenFixture::TakeOpenedLinks", SCREEN_ICALL(NativeTakeOpenedLinks)},
    {"VezerGameTests.ScreenFixture::TakeQuitRequest", SCREEN_ICALL(NativeTakeQuitRequest)},
};
#undef SCREEN_ICALL

// A scenario that never ends is cut off after this many frames.
constexpr int kFrameLimit = 20000;
} // namespace

// Both are defined here because the header only declares TouchInputForTests, and a unique_ptr
// needs the complete type to destroy what it holds.
ScreenTest::ScreenTest() = default;
ScreenTest::~ScreenTest() = default;

void ScreenTest::SetUp()
{
    WidgetScreenTest::SetUp();
    if (HasFatalFailure())
        return;
    // Once the runtime is up.
    static bool registered = false;
    // SetUp runs for each test but the table is registered once in the process, hence the static
    // flag.
    if (!registered)
        RegisterInternalCallTable(kScreenFixtureCalls);
    registered = true;
    AddGameScripts({"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UICamera", "UIScreenRoot", "UISpriteSheet", "UISprite", "UILabel",
                    "UITextFont", "UIClickMessage", "UIEventForwarder", "UIFlipbook", "TweenEngine"});
    // The model the services' world is made of.
    AddGameScripts({"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff", "SaveLocation", "AchievementReporter", "Place",
                    "EventPlace", "Campaign", "Quest", "Goodie", "Window", "MarkerBehaviour"});
    m_Touch = std::make_unique<TouchInputForTests>(kScreenWidth, kScreenHeight);
}

void ScreenTest::TearDown()
{
    m_Touch.reset();
    WidgetScreenTest::TearDown();
}

std::string ScreenTest::Picture(const std::string& arguments)
{
    std::istringstream words(arguments);
    std::string path, reference;
    int tolerance = 0;
    if (!(words >> path >> reference >> tolerance))
        return "a picture without its file, reference and tolerance: " + arguments + "\n";
    RgbImage image;
    std::string wrong = ReadPngAsRgb(path, image) ? ShotAgainstReference(path, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Game/data/" + reference, tolerance)
                                                   : "the picture " + path + " cannot be read";
    // The drawn file goes whether it matched or not, so a later picture under the same path cannot
    // be compared with an old drawing.
    std::remove(path.c_str());
    return wrong.empty() ? wrong : reference + ": " + wrong + "\n";
}

std::string ScreenTest::PlayScreen(const char* scenario)
{
    std::string console;
    std::string failure;
    std::string pictures;
    {
        ConsoleOutput capture;
        failure = Run("VezerGameTests.ScreenFixture:Begin(string)", {scenario});
        int frames = 0;
        while (failure.empty())
        {
            const std::string command = Run("VezerGameTests.ScreenFixture:Next()");
            if (command == "end")
                break;
            int count = 0;
            if (command.rfind("picture ", 0) == 0)
            {
                pictures += Picture(command.substr(8));
                // A picture takes no frames, so it skips the count check below, which would take
                // its 0 for an unknown command.
                continue;
            }
            if (command.rfind("frames ", 0) == 0)
                count = std::stoi(command.substr(7));
            else if (command.rfind("touch ", 0) == 0)
                count = TouchInputForTests::QueueLines(command.substr(6));
            // An unknown command leaves count at 0 and ends here, as does "frames 0"; without this
            // the loop could turn for ever without reaching the frame limit.
            if (count < 1)
            {
                failure = "the scenario yielded \"" + command + "\"";
                break;
            }
            for (int i = 0; i < count; ++i)
            {
                TouchInputForTests::BeginFrame();
                RunFrames(1);
            }
            frames += count;
            // Checked after a whole command, so the run can pass the limit a little: at 19990
            // frames, "frames 30" plays to 20020 and then stops.
            if (frames > kFrameLimit)
            {
                failure = "the scenario ran past " + std::to_string(kFrameLimit) + " frames";
                break;
            }
        }
        // Finish is called on each way out of the loop, also when Begin failed, and its mismatches
        // are added behind the earlier failure instead of replacing it.
        const std::string mismatches = Run("VezerGameTests.ScreenFixture:Finish()");
        failure += pictures + mismatches;
        console = capture.Text();
    }
    EXPECT_EQ(failure, "") << scenario << "\n" << console;
    return console;
}

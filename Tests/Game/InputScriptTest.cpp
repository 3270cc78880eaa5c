/*
 * Plays input scenarios written in managed table classes. Play calls the table's Start, reads its
 * Input text, applies each line on its frame and ends with Check; Apply carries out one action and
 * may call back into the scenario through Call. Touch and keyboard lines take another way: they
 * are gathered and given to the platform's input feed as one script.
 */
#include "InputScriptTest.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/iPhoneInput.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformKeyboard.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Input/InputManager.h"

void InputScriptTest::SetUp()
{
    WidgetScreenTest::SetUp();
    if (HasFatalFailure())
        return;
    AddGameScripts({"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UICamera"});
    m_Touch = std::make_unique<TouchInputForTests>(kScreenWidth, kScreenHeight);
}

void InputScriptTest::TearDown()
{
    // Goes before the widget screen it was made for; after a SetUp that stopped early it is null
    // and this does nothing.
    m_Touch.reset();
    WidgetScreenTest::TearDown();
}

void InputScriptTest::Play(const std::string& table, const char* scenario)
{
    ASSERT_EQ(RunQuietly((table + ":Start(string)").c_str(), {scenario}), "") << lastConsole;
    const std::string script = Run((table + ":Input(string)").c_str(), {scenario});
    std::map<int, std::vector<std::vector<std::string>>> actions;
    std::string feedLines;
    int last = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        // The second word is the frame, the third the kind. A line that goes on "3 key 27 down" is
        // stored for frame 3 as {"key", "27", "down"}. A blank line has no words and fails here.
        ASSERT_GE(parts.size(), 3u) << line;
        const int frame = std::stoi(parts[1]);
        last = std::max(last, frame);
        if (parts[2] == "touch" || parts[2] == "keyboard")
            feedLines += line + "\n";
        else
            actions[frame].push_back(std::vector<std::string>(parts.begin() + 2, parts.end()));
    }
    // Also true for a scenario with keyboard lines alone, since both kinds go through the feed.
    const bool touches = !feedLines.empty();
    if (touches)
    {
        InputScript feed;
        ASSERT_EQ(feed.Parse(feedLines), 0) << feedLines;
        SetInputScript(feed);
    }
    // Frames count from 1, so an action for frame 0 is not applied. The two extra frames let
    // scripts react to the last input: with the last action on frame 5, seven frames run.
    for (int frame = 1; frame <= last + 2; ++frame)
    {
        // Applied before the frame runs, in the order of the script's lines, so that the scripts
        // see the new state in this same frame.
        for (const std::vector<std::string>& action : actions[frame])
            Apply(table, scenario, action);
        if (touches)
            TouchInputForTests::BeginFrame();
        RunFrames(1);
    }
    // What the finalizer thread handed to the main thread (keyboard records) runs as the
    // shell's run loop would run it.
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_EQ(RunQuietly((table + ":Check(string)").c_str(), {scenario}), "") << lastConsole;
}

void InputScriptTest::Apply(const std::string& table, const char* scenario, const std::vector<std::string>& action)
{
    const std::string& kind = action[0];
    if (kind == "mouse")
        m_Touch->Input().SetMousePosition(Vector2f(std::stof(action[1]), std::stof(action[2])));
    else if (kind == "key")
        m_Touch->Input().SetKeyState(std::stoi(action[1]), action[2] == "down");
    else if (kind == "type")
        m_Touch->Input().SetTypedText(Unescaped(action[1]));
    else if (kind == "wheel")
        m_Touch->Input().SetMouseDelta(Vector3f(0.0f, 0.0f, std::stof(action[1])));
    else if (kind == "joystick")
        m_Touch->Input().SetJoystickPosition(1, std::stoi(action[1]), std::stof(action[2]));
    else if (kind == "lift")
        InitTouches();
    else if (kind == "keyboardflags")
    {
        // What the on-screen keyboard was opened with, told to the scenario.
        const PlatformTextInput* input = PlatformSystemKeyboard::GetFirstResponder();
        // Built here because the text has spaces, and a "call" line passes on a single word.
        const std::string flags = input == nullptr ? "flags none"
                                                   : "flags secure " + std::to_string(input->secureTextEntry) + " autocorrection " +
                                                         std::to_string(input->autocorrectionType);
        EXPECT_EQ(Run((table + ":Call(string,string)").c_str(), {scenario, flags}), "");
    }
    else if (kind == "call")
        EXPECT_EQ(Run((table + ":Call(string,string)").c_str(), {scenario, action[1]}), "");
    else
        ADD_FAILURE() << "unknown action " << kind;
}

// Script lines are split at white space, so Enter and Backspace are written as \r and \b. The four
// characters ab\r give "ab" and a carriage return; a backslash before any other character, or at
// the end, stays as it is.
std::string InputScriptTest::Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'b'))
            out += text[++i] == 'r' ? '\r' : '\b';
        else
            out += text[i];
    }
    return out;
}

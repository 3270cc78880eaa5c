/*
 * Puts a test's own input manager and shell into the process-wide slots, wires the input feed to
 * the player's touch handler, and undoes this on destruction. QueueLines fills the feed's script
 * and BeginFrame plays it one frame at a time, both on global state rather than on members. Only
 * the manager and the shell are put back; the handler and the device input end as null, so two
 * instances must not overlap.
 */
#include "TouchInputForTests.h"

#include <algorithm>
#include <sstream>

#include "Classes/DeviceInputIPhone.h"
#include "Classes/PlayerApplicationShell.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/iPhoneInput.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformKeyboard.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Input/InputManager.h"

TouchInputForTests::TouchInputForTests(int width, int height) : m_Shell(std::make_unique<PlayerApplicationShell>())
{
    m_SavedInput = GetManagerInSlot(kInputManagerSlot);
    m_Input = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
    SetManagerInSlot(kInputManagerSlot, m_Input);
    InstallDeviceInput(&GetDeviceInputIPhone());
    m_SavedShell = GetApplicationShell();
    SetApplicationShell(m_Shell.get());
    ResetInputFeed();
    SetInputViewSize(float(width), float(height));
    SetTouchEventHandler(&ProcessTouchEvents);
    InitTouches();
    CreateGUIEventDispatcher();
}

TouchInputForTests::~TouchInputForTests()
{
    SetTouchEventHandler(nullptr);
    KeyboardDelegate::DestroyInstance();
    PlatformSystemKeyboard::Reset();
    ResetInputFeed();
    InitTouches();
    UpdateTouchFrame();
    DestroyGUIEventDispatcher();
    InstallDeviceInput(nullptr);
    SetApplicationShell(m_SavedShell);
    SetManagerInSlot(kInputManagerSlot, m_SavedInput);
    // Deleted only once the slot holds the former manager again, so the slot never points at a
    // freed one.
    DeleteObjectWithLabel(m_Input);
}

void TouchInputForTests::BeginFrame()
{
    InputFeedBeginFrame();
    UpdateTouchFrame();
}

int TouchInputForTests::QueueLines(const std::string& lines)
{
    const uint32_t base = GetInputFeedFrame();
    std::string text = lines;
    for (char& c : text)
        if (c == ';')
            c = '\n';
    std::string shifted;
    int last = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream words(line);
        std::string frameWord, rest;
        int frame = 0;
        if (!(words >> frameWord >> frame) || frameWord != "frame" || frame < 1)
            return -1;
        std::getline(words, rest);
        // The script wants the feed's own frame numbers: with the feed at 40, "frame 2" becomes
        // "frame 42". The rest still has its leading blank.
        shifted += "frame " + std::to_string(base + uint32_t(frame)) + rest + "\n";
        last = std::max(last, frame);
    }
    InputScript script;
    // Nothing is installed yet, so a bad line leaves the current script in place.
    if (script.Parse(shifted) != 0)
        return -1;
    SetInputScript(script);
    return last;
}

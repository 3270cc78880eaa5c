#pragma once

// The player's touch road for the game's widget tests while it lives: an input manager of the
// test's own in its slot, the phone's device input, the shell for the on-screen keyboard, the
// input feed's headless view of the screen's size feeding the shell's touch handler, the touch
// table and the GUI event dispatcher. BeginFrame plays the feed's next frame into the touch table;
// call it before each player loop.

#include <memory>
#include <string>

class InputManager;
class ApplicationShell;
class PlayerApplicationShell;
class Object;

class TouchInputForTests
{
public:
    TouchInputForTests(int width, int height);
    ~TouchInputForTests();
    TouchInputForTests(const TouchInputForTests&) = delete;
    TouchInputForTests& operator=(const TouchInputForTests&) = delete;

    InputManager& Input() { return *m_Input; }

    static void BeginFrame();
    // Plays the input script's lines (separated by ';' or line breaks) with their frames counted
    // from the next frame (frame 1 is the next BeginFrame); answers the last frame they name, or -1
    // when a line does not parse.
    static int QueueLines(const std::string& lines);

private:
    InputManager* m_Input = nullptr;
    std::unique_ptr<PlayerApplicationShell> m_Shell;
    ApplicationShell* m_SavedShell = nullptr;
    Object* m_SavedInput = nullptr;
};

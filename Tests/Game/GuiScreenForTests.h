#pragma once

// A screen for the game's immediate-mode GUI scripts while it lives: a screen manager of that size,
// the GUI event dispatcher, and the built-in skin of the build's default resources; what it made
// goes with it. Tap queues a press and a release at a point, for the next frame's GUI passes.
// BuiltinSkinForTests is the skin part alone, for a fixture that has its screen.

#include <memory>

class BuiltinSkinForTests
{
public:
    BuiltinSkinForTests();
    ~BuiltinSkinForTests();
    BuiltinSkinForTests(const BuiltinSkinForTests&) = delete;
    BuiltinSkinForTests& operator=(const BuiltinSkinForTests&) = delete;

private:
    bool m_MadePersistentManager = false;
};

class GuiScreenForTests
{
public:
    GuiScreenForTests(int width, int height);
    ~GuiScreenForTests();
    GuiScreenForTests(const GuiScreenForTests&) = delete;
    GuiScreenForTests& operator=(const GuiScreenForTests&) = delete;

    // False when a screen manager was already installed (the fixture's test then fails).
    bool IsReady() const { return m_Ready; }
    static void Tap(float x, float y);

private:
    bool m_Ready = false;
    std::unique_ptr<BuiltinSkinForTests> m_Skin;
    bool m_MadeDispatcher = false;
};

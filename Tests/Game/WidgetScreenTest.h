#pragma once

// The game's script host on the player's screen: a 320 x 480 pixel screen and camera window, a
// physics manager of the test's own for the event camera's rays, and script assets for the
// toolkit's classes the tables add from C#.

#include <initializer_list>
#include <string>

#include "GameScriptTest.h"

class PhysicsManager;

class WidgetScreenTest : public GameScriptTest
{
protected:
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Script assets for classes of the game's assembly and of its test assembly.
    void AddGameScripts(std::initializer_list<const char*> names);
    void AddGameTestScripts(std::initializer_list<const char*> names);

    // Runs the start method, then frames up to each stage's frame number, checking the stage
    // with the at method (which takes the frame number as its argument).
    void RunStages(const char* start, const char* at, std::initializer_list<int> stages);

private:
    bool m_OwnScreen = false;
    Object* m_SavedPhysics = nullptr;
    PhysicsManager* m_Physics = nullptr;
};

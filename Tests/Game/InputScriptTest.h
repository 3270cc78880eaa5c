#pragma once

// The game's script host on the player's screen with the player's input: touches through the input
// feed, mouse, keys, typing and controller axes through the input manager, and the on-screen
// keyboard of the player's shell. A table plays a scenario: its Start(scenario) sets the scene up,
// its Input(scenario) gives the script the test plays frame by frame, Call(scenario, name) is the
// script's call back before a frame, and Check(scenario) compares what happened.

#include <memory>
#include <string>
#include <vector>

#include "TouchInputForTests.h"
#include "WidgetScreenTest.h"

class InputScriptTest : public WidgetScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the scenario of the table (a class name with its namespace) up, plays its script and
    // two settling frames, and checks it.
    void Play(const std::string& table, const char* scenario);

private:
    void Apply(const std::string& table, const char* scenario, const std::vector<std::string>& action);
    static std::string Unescaped(const std::string& text);

    std::unique_ptr<TouchInputForTests> m_Touch;
};

#pragma once

// The game's screens as a player meets them: the widget screen (320 x 480, physics for the event
// camera's rays) with the player's touch road, the toolkit's scripts and the services' fakes.
// PlayScreen runs one scenario of VezerGameTests.ScreenFixture: the scenario builds its panel and
// yields frames and touches, which play through the real player loop and the input feed.

#include <memory>
#include <string>

#include "WidgetScreenTest.h"

class TouchInputForTests;

class ScreenTest : public WidgetScreenTest
{
protected:
    ScreenTest();
    ~ScreenTest() override;
    void SetUp() override;
    void TearDown() override;

    // Plays the scenario "Class.Method" (a static method of VezerGameTests returning IEnumerator)
    // to its end and expects no mismatches; the console of the whole run is shown on failure and
    // returned.
    std::string PlayScreen(const char* scenario);

private:
    // The picture command: the drawn PNG against its reference ("" when within the tolerance).
    std::string Picture(const std::string& arguments);

    std::unique_ptr<TouchInputForTests> m_Touch;
};

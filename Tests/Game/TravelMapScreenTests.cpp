// The travel map and the journey by touch through the event camera, and their tables.
#include "ScreenTest.h"

#include <memory>

#include "WidgetDeviceForTests.h"

namespace
{
// Adds the map's scripts to the ScreenTest set-up; the tests then only hand PlayScreen the name of
// a table method, so a method renamed in the tables must be renamed here too.
class TravelMapScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure in the base's
        // SetUp has to be asked for here before going on.
        if (HasFatalFailure())
            return;
        AddGameScripts({"TravelMapScreen", "MapPathLink", "ParentFinder"});
    }
};

// The same on the headless device, for the screen's pictures.
class TravelMapPictureTest : public TravelMapScreenTest
{
protected:
    void SetUp() override
    {
        TravelMapScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Device = std::make_unique<WidgetDeviceForTests>();
        ASSERT_TRUE(m_Device->IsReady());
        ASSERT_TRUE(m_Device->AddShaders());
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp failed, so the device may never have been
        // made.
        if (m_Device != nullptr)
            m_Device->RemoveShaders();
        TravelMapScreenTest::TearDown();
        // Freed last: the shaders go first, then the base tears down while the device still
        // exists.
        m_Device.reset();
    }

    std::unique_ptr<WidgetDeviceForTests> m_Device;
};
} // namespace

TEST_F(TravelMapPictureTest, AfterATapTheRouteIsLitAndTheOtherPathsDim)
{
    // Needs the picture fixture for its device; the tests below use TravelMapScreenTest, whose own
    // SetUp makes none.
    PlayScreen("TravelMapScreenTables.TheLitRouteDrawn");
}

TEST_F(TravelMapScreenTest, MarkersOnePathAPairTheLitRouteItsPriceAndScrolling)
{
    PlayScreen("TravelMapScreenTables.MarkersPathsTheLitRouteAndItsPrice");
}

TEST_F(TravelMapScreenTest, RoutesTakeTheFewestStepsAndCostTheirFeesLessTheFreeFirstStep)
{
    PlayScreen("TravelMapScreenTables.RoutesAndCosts");
}

TEST_F(TravelMapScreenTest, TheEncounterGapAndTheRollRules)
{
    PlayScreen("TravelMapScreenTables.GapsAndRolls");
}

TEST_F(TravelMapScreenTest, ATwoStepJourneyStoppedAfterTheFirstEndsThereSaved)
{
    PlayScreen("TravelMapScreenTables.ATwoStepJourneyStoppedAfterTheFirst");
}

TEST_F(TravelMapScreenTest, AOneStepJourneyArrivesClosesAndChatsAboutTheNewPlace)
{
    PlayScreen("TravelMapScreenTables.AOneStepJourneyToANewPlace");
}

TEST_F(TravelMapScreenTest, AJourneyEndsWhereTheActiveQuestIsDone)
{
    PlayScreen("TravelMapScreenTables.AJourneyEndingWhereTheQuestIsDone");
}

TEST_F(TravelMapScreenTest, AStepWhoseRollMeetsFoesEndsInAnEncounter)
{
    PlayScreen("TravelMapScreenTables.AStepEndingInAnEncounter");
}

// The travel map and the journey by touch through the event camera, and their tables.
#include "ScreenTest.h"

namespace
{
class TravelMapScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"TravelMapScreen", "MapPathLink", "ParentFinder"});
    }
};
} // namespace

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

TEST_F(TravelMapScreenTest, AStepWhoseRollMeetsFoesEndsInAnEncounter)
{
    PlayScreen("TravelMapScreenTables.AStepEndingInAnEncounter");
}

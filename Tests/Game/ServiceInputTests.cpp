// The game's services as a player meets them through the event camera: items dragged between the
// inventory page, the equipment slots and the sell target by touches through the input feed, and
// the popups answering Escape; and the small scene behaviours frame by frame.
#include "InputScriptTest.h"

#include "Runtime/BaseClasses/Tags.h"

namespace
{
class ServiceInputTest : public InputScriptTest
{
protected:
    void SetUp() override
    {
        InputScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "SaveLocation", "AchievementReporter", "Place", "Campaign",
                        "Goodie", "InventoryScreen", "SlotPanel", "ItemDragHandler", "NoticePopup", "ConfirmPopup", "UILabel", "UISprite"});
        AddGameTestScripts({"ServiceMessageProbe", "InventoryScreenRecorder"});
        // The built-in tags: the drags find the main camera by its tag.
        ResetTagsAndLayers();
    }

    void Play(const char* scenario) { InputScriptTest::Play("VezerGameTests.ServiceInputTables", scenario); }
};
} // namespace

TEST_F(ServiceInputTest, DraggedItemsEquipOnlyEquipmentOfTheMembersLevelAndEveryTargetRestsWithItsBox)
{
    Play("Equip");
}

TEST_F(ServiceInputTest, ASwapPutsTheWornItemBackAsItIsAndOnlyWhenTheInventoryHasRoomForIt)
{
    Play("Swap");
}

TEST_F(ServiceInputTest, EscapeClosesANoticeAndAChoicePopupInOneFrameAndTheChoiceIsCancelled)
{
    Play("Popups");
}

namespace
{
class SmallBehaviourTest : public WidgetScreenTest
{
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"MessageRelay", "FadeAndDestroy", "FadeAndMove", "LocalizedLabel", "ScrollingStrip", "ScreenSizeWatcher", "Spinner", "SelfDestroy",
                        "CursorFollower", "UIClickSound", "ClickSoundVolume", "TweenTrigger", "TweenPunch", "TweenEngine", "UILabel",
                        "UIWidgetPanel", "UIBatchDrawer", "UpdateManager"});
        AddGameTestScripts({"ServiceMessageProbe", "InventoryScreenRecorder", "TweenedFadeTwin"});
    }
};
} // namespace

TEST_F(SmallBehaviourTest, RelaysStripsFadesGlowsAndTimersKeepTheirFramesAndTimes)
{
    RunStages("VezerGameTests.SmallBehaviourTables:Start()", "VezerGameTests.SmallBehaviourTables:At(string)", {1, 2, 9, 15, 18, 33, 48, 110});
}

TEST_F(SmallBehaviourTest, AFloatingTextFadesAndMovesFrameByFrameAsTheValueAndMoveTweensWould)
{
    RunStages("VezerGameTests.FadeTables:Start()", "VezerGameTests.FadeTables:At(string)", {1, 12, 29, 30, 31, 40, 50});
}

TEST_F(SmallBehaviourTest, TheWatcherBlendsBetweenItsPlacesByAspectUpToThreeToTwo)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SmallBehaviourTables:WatcherPlaces()"), "");
}

TEST_F(SmallBehaviourTest, ANarrowScreenShowsTheWholeWidthAndASmallOneFiltersTheAtlas)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SmallBehaviourTables:ScreenFits()"), "");
}

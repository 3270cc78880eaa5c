// The widget toolkit's base: the fast list, the math and object helpers, widgets, the batch
// drawer, panels over frames and the update manager in real time.
#include "WidgetToolkitTest.h"

TEST_F(WidgetToolkitTest, FastListsGrowByDoublingKeepTheirStorageOnClearAndHandItOutTrimmed)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetToolkitTables:FastLists()"), "");
}

TEST_F(WidgetToolkitTest, MathHelpersWrapPackConvertConstrainAndSpring)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:MathHelpers()"), "");
}

TEST_F(WidgetToolkitTest, ObjectHelpersParseColourCodesBuildPathsMakeWidgetsCollidersAndSounds)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:ObjectHelpers()"), "");
}

TEST_F(WidgetToolkitTest, WidgetsShiftByPivotSnapToPixelsAndRaiseTheirFlagOnlyOnChange)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:WidgetBase()"), "");
}

TEST_F(WidgetToolkitTest, OfTwoWidgetsOnOneObjectTheLaterGoesAndScaleDepthReturnsToOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsStart()"), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsAfter()"), "");
}

TEST_F(WidgetToolkitTest, BatchDrawersBuildQuadIndicesRefuseBadOrLargeBatchesAndFollowClipping)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:BatchDrawer()"), "");
}

TEST_F(WidgetToolkitTest, PanelsRefillOnlyChangedMaterialsInDepthOrderAndClipTheirWidgets)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:PanelAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:PanelStart()"), "");
    for (const char* stage : {"built", "recoloured", "clipped", "hiddenMoved", "shown", "groupGone", "allHidden"})
    {
        RunFrames(2);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(WidgetToolkitTest, TheUpdateManagerRunsCallbacksInOrderAndDestroysInRealTimeAtTimeScaleZero)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:UpdateManagerAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:UpdateManagerStart()"), "");
    RunFrames(1);
    EXPECT_EQ(At(at, "first"), "");
    RunFrames(1);
    EXPECT_EQ(At(at, "second"), "");
    RunFrames(4);
    EXPECT_EQ(At(at, "third"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "idle"), "");
}

TEST_F(WidgetToolkitTest, AtlasesConvertUnitsFindSpritesByNameAndForwardToTheirReplacementWithoutRings)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Atlas()"), "");
}

TEST_F(WidgetToolkitTest, AChangedAtlasRefreshesTheSpritesOfRelatedAtlasesAndTheHelpersMakeAndSwapSprites)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:AtlasRefresh()"), "");
}

TEST_F(WidgetToolkitTest, SpritesFallBackToTheFirstSpriteShiftByTheirPaddingsAndSnapToTheirPixelSize)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Sprite()"), "");
}

TEST_F(WidgetToolkitTest, SlicedSpritesKeepTheirBordersTiledSpritesCutTheLastTilesFilledSpritesCropTheirTexture)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Sliced()"), "");
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Tiled()"), "");
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Filled()"), "");
}

TEST_F(WidgetToolkitTest, TextureWidgetsDrawTheirWholeTextureAndKeepTheirMaterial)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:TextureWidget()"), "");
}

TEST_F(WidgetToolkitTest, FlipbooksStepThroughTheSortedFramesAtTheirRateAndLoopOrStop)
{
    const char* at = "VezerGameTests.WidgetSpriteTables:FlipbookAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:FlipbookStart()"), "");
    RunFrames(1, 0.04);
    EXPECT_EQ(At(at, "started"), "");
    RunFrames(2, 0.04);
    EXPECT_EQ(At(at, "third"), "");
    RunFrames(6, 0.04);
    EXPECT_EQ(At(at, "later"), "");
}

TEST_F(WidgetToolkitTest, SpriteButtonsShowTheirRestHoverAndPressedSprites)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:SpriteButton()"), "");
}

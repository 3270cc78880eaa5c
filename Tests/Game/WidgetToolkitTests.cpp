// The widget toolkit's base and sprites: the fast list, the math and object helpers, widgets, the
// batch drawer, panels over frames and the update manager in real time; atlases, the sprite kinds,
// texture widgets, flipbooks and sprite buttons; a panel's draw calls and a soft-clipped edge read
// back on the device.
#include "WidgetToolkitTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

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

// A started widget that got its material without SetMaterial joins its panel from its per-frame
// step, and a disabled one or one below an inactive object only once it is enabled and shown.
TEST_F(WidgetToolkitTest, AWidgetWithoutAPanelJoinsOneFromItsFrameOnlyWhileEnabledAndShown)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:UnpanelledAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:UnpanelledStart()"), "");
    for (const char* stage : {"started", "set", "shown"})
    {
        RunFrames(2);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(WidgetToolkitTest, OfTwoWidgetsOnOneObjectTheLaterGoesAndScaleDepthReturnsToOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsStart()"), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsAfter()"), "");
}

// Two frames between the stages: a widget whose Update found nothing to do rests in between, and
// each change must still reach it.
TEST_F(WidgetToolkitTest, AWidgetAtRestTakesItsPanelsLayerWheneverEitherIsWrittenAndStillFlattensItsScaleAndFindsANewPanel)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:LayersAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:LayersStart()"), "");
    for (const char* stage : {"built", "ownWritten", "otherWritten", "panelWritten", "bothWritten", "scaleWritten", "panelDestroyed"})
    {
        RunFrames(2);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(WidgetToolkitTest, WidgetsTakeTheirTransformsMatricesAsTheyAreWhenFilledAfterAMoveDuringTheFill)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:MatricesFollowMovesMadeWhileThePanelFills()"), "");
}

TEST_F(WidgetToolkitTest, WidgetsOfEqualDepthKeepTheOrderTheirPanelTookThemInOverRebuilds)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:EqualDepthsKeepTheirOrder()"), "");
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

TEST_F(WidgetToolkitTest, KeptBatchesRewriteChangedWidgetsInPlaceExactlyAsAWholeRefillWould)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:KeptBatchAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:KeptBatchStart()"), "");
    for (const char* stage : {"built", "recoloured", "moved", "reordered", "regrown", "joined", "resorted", "hidden", "destroyed",
                              "normals", "turned", "plain"})
    {
        RunFrames(2);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(WidgetToolkitTest, RangesWrittenEarlyInAFrameEndAsAWholeRefillWhenALaterWidgetRefillsOrResortsTheirBatch)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:RangesWrittenBeforeALaterRefillOfTheFrame()"), "");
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

TEST_F(WidgetToolkitTest, DamagedAtlasFieldsNeverThrowAndDrawWhatTheyCan)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:HostileAtlas()"), "");
}

TEST_F(WidgetToolkitTest, AChangedAtlasRefreshesTheSpritesOfRelatedAtlasesAndTheHelpersMakeAndSwapSprites)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:AtlasRefresh()"), "");
}

TEST_F(WidgetToolkitTest, SpritesFallBackToTheFirstSpriteShiftByTheirPaddingsAndSnapToTheirPixelSize)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:Sprite()"), "");
}

TEST_F(WidgetToolkitTest, RecolouredSpritesDrawWhatAWholeRefillGivesAndKeepTheirColoursInTheirLists)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:RecolouredSpritesKeepTheirColoursInTheirListsAndTheirBatch()"), "");
}

TEST_F(WidgetToolkitTest, WritesAVisitWouldFindReachTheBatchOfAPanelAtRest)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:WritesAVisitWouldFindReachTheBatchOfAPanelAtRest()"), "");
}

TEST_F(WidgetToolkitTest, SpritesRecolouredAloneOnAPanelAtRestDrawWhatAVisitOfEveryWidgetGives)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:SpritesRecolouredAloneDrawWhatAVisitOfEveryWidgetGives()"), "");
}

TEST_F(WidgetToolkitTest, APanelAtRestLeftUnreadTakesEveryChangeAReadOfItsNodesWouldFind)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:APanelAtRestLeftUnreadTakesEveryChangeAReadWouldFind()"), "");
}

TEST_F(WidgetToolkitTest, ARecolourAloneOfASpriteWhoseListsItsHolderGrewDrawsThem)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSpriteTables:RecolourAloneOfASpriteWhoseListsItsHolderGrewDrawsThem()"), "");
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

// One panel of sprites and a label of one atlas (the font lives in it) is one drawer, drawn in one
// call; a texture widget of its own
// material adds one, and so does a second panel (one of more than 300 vertices: the device batches
// smaller meshes of one material into one call).
TEST_F(WidgetToolkitTest, APanelOfSpritesFromOneAtlasDrawsInOneCallAndEachOtherMaterialOrPanelAddsOne)
{
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:CountStart()"), "");
    std::string answer;
    for (const char* addition : {"", "VezerGameTests.WidgetDrawTables:CountAddTexture()", "VezerGameTests.WidgetDrawTables:CountAddPanel()"})
    {
        if (*addition != '\0')
            ASSERT_EQ(RunQuietly(addition), "");
        RunFrames(1);
        const int calls = DrawCallsDuring("VezerGameTests.WidgetDrawTables:Render()", answer);
        ASSERT_EQ(answer, "");
        EXPECT_EQ(calls, *addition == '\0' ? 1 : std::strstr(addition, "Texture") != nullptr ? 2 : 3) << addition;
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:CountEnd()"), "");
}

// A drop-down list's popup (frame, marker, one label per option) joins its panel and atlas: the
// panel stays one draw call closed, while the popup opens, when it is open, while it fades out and
// once it is gone; open, that call draws more triangles.
TEST_F(WidgetToolkitTest, ADropDownListStaysOneDrawCallWithItsPopupOpenAndClosed)
{
    for (const char* script : {"UIDropDownList", "UIEventHooks", "UIColorTween", "UIMoveTween", "UIScaleTween"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:DropDownStart()"), "");
    std::string answer;
    auto count = [&](const char* when) {
        RunFrames(1);
        int triangles = 0;
        const int calls = DrawCallsDuring("VezerGameTests.WidgetDrawTables:Render()", answer, &triangles);
        EXPECT_EQ(answer, "") << when;
        EXPECT_EQ(calls, 1) << when;
        return triangles;
    };
    const int closedTriangles = count("closed");
    ASSERT_GT(closedTriangles, 0);
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:DropDown(string)", {"open"}), "");
    EXPECT_GT(count("opening"), closedTriangles);
    // The open animation runs 0.15 s.
    RunFrames(6);
    EXPECT_GT(count("open"), closedTriangles);
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:DropDown(string)", {"close"}), "");
    count("fading");
    RunFrames(8);
    EXPECT_EQ(count("closed again"), closedTriangles);
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:DropDown(string)", {"closed"}), "");
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:DropDown(string)", {"end"}), "");
}

// A softly clipped panel on the device: white inside the clip rectangle, fading over the 4-pixel
// softness at the sides (the drawer's mapping through the main texture's offset and scale and its
// sharpness), cut hard at the top and bottom.
TEST_F(WidgetToolkitTest, ASoftlyClippedEdgeFadesOverItsSoftnessOnTheDevice)
{
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetDrawTables:SoftClipStart()"), "");
    RunFrames(1);
    const std::string read = RunQuietly("VezerGameTests.WidgetDrawTables:SoftClipRead(string,string)", {"16", "16"});
    const size_t bar = read.find('|');
    ASSERT_NE(bar, std::string::npos) << read;
    auto values = [](const std::string& text) {
        std::vector<int> out;
        std::istringstream in(text);
        for (int v; in >> v;)
            out.push_back(v);
        return out;
    };
    const std::vector<int> across = values(read.substr(0, bar)), down = values(read.substr(bar + 1));
    ASSERT_EQ(across.size(), 32u) << read;
    ASSERT_EQ(down.size(), 32u) << read;
    // Pixel i's centre lies at i - 15.5 from the middle: the alpha is (1 - |x| / 12) * 3, clamped.
    for (int i = 0; i < 32; ++i)
    {
        const double x = std::abs(i - 15.5);
        const double alpha = std::min(1.0, std::max(0.0, (1.0 - x / 12.0) * 3.0));
        EXPECT_NEAR(across[size_t(i)], alpha * 100.0, 3.0) << "column " << i << ": " << read;
        EXPECT_EQ(down[size_t(i)], x < 12.0 ? 100 : 0) << "row " << i << ": " << read;
    }
}

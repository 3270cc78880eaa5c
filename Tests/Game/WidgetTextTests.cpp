// The widget toolkit's text: bitmap fonts measuring, wrapping and printing a small synthetic font,
// labels processing and filling their text.
#include "GameScriptTest.h"

namespace
{
class WidgetTextTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* script : {"UIWidgetPanel", "UIBatchDrawer", "UITextFont", "UILabel"})
            ASSERT_NE(GameScript(script), nullptr) << script;
    }
};
} // namespace

TEST_F(WidgetTextTest, GlyphsKernTrimAndIndexTheirCodesAndLegacyGlyphsConvertOnce)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetTextTables:Glyphs()"), "");
}

TEST_F(WidgetTextTest, FontsMeasureTextsWithKerningSpacingAndColourCodes)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetTextTables:Measuring()"), "");
}

TEST_F(WidgetTextTest, FontsWrapAtSpacesBreakLongWordsAndKeepTheFirstLineInSingleLineMode)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetTextTables:Wrapping()"), "");
}

TEST_F(WidgetTextTest, FontsPrintQuadsInOrderAlignLinesAndApplyColourCodes)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetTextTables:Printing()"), "");
}

TEST_F(WidgetTextTest, FontReplacementsForwardAndNeverFormARing)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:Replacement()"), "");
}

TEST_F(WidgetTextTest, HostileFontDataLogsAndPrintsNothingItCannotDraw)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:HostileFonts()"), "");
}

TEST_F(WidgetTextTest, LabelsProcessTheirTextOncePerChangeAndFillEffectsAlignmentAndMasks)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:Labels()"), "");
}

// The widget toolkit's text: bitmap fonts measuring, wrapping and printing a small synthetic font,
// labels processing and filling their text.
#include "WidgetToolkitTest.h"

namespace
{
// Adds the text components and two language texts to the toolkit fixture. The tests below each
// make one call into the script tables, which answers with an empty string on success and with the
// failure text otherwise; no frames are run between.
class WidgetTextTest : public WidgetToolkitTest
{
protected:
    void SetUp() override
    {
        WidgetToolkitTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // look for it before using the host.
        if (HasFatalFailure())
            return;
        for (const char* script : {"UILocalizationTable", "UILocalizedText", "UIScrollingText", "UIDebugLog"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        // GameTestScript takes classes from the test assembly, while GameScript above takes the
        // game's own.
        ASSERT_NE(GameTestScript("LanguageChangeRecorder"), nullptr);
        // The toolkit's own language tables.
        AddTextResourceText("Localisation/English", "greeting = Hello\nfarewell = Goodbye\nflag = flag_en\nonly.english = English only\n");
        // This text ends its lines with a carriage return and a line feed where the English one
        // has a line feed alone, so both endings get parsed. It also leaves out only.english,
        // which gives the tables a key that one language lacks.
        AddTextResourceText("Localisation/Deutsch", "greeting = Hallo\r\nfarewell = Auf Wiedersehen\r\nflag = flag_de\r\n");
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

TEST_F(WidgetTextTest, LocalisationTablesReadKeyValueLinesSplitAtTheFirstEqualsSign)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetTextTables:LineReader()"), "");
}

TEST_F(WidgetTextTest, TheLocalisationTableChoosesStoresAndAnnouncesItsLanguageAndLocalisedTextsFollow)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:Localisation()"), "");
}

// UIScrollingText comes from this fixture's SetUp, as do the localisation scripts and UIDebugLog
// for their tests.
TEST_F(WidgetTextTest, ScrollingTextsKeepABoundedHistoryAndShowTheLinesThatFitFromTheScrollPosition)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:ScrollingText()"), "");
}

// The atlas, sprite and font scripts come from WidgetToolkitTest::SetUp, so this fixture doesn't
// list them.
TEST_F(WidgetTextTest, FontsDrawFromAnAtlasSpriteWidenedByItsPaddingsAndFollowTheirAtlas)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:FontsInAtlases()"), "");
}

TEST_F(WidgetTextTest, TheDebugLogKeepsTheLatestLinesOnOneObject)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetTextTables:DebugLog()"), "");
}

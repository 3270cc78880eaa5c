// The markup reader of the language tables: trees, paths and entities, each a table run in the
// game's test assembly.
#include "GameScriptTest.h"

TEST_F(GameScriptTest, MarkupTextsGiveTheirTreesWithoutAnError)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MarkupTables:Parse()"), "");
}

TEST_F(GameScriptTest, MarkupPathsReachChildrenIndexesAndAttributesAndLogWhereTheyStop)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MarkupTables:Paths()"), "");
}

TEST_F(GameScriptTest, TheFivePredefinedEntitiesDecodeOnce)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MarkupTables:Unescape()"), "");
}

// The text fuzz entries over their corpora and over mutations of them (bytes changed at random,
// ends cut off).
#include "Fuzz/TextFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(TextFuzz, CorporaAndMutationsNeverCrash)
{
    ConsoleOutput quiet;
    EXPECT_EQ(2, FuzzReplay::ReplayEachFileAndMutations("font_face", &TextFuzz::FuzzFontFace, 5, 40));
    EXPECT_EQ(3, FuzzReplay::ReplayEachFileAndMutations("font_read", &TextFuzz::FuzzFontRead, 6, 300));
    EXPECT_EQ(2, FuzzReplay::ReplayEachFileAndMutations("rich_text", &TextFuzz::FuzzRichText, 7, 300));
}

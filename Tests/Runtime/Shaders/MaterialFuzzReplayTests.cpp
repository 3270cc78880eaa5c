// The material stream-read fuzz entry over its corpus and over mutations of it (bytes changed at
// random, ends cut off).
#include "Fuzz/MaterialFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(MaterialFuzz, CorpusAndMutationsReadBuildAndRoundTrip)
{
    ConsoleOutput quiet;
    EXPECT_EQ(2, FuzzReplay::ReplayEachFileAndMutations("material_read", &MaterialFuzz::FuzzMaterialRead, 21, 300));
}

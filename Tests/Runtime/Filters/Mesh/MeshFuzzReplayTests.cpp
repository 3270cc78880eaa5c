// The mesh stream-read fuzz entry over its corpus and over mutations of the corpus files (bytes
// changed at random, ends cut off).
#include "Fuzz/MeshFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(MeshFuzz, ReadsOfCorpusAndMutationsStayConsistent)
{
    ConsoleOutput quiet;
    EXPECT_GT(FuzzReplay::ReplayEachFileAndMutations("mesh_read", &MeshFuzz::FuzzMeshRead, 43, 400), 0);
}

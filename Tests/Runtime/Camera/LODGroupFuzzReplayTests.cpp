// The LOD group fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/LODGroupFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(LODGroupFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("lodgroup_read", &LODGroupFuzz::FuzzLODGroupRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &LODGroupFuzz::FuzzLODGroupRead, 205, 2000);
}

// The skinned renderer fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/SkinnedMeshRendererFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(SkinnedMeshRendererFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files =
        FuzzReplay::ReplayCorpus("skinned_mesh_renderer_read", &SkinnedMeshRendererFuzz::FuzzSkinnedMeshRendererRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &SkinnedMeshRendererFuzz::FuzzSkinnedMeshRendererRead, 29, 2000);
}

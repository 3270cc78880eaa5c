// The renderer fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/RendererFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(RendererFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("renderer_read", &RendererFuzz::FuzzRendererRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &RendererFuzz::FuzzRendererRead, 23, 2000);
}

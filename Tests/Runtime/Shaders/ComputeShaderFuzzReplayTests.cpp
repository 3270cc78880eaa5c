// The compute-shader fuzz entry over its corpus and over mutations of its first file.
#include "Fuzz/ComputeShaderFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(ComputeShaderFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("compute_shader", &ComputeShaderFuzz::FuzzComputeShader);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &ComputeShaderFuzz::FuzzComputeShader, 72, 2000);
}

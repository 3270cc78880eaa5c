// The light and light-probe fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/LightFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(LightFuzz, CorpusAndMutatedLightsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("light_read", &LightFuzz::FuzzLightRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &LightFuzz::FuzzLightRead, 108, 2000);
}

TEST(LightFuzz, CorpusAndMutatedLightProbesReadWalkAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("light_probes_read", &LightFuzz::FuzzLightProbesRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &LightFuzz::FuzzLightProbesRead, 197, 2000);
}

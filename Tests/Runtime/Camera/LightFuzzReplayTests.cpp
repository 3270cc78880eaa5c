// The light, light-probe and light-probe walk fuzz entries over their corpora and over mutations of
// their files.
#include "Fuzz/LightFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

// Each test replays the stored corpus of one fuzz entry and then sends mutated forms of those same
// files through that entry again. ReplayCorpus returns the files it ran, and they become the seeds
// for ReplayMutationsOf. The ASSERT_GE between the two ends the test when fewer than three files
// came back, so mutations do not start from a missing corpus.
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

TEST(LightFuzz, CorpusAndMutatedProbeDataWalksEndInACellOfTheData)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("light_probe_walk", &LightFuzz::FuzzLightProbeWalk);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &LightFuzz::FuzzLightProbeWalk, 53, 3000);
}

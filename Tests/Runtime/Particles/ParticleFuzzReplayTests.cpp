// The particle fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/ParticleFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(ParticleFuzz, CorpusAndMutatedParticleSystemsReadAndWriteStably)
{
    StartObjectModelForTests();
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("particle_system_read", &ParticleFuzz::FuzzParticleSystemRead);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &ParticleFuzz::FuzzParticleSystemRead, 91, 2000);
}

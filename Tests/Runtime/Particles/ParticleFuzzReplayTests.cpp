// The particle fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/ParticleFuzzTargets.h"
#include "ParticleTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(ParticleFuzz, CorpusAndMutatedParticleSystemsAndRenderersReadAndWriteStably)
{
    StartObjectModelForTests(&RegisterParticleTestClasses);
    ConsoleOutput quiet;
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        unsigned seed;
    } targets[] = {
        {"particle_system_read", &ParticleFuzz::FuzzParticleSystemRead, 91},
        {"particle_system_renderer_read", &ParticleFuzz::FuzzParticleSystemRendererRead, 92},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}

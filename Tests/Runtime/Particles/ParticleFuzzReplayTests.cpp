// The particle fuzz entries, the legacy components' too, over their corpora and over mutations of their files.
#include "Fuzz/LegacyParticleFuzzTargets.h"
#include "Fuzz/ParticleFuzzTargets.h"
#include "ParticleTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

// Runs every particle entry first over the files of its corpus folder and then over mutations of
// those same files.
TEST(ParticleFuzz, CorpusAndMutatedParticleComponentsReadAndWriteStably)
{
    // The classes are registered before any entry runs, since the entries read components of these
    // classes.
    StartObjectModelForTests(&RegisterParticleTestClasses);
    ConsoleOutput quiet;
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        // A fixed seed for each target, so a failing mutation can be produced again.
        unsigned seed;
    } targets[] = {
        {"particle_system_read", &ParticleFuzz::FuzzParticleSystemRead, 91},
        {"particle_system_renderer_read", &ParticleFuzz::FuzzParticleSystemRendererRead, 92},
        {"ellipsoid_particle_emitter_read", &LegacyParticleFuzz::FuzzEllipsoidParticleEmitterRead, 93},
        {"mesh_particle_emitter_read", &LegacyParticleFuzz::FuzzMeshParticleEmitterRead, 94},
        {"particle_animator_read", &LegacyParticleFuzz::FuzzParticleAnimatorRead, 95},
        {"world_particle_collider_read", &LegacyParticleFuzz::FuzzWorldParticleColliderRead, 96},
        {"particle_renderer_read", &LegacyParticleFuzz::FuzzParticleRendererRead, 97},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        // Fatal, so that a missing or nearly empty folder cannot pass as a successful replay and
        // the mutations have files to start from.
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}

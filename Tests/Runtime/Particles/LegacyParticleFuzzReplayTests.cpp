// The legacy particle fuzz entries over their corpora and over mutations of their files, and damaged
// settings loading clamped.
#include "LegacyParticleTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/LegacyParticleFuzzTargets.h"

TEST(LegacyParticleFuzz, CorpusAndMutatedLegacyComponentsReadAndWriteStably)
{
    // The test-only classes, CollisionRecorder among them, are registered through this callback
    // before the fuzz entries create any object.
    StartObjectModelForTests(&RegisterParticleTestClasses);
    ConsoleOutput quiet;
    // Each row ties a corpus folder to the entry that reads it and to a mutation seed of its own,
    // so a new target needs all three.
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        unsigned seed;
    } targets[] = {
        {"ellipsoid_particle_emitter_read", &LegacyParticleFuzz::FuzzEllipsoidParticleEmitterRead, 93},
        {"mesh_particle_emitter_read", &LegacyParticleFuzz::FuzzMeshParticleEmitterRead, 94},
        {"particle_animator_read", &LegacyParticleFuzz::FuzzParticleAnimatorRead, 95},
        {"world_particle_collider_read", &LegacyParticleFuzz::FuzzWorldParticleColliderRead, 96},
        {"particle_renderer_read", &LegacyParticleFuzz::FuzzParticleRendererRead, 97},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        // ASSERT leaves the whole test, so a folder with fewer than two files also stops the
        // targets after it. The mutations below start from these files and need some to work on.
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}

TEST_F(LegacyParticleTest, DamagedSettingsLoadClamped)
{
    // Written with values out of range, read back through the stream.
    ParticleAnimator& animator = Add<ParticleAnimator>(MakeObject("animator"));
    animator.damping = 7.0f;
    animator.SetAutodestruct(true);
    ParticleRenderer& renderer = Add<ParticleRenderer>(MakeObject("renderer"));
    renderer.m_MaxParticleSize = -1.0f;
    renderer.m_StretchParticles = 9;
    // Both records are written before the objects that read them are made, so the bytes are the
    // only link between the two pairs.
    const RecordTransferTest::Bytes animatorBytes = RecordTransferTest::Write(animator);
    const RecordTransferTest::Bytes rendererBytes = RecordTransferTest::Write(renderer);

    ParticleAnimator& readAnimator = Add<ParticleAnimator>(MakeObject("animator 2"));
    RecordTransferTest::Read(animatorBytes, readAnimator);
    EXPECT_EQ(1.0f, readAnimator.damping) << "clamped to 0 .. 1 after the transfer";
    EXPECT_EQ(ParticleAnimator::kAutodestructArmed, readAnimator.GetAutodestructState());
    ParticleRenderer& readRenderer = Add<ParticleRenderer>(MakeObject("renderer 2"));
    RecordTransferTest::Read(rendererBytes, readRenderer);
    EXPECT_EQ(0.0f, readRenderer.m_MaxParticleSize);
    // Mode 9 went in, and the check asks for the mode that is drawn, not for the stored number.
    EXPECT_EQ(kLegacyBillboard, readRenderer.GetDrawnRenderMode()) << "a mode out of 0 .. 5 draws as 0";
}

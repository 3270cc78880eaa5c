// The legacy components' stored settings read back clamped.
#include "LegacyParticleTestSupport.h"

#include "Common/TransferTestSupport.h"

TEST_F(LegacyParticleTest, DamagedSettingsLoadClamped)
{
    // Written with values out of range, read back through the stream.
    ParticleAnimator& animator = Add<ParticleAnimator>(MakeObject("animator"));
    // The fields are assigned directly, so damping 7, size -1 and mode 9 stand in the objects when
    // they are written.
    animator.damping = 7.0f;
    animator.SetAutodestruct(true);
    ParticleRenderer& renderer = Add<ParticleRenderer>(MakeObject("renderer"));
    renderer.m_MaxParticleSize = -1.0f;
    renderer.m_StretchParticles = 9;
    const RecordTransferTest::Bytes animatorBytes = RecordTransferTest::Write(animator);
    const RecordTransferTest::Bytes rendererBytes = RecordTransferTest::Write(renderer);

    // Reading goes into a second, fresh component, so the values checked come from the stream and
    // not from the object that was damaged.
    ParticleAnimator& readAnimator = Add<ParticleAnimator>(MakeObject("animator 2"));
    RecordTransferTest::Read(animatorBytes, readAnimator);
    EXPECT_EQ(1.0f, readAnimator.damping) << "clamped to 0 .. 1 after the transfer";
    // Autodestruct was in range and must survive the read next to the clamped damping.
    EXPECT_EQ(ParticleAnimator::kAutodestructArmed, readAnimator.GetAutodestructState());
    ParticleRenderer& readRenderer = Add<ParticleRenderer>(MakeObject("renderer 2"));
    RecordTransferTest::Read(rendererBytes, readRenderer);
    EXPECT_EQ(0.0f, readRenderer.m_MaxParticleSize);
    // Compares the mode used for drawing, which falls back to the billboard for the 9 written
    // above.
    EXPECT_EQ(kLegacyBillboard, readRenderer.GetDrawnRenderMode()) << "a mode out of 0 .. 5 draws as 0";
}

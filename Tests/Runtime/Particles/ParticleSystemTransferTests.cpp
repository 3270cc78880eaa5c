/*
 * The tests pin down the serialized form of a particle system by assembling the expected bytes by
 * hand and comparing them with what the transfer code writes or reads. AppendCurve and
 * AppendGradient supply the repeated blocks, and DefaultSystemBytes chains them with the single
 * fields in stream order. The stream carries no field names, so an added, removed or reordered
 * field shifts everything behind it. A separate test looks up names in the type tree.
 */
#include "ParticleTestSupport.h"

#include "Common/TransferTestSupport.h"

namespace
{
using RecordTransferTest::Bytes;
using RecordTransferTest::Layout;

// A MinMaxCurve: scalar, the max and min curves (two flat keys at 0 and 1, clamped), the state.
void AppendCurve(Layout& layout, float scalar, float maxValue = 1.0f, float minValue = 0.0f, int16_t state = 0)
{
    // A curve takes 94 bytes before alignment: 4 for the scalar, 44 for each of the two curves
    // (key count, two keys of four floats, two trailing integers) and 2 for the state.
    layout.F32(scalar);
    for (float value : {maxValue, minValue})
    {
        layout.I32(2);
        for (float time : {0.0f, 1.0f})
            layout.F32(time).F32(value).F32(0.0f).F32(0.0f);
        layout.I32(2).I32(2);
    }
    // The state is a 16-bit value written low byte first, so state 1 becomes 01 00 before the
    // padding.
    layout.U8(uint8_t(state)).U8(uint8_t(uint16_t(state) >> 8)).Align();
}

// The default gradient: white keys at 0 and 1 of each kind.
void AppendGradient(Layout& layout)
{
    // All eight colour slots are written even though only two keys are in use; the unused ones are
    // zero.
    for (int i = 0; i < 8; ++i)
        layout.U32(i < 2 ? 0xFFFFFFFFu : 0u);
    // Key times are 16-bit, so time 1 is FF FF in slot 1. Slot 0 and the unused slots are all
    // zero, and only the key counts at the end tell them apart.
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < 8; ++i)
            layout.U8(i == 1 ? 0xFF : 0).U8(i == 1 ? 0xFF : 0);
    layout.U8(2).U8(2).Align();
}

// The parameters are the fields that the clamping test damages; the default arguments describe a
// freshly created system.
Bytes DefaultSystemBytes(uint8_t burstCount = 0, float lengthInSec = 5.0f, float speed = 1.0f, float lifetime = 1.0f, int maxParticles = 1000)
{
    Layout layout;
    layout.I32(0).I32(0);  // m_GameObject
    layout.F32(lengthInSec).F32(0.0f).F32(speed).U32(0).U8(1).U8(0).U8(1).U8(1);
    // InitialModule
    layout.U8(1).Align();
    AppendCurve(layout, lifetime);  // startLifetime
    AppendCurve(layout, 1.0f);      // startSpeed
    AppendGradient(layout);         // startColor: max, min gradient, colours, state
    AppendGradient(layout);
    layout.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U8(0).U8(0).Align();
    AppendCurve(layout, 1.0f);  // startSize
    AppendCurve(layout, 1.0f);  // startRotation
    layout.F32(0.0f).F32(0.0f).I32(maxParticles);
    // ShapeModule: a cone of radius 1 and angle 25, the volume length, the box, the mesh
    layout.U8(1).Align().I32(4).F32(1.0f).F32(25.0f).F32(5.0f).F32(1.0f).F32(1.0f).F32(1.0f).I32(0).I32(0).I32(0).U8(0).Align();
    // EmissionModule
    layout.U8(1).Align().I32(0);
    AppendCurve(layout, 1.0f);
    for (int i = 0; i < 4; ++i)
        layout.U8(30).U8(0);
    for (int i = 0; i < 4; ++i)
        layout.F32(0.0f);
    // The count is just a number: the four slots before it are written whatever it says, so a
    // count of 9 leaves the length of the stream unchanged.
    layout.U8(burstCount).Align();
    // A disabled module still writes all its fields after this flag, which is why each call is
    // followed by the module's full contents.
    auto disabled = [&] { layout.U8(0).Align(); };
    auto defaultGradient = [&] {
        AppendGradient(layout);
        AppendGradient(layout);
        layout.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U8(0).U8(0).Align();
    };
    disabled();  // SizeModule
    AppendCurve(layout, 1.0f);
    disabled();  // RotationModule
    AppendCurve(layout, 1.0f);
    disabled();  // ColorModule
    defaultGradient();
    disabled();  // UVModule: frameOverTime, tiles, type, row, cycles, random row
    AppendCurve(layout, 1.0f);
    layout.I32(1).I32(1).I32(0).I32(0).F32(1.0f).U8(1).Align();
    disabled();  // VelocityModule: x, y, z, in world space
    for (int axis = 0; axis < 3; ++axis)
        AppendCurve(layout, 1.0f);
    layout.U8(0).Align();
    disabled();  // ForceModule: x, y, z, in world space, randomised per frame
    for (int axis = 0; axis < 3; ++axis)
        AppendCurve(layout, 1.0f);
    layout.U8(0).U8(0).Align();
    disabled();  // ExternalForcesModule
    layout.F32(1.0f);
    disabled();  // ClampVelocityModule: x, y, z, magnitude, separate axis, in world space, dampen
    for (int axis = 0; axis < 4; ++axis)
        AppendCurve(layout, 1.0f);
    layout.U8(0).U8(0).Align().F32(1.0f);
    // Both modules have the same layout, a flag, a curve and a range from 0 to 1, so one loop body
    // serves for the two.
    for (int bySpeed = 0; bySpeed < 2; ++bySpeed)  // SizeBySpeedModule, RotationBySpeedModule
    {
        disabled();
        AppendCurve(layout, 1.0f);
        layout.F32(0.0f).F32(1.0f);
    }
    disabled();  // ColorBySpeedModule
    defaultGradient();
    layout.F32(0.0f).F32(1.0f);
    disabled();  // CollisionModule: type, six planes, dampen, bounce, lifetime loss, kill speed, radius, layers, quality, cell
    layout.I32(0);
    for (int plane = 0; plane < 6; ++plane)
        layout.I32(0).I32(0);
    layout.F32(0.0f).F32(1.0f).F32(0.0f).F32(0.0f).F32(0.01f).Align().U32(0xFFFFFFFFu).I32(0).Align().F32(0.5f).U8(0);
    layout.U8(0).Align();  // SubModule: six systems
    // An object reference takes two 32-bit integers, both zero when nothing is referenced.
    for (int emitter = 0; emitter < 6; ++emitter)
        layout.I32(0).I32(0);
    return layout.bytes;
}

class ParticleSystemTransferTest : public ParticleWorldTest
{
protected:
    // Creates a system without a game object, matching the empty reference at the head of the
    // expected bytes, and notes its instance ID so that TearDown can destroy it.
    ParticleSystem& Loose()
    {
        auto* system = static_cast<ParticleSystem*>(CreateObjectOfClass(kClassParticleSystem, 0, kMemBaseObject, kCreateObjectDefault));
        m_Loose.push_back(system->GetInstanceID());
        return *system;
    }
    void TearDown() override
    {
        // The loose systems go before the base class takes down its world. They are looked up by
        // ID, so no raw pointer is kept between the test and this point.
        for (int id : m_Loose)
            DestroyObjectNow(FindObjectByInstanceID(id));
        ParticleWorldTest::TearDown();
    }
    std::vector<int> m_Loose;
};

TEST_F(ParticleSystemTransferTest, WritesTheMainSettingsAndTheSixteenModulesInTheirOrder)
{
    ParticleSystem& system = Loose();
    EXPECT_EQ(DefaultSystemBytes(), RecordTransferTest::Write(system));
}

TEST_F(ParticleSystemTransferTest, ReadingClampsDamagedValuesAndForbidsTheAnalyticModeUntilAwake)
{
    ParticleSystem& system = Loose();
    // Each value lies outside its range: 9 bursts for four slots, a run of length 0, a negative
    // speed, a lifetime of 0 and a negative particle limit.
    const Bytes damaged = DefaultSystemBytes(9, 0.0f, -1.0f, 0.0f, -5);
    // Read returns the number of bytes consumed; equality shows that bad values do not throw the
    // reader out of step with the stream.
    EXPECT_EQ(damaged.size(), RecordTransferTest::Read(damaged, system));
    EXPECT_EQ(0.1f, system.GetReadOnlyState().lengthInSec);
    EXPECT_EQ(0.0f, system.GetReadOnlyState().speed);
    EXPECT_EQ(0.05f, system.GetInitialModule().GetLifeTimeCurve().GetScalar());
    // Clamping changes the scalar after it was read, so the curve's fast form has to be valid for
    // the new value of 0.05.
    EXPECT_TRUE(system.GetInitialModule().GetLifeTimeCurve().FastCurvesValid());
    EXPECT_EQ(0, system.GetInitialModule().GetMaxNumParticles());
    EXPECT_EQ(4, system.GetEmissionModule().GetBurstCount());
    // The settings themselves allow the analytic mode, so the refusal on the next line comes from
    // a separate condition.
    EXPECT_TRUE(system.GetState().supportsProcedural);
    EXPECT_FALSE(system.SupportsProcedural()) << "forbidden until the component is awakened";

    // The clamped values are what is written back.
    EXPECT_EQ(DefaultSystemBytes(9, 0.1f, 0.0f, 0.05f, 0), RecordTransferTest::Write(system));
}

TEST_F(ParticleSystemTransferTest, TheTypeTreeNamesTheModuleNodes)
{
    ParticleSystem& system = Loose();
    const std::string tree = RecordTransferTest::DescribeTypeTree(system, DefaultSystemBytes().size());
    // Each entry is a type and a name searched for anywhere in the description, so this checks
    // that the nodes exist but not their order, which the byte comparison covers.
    for (const char* line : {"ParticleSystem Base", "float lengthInSec", "bool moveWithTransform", "InitialModule InitialModule",
                             "MinMaxCurve startLifetime", "MinMaxGradient startColor", "GradientNEW maxGradient", "ShapeModule ShapeModule", "PPtr<Mesh> m_Mesh", "EmissionModule EmissionModule",
                             "UInt16 cnt0", "UInt8 m_BurstCount", "SizeModule SizeModule", "RotationModule RotationModule",
                             "ColorModule ColorModule", "UVModule UVModule", "SizeBySpeedModule SizeBySpeedModule",
                             "RotationBySpeedModule RotationBySpeedModule", "ColorBySpeedModule ColorBySpeedModule", "Vector2f range",
                             "VelocityModule VelocityModule", "ForceModule ForceModule", "ExternalForcesModule ExternalForcesModule",
                             "ClampVelocityModule ClampVelocityModule", "CollisionModule CollisionModule", "BitField collidesWith",
                             "PPtr<Transform> plane5", "SubModule SubModule", "PPtr<ParticleSystem> subEmitterDeath1"})
        EXPECT_NE(std::string::npos, tree.find(line)) << line << "\n" << tree;
}
} // namespace

/*
 * Runs the shape module directly on particle arrays, without a game object or a particle system.
 * The Emit helper creates particles at the emitter's position flying along +z, and the module then
 * moves them into its shape and turns their velocities. The tests check properties that hold
 * whichever random numbers are drawn, such as distance from the centre, angle to the axis and
 * unchanged speed, and compare exact positions only where two runs share a seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ShapeModule.h"

namespace
{
// n particles at the origin flying along +z at speed 2, placed by the module.
ParticleSystemParticles Emit(ShapeModule& module, size_t n, const Matrix4x4f& m = Matrix4x4f::identity(),
                             const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f))
{
    ParticleSystemParticles particles;
    particles.SetParticleCount(n);
    for (size_t i = 0; i < n; ++i)
    {
        // Particles start at the matrix's translation, but their velocity is still along the
        // untransformed +z. EmitShape has to turn the velocity and must count the translation
        // once.
        particles.position[i] = m.GetPosition();
        particles.velocity[i] = Vector3f(0.0f, 0.0f, 2.0f);
    }
    module.EmitShape(particles, m, scale, 0);
    return particles;
}

TEST(ShapeModuleTest, EachTypePlacesAndAimsInsideItsShape)
{
    for (int type : {0, 1, 2, 3, 4, 5, 7, 8, 9})
    {
        ShapeModule module;
        module.SetType(type);
        module.SetRadius(2.0f);
        module.SetAngle(30.0f);
        module.SetLength(3.0f);
        module.SetBox(Vector3f(1.0f, 2.0f, 4.0f));
        const ParticleSystemParticles particles = Emit(module, 200);
        const float sin30 = 0.5f;
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        {
            const Vector3f p = particles.position[i], v = particles.velocity[i];
            EXPECT_NEAR(2.0f, Magnitude(v), 1e-4f) << type << ": the speed stays";
            const float r = std::sqrt(p.x * p.x + p.y * p.y);
            switch (type)
            {
            case 0: EXPECT_LE(Magnitude(p), 2.0001f); break;
            case 1: EXPECT_NEAR(2.0f, Magnitude(p), 1e-4f); break;
            case 2: EXPECT_LE(Magnitude(p), 2.0001f); EXPECT_GE(p.z, 0.0f); break;
            case 3: EXPECT_NEAR(2.0f, Magnitude(p), 1e-4f); EXPECT_GE(p.z, 0.0f); break;
            case 4:
            case 7:
                EXPECT_EQ(0.0f, p.z);
                EXPECT_LE(r, 2.0001f);
                if (type == 7)
                    EXPECT_NEAR(2.0f, r, 1e-4f);
                // The sideways part of the velocity divided by the speed of 2 is the sine of the
                // angle to the axis, so at 30 degrees the sideways speed may be at most 1.
                EXPECT_LE(std::sqrt(v.x * v.x + v.y * v.y) / 2.0f, sin30 + 1e-4f) << "inside the cone";
                break;
            case 5:
                // The box is centred on the emitter, so its sides of 1, 2 and 4 allow half of that
                // either way. A box leaves the direction alone.
                EXPECT_LE(std::fabs(p.x), 0.5f);
                EXPECT_LE(std::fabs(p.y), 1.0f);
                EXPECT_LE(std::fabs(p.z), 2.0f);
                EXPECT_EQ(Vector3f(0.0f, 0.0f, 2.0f), v);
                break;
            default:
            {
                // An inner base point aims closer to the axis, so the volume reaches the full
                // length along it; the rim only length x cos(angle).
                EXPECT_GE(p.z, 0.0f);
                // With length 3 and an angle of 30 degrees the limit is 3 for type 8 and about
                // 2.598 for type 9.
                EXPECT_LE(p.z, type == 8 ? 3.0f + 1e-4f : 3.0f * std::cos(30.0f / 180.0f * 3.14159265f) + 1e-4f);
                MinMaxAABB bounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
                module.ShapeBounds(bounds, Vector3f(1.0f, 1.0f, 1.0f), 0.0f, 0.0f);
                EXPECT_LE(p.z, bounds.m_Max.z + 1e-4f) << type << ": inside the shape's bounds";
                EXPECT_LE(r, bounds.m_Max.x + 1e-4f);
                break;
            }
            }
            // A zero cross product means that the velocity lies on the line through the centre and
            // the particle.
            if (type <= 3)
                EXPECT_NEAR(0.0f, Magnitude(Cross(p, v)), 1e-3f) << "sphere types fly outwards";
        }
    }
}

TEST(ShapeModuleTest, ConeAnglesAndFlatBoxes)
{
    ShapeModule straight;
    straight.SetAngle(0.0f);
    // The loop binds to a data member of the returned object, which keeps the whole temporary
    // alive until the loop ends. An accessor that returned a reference would not do that.
    for (const Vector3f& v : Emit(straight, 50).velocity)
        EXPECT_NEAR(0.0f, std::fabs(v.x) + std::fabs(v.y), 1e-6f);
    ShapeModule flat;
    flat.SetType(ShapeModule::kConeShell);
    // The shell is needed here because only particles on the rim lean by the full angle; those
    // from inside the base would keep some speed along z.
    flat.SetAngle(90.0f);
    for (const Vector3f& v : Emit(flat, 50).velocity)
        EXPECT_NEAR(0.0f, v.z, 1e-5f) << "a rim particle at 90 degrees flies in the base plane";
    ShapeModule box;
    box.SetType(ShapeModule::kBox);
    box.SetBox(Vector3f(2.0f, 2.0f, 0.0f));
    for (const Vector3f& p : Emit(box, 50).position)
        EXPECT_EQ(0.0f, p.z);
}

TEST(ShapeModuleTest, TheEmissionMatrixAndScaleMoveTheShape)
{
    ShapeModule module;
    module.SetType(ShapeModule::kBox);
    module.SetBox(Vector3f(2.0f, 0.0f, 0.0f));
    Matrix4x4f m = Matrix4x4f::identity();
    // A quarter turn about y and a translation.
    m.Get(0, 0) = 0.0f, m.Get(0, 2) = 1.0f, m.Get(2, 0) = -1.0f, m.Get(2, 2) = 0.0f;
    // The turn takes +x to -z and +z to +x. The box has only an x side, of half length 1, which
    // the scale makes 3 before the turn lays it along z. That leaves x at the translation, 10 and
    // not 20.
    m.Get(0, 3) = 10.0f;
    const ParticleSystemParticles particles = Emit(module, 20, m, Vector3f(3.0f, 1.0f, 1.0f));
    for (size_t i = 0; i < 20; ++i)
    {
        EXPECT_NEAR(10.0f, particles.position[i].x, 1e-5f);
        EXPECT_LE(std::fabs(particles.position[i].z), 3.0f) << "x scaled by 3 and turned onto z";
        EXPECT_NEAR(2.0f, particles.velocity[i].x, 1e-5f) << "+z turned onto +x";
    }
}

TEST(ShapeModuleTest, ValidationClampsTheSettings)
{
    ShapeModule module;
    module.SetType(12);
    module.SetRadius(0.0f);
    module.SetAngle(120.0f);
    // A negative side becomes 0, and so does a NaN. NaN needs care in a clamp because its
    // comparisons are false, so limits tested with less-than or greater-than can let it through.
    module.SetBox(Vector3f(-1.0f, 2.0f, NAN));
    module.SetLength(-3.0f);
    module.SetPlacementMode(7);
    module.Validate();
    // Values past the end go to the nearest limit: type 12 becomes 9, the angle 120 becomes 90 and
    // the placement 7 becomes 2. A radius of 0 is raised to 0.01.
    EXPECT_EQ(9, module.GetType());
    EXPECT_EQ(0.01f, module.GetRadius());
    EXPECT_EQ(90.0f, module.GetAngle());
    EXPECT_EQ(Vector3f(0.0f, 2.0f, 0.0f), module.GetBox());
    EXPECT_EQ(0.0f, module.GetLength());
    EXPECT_EQ(2, module.GetPlacementMode());
    module.SetAngle(NAN);
    module.Validate();
    EXPECT_EQ(0.0f, module.GetAngle());
}

TEST(ShapeModuleTest, AFixedSeedRepeatsItsOffsetsAfterAReseed)
{
    ParticleSystemReadOnlyState settings;
    settings.randomSeed = 99;
    ShapeModule a, b;
    a.SetType(ShapeModule::kSphere);
    b.SetType(ShapeModule::kSphere);
    a.Reseed(settings);
    b.Reseed(settings);
    const ParticleSystemParticles first = Emit(a, 10);
    const ParticleSystemParticles second = Emit(b, 10);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(first.position[i], second.position[i]);
    // The first emission has moved a's random state on. Reseeding takes it back to the start, so
    // the fourth particle gets its first position again.
    a.Reseed(settings);
    EXPECT_EQ(first.position[3], Emit(a, 10).position[3]);
}

TEST(ShapeModuleTest, BoundsCoverTheShapeAndItsTravel)
{
    ShapeModule module;
    module.SetType(ShapeModule::kSphere);
    module.SetRadius(2.0f);
    MinMaxAABB box(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    module.ShapeBounds(box, Vector3f(1.0f, 1.0f, 1.0f), 1.0f, 3.0f);
    // Sphere particles fly outwards in every direction, so the radius of 2 and the longest travel
    // of 3 add up to 5 on each side. The smaller travel of 1 does not show.
    EXPECT_EQ(Vector3f(-5.0f, -5.0f, -5.0f), box.m_Min);
    EXPECT_EQ(Vector3f(5.0f, 5.0f, 5.0f), box.m_Max);
    ShapeModule boxShape;
    boxShape.SetType(ShapeModule::kBox);
    MinMaxAABB flying(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    boxShape.ShapeBounds(flying, Vector3f(2.0f, 2.0f, 2.0f), 0.0f, 4.0f);
    // Scaling by 2 gives the default box half sides of 1. Its particles fly along +z, so the
    // travel of 4 extends only the upper z limit, to 1 + 4 = 5.
    EXPECT_EQ(Vector3f(-1.0f, -1.0f, -1.0f), flying.m_Min);
    EXPECT_EQ(Vector3f(1.0f, 1.0f, 5.0f), flying.m_Max);
}
} // namespace

// The modules that change how particles look (colour, size, texture sheet) and spin (rotation).
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/ParticleSystem/ColorBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/ColorModule.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Particles/ParticleSystem/RotationBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/RotationModule.h"
#include "Runtime/Particles/ParticleSystem/SizeBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/SizeModule.h"
#include "Runtime/Particles/ParticleSystem/UVModule.h"

namespace
{
// Particles at the given normalised ages (start lifetime 2) and speeds along x, seeds 1, 2, ...
ParticleSystemParticles Particles(std::initializer_list<std::pair<float, float>> ageAndSpeed)
{
    // The count is set first, because the loop writes the arrays by index.
    ParticleSystemParticles particles;
    particles.SetParticleCount(ageAndSpeed.size());
    size_t i = 0;
    for (auto [age, speed] : ageAndSpeed)
    {
        particles.startLifetime[i] = 2.0f;
        // lifetime holds the time left, not the time lived: age 0 leaves 2 seconds, age 0.25
        // leaves 1.5 and age 1 leaves none.
        particles.lifetime[i] = 2.0f * (1.0f - age);
        particles.velocity[i] = Vector3f(speed, 0.0f, 0.0f);
        // No animated velocity, so a module that goes by speed sees just the speed given.
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.randomSeed[i] = uint32_t(i + 1);
        particles.color[i] = ColorRGBA32(200, 100, 50, 255);
        particles.size[i] = 2.0f;
        particles.rotation[i] = 0.0f;
        ++i;
    }
    return particles;
}

AnimationCurve Line(float from, float to)
{
    // Both slopes equal the rise over the unit interval, which makes the cubic between the two
    // keys a straight line.
    const Keyframe keys[2] = {{0.0f, from, to - from, to - from}, {1.0f, to, to - from, to - from}};
    AnimationCurve curve;
    curve.Assign(keys, 2);
    return curve;
}

TEST(LookModuleTest, ColourModulesMultiplyTheDrawnColour)
{
    // One set serves both kinds of module: ages 0 and 1 hit the ends of a gradient over life,
    // speeds 0.5 and 3 the middle and beyond the end of the speed range.
    ParticleSystemParticles particles = Particles({{0.0f, 0.5f}, {1.0f, 3.0f}});
    // The modules multiply into this separate array. The particles' stored colours stay as they
    // were and seed each later block.
    ColorRGBA32 colors[2] = {particles.color[0], particles.color[1]};
    ColorModule module;
    module.Update(particles, colors, 0, 2);
    EXPECT_EQ(ColorRGBA32(200, 100, 50, 255), colors[0]) << "the default white factor";

    module.GetGradient().maxColor = ColorRGBA32(128, 255, 0, 255);
    module.Update(particles, colors, 0, 2);
    // 200 * 128 / 255 is 100.4, cut to 100; a factor of 255 keeps green at 100 and a factor of 0
    // clears blue.
    EXPECT_EQ(ColorRGBA32(100, 100, 0, 255), colors[0]);

    // A gradient: its first key at birth, its last at death.
    ColorModule overLife;
    overLife.GetGradient().minMaxState = kMinMaxGradientGradient;
    // The fifth number of a key is its time: red at 0, blue at 1. The particle at age 0 keeps only
    // its red 200, the one at age 1 only its blue 50.
    const Gradient::ColorKey keys[2] = {{1.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};
    overLife.GetGradient().maxGradient.SetColorKeys(keys, 2);
    ColorRGBA32 tinted[2] = {particles.color[0], particles.color[1]};
    overLife.Update(particles, tinted, 0, 2);
    EXPECT_EQ(ColorRGBA32(200, 0, 0, 255), tinted[0]);
    EXPECT_EQ(ColorRGBA32(0, 0, 50, 255), tinted[1]);

    // Two colours, black to white: a grey from the particle's own byte, alpha kept.
    ColorModule grey;
    grey.GetGradient().minMaxState = kMinMaxGradientTwoColors;
    grey.GetGradient().minColor = ColorRGBA32(0, 0, 0, 255);
    ColorRGBA32 greyed[2] = {particles.color[0], particles.color[1]};
    grey.Update(particles, greyed, 0, 2);
    // Particle 0 has seed 1, so the test can work out the same byte as the module and compare
    // exactly, without fixing what the byte is.
    const uint32_t w = ParticleStreamByte(1, kParticleStreamColor);
    const ColorRGBA32 factor = Lerp32(ColorRGBA32(0, 0, 0, 255), ColorRGBA32(255, 255, 255, 255), w);
    EXPECT_EQ(MultiplyColor(particles.color[0], factor), greyed[0]);
    EXPECT_EQ(255, greyed[0].a);

    // By speed over (0, 1): 0.5 uses the middle, 3 the end.
    ColorBySpeedModule bySpeed;
    bySpeed.GetGradient() = overLife.GetGradient();
    ColorRGBA32 sped[2] = {particles.color[0], particles.color[1]};
    bySpeed.Update(particles, sped, 0, 2);
    EXPECT_EQ(MultiplyColor(particles.color[0], overLife.GetGradient().maxGradient.Evaluate(0.5f)), sped[0]);
    // Speed 3 lies past the range and is held at its end, so the result is the last key's blue.
    EXPECT_EQ(ColorRGBA32(0, 0, 50, 255), sped[1]);
    // A reversed range is mended from below: the upper end 2 stays and the lower one drops to 2 -
    // 0.001.
    bySpeed.GetRange() = Vector2f(5.0f, 2.0f);
    bySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(1.999f, bySpeed.GetRange().x);
    EXPECT_EQ(2.0f, bySpeed.GetRange().y);
}

TEST(LookModuleTest, SizeModulesScaleTheDrawnSize)
{
    ParticleSystemParticles particles = Particles({{0.5f, 0.25f}, {0.5f, 2.0f}});
    float sizes[2] = {2.0f, 2.0f};
    SizeModule module;
    module.GetCurve().SetScalar(-1.0f);
    module.Update(particles, sizes, 0, 2);
    EXPECT_EQ(0.0f, sizes[0]) << "a negative factor hides the particle";
    // Update multiplies in place, so the sizes go back to 2 before each new factor is tried.
    sizes[0] = sizes[1] = 2.0f;
    module.GetCurve().SetScalar(0.5f);
    module.Update(particles, sizes, 0, 2);
    EXPECT_EQ(1.0f, sizes[0]);
    EXPECT_EQ(2.0f, particles.size[0]) << "the stored size stays";

    SizeBySpeedModule bySpeed;
    bySpeed.GetCurve().SetState(kMinMaxCurveCurve);
    // The line makes the factor equal the speed within the range: 0.25 gives 2 * 0.25 = 0.5, and
    // speed 2 is held at factor 1.
    bySpeed.GetCurve().GetMaxCurve() = Line(0.0f, 1.0f);
    sizes[0] = sizes[1] = 2.0f;
    bySpeed.Update(particles, sizes, 0, 2);
    EXPECT_NEAR(0.5f, sizes[0], 1e-5f) << "a quarter of its size at speed 0.25";
    EXPECT_NEAR(2.0f, sizes[1], 1e-5f);
    bySpeed.GetRange() = Vector2f(3.0f, 1.0f);
    bySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(0.999f, bySpeed.GetRange().x);

    // The rotation module mends a reversed range the other way round from the colour and size
    // modules: the lower end 3 stays and the upper one rises to 3.001.
    RotationBySpeedModule rotationBySpeed;
    rotationBySpeed.GetRange() = Vector2f(3.0f, 1.0f);
    rotationBySpeed.CheckConsistency();
    EXPECT_EQ(3.0f, rotationBySpeed.GetRange().x);
    EXPECT_FLOAT_EQ(3.001f, rotationBySpeed.GetRange().y);
}

TEST(LookModuleTest, RotationModulesAddAngularSpeedOnlyWhenParticlesCarryIt)
{
    ParticleSystemParticles particles = Particles({{0.5f, 1.0f}});
    RotationModule module;
    module.GetCurve().SetScalar(3.14159f);
    // Without the rotational speed flag Update leaves the particles alone; it does not switch the
    // flag on itself.
    module.Update(particles, 0, 1);
    EXPECT_FALSE(particles.UsesRotationalSpeed()) << "nothing to add to";
    // From here on the particles carry an angular speed, starting from 0, as the sum checked next
    // shows.
    particles.SetUsesRotationalSpeed();
    module.Update(particles, 0, 1);
    EXPECT_FLOAT_EQ(3.14159f, particles.rotationalSpeed[0]);
    RotationBySpeedModule bySpeed;
    bySpeed.Update(particles, 0, 1);
    // The second module adds to what the first one left: its default curve gives 1 at speed 1.
    EXPECT_FLOAT_EQ(3.14159f + 1.0f, particles.rotationalSpeed[0]);

    // The analytic form: a constant 2 over start lifetime 4 at age 0.5 turns by 4 radians.
    ParticleSystemParticles procedural = Particles({{0.5f, 0.0f}});
    // Both times are replaced together, so that 2 seconds left of 4 still make an age of 0.5. Two
    // seconds lived at 2 radians a second turn the particle by 4.
    procedural.startLifetime[0] = 4.0f;
    procedural.lifetime[0] = 2.0f;
    module.GetCurve().SetScalar(2.0f);
    module.UpdateProcedural(procedural);
    EXPECT_FLOAT_EQ(4.0f, procedural.rotation[0]);
}

TEST(LookModuleTest, SheetPositionsFollowTheFrameCurveAndTheRow)
{
    struct Case
    {
        const char* what;
        float frameScalar;
        bool line;
        float cycles;
        int type, row;
        float age;
        float expected;
    };
    // The result is a position over the whole sheet, from 0 up to but not including 1. A frame
    // value of 1 wraps to 0, the first frame. Two cycles at age 0.75 give 1.5, which wraps to 0.5.
    // In single row mode the position runs within one of the 4 rows: row 2 half way is (2 + 0.5) /
    // 4 = 0.625.
    const Case cases[] = {
        {"default: the first frame", 1.0f, false, 1.0f, UVModule::kWholeSheet, 0, 0.3f, 0.0f},
        {"constant 0.5", 0.5f, false, 1.0f, UVModule::kWholeSheet, 0, 0.3f, 0.5f},
        {"two cycles at 0.75", 1.0f, true, 2.0f, UVModule::kWholeSheet, 0, 0.75f, 0.5f},
        {"row 2 half way", 0.5f, false, 1.0f, UVModule::kSingleRow, 2, 0.3f, 0.625f},
    };
    for (const Case& c : cases)
    {
        UVModule module;
        module.SetTiles(4, 4);
        module.SetAnimationType(c.type);
        module.SetRowIndex(c.row);
        // Random rows are turned off, so that the row index of the case decides.
        module.SetRandomRow(false);
        module.SetCycles(c.cycles);
        module.GetFrameOverTime().SetScalar(c.frameScalar);
        if (c.line)
        {
            module.GetFrameOverTime().SetState(kMinMaxCurveCurve);
            module.GetFrameOverTime().GetMaxCurve() = Line(0.0f, 1.0f);
        }
        ParticleSystemParticles particles = Particles({{c.age, 0.0f}});
        // Starts outside the range of results, so an Update that writes nothing fails the check.
        float sheet = -1.0f;
        module.Update(particles, &sheet, 0, 1);
        EXPECT_NEAR(c.expected, sheet, 1e-5f) << c.what;
    }

    struct Clamp
    {
        float cycles;
        int row, tilesX, type;
        float scalar;
        float cyclesAfter;
        int rowAfter, typeAfter;
        float scalarAfter;
    };
    // Cycles lose their fraction and are at least 1: 2.7 becomes 2, while 0.5 and -3 become 1. The
    // row is held within the 4 rows, 7 becoming 3 and -1 becoming 0; the type within 0 and 1; the
    // scalar within 0 and 1. NAN fails every ordered comparison, so it needs a row of its own:
    // cycles end at 1 and the scalar at 0.
    for (Clamp c : {Clamp{2.7f, 7, 0, 5, 3.0f, 2.0f, 3, 1, 1.0f}, Clamp{1.9f, -1, 1, -2, -0.5f, 1.0f, 0, 0, 0.0f},
                    Clamp{0.5f, 2, 4, 0, 0.5f, 1.0f, 2, 0, 0.5f}, Clamp{-3.0f, 0, 1, 0, 0.2f, 1.0f, 0, 0, 0.2f}, Clamp{NAN, 0, 1, 0, NAN, 1.0f, 0, 0, 0.0f}})
    {
        UVModule module;
        module.SetTiles(c.tilesX, 4);
        module.SetCycles(c.cycles);
        module.SetRowIndex(c.row);
        module.SetAnimationType(c.type);
        module.GetFrameOverTime().SetScalar(c.scalar);
        // Runs after all the setters, since the row limit depends on the tile count.
        module.CheckConsistency();
        int x, y;
        module.GetNumTiles(x, y);
        // A tile count of 0 across is raised to 1.
        EXPECT_EQ(std::max(c.tilesX, 1), x);
        EXPECT_EQ(c.cyclesAfter, module.GetCycles()) << c.cycles;
        EXPECT_EQ(c.rowAfter, module.GetRowIndex());
        EXPECT_EQ(c.typeAfter, module.GetAnimationType());
        EXPECT_EQ(c.scalarAfter, module.GetFrameOverTime().GetScalar());
    }
}
} // namespace

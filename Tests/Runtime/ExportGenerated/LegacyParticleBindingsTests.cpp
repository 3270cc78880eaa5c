// Legacy particles from scripts: the shared records, the setters' clamps, the particle conversions,
// the colour keys, the tile table and a destroyed receiver.
#include "Runtime/ExportGenerated/LegacyParticleBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptLegacyParticleTest : public ScriptHostTest
{
protected:
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.LegacyParticleCalls:") + method, nullptr, log);
    }
};
} // namespace

TEST_F(ScriptLegacyParticleTest, EmitterSettersClampAndParticlesConvertBothWays)
{
    std::string log;
    // 60- and 56-byte records; the ranges store at least 0, the angular velocity as given; energies
    // 1, 0, 2 keep two, the start energy raised to the energy, degrees kept, colours clamped; an
    // explicit emission clamps its colour; 16,200 and 100 more make 16,250; null clears.
    EXPECT_EQ(Call("Emitter()", log), "60,56;0,-3,0,3;2,2,1,30.000,1,0;1,1,0,2;16250,0") << log;
}

TEST_F(ScriptLegacyParticleTest, TheAnimatorsKeysAreFiveColours)
{
    std::string log;
    EXPECT_EQ(Call("Animator()", log),
              "5,0.039;VezerException| Array needs to contain exactly 5 Colors for colorAnimation.;NullReferenceException|(null);"
              "1,0.502;2,True,-9")
        << log;
}

TEST_F(ScriptLegacyParticleTest, TileCountsRebuildTheTableAndADestroyedComponentThrows)
{
    std::string log;
    EXPECT_EQ(Call("Renderer()", log), "1,0;4,0.5,0.25;1,4;NullReferenceException|(null),1;Stretch,0,True;NullReferenceException|") << log;
}

// Particle systems from scripts: the particle record both sides share, the arrays by length and
// size, the children overloads, the settings and start values, a dead receiver, reads that wait
// for the frame's jobs.
#include "Runtime/ExportGenerated/ParticleSystemBindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptParticleSystemTest : public ScriptHostTest
{
protected:
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.ParticleSystemCalls:") + method, nullptr, log);
    }
};
} // namespace

TEST_F(ScriptParticleSystemTest, TheParticleRecordIsTheEnginesAndShowsDegrees)
{
    std::string log;
    // 84 bytes; 90 degrees stored in radians read back as 90; seed 1065353216 is the float 1; the
    // float 2's bits are 1073741824; the emitted record's lifetime is cut to its start lifetime.
    EXPECT_EQ(Call("ParticleRecord()", log), "84,90,1,1073741824;1,3,4,90,1073741824") << log;
}

TEST_F(ScriptParticleSystemTest, ArraysCountByTheirLengthAndTheSizeGiven)
{
    std::string log;
    EXPECT_EQ(Call("ParticleArrays()", log), "20,20,5;10,9,20,7,0;0") << log;
}

TEST_F(ScriptParticleSystemTest, TheChildrenOverloadsStopAtAChildWithoutASystem)
{
    std::string log;
    // Play reaches the child but not the grandchild below a plain object; a dead root with a live
    // child is alive only with its children; a paused system counts as alive.
    EXPECT_EQ(Call("Children()", log), "True,True,False;False,True;True,True,3;0,True") << log;
}

TEST_F(ScriptParticleSystemTest, SettingsStartValuesTheRendererAndADeadSystem)
{
    std::string log;
    EXPECT_EQ(Call("Settings()", log), "-2,3,False,World,12,0.502,1,77,5;0.5,3,3,5;Stretch,3,-1,True;"
                                       "NullReferenceException|,NullReferenceException|")
        << log;
}

TEST_F(ScriptParticleSystemTest, ReadsWaitForTheFramesJobs)
{
    std::string log;
    ASSERT_EQ(Call("JobsMake()", log), "0") << log;
    CreateJobScheduler(2);
    // Half a second at 20 per second: 10 particles once the job has run.
    ParticleSystemBeginUpdateAll(0.5f);
    ASSERT_TRUE(ParticleSystemJobsPending());
    EXPECT_EQ(Call("JobsRead()", log), "10,10,0.5") << log;
    EXPECT_FALSE(ParticleSystemJobsPending()) << "the first read finished the frame's jobs";
    ParticleSystemEndUpdateAll();
    DestroyJobScheduler();
}

TEST_F(ScriptParticleSystemTest, CollisionEventsOfTheLastFrameReachScripts)
{
    std::string log;
    const std::string id = Call("CollisionSetup()", log);
    auto* system = DynamicObjectCast<ParticleSystem>(FindObjectByInstanceID(std::atoi(id.c_str())));
    ASSERT_NE(system, nullptr) << id << log;
    system->GetReadOnlyState().moveWithTransform = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.SetEnabled(true);
    collision.SetType(CollisionModule::kWorld);
    collision.SetCollisionMessages(true);
    system->Play();
    std::vector<ParticleRecord> records(3, ParticleRecord{});
    for (size_t i = 0; i < records.size(); ++i)
    {
        records[i].position = Vector3f(float(i), 0.05f, 0.0f);
        records[i].velocity = Vector3f(0.0f, -4.0f, 0.0f);
        records[i].lifetime = records[i].startLifetime = 5.0f;
    }
    system->SetParticles(records.data(), records.size());
    ParticleSystemBeginUpdateAll(0.02f);
    ParticleSystemEndUpdateAll();
    EXPECT_EQ(Call("CollisionEvents()", log), "3,3,0,1,True,Ground,40;2,0,NullReferenceException|") << log;
}

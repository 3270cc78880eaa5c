// Physics from scripts: the event camera's ray against flat trigger boxes, the query ladders'
// defaults, the settings' clamps and switches, colliders, materials and hit records.
#include "Runtime/ExportGenerated/PhysicsBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptDeviceTestSupport.h"
#include "ScriptPhysicsTestSupport.h"
#include "Runtime/BaseClasses/Transform.h"

namespace
{
// This fixture adds a call helper to the script and physics host of its base, which also supplies
// m_Manager for stepping.
class ScriptPhysicsTest : public ScriptPhysicsHostTest
{
protected:
    // The method text carries its own parameter list, as in "TapRay()", and the null argument
    // array limits the helper to methods without parameters. What the call logs lands in log,
    // which the tests print when a comparison fails.
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.PhysicsCalls:") + method, nullptr, log);
    }
};
} // namespace

TEST_F(ScriptPhysicsTest, TheTapRayHitsTheNearestTriggerBoxAndPassesDisabledAndMaskedOnes)
{
    std::string log;
    EXPECT_EQ(Call("TapRay()", log), "True,Near,10,1.5,1,True,Near;Middle,Far,False,True,True;False,True,7,Near,10;0,2,0") << log;
}

TEST_F(ScriptPhysicsTest, AScreenPointIsCastAsItsViewportTestCameraRayLengthAndMasksApart)
{
    std::string log;
    EXPECT_EQ(Call("ScreenPointRays()", log), "Near,Near,Far,miss,miss,miss,miss,miss,miss,miss,miss,out,out,out,out,NullReferenceException|") << log;
}

TEST_F(ScriptPhysicsTest, QueriesFillTheirDefaults)
{
    std::string log;
    EXPECT_EQ(Call("Queries()", log), "1,0,False,True,True,9.25,1;False,True,1,False,True") << log;
}

TEST_F(ScriptPhysicsTest, SettingsClampAndLayerSwitchesHoldBothWays)
{
    std::string log;
    EXPECT_EQ(Call("Settings()", log), "1,100,0,0.5,1.5,-5;True,False;NullReferenceException|") << log;
    // The complaint about the layer number is logged and is not part of the returned text, so it
    // needs a check of its own.
    EXPECT_NE(log.find("layer numbers must be between 0 and 31"), std::string::npos) << log;
}

TEST_F(ScriptPhysicsTest, CollidersMaterialsAndHitRecords)
{
    std::string log;
    EXPECT_EQ(Call("Colliders()", log),
              "1,2,3,2;Default (Instance),True,True,Rubber (Instance),0.75,Maximum,True,0;0.3,0.5,0.2,0,True;"
              "True,4,True,False,3,2,True;NullReferenceException|,NullReferenceException|")
        << log;
}

TEST_F(ScriptPhysicsTest, RigidbodyBitTablesForcesAndSweeps)
{
    std::string log;
    EXPECT_EQ(Call("Bodies()", log), "126,114,True,2;5,4,False,None,Discrete;0,10,2;True,9,Floor,1,False;False,NullReferenceException|,"
                                     "NullReferenceException|")
        << log;
}

TEST_F(ScriptPhysicsTest, MeshCollidersConstantForcesAndRaycastColliders)
{
    std::string log;
    EXPECT_EQ(Call("MeshesAndForces()", log), "True,True,True,True,0,0.75,0.25,0.75,Quad;True,True;2,-4,0,True;2.5,1") << log;
}

// A script's "OnCollisionEnter" reads the record's contacts and both sides after the steps that
// bring the ball down onto the floor.
TEST_F(ScriptPhysicsTest, ACollisionMessageHandsTheScriptItsContacts)
{
    std::string log;
    EXPECT_EQ(Call("CollisionScene()", log), "") << log;
    // The scene call returns only text, so the ball it built is looked up by its path. The
    // assertion below stops the test before a null ball is dereferenced.
    Transform* found = FindActiveTransformWithPath("Ball");
    GameObject* ball = found != nullptr ? found->GetGameObjectPtr() : nullptr;
    ASSERT_NE(nullptr, ball);
    // The script must be on the ball before the stepping starts, or the first contact would pass
    // with no one to receive the message.
    AddScript(*ball, Script("CollisionJournal"));
    // The simulation is driven by hand, and the fall and the first contact have to fit into these
    // forty steps.
    for (int step = 0; step < 40; ++step)
        m_Manager->SimulateFixedStep();
    // The expected text holds a single entry, so a second enter message during the forty steps
    // would fail the comparison as surely as none at all.
    EXPECT_EQ(Call("TakeCollisions()", log), "Ball OnCollisionEnter Floor 1 Ball Floor True True;") << log;
}

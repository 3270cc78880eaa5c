// Joints from scripts: the records' layouts, a hinge's, a spring, character and configurable joint's
// properties with their units, clamps and stored getters, the connected body, and destroyed receivers.
#include "Runtime/ExportGenerated/JointBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptDeviceTestSupport.h"
#include "ScriptPhysicsTestSupport.h"

namespace
{
// Most tests here make one managed call that returns its readings as a single string, so a
// reordered or added value on the script side must be matched in the expected text.
class ScriptJointTest : public ScriptPhysicsHostTest
{
protected:
    // Prefixes the class, so Call("Hinge()", log) runs VezerTests.JointCalls:Hinge(); the cloth
    // tests use another class and call CallQuietly directly.
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.JointCalls:") + method, nullptr, log);
    }
};
} // namespace

TEST_F(ScriptJointTest, RecordsKeepTheEngineLayout)
{
    std::string log;
    EXPECT_EQ(Call("Records()", log), "12,12,24,True,16,16,0.5,0.25") << log;
}

// The limit of -400 reads back unchanged although the engine logs that it is out of bounds: the
// getter returns the stored value. Reads that throw appear as the exception's name followed by a
// bar.
TEST_F(ScriptJointTest, HingePropertiesStoreConvertAndClamp)
{
    std::string log;
    EXPECT_EQ(Call("Hinge()", log), "1,0.5;-400,30,0.5,True;180,5,True,3,45,False,False;True,Frame,True;10,True,0,0;0,"
                                    "NullReferenceException|,NullReferenceException|")
        << log;
    // Once when the limits are set, once at each of the two re-creations by the connected body.
    EXPECT_EQ(3u, CountInText(log, "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.")) << log;
}

// The log is only printed when the comparison fails, so this check does not notice an extra
// warning.
TEST_F(ScriptJointTest, SpringJointGettersReadTheStoredValues)
{
    std::string log;
    EXPECT_EQ(Call("Spring()", log), "2,0.2,0,0.5;7,0.5,2,1;1,True") << log;
}

TEST_F(ScriptJointTest, CharacterJointLimitsDriveAndLiveTarget)
{
    std::string log;
    EXPECT_EQ(Call("Character()", log), "-20,70,40,1,50,20;25,2,1,1,Position,4,3;0,1") << log;
}

// Enum values come back by name, such as Locked or Slerp, so renaming a managed enum member
// changes this result.
TEST_F(ScriptJointTest, ConfigurableJointPropertiesAreStored)
{
    std::string log;
    EXPECT_EQ(Call("Configurable()", log),
              "Free,Free,XYAndZ,None,0.1,5,1,True;Locked,Limited,-45,0.5,PositionAndVelocity,9,Slerp,PositionOnly,30,1,2,2,True,True")
        << log;
}

TEST_F(ScriptJointTest, CharacterControllerPropertiesMoveAndHitRecord)
{
    GameObject& gameObject = NewGameObject("Player");
    MonoBehaviour* recorder = AddScript(gameObject, Script("ControllerHitRecorder"));
    // A fatal check, because the recorder is dereferenced below.
    ASSERT_NE(recorder, nullptr);
    // Drops whatever was journalled so far, so that the later comparison sees only the entries
    // made during Fall.
    TakeJournal();
    EXPECT_EQ(CallForString(*recorder, "Fall"),
              "0.5,2,45,0.3,True,0,False,None;0.4,1.8,0.1,50,0.25,True;Below,True,True,True,True;NullReferenceException|");
    EXPECT_EQ(TakeJournal(), "Floor,Floor,Floor,True,True,1,-1,True,True,False,True|Floor,Floor,Floor,True,True,1,-1,True,True,False,True");
}

// The order matters: Wheel() comes first, the fixed steps run next, and only then does the second
// call read the ground contact.
TEST_F(ScriptJointTest, WheelColliderSettingsAndGroundHit)
{
    std::string log;
    EXPECT_EQ(Call("Wheel()", log), "20,1,0.1,1,1,20000,1;0.3,0.5,1E-05,5000,0.1,2,1,30,False,False,True") << log;
    for (int i = 0; i < 50; ++i)
        m_Manager->SimulateFixedStep();
    EXPECT_EQ(Call("WheelHitAfterSteps()", log), "True,True,Floor,1,1,True,0") << log;
}

TEST_F(ScriptJointTest, InteractiveClothPropertiesAreStoredAndCorrected)
{
    std::string log;
    EXPECT_EQ(CallQuietly("VezerTests.ClothCalls:Interactive()", nullptr, log),
              "0,1,0.2,True,0.5,1,0.2,False,0,True,True;1,0.25,-1,2,True,2,0.5,False,False;NullReferenceException|")
        << log;
    EXPECT_NE(log.find("value must be smaller than or equal to 1"), std::string::npos) << log;
}

// The expected text holds no exception name: a wrong coefficient count shows up as a logged
// message and the managed method still runs to its end.
TEST_F(ScriptJointTest, SkinnedClothCoefficientsMustMatchTheVertices)
{
    std::string log;
    EXPECT_EQ(CallQuietly("VezerTests.ClothCalls:Skinned()", nullptr, log), "0,0.5,1;0,2,0.25,True") << log;
    EXPECT_NE(log.find("Number of coefficients must match number of vertices!"), std::string::npos) << log;
}

// Hinge, fixed and spring joints: their kit descriptions (frames, limits, units, flags), live
// changes that keep or rebuild the kit joint, their motion in the stepped scene, breaking, and
// their stored forms against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsJoint.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/Math/MathUtility.h"

#include <cfloat>
#include <cmath>

namespace
{
using namespace RecordTransferTest;

constexpr float kRadiansPerDegree = 2.0f * kPI / 360.0f;

class JointTest : public DynamicsTest
{
protected:
    // A unit box with a rigidbody at the position.
    GameObject& MakeBody(const char* name, const Vector3f& position)
    {
        GameObject& body = Make(name, position);
        AddBox(body, Vector3f(1.0f, 1.0f, 1.0f));
        Add<Rigidbody>(body);
        return body;
    }

    static PhysicsJointDescription Described(const Joint& joint)
    {
        PhysicsJointDescription description;
        EXPECT_NE(nullptr, joint.GetKitJoint());
        if (joint.GetKitJoint() != nullptr)
            joint.GetKitJoint()->SaveToDesc(description);
        return description;
    }

    void Step(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Manager().SimulateFixedStep();
    }

    static Vector3f PositionOf(GameObject& gameObject) { return GetTransformOf(gameObject)->GetPosition(); }
};

TEST_F(JointTest, HingeFramesLimitsMotorAndFlagsReachTheKitInItsUnits)
{
    GameObject& body = MakeBody("door", Vector3f(0.0f, 2.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(body);
    hinge.SetAnchor(Vector3f(0.0f, 0.5f, 0.0f));
    hinge.SetAxis(Vector3f(0.0f, 0.0f, 2.0f));
    PhysicsJointDescription d = Described(hinge);
    EXPECT_EQ(kPhysicsJointRevolute, d.type);
    EXPECT_EQ(Rigidbody::kClassID, static_cast<Rigidbody*>(d.actor[0]->GetUserData())->GetClassID());
    EXPECT_EQ(nullptr, d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.5f, 0.0f), d.localAnchor[0], 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 2.5f, 0.0f), d.localAnchor[1], 1e-5f)) << "the world slot holds world values";
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.0f, 1.0f), d.localAxis[1], 1e-5f));
    EXPECT_NEAR(0.0f, Dot(d.localAxis[0], d.localNormal[0]), 1e-5f);
    EXPECT_FLOAT_EQ(FLT_MAX, d.maxForce);
    EXPECT_FLOAT_EQ(FLT_MAX, d.maxTorque);

    JointLimits limits;
    limits.min = 90.0f;
    limits.minBounce = 0.25f;
    limits.max = -45.0f;
    limits.maxBounce = 0.5f;
    hinge.SetUseLimits(true);
    hinge.SetLimits(limits);
    d = Described(hinge);
    EXPECT_FLOAT_EQ(-45.0f * kRadiansPerDegree, d.limitLow.value) << "low and high exchanged whole";
    EXPECT_FLOAT_EQ(0.5f, d.limitLow.restitution);
    EXPECT_FLOAT_EQ(90.0f * kRadiansPerDegree, d.limitHigh.value);
    EXPECT_FLOAT_EQ(0.25f, d.limitHigh.restitution);
    EXPECT_EQ(90.0f, hinge.GetLimits().min) << "the stored limits keep the values given";

    JointMotor motor;
    motor.targetVelocity = 180.0f;
    motor.force = 10.0f;
    hinge.SetMotor(motor);
    hinge.SetUseMotor(true);
    hinge.SetUseSpring(true);
    EXPECT_FLOAT_EQ(kPI, Described(hinge).motor.velTarget);
    EXPECT_EQ(7u, Described(hinge).flags);
    hinge.SetUseMotor(false);
    EXPECT_EQ(5u, Described(hinge).flags) << "only the motor bit is cleared";

    {
        PhysicsLog log;
        limits.min = -400.0f;
        limits.max = 30.0f;
        hinge.SetLimits(limits);
        int errors = 0;
        for (const std::string& line : PhysicsLog::Lines())
            errors += line.find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.") != std::string::npos;
        EXPECT_EQ(1, errors);
    }
    d = Described(hinge);
    EXPECT_FLOAT_EQ(-360.0f * kRadiansPerDegree, d.limitLow.value);
    EXPECT_FLOAT_EQ(30.0f * kRadiansPerDegree, d.limitHigh.value);
    EXPECT_FLOAT_EQ(kPI, d.motor.velTarget) << "setting the limits re-applies the motor";
    EXPECT_EQ(-400.0f, hinge.GetLimits().min);

    PhysicsJoint* kit = hinge.GetKitJoint();
    hinge.SetBreakForce(100.0f);
    EXPECT_EQ(kit, hinge.GetKitJoint());
    EXPECT_FLOAT_EQ(100.0f, Described(hinge).maxForce);
    EXPECT_FLOAT_EQ(FLT_MAX, Described(hinge).maxTorque) << "an infinite torque limit passes as the largest float";
}

TEST_F(JointTest, HingeSwingsAboutItsAnchorWithinItsLimits)
{
    // A bar hanging sideways from a world hinge one metre to its left, turning about z.
    GameObject& body = MakeBody("bar", Vector3f(1.0f, 0.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(body);
    hinge.SetAnchor(Vector3f(-1.0f, 0.0f, 0.0f));
    hinge.SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(0.0f, hinge.GetAngle());
    Step(10);
    const Vector3f p = PositionOf(body);
    EXPECT_NEAR(1.0f, Magnitude(p), 0.02f) << "the body stays on its circle about the anchor";
    EXPECT_NEAR(0.0f, p.z, 1e-3f);
    EXPECT_LT(p.y, -0.05f);
    const float angle = std::atan2(p.y, p.x) / kRadiansPerDegree;
    EXPECT_NEAR(angle, hinge.GetAngle(), 1.0f) << "degrees, positive about the axis";
    EXPECT_LT(hinge.GetVelocity(), -10.0f) << "degrees per second, falling";

    JointLimits limits;
    limits.min = -20.0f;
    limits.max = 20.0f;
    hinge.SetLimits(limits);
    hinge.SetUseLimits(true);
    Step(60);
    EXPECT_GT(hinge.GetAngle(), -23.0f);
    EXPECT_NEAR(1.0f, Magnitude(PositionOf(body)), 0.02f);

    // A motor turns it the positive way up to its target speed; a spring pulls it to its target.
    hinge.SetUseLimits(false);
    GetComponent<Rigidbody>(body)->SetUseGravity(false);
    JointMotor motor;
    motor.targetVelocity = 90.0f;
    motor.force = 1000.0f;
    hinge.SetMotor(motor);
    hinge.SetUseMotor(true);
    Step(20);
    EXPECT_NEAR(90.0f, hinge.GetVelocity(), 5.0f);
    hinge.SetUseMotor(false);
    JointSpring spring;
    spring.spring = 500.0f;
    spring.damper = 50.0f;
    spring.targetPosition = 45.0f;
    hinge.SetSpring(spring);
    hinge.SetUseSpring(true);
    Step(200);
    EXPECT_NEAR(45.0f, hinge.GetAngle(), 3.0f);
}

TEST_F(JointTest, InactiveJointsOnlyStoreAndActivationBuildsWithTheNewValues)
{
    GameObject& body = MakeBody("door", Vector3f(0.0f, 0.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(body);
    DeactivateGameObject(body, kNormalDeactivate);
    EXPECT_EQ(nullptr, hinge.GetKitJoint());
    EXPECT_EQ(0.0f, hinge.GetAngle());
    EXPECT_EQ(0.0f, hinge.GetVelocity());
    hinge.SetAxis(Vector3f(0.0f, 1.0f, 0.0f));
    JointMotor motor;
    motor.targetVelocity = 90.0f;
    hinge.SetMotor(motor);
    EXPECT_EQ(Vector3f(0.0f, 1.0f, 0.0f), hinge.GetAxis());
    ActivateGameObject(body);
    const PhysicsJointDescription d = Described(hinge);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 1.0f, 0.0f), d.localAxis[1], 1e-5f));
    EXPECT_FLOAT_EQ(kPI / 2.0f, d.motor.velTarget);
}

TEST_F(JointTest, ConnectedBodiesRebuildTheKitJointAndTheOwnBodyIsRefused)
{
    GameObject& a = MakeBody("a", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& b = MakeBody("b", Vector3f(2.0f, 0.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(a);
    hinge.SetAnchor(Vector3f(1.0f, 0.0f, 0.0f));
    Rigidbody* bodyB = GetComponent<Rigidbody>(b);
    hinge.SetConnectedBody(PPtr<Rigidbody>(bodyB));
    PhysicsJointDescription d = Described(hinge);
    EXPECT_EQ(bodyB->GetActor(), d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(-1.0f, 0.0f, 0.0f), d.localAnchor[1], 1e-5f)) << "in b's frame";

    // Re-creating with the same bodies keeps the kit joint and its frames even after a move.
    PhysicsJoint* kit = hinge.GetKitJoint();
    GetTransformOf(b)->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    hinge.Create();
    EXPECT_EQ(kit, hinge.GetKitJoint());
    EXPECT_TRUE(CompareApproximately(Vector3f(-1.0f, 0.0f, 0.0f), Described(hinge).localAnchor[1], 1e-5f));

    hinge.SetConnectedBody(PPtr<Rigidbody>());
    d = Described(hinge);
    EXPECT_EQ(nullptr, d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(1.0f, 0.0f, 0.0f), d.localAnchor[1], 1e-5f)) << "new frames in the world";

    hinge.SetConnectedBody(PPtr<Rigidbody>(GetComponent<Rigidbody>(a)));
    hinge.CheckConsistency();
    EXPECT_EQ(nullptr, hinge.GetConnectedBody().Get());
}

TEST_F(JointTest, FixedJointHoldsUntilItsBreakForceThenIsDestroyed)
{
    GameObject& held = MakeBody("held", Vector3f(0.0f, 0.0f, 0.0f));
    FixedJoint& strong = Add<FixedJoint>(held);
    const PhysicsJointDescription d = Described(strong);
    for (uint8_t motion : d.motions)
        EXPECT_EQ(kPhysicsD6Locked, motion);
    Step(20);
    EXPECT_NEAR(0.0f, PositionOf(held).y, 0.01f) << "all locked: the body does not fall";

    GameObject& weak = MakeBody("weak", Vector3f(3.0f, 0.0f, 0.0f));
    Record(weak);
    FixedJoint& joint = Add<FixedJoint>(weak);
    joint.SetBreakForce(5.0f); // below the body's weight of 9.81 N
    const int id = joint.GetInstanceID();
    Step(1);
    EXPECT_EQ(std::vector<std::string>{"weak OnJointBreak 9"}, MessageRecorder::Messages()) << "once, with the breaking force";
    EXPECT_EQ(nullptr, FindObjectByInstanceID(id)) << "the broken joint's component is destroyed";
    EXPECT_EQ(1, GetPhysicsScene()->GetNbJoints()) << "only the strong joint is left";
    Step(10);
    EXPECT_LT(PositionOf(weak).y, -0.05f);
    EXPECT_NEAR(0.0f, PositionOf(held).y, 0.01f);
    EXPECT_EQ(1u, MessageRecorder::Messages().size());
}

TEST_F(JointTest, AHandlerOfTheBreakMayDestroyTheGameObject)
{
    GameObject& first = MakeBody("first", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& second = MakeBody("second", Vector3f(3.0f, 0.0f, 0.0f));
    Record(first).onMessage = [](MessageRecorder& self, const std::string&) { DestroyObjectChecked(self.GetGameObjectPtr()); };
    Record(second);
    Add<FixedJoint>(first).SetBreakForce(1.0f);
    Add<FixedJoint>(second).SetBreakForce(1.0f);
    Step(1);
    EXPECT_EQ((std::vector<std::string>{"first OnJointBreak 9", "second OnJointBreak 9"}), MessageRecorder::Messages());
    EXPECT_EQ(0, GetPhysicsScene()->GetNbJoints());
    Step(1);
    EXPECT_EQ(2u, MessageRecorder::Messages().size());
}

TEST_F(JointTest, SpringJointRangeLiveChangesAndPull)
{
    GameObject& lamp = MakeBody("lamp", Vector3f(0.0f, 0.0f, 0.0f));
    SpringJoint& spring = Add<SpringJoint>(lamp);
    EXPECT_FLOAT_EQ(0.5f, spring.GetMaxDistance());
    EXPECT_FLOAT_EQ(2.0f, spring.GetSpring());
    spring.SetMinDistance(2.0f);
    spring.SetMaxDistance(1.0f);
    PhysicsJointDescription d = Described(spring);
    EXPECT_EQ(kPhysicsJointDistance, d.type);
    EXPECT_FLOAT_EQ(1.0f, d.minDistance);
    EXPECT_FLOAT_EQ(2.0f, d.maxDistance);
    EXPECT_EQ(7u, d.flags & 7u);

    PhysicsJoint* kit = spring.GetKitJoint();
    spring.SetSpring(200.0f);
    spring.SetDamper(20.0f);
    spring.SetMinDistance(0.0f);
    spring.SetMaxDistance(0.0f);
    EXPECT_EQ(kit, spring.GetKitJoint()) << "a live change keeps the kit joint";
    d = Described(spring);
    EXPECT_FLOAT_EQ(200.0f, d.spring.spring);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.0f, 0.0f), d.localAnchor[1], 1e-5f));

    // Hanging from the world point where it was made: the spring holds it near 9.81 / 200 below.
    Step(150);
    EXPECT_NEAR(-9.81f / 200.0f, PositionOf(lamp).y, 0.02f);
    // Without a spring the range holds hard: the body falls to the maximum distance and stays.
    spring.SetSpring(0.0f);
    spring.SetMaxDistance(1.0f);
    Step(100);
    EXPECT_NEAR(-1.0f, PositionOf(lamp).y, 0.03f);
}

TEST_F(JointTest, StoredFormsMatchHandWrittenBytes)
{
    // Game object, connected body, then by class.
    auto head = [] { return Layout().I32(0).I32(0).I32(0).I32(0); };
    {
        auto* fixed = static_cast<FixedJoint*>(CreateObjectOfClass(kClassFixedJoint, 0, kMemBaseObject, kCreateObjectDefault));
        const Bytes fixture = head().F32(5.0f).F32(INFINITY).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *fixed));
        EXPECT_EQ(5.0f, fixed->GetBreakForce());
        EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), fixed->GetAnchor());
        EXPECT_EQ(Vector3f(1.0f, 0.0f, 0.0f), fixed->GetAxis());
        EXPECT_EQ(fixture, Write(*fixed));
        DestroyObjectNow(fixed);
    }
    {
        auto* spring = static_cast<SpringJoint*>(CreateObjectOfClass(kClassSpringJoint, 0, kMemBaseObject, kCreateObjectDefault));
        const Bytes fixture = head().F32(0.0f).F32(1.0f).F32(0.0f).F32(3.0f).F32(0.5f).F32(0.25f).F32(4.0f).F32(9.0f).F32(8.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *spring));
        EXPECT_EQ(Vector3f(0.0f, 1.0f, 0.0f), spring->GetAnchor());
        EXPECT_EQ(3.0f, spring->GetSpring());
        EXPECT_EQ(0.5f, spring->GetDamper());
        EXPECT_EQ(0.25f, spring->GetMinDistance());
        EXPECT_EQ(4.0f, spring->GetMaxDistance());
        EXPECT_EQ(8.0f, spring->GetBreakTorque());
        EXPECT_EQ(fixture, Write(*spring));
        DestroyObjectNow(spring);
    }
    {
        auto* hinge = static_cast<HingeJoint*>(CreateObjectOfClass(kClassHingeJoint, 0, kMemBaseObject, kCreateObjectDefault));
        const Bytes fixture = head()
                                  .F32(0.0f).F32(0.5f).F32(0.0f) // anchor
                                  .F32(0.0f).F32(0.0f).F32(1.0f) // axis
                                  .U8(1).Align().F32(10.0f).F32(1.0f).F32(45.0f)
                                  .U8(0).Align().F32(90.0f).F32(2.0f).I32(1)
                                  .U8(1).Align().F32(-30.0f).F32(60.0f).F32(0.1f).F32(0.2f)
                                  .F32(INFINITY).F32(INFINITY).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *hinge));
        EXPECT_TRUE(hinge->GetUseSpring());
        EXPECT_FALSE(hinge->GetUseMotor());
        EXPECT_TRUE(hinge->GetUseLimits());
        EXPECT_EQ(45.0f, hinge->GetSpring().targetPosition);
        EXPECT_EQ(1, hinge->GetMotor().freeSpin);
        EXPECT_EQ(-30.0f, hinge->GetLimits().min);
        EXPECT_EQ(60.0f, hinge->GetLimits().max) << "on disk max follows min";
        EXPECT_EQ(0.1f, hinge->GetLimits().minBounce);
        EXPECT_EQ(0.2f, hinge->GetLimits().maxBounce);
        EXPECT_EQ(fixture, Write(*hinge));
        const std::string tree = DescribeTypeTree(*hinge, sizeof(HingeJoint));
        for (const char* node : {"JointSpring m_Spring", "JointMotor m_Motor", "int freeSpin", "JointLimits m_Limits", "float m_BreakTorque"})
            EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
        DestroyObjectNow(hinge);
    }
}
} // namespace

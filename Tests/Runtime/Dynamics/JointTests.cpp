// Hinge, fixed, spring, character and configurable joints: their kit descriptions (frames, limits, units, flags), live
// changes that keep or rebuild the kit joint, their motion in the stepped scene, breaking, and
// their stored forms against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsJoint.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/Math/MathUtility.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
using namespace RecordTransferTest;

// The joints take degrees and the kit's descriptions hold radians: 90 degrees becomes kPI / 2.
constexpr float kRadiansPerDegree = 2.0f * kPI / 360.0f;

// Adds bodies and joint helpers to the fixture's fresh manager. Expectations are mostly read back
// from the kit joint, not from the component, so they show what really arrived there.
class JointTest : public DynamicsTest
{
protected:
    // A unit box with a rigidbody at the position.
    GameObject& MakeBody(const char* name, const Vector3f& position)
    {
        GameObject& body = Make(name, position);
        AddBox(body, Vector3f(1.0f, 1.0f, 1.0f));
        // The body keeps its default mass, on which the weight of 9.81 N in the breaking and drive
        // tests rests.
        Add<Rigidbody>(body);
        return body;
    }

    // Fills a description from the live kit joint. A component without one fails the test here and
    // yields a default description, since EXPECT does not return and the pointer has to be checked
    // again before use.
    static PhysicsJointDescription Described(const Joint& joint)
    {
        PhysicsJointDescription description;
        EXPECT_NE(nullptr, joint.GetKitJoint());
        if (joint.GetKitJoint() != nullptr)
            joint.GetKitJoint()->SaveToDesc(description);
        return description;
    }

    // Hides the fixture's Step and its default count, so a joint test must give the number of
    // steps. Fifty steps of 0.02 s make one second.
    void Step(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Manager().SimulateFixedStep();
    }

    static Vector3f PositionOf(GameObject& gameObject) { return GetTransformOf(gameObject)->GetPosition(); }

    // A configurable joint on the body that locks every motion but one, which a position drive
    // (towards the zero target) of the spring, damper and maximum force moves.
    ConfigurableJoint& DrivenOnOneMotion(GameObject& body, ConfigurableJoint::Motion motion, ConfigurableJoint::Drive which, float spring,
                                         float damper, float maximumForce)
    {
        ConfigurableJoint& joint = Add<ConfigurableJoint>(body);
        // Locking comes first and freeing second: in the other order this loop would lock the
        // chosen motion again and the drive could move nothing.
        for (int m = 0; m < ConfigurableJoint::kMotionCount; ++m)
            joint.SetMotion(ConfigurableJoint::Motion(m), kPhysicsD6Locked);
        joint.SetMotion(motion, kPhysicsD6Free);
        JointDrive drive;
        // The mode has to name the position drive. A spring and damper alone are not enough, as
        // the character joint's test shows with a drive type of 0 in the kit.
        drive.mode = kPhysicsD6DrivePosition;
        drive.positionSpring = spring;
        drive.positionDamper = damper;
        drive.maximumForce = maximumForce;
        joint.SetDrive(which, drive);
        return joint;
    }
};

TEST_F(JointTest, HingeFramesLimitsMotorAndFlagsReachTheKitInItsUnits)
{
    GameObject& body = MakeBody("door", Vector3f(0.0f, 2.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(body);
    hinge.SetAnchor(Vector3f(0.0f, 0.5f, 0.0f));
    // The axis is given with length 2 on purpose; the kit must receive it with length 1.
    hinge.SetAxis(Vector3f(0.0f, 0.0f, 2.0f));
    PhysicsJointDescription d = Described(hinge);
    EXPECT_EQ(kPhysicsJointRevolute, d.type);
    // The kit actor's user data leads back to the Rigidbody component, which proves that slot 0
    // holds the joint's own body.
    EXPECT_EQ(Rigidbody::kClassID, static_cast<Rigidbody*>(d.actor[0]->GetUserData())->GetClassID());
    // No connected body means a null second actor, and slot 1 then stands for the world. Its
    // anchor is the body's height plus the local anchor: 2.0 + 0.5 = 2.5.
    EXPECT_EQ(nullptr, d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.5f, 0.0f), d.localAnchor[0], 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 2.5f, 0.0f), d.localAnchor[1], 1e-5f)) << "the world slot holds world values";
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.0f, 1.0f), d.localAxis[1], 1e-5f));
    EXPECT_NEAR(0.0f, Dot(d.localAxis[0], d.localNormal[0]), 1e-5f);
    // Neither break limit has been set yet, so both arrive as the largest float.
    EXPECT_FLOAT_EQ(FLT_MAX, d.maxForce);
    EXPECT_FLOAT_EQ(FLT_MAX, d.maxTorque);

    // The minimum lies above the maximum. The kit needs them in order, so -45 becomes the low
    // limit and takes its own bounce of 0.5 with it, while 90 becomes the high limit with 0.25.
    // Exchanging the angles alone would leave the bounces on the wrong ends.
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
    // 180 degrees per second are kPI radians per second.
    EXPECT_FLOAT_EQ(kPI, Described(hinge).motor.velTarget);
    // Limits, motor and spring are all in use here, which gives 7. Switching the motor off leaves
    // 5, so the motor's bit is 2 and the other two stay as they were.
    EXPECT_EQ(7u, Described(hinge).flags);
    hinge.SetUseMotor(false);
    EXPECT_EQ(5u, Described(hinge).flags) << "only the motor bit is cleared";

    {
        // The log is caught just for this block. Its constructor empties the line list, so earlier
        // messages cannot add to the count.
        PhysicsLog log;
        limits.min = -400.0f;
        limits.max = 30.0f;
        hinge.SetLimits(limits);
        int errors = 0;
        // Each comparison adds 0 or 1, so the sum is the number of matching lines. One call to
        // SetLimits must report the bad range exactly once.
        for (const std::string& line : PhysicsLog::Lines())
            errors += line.find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.") != std::string::npos;
        EXPECT_EQ(1, errors);
    }
    d = Described(hinge);
    // The kit gets -400 clamped to -360, while GetLimits still returns -400 below. Clamping
    // happens on the way to the kit and must not change the stored value.
    EXPECT_FLOAT_EQ(-360.0f * kRadiansPerDegree, d.limitLow.value);
    EXPECT_FLOAT_EQ(30.0f * kRadiansPerDegree, d.limitHigh.value);
    EXPECT_FLOAT_EQ(kPI, d.motor.velTarget) << "setting the limits re-applies the motor";
    EXPECT_EQ(-400.0f, hinge.GetLimits().min);

    // The pointer is kept to show that a break force is written into the existing kit joint. A
    // rebuilt joint would normally show up as a different address.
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
    // The anchor lies at the world origin: the body's x of 1 minus 1. The distance from the anchor
    // is therefore simply the length of the body's position.
    hinge.SetAnchor(Vector3f(-1.0f, 0.0f, 0.0f));
    hinge.SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(0.0f, hinge.GetAngle());
    // These ten steps last 0.2 s. Free fall would cover about 0.2 m in that time, so the bound of
    // 5 cm below leaves wide room for the slower swing.
    Step(10);
    const Vector3f p = PositionOf(body);
    EXPECT_NEAR(1.0f, Magnitude(p), 0.02f) << "the body stays on its circle about the anchor";
    EXPECT_NEAR(0.0f, p.z, 1e-3f);
    EXPECT_LT(p.y, -0.05f);
    // The bar starts on the positive x axis and turns about z, so atan2 of its position gives the
    // hinge's angle directly, negative while it falls.
    const float angle = std::atan2(p.y, p.x) / kRadiansPerDegree;
    EXPECT_NEAR(angle, hinge.GetAngle(), 1.0f) << "degrees, positive about the axis";
    EXPECT_LT(hinge.GetVelocity(), -10.0f) << "degrees per second, falling";

    JointLimits limits;
    limits.min = -20.0f;
    limits.max = 20.0f;
    hinge.SetLimits(limits);
    hinge.SetUseLimits(true);
    Step(60);
    // Three degrees of give beyond the lower limit of -20 are accepted, since the bar arrives
    // there at speed.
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
    // The motor has to stop before the spring is measured, or it would go on driving the hinge
    // towards 90 degrees per second.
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
    // Deactivation removes the kit joint. The getters for angle and velocity must cope with that
    // and return 0, and the setters that follow can do no more than store their values.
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
    // Activation builds a new kit joint from the stored values. The body is unturned, so the world
    // axis in slot 1 equals the local one, and 90 degrees per second arrive as kPI / 2.
    const PhysicsJointDescription d = Described(hinge);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 1.0f, 0.0f), d.localAxis[1], 1e-5f));
    EXPECT_FLOAT_EQ(kPI / 2.0f, d.motor.velTarget);
}

TEST_F(JointTest, ConnectedBodiesRebuildTheKitJointAndTheOwnBodyIsRefused)
{
    GameObject& a = MakeBody("a", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& b = MakeBody("b", Vector3f(2.0f, 0.0f, 0.0f));
    HingeJoint& hinge = Add<HingeJoint>(a);
    // The anchor is at world x = 1. Body b stands at 2, so in its frame the same point is 1 - 2 =
    // -1.
    hinge.SetAnchor(Vector3f(1.0f, 0.0f, 0.0f));
    Rigidbody* bodyB = GetComponent<Rigidbody>(b);
    hinge.SetConnectedBody(PPtr<Rigidbody>(bodyB));
    PhysicsJointDescription d = Described(hinge);
    EXPECT_EQ(bodyB->GetActor(), d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(-1.0f, 0.0f, 0.0f), d.localAnchor[1], 1e-5f)) << "in b's frame";

    // Re-creating with the same bodies keeps the kit joint and its frames even after a move.
    PhysicsJoint* kit = hinge.GetKitJoint();
    // After the move the same world point would be 1 - 5 = -4 in b's frame. Finding -1 still there
    // proves that Create with unchanged bodies does not fit the frames again.
    GetTransformOf(b)->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    hinge.Create();
    EXPECT_EQ(kit, hinge.GetKitJoint());
    EXPECT_TRUE(CompareApproximately(Vector3f(-1.0f, 0.0f, 0.0f), Described(hinge).localAnchor[1], 1e-5f));

    // An empty reference attaches the joint to the world, which is a change of bodies and so does
    // fit new frames. Body a is still at the origin, which puts the anchor at world x = 1.
    hinge.SetConnectedBody(PPtr<Rigidbody>());
    d = Described(hinge);
    EXPECT_EQ(nullptr, d.actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(1.0f, 0.0f, 0.0f), d.localAnchor[1], 1e-5f)) << "new frames in the world";

    // A joint cannot tie a body to itself. The reference is expected to be gone once
    // CheckConsistency has run, and the hinge then counts as attached to the world.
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
    // Free fall over these 0.4 s would be about 0.8 m, far outside the tolerance of 1 cm.
    Step(20);
    EXPECT_NEAR(0.0f, PositionOf(held).y, 0.01f) << "all locked: the body does not fall";

    GameObject& weak = MakeBody("weak", Vector3f(3.0f, 0.0f, 0.0f));
    // The recorder must be on the object before the step, since the break is reported during it.
    Record(weak);
    FixedJoint& joint = Add<FixedJoint>(weak);
    joint.SetBreakForce(5.0f); // below the body's weight of 9.81 N
    // The ID is taken while the joint exists. The step destroys the component, after which the
    // reference must not be used and a lookup by ID is the way to ask for it.
    const int id = joint.GetInstanceID();
    Step(1);
    EXPECT_EQ(std::vector<std::string>{"weak OnJointBreak 9.81"}, MessageRecorder::Messages()) << "once, with the breaking impulse, fraction included";
    EXPECT_EQ(nullptr, FindObjectByInstanceID(id)) << "the broken joint's component is destroyed";
    EXPECT_EQ(1, GetPhysicsScene()->GetNbJoints()) << "only the strong joint is left";
    // More steps show that the weak body now falls, that the strong joint still holds, and that
    // the break is not reported a second time.
    Step(10);
    EXPECT_LT(PositionOf(weak).y, -0.05f);
    EXPECT_NEAR(0.0f, PositionOf(held).y, 0.01f);
    EXPECT_EQ(1u, MessageRecorder::Messages().size());
}

TEST_F(JointTest, AHandlerOfTheBreakMayDestroyTheGameObject)
{
    GameObject& first = MakeBody("first", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& second = MakeBody("second", Vector3f(3.0f, 0.0f, 0.0f));
    // The handler destroys the game object, and with it the recorder and the joint, while breaks
    // are still being reported. The manager must not touch the destroyed joint afterwards and must
    // still reach the second one.
    Record(first).onMessage = [](MessageRecorder& self, const std::string&) { DestroyObjectChecked(self.GetGameObjectPtr()); };
    Record(second);
    Add<FixedJoint>(first).SetBreakForce(1.0f);
    Add<FixedJoint>(second).SetBreakForce(1.0f);
    Step(1);
    // Both lines must be there, in the order in which the joints were made. A walk cut short by
    // the first handler would lose the second line.
    EXPECT_EQ((std::vector<std::string>{"first OnJointBreak 9.81", "second OnJointBreak 9.81"}), MessageRecorder::Messages());
    // Neither the joint that went with its game object nor the one removed for breaking may leave
    // a kit joint behind.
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
    // The minimum of 2 above the maximum of 1 is deliberate: the kit must receive the range in
    // order, from 1 to 2.
    spring.SetMinDistance(2.0f);
    spring.SetMaxDistance(1.0f);
    PhysicsJointDescription d = Described(spring);
    EXPECT_EQ(kPhysicsJointDistance, d.type);
    EXPECT_FLOAT_EQ(1.0f, d.minDistance);
    EXPECT_FLOAT_EQ(2.0f, d.maxDistance);
    // The mask compares the three lowest bits and leaves any other flag of this joint open.
    EXPECT_EQ(7u, d.flags & 7u);

    PhysicsJoint* kit = spring.GetKitJoint();
    spring.SetSpring(200.0f);
    spring.SetDamper(20.0f);
    // A range of zero length puts the rest position at the anchor itself, so the spring's stretch
    // can later be read straight from the lamp's y.
    spring.SetMinDistance(0.0f);
    spring.SetMaxDistance(0.0f);
    EXPECT_EQ(kit, spring.GetKitJoint()) << "a live change keeps the kit joint";
    d = Described(spring);
    EXPECT_FLOAT_EQ(200.0f, d.spring.spring);
    // The lamp was made at the origin with its anchor at its centre, so the world anchor is the
    // origin and has not moved through the live changes.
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
        // A fixed joint stores its break force and break torque after the head, 24 bytes in all.
        // Anchor and axis are not in the form, so their getters must still return the reset values
        // after the read.
        const Bytes fixture = head().F32(5.0f).F32(INFINITY).bytes;
        // The returned size must match the whole fixture. A field read twice or left out would
        // shift the count even where the checked values happen to agree.
        EXPECT_EQ(fixture.size(), Read(fixture, *fixed));
        EXPECT_EQ(5.0f, fixed->GetBreakForce());
        EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), fixed->GetAnchor());
        EXPECT_EQ(Vector3f(1.0f, 0.0f, 0.0f), fixed->GetAxis());
        // Writing the object again must give the same bytes, which also covers fields that have no
        // check of their own here.
        EXPECT_EQ(fixture, Write(*fixed));
        DestroyObjectNow(fixed);
    }
    {
        auto* spring = static_cast<SpringJoint*>(CreateObjectOfClass(kClassSpringJoint, 0, kMemBaseObject, kCreateObjectDefault));
        // No axis is stored: the spring follows directly on the anchor. Then come the damper, the
        // minimum and maximum distance, the break force of 9 and the break torque of 8. Different
        // numbers make exchanged fields visible.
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
        // The spring, the motor and the limits each follow their own switch. A switch is one byte
        // and is padded by Align before the next float, so leaving out the padding would shift
        // everything after it.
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
        // The type tree names the stored fields and their types. A renamed field would leave the
        // bytes unchanged and pass the checks above, so the names are looked for separately.
        const std::string tree = DescribeTypeTree(*hinge, sizeof(HingeJoint));
        for (const char* node : {"JointSpring m_Spring", "JointMotor m_Motor", "int freeSpin", "JointLimits m_Limits", "float m_BreakTorque"})
            EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
        DestroyObjectNow(hinge);
    }
}

TEST_F(JointTest, CharacterJointLocksTheAnchorAndLimitsItsAnglesInTheKitsUnits)
{
    GameObject& limb = MakeBody("limb", Vector3f(0.0f, 0.0f, 0.0f));
    CharacterJoint& joint = Add<CharacterJoint>(limb);
    EXPECT_EQ(-20.0f, joint.GetLowTwistLimit().limit);
    EXPECT_EQ(70.0f, joint.GetHighTwistLimit().limit);
    EXPECT_EQ(40.0f, joint.GetSwing1Limit().limit);
    EXPECT_EQ(50.0f, joint.GetRotationDrive().positionSpring);
    EXPECT_EQ(20.0f, joint.GetRotationDrive().maximumForce);
    PhysicsJointDescription d = Described(joint);
    EXPECT_EQ(kPhysicsJointD6, d.type);
    // The first three motions are linear and hold the anchor in place; the last three are angular
    // and move within the twist and swing limits.
    const uint8_t expected[6] = {kPhysicsD6Locked, kPhysicsD6Locked, kPhysicsD6Locked, kPhysicsD6Limited, kPhysicsD6Limited, kPhysicsD6Limited};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], d.motions[i]) << i;
    EXPECT_FLOAT_EQ(-20.0f * kRadiansPerDegree, d.twistLimitLow.value);
    EXPECT_FLOAT_EQ(40.0f * kRadiansPerDegree, d.swing1Limit.value);
    EXPECT_EQ(uint32_t(kPhysicsD6SlerpDrive), d.flags);
    EXPECT_EQ(0u, d.slerpDrive.driveType) << "no operation sets the drive switch: the drives hold no force";
    EXPECT_FLOAT_EQ(5.0f, d.swingDrive.damping);

    // Low above high reaches the kit exchanged whole.
    PhysicsJoint* kit = joint.GetKitJoint();
    // The four values are limit, bounciness, spring and damper. Once the high limit is set to -10,
    // below the low one of 30, the kit's low end must carry -10 with its bounce of 0.25 and damper
    // of 4, and the high end 30 with 0.5.
    joint.SetLowTwistLimit(SoftJointLimit{30.0f, 0.5f, 1.0f, 2.0f});
    joint.SetHighTwistLimit(SoftJointLimit{-10.0f, 0.25f, 3.0f, 4.0f});
    joint.SetSwing2Limit(SoftJointLimit{15.0f, 0.0f, 0.0f, 0.0f});
    JointDrive drive;
    // The mode is set to a value other than 0 so the checks can tell the two sides apart: the
    // component returns 3, while the kit's drive type stays 0 although the spring of 7 arrives.
    drive.mode = 3;
    drive.positionSpring = 7.0f;
    joint.SetRotationDrive(drive);
    EXPECT_EQ(kit, joint.GetKitJoint()) << "live changes keep the kit joint";
    d = Described(joint);
    EXPECT_FLOAT_EQ(-10.0f * kRadiansPerDegree, d.twistLimitLow.value);
    EXPECT_FLOAT_EQ(0.25f, d.twistLimitLow.restitution);
    EXPECT_FLOAT_EQ(4.0f, d.twistLimitLow.damping);
    EXPECT_FLOAT_EQ(30.0f * kRadiansPerDegree, d.twistLimitHigh.value);
    EXPECT_FLOAT_EQ(0.5f, d.twistLimitHigh.restitution);
    EXPECT_FLOAT_EQ(15.0f * kRadiansPerDegree, d.swing2Limit.value);
    EXPECT_FLOAT_EQ(7.0f, d.twistDrive.spring);
    EXPECT_EQ(0u, d.twistDrive.driveType) << "the stored mode never reaches the kit";
    EXPECT_EQ(3, joint.GetRotationDrive().mode);

    // The frame follows the swing axis; a swing axis along the main axis is replaced.
    joint.SetSecondaryAxis(Vector3f(0.0f, 0.0f, 1.0f));
    d = Described(joint);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.0f, 1.0f), d.localNormal[1], 1e-5f));
    // Changing the swing axis fits the frame again, which must not lose the limited state of the
    // motions.
    EXPECT_EQ(uint8_t(kPhysicsD6Limited), d.motions[5]);
    // This axis runs along the main one and so cannot define a normal. The kit must still get a
    // normal of length 1 at a right angle to the axis, which the two checks below ask for without
    // fixing its direction.
    joint.SetSecondaryAxis(Vector3f(2.0f, 0.0f, 0.0f));
    d = Described(joint);
    EXPECT_NEAR(0.0f, Dot(d.localAxis[1], d.localNormal[1]), 1e-5f);
    EXPECT_NEAR(1.0f, Magnitude(d.localNormal[1]), 1e-5f);

    joint.SetLowTwistLimit(SoftJointLimit{200.0f, 0.0f, 0.0f, 0.0f});
    joint.SetSwing1Limit(SoftJointLimit{-5.0f, 0.0f, 0.0f, 0.0f});
    // The limits are brought into range here: a twist of 200 becomes 180 and a negative swing of
    // -5 becomes 0.
    joint.CheckConsistency();
    EXPECT_EQ(180.0f, joint.GetLowTwistLimit().limit);
    EXPECT_EQ(0.0f, joint.GetSwing1Limit().limit);
}

TEST_F(JointTest, CharacterJointTargetRotationNeedsALiveJoint)
{
    GameObject& limb = MakeBody("limb", Vector3f(0.0f, 0.0f, 0.0f));
    // The limb is turned before the joint is added, because creation takes the pose of that
    // moment. An unturned limb could not be told from a target left at the identity.
    GetTransformOf(limb)->SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 0.5f));
    CharacterJoint& joint = Add<CharacterJoint>(limb);
    const Quaternionf pose = GetTransformOf(limb)->GetRotation();
    EXPECT_TRUE(CompareApproximately(pose, joint.GetTargetRotation(), 1e-5f)) << "creation takes the pose as the target";
    // A quaternion of length 0 cannot be normalised by division, so it needs the identity as a
    // replacement. The second call, with w = 2, takes the normal way and is divided by its length
    // to w = 1.
    joint.SetTargetRotation(Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Quaternionf::identity(), joint.GetTargetRotation()) << "length 0 becomes the identity";
    joint.SetTargetRotation(Quaternionf(0.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Quaternionf::identity(), joint.GetTargetRotation()) << "normalised";

    DeactivateGameObject(limb, kNormalDeactivate);
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 1.0f);
    joint.SetTargetRotation(turned);
    EXPECT_EQ(Quaternionf::identity(), joint.GetTargetRotation()) << "without a kit joint nothing is stored";
    // Unlike the target rotation, the angular velocity is stored without a kit joint, and the next
    // activation passes it on.
    joint.SetTargetAngularVelocity(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), joint.GetTargetAngularVelocity());
    ActivateGameObject(limb);
    // Activation creates the kit joint anew and takes the pose as the target again, which replaces
    // the identity set earlier.
    EXPECT_TRUE(CompareApproximately(pose, joint.GetTargetRotation(), 1e-5f));
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), Described(joint).driveAngularVelocity);
}

TEST_F(JointTest, CharacterJointHoldsItsAnchorAndSwingsWithinItsCone)
{
    // A limb hanging sideways from a world joint at its left end: it turns down about z (swing 2)
    // until its cone of 30 degrees stops it, without leaving the anchor.
    GameObject& limb = MakeBody("limb", Vector3f(1.0f, 0.0f, 0.0f));
    CharacterJoint& joint = Add<CharacterJoint>(limb);
    // The anchor falls on the world origin, so the limb's distance from the origin must stay 1 for
    // as long as the joint holds.
    joint.SetAnchor(Vector3f(-1.0f, 0.0f, 0.0f));
    joint.SetSwing2Limit(SoftJointLimit{30.0f, 0.0f, 0.0f, 0.0f});
    Step(150);
    const Vector3f p = PositionOf(limb);
    EXPECT_NEAR(1.0f, Magnitude(p), 0.03f) << "the anchor holds";
    // The sign of y is turned round so that a limb below the anchor gives a positive angle.
    const float below = std::atan2(-p.y, p.x) / kRadiansPerDegree;
    // The lower bound makes sure the limb really fell. Without it, a joint that locked the swing
    // would pass the check on the cone.
    EXPECT_GT(below, 20.0f);
    EXPECT_LT(below, 34.0f) << "the cone stops the fall";
}

TEST_F(JointTest, ConfigurableJointMotionsLimitsAndDrives)
{
    // At its reset values it constrains nothing: the body falls freely.
    GameObject& loose = MakeBody("loose", Vector3f(0.0f, 0.0f, 0.0f));
    ConfigurableJoint& free = Add<ConfigurableJoint>(loose);
    for (int m = 0; m < ConfigurableJoint::kMotionCount; ++m)
        EXPECT_EQ(int(kPhysicsD6Free), free.GetMotion(ConfigurableJoint::Motion(m)));
    Step(25);
    // 25 steps are 0.5 s, and 0.5 squared is the 0.25 in the formula: a fall of about 1.23 m.
    EXPECT_NEAR(-0.5f * 9.81f * 0.25f, PositionOf(loose).y, 0.05f);

    // All six locked: the fixed joint's behaviour.
    GameObject& held = MakeBody("held", Vector3f(3.0f, 0.0f, 0.0f));
    ConfigurableJoint& locked = Add<ConfigurableJoint>(held);
    for (int m = 0; m < ConfigurableJoint::kMotionCount; ++m)
        locked.SetMotion(ConfigurableJoint::Motion(m), kPhysicsD6Locked);
    Step(25);
    EXPECT_NEAR(3.0f, PositionOf(held).x, 0.01f);
    EXPECT_NEAR(0.0f, PositionOf(held).y, 0.01f);

    // A limited y motion lets it fall only as far as the linear limit.
    locked.SetLimit(ConfigurableJoint::kLinearLimit, SoftJointLimit{0.5f, 0.0f, 0.0f, 0.0f});
    // The limit is set before the motion becomes limited, so the body never hangs on an earlier
    // value. In the second that follows, free fall would be 4.9 m, but the joint must stop it at
    // 0.5 m.
    locked.SetMotion(ConfigurableJoint::kY, kPhysicsD6Limited);
    Step(50);
    EXPECT_NEAR(-0.5f, PositionOf(held).y, 0.03f);
    // A position drive on y pulls it to its target inside the limit.
    JointDrive drive;
    drive.mode = kPhysicsD6DrivePosition;
    drive.positionSpring = 100.0f;
    drive.positionDamper = 20.0f;
    locked.SetDrive(ConfigurableJoint::kYDrive, drive);
    locked.SetTargetPosition(Vector3f(0.0f, 0.25f, 0.0f));
    // With gravity on, the spring of 100 would sag by 9.81 / 100, about 0.1 m, which is more than
    // the tolerance of 0.03 m around the target.
    GetComponent<Rigidbody>(held)->SetUseGravity(false);
    Step(100);
    EXPECT_NEAR(0.25f, PositionOf(held).y, 0.03f) << "slot 0's frame relative to slot 1's";

    PhysicsJointDescription d = Described(locked);
    EXPECT_EQ(uint32_t(kPhysicsD6DrivePosition), d.yDrive.driveType);
    EXPECT_FLOAT_EQ(100.0f, d.yDrive.spring);
    // Low and high are given the wrong way round again; this joint must also hand them to the kit
    // in order, as -45 and 45 degrees.
    locked.SetLimit(ConfigurableJoint::kLowAngularXLimit, SoftJointLimit{45.0f, 0.0f, 0.0f, 0.0f});
    locked.SetLimit(ConfigurableJoint::kHighAngularXLimit, SoftJointLimit{-45.0f, 0.0f, 0.0f, 0.0f});
    locked.SetLimit(ConfigurableJoint::kAngularYLimit, SoftJointLimit{10.0f, 0.0f, 0.0f, 0.0f});
    // Mode 1 sets the slerp flag in the kit, and mode 0, tried at the end, must clear it again.
    locked.SetRotationDriveMode(1);
    // Its length is the square root of 2. The character joint normalises its target, but this one
    // is expected to hand the value on as given.
    const Quaternionf unnormalised(0.0f, 0.0f, 1.0f, 1.0f);
    locked.SetTargetRotation(unnormalised);
    locked.SetProjectionAngle(90.0f);
    d = Described(locked);
    EXPECT_FLOAT_EQ(-45.0f * kRadiansPerDegree, d.twistLimitLow.value);
    EXPECT_FLOAT_EQ(45.0f * kRadiansPerDegree, d.twistLimitHigh.value);
    EXPECT_FLOAT_EQ(10.0f * kRadiansPerDegree, d.swing1Limit.value);
    EXPECT_EQ(uint32_t(kPhysicsD6SlerpDrive), d.flags);
    EXPECT_EQ(unnormalised, d.driveOrientation) << "passed unchanged";
    EXPECT_FLOAT_EQ(kPI / 2.0f, d.projectionAngle);
    locked.SetRotationDriveMode(0);
    EXPECT_EQ(0u, Described(locked).flags);
}

// A position drive with a maximum force holds a body whose weight (9.81 N) is below it and gives
// way under one above it, and the joint's force never exceeds it; without one (the default) the
// drive holds as stiffly as its spring.
TEST_F(JointTest, ConfigurablePositionDriveHoldsUpToItsMaximumForce)
{
    const struct
    {
        const char* name;
        float maximumForce;
        bool holds;
    } cases[] = {{"unlimited", FLT_MAX, true}, {"strong", 20.0f, true}, {"weak", 5.0f, false}};
    // The bodies stand 3 m apart, so the boxes of 1 m cannot touch while the weak one falls past
    // its neighbours' height.
    float x = 0.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& body = MakeBody(c.name, Vector3f(x, 0.0f, 0.0f));
        x += 3.0f;
        ConfigurableJoint& joint = DrivenOnOneMotion(body, ConfigurableJoint::kY, ConfigurableJoint::kYDrive, 1000.0f, 100.0f, c.maximumForce);
        float most = 0.0f;
        for (int step = 0; step < 50; ++step)
        {
            // One step at a time, so that the joint's force can be read after each of them and a
            // short peak above the maximum is not missed.
            Step(1);
            float force = 0.0f;
            ASSERT_NE(nullptr, joint.GetKitJoint());
            // Called for the force it writes into its second argument; the answer about breaking
            // is not used. The 0.02 matches the length of a step.
            joint.GetKitJoint()->ExceedsBreakLimits(0.02f, force);
            most = std::max(most, force);
        }
        // The kit samples the spring at most at a quarter of its period a step: at 0.02 s steps a
        // unit mass's spring is at most 156 N/m, which sags 6 cm under the weight.
        if (c.holds)
            EXPECT_NEAR(-0.063f, PositionOf(body).y, 0.03f) << "the spring's sag under the weight";
        else
            EXPECT_LT(PositionOf(body).y, -1.5f) << "a second of falling at (9.81 - 5) m/s2 is 2.4 m";
        // With FLT_MAX there is no bound to check, and the product would overflow.
        if (c.maximumForce < FLT_MAX)
            EXPECT_LE(most, c.maximumForce * 1.001f);
        // For the weak drive this asks for more than 5 x 0.9 = 4.5 N, for the others for more than
        // 9.81 x 0.9, about 8.8 N. A drive that never pushed would stay under its maximum and pass
        // the check above.
        EXPECT_GT(most, std::min(c.maximumForce, 9.81f) * 0.9f) << "the drive carries the weight, or all it may";
    }
}

// A turning drive with a maximum force turns its body to the target rotation as the unlimited
// one does, and holds it there.
TEST_F(JointTest, ConfigurableTurningDriveWithAMaximumForceReachesItsTarget)
{
    float x = 0.0f;
    for (float maximumForce : {FLT_MAX, 50.0f})
    {
        GameObject& body = MakeBody("turned", Vector3f(x, 0.0f, 0.0f));
        x += 3.0f;
        GetComponent<Rigidbody>(body)->SetUseGravity(false);
        ConfigurableJoint& joint =
            DrivenOnOneMotion(body, ConfigurableJoint::kAngularX, ConfigurableJoint::kAngularXDrive, 20.0f, 2.0f, maximumForce);
        // A quaternion holds half the angle: for 40 degrees about x that is the sine of 20 degrees
        // in x and its cosine in w.
        const float half = 0.5f * 40.0f * kRadiansPerDegree;
        joint.SetTargetRotation(Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half)));
        Step(150);
        const Quaternionf q = GetTransformOf(body)->GetRotation();
        // The other motions are locked, so the turn is about x alone and twice atan2(x, w) gives
        // it back. The check compares its size and not its direction.
        const float degrees = 2.0f * std::atan2(q.x, q.w) / kRadiansPerDegree;
        EXPECT_NEAR(40.0f, std::fabs(degrees), 2.0f) << "maximum force " << maximumForce << ": " << degrees;
    }
}

TEST_F(JointTest, ConfigurableJointPointProjectionTurnsABodyBackOntoItsAllowedOrientation)
{
    // The angle a body's orientation is away from the world's, in degrees.
    auto turnedBy = [](GameObject& body) {
        // q and -q are the same orientation, hence fabs. Rounding can push w slightly above 1,
        // where acos gives no number, hence min.
        const Quaternionf q = GetTransformOf(body)->GetRotation();
        return 2.0f * std::acos(std::min(1.0f, std::fabs(q.w))) / kRadiansPerDegree;
    };
    struct Case
    {
        int projectionMode;
        bool twistFree;
        Vector3f axis;
        float minimum, maximum;
    };
    // Mode 1 with everything locked must turn the body back to within 1 degree. Mode 2 must leave
    // at least 5 degrees of the error. In the third case the 60 degrees lie on the free twist
    // axis, so mode 1 has nothing to correct and must leave them alone.
    for (const Case c : {Case{1, false, Vector3f(0, 0, 1), 0.0f, 1.0f}, Case{2, false, Vector3f(0, 0, 1), 5.0f, 60.0f},
                         Case{1, true, Vector3f(1, 0, 0), 59.0f, 61.0f}})
    {
        GameObject& body = MakeBody("turned", Vector3f(0.0f, 0.0f, 0.0f));
        GetComponent<Rigidbody>(body)->SetUseGravity(false);
        ConfigurableJoint& joint = Add<ConfigurableJoint>(body);
        for (int m = 0; m < ConfigurableJoint::kMotionCount; ++m)
            joint.SetMotion(ConfigurableJoint::Motion(m), kPhysicsD6Locked);
        if (c.twistFree)
            joint.SetMotion(ConfigurableJoint::kAngularX, kPhysicsD6Free);
        joint.SetProjectionMode(c.projectionMode);
        joint.SetProjectionAngle(5.0f);
        // The body is turned after the joint was made, so the joint's frames still describe the
        // unturned pose and the 60 degrees count as error, far above the projection angle of 5.
        GetTransformOf(body)->SetRotation(AxisAngleToQuaternion(c.axis, 60.0f * kRadiansPerDegree));
        // A single step shows the projection's own effect.
        Step(1);
        EXPECT_GE(turnedBy(body), c.minimum) << "mode " << c.projectionMode << (c.twistFree ? ", free twist" : "");
        EXPECT_LE(turnedBy(body), c.maximum) << "mode " << c.projectionMode << (c.twistFree ? ", free twist" : "");
        // Every case uses the origin, so this body has to go before the next one is made there.
        DestroyGameObjectHierarchy(body);
    }
}

TEST_F(JointTest, ConfigurableJointSwapsBodiesAndKeepsAWorldFrame)
{
    GameObject& a = MakeBody("a", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& b = MakeBody("b", Vector3f(2.0f, 0.0f, 0.0f));
    // A quarter turn about z makes world and local axes differ: the world's x axis is -y in a's
    // frame. Without the turn, both readings of the axis would give the same numbers.
    GetTransformOf(a)->SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), kPI / 2.0f));
    ConfigurableJoint& joint = Add<ConfigurableJoint>(a);
    // The joint is set up while inactive, so the kit joint is built once, with the world space
    // switch and the connected body both in place.
    DeactivateGameObject(a, kNormalDeactivate);
    joint.SetConfiguredInWorldSpace(true);
    EXPECT_EQ(nullptr, joint.GetKitJoint()) << "an inactive joint only stores";
    joint.SetConnectedBody(PPtr<Rigidbody>(GetComponent<Rigidbody>(b)));
    ActivateGameObject(a);
    PhysicsJointDescription d = Described(joint);
    EXPECT_TRUE(CompareApproximately(Vector3f(1.0f, 0.0f, 0.0f), d.localAxis[1], 1e-5f)) << "the world axis, unturned";
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, -1.0f, 0.0f), d.localAxis[0], 1e-5f)) << "in a's turned frame";

    Rigidbody* own = GetComponent<Rigidbody>(a);
    // Swapping exchanges the slots and the frames with them. The anchor is a's centre at the
    // origin, which b at x = 2 sees at -2.
    joint.SetSwapBodies(true);
    d = Described(joint);
    EXPECT_EQ(own->GetActor(), d.actor[1]) << "the own body takes the second slot";
    EXPECT_EQ(GetComponent<Rigidbody>(b)->GetActor(), d.actor[0]);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, -1.0f, 0.0f), d.localAxis[1], 1e-5f)) << "with its frame";
    EXPECT_TRUE(CompareApproximately(Vector3f(-2.0f, 0.0f, 0.0f), d.localAnchor[0], 1e-5f));
    // Creating again with the same bodies must not exchange the slots a second time.
    joint.Create();
    EXPECT_EQ(own->GetActor(), Described(joint).actor[1]);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, -1.0f, 0.0f), Described(joint).localAxis[1], 1e-5f)) << "kept frames stay in place";
    // In a's frame the anchor moves 0.5 along y, which the quarter turn makes world x = -0.5. Seen
    // from b that is -0.5 - 2 = -2.5, so a refit that mixed up the slots would show in both
    // values.
    joint.SetAnchor(Vector3f(0.0f, 0.5f, 0.0f));
    d = Described(joint);
    EXPECT_TRUE(CompareApproximately(Vector3f(0.0f, 0.5f, 0.0f), d.localAnchor[1], 1e-5f)) << "a refit writes the own body's slot";
    EXPECT_TRUE(CompareApproximately(Vector3f(-2.5f, 0.0f, 0.0f), d.localAnchor[0], 1e-5f));
}

TEST_F(JointTest, CharacterAndConfigurableStoredFormsMatchHandWrittenBytes)
{
    // Both joint types start alike: two references of two integers each, then the anchor and the
    // main axis, 40 bytes in all.
    auto head = [] { return Layout().I32(0).I32(0).I32(0).I32(0).F32(0.0f).F32(0.5f).F32(0.0f).F32(1.0f).F32(0.0f).F32(0.0f); };
    // One stored limit is limit, bounciness, spring and damper, in that order.
    auto limit = [](Layout& layout, float l, float b, float s, float d) -> Layout& { return layout.F32(l).F32(b).F32(s).F32(d); };
    {
        auto* joint = static_cast<CharacterJoint*>(CreateObjectOfClass(kClassCharacterJoint, 0, kMemBaseObject, kCreateObjectDefault));
        Layout layout = head().F32(0.0f).F32(0.0f).F32(1.0f);
        // The limits follow as low twist, high twist, swing 1 and swing 2. The values other than 0
        // sit in different places, so that a mixed-up field or limit is noticed.
        limit(layout, -30.0f, 0.1f, 0.2f, 0.3f);
        limit(layout, 60.0f, 0.0f, 0.0f, 0.0f);
        limit(layout, 45.0f, 0.0f, 5.0f, 0.0f);
        limit(layout, 10.0f, 0.0f, 0.0f, 6.0f);
        const Bytes fixture = layout.F32(100.0f).F32(INFINITY).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *joint));
        EXPECT_EQ(Vector3f(0.0f, 0.0f, 1.0f), joint->GetSwingAxis());
        EXPECT_EQ(-30.0f, joint->GetLowTwistLimit().limit);
        EXPECT_EQ(0.3f, joint->GetLowTwistLimit().damper);
        EXPECT_EQ(60.0f, joint->GetHighTwistLimit().limit);
        EXPECT_EQ(5.0f, joint->GetSwing1Limit().spring);
        EXPECT_EQ(6.0f, joint->GetSwing2Limit().damper);
        EXPECT_EQ(100.0f, joint->GetBreakForce());
        EXPECT_EQ(fixture, Write(*joint));
        const std::string tree = DescribeTypeTree(*joint, sizeof(CharacterJoint));
        for (const char* node : {"Vector3f m_SwingAxis", "SoftJointLimit m_Swing2Limit", "float bounciness", "float m_BreakTorque"})
            EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
        DestroyObjectNow(joint);
    }
    {
        auto* joint = static_cast<ConfigurableJoint*>(CreateObjectOfClass(kClassConfigurableJoint, 0, kMemBaseObject, kCreateObjectDefault));
        // The secondary axis is followed by six motions. The pattern 0, 1, 2 runs twice, so y
        // reads 1 and angular z reads 2.
        Layout layout = head().F32(0.0f).F32(1.0f).F32(0.0f).I32(0).I32(1).I32(2).I32(0).I32(1).I32(2);
        // Five limits numbered 1 to 5 check their order: the third one must come back as the high
        // angular x limit.
        for (int i = 0; i < 5; ++i)
            limit(layout, float(i + 1), 0.0f, 0.0f, 0.0f);
        layout.F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f).F32(5.0f).F32(6.0f); // target position and velocity
        // The x, y and z drives, each as mode, spring, damper and maximum force. The springs count
        // up from 10, so the z drive must return 12.
        for (int i = 0; i < 3; ++i)
            layout.I32(i + 1).F32(10.0f + float(i)).F32(1.0f).F32(50.0f);
        // Target rotation with w last, then the target angular velocity and the rotation drive
        // mode. The rotation does not have length 1, and the byte comparison below requires that
        // it is written back unchanged.
        layout.F32(0.0f).F32(0.0f).F32(0.5f).F32(0.75f).F32(7.0f).F32(8.0f).F32(9.0f).I32(1);
        for (int i = 0; i < 3; ++i)
            layout.I32(2).F32(20.0f + float(i)).F32(2.0f).F32(FLT_MAX);
        // The two switches are bytes side by side and share one Align, unlike the hinge's, which
        // are padded one by one. They differ in value, so an exchange of the two would be seen.
        const Bytes fixture = layout.I32(1).F32(0.2f).F32(10.0f).U8(1).U8(0).Align().F32(INFINITY).F32(50.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *joint));
        EXPECT_EQ(Vector3f(0.0f, 1.0f, 0.0f), joint->GetSecondaryAxis());
        EXPECT_EQ(1, joint->GetMotion(ConfigurableJoint::kY));
        EXPECT_EQ(2, joint->GetMotion(ConfigurableJoint::kAngularZ));
        EXPECT_EQ(3.0f, joint->GetLimit(ConfigurableJoint::kHighAngularXLimit).limit);
        EXPECT_EQ(Vector3f(4.0f, 5.0f, 6.0f), joint->GetTargetVelocity());
        EXPECT_EQ(12.0f, joint->GetDrive(ConfigurableJoint::kZDrive).positionSpring);
        EXPECT_EQ(0.75f, joint->GetTargetRotation().w);
        EXPECT_EQ(Vector3f(7.0f, 8.0f, 9.0f), joint->GetTargetAngularVelocity());
        EXPECT_EQ(1, joint->GetRotationDriveMode());
        EXPECT_EQ(20.0f, joint->GetDrive(ConfigurableJoint::kAngularXDrive).positionSpring) << "angular X is stored before YZ";
        EXPECT_EQ(21.0f, joint->GetDrive(ConfigurableJoint::kAngularYZDrive).positionSpring);
        EXPECT_EQ(22.0f, joint->GetDrive(ConfigurableJoint::kSlerpDrive).positionSpring);
        EXPECT_EQ(1, joint->GetProjectionMode());
        EXPECT_EQ(10.0f, joint->GetProjectionAngle());
        EXPECT_TRUE(joint->GetConfiguredInWorldSpace());
        EXPECT_FALSE(joint->GetSwapBodies());
        EXPECT_EQ(50.0f, joint->GetBreakTorque());
        EXPECT_EQ(fixture, Write(*joint));
        const std::string tree = DescribeTypeTree(*joint, sizeof(ConfigurableJoint));
        for (const char* node : {"JointDrive m_SlerpDrive", "int mode", "float maximumForce", "Quaternionf m_TargetRotation", "bool m_SwapBodies"})
            EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
        DestroyObjectNow(joint);
    }
}
} // namespace

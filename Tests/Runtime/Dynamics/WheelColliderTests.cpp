// The wheel collider: its units and scale rules, the rigidbody it needs, settings that reach the
// kit wheel, a four-wheeled cart that settles on its springs and rolls under motor torque, and its
// stored form against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsShape.h"
#include "External/Physics/PhysicsWheel.h"
#include "Runtime/Dynamics/WheelCollider.h"

#include <cmath>

namespace
{
using namespace RecordTransferTest;

// Builds small scenes with wheels on child objects of a rigidbody and compares what the collider's
// getters return with the description held by the physics wheel beneath. The fixture supplies a
// floor and a four-wheeled cart, which only the rolling test uses. That test settles, drives and
// brakes one cart, so each phase starts from the state the last one left. The storage test works
// on a bare wheel outside any scene and destroys it itself.
class WheelColliderTest : public DynamicsTest
{
protected:
    GameObject& MakeFloor()
    {
        // A box one unit high centred at -0.5 has its top face at y = 0, so heights in the test
        // are distances above the floor.
        GameObject& floor = Make("floor", Vector3f(0.0f, -0.5f, 0.0f));
        AddBox(floor, Vector3f(100.0f, 1.0f, 100.0f));
        return floor;
    }

    // A 1 x 0.2 x 2 body of the mass at the height with a wheel under each corner.
    GameObject& MakeCart(float height, float mass, std::vector<WheelCollider*>& wheels)
    {
        GameObject& cart = Make("cart", Vector3f(0.0f, height, 0.0f));
        AddBox(cart, Vector3f(1.0f, 0.2f, 2.0f));
        // The body goes on before the wheels, because a wheel that finds no rigidbody when it is
        // added gets no shape.
        Rigidbody& body = Add<Rigidbody>(cart);
        body.SetMass(mass);
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.8f, 0.8f})
            {
                // The position is in world space, so each wheel starts level with the body's
                // centre.
                GameObject& corner = Make("wheel", Vector3f(x, height, z), &cart);
                WheelCollider& wheel = Add<WheelCollider>(corner);
                wheel.SetRadius(0.3f);
                wheel.SetSuspensionDistance(0.2f);
                // At 40 kg each wheel carries about 98 N, which moves a spring of 2000 by roughly
                // 0.05, well inside the travel of 0.2.
                wheel.SetSuspensionSpring(JointSpring{2000.0f, 200.0f, 0.5f});
                wheel.SetMass(1.0f);
                // Loop order makes wheels[0] the wheel at x -0.5, z -0.8. The vector only borrows
                // the pointers.
                wheels.push_back(&wheel);
            }
        return cart;
    }
};

TEST_F(WheelColliderTest, UnitsScaleRulesAndTheRigidbodyItNeeds)
{
    {
        // The log must exist before the wheel is added, since adding it raises the message.
        PhysicsLog log;
        GameObject& lonely = Make("lonely", Vector3f(0.0f, 0.0f, 0.0f));
        WheelCollider& wheel = Add<WheelCollider>(lonely);
        EXPECT_TRUE(log.Contains("WheelCollider requires an attached Rigidbody to function."));
        EXPECT_EQ(nullptr, wheel.GetShape());
        wheel.SetMotorTorque(10.0f);
        wheel.SetSteerAngle(30.0f);
        EXPECT_EQ(0.0f, wheel.GetMotorTorque()) << "without a shape the torque lives nowhere";
        EXPECT_EQ(0.0f, wheel.GetSteerAngle());
        EXPECT_FALSE(wheel.IsGrounded());
        EXPECT_EQ(0.0f, wheel.GetRpm());
        WheelGroundHit hit{};
        hit.force = 7.0f;
        EXPECT_FALSE(wheel.GetGroundHit(hit));
        EXPECT_EQ(7.0f, hit.force) << "the record is left untouched";
    }
    GameObject& car = Make("car", Vector3f(0.0f, 5.0f, 0.0f));
    Add<Rigidbody>(car).SetUseGravity(false);
    // The child has no rigidbody of its own, so the wheel must find the parent's and put its shape
    // on that actor.
    GameObject& corner = Make("corner", Vector3f(0.0f, 5.0f, 0.0f), &car);
    GetTransformOf(corner)->SetLocalScale(Vector3f(1.0f, 2.0f, 1.0f));
    WheelCollider& wheel = Add<WheelCollider>(corner);
    ASSERT_NE(nullptr, wheel.GetWheel());
    EXPECT_EQ(&wheel.GetShape()->GetActor(), GetComponent<Rigidbody>(car)->GetActor()) << "on the body's actor";
    EXPECT_EQ(1.0f, wheel.GetRadius()) << "without bounds the post-reset radius is 1";
    wheel.SetRadius(0.5f);
    // A radius of 0.5 times the Y scale of 2 gives 1.
    EXPECT_FLOAT_EQ(1.0f, wheel.GetWheel()->GetDescription().radius) << "the Y scale counts";
    // The scale changes after the wheel exists, so the change itself must reach it: 0.5 x 1 is
    // 0.5, where X or Z would have given 2.5.
    GetTransformOf(corner)->SetLocalScale(Vector3f(5.0f, 1.0f, 5.0f));
    EXPECT_FLOAT_EQ(0.5f, wheel.GetWheel()->GetDescription().radius) << "X and Z do not";
    EXPECT_FLOAT_EQ(0.1f, wheel.GetWheel()->GetDescription().suspensionTravel);

    wheel.SetSteerAngle(30.0f);
    // Degrees outside, radians in the physics wheel: 30 x pi / 180 is 0.5235988.
    EXPECT_FLOAT_EQ(0.5235988f, wheel.GetWheel()->GetSteerAngle());
    EXPECT_NEAR(30.0f, wheel.GetSteerAngle(), 1e-4f);
    // 2 pi radians a second is one turn a second, or 60 a minute.
    wheel.GetWheel()->SetAxleSpeed(2.0f * kPI);
    EXPECT_NEAR(60.0f, wheel.GetRpm(), 1e-4f);
    // The wheel is handed the inverse of the mass, so zero is raised to 1e-5, whose inverse is
    // 100000.
    wheel.SetMass(0.0f);
    EXPECT_EQ(1e-5f, wheel.GetMass());
    EXPECT_FLOAT_EQ(100000.0f, wheel.GetWheel()->GetDescription().inverseWheelMass);
    // Slip and force at the extremum, the same at the asymptote, then the stiffness that
    // multiplies the force: 3000 x 2 at slip 0.5. Slip -1.5 lies beyond the asymptote, where the
    // curve stays flat at 1500 x 2, with the sign of the slip.
    const WheelFrictionCurve curve{0.5f, 3000.0f, 1.0f, 1500.0f, 2.0f};
    wheel.SetSidewaysFriction(curve);
    EXPECT_EQ(2.0f, wheel.GetWheel()->GetDescription().lateralTireForceFunction.stiffnessFactor);
    EXPECT_FLOAT_EQ(6000.0f, wheel.GetWheel()->GetDescription().lateralTireForceFunction.Evaluate(0.5f)) << "the extremum";
    EXPECT_FLOAT_EQ(-3000.0f, wheel.GetWheel()->GetDescription().lateralTireForceFunction.Evaluate(-1.5f)) << "the asymptote";
    wheel.SetMotorTorque(12.0f);
    wheel.SetBrakeTorque(3.0f);
    EXPECT_EQ(12.0f, wheel.GetMotorTorque());
    EXPECT_EQ(3.0f, wheel.GetBrakeTorque());
    EXPECT_FALSE(wheel.GetShape()->IsTrigger());

    // Disabling and enabling replaces the shape. Torques and steering live on the shape, so they
    // must be set again afterwards.
    wheel.SetEnabled(false);
    wheel.SetEnabled(true);
    EXPECT_EQ(0.0f, wheel.GetMotorTorque()) << "a new shape starts without torque";
    EXPECT_EQ(0.0f, wheel.GetBrakeTorque());
    EXPECT_EQ(0.0f, wheel.GetSteerAngle());
}

TEST_F(WheelColliderTest, ACartSettlesOnItsSpringsAndRollsUnderMotorTorque)
{
    GameObject& floor = MakeFloor();
    std::vector<WheelCollider*> wheels;
    GameObject& cart = MakeCart(0.5f, 40.0f, wheels);
    Step(150);
    // The bounds are the ends of the suspension: at 0.3 only the wheel's radius is left, at 0.5
    // the full travel is added.
    const float height = GetTransformOf(cart)->GetPosition().y;
    EXPECT_GT(height, 0.3f) << "the wheels hold the body off the floor";
    EXPECT_LT(height, 0.5f);
    EXPECT_NEAR(0.0f, GetTransformOf(cart)->GetPosition().z, 0.02f) << "at rest it stays put";
    for (WheelCollider* wheel : wheels)
    {
        ASSERT_TRUE(wheel->IsGrounded());
        WheelGroundHit hit{};
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(GetComponent<BoxCollider>(floor), hit.collider);
        EXPECT_NEAR(1.0f, hit.normal.y, 1e-3f);
        EXPECT_NEAR(1.0f, hit.forwardDir.z, 1e-3f);
        EXPECT_NEAR(1.0f, hit.sidewaysDir.x, 1e-3f) << "normal x forward";
        EXPECT_NEAR(40.0f * 9.81f / 4.0f, hit.force, 10.0f) << "each wheel carries a quarter of the weight";
    }

    for (WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(20.0f);
    Step(100);
    const float z = GetTransformOf(cart)->GetPosition().z;
    EXPECT_GT(z, 0.5f) << "it rolls forward along the wheels' z";
    EXPECT_NEAR(0.0f, GetTransformOf(cart)->GetPosition().x, 0.05f);
    const float speed = GetComponent<Rigidbody>(cart)->GetVelocity().z;
    // Speed over radius is radians a second, then turns a minute: 3 units a second on 0.3 is 10
    // radians a second, about 95.5 rpm.
    EXPECT_NEAR(speed / 0.3f / (2.0f * kPI) * 60.0f, wheels[0]->GetRpm(), 5.0f) << "the wheels roll with the ground";

    // Braking stops it; steering turns its path.
    for (WheelCollider* wheel : wheels)
    {
        // The motor torque stays set across steps, so it is cleared or it would work against the
        // brake.
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(200.0f);
    }
    Step(150);
    // Both are checked, because a locked wheel could still slide along with a moving body.
    EXPECT_NEAR(0.0f, GetComponent<Rigidbody>(cart)->GetVelocity().z, 0.05f);
    EXPECT_NEAR(0.0f, wheels[0]->GetRpm(), 1.0f);
}

TEST_F(WheelColliderTest, StoredFormMatchesHandWrittenBytes)
{
    auto* wheel = static_cast<WheelCollider*>(CreateObjectOfClass(kClassWheelCollider, 0, kMemBaseObject, kCreateObjectDefault));
    // The order is the stored order. 21 four-byte values come first, 84 bytes, then the enabled
    // byte and its padding. Forward and sideways friction differ, so swapped curves would show.
    const Bytes fixture = Layout()
                              .I32(0).I32(0)
                              .F32(0.0f).F32(0.25f).F32(0.0f) // centre
                              .F32(0.4f).F32(0.15f)            // radius, suspension distance
                              .F32(35000.0f).F32(4500.0f).F32(0.5f)
                              .F32(20.0f)
                              .F32(1.0f).F32(20000.0f).F32(2.0f).F32(10000.0f).F32(1.0f)
                              .F32(0.5f).F32(8000.0f).F32(1.5f).F32(4000.0f).F32(2.0f)
                              .U8(0).Align().bytes;
    // The count read must equal the size, so no byte is left over.
    EXPECT_EQ(fixture.size(), Read(fixture, *wheel));
    EXPECT_EQ(Vector3f(0.0f, 0.25f, 0.0f), wheel->GetCenter());
    EXPECT_EQ(0.4f, wheel->GetRadius());
    EXPECT_EQ(0.15f, wheel->GetSuspensionDistance());
    EXPECT_EQ(4500.0f, wheel->GetSuspensionSpring().damper);
    EXPECT_EQ(20.0f, wheel->GetMass());
    EXPECT_EQ(20000.0f, wheel->GetForwardFriction().extremumValue);
    EXPECT_EQ(2.0f, wheel->GetSidewaysFriction().stiffnessFactor);
    EXPECT_FALSE(wheel->GetEnabled());
    EXPECT_EQ(fixture, Write(*wheel));
    const std::string tree = DescribeTypeTree(*wheel, sizeof(WheelCollider));
    for (const char* node : {"JointSpring m_SuspensionSpring", "WheelFrictionCurve m_SidewaysFriction", "float stiffnessFactor", "bool m_Enabled"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
    EXPECT_EQ(tree.find("m_IsTrigger"), std::string::npos) << tree;
    DestroyObjectNow(wheel);
}
} // namespace

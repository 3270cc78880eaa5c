// The fixed step: poses written back to transforms, trigger and collision messages with their
// order and contacts, handlers that change the scene, the zero-length step, kinematic moves,
// forces, constraints, sleep and mass.
#include "DynamicsTestSupport.h"

#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
using Strings = std::vector<std::string>;

// Searching backwards from position 0 can match only at the start of a line, which makes rfind a
// starts-with test. `from` lets a caller look past an earlier hit; -1 means none was found.
int IndexOfPrefix(const Strings& lines, const std::string& prefix, int from = 0)
{
    for (int i = from; i < int(lines.size()); ++i)
        if (lines[size_t(i)].rfind(prefix, 0) == 0)
            return i;
    return -1;
}

// How much of a line the prefix spells out decides what is counted: "Ball OnCollision" takes in
// enter, stay and exit alike, while "Side " takes any message to that object.
int CountPrefix(const Strings& lines, const std::string& prefix)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

class PhysicsStepTest : public DynamicsTest
{
protected:
    // A static ground 10 x 1 x 10 with its top at y = 0.
    GameObject& MakeGround()
    {
        // The centre lies half the box's height below zero, which puts the top face at y = 0, the
        // level the other helpers and the resting heights count from.
        GameObject& ground = Make("Ground", Vector3f(0.0f, -0.5f, 0.0f));
        AddBox(ground, Vector3f(10.0f, 1.0f, 10.0f));
        return ground;
    }

    // A 1 m crate: a rigidbody with its box on a child, its bottom `gap` above the ground.
    Rigidbody& MakeCrate(float gap)
    {
        // With a half height of 0.5, a centre at 0.5 + gap leaves the bottom at the gap:
        // MakeCrate(0.05f) puts the centre at 0.55.
        GameObject& crate = Make("Crate", Vector3f(0.0f, 0.5f + gap, 0.0f));
        Rigidbody& body = Add<Rigidbody>(crate);
        // Make takes a world position even under a parent, so repeating the crate's own position
        // leaves the child without an offset. The crate has no collider itself, so its contacts
        // come through the child.
        GameObject& side = Make("Side", Vector3f(0.0f, 0.5f + gap, 0.0f), &crate);
        AddBox(side, Vector3f(1.0f, 1.0f, 1.0f));
        return body;
    }

    // A free body without gravity: a unit box of the mass at x.
    Rigidbody& MakeFloater(const char* name, float x, float mass)
    {
        // Height 20 keeps floaters clear of the ground, and x keeps several of them apart.
        GameObject& floater = Make(name, Vector3f(x, 20.0f, 0.0f));
        AddBox(floater, Vector3f(1.0f, 1.0f, 1.0f));
        Rigidbody& body = Add<Rigidbody>(floater);
        // Without gravity, changes of velocity come from what the test applies.
        body.SetUseGravity(false);
        body.SetMass(mass);
        return body;
    }
};
} // namespace

TEST_F(PhysicsStepTest, ABodyFallsAndItsTransformsFollowEachStep)
{
    Rigidbody& body = MakeCrate(5.0f);
    Transform& transform = *GetTransformOf(body.GetGameObject());
    Transform& side = *transform.GetChild(0);
    const float before = transform.GetPosition().y;
    // Ten steps of 0.02 s. Depending on whether velocity or position is advanced first, the fall
    // sums to about 0.216 m or 0.177 m, and the tolerance of 0.03 around 0.2 admits both.
    Step(10);
    const float after = transform.GetPosition().y;
    // 0.2 s of free fall, 0.196 m with the integrator's step.
    EXPECT_NEAR(before - 0.2f, after, 0.03f);
    EXPECT_NEAR(after, body.GetPosition().y, 1e-4f) << "the transform holds the body's pose";
    EXPECT_NEAR(after, side.GetPosition().y, 1e-4f) << "the child collider rides along";
    EXPECT_NEAR(-1.96f, body.GetVelocity().y, 0.03f);
}

TEST_F(PhysicsStepTest, CollisionMessagesReachTheRigidbodyOfAChildColliderInEnterStayExitOrder)
{
    GameObject& ground = MakeGround();
    Record(ground);
    Rigidbody& body = MakeCrate(0.05f);
    Record(body.GetGameObject());
    // The child gets a recorder so that its silence can be checked; without one, no line could
    // start with its name.
    Record(*GetTransformOf(body.GetGameObject())->GetChild(0)->GetGameObjectPtr());
    // Falling 0.05 m takes about 0.1 s, or five steps, which leaves the rest of the twenty for
    // stay messages.
    Step(20);
    // A reference to the live list, so the messages of the later step show up in it without
    // another call.
    const Strings& lines = MessageRecorder::Messages();
    const int enter = IndexOfPrefix(lines, "Crate OnCollisionEnter Ground contacts ");
    // Asserted because the index is used on the next lines, where -1 would turn into a huge
    // subscript.
    ASSERT_NE(-1, enter) << "the crate's body hears of the ground";
    EXPECT_NE(std::string::npos, lines[size_t(enter)].find(" this Side")) << "its contacts name the child's collider";
    EXPECT_EQ(std::string::npos, lines[size_t(enter)].find("contacts 0")) << lines[size_t(enter)];
    ASSERT_NE(-1, IndexOfPrefix(lines, "Ground OnCollisionEnter Crate contacts ")) << "the ground hears of the body, not of the child";
    EXPECT_EQ(1, CountPrefix(lines, "Crate OnCollisionEnter"));
    EXPECT_EQ(0, CountPrefix(lines, "Side ")) << "a child collider under a rigidbody hears nothing";
    // The search starts after the enter message, so a stay reported too early cannot satisfy it.
    const int stay = IndexOfPrefix(lines, "Crate OnCollisionStay Ground", enter + 1);
    EXPECT_GT(stay, enter) << "touching goes on";

    // The body is moved straight to y = 10, out of contact. The exit is reported by the step that
    // follows, not by the move.
    body.SetPosition(Vector3f(0.0f, 10.0f, 0.0f));
    Step(1);
    const int exit = IndexOfPrefix(lines, "Crate OnCollisionExit Ground");
    EXPECT_GT(exit, stay) << "lifted away";
    EXPECT_NE(-1, IndexOfPrefix(lines, "Ground OnCollisionExit Crate"));
}

TEST_F(PhysicsStepTest, ABallFallingThroughATriggerEntersStaysAndLeaves)
{
    GameObject& zone = Make("Zone", Vector3f(20.0f, 0.0f, 0.0f));
    AddBox(zone, Vector3f(2.0f, 2.0f, 2.0f), true);
    Record(zone);
    // The zone spans y from -1 to 1. The ball's bottom starts at 1.25, enters after falling 0.25 m
    // (about 0.23 s), and its top leaves after 2.75 m (about 0.75 s), well within the 50 steps of
    // 1 s.
    GameObject& ball = Make("Ball", Vector3f(20.0f, 1.5f, 0.0f));
    SphereCollider& sphere = Add<SphereCollider>(ball);
    sphere.SetRadius(0.25f);
    Add<Rigidbody>(ball);
    Record(ball);
    Step(50);
    const Strings& lines = MessageRecorder::Messages();
    const int enter = IndexOfPrefix(lines, "Zone OnTriggerEnter Ball");
    ASSERT_NE(-1, enter);
    // Both messages of one overlap must stand next to each other in the list.
    EXPECT_EQ(enter + 1, IndexOfPrefix(lines, "Ball OnTriggerEnter Zone")) << "the trigger first, then the other body";
    const int stay = IndexOfPrefix(lines, "Zone OnTriggerStay Ball");
    const int exit = IndexOfPrefix(lines, "Zone OnTriggerExit Ball");
    EXPECT_LT(enter, stay);
    // A missing exit would be -1 and fail here, so it needs no check of its own.
    EXPECT_LT(stay, exit);
    EXPECT_NE(-1, IndexOfPrefix(lines, "Ball OnTriggerExit Zone"));
    EXPECT_EQ(1, CountPrefix(lines, "Zone OnTriggerEnter"));
    EXPECT_EQ(0, CountPrefix(lines, "Ball OnCollision")) << "a trigger makes no contacts";
}

TEST_F(PhysicsStepTest, HandlersThatDestroyDisableOrDeactivateLeaveTheStepSound)
{
    GameObject& ground = MakeGround();
    MessageRecorder& groundRecorder = Record(ground);
    Rigidbody& first = MakeCrate(0.02f);
    Record(first.GetGameObject());
    GameObject& zone = Make("Zone", Vector3f(3.0f, 0.5f, 0.0f));
    AddBox(zone, Vector3f(1.0f, 1.0f, 1.0f), true);
    MessageRecorder& zoneRecorder = Record(zone);
    // The ball starts inside the zone and has no gravity, so the overlap lasts until a handler
    // ends it. The crate is 3 m away and takes no part in it.
    GameObject& ball = Make("Ball", Vector3f(3.0f, 0.5f, 0.0f));
    Add<SphereCollider>(ball).SetRadius(0.2f);
    Add<Rigidbody>(ball).SetUseGravity(false);

    bool refused = false;
    PhysicsLog log;
    // The handler acts on the enter message alone. Disabling the collider brings on an exit
    // message, which must not start it again.
    groundRecorder.onMessage = [&](MessageRecorder&, const std::string& message) {
        if (message != "OnCollisionEnter")
            return;
        // Immediate destruction is refused during delivery; a disabled collider loses its shape.
        refused = !DestroyObjectChecked(&first.GetGameObject());
        // The refused destruction leaves the crate and its child alive, so the child's collider
        // can still be reached here.
        static_cast<Collider*>(GetComponentDerived(GetTransformOf(first.GetGameObject())->GetChild(0)->GetGameObject(), kClassCollider))
            ->SetEnabled(false);
    };
    // The zone deactivates itself from inside its own message, while the step is still delivering.
    zoneRecorder.onMessage = [&](MessageRecorder& self, const std::string& message) {
        if (message == "OnTriggerEnter")
            DeactivateGameObject(self.GetGameObject(), kNormalDeactivate);
    };
    Step(10);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics trigger/contact"));
    EXPECT_EQ(1, CountPrefix(MessageRecorder::Messages(), "Zone OnTriggerEnter Ball"));
    EXPECT_FALSE(IsActive(zone));

    // Losing the shape inside a handler must still end the pair with a single exit to the ground.
    EXPECT_EQ(1, CountPrefix(MessageRecorder::Messages(), "Ground OnCollisionExit Crate")) << "the disabled box left the ground";

    // Destroyed between steps, with their pairs still in the scene's last report.
    const size_t before = MessageRecorder::Messages().size();
    // Outside message delivery destruction is permitted, so the bodies go away for good this time.
    DestroyGameObjectHierarchy(first.GetGameObject());
    DestroyGameObjectHierarchy(ball);
    Step(5);
    // The count was taken before the destruction, so an exit message for either pair would raise
    // it.
    EXPECT_EQ(before, MessageRecorder::Messages().size()) << "pairs of released bodies end silently";
}

TEST_F(PhysicsStepTest, TheZeroStepReportsNewOverlapsWithoutMovingBodies)
{
    GameObject& zone = Make("Zone", Vector3f(0.0f, 30.0f, 0.0f));
    AddBox(zone, Vector3f(2.0f, 2.0f, 2.0f), true);
    Record(zone);
    Rigidbody& body = MakeFloater("Floater", 0.0f, 1.0f);
    // The floater is made at y = 20 and only then put into the zone, so the overlap is new to the
    // scene when the zero step runs.
    body.SetPosition(Vector3f(0.0f, 30.0f, 0.0f));
    // A normal step would carry the body 5 x 0.02 = 0.1 m along x, far beyond the tolerance below.
    body.SetVelocity(Vector3f(5.0f, 0.0f, 0.0f));
    Manager().ZeroTimeStep();
    // The whole list is compared, so a stay or a second enter would fail too. The floater has no
    // recorder and adds no line.
    EXPECT_EQ(Strings{"Zone OnTriggerEnter Floater"}, MessageRecorder::Messages());
    EXPECT_NEAR(0.0f, GetTransformOf(body.GetGameObject())->GetPosition().x, 1e-6f) << "no time passed";
}

TEST_F(PhysicsStepTest, AKinematicBodyMovesToItsTargetAndIgnoresForces)
{
    Rigidbody& body = MakeFloater("Mover", 0.0f, 1.0f);
    body.SetIsKinematic(true);
    // On a free body of mass 1 this impulse would give 100 m/s, or 2 m in one step; the checks
    // below would show it at once.
    body.AddForce(Vector3f(100.0f, 0.0f, 0.0f), 1);
    body.MovePosition(Vector3f(1.0f, 20.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(1.0f, GetTransformOf(body.GetGameObject())->GetPosition().x, 1e-4f) << "at the target after one step";
    // No new target is set for this step, so the body must stay where the first one brought it.
    Step(1);
    EXPECT_NEAR(1.0f, body.GetPosition().x, 1e-4f) << "forces leave it alone";
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), body.GetVelocity());

    // A transform moved by script moves the kinematic body with it.
    GetTransformOf(body.GetGameObject())->SetPosition(Vector3f(-2.0f, 20.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(-2.0f, body.GetPosition().x, 1e-4f);
}

TEST_F(PhysicsStepTest, ForceModesChangeTheVelocityByTheirRules)
{
    // Mass 2, one step of 0.02 s, force (10, 0, 0) in each mode.
    const struct
    {
        int mode;
        // Expected speed along x: mode 0 gives 10 / 2 x 0.02 = 0.1, mode 1 gives 10 / 2 = 5, mode
        // 2 ignores the mass and gives 10, and mode 5 ignores the mass but not the time, 10 x 0.02
        // = 0.2.
        float velocity;
    } cases[] = {{0, 0.1f}, {1, 5.0f}, {2, 10.0f}, {5, 0.2f}};
    for (const auto& c : cases)
    {
        Rigidbody& body = MakeFloater("Pushed", float(c.mode) * 5.0f, 2.0f);
        body.AddForce(Vector3f(10.0f, 0.0f, 0.0f), c.mode);
        Step(1);
        EXPECT_NEAR(c.velocity, body.GetVelocity().x, 1e-3f) << "mode " << c.mode;
        DestroyGameObjectHierarchy(body.GetGameObject());
    }

    Rigidbody& spun = MakeFloater("Spun", 40.0f, 1.0f);
    // Mode 2 changes the angular velocity directly. A unit cube of mass 1 has an inertia of 1/6,
    // so dividing by it would give 6 instead of 1.
    spun.AddRelativeTorque(Vector3f(0.0f, 1.0f, 0.0f), 2);
    Step(1);
    EXPECT_NEAR(1.0f, spun.GetAngularVelocity().y, 1e-3f);

    // An explosion of radius 0 pushes with its full force, straight up from a centre inside.
    Rigidbody& blown = MakeFloater("Blown", 60.0f, 1.0f);
    // The centre is the body's own position, so there is no direction to push along. The velocity
    // is read without a step in between, so the change must show at once.
    blown.AddExplosionForce(3.0f, Vector3f(60.0f, 20.0f, 0.0f), 0.0f, 0.0f, 2);
    EXPECT_NEAR(3.0f, blown.GetVelocity().y, 1e-4f);
    EXPECT_NEAR(0.0f, blown.GetVelocity().x, 1e-4f);
}

// A box sliding over the ground at 2 m/s for 0.2 s: the ground's default friction (0.6) stops
// most of its speed, a frictionless material (the smallest friction of the two wins) none of it,
// whether the material is given after the collider's shape is made, the box is resized afterwards
// (its shape made anew), or the material is taken away again.
TEST_F(PhysicsStepTest, AColliderMaterialChangedAfterItsShapeIsMadeSetsTheFrictionOfItsContacts)
{
    MakeGround();
    PhysicMaterial* ice = static_cast<PhysicMaterial*>(CreateObjectOfClass(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ice->Reset();
    ice->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ice->SetDynamicFriction(0.0f);
    ice->SetStaticFriction(0.0f);
    // Averaging with the ground's 0.6 would leave 0.3 and still brake the box; the minimum takes
    // the 0.
    ice->SetFrictionCombine(kPhysicsCombineMinimum);
    const struct
    {
        const char* name;
        bool ice;
        bool resized;
        bool cleared;
        // The expected result: whether the box keeps its speed.
        bool slides;
    } cases[] = {
        {"default", false, false, false, false},
        {"ice", true, false, false, true},
        {"ice, resized", true, true, false, true},
        {"ice, taken away", true, false, true, false},
    };
    std::vector<Rigidbody*> bodies;
    for (const auto& c : cases)
    {
        // The number of bodies so far serves as the case index, giving z = -3, -1, 1 and 3. The
        // rows are 2 m apart, and a slide of at most 0.4 m keeps each box on the ground.
        GameObject& box = Make(c.name, Vector3f(-3.0f, 0.5f, -3.0f + 2.0f * float(bodies.size())));
        // The box gets its shape here, before a material is set; giving the material first would
        // not test the change on an existing shape.
        BoxCollider& collider = AddBox(box, Vector3f(1.0f, 1.0f, 1.0f));
        Rigidbody& body = Add<Rigidbody>(box);
        if (c.ice)
            collider.SetMaterial(PPtr<PhysicMaterial>(ice));
        // The size differs by a millimetre, enough to be a change while the contact stays
        // practically the same.
        if (c.resized)
            collider.SetSize(Vector3f(1.0f, 1.0f, 0.999f));
        if (c.cleared)
            collider.SetMaterial(PPtr<PhysicMaterial>());
        body.SetVelocity(Vector3f(2.0f, 0.0f, 0.0f));
        bodies.push_back(&body);
    }
    // All four boxes slide in the same ten steps. Friction 0.6 takes off about 0.6 x 9.81 x 0.2 =
    // 1.18 m/s, leaving near 0.82, below the limit of 1.2.
    Step(10);
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        const float speed = bodies[i]->GetVelocity().x;
        if (cases[i].slides)
            EXPECT_NEAR(2.0f, speed, 0.05f) << cases[i].name;
        else
            EXPECT_LT(speed, 1.2f) << cases[i].name;
    }
    // The boxes go first, as two of them still use the material destroyed after them.
    for (Rigidbody* body : bodies)
        DestroyGameObjectHierarchy(body->GetGameObject());
    DestroyObjectNow(ice);
}

TEST_F(PhysicsStepTest, ConstraintBitsFreezeRotationSleepAndMass)
{
    Rigidbody& body = MakeFloater("Held", 0.0f, 3.0f);
    // The accepted bits are 2, 4, 8, 16, 32 and 64, which add up to 126; bits 1 and 128 are
    // dropped without an error.
    body.SetConstraints(255);
    EXPECT_EQ(126, body.GetConstraints());
    body.SetConstraints(2);
    // Freezing rotation adds 16 + 32 + 64 = 112 to the 2 already set, giving 114. Releasing it
    // takes off those three bits and leaves the position bit alone.
    body.SetFreezeRotation(true);
    EXPECT_EQ(114, body.GetConstraints());
    EXPECT_TRUE(body.GetFreezeRotation());
    body.SetFreezeRotation(false);
    EXPECT_EQ(2, body.GetConstraints());
    body.SetConstraints(2 | 16 | 32);
    EXPECT_FALSE(body.GetFreezeRotation()) << "only with all three rotation bits";
    body.SetConstraints(2);
    // Bit 2 freezes x, so of the two equal components only y may survive the step.
    body.SetVelocity(Vector3f(1.0f, 1.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(0.0f, body.GetVelocity().x, 1e-5f) << "x is frozen";
    EXPECT_NEAR(1.0f, body.GetVelocity().y, 1e-4f);

    EXPECT_FLOAT_EQ(3.0f, body.GetMass());
    // The mass is recomputed from the shape: volume 1 x density 2 = 2, replacing the 3 set before.
    body.SetDensity(2.0f);
    EXPECT_NEAR(2.0f, body.GetMass(), 1e-4f) << "a unit box at density 2";
    const Vector3f inertia = body.GetInertiaTensor();
    // For a solid box the moment about x is m (y² + z²) / 12, here 2 x 2 / 12 = 2/6.
    EXPECT_NEAR(2.0f / 6.0f, inertia.x, 1e-4f);
    {
        PhysicsLog log;
        // A single zero component refuses the whole tensor, and the check after this block sees
        // the old one kept.
        body.SetInertiaTensor(Vector3f(1.0f, 0.0f, 1.0f));
        EXPECT_TRUE(log.Contains("Inertia tensor must be larger then zero in all coordinates."));
    }
    EXPECT_NEAR(inertia.y, body.GetInertiaTensor().y, 1e-6f);

    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsStepTest, ACrateAtRestOnTheGroundFallsAsleepAndGravityWakesIt)
{
    MakeGround();
    // A gap of 0 starts the crate in touch with the ground, so no fall or bounce delays its rest.
    Rigidbody& body = MakeCrate(0.0f);
    Step(100);
    EXPECT_TRUE(body.IsSleeping()) << "two seconds at rest";
    Manager().SetGravity(Manager().GetGravity());
    EXPECT_TRUE(body.IsSleeping()) << "the same gravity wakes nothing";
    // The new gravity points up. It must wake the body at once, since no step runs before the
    // check.
    Manager().SetGravity(Vector3f(0.0f, 9.81f, 0.0f));
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsStepTest, ParentsAreWrittenBackBeforeTheirChildBodies)
{
    Rigidbody& parent = MakeFloater("Parent", 0.0f, 1.0f);
    // The child is a body in its own right under the parent's transform, so writing the parent's
    // pose also drags the child's transform along.
    GameObject& childObject = Make("Child", Vector3f(3.0f, 20.0f, 0.0f), &parent.GetGameObject());
    AddBox(childObject, Vector3f(1.0f, 1.0f, 1.0f));
    Rigidbody& child = Add<Rigidbody>(childObject);
    child.SetUseGravity(false);
    parent.SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    child.SetVelocity(Vector3f(0.0f, 1.0f, 0.0f));
    Step(1);
    const Vector3f at = GetTransformOf(childObject)->GetPosition();
    // The parent moves 0.02 m in this step. If the child were written first, the parent's write
    // would then carry it to x = 3.02.
    EXPECT_NEAR(3.0f, at.x, 1e-4f) << "the child keeps its own pose, not its parent's motion on top";
    EXPECT_NEAR(20.02f, at.y, 1e-4f);
    EXPECT_NEAR(0.02f, GetTransformOf(parent.GetGameObject())->GetPosition().x, 1e-4f);
}

TEST_F(PhysicsStepTest, InterpolatedAndExtrapolatedPosesBetweenStepsAreTakenBackBeforeTheNext)
{
    // Interpolation depends on the current time, so the test puts a time manager of its own in the
    // slot and keeps the former one to put back.
    auto* time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->SetFixedDeltaTime(0.02f);
    Object* savedTime = GetManagerInSlotRaw(kTimeManagerSlot);
    SetManagerInSlot(kTimeManagerSlot, time);

    Rigidbody& smooth = MakeFloater("Smooth", 0.0f, 1.0f);
    smooth.SetInterpolation(1);
    Rigidbody& ahead = MakeFloater("Ahead", 10.0f, 1.0f);
    ahead.SetInterpolation(2);
    for (Rigidbody* body : {&smooth, &ahead})
        body->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    Manager().RestoreSimulatedTransforms();
    Step(1);
    // The clock is set by hand to half of the 0.02 s step. Mode 1 blends 0 and 0.02 to 0.01; mode
    // 2 runs on from 10.02 at 1 m/s to 10.03.
    time->SetTime(0.01);
    Manager().Interpolate();
    EXPECT_NEAR(0.01f, GetTransformOf(smooth.GetGameObject())->GetPosition().x, 1e-4f) << "halfway between the last two steps";
    EXPECT_NEAR(10.03f, GetTransformOf(ahead.GetGameObject())->GetPosition().x, 1e-4f) << "half a step ahead";
    EXPECT_NEAR(0.02f, smooth.GetPosition().x, 1e-4f) << "the body itself stays where the step left it";
    // Restoring brings the transforms back to the simulated pose; a following step would otherwise
    // start from one that exists only for display.
    Manager().RestoreSimulatedTransforms();
    EXPECT_NEAR(0.02f, GetTransformOf(smooth.GetGameObject())->GetPosition().x, 1e-4f);
    EXPECT_NEAR(10.02f, GetTransformOf(ahead.GetGameObject())->GetPosition().x, 1e-4f);

    // The old manager returns to the slot before the temporary one is destroyed.
    SetManagerInSlot(kTimeManagerSlot, savedTime);
    DestroyObjectNow(time);
}

TEST_F(PhysicsStepTest, ATriggerOnABodyFallsWithItWhateverOtherTriggersComeAndGo)
{
    // A body of a trigger alone falls through a pad; its trigger is a collision object of its own,
    // which only the pass after the step moves to the body. Each case makes, changes and removes
    // other triggers first, the ways a scene's count of such objects goes up and down.
    struct Case
    {
        const char* name;
        std::function<void(GameObject& probe)> make;
    };
    // Shared by four of the five cases, twice in the last one, so they differ only in what happens
    // afterwards.
    const auto triggerThenBody = [this](GameObject& probe) {
        AddBox(probe, Vector3f(0.5f, 0.5f, 0.5f), true);
        Add<Rigidbody>(probe);
    };
    const Case cases[] = {
        {"the trigger, then the body", triggerThenBody},
        {"the body, then the trigger",
         [this](GameObject& probe) {
             // At this moment the body has no collider at all; the trigger joins a body that
             // already exists.
             Add<Rigidbody>(probe);
             AddBox(probe, Vector3f(0.5f, 0.5f, 0.5f), true);
         }},
        {"made solid and a trigger again",
         [&](GameObject& probe) {
             triggerThenBody(probe);
             BoxCollider& box = *static_cast<BoxCollider*>(GetComponentDerived(probe, kClassBoxCollider));
             // The shape turns solid and back before a step runs, so the fall must go as if
             // nothing had happened.
             box.SetIsTrigger(false);
             box.SetIsTrigger(true);
         }},
        {"beside a static trigger that goes",
         [&](GameObject& probe) {
             triggerThenBody(probe);
             // The extra trigger is 60 m from the pad and is gone before the first step, so it can
             // affect the probe only through the scene's bookkeeping.
             GameObject& gone = Make("Gone", Vector3f(-30.0f, 0.0f, 0.0f));
             AddBox(gone, Vector3f(1.0f, 1.0f, 1.0f), true);
             DestroyGameObjectHierarchy(gone);
         }},
        {"beside another body's trigger that goes",
         [&](GameObject& probe) {
             triggerThenBody(probe);
             // Here the passing trigger belongs to a body, so its removal takes a body and a
             // trigger away together.
             GameObject& gone = Make("Gone", Vector3f(-30.0f, 5.0f, 0.0f));
             triggerThenBody(gone);
             DestroyGameObjectHierarchy(gone);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& pad = Make("Pad", Vector3f(30.0f, 0.0f, 0.0f));
        AddBox(pad, Vector3f(2.0f, 0.2f, 2.0f));
        Record(pad);
        GameObject& probe = Make("Probe", Vector3f(30.0f, 2.0f, 0.0f));
        c.make(probe);
        // Forty steps are 0.8 s, a fall of about 3.1 m from y = 2 to near -1.1, past the pad and
        // below the limit checked next.
        Step(40);
        EXPECT_LT(GetTransformOf(probe)->GetPosition().y, -1.0f) << "it fell through";
        // The recorder is on the solid pad, which must hear of the probe's trigger exactly once
        // each way.
        EXPECT_EQ(1, CountPrefix(MessageRecorder::Messages(), "Pad OnTriggerEnter Probe"));
        EXPECT_EQ(1, CountPrefix(MessageRecorder::Messages(), "Pad OnTriggerExit Probe"));
        DestroyGameObjectHierarchy(probe);
        DestroyGameObjectHierarchy(pad);
        // The list is shared by all cases, so without clearing it the counts of 1 would fail from
        // the second case on.
        MessageRecorder::Messages().clear();
    }
}

TEST_F(PhysicsStepTest, ABodyMeetsTheGroundByItsCollisionSettingsAsTheyStandAfterEveryChange)
{
    // A box body above a static ground, each case changing a setting the broadphase filter reads
    // (layers, trigger bits, detecting collisions, ignored pairs, the body's colliders, kinematic
    // state) once both are in the world; the recorder, added after the body, changes its actor's
    // report group, which the contact report reads.
    constexpr int kIgnoredLayer = 8;
    // Layers 0 and 8 ignore each other for the whole test. Objects start on layer 0, so moving one
    // of the two to 8 parts them.
    Manager().IgnoreLayerCollision(0, kIgnoredLayer, true);
    // References to both sides, so that one function type can change the probe, the ground or the
    // pair.
    struct Bodies
    {
        GameObject& ground;
        BoxCollider& groundBox;
        GameObject& probe;
        BoxCollider& probeBox;
        Rigidbody& body;
    };
    struct Case
    {
        const char* name;
        std::function<void(Bodies&)> change;
        bool lands; // else it falls through (or, kinematic, stays where it was moved)
        // Enter messages expected on the probe; cases that leave it out expect none.
        int triggerEnters = 0;
    };
    // The return type is spelled out because a lambda without it would deduce a value and try to
    // copy the game object.
    const auto footOnTheGroundsLayer = [this](Bodies& b) -> GameObject& {
        b.probe.SetLayer(kIgnoredLayer);
        // The foot stays on layer 0 while its parent moves to 8, so the body can meet the ground
        // through this box alone. It is placed where the probe is now, one step into its fall.
        GameObject& foot = Make("Foot", GetTransformOf(b.probe)->GetPosition(), &b.probe);
        AddBox(foot, Vector3f(1.0f, 1.0f, 1.0f));
        return foot;
    };
    const Case cases[] = {
        {"as made", [](Bodies&) {}, true},
        {"its layer one the ground's ignores", [](Bodies& b) { b.probe.SetLayer(kIgnoredLayer); }, false},
        {"its layer changed and back",
         [](Bodies& b) {
             b.probe.SetLayer(kIgnoredLayer);
             b.probe.SetLayer(0);
         },
         true},
        {"the ground's layer one it ignores", [](Bodies& b) { b.ground.SetLayer(kIgnoredLayer); }, false},
        {"the ground a trigger", [](Bodies& b) { b.groundBox.SetIsTrigger(true); }, false, 1},
        {"the ground a trigger and solid again",
         [](Bodies& b) {
             // The trigger bit is set and cleared between two steps, so neither side may keep the
             // outcome from the moment in between.
             b.groundBox.SetIsTrigger(true);
             b.groundBox.SetIsTrigger(false);
         },
         true},
        {"its box a trigger", [](Bodies& b) { b.probeBox.SetIsTrigger(true); }, false, 1},
        {"its box a trigger and solid again",
         [](Bodies& b) {
             b.probeBox.SetIsTrigger(true);
             b.probeBox.SetIsTrigger(false);
         },
         true},
        {"not detecting collisions", [](Bodies& b) { b.body.SetDetectCollisions(false); }, false},
        {"not detecting collisions and then again",
         [](Bodies& b) {
             b.body.SetDetectCollisions(false);
             b.body.SetDetectCollisions(true);
         },
         true},
        {"the pair ignored", [this](Bodies& b) { Manager().IgnoreCollision(b.probeBox, b.groundBox, true); }, false},
        {"the pair ignored and then not",
         [this](Bodies& b) {
             // Ignoring and then restoring the pair must leave no trace, so the body lands as it
             // does in the first case.
             Manager().IgnoreCollision(b.probeBox, b.groundBox, true);
             Manager().IgnoreCollision(b.probeBox, b.groundBox, false);
         },
         true},
        {"the pair ignored, then the ground's box remade",
         [this](Bodies& b) {
             // Disabling the collider drops its shape and enabling it makes a new one; the ignored
             // pair does not carry over, so the body lands.
             Manager().IgnoreCollision(b.probeBox, b.groundBox, true);
             b.groundBox.SetEnabled(false);
             b.groundBox.SetEnabled(true);
         },
         true},
        {"on an ignored layer with a foot on the ground's", [&](Bodies& b) { footOnTheGroundsLayer(b); }, true},
        {"on an ignored layer, its foot gone again", [&](Bodies& b) { DestroyGameObjectHierarchy(footOnTheGroundsLayer(b)); }, false},
        {"kinematic and moving again",
         [](Bodies& b) {
             b.body.SetIsKinematic(true);
             b.body.SetIsKinematic(false);
         },
         true},
        {"kinematic, moved into the ground",
         [](Bodies& b) {
             // A kinematic body goes to its target even inside the solid ground, and the two
             // report no collision to each other.
             b.body.SetIsKinematic(true);
             b.body.MovePosition(Vector3f(0.0f, -0.5f, 0.0f));
         },
         false},
        {"kinematic, moved into the ground made a trigger",
         [](Bodies& b) {
             // The same move into a trigger does report one enter, though neither side is moved by
             // forces.
             b.groundBox.SetIsTrigger(true);
             b.body.SetIsKinematic(true);
             b.body.MovePosition(Vector3f(0.0f, -0.5f, 0.0f));
         },
         false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& ground = Make("Ground", Vector3f(0.0f, -0.5f, 0.0f));
        BoxCollider& groundBox = AddBox(ground, Vector3f(10.0f, 1.0f, 10.0f));
        GameObject& probe = Make("Probe", Vector3f(0.0f, 1.0f, 0.0f));
        BoxCollider& probeBox = AddBox(probe, Vector3f(1.0f, 1.0f, 1.0f));
        Rigidbody& body = Add<Rigidbody>(probe);
        // One step puts both objects into the world first, so each change has to reach pairs and
        // filters that already exist.
        Step(1);
        Record(probe);
        Bodies bodies{ground, groundBox, probe, probeBox, body};
        c.change(bodies);
        // A free fall of 0.8 s takes the probe from y = 1 to about -2.1; a landing one stops with
        // its centre at 0.5, half its height above the ground.
        Step(40);
        const float y = GetTransformOf(probe)->GetPosition().y;
        // The count must be exactly 1 or 0, so a landing that breaks off and starts again would
        // fail too.
        EXPECT_EQ(c.lands ? 1 : 0, CountPrefix(MessageRecorder::Messages(), "Probe OnCollisionEnter Ground"));
        EXPECT_EQ(c.triggerEnters, CountPrefix(MessageRecorder::Messages(), "Probe OnTriggerEnter Ground"));
        if (c.lands)
            EXPECT_NEAR(0.5f, y, 0.05f) << "it rests on the ground";
        else if (body.GetIsKinematic())
            EXPECT_NEAR(-0.5f, y, 1e-4f) << "where it was moved";
        else
            EXPECT_LT(y, -1.0f) << "it fell through";
        // Both objects are destroyed and the messages cleared after each case, so the next one
        // starts with a fresh pair on layer 0.
        DestroyGameObjectHierarchy(probe);
        DestroyGameObjectHierarchy(ground);
        MessageRecorder::Messages().clear();
    }
    // The layer pair was changed on the manager, not on the objects, so it has to be undone
    // separately.
    Manager().IgnoreLayerCollision(0, kIgnoredLayer, false);
}

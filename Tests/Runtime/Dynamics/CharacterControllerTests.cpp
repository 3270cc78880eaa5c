// The character controller: its capsule from the scale, moves that slide, climb steps and walkable
// slopes and stop at steeper ones, the collision flags and velocity, gravity and the grounded speed
// of SimpleMove, teleports, root motion, hits delivered only to handlers (which may end the
// delivery), the controller manager and its memory, and its stored form against hand-written
// bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsController.h"
#include "External/Physics/PhysicsControllerAllocator.h"
#include "External/Physics/PhysicsControllerManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/TimeManager.h"

#include <cmath>
#include <cstdlib>

namespace
{
using namespace RecordTransferTest;

// Makes a stand-in hit object for each touched collider and remembers whose it was.
class HitRecordingHost : public ScriptingHost
{
public:
    // A null collider is recorded as "-", so colliders and normals grow together and one index
    // names the same hit in both. The returned handle is this host's own address, which only has
    // to be non-null: the tests look at the two lists and never at the object behind the handle.
    ScriptingObjectPtr MakeControllerColliderHit(Component& controller, Component* collider, const Vector3f& point, const Vector3f& normal,
                                                 const Vector3f& moveDirection, float moveLength) override
    {
        const GameObject* gameObject = collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
        colliders.push_back(gameObject != nullptr ? gameObject->GetName() : "-");
        normals.push_back(normal);
        return reinterpret_cast<ScriptingObjectPtr>(this);
    }
    std::vector<std::string> colliders;
    std::vector<Vector3f> normals;
};

// A time manager whose frames last the given time, while it lives.
class ScopedFrameTime
{
public:
    // The frame time is the difference between two SetTime calls: the first sets the clock to 0,
    // the second advances it by deltaTime, so 0.02 gives frames of 0.02 s. The new manager is put
    // in the slot first, so code that looks up the time manager finds this one.
    explicit ScopedFrameTime(float deltaTime)
    {
        m_Saved = GetManagerInSlot(kTimeManagerSlot);
        m_Time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        m_Time->SetTime(0.0);
        m_Time->SetTime(deltaTime);
    }
    ~ScopedFrameTime()
    {
        // The old manager goes back into the slot before the temporary one is destroyed, so the
        // slot never points at a dead object.
        SetManagerInSlot(kTimeManagerSlot, m_Saved);
        DestroyObjectNow(m_Time);
    }

private:
    // What the slot held before, kept only to be put back; the object is not owned here. m_Time is
    // owned, from the constructor to the destructor.
    Object* m_Saved = nullptr;
    TimeManager* m_Time = nullptr;
};

// Installs the recording host around each test, so every hit object the controller asks for passes
// through m_Host and can be checked by collider name and normal.
class CharacterControllerTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        DynamicsTest::SetUp();
        m_Previous = GetInstalledScriptingHost();
        SetScriptingHost(&m_Host);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the former host returns before the base fixture is
        // torn down, so nothing that teardown triggers is recorded by m_Host.
        SetScriptingHost(m_Previous);
        DynamicsTest::TearDown();
    }

    // A static box of the size with its centre at the position (turned about z by degrees).
    GameObject& MakeBlock(const char* name, const Vector3f& centre, const Vector3f& size, float degreesAboutZ = 0.0f)
    {
        // The centre is the box's middle, so a floor at y -0.5 with height 1 has its top at y 0.
        // The tests below derive their contact positions from such halves.
        GameObject& block = Make(name, centre);
        GetTransformOf(block)->SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), degreesAboutZ * kDeg2Rad));
        AddBox(block, size);
        return block;
    }

    // A controller of radius 0.5 and height 2 whose feet stand at the position.
    CharacterController& MakeController(const Vector3f& feet)
    {
        // The transform sits at the capsule's middle: half the height of 2 plus the skin width of
        // 0.08 above the wanted feet. For feet at y 0 the object is at 1.08, already at its
        // resting gap from a floor at 0.
        GameObject& player = Make("player", feet + Vector3f(0.0f, 1.0f + 0.08f, 0.0f));
        CharacterController& controller = Add<CharacterController>(player);
        controller.SetRadius(0.5f);
        controller.SetHeight(2.0f);
        return controller;
    }

    // Takes off half the height but not the skin width, so a controller resting on a floor at y 0
    // answers about 0.08, not 0.
    static Vector3f Feet(const CharacterController& controller)
    {
        return GetTransformOf(controller.GetGameObject())->GetPosition() - Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Walks along x in steps of 0.05 with a little gravity; answers the flags of the last move.
    static int Walk(CharacterController& controller, int moves)
    {
        // The downward part of each move keeps the capsule pressed to the ground, so the grounded
        // state survives every step. Sixty moves cover 60 * 0.05 = 3 units along x when nothing is
        // in the way.
        int flags = 0;
        for (int i = 0; i < moves; ++i)
            flags = controller.Move(Vector3f(0.05f, -0.05f, 0.0f));
        return flags;
    }

    HitRecordingHost m_Host;
    ScriptingHost* m_Previous = nullptr;
};

// With a scale of (2, 1, 2) the radius is 0.5 * 2 = 1 and the height 2 * 1 = 2. The two caps then
// use up the whole height and leave a cylinder of 2 - 2 * 1 = 0, which is raised to 1e-5 so that
// the capsule never has zero length.
TEST_F(CharacterControllerTest, TheCapsuleComesFromTheScaleAndTheSlopeLimitFromItsCosine)
{
    GameObject& player = Make("player", Vector3f(0.0f, 5.0f, 0.0f));
    GetTransformOf(player)->SetLocalScale(Vector3f(2.0f, 1.0f, 2.0f));
    CharacterController& controller = Add<CharacterController>(player);
    EXPECT_EQ(0.5f, controller.GetRadius()) << "without bounds the post-reset radius is 0.5";
    EXPECT_EQ(2.0f, controller.GetHeight());
    float radius = 0.0f, height = 0.0f;
    controller.CalcCapsuleDimensions(radius, height);
    EXPECT_FLOAT_EQ(1.0f, radius);
    EXPECT_FLOAT_EQ(1e-5f, height) << "the cylinder between the caps: max(1e-5, 2 - 2)";
    ASSERT_NE(nullptr, controller.GetKitController());
    EXPECT_FLOAT_EQ(1.0f, controller.GetKitController()->GetRadius());
    // The kit holds the slope limit as a cosine, so the default of 45 degrees arrives as about
    // 0.7071, and a larger angle means a smaller number.
    EXPECT_NEAR(std::cos(45.0f * kDeg2Rad), controller.GetKitController()->GetSlopeLimit(), 1e-6f);
    // The component's shape is the one on the kit controller's own actor, not a second shape
    // beside it.
    EXPECT_EQ(controller.GetShape(), controller.GetKitController()->GetActor()->GetShapes()[0]);
    const AABB bounds = controller.GetBounds();
    // The vertical extent is the cap radius plus half the cylinder: 1 + 1e-5 / 2.
    EXPECT_TRUE(CompareApproximately(Vector3f(1.0f, 1.0f + 5e-6f, 1.0f), bounds.GetExtent(), 1e-5f));

    GetTransformOf(player)->SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, controller.GetKitController()->GetRadius()) << "a scale change pushes the dimensions";
    // The kit's height is the cylinder alone: 2 - 2 * 0.5 = 1, while the component's GetHeight
    // counts the caps as well.
    EXPECT_FLOAT_EQ(1.0f, controller.GetKitController()->GetHeight());
    // The cosine of 100 degrees is about -0.17, yet the kit receives exactly 0: the limit goes no
    // further than a vertical wall.
    controller.SetSlopeLimit(100.0f);
    EXPECT_EQ(0.0f, controller.GetKitController()->GetSlopeLimit());
    controller.SetStepOffset(0.7f);
    EXPECT_EQ(0.7f, controller.GetKitController()->GetStepOffset());

    // Deactivating the object drops the kit controller, while the component and its settings stay.
    // From here on each call has to cope with a null kit controller.
    DeactivateGameObject(player, kNormalDeactivate);
    EXPECT_EQ(nullptr, controller.GetKitController());
    EXPECT_EQ(0, controller.Move(Vector3f(1.0f, 0.0f, 0.0f))) << "no kit controller: nothing moves";
    EXPECT_FALSE(controller.SimpleMove(Vector3f(1.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(-9.81f * 0.0f, controller.GetVerticalSpeed()) << "no frame time in these tests";
}

// Counts what a controller manager takes from it; the memory comes from the C library.
class CountingControllerAllocator : public PhysicsControllerAllocator
{
public:
    void* Allocate(size_t size) override
    {
        ++live;
        return std::malloc(size);
    }
    // Resizing leaves live as it is, because the block is still one block; only Allocate and Free
    // change the count.
    void* Reallocate(void* block, size_t size) override { return std::realloc(block, size); }
    void Free(void* block) override
    {
        --live;
        std::free(block);
    }
    int live = 0;
};

TEST_F(CharacterControllerTest, ControllersLiveInTheirManagersMemoryAndGoWithTheManager)
{
    // The engine's manager, held from physics start-up, makes the components' controllers.
    PhysicsControllerManager* engine = GetControllerManager();
    ASSERT_NE(nullptr, engine);
    // The counts are compared with this starting value, so controllers the engine's manager may
    // already hold do not disturb the test.
    const size_t before = engine->GetNbControllers();
    CharacterController& controller = MakeController(Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(before + 1, engine->GetNbControllers());
    DeactivateGameObject(controller.GetGameObject(), kNormalDeactivate);
    EXPECT_EQ(before, engine->GetNbControllers()) << "released with the shape";

    // Declared outside the inner scope, so it outlives the manager, whose destructor still has to
    // free a controller through it.
    CountingControllerAllocator allocator;
    {
        PhysicsControllerManager manager(allocator);
        PhysicsCapsuleControllerDescription description;
        PhysicsController* first = manager.CreateController(*GetPhysicsScene(), description);
        ASSERT_NE(nullptr, first);
        description.position = PhysicsExtendedVector{5.0, 0.0, 0.0};
        ASSERT_NE(nullptr, manager.CreateController(*GetPhysicsScene(), description));
        // Only the radius is spoiled; the rest of the description has just been accepted. The
        // counts of 2 that follow show that the refused call left neither a block nor an entry
        // behind.
        description.radius = -1.0f;
        EXPECT_EQ(nullptr, manager.CreateController(*GetPhysicsScene(), description)) << "not valid: nothing made";
        // Two controllers, two blocks: one allocation each. Taking further blocks for a
        // controller, or for the manager's own bookkeeping, from this allocator would break the
        // count.
        EXPECT_EQ(2, allocator.live);
        EXPECT_EQ(2u, manager.GetNbControllers());
        manager.ReleaseController(*first);
        EXPECT_EQ(1, allocator.live);
    }
    EXPECT_EQ(0, allocator.live) << "the manager released the controller it still had";
}

// The moves build on one another: free flight, landing, the ceiling, the way back down and the
// wall all start where the former move ended.
TEST_F(CharacterControllerTest, FreeMovesAndLandingSetTheFlagsAndVelocity)
{
    MakeBlock("floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(20.0f, 1.0f, 20.0f));
    CharacterController& controller = MakeController(Vector3f(0.0f, 1.0f, 0.0f));
    const Vector3f start = GetTransformOf(controller.GetGameObject())->GetPosition();
    // The feet start 1.08 above the floor, so this move touches nothing and must return no flag at
    // all.
    EXPECT_EQ(0, controller.Move(Vector3f(0.5f, 0.0f, 0.25f)));
    EXPECT_FALSE(controller.IsGrounded());
    EXPECT_TRUE(CompareApproximately(start + Vector3f(0.5f, 0.0f, 0.25f), GetTransformOf(controller.GetGameObject())->GetPosition(), 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(0.5f, 0.0f, 0.25f), controller.GetVelocity(), 1e-5f)) << "times 1 without a frame time";

    // Falling a metre onto the floor stops at the skin width above it, grounded.
    const int flags = controller.Move(Vector3f(0.0f, -2.0f, 0.0f));
    // The whole value is compared, so a stray side flag from touching the floor would fail here
    // too.
    EXPECT_EQ(int(CharacterController::kCollidedBelow), flags);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(0.08f, Feet(controller).y, 0.01f);
    // The velocity comes from the distance really covered. The controller asked for -2 but fell
    // only from a gap of 1.08 to one of 0.08, which makes -1.
    EXPECT_NEAR(-1.0f, controller.GetVelocity().y, 0.02f);

    // A ceiling: the up flag, and a move sideways into a wall: the side flag, sliding along it.
    MakeBlock("ceiling", Vector3f(0.5f, 3.0f, 0.0f), Vector3f(20.0f, 1.0f, 20.0f));
    // The ceiling's underside is at 3 - 0.5 = 2.5 and the capsule's top near 2.08, so a rise of 1
    // is cut short.
    EXPECT_EQ(int(CharacterController::kCollidedAbove), controller.Move(Vector3f(0.0f, 1.0f, 0.0f)));
    EXPECT_LT(Feet(controller).y + 2.0f, 2.5f);
    // Back to the floor, so that the sideways move starts from a grounded controller.
    controller.Move(Vector3f(0.0f, -1.0f, 0.0f));
    MakeBlock("wall", Vector3f(2.0f, 1.0f, 0.0f), Vector3f(1.0f, 2.0f, 20.0f));
    // The wall's near face is at x 2 - 0.5 = 1.5. The move may brush the floor as well, so only
    // the side bit is tested.
    const int side = controller.Move(Vector3f(2.0f, 0.0f, 1.0f));
    EXPECT_TRUE((side & CharacterController::kCollidedSides) != 0) << side;
    const Vector3f p = GetTransformOf(controller.GetGameObject())->GetPosition();
    EXPECT_NEAR(1.5f - 0.5f - 0.08f, p.x, 0.02f) << "stopped by the wall at the skin width";
    // From z 0.25 a full slide ends near 1.25; losing the rest of the move at the wall would leave
    // it at 0.25 or little more.
    EXPECT_GT(p.z, 0.9f) << "sliding along it";
}

// The step offset and the slope limit are left at their defaults, so the cases bracket them: steps
// of 0.2 and 0.5, and slopes of 30 and 60 degrees around the limit of 45.
TEST_F(CharacterControllerTest, StepsUpToTheOffsetAndSlopesUpToTheLimit)
{
    const struct
    {
        const char* what;
        // A height of 0 marks a ramp case; the branch below looks at this field alone.
        float stepHeight; // a box step of this height at x 1.5
        float slope;      // or a ramp of this slope in degrees
        bool climbs;
    } cases[] = {
        {"a step below the offset", 0.2f, 0.0f, true},
        {"a step above the offset", 0.5f, 0.0f, false},
        {"a walkable slope", 0.0f, 30.0f, true},
        {"a slope above the limit", 0.0f, 60.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case builds its own floor, obstacle and player and destroys them at its end. An
        // obstacle left standing would block the player of the next case.
        GameObject& floor = MakeBlock("floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(40.0f, 1.0f, 40.0f));
        GameObject* obstacle = nullptr;
        if (c.stepHeight > 0.0f)
            obstacle = &MakeBlock("step", Vector3f(3.0f, c.stepHeight * 0.5f, 0.0f), Vector3f(3.0f, c.stepHeight, 4.0f));
        else
        {
            // A long thin plate turned up by the slope, rising from x 1.5.
            const float a = c.slope * kDeg2Rad;
            // The plate is 4 long, so moving its centre 2 along the slope puts its lower end at x
            // 1.5. For 30 degrees the centre is at (3.23, 0.95). The 0.05 is half the thickness;
            // it sinks the lower end so that the top surface starts level with the floor and
            // leaves no lip to climb.
            obstacle = &MakeBlock("ramp", Vector3f(1.5f + 2.0f * std::cos(a), 2.0f * std::sin(a) - 0.05f, 0.0f), Vector3f(4.0f, 0.1f, 4.0f), c.slope);
        }
        CharacterController& controller = MakeController(Vector3f(0.0f, 0.0f, 0.0f));
        Walk(controller, 60);
        const float x = GetTransformOf(controller.GetGameObject())->GetPosition().x;
        const float y = Feet(controller).y;
        if (c.climbs)
        {
            // The obstacle begins at x 1.5, so 2.2 puts the capsule's middle well onto it. Resting
            // on the floor gives a y of about 0.08, and on the 0.2 step about 0.28, with 0.15
            // between the two.
            EXPECT_GT(x, 2.2f);
            EXPECT_GT(y, 0.15f) << "it went up";
        }
        else
        {
            EXPECT_LT(x, 1.6f) << "it stayed in front";
            EXPECT_LT(y, 0.12f);
            // These are the flags stored by the last of the 60 moves, so the controller is still
            // pushing against the obstacle at the end.
            EXPECT_TRUE((controller.GetCollisionFlags() & CharacterController::kCollidedSides) != 0);
        }
        EXPECT_TRUE(controller.IsGrounded());
        DestroyGameObjectHierarchy(controller.GetGameObject());
        DestroyGameObjectHierarchy(*obstacle);
        DestroyGameObjectHierarchy(floor);
    }
}

TEST_F(CharacterControllerTest, HitsReachHandlersOncePerColliderAndMayEndTheDelivery)
{
    MakeBlock("floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(20.0f, 1.0f, 20.0f));
    MakeBlock("wall", Vector3f(1.5f, 1.0f, 0.0f), Vector3f(1.0f, 2.0f, 20.0f));
    CharacterController& controller = MakeController(Vector3f(0.0f, 0.5f, 0.0f));
    // Touches both the wall, whose face is at x 1, and the floor. The same pair of contacts is
    // repeated below with a handler in place.
    controller.Move(Vector3f(1.0f, -1.0f, 0.0f));
    EXPECT_TRUE(m_Host.colliders.empty()) << "no handler: no hit objects are made";

    MessageRecorder& recorder = Record(controller.GetGameObject());
    // Lifts the controller off the floor so that the next downward move lands again. Only
    // colliders is cleared afterwards; the normals list keeps counting from the test's first hit,
    // so indices 0 and 1 below rely on this move touching nothing.
    controller.Move(Vector3f(0.0f, 1.0f, 0.0f));
    m_Host.colliders.clear();
    MessageRecorder::Messages().clear();
    controller.Move(Vector3f(1.0f, -2.0f, 0.0f));
    // A sliding move can meet the same collider in several of its sweeps, yet each collider is
    // reported a single time.
    EXPECT_EQ((std::vector<std::string>{"wall", "floor"}), m_Host.colliders) << "in the order touched, once each";
    EXPECT_EQ((std::vector<std::string>{"player OnControllerColliderHit hit", "player OnControllerColliderHit hit"}), MessageRecorder::Messages());
    EXPECT_NEAR(-1.0f, m_Host.normals[0].x, 1e-3f);
    EXPECT_NEAR(1.0f, m_Host.normals[1].y, 1e-3f);

    // A handler may not destroy objects at once: the touched wall outlives the delivery.
    controller.Move(Vector3f(0.0f, 1.0f, 0.0f));
    GameObject* wall = nullptr;
    // The wall is found again by name among the ids the fixture has kept; ids of other kinds of
    // objects fail the cast and are passed over.
    for (int id : m_Made)
        if (auto* made = DynamicObjectCast<GameObject>(FindObjectByInstanceID(id)); made != nullptr && std::string(made->GetName()) == "wall")
            wall = made;
    ASSERT_NE(nullptr, wall);
    // Runs inside the delivery, once per hit. The refusal is logged and the wall stays valid, so
    // the second hit can still be handed over.
    recorder.onMessage = [&](MessageRecorder&, const std::string&) { DestroyObjectChecked(wall); };
    m_Host.colliders.clear();
    {
        PhysicsLog log;
        controller.Move(Vector3f(1.0f, -2.0f, 0.0f));
        EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted"));
    }
    EXPECT_NE(nullptr, FindObjectByInstanceID(wall->GetInstanceID()));
    EXPECT_EQ(2u, m_Host.colliders.size()) << "both hits were delivered";

    // A handler that disables the controller ends the delivery; the flags are not stored.
    controller.Move(Vector3f(0.0f, 1.0f, 0.0f));
    // The flags of the upward move. The next move returns sides and below, so finding this older
    // value still stored shows that the aborted delivery skipped the store.
    const int flagsBefore = controller.GetCollisionFlags();
    m_Host.colliders.clear();
    recorder.onMessage = [&](MessageRecorder&, const std::string&) {
        EXPECT_TRUE(IsImmediateDestroyForbidden());
        // Disabling takes the kit controller away in the middle of Move, so the delivery has to
        // stop after this hit: the wall is recorded, the floor is not.
        controller.SetEnabled(false);
    };
    const int flags = controller.Move(Vector3f(1.0f, -2.0f, 0.0f));
    EXPECT_EQ(int(CharacterController::kCollidedSides | CharacterController::kCollidedBelow), flags);
    EXPECT_EQ(1u, m_Host.colliders.size());
    EXPECT_EQ(flagsBefore, controller.GetCollisionFlags());
    EXPECT_EQ(nullptr, controller.GetKitController());
    // The ban on immediate destruction is lifted even when the delivery ends early; a ban left
    // behind would block every later destroy.
    EXPECT_FALSE(IsImmediateDestroyForbidden());
}

// The floor is 2 deep, so its edge lies at z 1. With a frame time of 0.02, gravity adds 9.81 *
// 0.02 = 0.1962 to the fall speed per frame, and the new speed is used for that same frame's move.
TEST_F(CharacterControllerTest, SimpleMoveFallsWithGravityAndKeepsTheGroundedSpeedInTheAir)
{
    MakeBlock("floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(40.0f, 1.0f, 2.0f));
    CharacterController& controller = MakeController(Vector3f(0.0f, 0.02f, 0.0f));
    // Declared after the controller is made; it ends with the test body, before the fixture is
    // torn down.
    ScopedFrameTime frame(0.02f);
    // Grounded first, then walking off the floor's edge along z at 2 m/s.
    for (int i = 0; i < 3; ++i)
        controller.SimpleMove(Vector3f(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_EQ(0.0f, controller.GetVerticalSpeed()) << "landing resets the fall speed";
    // Sixty frames at 2 m/s reach for 60 * 0.04 = 2.4 along z, well past the edge, and so end in
    // the air.
    for (int i = 0; i < 60; ++i)
        controller.SimpleMove(Vector3f(0.0f, 0.0f, 2.0f));
    ASSERT_FALSE(controller.IsGrounded());
    const float z = GetTransformOf(controller.GetGameObject())->GetPosition().z;
    const float fall = controller.GetVerticalSpeed();
    // Asks for a different direction while airborne. The request is ignored and z grows by 2 *
    // 0.02 = 0.04, as in the last grounded frame.
    EXPECT_FALSE(controller.SimpleMove(Vector3f(-5.0f, 0.0f, -5.0f)));
    EXPECT_NEAR(z + 0.04f, GetTransformOf(controller.GetGameObject())->GetPosition().z, 1e-4f) << "the last grounded speed carries on";
    EXPECT_FLOAT_EQ(fall - 9.81f * 0.02f, controller.GetVerticalSpeed());
    EXPECT_NEAR(2.0f, controller.GetVelocity().z, 1e-3f);

    // A teleport resets the fall speed; the controller's own moves did not.
    GetTransformOf(controller.GetGameObject())->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(0.0f, controller.GetVerticalSpeed());
    const PhysicsExtendedVector centre = controller.GetKitController()->GetPosition();
    EXPECT_NEAR(5.0, centre.y, 1e-5);

    // Root motion: a gravity weight of 1 ignores the animation's vertical delta; 0 ignores gravity.
    RootMotion record{Vector3f(0.1f, 0.5f, 0.0f), AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 1.0f), 1.0f, 0};
    // The message carries the record's address, not a copy. The handler can therefore write
    // applied back, and the same data serves again after the record is changed.
    MessageData data(kMessageParamRootMotion, reinterpret_cast<intptr_t>(&record));
    SendMessageToComponent(controller, kOnAnimatorMoveBuiltin, data);
    EXPECT_EQ(1u, record.applied);
    // Gravity starts from 0 after the teleport: one frame gives a speed of -0.1962 and a drop of
    // 0.003924. The record's 0.5 upwards has no effect at this weight.
    EXPECT_NEAR(5.0f - 9.81f * 0.02f * 0.02f, GetTransformOf(controller.GetGameObject())->GetPosition().y, 1e-5f);
    EXPECT_NEAR(0.1f, GetTransformOf(controller.GetGameObject())->GetPosition().x, 1e-5f);
    EXPECT_TRUE(CompareApproximately(record.rotation, GetTransformOf(controller.GetGameObject())->GetRotation(), 1e-5f));
    // A weight below the range acts like 0: the full 0.5 is taken and gravity adds nothing.
    record.gravityWeight = -3.0f;
    // Set back by hand before each send; otherwise the 1 from the former message would pass for a
    // new answer.
    record.applied = 0;
    const float y = GetTransformOf(controller.GetGameObject())->GetPosition().y;
    SendMessageToComponent(controller, kOnAnimatorMoveBuiltin, data);
    EXPECT_NEAR(y + 0.5f, GetTransformOf(controller.GetGameObject())->GetPosition().y, 1e-5f);
    controller.SetEnabled(false);
    record.applied = 0;
    SendMessageToComponent(controller, kOnAnimatorMoveBuiltin, data);
    EXPECT_EQ(0u, record.applied) << "a disabled controller leaves the record unhandled";
}

TEST_F(CharacterControllerTest, StoredFormMatchesHandWrittenBytes)
{
    auto* controller = static_cast<CharacterController*>(CreateObjectOfClass(kClassCharacterController, 0, kMemBaseObject, kCreateObjectDefault));
    // Two zero integers for the game object reference, then nine floats: height, radius, slope
    // limit, step offset, skin width, least move distance and the three parts of the centre. The
    // distinct values reveal swapped fields. No enabled byte is stored, yet the component reads
    // back as enabled.
    const Bytes fixture = Layout().I32(0).I32(0).F32(1.8f).F32(0.4f).F32(50.0f).F32(0.25f).F32(0.1f).F32(0.01f).F32(0.0f).F32(0.9f).F32(0.0f).bytes;
    EXPECT_EQ(fixture.size(), Read(fixture, *controller));
    EXPECT_EQ(1.8f, controller->GetHeight());
    EXPECT_EQ(0.4f, controller->GetRadius());
    EXPECT_EQ(50.0f, controller->GetSlopeLimit());
    EXPECT_EQ(0.25f, controller->GetStepOffset());
    EXPECT_EQ(0.1f, controller->GetSkinWidth());
    EXPECT_EQ(0.01f, controller->GetMinMoveDistance());
    EXPECT_EQ(Vector3f(0.0f, 0.9f, 0.0f), controller->GetCenter());
    EXPECT_TRUE(controller->GetEnabled());
    EXPECT_EQ(fixture, Write(*controller));
    const std::string tree = DescribeTypeTree(*controller, sizeof(CharacterController));
    for (const char* node : {"CharacterController Base", "float m_Height", "float m_MinMoveDistance", "Vector3f m_Center"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
    // A controller stores no material, so the field must not appear in its type tree.
    EXPECT_EQ(tree.find("m_Material"), std::string::npos) << tree;
    // Made directly and not through the fixture's helpers, so the test destroys it itself.
    DestroyObjectNow(controller);
}
} // namespace

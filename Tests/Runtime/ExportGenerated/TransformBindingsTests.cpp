/*
 * Calls the script transform API by method signature and compares the text it returns with poses
 * worked out by hand, backed in places by direct checks on the engine objects. Vectors print as
 * x,y,z and quaternions as x,y,z,w with three decimals, and bars separate the fields. An exception
 * comes back as its type and message in place of the result, so refusals are compared like values.
 * Within a test, calls often start from the pose or hierarchy that earlier ones left, so moving a
 * call changes the numbers expected after it.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
const char* const kOutOfBounds = "VezerEngine.VezerException|Transform child out of bounds";
const char* const kDeadReceiver = "System.NullReferenceException|";
// Sine and cosine of 45 degrees: a quaternion with this in one axis and in w is a quarter turn
// about that axis.
constexpr float kHalfSqrt2 = 0.70710677f;

class TransformBindings : public ScriptHostTest
{
protected:
    // The method string includes the parameter list, which picks the overload. Objects go into
    // args as they are, a null reference as nullptr, and numbers as the address of a local that
    // must live until the call returns.
    std::string Call(const std::string& method, std::vector<void*> args)
    {
        return InvokeForString(("VezerTests.TransformApi.TransformApiCalls:" + method).c_str(), args.data());
    }

    // Under the parent with the local pose kept (identity, unit scale, at the parent's origin).
    Transform& NewTransform(const char* name, Transform* parent = nullptr)
    {
        Transform& transform = *GetComponent<Transform>(NewGameObject(name));
        if (parent != nullptr)
            transform.SetParent(parent, false);
        return transform;
    }

    // The script side sees an engine object through its managed wrapper. Take it while the object
    // is alive: tests that need a dead receiver keep the wrapper and then destroy the object.
    static MonoObject* W(Object& object) { return ObjectToManagedWrapper(&object); }
};
}

// A scaled, turned parent: world and local values, the axes and the four conversions.
TEST_F(TransformBindings, WorldAndLocalSpaceThroughATurnedScaledParent)
{
    Transform& parent = NewTransform("P");
    parent.SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    parent.SetRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
    parent.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    Transform& child = NewTransform("C", &parent);
    child.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));

    // The fields are world and local position, world and local rotation, world scale, then right,
    // up and forward. A quarter turn about y carries local x to world -z, and the parent's scale
    // doubles it, so the child at local (1, 0, 0) stands at (10, 0, 0 - 2).
    EXPECT_EQ(Call("Pose(VezerEngine.Transform)", {W(child)}),
              "10.000,0.000,-2.000|1.000,0.000,0.000|0.000,0.707,0.000,0.707|0.000,0.000,0.000,1.000|"
              "2.000,2.000,2.000|0.000,0.000,-1.000|0.000,1.000,0.000|1.000,0.000,0.000");
    float x = 1.0f, y = 0.0f, z = 0.0f;
    // The input (1, 0, 0) is converted as a point out and back, then as a direction out and back.
    // Outwards it is turned and doubled to (0, 0, -2) and added to the child's (10, 0, -2).
    // Inwards the offset (-9, 0, 2) turns into (-2, 0, -9) and is halved. Directions ignore
    // position and scale.
    EXPECT_EQ(Call("Convert(VezerEngine.Transform,single,single,single)", {W(child), &x, &y, &z}),
              "10.000,0.000,-4.000|-1.000,0.000,-4.500|0.000,0.000,-1.000|0.000,0.000,1.000");
}

// A script reads the world position the engine keeps, without a call while nothing has moved: every
// read gives the bits of the engine's own answer after each kind of change made between reads (a
// destroyed transform raises, as the next tests show).
TEST_F(TransformBindings, ScriptPositionReadsFollowEveryChange)
{
    Transform& root = NewTransform("Root");
    Transform& middle = NewTransform("Middle", &root);
    Transform& leaf = NewTransform("Leaf", &middle);
    leaf.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Transform& other = NewTransform("Other");
    other.SetPosition(Vector3f(-4.0f, 0.5f, 8.0f));
    // Compares the exact bits, since three printed decimals would hide a small difference between
    // the two answers. The text needs 26 characters and its terminator, which fit in 32.
    auto bits = [](const Vector3f& v) {
        char text[32];
        std::snprintf(text, sizeof(text), "%08x,%08x,%08x", std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z));
        return std::string(text);
    };
    // The changes run in this order and add up. They cover a move of an ancestor two levels up, a
    // write straight into the storage that passes by the setter, and new parents, each of which
    // must make a kept position stale.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the root moved", [&] { root.SetPosition(Vector3f(0.1f, 0.2f, 0.3f)); }},
        {"the middle turned", [&] { middle.SetLocalRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2)); }},
        {"the middle scaled", [&] { middle.SetLocalScale(Vector3f(2.0f, 3.0f, 0.5f)); }},
        {"the leaf's storage written", [&] { leaf.GetLocalPositionStorage() = Vector3f(5.0f, 6.0f, 7.0f); }},
        {"the leaf reparented", [&] { leaf.SetParent(&other, false); }},
        {"the leaf to the root", [&] { leaf.SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes)
    {
        SCOPED_TRACE(what);
        change();
        // The first read has to notice the change; the second comes with nothing changed since and
        // must give the same bits.
        for (int read = 0; read < 2; ++read)
        {
            EXPECT_EQ(Call("PositionBits(VezerEngine.Transform)", {W(leaf)}), bits(leaf.GetPosition()));
            // This transform is not moved by the changes, though it becomes the leaf's parent for
            // a while: its own position must stay as it was.
            EXPECT_EQ(Call("PositionBits(VezerEngine.Transform)", {W(other)}), bits(other.GetPosition()));
        }
    }
}

// Self space follows the transform's own axes, world space the world's; on a transform already
// turned about x the two rotations differ.
TEST_F(TransformBindings, TranslateAndRotateInBothSpaces)
{
    Transform& turned = NewTransform("Turned");
    turned.SetRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
    float zero = 0.0f, one = 1.0f, ninety = 90.0f;
    int self = 1, world = 0;
    // The transform's forward axis points along world x after the quarter turn, so one unit of z
    // in self space moves it to (1, 0, 0). The moves that follow add to this position.
    EXPECT_EQ(Call("Move(VezerEngine.Transform,single,single,single,int)", {W(turned), &zero, &zero, &one, &self}), "1.000,0.000,0.000");
    EXPECT_EQ(Call("Move(VezerEngine.Transform,single,single,single,int)", {W(turned), &zero, &zero, &one, &world}), "1.000,0.000,1.000");
    Transform& frame = NewTransform("Frame");
    frame.SetRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
    // The frame is turned in the same way, so the step follows the frame's forward and adds 1 to
    // x.
    EXPECT_EQ(Call("MoveRelativeTo(VezerEngine.Transform,single,single,single,VezerEngine.Transform)", {W(turned), &zero, &zero, &one, W(frame)}),
              "2.000,0.000,1.000");
    EXPECT_EQ(Call("MoveRelativeTo(VezerEngine.Transform,single,single,single,VezerEngine.Transform)", {W(turned), &zero, &zero, &one, nullptr}),
              "2.000,0.000,2.000")
        << "without a live frame the world axes";

    Transform& plain = NewTransform("Plain");
    Transform& plainWorld = NewTransform("PlainWorld");
    // From an unturned start both spaces give the same result, so these two calls check the angle
    // alone and the tilted pair below tells the spaces apart.
    EXPECT_EQ(Call("Turn(VezerEngine.Transform,single,single,single,int)", {W(plain), &zero, &ninety, &zero, &self}), "0.000,0.707,0.000,0.707");
    EXPECT_EQ(Call("Turn(VezerEngine.Transform,single,single,single,int)", {W(plainWorld), &zero, &ninety, &zero, &world}),
              "0.000,0.707,0.000,0.707");

    Transform& tiltedSelf = NewTransform("TiltedSelf");
    Transform& tiltedWorld = NewTransform("TiltedWorld");
    for (Transform* t : {&tiltedSelf, &tiltedWorld})
        t->SetRotation(Quaternionf(kHalfSqrt2, 0.0f, 0.0f, kHalfSqrt2));
    // In self space the new turn is applied within the old one, giving z = 0.5; in world space it
    // is applied on top of the old one, and the other order of the product turns that sign, giving
    // z = -0.5.
    EXPECT_EQ(Call("Turn(VezerEngine.Transform,single,single,single,int)", {W(tiltedSelf), &zero, &ninety, &zero, &self}), "0.500,0.500,0.500,0.500");
    EXPECT_EQ(Call("Turn(VezerEngine.Transform,single,single,single,int)", {W(tiltedWorld), &zero, &ninety, &zero, &world}),
              "0.500,0.500,-0.500,0.500");

    // About an axis: in self space the axis is the transform's own.
    Transform& axisSelf = NewTransform("AxisSelf");
    Transform& axisWorld = NewTransform("AxisWorld");
    for (Transform* t : {&axisSelf, &axisWorld})
        t->SetRotation(Quaternionf(kHalfSqrt2, 0.0f, 0.0f, kHalfSqrt2));
    // The same turns given as an axis and an angle must agree with the Euler results above.
    EXPECT_EQ(Call("TurnAboutAxis(VezerEngine.Transform,single,single,single,single,int)", {W(axisSelf), &zero, &one, &zero, &ninety, &self}),
              "0.500,0.500,0.500,0.500");
    EXPECT_EQ(Call("TurnAboutAxis(VezerEngine.Transform,single,single,single,single,int)", {W(axisWorld), &zero, &one, &zero, &ninety, &world}),
              "0.500,0.500,-0.500,0.500");

    // A quarter turn about the world y axis through (1, 0, 0) carries the origin to (1, 0, 1).
    Transform& orbiter = NewTransform("Orbiter");
    // The origin's offset from the pivot is (-1, 0, 0); the turn makes it (0, 0, 1), and adding
    // the pivot gives the new place. The transform's own rotation turns by the same 90 degrees.
    EXPECT_EQ(Call("Orbit(VezerEngine.Transform,single,single,single,single)", {W(orbiter), &one, &zero, &zero, &ninety}),
              "1.000,0.000,1.000|0.000,0.707,0.000,0.707");
}

TEST_F(TransformBindings, RotationSettersNormaliseAndEulerAnglesWrap)
{
    Transform& t = NewTransform("Angles");
    float zero = 0.0f, big = 450.0f, ninety = 90.0f;
    ManagedBoolean world = 0, local = 1;
    // The quaternion uses half the angle: sine and cosine of 225 degrees are both -0.707, while
    // the angles read back are brought to 90.
    EXPECT_EQ(Call("SetEuler(VezerEngine.Transform,single,single,single,bool)", {W(t), &zero, &big, &zero, &world}),
              "0.000,90.000,0.000|0.000,90.000,0.000|0.000,-0.707,0.000,-0.707")
        << "450 degrees are 90 with the quaternion's sign turned";
    EXPECT_EQ(Call("SetEuler(VezerEngine.Transform,single,single,single,bool)", {W(t), &ninety, &zero, &zero, &local}),
              "90.000,0.000,0.000|90.000,0.000,0.000|0.707,0.000,0.000,0.707");
    // A quaternion of length 0 can't be normalised and becomes the identity. The pose before was a
    // quarter turn about x, so the result shows that the call took effect.
    EXPECT_EQ(Call("SetRotation(VezerEngine.Transform,single,single,single,single)", {W(t), &zero, &zero, &zero, &zero}),
              "0.000,0.000,0.000,1.000|0.000,0.000,0.000,1.000");
    float two = 2.0f;
    // Here the length is 2, and dividing by it gives w = 1.
    EXPECT_EQ(Call("SetRotation(VezerEngine.Transform,single,single,single,single)", {W(t), &zero, &zero, &zero, &two}),
              "0.000,0.000,0.000,1.000|0.000,0.000,0.000,1.000");

    // Assigning an axis turns the whole transform and the other two follow. Setting up to world x,
    // for example, sends right to -y and leaves forward alone.
    const struct
    {
        const char* axis;
        float x, y, z;
        const char* axes;  // right|up|forward afterwards
    } cases[] = {
        {"forward", 1.0f, 0.0f, 0.0f, "0.000,0.000,-1.000|0.000,1.000,0.000|1.000,0.000,0.000"},
        {"up", 1.0f, 0.0f, 0.0f, "0.000,-1.000,0.000|1.000,0.000,0.000|0.000,0.000,1.000"},
        {"right", 0.0f, 0.0f, 1.0f, "0.000,0.000,1.000|0.000,1.000,0.000|-1.000,0.000,0.000"},
    };
    for (const auto& c : cases)
    {
        // A new transform for each axis, so that no case starts from the rotation of the one
        // before.
        Transform& fresh = NewTransform(c.axis);
        float x = c.x, y = c.y, z = c.z;
        EXPECT_EQ(Call("SetAxis(VezerEngine.Transform,string,single,single,single)", {W(fresh), NewManagedString(c.axis), &x, &y, &z}), c.axes)
            << c.axis;
    }
}

// The look rotation, its fallback for a point along the up axis, and no change for a point on the
// transform or a dead target.
TEST_F(TransformBindings, LookAtAndItsFallbacks)
{
    Transform& looker = NewTransform("Looker");
    float zero = 0.0f, five = 5.0f;
    // The result is the rotation and then the forward axis. Looking from the origin towards +x
    // takes a quarter turn about y.
    EXPECT_EQ(Call("LookAtPoint(VezerEngine.Transform,single,single,single)", {W(looker), &five, &zero, &zero}),
              "0.000,0.707,0.000,0.707|1.000,0.000,0.000");
    EXPECT_EQ(Call("LookAtPoint(VezerEngine.Transform,single,single,single)", {W(looker), &zero, &zero, &zero}),
              "0.000,0.707,0.000,0.707|1.000,0.000,0.000")
        << "a point on the transform leaves the rotation";
    // The direction is parallel to the up vector, which therefore can't settle the roll; the
    // answer is the plain quarter turn about x that carries +z to +y.
    EXPECT_EQ(Call("LookAtPoint(VezerEngine.Transform,single,single,single)", {W(looker), &zero, &five, &zero}),
              "-0.707,0.000,0.000,0.707|0.000,1.000,0.000")
        << "straight above: the forward axis still turns onto the point";

    Transform& target = NewTransform("Target");
    target.SetPosition(Vector3f(0.0f, 0.0f, -3.0f));
    // The target lies behind the origin on -z, so the result is a half turn about y.
    EXPECT_EQ(Call("LookAtTarget(VezerEngine.Transform,VezerEngine.Transform)", {W(looker), W(target)}), "0.000,1.000,0.000,0.000");
    MonoObject* dead = W(NewTransform("Gone"));
    // Destroying the game object takes its transform along, while the managed wrapper stays and
    // now refers to nothing. The next call raises no exception and leaves the half turn from
    // above.
    DestroyObjectChecked(ManagedWrapperToTyped<Transform>(dead)->GetGameObjectPtr(), true);
    EXPECT_EQ(Call("LookAtTarget(VezerEngine.Transform,VezerEngine.Transform)", {W(looker), dead}), "0.000,1.000,0.000,0.000");
}

TEST_F(TransformBindings, ParentsChildrenAndSearches)
{
    Transform& parent = NewTransform("P");
    parent.SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    Transform& first = NewTransform("C1", &parent);
    Transform& second = NewTransform("C2", &parent);
    second.SetLocalPosition(Vector3f(0.0f, 0.0f, -2.0f));

    // The children come in the order in which they were attached.
    EXPECT_EQ(Call("Children(VezerEngine.Transform)", {W(parent)}), "2,C1,C2|C1,C2,");
    // With two children the valid indexes are 0 and 1, so these are the nearest wrong values on
    // either side.
    for (int index : {-1, 2})
        EXPECT_EQ(Call("Child(VezerEngine.Transform,int)", {W(parent), &index}), kOutOfBounds) << index;
    // Paths are walked from the given transform, with ".." stepping to the parent; a name that
    // isn't there gives no object and no exception.
    const struct
    {
        Transform* from;
        const char* path;
        const char* found;
    } finds[] = {{&first, "..", "P"}, {&parent, "C2", "C2"}, {&parent, "Nope", "none"}, {&first, "../C2", "C2"}};
    for (const auto& f : finds)
        EXPECT_EQ(Call("Find(VezerEngine.Transform,string)", {W(*f.from), NewManagedString(f.path)}), f.found) << f.path;
    EXPECT_EQ(Call("IsChildOf(VezerEngine.Transform,VezerEngine.Transform)", {W(first), W(parent)}), "True");
    // A transform counts as its own child here, whereas a null argument raises just as a dead
    // receiver does.
    EXPECT_EQ(Call("IsChildOf(VezerEngine.Transform,VezerEngine.Transform)", {W(first), W(first)}), "True");
    EXPECT_EQ(Call("IsChildOf(VezerEngine.Transform,VezerEngine.Transform)", {W(parent), W(first)}), "False");
    EXPECT_EQ(Call("IsChildOf(VezerEngine.Transform,VezerEngine.Transform)", {W(first), nullptr}), kDeadReceiver);

    // Reparenting keeps the world position; a cycle is refused and changes nothing.
    EXPECT_EQ(Call("Reparent(VezerEngine.Transform,VezerEngine.Transform)", {W(second), nullptr}), "root|10.000,0.000,-2.000|C2");
    // The fields are the parent, the world position and the topmost ancestor. The second child now
    // hangs below the first, so hanging P below the second, as the next call tries, would close a
    // loop.
    EXPECT_EQ(Call("Reparent(VezerEngine.Transform,VezerEngine.Transform)", {W(second), W(first)}), "C1|10.000,0.000,-2.000|P");
    EXPECT_EQ(Call("Reparent(VezerEngine.Transform,VezerEngine.Transform)", {W(parent), W(second)}), "root|10.000,0.000,0.000|P");
    EXPECT_EQ(Call("Changes(VezerEngine.Transform)", {W(NewTransform("Changing"))}), "False|True");

    EXPECT_EQ(Call("Detach(VezerEngine.Transform)", {W(parent)}), "0");
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(second.GetParent(), &first) << "only the direct children are detached";
    // The first child keeps its world pose when it is detached, so the grandchild below it has not
    // moved either.
    EXPECT_EQ(second.GetPosition().z, -2.0f);
}

// Children that the engine refuses to move (their parent is being switched off) stay attached,
// and the call ends.
TEST_F(TransformBindings, DetachChildrenEndsWhenEveryChildIsRefused)
{
    GameObject& holder = NewGameObject("Holder");
    Transform& parent = *GetComponent<Transform>(holder);
    NewTransform("Kept1", &parent);
    NewTransform("Kept2", &parent);
    AddScript(holder, Script("DetachOnDisable", "VezerTests.TransformApi"));
    // Drops what adding the script may have written, so that the journal below holds only the
    // deactivation.
    TakeJournal();
    ConsoleOutput console;
    // The script's handler runs inside this call and tries to detach the children while the holder
    // is being switched off.
    DeactivateGameObject(holder, kNormalDeactivate);
    EXPECT_EQ(TakeJournal(), "detached:2");
    // One refusal for each child: a refused child is not tried again. A loop that ran until no
    // child was left would never end here.
    EXPECT_EQ(console.Count("Cannot change GameObject hierarchy while activating or deactivating the parent."), 2);
    EXPECT_EQ(parent.GetChildrenCount(), 2);
}

TEST_F(TransformBindings, DeadReceiversAndDetachedComponents)
{
    Transform& t = NewTransform("Doomed");
    MonoObject* dead = W(t);
    DestroyObjectChecked(t.GetGameObjectPtr(), true);
    float one = 1.0f;
    int self = 1, index = 0;
    EXPECT_EQ(Call("Pose(VezerEngine.Transform)", {dead}), kDeadReceiver);
    EXPECT_EQ(Call("Move(VezerEngine.Transform,single,single,single,int)", {dead, &one, &one, &one, &self}), kDeadReceiver);
    // The transform had no children, so index 0 would be out of bounds as well; the dead receiver
    // is reported first.
    EXPECT_EQ(Call("Child(VezerEngine.Transform,int)", {dead, &index}), kDeadReceiver);
    EXPECT_EQ(Call("Detach(VezerEngine.Transform)", {dead}), kDeadReceiver);
}

// transform and the other shortcut getters of a game object and of its components; the classes
// without an engine class here are never found.
TEST_F(TransformBindings, ShortcutGettersOfGameObjectAndComponent)
{
    Transform& t = NewTransform("Holder");
    EXPECT_EQ(Call("Shortcuts(VezerEngine.Component)", {W(t)}), "Holder|True|");
    // This component is made without a game object, so the getter has a live receiver but no
    // transform to return and raises the engine's own exception, not a null reference. No game
    // object owns it, so the test destroys it itself.
    Object* lamp = NewTestObject(kClassTestLamp);
    EXPECT_EQ(Call("TransformOf(VezerEngine.Component)", {W(*lamp)}), "VezerEngine.VezerException|The component is not attached to any game object!");
    DestroyObjectNow(lamp);
}

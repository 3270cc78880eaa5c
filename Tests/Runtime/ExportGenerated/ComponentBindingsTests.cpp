/*
 * Passes managed wrappers of native components to script methods and compares the text they
 * return. A component is surveyed while attached, while detached and after its native object is
 * destroyed, and enabled is checked on the script side and the native side.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
class ComponentBindings : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // The survey reads the game object's tag, so the built-in tags must be registered first.
        ResetTagsAndLayers();
    }

    // Returns five answers separated by semicolons; a member that raises contributes its exception
    // as type|message.
    std::string Survey(MonoObject* component)
    {
        void* args[] = {component};
        return InvokeForString("VezerTests.ComponentApiCalls:Survey(VezerEngine.Component)", args);
    }

    std::string Enable(MonoObject* behaviour, bool value)
    {
        // The runtime reads the argument through its address, so it needs the managed layout of a
        // bool.
        ManagedBoolean flag = value ? 1 : 0;
        void* args[] = {behaviour, &flag};
        return InvokeForString("VezerTests.ComponentApiCalls:Enable(VezerEngine.Behaviour,bool)", args);
    }
};
}

TEST_F(ComponentBindings, AttachedComponentReachesItsGameObject)
{
    GameObject& hero = NewGameObject("Hero");
    EXPECT_EQ(Survey(ObjectToManagedWrapper(GetComponent<Transform>(hero))), "Hero;True;Untagged;sent;True");
}

// Without a game object, gameObject is null and active false; the members that need the game
// object raise VezerException; a dead component raises NullReferenceException everywhere.
TEST_F(ComponentBindings, DetachedAndDeadComponentsFailAsTheBindingRulesSay)
{
    Object* lamp = NewTestObject(kClassTestLamp);
    const std::string detached = "VezerEngine.VezerException|The component is not attached to any game object!";
    EXPECT_EQ(Survey(ObjectToManagedWrapper(lamp)), "none;False;" + detached + ";" + detached + ";" + detached);
    // Fetched while the object is alive, because the native pointer cannot be used after the
    // destruction; the managed wrapper remains.
    MonoObject* dead = ObjectToManagedWrapper(lamp);
    DestroyObjectNow(lamp);
    const std::string empty = "System.NullReferenceException|";
    EXPECT_EQ(Survey(dead), empty + ";" + empty + ";" + empty + ";" + empty + ";" + empty);
    EXPECT_EQ(Enable(dead, true), empty);
}

TEST_F(ComponentBindings, EnabledReadsAndSwitchesTheBehaviour)
{
    Object* lamp = NewTestObject(kClassTestLamp);
    auto* behaviour = static_cast<Behaviour*>(lamp);
    MonoObject* wrapper = ObjectToManagedWrapper(lamp);
    EXPECT_EQ(Enable(wrapper, false), "False");
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_EQ(Enable(wrapper, true), "True");
    EXPECT_TRUE(behaviour->GetEnabled());
    DestroyObjectNow(lamp);
}

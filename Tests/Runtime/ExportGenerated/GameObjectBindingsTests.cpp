/*
 * Calls managed test methods of the game object API and compares the strings they return. A
 * managed exception comes back as its type, a bar and its message, so failures are checked like
 * any other answer. The tests create the native objects and pass them to the scripts as managed
 * wrappers. A wrapper outlives its native object, and several tests use that to check what a call
 * on a destroyed receiver raises. Messages that go to the log instead are caught by a
 * ConsoleOutput, which has to exist before the call that logs.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
class GameObjectBindings : public ScriptHostTest
{
protected:
    // The built-in tags, as the player's tag manager registers them.
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        ResetTagsAndLayers();
    }

    // The vector holds what the invoke expects: strings and wrappers as object pointers, integers
    // and booleans by address. The addressed variables must outlive the call.
    std::string Call(const char* description, std::vector<void*> args) { return InvokeForString(description, args.data()); }
    static MonoString* Text(const char* text) { return NewManagedString(text); }
};
}

TEST_F(GameObjectBindings, ConstructorsMakeANamedObjectWithOnlyATransform)
{
    // A null name gives the default one. The rest of the answer is the same for both constructors.
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Made(string)", {nullptr}), "New Game Object|1|True");
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Made(string)", {Text("Hero")}), "Hero|1|True");
}

TEST_F(GameObjectBindings, FindTakesNamesAndRootPaths)
{
    GameObject& root = NewGameObject("FindRoot");
    GameObject& child = NewGameObject("FindChild");
    // FindChild is no root from here on, which decides the rows with a leading slash.
    GetComponent<Transform>(child)->SetParent(GetComponent<Transform>(root));
    // A leading slash ties the first name to a root: "/FindRoot" is found, while "/FindChild" is
    // not, as that object has a parent. Without the slash a path may still lead down from a root.
    const struct
    {
        const char* path;
        const char* found;
    } cases[] = {
        {"FindRoot", "FindRoot"}, {"/FindRoot", "FindRoot"}, {"FindRoot/FindChild", "FindChild"},
        {"/FindChild", "none"},   {"", "none"},              {"Nobody", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Find(string)", {Text(c.path)}), c.found) << c.path;
}

TEST_F(GameObjectBindings, TagsAreSearchedSetAndComparedByName)
{
    GameObject& hero = NewGameObject("TaggedHero");
    MonoObject* wrapper = ObjectToManagedWrapper(&hero);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:WithTag(string)", {Text("Untagged")}), "none|0") << "untagged objects are not in the tagged list";
    // This puts the object in the tagged list that the next search reads.
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Retag(VezerEngine.GameObject,string)", {wrapper, Text("Player")}), "Player|True");
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:WithTag(string)", {Text("Player")}), "TaggedHero|1");
    const std::string undefined = "VezerEngine.VezerException|Tag: Nope is not defined!";
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:WithTag(string)", {Text("Nope")}), undefined);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Retag(VezerEngine.GameObject,string)", {wrapper, Text("Nope")}), undefined);
    // The object keeps existing and only goes inactive, and the same search that found it above
    // now gives nothing.
    DeactivateGameObject(hero, kNormalDeactivate);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:WithTag(string)", {Text("Player")}), "none|0") << "inactive objects are not found";

    // The tag is checked before the receiver: a dead one still raises for the tag.
    GameObject& doomed = NewGameObject("Doomed");
    // The wrapper is taken while the object is alive; after the destroy it is a managed object
    // with nothing native behind it.
    MonoObject* dead = ObjectToManagedWrapper(&doomed);
    DestroyObjectNow(&doomed);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:CompareTag(VezerEngine.GameObject,string)", {dead, Text("Nope")}), undefined);
    // A defined tag passes the first check, so now the dead receiver is what raises.
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:CompareTag(VezerEngine.GameObject,string)", {dead, Text("Player")}),
              "System.NullReferenceException|");
}

TEST_F(GameObjectBindings, LayerOutOfRangeIsLoggedAndIgnored)
{
    GameObject& hero = NewGameObject("Layered");
    MonoObject* wrapper = ObjectToManagedWrapper(&hero);
    int layer = 5;
    // args keeps the address of layer, so changing layer below changes what the second call
    // passes.
    std::vector<void*> args = {wrapper, &layer};
    EXPECT_EQ(InvokeForInt("VezerTests.GameObjectApiCalls:SetLayer(VezerEngine.GameObject,int)", args.data()), 5);
    // One past the highest layer, 31.
    layer = 32;
    ConsoleOutput console;
    // The method answers with the layer read back: still 5, with no exception.
    EXPECT_EQ(InvokeForInt("VezerTests.GameObjectApiCalls:SetLayer(VezerEngine.GameObject,int)", args.data()), 5);
    EXPECT_TRUE(console.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
}

// SetActive changes the own flag only: a child deactivated on its own stays inactive when its
// parent is activated again.
TEST_F(GameObjectBindings, SetActiveChangesTheOwnFlagOnly)
{
    GameObject& parent = NewGameObject("Parent");
    GameObject& child = NewGameObject("Child");
    GetComponent<Transform>(child)->SetParent(GetComponent<Transform>(parent));
    MonoObject* parentWrapper = ObjectToManagedWrapper(&parent);
    MonoObject* childWrapper = ObjectToManagedWrapper(&child);
    ManagedBoolean off = 0, on = 1;
    // The first field is the object's own flag; the other two follow the hierarchy. A child
    // switched on below an inactive parent therefore reads True, False, False.
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Activation(VezerEngine.GameObject,bool)", {childWrapper, &off}), "False|False|False");
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Activation(VezerEngine.GameObject,bool)", {parentWrapper, &off}), "False|False|False");
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Activation(VezerEngine.GameObject,bool)", {childWrapper, &on}), "True|False|False")
        << "an inactive parent keeps the child inactive in the hierarchy";
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Activation(VezerEngine.GameObject,bool)", {parentWrapper, &on}), "True|True|True");
    // The last call touched only the parent, yet the child is active on the native side too,
    // because its own flag was already on.
    EXPECT_TRUE(IsActive(child));
    DestroyObjectChecked(&child);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Activation(VezerEngine.GameObject,bool)", {childWrapper, &on}), "System.NullReferenceException|");
}

// AddComponent by type: a script class that the data's scripts do not name gets a script made for
// it (and found again by the next add) and is awake when it returns; a type that is no component
// logs why, as a plain log line, and gives null.
TEST_F(GameObjectBindings, AddComponentByTypeTakesAnyBehaviourClassAndRefusesOtherTypes)
{
    // Each row adds the type twice, hence two results in each answer. A null in logged means that
    // no message is required.
    const struct
    {
        const char* which;
        const char* answer;
        const char* logged;
    } cases[] = {
        {"script", "AddedByTypeOnly|1|True AddedByTypeOnly|1|True", nullptr},
        {"string", "null null", "Can't add component because 'String' is not derived from Component."},
        {"material", "null null", "Can't add component because 'Material' is not derived from Component."},
    };
    for (const auto& c : cases)
    {
        // One capture for each row, so that a message from one row cannot satisfy the next.
        ConsoleOutput console;
        EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:AddByType(string)", {Text(c.which)}), c.answer) << c.which;
        const std::string text = console.Text();
        // Holds for every row: adding a class that the data does not name must not be reported as
        // a missing script.
        EXPECT_EQ(text.find("doesn't exist"), std::string::npos) << text;
        if (c.logged != nullptr)
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    }
}

// Types 0 to 5 make a named primitive with at least its Transform; any other type nothing.
TEST_F(GameObjectBindings, CreatePrimitiveNamesTheShapeAndRefusesUnknownTypes)
{
    // Both ends of the valid range and one value between them.
    const struct
    {
        int type;
        const char* name;
    } cases[] = {{0, "Sphere"}, {3, "Cube"}, {5, "Quad"}};
    for (const auto& c : cases)
    {
        int type = c.type;
        const std::string made = Call("VezerTests.GameObjectApiCalls:Primitive(int)", {&type});
        // Only the text before the first bar is compared. An answer without a bar, such as "none",
        // makes find return npos, and the whole text is compared and shown.
        EXPECT_EQ(made.substr(0, made.find('|')), c.name) << made;
    }
    // The nearest values outside the range on either side.
    for (int type : {6, -1})
        EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Primitive(int)", {&type}), "none") << type;
}

// The clip is a required argument; the two retired members only log their sentences, even for a
// dead receiver.
TEST_F(GameObjectBindings, AnimationCallsCheckTheClipOrOnlyLog)
{
    GameObject& hero = NewGameObject("Animated");
    MonoObject* wrapper = ObjectToManagedWrapper(&hero);
    ConsoleOutput console;
    // The receiver is alive here, so the exception comes from the missing clip.
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Animations(VezerEngine.GameObject)", {wrapper}), "System.NullReferenceException|");
    DestroyObjectChecked(&hero, true);
    EXPECT_EQ(Call("VezerTests.GameObjectApiCalls:Animations(VezerEngine.GameObject)", {wrapper}), "System.NullReferenceException|");
    // Two of each message: one from the call on the live object and one from the call on the
    // destroyed one.
    EXPECT_EQ(console.Count("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();"), 2);
    EXPECT_EQ(console.Count("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();"), 2);
}


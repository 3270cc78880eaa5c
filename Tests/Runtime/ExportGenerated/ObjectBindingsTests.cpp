/*
 * Calls script methods on engine objects through their managed wrappers and checks both sides: the
 * text or object the script returns and the state left in the engine. Objects are created
 * natively, turned into wrappers and passed as arguments, and exceptions come back as text to
 * compare. A wrapper can outlive its engine object; it then equals null, and members either raise
 * or accept it as null. The list of kept objects is shared state, so tests measure it against the
 * count they found.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/KeptObjects.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The form is exception type, bar, message. Nothing follows the bar, so the message must be empty
// as well as the type right.
constexpr const char* kEmptyNullReference = "System.NullReferenceException|";

class ObjectBindings : public ScriptHostTest
{
protected:
    std::string Call(const char* description, MonoObject* target)
    {
        // Fits script methods with a single reference parameter. A null target reaches the script
        // as a null argument.
        void* args[] = {target};
        return InvokeForString(description, args);
    }

    // A wrapper whose engine object is gone.
    MonoObject* DeadWrapper()
    {
        GameObject& gameObject = NewGameObject("Doomed");
        // The wrapper has to be fetched while the object lives. What is returned is a managed
        // object that isn't a null reference itself but has no engine object behind it.
        MonoObject* wrapper = ObjectToManagedWrapper(&gameObject);
        DestroyObjectNow(&gameObject);
        return wrapper;
    }
};
}

TEST_F(ObjectBindings, NameAndHideFlagsReadAndWriteTheEngineObject)
{
    GameObject& hero = NewGameObject("Hero");
    MonoObject* wrapper = ObjectToManagedWrapper(&hero);
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", wrapper), "Hero");

    void* rename[] = {wrapper, NewManagedString("Héros")};
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:Rename(VezerEngine.Object,string)", rename), "Héros");
    // The accented letter takes two bytes in UTF-8, so five characters must arrive as six bytes
    // for this comparison to hold.
    EXPECT_EQ(std::string(hero.GetName()), "Héros") << "the name travels as UTF-8";

    int flags = 4;
    void* hide[] = {wrapper, &flags};
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:HideFlagsAfterSetting(VezerEngine.Object,int)", hide), "4");
    EXPECT_EQ(hero.GetHideFlags(), 4);
    hero.SetHideFlags(0);
}

// A wrapper hands back the name it read last while the engine's name reads the same; every rename,
// whoever makes it, shows at the next read: the engine's own (clones, loads), one of the game
// object read through its component, one to a text of the same length, to and from non-ASCII.
TEST_F(ObjectBindings, NameReadsFollowEveryRenameWhoeverMakesIt)
{
    GameObject& hero = NewGameObject("Hero");
    Transform* transform = GetComponent<Transform>(hero);
    ASSERT_NE(transform, nullptr);
    MonoObject* wrappers[] = {ObjectToManagedWrapper(&hero), ObjectToManagedWrapper(transform)};
    // Neighbouring names are picked to defeat a shortcut by length: "Hero" and "Hera" have equal
    // lengths, and "Hér" fills four bytes just as "Hera" does, though it has one character fewer.
    // The list starts with the name already set and ends by returning to it.
    const char* names[] = {"Hero", "Hera", "Héra", "Hera", "Hér", "Hera", "A much longer name", "H", "Hero"};
    for (const char* name : names)
    {
        hero.SetName(name);
        // Only the game object is renamed, yet the transform's wrapper must follow, since a
        // component reads its game object's name.
        for (MonoObject* wrapper : wrappers)
        {
            EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", wrapper), name);
            // Nothing has changed since the read above, so this is the one that may be answered
            // from the remembered name.
            EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", wrapper), name) << "read again";
        }
    }
    // A rename by a script shows through the other wrapper as well.
    void* rename[] = {wrappers[1], NewManagedString("Renamed")};
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:Rename(VezerEngine.Object,string)", rename), "Renamed");
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", wrappers[0]), "Renamed");
    // Once the object is gone the read fails as before, whatever was read last.
    DestroyObjectNow(&hero);
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", wrappers[0]), kEmptyNullReference);
}

TEST_F(ObjectBindings, DeadWrappersRaiseEmptyNullReferenceForRequiredMembers)
{
    MonoObject* dead = DeadWrapper();
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:NameOf(VezerEngine.Object)", dead), kEmptyNullReference);
    void* rename[] = {dead, NewManagedString("x")};
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:Rename(VezerEngine.Object,string)", rename), kEmptyNullReference);
    int flags = 1;
    void* hide[] = {dead, &flags};
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:HideFlagsAfterSetting(VezerEngine.Object,int)", hide), kEmptyNullReference);
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:CloneNames(VezerEngine.Object)", dead), kEmptyNullReference);
    // Anything but an engine object counts as null, which a dead object equals.
    EXPECT_TRUE(InvokeForBool("VezerTests.ObjectApiCalls:EqualsText(VezerEngine.Object)", std::vector<void*>{dead}.data()));
    // A live object must differ from the text, which shows that the equality above comes from the
    // object being dead. The temporary vector lasts until the end of the full expression, so its
    // data outlives the call.
    EXPECT_FALSE(InvokeForBool("VezerTests.ObjectApiCalls:EqualsText(VezerEngine.Object)",
                               std::vector<void*>{ObjectToManagedWrapper(&NewGameObject("Live"))}.data()));
    // The lenient members take a dead object as null.
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:Text(VezerEngine.Object)", dead), "null");
    // Compared with the count found here rather than with zero, as the list may already hold
    // entries. Neither the dead object nor null may add one.
    const int kept = GetKeptObjectCount();
    Call("VezerTests.ObjectApiCalls:Keep(VezerEngine.Object)", dead);
    Call("VezerTests.ObjectApiCalls:Keep(VezerEngine.Object)", nullptr);
    EXPECT_EQ(GetKeptObjectCount(), kept);
}

TEST_F(ObjectBindings, ClonesAreNamedWithCloneAppendedEachTime)
{
    // The suffix is appended even to a name that already ends in it, so a clone of the clone
    // carries it twice. The original keeps its name, which lets the second pass, through the
    // transform, expect the same text.
    GameObject& hero = NewGameObject("Hero");
    Transform* transform = GetComponent<Transform>(hero);
    ASSERT_NE(transform, nullptr);
    // A component's clone copies its game object: the clone's name is the game object's.
    for (Object* original : {static_cast<Object*>(&hero), static_cast<Object*>(transform)})
        EXPECT_EQ(Call("VezerTests.ObjectApiCalls:CloneNames(VezerEngine.Object)", ObjectToManagedWrapper(original)),
                  "Hero(Clone)|Hero(Clone)(Clone)|True|True");
    // Asking for a placed clone of null raises an argument exception instead of handing back null.
    EXPECT_EQ(InvokeForString("VezerTests.ObjectApiCalls:PlacedCloneOfNull()", nullptr), "System.ArgumentException");
}

TEST_F(ObjectBindings, PlacedCloneHasItsRootAtTheGivenPosition)
{
    GameObject& hero = NewGameObject("Hero");
    // These values are exact in binary floating point, so the position can be compared for
    // equality without a tolerance.
    float x = 1.5f, y = -2.0f, z = 8.0f;
    void* args[] = {ObjectToManagedWrapper(&hero), &x, &y, &z};
    MonoObject* clone = InvokeStatic("VezerTests.ObjectApiCalls:PlacedClone(VezerEngine.Object,single,single,single)", args);
    GameObject* cloned = ManagedWrapperToTyped<GameObject>(clone);
    // Stops the test here if the script returned nothing or something other than a game object,
    // since the lines below dereference the pointer.
    ASSERT_NE(cloned, nullptr);
    const Vector3f position = GetComponent<Transform>(*cloned)->GetPosition();
    EXPECT_EQ(position.x, 1.5f);
    EXPECT_EQ(position.y, -2.0f);
    EXPECT_EQ(position.z, 8.0f);
    EXPECT_EQ(std::string(cloned->GetName()), "Hero(Clone)");
}

TEST_F(ObjectBindings, TextNamesTheObjectAndItsEngineOrScriptClass)
{
    GameObject& hero = NewGameObject("Hero");
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:Text(VezerEngine.Object)", ObjectToManagedWrapper(&hero)), "Hero (VezerEngine.GameObject)");
    // A component has no name of its own: the text joins the game object's name with the
    // component's class.
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:Text(VezerEngine.Object)", ObjectToManagedWrapper(GetComponent<Transform>(hero))),
              "Hero (VezerEngine.Transform)");
    MonoBehaviour* script = AddScript(hero, Script("CallTarget"));
    ASSERT_NE(script, nullptr);
    // For a script the class in brackets is the script's own, not the engine's MonoBehaviour.
    EXPECT_EQ(Call("VezerTests.ObjectApiCalls:Text(VezerEngine.Object)", script->GetInstance()), "Hero (CallTarget)");
}

TEST_F(ObjectBindings, DontDestroyOnLoadKeepsLiveObjects)
{
    GameObject& hero = NewGameObject("Hero");
    const int kept = GetKeptObjectCount();
    Call("VezerTests.ObjectApiCalls:Keep(VezerEngine.Object)", ObjectToManagedWrapper(&hero));
    ASSERT_EQ(GetKeptObjectCount(), kept + 1);
    // New entries go at the end, so the old count is the index of the new one: with 2 kept before,
    // the count becomes 3 and the entry sits at index 2. It holds the instance ID, not a pointer.
    EXPECT_EQ(GetKeptObjectAt(kept), hero.GetInstanceID());
    // Takes the entry off again, so the shared list ends as this test found it.
    GetKeptObjects().pop_back();
}

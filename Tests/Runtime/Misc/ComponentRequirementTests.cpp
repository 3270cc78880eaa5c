/*
 * Checks how components are added to, found on, and removed from game objects, and how objects are
 * destroyed, by comparing exact refusal texts, console output and component order. Script cases
 * run against a fake scripting host: a test builds class records, links them through their
 * required lists, installs the host, and the engine then calls back into it. The host is a local
 * of the test body, so it is uninstalled and its scripts are destroyed before the fixture's
 * TearDown removes the game objects. Objects made through the fixture are remembered by instance
 * ID, so a test may destroy them itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "ComponentTestSupport.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Common/CountInText.h"

// A managed class as the fake scripting host below knows it.
struct ScriptingClass
{
    // The factories in FakeScripting fill the three strings by position, so their order matters;
    // the remaining members keep their defaults.
    std::string nameSpace;
    std::string name;
    std::string fullName;
    ScriptingClass* base = nullptr;
    // Classes that must be present before this one is added. The pointers are not owned, and they
    // may form a cycle.
    std::vector<ScriptingClass*> required;
    // Null for a class without a script asset; otherwise FakeScripting's destructor destroys it.
    Object* script = nullptr;
};

namespace
{
using Strings = std::vector<std::string>;

// The console form of a refusal: the message, its empty second text, an empty file name and the
// fixed line.
std::string Logged(const std::string& message, int line)
{
    // The line number is part of the compared text, so a message logged from another line fails
    // the test. The two spaces after "Filename:" surround the empty file name.
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}

// A script asset for the fake host.
class FakeScript : public NamedObject
{
public:
    FakeScript(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Zero lets an add succeed; the negative values in ScriptCompileStatesRefuseInOrder each lead
    // to a refusal.
    int compileState = 0;
    bool editorScript = false;
    // Back link set by ScriptClass, so that a script and its class record point at each other.
    ScriptingClass* klass = nullptr;
};

// A scripting host that knows the classes and scripts a test makes.
struct FakeScripting : ScriptingHost
{
    // Filled by AssignScript and not trimmed when a component dies, so the keys serve for
    // comparison and are not dereferenced here.
    std::map<Component*, FakeScript*> behaviourScripts;
    // Owns the records, in the order they were made; the destructor deletes them.
    std::vector<ScriptingClass*> classes;
    // A second index into records that classes already owns.
    std::map<int, ScriptingClass*> engineClasses;

    // Kept apart from construction so that a test can finish its class graph first. The engine is
    // handed a pointer to this object, so the destructor has to withdraw it.
    void Install() { SetScriptingHost(this); }

    // The cast is unchecked here and in the next two methods: the object passed must be a
    // FakeScript.
    int GetScriptCompileState(Object& s) override { return static_cast<FakeScript&>(s).compileState; }
    bool IsEditorScript(Object& s) override { return static_cast<FakeScript&>(s).editorScript; }
    ScriptingClassPtr GetScriptClass(Object& s) override { return static_cast<FakeScript&>(s).klass; }
    Object* GetBehaviourScript(Component& b) override
    {
        auto it = behaviourScripts.find(&b);
        return it != behaviourScripts.end() ? it->second : nullptr;
    }
    ScriptingClassPtr GetBehaviourClass(Component& b) override
    {
        auto it = behaviourScripts.find(&b);
        // Reads through the script, so a component found in the map must have been assigned a
        // non-null one.
        return it != behaviourScripts.end() ? it->second->klass : nullptr;
    }
    void AssignScript(Component& b, Object* s) override { behaviourScripts[&b] = static_cast<FakeScript*>(s); }
    // The assignment replaces whatever out held, so an empty required list also clears it.
    void GetRequiredTypes(ScriptingClassPtr k, std::vector<ScriptingClassPtr>& out) override { out = k->required; }
    ScriptingClassPtr ClassIDToScriptClass(int classID) override
    {
        // Classes are known here after a call to EngineClass for their ID; any other ID gives
        // null.
        auto it = engineClasses.find(classID);
        return it != engineClasses.end() ? it->second : nullptr;
    }
    bool IsSubclassOf(ScriptingClassPtr k, ScriptingClassPtr base) override
    {
        // The walk starts at k itself, so a class counts as its own subclass, and a null k gives
        // false. The factories leave base null, so their classes match themselves alone.
        for (; k != nullptr; k = k->base)
            if (k == base)
                return true;
        return false;
    }
    // This and the next two return pointers into the record's strings, which stay valid until the
    // host deletes the record.
    const char* GetClassNamespace(ScriptingClassPtr k) override { return k->nameSpace.c_str(); }
    const char* GetClassName(ScriptingClassPtr k) override { return k->name.c_str(); }
    const char* GetClassFullName(ScriptingClassPtr k) override { return k->fullName.c_str(); }
    Object* FindScriptForClass(ScriptingClassPtr k) override { return k->script; }
    Object* FindScriptByClassName(const char* name) override
    {
        // Compares the short name, so "Nothing" matches and "Game.Nothing" does not. Classes
        // without a script are passed over, and the first match in creation order wins.
        for (ScriptingClass* k : classes)
            if (k->name == name && k->script != nullptr)
                return k->script;
        return nullptr;
    }

    ~FakeScripting() override
    {
        // Withdrawn before anything is deleted, so that the engine can't ask about classes that
        // are already gone.
        SetScriptingHost(nullptr);
        for (ScriptingClass* k : classes)
        {
            // The script goes before its record, because the pointer to it is read from that
            // record.
            if (k->script != nullptr)
                DestroyObjectNow(k->script);
            delete k;
        }
    }

    // A script class (with its script asset when withScript) in namespace "Game".
    ScriptingClass* ScriptClass(const char* name, bool withScript = true)
    {
        // ScriptClass("A") gives the full name "Game.A", which ObjectToString later shows as
        // "Cyclic (Game.A)".
        auto* k = new ScriptingClass{"Game", name, std::string("Game.") + name};
        if (withScript)
        {
            // Built outside the fixture, so the script is not in m_Made and its lifetime ends with
            // this host. It takes the same name as its class.
            auto* script = static_cast<FakeScript*>(ProduceObject<FakeScript>(kMemBaseObject, kCreateObjectDefault));
            AllocateInstanceIDLocked(script);
            script->SetName(name);
            script->klass = k;
            k->script = script;
        }
        classes.push_back(k);
        return k;
    }
    // The managed twin of an engine class (namespace given as the attribute would name it).
    ScriptingClass* EngineClass(int classID, const char* nameSpace = "VezerEngine")
    {
        // The full name has a fixed prefix whatever nameSpace is: passing "vezerengine" changes
        // the namespace alone. No script is attached, so the script lookups return null for this
        // record.
        auto* k = new ScriptingClass{nameSpace, ClassNameOfID(classID), "VezerEngine." + ClassNameOfID(classID)};
        classes.push_back(k);
        engineClasses[classID] = k;
        return k;
    }
    // Dereferences the script, so k must have been made with withScript true.
    static FakeScript& ScriptOf(ScriptingClass* k) { return *static_cast<FakeScript*>(k->script); }
};

class ComponentRequirementTest : public ComponentFixture
{
};
}

TEST_F(ComponentRequirementTest, RequirementsAreInheritedSortedAndMultiplesListed)
{
    const struct
    {
        // The expected lists are compared in order and hold one level of requirements: HingeJoint
        // gives Rigidbody but not the Transform that Rigidbody itself needs.
        int classID;
        std::vector<int> required;
    } cases[] = {
        {kClassTextMesh, {kClassTransform, kClassMeshRenderer}},
        {kClassMeshRenderer, {kClassTransform}},  // from Renderer
        {kClassHingeJoint, {kClassRigidbody}},    // from Joint
        {kClassBoxCollider, {kClassTransform}},
        {kClassAudioLowPassFilter, {kClassAudioBehaviour}},
        {kClassTransform, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.required, FindRequiredComponents(c.classID)) << ClassNameOfID(c.classID);

    // Permission for duplicates is not shared by a family: hinge and fixed joints have it, while
    // the spring joint in the next loop does not.
    for (int classID : {kClassHingeJoint, kClassFixedJoint, kClassAudioSource, kClassMonoBehaviour, kClassSkybox, kClassNetworkView})
        EXPECT_TRUE(DoesComponentAllowMultiple(classID)) << ClassNameOfID(classID);
    for (int classID : {kClassSpringJoint, kClassBoxCollider, kClassTransform, kClassCamera})
        EXPECT_FALSE(DoesComponentAllowMultiple(classID)) << ClassNameOfID(classID);
}

TEST_F(ComponentRequirementTest, AddingATextMeshAddsItsRequirementsFirst)
{
    // MakeEmpty leaves out the Transform, so the Transform and the MeshRenderer in the result can
    // both be traced to the TextMesh.
    GameObject* gameObject = MakeEmpty("Label");
    ASSERT_NE(nullptr, Add(*gameObject, kClassTextMesh));
    EXPECT_EQ((Strings{"Transform", "MeshRenderer", "TextMesh"}), ClassNames(*gameObject));
}

TEST_F(ComponentRequirementTest, AnAbstractRequirementNamesEveryConcreteChoice)
{
    GameObject* gameObject = MakeEmpty("Filtered");
    // Declared before the call so that it captures the text. This refusal is checked through the
    // console, not through error.
    ConsoleOutput console;
    std::string error;
    EXPECT_EQ(nullptr, AddComponentToGameObject(*gameObject, kClassAudioLowPassFilter, nullptr, &error));
    EXPECT_EQ(Logged("Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object 'Filtered' first.", 301),
              console.Text());
    // Nothing is added before this refusal, in contrast to the abstract Renderer case further
    // down.
    EXPECT_EQ(0, gameObject->GetComponentCount());
}

TEST_F(ComponentRequirementTest, RefusalsAreReturnedInExactWords)
{
    GameObject* box = Make("Box");
    Add(*box, kClassBoxCollider);
    Add(*box, kClassAudioSource);
    // The hinge joint pulls in a Rigidbody, which lands in front of it in the component list.
    Add(*box, kClassHingeJoint);
    GameObject* prefab = MakeEmpty("Generated");
    // The persistent bit and the not-editable flag together make the generated prefab that the
    // last table row expects to be refused.
    SetPersistentBit(prefab, true);
    prefab->SetHideFlags(kNotEditable);

    const struct
    {
        GameObject* gameObject;
        int classID;
        // Null means that the add is expected to succeed.
        const char* text;
    } cases[] = {
        {box, kClassBoxCollider, "Can't add component 'BoxCollider' to Box because such a component is already added to the game object!"},
        {box, kClassSphereCollider, nullptr},  // another collider class is fine
        {box, kClassGameObject, "Can't add component because 'GameObject' is not derived from Component."},
        {box, kClassRenderer, "Cannot add component of type 'Renderer' because it is abstract. Add component of type that is derived from 'Renderer' instead."},
        {box, kClassMonoBehaviour, "Can't add script behaviour because the script couldn't be found."},
        {prefab, kClassBoxCollider,
         "Can't add component 'BoxCollider' to Generated because the game object is a generated prefab and can only be modified through an AssetPostprocessor."},
    };
    // The rows share one box, so the SphereCollider added by the second row is still there for the
    // final component list.
    for (const auto& c : cases)
    {
        std::string error;
        Component* added = AddComponentToGameObject(*c.gameObject, c.classID, nullptr, &error);
        if (c.text == nullptr)
            EXPECT_NE(nullptr, added) << error;
        else
        {
            EXPECT_EQ(nullptr, added);
            // The whole text is compared, so any change of wording or punctuation in a refusal
            // shows up here.
            EXPECT_EQ(c.text, error);
        }
    }
    EXPECT_NE(nullptr, AddComponentToGameObject(*box, kClassAudioSource)) << "audio sources may be added twice";
    EXPECT_NE(nullptr, AddComponentToGameObject(*box, kClassHingeJoint)) << "hinge joints may be added twice";
    // Rigidbody appears once although there are two hinge joints: the second joint finds its
    // requirement already met and adds itself alone.
    EXPECT_EQ((Strings{"Transform", "BoxCollider", "AudioSource", "Rigidbody", "HingeJoint", "SphereCollider", "AudioSource", "HingeJoint"}),
              ClassNames(*box));
    EXPECT_EQ(0, prefab->GetComponentCount());
    // Clears the bit again before TearDown destroys the object.
    SetPersistentBit(prefab, false);
}

TEST_F(ComponentRequirementTest, AnAbstractClassIsRefusedAfterItsRequirementsAreAdded)
{
    GameObject* gameObject = MakeEmpty("Bare");
    std::string error;
    EXPECT_EQ(nullptr, AddComponentToGameObject(*gameObject, kClassRenderer, nullptr, &error));
    // Renderer requires a Transform, and that is added before the abstract class is refused. The
    // refusal does not take it away again, so one component remains.
    EXPECT_EQ((Strings{"Transform"}), ClassNames(*gameObject));
}

TEST_F(ComponentRequirementTest, AddingByName)
{
    const struct
    {
        const char* name;
        const char* text;
        // Components expected afterwards. It is empty for both failing names, so an unusable name
        // leaves the object untouched.
        Strings components;
    } cases[] = {
        {"VezerEngine.Rigidbody", nullptr, {"Transform", "Rigidbody"}},
        {"BoxCollider", nullptr, {"Transform", "BoxCollider"}},
        {"GameObject", "Can't add component because 'GameObject' is not derived from Component.", {}},
        {"Nothing", "Can't add component because class 'Nothing' doesn't exist!", {}},
    };
    for (const auto& c : cases)
    {
        GameObject* gameObject = MakeEmpty("Named");
        std::string error;
        Component* added = AddComponentByName(*gameObject, c.name, &error);
        EXPECT_EQ(c.text == nullptr, added != nullptr) << c.name;
        // On success the error text has to be empty, which the fallback to "" checks.
        EXPECT_EQ(c.text != nullptr ? c.text : "", error) << c.name;
        EXPECT_EQ(c.components, ClassNames(*gameObject)) << c.name;
    }

    // The host arrives after the table has run, because its class "Nothing" would make the last
    // row succeed.
    FakeScripting scripting;
    scripting.ScriptClass("Nothing");
    scripting.Install();
    GameObject* scripted = MakeEmpty("Scripted");
    Component* behaviour = AddComponentByName(*scripted, "Nothing");
    ASSERT_NE(nullptr, behaviour) << "a script class of the name is found";
    // The component must have been given the script of the class that was named, not merely have
    // been created.
    EXPECT_EQ(&FakeScripting::ScriptOf(scripting.classes[0]), scripting.behaviourScripts[behaviour]);
}

TEST_F(ComponentRequirementTest, CreatingAGameObjectLogsEachNameThatFails)
{
    ConsoleOutput console;
    // The name list ends with nullptr. A name that fails is logged and the rest are still tried.
    GameObject& gameObject = CreateGameObjectWithComponents("Thing", "Missing", "Rigidbody", "AlsoMissing", "BoxCollider", nullptr);
    // Made without the fixture's helpers, so the ID is recorded by hand for TearDown to clean up.
    m_Made.push_back(gameObject.GetInstanceID());
    EXPECT_EQ(Logged("Can't add component because class 'Missing' doesn't exist!", 378) +
                  Logged("Can't add component because class 'AlsoMissing' doesn't exist!", 386),
              console.Text());
    EXPECT_EQ((Strings{"Transform", "Rigidbody", "BoxCollider"}), ClassNames(gameObject));
    EXPECT_STREQ("Thing", gameObject.GetName());
    EXPECT_TRUE(IsActive(gameObject));

    GameObject& hidden = CreateGameObjectWithFlags("Hidden", 0, kHideInHierarchy, "Rigidbody", nullptr);
    m_Made.push_back(hidden.GetInstanceID());
    EXPECT_FALSE(IsActive(hidden));
    EXPECT_EQ(kHideInHierarchy, GetTransformOf(hidden)->GetHideFlags()) << "components take the game object's hide flags";
}

TEST_F(ComponentRequirementTest, ScriptCompileStatesRefuseInOrder)
{
    FakeScripting scripting;
    ScriptingClass* mover = scripting.ScriptClass("Mover");
    scripting.Install();
    FakeScript& script = FakeScripting::ScriptOf(mover);
    GameObject* gameObject = Make("Scripted");

    // The rows fix the order of the checks. With editorScript true, state -3 still gives the file
    // name message, so it is tested before the editor check, while -5 gives the editor message, so
    // that check comes before the interface one.
    const struct
    {
        int state;
        bool editor;
        const char* text;
    } cases[] = {
        {-3, true, "Can't add script behaviour Mover. The scripts file name does not match the name of the class defined in the script!"},
        {-5, true, "Can't add script behaviour Mover because it is an editor script. To attach a script it needs to be outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Mover. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Mover. The script class can't be abstract!"},
        {-1, false, "Script Mover has not finished compilation yet. Please wait until compilation of the script has finished and try again."},
        {-6, false, "Can't add script behaviour Mover. Generic MonoBehaviours are not supported!"},
        {-2, false, "Can't add script behaviour Mover. The script needs to derive from MonoBehaviour!"},
    };
    for (const auto& c : cases)
    {
        // One script is changed from row to row, so each result depends on the values at the time
        // of the call.
        script.compileState = c.state;
        script.editorScript = c.editor;
        std::string error;
        EXPECT_EQ(nullptr, AddComponentToGameObject(*gameObject, kClassMonoBehaviour, &script, &error));
        EXPECT_EQ(c.text, error);
    }
    // Back to the accepted state: the earlier refusals must not have left anything that blocks the
    // same script.
    script.compileState = 0;
    script.editorScript = false;
    EXPECT_NE(nullptr, AddComponentToGameObject(*gameObject, kClassMonoBehaviour, &script));
    EXPECT_NE(nullptr, AddComponentToGameObject(*gameObject, kClassMonoBehaviour, &script)) << "scripts may be added twice";
}

TEST_F(ComponentRequirementTest, ScriptRequirementsAddEngineClassesAndScriptsOnceEvenInACycle)
{
    FakeScripting scripting;
    // The lower-case namespace checks that the class is still taken for an engine class.
    ScriptingClass* rigidbody = scripting.EngineClass(kClassRigidbody, "vezerengine");
    ScriptingClass* a = scripting.ScriptClass("A");
    ScriptingClass* b = scripting.ScriptClass("B");
    // Has no script, so there is nothing to attach for it; the add of A must succeed all the same.
    ScriptingClass* orphan = scripting.ScriptClass("Orphan", false);
    // A needs B and B needs A. The lists are filled after both records exist, since neither could
    // name the other earlier.
    a->required = {rigidbody, b, orphan};
    b->required = {a};
    scripting.Install();

    GameObject* gameObject = MakeEmpty("Cyclic");
    Component* behaviour = AddComponentToGameObject(*gameObject, kClassMonoBehaviour, a->script);
    ASSERT_NE(nullptr, behaviour);
    // Adding A first brings Rigidbody, with its Transform, then B. B's need for A does not start a
    // second A, so the list ends with B at index 2 and A at index 3.
    EXPECT_EQ((Strings{"Transform", "Rigidbody", "MonoBehaviour", "MonoBehaviour"}), ClassNames(*gameObject));
    EXPECT_EQ(b->script, scripting.behaviourScripts[gameObject->GetComponentAtIndex(2)]) << "the required script first";
    EXPECT_EQ(a->script, scripting.behaviourScripts[behaviour]);
    // Both scripts have the class ID of MonoBehaviour, so the script is what tells them apart.
    EXPECT_EQ(behaviour, FindComponentByClassOrScript(*gameObject, kClassMonoBehaviour, a->script));
    EXPECT_EQ(gameObject->GetComponentAtIndex(1), FindComponentByClassOrScript(*gameObject, kClassRigidbody, nullptr));
    EXPECT_EQ("Cyclic (Game.A)", ObjectToString(behaviour));
}

TEST_F(ComponentRequirementTest, RemovingIsRefusedWhileAnotherComponentDependsOnIt)
{
    GameObject* gameObject = Make("Hinged");
    Component* hinge = Add(*gameObject, kClassHingeJoint);
    // Make puts the Transform at index 0 and the joint's requirement follows at index 1, with the
    // joint itself behind it.
    Component* rigidbody = gameObject->GetComponentAtIndex(1);
    ASSERT_EQ(kClassRigidbody, rigidbody->GetHeaderClassID());
    // Kept because the pointer can't be used once the component is destroyed, while the ID can
    // still be looked up.
    const int rigidbodyID = rigidbody->GetInstanceID();
    Watch(*rigidbody, "Hinged.Rigidbody");

    {
        // Each check has its own scope and console, so the compared text holds one message.
        ConsoleOutput console;
        EXPECT_FALSE(DestroyObjectChecked(rigidbody));
        EXPECT_EQ(Logged("Can't remove Rigidbody because HingeJoint depends on it", 1062), console.Text());
        // A refused destroy must leave the component alive under the same ID.
        EXPECT_EQ(rigidbody, FindObjectByInstanceID(rigidbodyID));
    }
    {
        ConsoleOutput console;
        EXPECT_FALSE(DestroyObjectChecked(GetTransformOf(*gameObject)));
        EXPECT_EQ(Logged("Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' on the game object "
                         "instead. Destroying the transform component is not allowed.",
                         1062),
                  console.Text());
    }

    // A second rigidbody may go; so may the last one when forced.
    Component* second = AddComponentInternal(*gameObject, kClassRigidbody);
    // The starting text shows that a successful check empties the string instead of leaving it
    // alone.
    std::string error = "unchanged";
    // With two rigidbodies present the joint keeps one, so removing the second breaks no
    // requirement.
    EXPECT_TRUE(CanRemoveComponent(*second, &error));
    EXPECT_EQ("", error);
    EXPECT_TRUE(DestroyObjectChecked(second));
    ComponentEvents().clear();
    // The second argument forces the destroy past the dependency check, so the joint stays behind
    // without its Rigidbody.
    EXPECT_TRUE(DestroyObjectChecked(rigidbody, true));
    EXPECT_EQ((Strings{"Hinged.Rigidbody deleted"}), ComponentEvents());
    EXPECT_EQ(nullptr, FindObjectByInstanceID(rigidbodyID));
    EXPECT_EQ((Strings{"Transform", "HingeJoint"}), ClassNames(*gameObject));
    EXPECT_TRUE(DestroyObjectChecked(hinge));
}

TEST_F(ComponentRequirementTest, AForcedTransformDestroyLeavesNoReferenceBehind)
{
    GameObject* parent = Make("Parent");
    GameObject* middle = Make("Middle", parent);
    GameObject* child = Make("Child", middle);
    TransformOf(*child)->SetLocalPosition(Vector3f(1, 0, 0));
    // Unforced, destroying a Transform is refused. Forced, both neighbours must drop their links
    // to it, as the next lines check from above and below.
    EXPECT_TRUE(DestroyObjectChecked(TransformOf(*middle), true));
    EXPECT_EQ(0, TransformOf(*parent)->GetChildrenCount());
    EXPECT_EQ(nullptr, TransformOf(*child)->GetParent());
    // Middle sat at the origin, so the child's local (1, 0, 0) is also its position once it has no
    // parent.
    EXPECT_EQ(Vector3f(1, 0, 0), TransformOf(*child)->GetPosition());
    EXPECT_EQ(nullptr, TransformOf(*middle));
}

TEST_F(ComponentRequirementTest, AScriptThatRequiresAComponentKeepsIt)
{
    FakeScripting scripting;
    ScriptingClass* rigidbody = scripting.EngineClass(kClassRigidbody);
    ScriptingClass* floater = scripting.ScriptClass("Floater");
    // The dependency exists in the class record alone, so the engine has to ask the host for it
    // when the Rigidbody is to be removed.
    floater->required = {rigidbody};
    scripting.Install();
    GameObject* gameObject = MakeEmpty("Floating");
    Component* script = AddComponentToGameObject(*gameObject, kClassMonoBehaviour, floater->script);
    ASSERT_NE(nullptr, script);
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(*gameObject->GetComponentAtIndex(1), &error));
    // A script is named by its class followed by "(Script)", where an engine class appears by its
    // plain name.
    EXPECT_EQ("Can't remove Rigidbody because Floater (Script) depends on it", error);
    // Nothing depends on the script, so it may go while the component it needs may not.
    EXPECT_TRUE(CanRemoveComponent(*script, &error));
}

TEST_F(ComponentRequirementTest, DestroyRefusalsAreLoggedWithTheirLines)
{
    EXPECT_FALSE(DestroyObjectChecked(nullptr));

    GameObject* gameObject = Make("Busy");
    Component* zone = Add(*gameObject, kClassStandInBehaviour);
    // While this is set, both kinds of object are refused with similar wording but from different
    // lines: 1042 for a component and 1118 for a game object.
    SetImmediateDestroyForbidden(1);
    {
        ConsoleOutput console;
        EXPECT_FALSE(DestroyObjectChecked(zone));
        EXPECT_FALSE(DestroyObjectChecked(gameObject));
        EXPECT_EQ(Logged("Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or "
                         "OnValidate. You must use Destroy instead.",
                         1042) +
                      Logged("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or "
                             "OnValidate. You must use Destroy instead.",
                             1118),
                  console.Text());
    }
    // Must be lifted first, or the attempts below would meet this refusal instead of the one they
    // are after.
    SetImmediateDestroyForbidden(0);

    // From inside the game object's deactivation: the component, then the game object itself.
    std::vector<bool> results;
    StandInCallback() = [&](Component& self, const std::string& event) {
        if (event != "Deactivate 0")
            return;
        StandInCallback() = nullptr;
        results.push_back(DestroyObjectChecked(&self));
        results.push_back(DestroyObjectChecked(&self.GetGameObject()));
    };
    {
        ConsoleOutput console;
        DeactivateGameObject(*gameObject, kNormalDeactivate);
        EXPECT_EQ(Logged("Cannot destroy Component while GameObject is being activated or deactivated.", 1055) +
                      Logged("Cannot destroy GameObject while it is being activated or deactivated.", 1131),
                  console.Text());
    }
    // Both nested attempts failed, the component's first and the game object's second, in the
    // order of the two logged messages.
    EXPECT_EQ((std::vector<bool>{false, false}), results);

    // From inside the destruction: the game object again.
    ActivateGameObject(*gameObject);
    StandInCallback() = [&](Component& self, const std::string& event) {
        if (event == "OnBeforeDestroy")
            results.push_back(DestroyObjectChecked(&self.GetGameObject()));
    };
    {
        ConsoleOutput console;
        // The outer destroy succeeds; the nested one, made while the component is being warned, is
        // turned down and logs the single message.
        EXPECT_TRUE(DestroyObjectChecked(gameObject));
        EXPECT_EQ(Logged("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.", 1125),
                  console.Text());
    }

    Object* bundle = CreateObjectOfClass(kClassAssetBundle, 0, kMemBaseObject, kCreateObjectDefault);
    {
        ConsoleOutput console;
        EXPECT_FALSE(DestroyObjectChecked(bundle));
        EXPECT_EQ(Logged("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle.", 1153),
                  console.Text());
    }
    // The checked path refuses asset bundles and the fixture doesn't know this one, so it is
    // destroyed directly here.
    DestroyObjectNow(bundle);
}

TEST_F(ComponentRequirementTest, DestroyingAHierarchyWarnsEveryComponentThenDeletesDeepestFirst)
{
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* grandchild = Make("Grandchild", child);
    GameObject* second = Make("Second", root);
    Add(*root, kClassStandInBehaviour);
    Add(*child, kClassStandInComponent);
    Add(*grandchild, kClassStandInComponent);
    Add(*second, kClassStandInComponent);
    for (GameObject* g : {root, child, grandchild, second})
    {
        Watch(*g, g->GetName());
        Watch(*GetTransformOf(*g), std::string(g->GetName()) + ".Transform");
    }
    // Drops what was recorded while the hierarchy was built and activated.
    ComponentEvents().clear();

    EXPECT_TRUE(DestroyObjectChecked(root));
    // The order differs by phase: warnings go parent first, from Root through Child and Grandchild
    // to Second, while deactivation and deletion start at the deepest object. Four deactivations,
    // four warnings and twelve deletions make twenty entries.
    EXPECT_EQ((Strings{
                  // deactivation: children before their parent's components
                  "Grandchild.StandInComponent Deactivate 3", "Child.StandInComponent Deactivate 3", "Second.StandInComponent Deactivate 3",
                  "Root.StandInBehaviour Deactivate 3",
                  // every component is warned before anything is deleted
                  "Root.StandInBehaviour OnBeforeDestroy", "Child.StandInComponent OnBeforeDestroy", "Grandchild.StandInComponent OnBeforeDestroy",
                  "Second.StandInComponent OnBeforeDestroy",
                  // deepest first, components in list order before their game object
                  "Grandchild.Transform deleted", "Grandchild.StandInComponent deleted", "Grandchild deleted",
                  "Child.Transform deleted", "Child.StandInComponent deleted", "Child deleted",
                  "Second.Transform deleted", "Second.StandInComponent deleted", "Second deleted",
                  "Root.Transform deleted", "Root.StandInBehaviour deleted", "Root deleted"}),
              ComponentEvents());
}

TEST_F(ComponentRequirementTest, ADescendantBeingActivatedSurvivesWithItsSubtree)
{
    // The chain is Root, Child, Busy, Below. Destroying Root while Busy is deactivating must spare
    // Busy and what hangs under it.
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* busy = Make("Busy", child);
    GameObject* below = Make("Below", busy);
    Add(*child, kClassStandInComponent);
    Add(*busy, kClassStandInBehaviour);
    Add(*below, kClassStandInComponent);
    const int childID = child->GetInstanceID();

    bool destroyed = false;
    StandInCallback() = [&](Component& self, const std::string& event) {
        if (event != "Deactivate 0" || ObjectClassName(&self) != "StandInBehaviour")
            return;
        StandInCallback() = nullptr;
        destroyed = DestroyObjectChecked(root);
    };
    ComponentEvents().clear();
    ConsoleOutput console;
    DeactivateGameObject(*busy, kNormalDeactivate);
    const std::string text = console.Text();

    // The call reports success for Root although part of its hierarchy was left alive.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(childID));
    EXPECT_EQ(1u, CountInText(text, Logged("Cannot destroy GameObject while it is being activated or deactivated.", 926)));
    EXPECT_EQ(1u, CountInText(text, Logged("Cannot destroy GameObject while it is being activated or deactivated.", 909)));
    Transform* busyTransform = GetTransformOf(*busy);
    EXPECT_EQ(nullptr, busyTransform->GetParent()) << "detached from the destroyed hierarchy";
    ASSERT_EQ(1, busyTransform->GetChildrenCount());
    EXPECT_EQ(GetTransformOf(*below), busyTransform->GetChild(0));
    // Child is warned because it will be deleted; the two survivors must not hear about a
    // destruction that doesn't happen to them.
    EXPECT_EQ(1, CountOf(ComponentEvents(), "Child.StandInComponent OnBeforeDestroy"));
    EXPECT_EQ(0, CountOf(ComponentEvents(), "Busy.StandInBehaviour OnBeforeDestroy"));
    EXPECT_EQ(0, CountOf(ComponentEvents(), "Below.StandInComponent OnBeforeDestroy"));
    EXPECT_EQ(Vector3f(0, 0, 0), GetTransformOf(*below)->GetPosition());
}

TEST_F(ComponentRequirementTest, MessagesToAllGameObjectsSkipThoseGoneOrMadeDuringTheWalk)
{
    // Run-time instance IDs count down: the game object made last is told first.
    GameObject* late = Make("Late");
    GameObject* victim = Make("Victim");
    // First is told before Victim and Late, so its handler can act before their turn comes.
    GameObject* first = Make("First");
    GameObject* inactive = Make("Inactive", nullptr, false);
    GameObject* sleeper = Make("Sleeper", nullptr, false);
    for (GameObject* g : {late, victim, first, inactive, sleeper})
    {
        auto* receiver = NewObject<TestReceiver>();
        receiver->who = g->GetName();
        AttachComponent(*g, *receiver);
    }
    // Index 1 is the receiver, behind the Transform made by Make. Its handler removes an object
    // still waiting for its turn and wakes one that was inactive when the walk began.
    static_cast<TestReceiver*>(first->GetComponentAtIndex(1))->onMessage = [&](TestReceiver&, const std::string&) {
        DestroyObjectChecked(victim);
        ActivateGameObject(*sleeper);
    };
    Events().clear();
    SendMessageToAllGameObjects(kOnApplicationQuit, kMessageParamNone, 0);
    // Victim is gone before its turn, Inactive stays inactive, and Sleeper was activated too late
    // to be included, which leaves two receivers.
    EXPECT_EQ((Strings{"First OnApplicationQuit", "Late OnApplicationQuit"}), Events());
}

TEST_F(ComponentRequirementTest, TagLookupsAndTheMainCamera)
{
    GameObject* disabled = Make("Off Camera");
    GameObject* main = Make("Main Camera");
    GameObject* player = Make("Player");
    auto* offCamera = static_cast<Behaviour*>(Add(*disabled, kClassCamera));
    Component* camera = Add(*main, kClassCamera);
    // Both cameras get the main camera tag and this one is made first, so CameraGetMain has to
    // skip it for being disabled.
    offCamera->SetEnabled(false);
    disabled->SetTag(kMainCameraTag);
    main->SetTag(kMainCameraTag);
    player->SetTag(kPlayerTag);

    EXPECT_EQ(camera, CameraGetMain());
    EXPECT_EQ(player, GameObjectFindGameObjectWithTag(kPlayerTag));
    std::vector<GameObject*> cameras;
    GameObjectFindGameObjectsWithTag(kMainCameraTag, cameras);
    // The tag lookup, unlike CameraGetMain, doesn't care whether the camera is enabled, so both
    // objects are returned.
    EXPECT_EQ((std::vector<GameObject*>{disabled, main}), cameras);
    // No object made here carries this tag, and the lookup answers with null.
    EXPECT_EQ(nullptr, GameObjectFindGameObjectWithTag(kRespawnTag));

    EXPECT_EQ("Main Camera (VezerEngine.Camera)", ObjectToString(camera));
    EXPECT_EQ("null", ObjectToString(nullptr));
    // A component that is not a script gives null rather than a wrongly typed pointer.
    EXPECT_EQ(nullptr, AsMonoBehaviour(camera));
}

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/BehaviourPassOrder.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "ManagedFieldSerializationTestSupport.h"
#include "ScriptHostTestSupport.h"

namespace
{
// One change made to a behaviour resting in one pass between two neighbours, and the next frame's
// calls of that pass.
struct RestCase
{
    const char* change;
    std::function<void(GameObject&, MonoBehaviour&)> make;
    const char* next;
};

class MonoBehaviourTest : public ScriptHostTest
{
protected:
    void ExpectRestCases(const RestCase* cases, size_t count, const char* neighbour, const char* restingScript, int pass,
                         int alsoResting, const char* resting, const char* inPlace);
    void TearDown() override
    {
        SetStaticBool("LifeRecorder", "disableInAwake", false);
        SetStaticBool("LifeRecorder", "throwInAwake", false);
        SetStaticBool("LifeRecorder", "destroyInAwake", false);
        SetStaticBool("UpdateFailer", "failUpdate", false);
        SetStaticBool("RestingLateRecorder", "restInAwake", false);
        SetStaticString("LifeRecorder", "nextLabel", "");
        ScriptHostTest::TearDown();
    }

    MonoBehaviour* Recorder(GameObject& gameObject, const char* label)
    {
        SetStaticString("LifeRecorder", "nextLabel", label);
        return AddScript(gameObject, Script("LifeRecorder"));
    }
};
}

TEST_F(MonoBehaviourTest, AwakeAndOnEnableComeAtOnceThenStartBeforeTheFirstUpdate)
{
    GameObject& gameObject = NewGameObject();
    MonoBehaviour* behaviour = Recorder(gameObject, "a");
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(TakeJournal(), "a constructed|a Awake|a OnEnable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a Start|a Update|a LateUpdate");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a Update|a LateUpdate");

    behaviour->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), "a OnDisable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "");
    behaviour->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), "a OnEnable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a Update|a LateUpdate") << "Awake and Start run once per instance";

    DestroyObjectChecked(&gameObject);
    EXPECT_EQ(TakeJournal(), "a OnDisable|a OnDestroy");
}

TEST_F(MonoBehaviourTest, BehaviourWithOnlyStartJoinsNoUpdateListAndStartsOnce)
{
    GameObject& gameObject = NewGameObject();
    AddScript(gameObject, Script("StartOnly"));
    EXPECT_EQ(TakeJournal(), "");
    RunFrames(3);
    EXPECT_EQ(TakeJournal(), "StartOnly Start");
}

TEST_F(MonoBehaviourTest, InactiveGameObjectDefersEveryCallUntilItIsActivated)
{
    GameObject& gameObject = NewGameObject("Sleeper", false);
    Recorder(gameObject, "s");
    EXPECT_EQ(TakeJournal(), "s constructed");
    RunFrames(2);
    EXPECT_EQ(TakeJournal(), "");
    SetActiveRecursively(gameObject, true);
    EXPECT_EQ(TakeJournal(), "s Awake|s OnEnable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "s Start|s Update|s LateUpdate");
    SetActiveRecursively(gameObject, false);
    EXPECT_EQ(TakeJournal(), "s OnDisable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "");
}

// Disabling an awoken behaviour calls its OnDisable, as any disabling does.
TEST_F(MonoBehaviourTest, DisablingItselfInAwakeStopsBeforeOnEnableAndStart)
{
    SetStaticBool("LifeRecorder", "disableInAwake", true);
    GameObject& gameObject = NewGameObject();
    MonoBehaviour* behaviour = Recorder(gameObject, "d");
    EXPECT_EQ(TakeJournal(), "d constructed|d Awake|d OnDisable");
    EXPECT_FALSE(behaviour->GetEnabled());
    RunFrames(2);
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(MonoBehaviourTest, ExceptionInAwakeIsLoggedWithTheBehaviourAndDisablesIt)
{
    SetStaticBool("LifeRecorder", "throwInAwake", true);
    GameObject& gameObject = NewGameObject();
    ConsoleOutput console;
    MonoBehaviour* behaviour = Recorder(gameObject, "t");
    EXPECT_NE(console.Text().find("InvalidOperationException: awake failed"), std::string::npos) << console.Text();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_EQ(TakeJournal(), "t constructed|t Awake|t OnDisable");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "");
}

// Once an Update has run without failing it is called through the runtime's unmanaged thunk. An
// exception from it is logged exactly as one through the runtime's invoke (message, trace, script
// location), the pass goes on to the next behaviour, and the failing one is called again next frame.
TEST_F(MonoBehaviourTest, ExceptionInUpdateThroughTheThunkIsLoggedLikeOneThroughTheInvokeAndThePassGoesOn)
{
    const char source[] = "Managed/VezerTests/ScriptHostScripts.cs";
    const int line = SourceLineOf(source, "// update-fail-line");
    ASSERT_GT(line, 0);
    MonoBehaviour* failing = AddScript(NewGameObject(), Script("UpdateFailer"));
    MonoBehaviour* next = AddScript(NewGameObject(), Script("TableBase"));
    ASSERT_NE(failing, nullptr);
    ASSERT_NE(next, nullptr);
    SetLabel(*failing, "f");
    SetLabel(*next, "n");
    ScriptingMethod* update = failing->GetMethod(kUpdateMessage);
    ASSERT_NE(update, nullptr);
    ForgetThunks(*update);

    SetStaticBool("UpdateFailer", "failUpdate", true);
    std::string throughInvoke;
    {
        ConsoleOutput console;
        RunFrames(1);
        throughInvoke = console.Text();
    }
    EXPECT_EQ(TakeJournal(), "n base Update");
    EXPECT_EQ(update->thunk.load(), nullptr) << "a failed first call keeps the invoke";

    SetStaticBool("UpdateFailer", "failUpdate", false);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "f Update|n base Update");
    ASSERT_NE(update->thunk.load(), nullptr);

    SetStaticBool("UpdateFailer", "failUpdate", true);
    std::string throughThunk;
    {
        ConsoleOutput console;
        RunFrames(1);
        throughThunk = console.Text();
    }
    EXPECT_EQ(TakeJournal(), "n base Update");
    EXPECT_EQ(throughThunk, throughInvoke);
    EXPECT_EQ(throughThunk.rfind("InvalidOperationException: f update failed\n", 0), 0u) << throughThunk;
    const std::string location = "(Filename: " + std::string(VEZER_SOURCE_DIR) + "/" + source + " Line: " + std::to_string(line) + ")";
    EXPECT_NE(throughThunk.find(location), std::string::npos) << throughThunk;

    SetStaticBool("UpdateFailer", "failUpdate", false);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "f Update|n base Update");
}

// The behaviour is gone after its own Awake: nothing else is called and nothing touches it.
TEST_F(MonoBehaviourTest, BehaviourDestroyingItselfInAwakeEndsItsSequence)
{
    SetStaticBool("LifeRecorder", "destroyInAwake", true);
    GameObject& gameObject = NewGameObject();
    std::string error;
    SetStaticString("LifeRecorder", "nextLabel", "x");
    EXPECT_EQ(AddComponentToGameObject(gameObject, kClassMonoBehaviour, Script("LifeRecorder"), &error), nullptr);
    const std::string journal = TakeJournal();
    EXPECT_EQ(journal.find("OnEnable"), std::string::npos) << journal;
    EXPECT_NE(journal.find("x Awake"), std::string::npos) << journal;
    EXPECT_NE(journal.find("x OnDestroy"), std::string::npos) << journal;
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(MonoBehaviourTest, UpdatesRunInTheOrderOfTheScriptsExecutionOrder)
{
    MonoScript* late = NewScript("TableBase");
    MonoScript* early = NewScript("TableBase");
    late->SetExecutionOrder(10);
    early->SetExecutionOrder(-10);
    GameObject& gameObject = NewGameObject();
    SetLabel(*AddScript(gameObject, late), "late");
    SetLabel(*AddScript(gameObject, early), "early");
    SetLabel(*AddScript(gameObject, Script("TableDerivedWithUpdate")), "default");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "early base Update|default derived Update|late base Update");
}

// For each case: a fresh object with neighbour, resting script, neighbour (labelled a, b, c); b
// takes its rest in pass (and in alsoResting, unless -1) in its first frame, the pass goes by it
// for two more, then the change is made.
void MonoBehaviourTest::ExpectRestCases(const RestCase* cases, size_t count, const char* neighbour, const char* restingScript,
                                        int pass, int alsoResting, const char* resting, const char* inPlace)
{
    for (const RestCase* c = cases; c != cases + count; ++c)
    {
        SCOPED_TRACE(c->change);
        GameObject& own = NewGameObject();
        SetLabel(*AddScript(own, Script(neighbour)), "a");
        MonoBehaviour* b = AddScript(own, Script(restingScript));
        ASSERT_NE(b, nullptr);
        SetLabel(*b, "b");
        SetLabel(*AddScript(own, Script(neighbour)), "c");
        RunFrames(1);
        EXPECT_EQ(TakeJournal(), inPlace);
        EXPECT_TRUE(b->IsResting(pass));
        if (alsoResting >= 0)
            EXPECT_TRUE(b->IsResting(alsoResting));
        RunFrames(2);
        EXPECT_EQ(TakeJournal(), std::string(resting) + "|" + resting);
        c->make(own, *b);
        TakeJournal();
        RunFrames(1);
        EXPECT_EQ(TakeJournal(), c->next);
        DestroyObjectChecked(&own);
        TakeJournal();
    }
}

// A behaviour whose Update rests between two others: the pass goes by it without a call until
// what it waits on changes, then calls it in its place again (one enabled again joins the pass at
// its end, as any does).
TEST_F(MonoBehaviourTest, ARestingUpdateIsPassedOverInItsPlaceUntilWhatItWaitsOnChanges)
{
    GameObject& other = NewGameObject("Other");
    const char* const resting = "a base Update|c base Update";
    const char* const inPlace = "a base Update|b Update|c base Update";
    const RestCase cases[] = {
        {"nothing", [](GameObject&, MonoBehaviour&) {}, resting},
        {"another transform written", [&](GameObject&, MonoBehaviour&) { GetTransformOf(other)->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f)); }, resting},
        {"its transform written", [](GameObject& own, MonoBehaviour&) { GetTransformOf(own)->SetLocalPosition(Vector3f(0.0f, 2.0f, 0.0f)); }, inPlace},
        {"a layer written", [&](GameObject&, MonoBehaviour&) { other.SetLayer(3); }, inPlace},
        {"an object linked and destroyed", [&](GameObject&, MonoBehaviour& b) { CallMethodOf(b, "LinkAnObject"); }, inPlace},
        {"woken by the script", [&](GameObject&, MonoBehaviour& b) { CallMethodOf(b, "Wake"); }, inPlace},
        {"disabled and enabled", [](GameObject&, MonoBehaviour& b) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         }, "a base Update|c base Update|b Update"},
    };
    ExpectRestCases(cases, std::size(cases), "TableBase", "RestingRecorder", kUpdateMessage, -1, resting, inPlace);
}

// Once a pass found a rest until changed standing through a whole frame, the next passes go along
// their order past the resting behaviour without reading it, as past a rest until woken; a write of
// what the rest waits on sends the pass along the list again, which calls it in its place.
TEST_F(MonoBehaviourTest, APassGoesByAStandingRestUntilChangedAlongItsOrder)
{
    GameObject& own = NewGameObject();
    SetLabel(*AddScript(own, Script("TableBase")), "a");
    MonoBehaviour* b = AddScript(own, Script("RestingRecorder"));
    ASSERT_NE(b, nullptr);
    SetLabel(*b, "b");
    SetLabel(*AddScript(own, Script("TableBase")), "c");
    RunFrames(3);
    TakeJournal();
    const uint64_t before = BehaviourPassOrder::Walk::GetVisitsInOrder();
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a base Update|c base Update");
    // a and c alone, in the Update pass and in the LateUpdate pass (their class has an empty one).
    EXPECT_EQ(BehaviourPassOrder::Walk::GetVisitsInOrder() - before, 4u);
    GetTransformOf(own)->SetLocalPosition(Vector3f(0.0f, 2.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a base Update|b Update|c base Update");
    DestroyObjectChecked(&own);
    TakeJournal();
}

// A behaviour whose LateUpdate rests until woken between two others: the LateUpdate pass goes by
// it without a call whatever else changes, its Update's rest and wake included, until the script
// wakes it; then it is called in its place again.
TEST_F(MonoBehaviourTest, ARestingLateUpdateIsPassedOverInItsPlaceUntilWoken)
{
    GameObject& other = NewGameObject("Other");
    const char* const resting = "a LateUpdate|c LateUpdate";
    const char* const inPlace = "a LateUpdate|b LateUpdate|c LateUpdate";
    const RestCase cases[] = {
        {"nothing", [](GameObject&, MonoBehaviour&) {}, resting},
        {"its transform written", [](GameObject& own, MonoBehaviour&) { GetTransformOf(own)->SetLocalPosition(Vector3f(0.0f, 2.0f, 0.0f)); }, resting},
        {"a layer written", [&](GameObject&, MonoBehaviour&) { other.SetLayer(3); }, resting},
        {"an object linked and destroyed", [&](GameObject&, MonoBehaviour& b) { CallMethodOf(b, "LinkAnObject"); }, resting},
        {"its Update woken", [&](GameObject&, MonoBehaviour& b) { CallMethodOf(b, "WakeOnlyUpdate"); }, resting},
        {"woken by the script", [&](GameObject&, MonoBehaviour& b) { CallMethodOf(b, "Wake"); }, inPlace},
        {"disabled and enabled", [](GameObject&, MonoBehaviour& b) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         }, "a LateUpdate|c LateUpdate|b LateUpdate"},
    };
    ExpectRestCases(cases, std::size(cases), "LateRecorder", "RestingLateRecorder", kLateUpdateMessage, kUpdateMessage, resting, inPlace);
}

// A rest asked before the first start is not taken: the pass's call runs the start and the method.
TEST_F(MonoBehaviourTest, ARestAskedBeforeTheFirstStartIsNotTaken)
{
    SetStaticBool("RestingLateRecorder", "restInAwake", true);
    GameObject& own = NewGameObject();
    MonoBehaviour* b = AddScript(own, Script("RestingLateRecorder"));
    ASSERT_NE(b, nullptr);
    SetLabel(*b, "b");
    EXPECT_FALSE(b->IsResting(kLateUpdateMessage));
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "b LateUpdate");
    EXPECT_TRUE(b->IsResting(kLateUpdateMessage));
}

TEST_F(MonoBehaviourTest, UnusableScriptsWarnAndLeaveAComponentWithoutInstance)
{
    const struct
    {
        const char* className;
        const char* nameSpace;
        const char* warning;
    } cases[] = {
        {"NoSuchClass", "VezerTests", "The class defined in script file named 'Broken.cs' does not match the file name!"},
        {"TableAbstract", "VezerTests", "The class in script file named 'TableAbstract' is abstract. Change script to be not abstract!"},
        {"TablePlainClass", "VezerTests", "The class defined in the script file named 'Broken.cs' is not derived from MonoBehaviour or ScriptableObject!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        auto* script = static_cast<MonoScript*>(CreateObjectOfClass(kClassMonoScript, 0, kMemBaseObject, kCreateObjectDefault));
        script->SetName("Broken.cs");
        script->SetNames(c.className, c.nameSpace, "VezerTests.dll");
        script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        auto* behaviour = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
        ConsoleOutput console;
        behaviour->AssignScript(script->GetInstanceID());
        EXPECT_NE(console.Text().find(c.warning), std::string::npos) << console.Text();
        EXPECT_EQ(behaviour->GetInstance(), nullptr);
        EXPECT_EQ(behaviour->GetMethod(kUpdateMessage), nullptr);
        EXPECT_EQ(behaviour->GetWantedMessageFlags(), 0u);
        DestroyObjectNow(behaviour);
        DestroyObjectNow(script);
    }

    auto* behaviour = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    ConsoleOutput console;
    behaviour->AssignScript(0);
    behaviour->AssignScript(12345678);
    EXPECT_EQ(console.Count("The referenced script on this Behaviour is missing!"), 2);
    DestroyObjectNow(behaviour);
}

TEST_F(MonoBehaviourTest, ScriptableObjectBehaviourAwakesAndEnablesWithoutGameObject)
{
    MonoBehaviour* asset = NewUnattachedBehaviour(Script("TableAsset"));
    EXPECT_EQ(asset->GetScriptType(), kScriptTypeScriptableObjectDerived);
    EXPECT_EQ(TakeJournal(), "asset Awake|asset OnEnable");
    EXPECT_TRUE(asset->WillUnloadScriptableObject());
    EXPECT_EQ(TakeJournal(), "asset OnDisable");
    DestroyObjectChecked(asset);
    EXPECT_EQ(TakeJournal(), "asset OnDisable|asset OnDestroy");
}

TEST_F(MonoBehaviourTest, ReadBehaviourBindsItsScriptAndTakesItsFields)
{
    GameObject& gameObject = NewGameObject();
    MonoBehaviour* original = AddScript(gameObject, Script("TableBase"));
    SetLabel(*original, "stored");
    dynamic_array<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*original, buffer, kTransferObjectCopy));

    auto* copy = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, kTransferObjectCopy));
    EXPECT_EQ(copy->GetScriptInstanceID(), Script("TableBase")->GetInstanceID());
    EXPECT_EQ(copy->GetClass(), TestClass("TableBase"));
    ASSERT_NE(copy->GetInstance(), nullptr);
    EXPECT_EQ(ManagedWrapperToObject(copy->GetInstance()), copy);
    CallMethodOf(*copy, "Update");
    EXPECT_EQ(TakeJournal(), "stored base Update");
    DestroyObjectNow(copy);
}

TEST_F(MonoBehaviourTest, CloneOfAGameObjectGetsTheScriptAndItsFieldValues)
{
    GameObject& gameObject = NewGameObject("Original");
    SetLabel(*AddScript(gameObject, Script("TableBase")), "cloned");
    auto* clone = DynamicObjectCast<GameObject>(CloneObject(gameObject));
    ASSERT_NE(clone, nullptr);
    auto* behaviour = DynamicObjectCast<MonoBehaviour>(GetComponentExact(*clone, kClassMonoBehaviour));
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetClass(), TestClass("TableBase"));
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "cloned base Update|cloned base Update");
    DestroyObjectChecked(clone);
}

// A clone copies the template's script fields as they are when it is made: a template changed after
// its first clone clones as changed, and the first clone keeps what it was given. Classes with plain,
// engine value, enumeration and nested fields.
TEST_F(MonoBehaviourTest, ATemplateChangedAfterItsFirstCloneClonesAsChanged)
{
    const struct
    {
        const char* script;
        std::function<void(MonoObject*)> change;
    } cases[] = {
        {"WorkedExample",
         [](MonoObject* instance) {
             FieldValue<int32_t>(instance, "number") = 9;
             (&FieldValue<float>(instance, "position"))[1] = -2.0f;
             FieldValue<float>(instance, "ratio") = 0.25f;
         }},
        {"ValueFields",
         [](MonoObject* instance) {
             FieldValue<float>(instance, "v3") = 30.0f;
             FieldValue<float>(instance, "tint") = 0.125f;
             FieldValue<int32_t>(instance, "layers") = 0x0F;
             FieldValue<uint8_t>(instance, "byteEnum") = 0;
         }},
        {"NestedFields",
         [](MonoObject* instance) {
             MonoObject* inner = ObjectField(instance, "inner");
             ASSERT_NE(inner, nullptr);
             FieldValue<int32_t>(inner, "x") = 42;
         }},
    };
    auto fieldsOf = [](GameObject& gameObject) {
        auto* behaviour = DynamicObjectCast<MonoBehaviour>(GetComponentExact(gameObject, kClassMonoBehaviour));
        return behaviour != nullptr && behaviour->GetInstance() != nullptr ? HexOf(WriteScriptFields(behaviour->GetInstance())) : std::string();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        GameObject& original = NewGameObject("Template");
        MonoBehaviour* behaviour = AddScript(original, Script(c.script));
        ASSERT_NE(behaviour, nullptr);
        const std::string given = fieldsOf(original);
        ASSERT_FALSE(given.empty());
        auto* first = DynamicObjectCast<GameObject>(CloneObject(original));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(fieldsOf(*first), given);

        c.change(behaviour->GetInstance());
        const std::string changed = fieldsOf(original);
        EXPECT_NE(changed, given);
        auto* second = DynamicObjectCast<GameObject>(CloneObject(original));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(fieldsOf(*second), changed);
        EXPECT_EQ(fieldsOf(*first), given);
        DestroyObjectChecked(second);
        DestroyObjectChecked(first);
        DestroyObjectChecked(&original);
    }
}

// Every behaviour made of a script class runs that class's parameterless constructor once, added or
// cloned, the classes taken in turn so that each one's must be its own.
TEST_F(MonoBehaviourTest, EachBehaviourMadeRunsItsOwnClassesConstructor)
{
    const struct
    {
        const char* script;
        const char* journal;
    } cases[] = {
        {"ConstructedBehaviour", "base constructor"},
        {"ConstructedBehaviourDerived", "base constructor|derived constructor"},
        {"ConstructedBehaviourInherited", "base constructor"},
        {"BehaviourConstructedWithArgument", ""},
        {"ConstructedBehaviourDerived", "base constructor|derived constructor"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        GameObject& gameObject = NewGameObject("Original");
        ASSERT_NE(AddScript(gameObject, Script(c.script)), nullptr);
        EXPECT_EQ(TakeJournal(), c.journal);
        auto* clone = DynamicObjectCast<GameObject>(CloneObject(gameObject));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(TakeJournal(), c.journal);
        DestroyObjectChecked(clone);
        DestroyObjectChecked(&gameObject);
    }
}

// The host keeps each script class's required classes: asked in turn over classes with one, several,
// inherited and no requirements, in both orders, both fresh after the type registry was cleared (which
// drops what it kept) and kept, each class gets the names its own managed query gives, in its order.
TEST_F(MonoBehaviourTest, RequiredTypesOfEachScriptClassAreItsOwnEveryTimeAsked)
{
    struct Case
    {
        const char* script;
        const char* required;
    };
    const Case cases[] = {{"NeedsLamp", "TestLamp"}, {"NeedsLampDerived", "TestLamp"},          {"StartOnly", ""},
                          {"NeedsOne", "Camera"},    {"NeedsMoreBelow", "Light Camera Camera"}, {"NeedsNothing", ""}};
    auto names = [](const std::vector<ScriptingClassPtr>& types) {
        std::string text;
        for (ScriptingClassPtr type : types)
            text += (text.empty() ? "" : " ") + std::string(GetScriptingHost().GetClassName(type));
        return text;
    };
    auto queried = [&](MonoClass* klass) {
        std::vector<ScriptingClassPtr> types;
        MonoArray* array = GetRequiredComponentsOfClass(klass);
        for (int i = 0; array != nullptr && i < int(mono_array_length(array)); ++i)
            if (MonoReflectionType* type = mono_array_get(array, MonoReflectionType*, i))
                types.push_back(ScriptingClassOf(GetScriptingManager()->GetTypeRegistry().SystemTypeToScriptClass(type)));
        return names(types);
    };
    for (int round = 0; round < 4; ++round)
    {
        if (round % 2 == 0)
            GetScriptingManager()->GetTypeRegistry().Clear();
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const bool reversed = round == 1 || round == 2;
            const Case& c = cases[reversed ? std::size(cases) - 1 - i : i];
            SCOPED_TRACE(testing::Message() << c.script << ", round " << round);
            MonoClass* klass = TestClass(c.script);
            ASSERT_NE(klass, nullptr);
            const bool keptBefore = GetScriptingManager()->GetTypeRegistry().FindRequiredClasses(klass) != nullptr;
            EXPECT_EQ(keptBefore, round % 2 == 1) << "kept once asked, dropped with the registry's classes";
            std::vector<ScriptingClassPtr> types{ScriptingClassOf(klass)};
            GetScriptingHost().GetRequiredTypes(ScriptingClassOf(klass), types);
            EXPECT_EQ(names(types), c.required);
            EXPECT_EQ(names(types), queried(klass));
        }
    }
}

namespace
{
// Script, engine and core classes and interfaces, some deriving from others.
const std::pair<const char*, const char*> kRegistryTestClassNames[] = {
    {"VezerTests", "NeedsLamp"},         {"VezerTests", "NeedsLampDerived"}, {"VezerTests", "StartOnly"},
    {"VezerEngine", "MonoBehaviour"},    {"VezerEngine", "Behaviour"},       {"VezerEngine", "Component"},
    {"VezerEngine", "YieldInstruction"}, {"VezerEngine", "WaitForSeconds"},  {"System", "Object"},
    {"System", "String"},                {"System", "IComparable"},          {"System", "IDisposable"},
    {"System.Collections", "ArrayList"}, {"System.Collections", "IList"},    {"System.Collections", "IEnumerable"}};

// Those classes, then the arrays of each (so more of them, and more pairs, than the registry keeps).
std::vector<MonoClass*> RegistryTestClasses()
{
    std::vector<MonoClass*> classes;
    for (const auto& [nameSpace, name] : kRegistryTestClassNames)
        if (MonoClass* klass = GetScriptingManager()->GetTypeRegistry().FindScriptClassByNames(nameSpace, name))
            classes.push_back(klass);
    for (size_t i = 0, count = classes.size(); i < count; ++i)
        classes.push_back(mono_array_class_get(classes[i], 1));
    return classes;
}
} // namespace

// The component queries ask the registry for the class of a System.Type over and over: the types
// of those classes asked in turn, fresh and kept, must each give their own class.
TEST_F(MonoBehaviourTest, EverySystemTypeGivesItsOwnClassEveryTimeAsked)
{
    const std::vector<MonoClass*> classes = RegistryTestClasses();
    ASSERT_EQ(classes.size(), 2 * std::size(kRegistryTestClassNames));
    std::vector<MonoReflectionType*> types;
    for (MonoClass* klass : classes)
        types.push_back(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
    ScriptingTypeRegistry& registry = GetScriptingManager()->GetTypeRegistry();
    for (int round = 0; round < 4; ++round)
    {
        if (round % 2 == 0)
            registry.Clear();
        for (size_t n = 0; n < types.size(); ++n)
        {
            const size_t i = round >= 2 ? types.size() - 1 - n : n;
            EXPECT_EQ(registry.SystemTypeToScriptClass(types[i]), classes[i]) << mono_class_get_name(classes[i]) << ", round " << round;
        }
    }
    EXPECT_EQ(registry.SystemTypeToScriptClass(nullptr), nullptr);
}

// The component queries and the coroutines' yields ask the registry whether a class derives from
// another; every pair of those classes asked in turn, fresh and kept, must get the runtime's own
// answer.
TEST_F(MonoBehaviourTest, SubclassAnswersOfEveryPairAreTheRuntimesEveryTimeAsked)
{
    const auto& names = kRegistryTestClassNames;
    ScriptingTypeRegistry& registry = GetScriptingManager()->GetTypeRegistry();
    const std::vector<MonoClass*> classes = RegistryTestClasses();
    ASSERT_EQ(classes.size(), 2 * std::size(names));
    auto named = [&](const char* name) {
        for (size_t i = 0; i < std::size(names); ++i)
            if (std::strcmp(names[i].second, name) == 0)
                return classes[i];
        return static_cast<MonoClass*>(nullptr);
    };
    // The answers the searches rely on, pinned apart from the runtime's.
    const struct
    {
        const char* klass;
        const char* base;
        bool answer;
    } pinned[] = {{"NeedsLampDerived", "NeedsLamp", true}, {"NeedsLamp", "NeedsLampDerived", false}, {"NeedsLamp", "NeedsLamp", true},
                  {"NeedsLamp", "Behaviour", true},        {"StartOnly", "NeedsLamp", false},        {"WaitForSeconds", "YieldInstruction", true},
                  {"YieldInstruction", "WaitForSeconds", false}, {"String", "IComparable", true},   {"String", "IList", false},
                  {"ArrayList", "IList", true},            {"ArrayList", "IDisposable", false},      {"NeedsLamp", "Object", true}};
    for (int round = 0; round < 4; ++round)
    {
        if (round % 2 == 0)
            registry.Clear();
        const bool reversed = round >= 2;
        for (size_t a = 0; a < classes.size(); ++a)
            for (size_t b = 0; b < classes.size(); ++b)
            {
                MonoClass* klass = classes[reversed ? classes.size() - 1 - a : a];
                MonoClass* base = classes[reversed ? classes.size() - 1 - b : b];
                EXPECT_EQ(registry.IsSubclassOf(klass, base), mono_class_is_subclass_of(klass, base, 1) != 0)
                    << mono_class_get_name(klass) << " of " << mono_class_get_name(base) << ", round " << round;
            }
        for (const auto& c : pinned)
            EXPECT_EQ(registry.IsSubclassOf(named(c.klass), named(c.base)), c.answer) << c.klass << " of " << c.base << ", round " << round;
        EXPECT_FALSE(registry.IsSubclassOf(nullptr, classes[0]));
        EXPECT_FALSE(registry.IsSubclassOf(classes[0], nullptr));
    }
}

TEST_F(MonoBehaviourTest, ScriptComponentsAreAddedWithTheirRequirementsAndFoundByScriptClass)
{
    GameObject& gameObject = NewGameObject();
    MonoBehaviour* behaviour = AddScript(gameObject, Script("NeedsLampDerived"));
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(gameObject.GetComponentCount(), 3);
    EXPECT_EQ(gameObject.GetComponentClassIDAtIndex(1), kClassTestLamp) << "the required component comes first";
    EXPECT_EQ(FindComponentByClassOrScript(gameObject, kClassMonoBehaviour, Script("NeedsLamp")), behaviour);
    EXPECT_EQ(FindComponentByClassOrScript(gameObject, kClassMonoBehaviour, Script("LifeRecorder")), nullptr);
    EXPECT_TRUE(ComponentMatchesType(*behaviour, ScriptingClassOf(TestClass("NeedsLamp"))));
    EXPECT_FALSE(ComponentMatchesType(*behaviour, ScriptingClassOf(TestClass("LifeRecorder"))));

    Script("StartOnly");
    Component* byName = AddComponentByName(gameObject, "StartOnly");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(static_cast<MonoBehaviour*>(byName)->GetClass(), TestClass("StartOnly"));
    EXPECT_EQ(ObjectToString(byName), "Test (VezerTests.StartOnly)");
}

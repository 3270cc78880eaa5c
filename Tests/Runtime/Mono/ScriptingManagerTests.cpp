/*
 * Checks the manager's tables between engine class IDs and managed classes, and its set of
 * well-known classes and methods. From ID to class, an engine class without a managed class of its
 * own falls back to its nearest ancestor. In the other direction the manager's map takes exact
 * matches only, while the free function ScriptClassToClassID also climbs the managed base chain.
 * All tests work on the runtime's manager, so the one that empties its slot has to put it back.
 */
#include "MonoTestSupport.h"
#include "Common/ConsoleOutput.h"
#include "Runtime/Scripting/ScriptingManager.h"

#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Common/CountInText.h"

#include <algorithm>

using ScriptingManagerClassMap = ScriptingTest;

TEST_F(ScriptingManagerClassMap, ClassIDsMapToTheirOwnOrTheNearestAncestorsManagedClass)
{
    // An engine class ID and the managed class expected for it. TestHeater has no managed class of
    // its own and so reads as Behaviour.
    struct Case
    {
        int classID;
        const char* managedClass;
    } cases[] = {
        {kClassObject, "Object"},
        {kClassComponent, "Component"},
        {kClassBehaviour, "Behaviour"},
        {kClassMonoBehaviour, "MonoBehaviour"},
        {kClassTestLamp, "TestLamp"},              // its own class, from the second assembly
        {kClassGameObject, "GameObject"},
        {kClassTransform, "Transform"},
        {kClassTestHeater, "Behaviour"},
        {kClassTestNotAnObject, "Component"},      // its namesake does not derive from Object
        {kClassTimeManager, "Object"},
    };
    for (const Case& c : cases)
    {
        MonoClass* klass = runtime->manager->ClassIDToScriptClass(c.classID);
        ASSERT_NE(klass, nullptr) << c.classID;
        EXPECT_STREQ(mono_class_get_namespace(klass), "VezerEngine") << c.classID;
        EXPECT_STREQ(mono_class_get_name(klass), c.managedClass) << c.classID;
        // The exported function must agree with the manager's method for each ID.
        EXPECT_EQ(ClassIDToScriptClassExport(c.classID), klass);
    }
    // An ID past the end of the table gives null instead of reading beyond it.
    EXPECT_EQ(runtime->manager->ClassIDToScriptClass(kClassCount + 5), nullptr);
}

TEST_F(ScriptingManagerClassMap, ReverseMapHoldsExactNameMatchesOnly)
{
    // -1 means no engine class. The fallbacks of the forward map are not reversed: TestHeater maps
    // to Behaviour, but Behaviour maps back to its own ID alone.
    struct Case
    {
        MonoClass* klass;
        int classID;
    } cases[] = {
        {EngineClass("Object"), kClassObject},
        {EngineClass("Component"), kClassComponent},
        {EngineClass("Behaviour"), kClassBehaviour},
        {EngineClass("MonoBehaviour"), kClassMonoBehaviour},
        {TestClass("TestLamp", "VezerEngine"), kClassTestLamp},
        {TestClass("TestNotAnObject", "VezerEngine"), -1},
        {EngineClass("ScriptableObject"), -1},   // no engine class of that name
        {TestClass("UserBehaviour"), -1},
        {mono_get_string_class(), -1},
    };
    for (const Case& c : cases)
    {
        // Stops on a class the test could not find, which might otherwise pass as one of the -1
        // cases.
        ASSERT_NE(c.klass, nullptr);
        EXPECT_EQ(runtime->manager->ScriptClassToClassID(c.klass), c.classID) << mono_class_get_name(c.klass);
    }
}

TEST_F(ScriptingManagerClassMap, ManagedClassesStandForTheFirstEngineClassUpTheirBaseChain)
{
    // Here a class that the exact map does not hold may still get an ID: UserBehaviour is -1 above
    // and MonoBehaviour here. TestNotAnObject, also -1 above, gets its own ID by its name in the
    // engine namespace.
    struct Case
    {
        MonoClass* klass;
        int classID;
    } cases[] = {
        {EngineClass("Object"), kClassObject},
        {EngineClass("Component"), kClassComponent},
        {TestClass("UserBehaviour"), kClassMonoBehaviour},
        {TestClass("UserAsset"), kClassMonoBehaviour},         // ScriptableObject reads as MonoBehaviour
        {EngineClass("ScriptableObject"), kClassMonoBehaviour},
        {TestClass("Transform"), kClassComponent},             // not mapped by name outside the engine namespace
        {TestClass("TestNotAnObject", "VezerEngine"), kClassTestNotAnObject},
        {TestClass("RegistryBase"), -1},
        {mono_get_string_class(), -1},
        {nullptr, -1},
    };
    // Null is a valid question with the answer -1, so the failure text has to avoid asking a null
    // class for its name.
    for (const Case& c : cases)
        EXPECT_EQ(ScriptClassToClassID(c.klass), c.classID) << (c.klass != nullptr ? mono_class_get_name(c.klass) : "null");
}

TEST_F(ScriptingManagerClassMap, RebuildingGivesTheSameTables)
{
    // A copy, because the rebuild below works on the manager's own table.
    const std::vector<MonoClass*> before = runtime->manager->GetClassTable();
    runtime->manager->RebuildClassIDTable();
    EXPECT_EQ(runtime->manager->GetClassTable(), before);
    // One entry per class ID up to the highest registered one (the engine's light probe group).
    EXPECT_EQ(runtime->manager->GetClassTable().size(), size_t(std::max<int>(kClassTestNotAnObject, kClassLightProbeGroup) + 1));
    // The reverse map has to survive the rebuild too.
    EXPECT_EQ(runtime->manager->ScriptClassToClassID(EngineClass("Component")), kClassComponent);
}

TEST_F(ScriptingManagerClassMap, ExactClassMustDeriveFromTheBase)
{
    EXPECT_EQ(ExactScriptClassForClassID(kClassBehaviour, EngineClass("Component")), EngineClass("Behaviour"));
    // The order matters: Component is the base of Behaviour and does not derive from it.
    EXPECT_EQ(ExactScriptClassForClassID(kClassComponent, EngineClass("Behaviour")), nullptr);
    EXPECT_EQ(ExactScriptClassForClassID(kClassTransform, EngineClass("Behaviour")), nullptr);
    // ClassIDToScriptClass would fall back to Object for this ID; the exact form does not fall
    // back.
    EXPECT_EQ(ExactScriptClassForClassID(kClassTimeManager, EngineClass("Object")), nullptr) << "no managed namesake";
}

TEST_F(ScriptingManagerClassMap, NewObjectOfClassRunsNoConstructor)
{
    MonoClass* klass = TestClass("Constructed");
    MonoObject* object = runtime->manager->NewObjectOfClass(klass);
    ASSERT_NE(object, nullptr);
    // Starts at -1 so that the 0 read below must come from the object's zeroed memory. The
    // constructor would have left 42.
    int value = -1;
    mono_field_get_value(object, mono_class_get_field_from_name(klass, "value"), &value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(runtime->manager->NewObjectOfClass(nullptr), nullptr);
}

TEST_F(ScriptingManagerClassMap, GetScriptingManagerIsTheManagerInSlotFive)
{
    EXPECT_EQ(GetScriptingManager(), runtime->manager);
    // The getter reads the slot on each call, so emptying it takes effect at once.
    SetManagerInSlot(kMonoManagerSlot, nullptr);
    EXPECT_EQ(GetScriptingManager(), nullptr);
    // Puts the manager back for whatever asks for it later. The checks before this are EXPECTs, so
    // a failing one does not skip the restore.
    SetManagerInSlot(kMonoManagerSlot, runtime->manager);
    EXPECT_EQ(GetScriptingManager(), runtime->manager);
}

using WellKnownClasses = ScriptingTest;

TEST_F(WellKnownClasses, EngineHelpersAndCoreClassesAreFound)
{
    // Engine classes are compared with a look-up by name, core classes with what the runtime
    // itself reports.
    const WellKnownScriptClasses& known = runtime->manager->GetWellKnownClasses();
    EXPECT_EQ(known.monoBehaviour, EngineClass("MonoBehaviour"));
    EXPECT_EQ(known.object, EngineClass("Object"));
    EXPECT_EQ(known.coroutine, EngineClass("Coroutine"));
    EXPECT_EQ(known.waitForSeconds, EngineClass("WaitForSeconds"));
    EXPECT_EQ(known.serializeField, EngineClass("SerializeField"));
    EXPECT_EQ(known.hideInInspector, EngineClass("HideInInspector"));
    EXPECT_EQ(known.systemEnum, mono_get_enum_class());
    EXPECT_EQ(known.systemInt32, mono_get_int32_class());
    // An ASSERT, since the element class and rank are read from it next.
    ASSERT_NE(known.floatSingleArray, nullptr);
    EXPECT_EQ(mono_class_get_element_class(known.floatSingleArray), mono_get_single_class());
    EXPECT_EQ(mono_class_get_rank(known.floatSingleArray), 1);
    ASSERT_NE(known.extractStringFromExceptionInternal, nullptr);
    EXPECT_STREQ(ScriptMethodName(known.extractStringFromExceptionInternal), "ExtractStringFromExceptionInternal");
    ASSERT_NE(known.iEnumeratorMoveNext, nullptr);
    EXPECT_STREQ(ScriptMethodName(known.iEnumeratorMoveNext), "MoveNext");
    // For these three only presence is checked.
    EXPECT_NE(known.iDisposableDispose, nullptr);
    EXPECT_NE(known.getRequiredComponents, nullptr);
    EXPECT_NE(known.setProjectFolder, nullptr);
}

// Every reported class is in the engine assembly now (the animator's records and the legacy
// particle among them): found and not named; a quiet one that is missing says nothing; a reported
// class that is missing is logged once and left null.
TEST_F(WellKnownClasses, MissingEntriesAreReportedOnceAndLeftNull)
{
    const WellKnownScriptClasses& known = runtime->manager->GetWellKnownClasses();
    // The table is filled before the test body starts, so its messages are read from the text kept
    // by the runtime fixture.
    const std::string& console = runtime->wellKnownConsole;
    EXPECT_NE(known.skeletonBone, nullptr);
    EXPECT_NE(known.humanBone, nullptr);
    EXPECT_NE(known.animatorStateInfo, nullptr);
    EXPECT_NE(known.animatorTransitionInfo, nullptr);
    EXPECT_NE(known.animationInfo, nullptr);
    EXPECT_NE(known.particle, nullptr);
    // The line break in the searched text ends the name, so a longer name that begins with
    // Particle would not be counted.
    for (const char* name : {"SkeletonBone", "HumanBone", "AnimatorStateInfo", "AnimatorTransitionInfo", "AnimationInfo", "Particle"})
        EXPECT_EQ(CountInText(console, std::string("Unable to find type VezerEngine.") + name + "\n"), 0) << name;
    EXPECT_NE(known.beginGUI, nullptr);
    EXPECT_EQ(CountInText(console, "BeginGUI"), 0);
    EXPECT_NE(known.callLogCallback, nullptr);
    EXPECT_EQ(CountInText(console, "CallLogCallback"), 0);
    EXPECT_NE(known.event, nullptr);
    EXPECT_NE(known.guiEvent, nullptr);
    EXPECT_NE(known.raycastHit, nullptr);
    // A quiet entry: the class is missing, the field is null and the console does not mention it.
    EXPECT_EQ(known.raycastHit2D, nullptr);
    EXPECT_EQ(CountInText(console, "RaycastHit2D"), 0);
    EXPECT_EQ(CountInText(console, "CullAllTerrains"), 0);
    EXPECT_EQ(CountInText(console, "GameCenter"), 0);

    // A console of its own for one direct look-up of a reported class, which must log exactly one
    // line and return null.
    ConsoleOutput missing;
    EXPECT_EQ(FindWellKnownClass("NoSuchRecord"), nullptr);
    EXPECT_EQ(CountInText(missing.Text(), "Unable to find type VezerEngine.NoSuchRecord\n"), 1) << missing.Text();
}

// The two value attributes, read back from the declarations they mark in a script.
TEST_F(WellKnownClasses, ValueAttributesKeepWhatTheirDeclarationsGive)
{
    // The comparing is done in managed code; the returned string is checked here, so a failure
    // prints whatever the method listed.
    EXPECT_EQ(InvokeForString("VezerTests.AttributeTable:Mismatches()", nullptr), "");
}

/*
 * Runs a script host of its own inside the shared test runtime and lets each test drive frames of
 * the real player loop by hand. One MonoManager is made on first use and kept; SetUp makes it the
 * current scripting manager and installs the host and a manual clock, and TearDown puts the shared
 * manager back. Game objects, unattached behaviours and NewScript assets are recorded by instance
 * ID and destroyed at the end of the test. Further helpers reach managed instances, methods and
 * static fields through the Mono API.
 */
#include "ScriptHostTestSupport.h"

#include <map>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Shared by all tests of the process and not reset between them: RunFrames adds to it and
// SetRealtimeSinceStartupForTests shifts it.
double gClock = 0.0;
double ManualClock() { return gClock; }

// What the scripts of the tests ask of the engine directly.
void NativeDisable(MonoObject* behaviour)
{
    if (auto* native = DynamicObjectCast<Behaviour>(ManagedWrapperToObject(behaviour)))
        native->SetEnabled(false);
}

void NativeDestroyNow(MonoObject* object) { DestroyObjectChecked(ManagedWrapperToObject(object)); }

#define TEST_ICALL(function) reinterpret_cast<const void*>(&function)
const InternalCallEntry kScriptHostTestCalls[] = {
    // VezerTests.ScriptHostNatives
    {"VezerTests.ScriptHostNatives::Disable", TEST_ICALL(NativeDisable)},
    {"VezerTests.ScriptHostNatives::DestroyNow", TEST_ICALL(NativeDestroyNow)},
};
#undef TEST_ICALL

// Fills the slot only when it is empty, so a manager made for one test serves the following ones
// too. It is reset and woken before it goes into the slot, where other code can find it.
template<class T>
void EnsureManager(int slot)
{
    if (GetManagerInSlot(slot) != nullptr)
        return;
    Object* manager = CreateObjectOfClass(T::kClassID, 0, kMemManager, kCreateObjectDefault);
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(slot, manager);
}
}

namespace
{
std::vector<std::string>& ExtraAssemblies()
{
    // A function-local static is built on first use, so names can be added even from the
    // initialiser of a global in another source file.
    static std::vector<std::string> names;
    return names;
}
}

void AddScriptHostAssemblies(const std::vector<std::string>& names)
{
    ExtraAssemblies().insert(ExtraAssemblies().end(), names.begin(), names.end());
}

MonoManager& ScriptHostManager()
{
    static MonoManager* manager = nullptr;
    if (manager != nullptr)
        return *manager;
    ScriptingTestRuntime& runtime = EnsureScriptingForTests();
    RegisterInternalCallTable(kScriptHostTestCalls);
    manager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
    // The position here is the script image index: SetUp asks for image 0, VezerEngine.dll, and
    // image 2, VezerTests.dll, and added names start at 3. Inserting a name before VezerTests.dll
    // would break that check.
    std::vector<std::string> names = {"VezerEngine.dll", "", "VezerTests.dll"};
    names.insert(names.end(), ExtraAssemblies().begin(), ExtraAssemblies().end());
    manager->SetAssemblyNames(names);
    // The assembly paths are relative to the current directory, the data folder in the player; here
    // the test data folder, whose Managed holds the test assemblies beside links to the player's.
    const std::string directory = GetCurrentDirectory();
    SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/TestData");
    {
        ConsoleOutput quiet;
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
    // The current directory belongs to the whole process, so it is put back as soon as the
    // assemblies are loaded.
    SetCurrentDirectory(directory);
    SetCurrentScriptingManager(runtime.manager);
    return *manager;
}

void ScriptHostTest::SetUp()
{
    ScriptingTest::SetUp();
    if (HasFatalFailure())
        return;
    manager = &ScriptHostManager();
    ASSERT_NE(manager->GetScriptImage(0), nullptr) << "the script host did not load VezerEngine.dll";
    ASSERT_NE(manager->GetScriptImage(2), nullptr) << "the script host did not load VezerTests.dll";
    SetCurrentScriptingManager(manager);
    // The class ID table follows the current manager, so it is rebuilt after each switch, here and
    // in TearDown.
    manager->RebuildClassIDTable();
    InstallScriptingHost();
    // Asked before EnsureManager fills the slot; afterwards the answer would be false every time.
    const bool freshClock = GetManagerInSlot(kTimeManagerSlot) == nullptr;
    EnsureManager<TimeManager>(kTimeManagerSlot);
    EnsureManager<DelayedCallManager>(kDelayedCallManagerSlot);
    SetRealTimeSource(&ManualClock);
    // The clock is shared by the program's tests. A new one holds its first frame and gives the
    // second a nominal step, as a player starting up; take those frames here so that every test,
    // the first or one run alone too, meets a clock that follows the manual clock from its first
    // frame.
    if (freshClock)
    {
        GetTimeManager().Update();
        GetTimeManager().Update();
    }
    TakeJournal();
}

void ScriptHostTest::TearDown()
{
    // Newest first, and looked up by ID because a test may already have destroyed the object; a
    // stored pointer would then dangle, while the lookup gives null.
    for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
    {
        Object* object = FindObjectByInstanceID(*it);
        if (object == nullptr)
            continue;
        if (object->IsDerivedFrom(kClassGameObject))
            DestroyObjectChecked(object, true);
        else
            DestroyObjectNow(object);
    }
    m_Created.clear();
    TakeJournal();
    RemoveScriptingHost();
    SetRealTimeSource(nullptr);
    if (runtime != nullptr && runtime->manager != nullptr)
    {
        SetCurrentScriptingManager(runtime->manager);
        runtime->manager->RebuildClassIDTable();
    }
}

MonoScript* ScriptHostTest::Script(const char* className, const char* nameSpace)
{
    // Keyed by full name, such as "VezerTests.GUIRecorder". These assets are not entered in
    // m_Created, so TearDown leaves them for the next test.
    static std::map<std::string, MonoScript*> scripts;
    const std::string key = std::string(nameSpace) + "." + className;
    auto found = scripts.find(key);
    if (found != scripts.end() && FindObjectByInstanceID(found->second->GetInstanceID()) == found->second)
        return found->second;
    MonoClass* klass = TestClass(className, nameSpace);
    EXPECT_NE(klass, nullptr) << key;
    MonoScript* script = CreateMonoScriptForClass(klass);
    scripts[key] = script;
    return script;
}

MonoScript* ScriptHostTest::NewScript(const char* className, const char* nameSpace)
{
    MonoClass* klass = TestClass(className, nameSpace);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    MonoScript* script = CreateMonoScriptForClass(klass);
    m_Created.push_back(script->GetInstanceID());
    return script;
}

GameObject& ScriptHostTest::NewGameObject(const char* name, bool active)
{
    GameObject& gameObject = CreateGameObjectWithFlags(name, active ? 1 : 0, 0, "Transform", nullptr);
    m_Created.push_back(gameObject.GetInstanceID());
    return gameObject;
}

MonoBehaviour* ScriptHostTest::AddScript(GameObject& gameObject, MonoScript* script)
{
    std::string error;
    Component* component = AddComponentToGameObject(gameObject, kClassMonoBehaviour, script, &error);
    // A refused add shows up here as a non-fatal failure carrying the error text.
    EXPECT_TRUE(error.empty()) << error;
    return DynamicObjectCast<MonoBehaviour>(component);
}

MonoBehaviour* ScriptHostTest::NewUnattachedBehaviour(MonoScript* script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    m_Created.push_back(behaviour->GetInstanceID());
    // The script is assigned before Reset and waking, so both run with it in place. A null script
    // gives ID 0.
    behaviour->AssignScript(script != nullptr ? script->GetInstanceID() : 0);
    behaviour->Reset();
    behaviour->PostReset();
    behaviour->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return behaviour;
}

void ScriptHostTest::RunFrames(int count, double frameSeconds)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves first, so the loop already reads the new time: two frames at the default
        // step advance it by 1/15 s.
        gClock += frameSeconds;
        PlayerLoop(false, true, nullptr);
    }
}

void SetRealtimeSinceStartupForTests(double seconds)
{
    TimeManager& time = GetTimeManager();
    // Shifts the clock by the missing difference: with 5 s on the reading and 100 wanted, gClock
    // grows by 95. SetTime with the unchanged frame time then keeps the jump out of the next
    // frame's step.
    gClock += seconds - time.GetRealtimeSinceStartup();
    time.SetTime(time.GetDynamicTimeHolder().m_CurFrameTime);
}

std::string ScriptHostTest::TakeJournal() { return InvokeForString("VezerTests.Journal:Take()", nullptr); }

void ScriptHostTest::SetLabel(MonoBehaviour& behaviour, const char* label)
{
    MonoObject* instance = behaviour.GetInstance();
    ASSERT_NE(instance, nullptr);
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "label");
    ASSERT_NE(field, nullptr);
    mono_field_set_value(instance, field, mono_string_new(mono_domain_get(), label));
}

int ScriptHostTest::IntField(MonoBehaviour& behaviour, const char* name)
{
    MonoObject* instance = behaviour.GetInstance();
    MonoClassField* field = instance != nullptr ? mono_class_get_field_from_name(mono_object_get_class(instance), name) : nullptr;
    // The answer when there is no instance or no such field.
    int value = -1;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

ScriptingMethod* ScriptHostTest::Method(MonoBehaviour& behaviour, const char* name) { return behaviour.FindMethodByName(name); }

Coroutine* ScriptHostTest::CallMethodOf(MonoBehaviour& behaviour, const char* name, MonoObject* argument)
{
    ScriptingMethod* method = behaviour.FindMethodByName(name);
    EXPECT_NE(method, nullptr) << name;
    return method != nullptr ? behaviour.InvokeMethodOrCoroutine(method, argument) : nullptr;
}

std::string ScriptHostTest::CallForString(MonoBehaviour& behaviour, const char* name)
{
    ScriptingMethod* method = behaviour.FindMethodByName(name);
    EXPECT_NE(method, nullptr) << name;
    MonoObject* exception = nullptr;
    MonoObject* result = method != nullptr ? behaviour.CallMethodWithArgument(method, nullptr, &exception) : nullptr;
    // A script exception is caught and turned into a failure that carries the method name. The
    // result is cast unchecked, so the method must return a string.
    EXPECT_EQ(exception, nullptr) << name;
    return RuntimeUtf8(reinterpret_cast<MonoString*>(result));
}

namespace
{
// vtable is a second result: the static field accessors need it together with the field. It is
// null when the class is missing.
MonoClassField* StaticField(const char* className, const char* field, MonoVTable*& vtable)
{
    MonoClass* klass = TestClass(className);
    vtable = klass != nullptr ? mono_class_vtable(mono_domain_get(), klass) : nullptr;
    // The static initialiser first, so that it does not overwrite what the test sets.
    if (vtable != nullptr)
        mono_runtime_class_init(vtable);
    MonoClassField* found = klass != nullptr ? mono_class_get_field_from_name(klass, field) : nullptr;
    EXPECT_NE(found, nullptr) << className << "." << field;
    return found;
}
}

void SetStaticString(const char* className, const char* field, const char* value)
{
    MonoVTable* vtable = nullptr;
    if (MonoClassField* found = StaticField(className, field, vtable))
        mono_field_static_set_value(vtable, found, mono_string_new(mono_domain_get(), value));
}

void SetStaticBool(const char* className, const char* field, bool value)
{
    MonoVTable* vtable = nullptr;
    // A value field is written from the address of a MonoBoolean, whereas the string above is
    // handed over as the object itself.
    MonoBoolean stored = value ? 1 : 0;
    if (MonoClassField* found = StaticField(className, field, vtable))
        mono_field_static_set_value(vtable, found, &stored);
}

int StaticInt(const char* className, const char* field)
{
    MonoVTable* vtable = nullptr;
    int value = -1;
    if (MonoClassField* found = StaticField(className, field, vtable))
        mono_field_static_get_value(vtable, found, &value);
    return value;
}

/*
 * Brings up one managed runtime for the whole test process and gives tests short ways to call into
 * it. The first EnsureScriptingForTests runs Start, which goes in a fixed order through the object
 * model, the runtime, the internal calls, the manager, the two assemblies and the class tables.
 * The results land in one static ScriptingTestRuntime that the fixture and the class and method
 * helpers share. Calls to managed code go through TestMethod and InvokeStatic, and the typed
 * helpers unpack the result. The native functions at the top are the other direction, called from
 * managed test code.
 */
#include "Common/EngineTestBoot.h"
#include "MonoTestSupport.h"

#include <dlfcn.h>

#include <fstream>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// Only ever counts up, so a test has to compare the values before and after its call.
int gRaiseGuardDestructions = 0;

// Counts its destruction, to show that a raising call still unwinds normally.
struct RaiseGuard
{
    ~RaiseGuard() { ++gRaiseGuardDestructions; }
};

// Gives 0 when there is no native object to ask.
int NativeInstanceIDOfLiveObject(MonoObject* wrapper)
{
    Object* object = RequireNativeObject<Object>(wrapper);
    return object != nullptr ? object->GetInstanceID() : 0;
}

// `kind` picks the raising function. The guard is built before anything is raised, so its count
// shows whether the exception left through this frame with destructors run. The text is passed as
// an argument and never as the format, so percent signs in it are harmless: kind 2 with "x" gives
// "bad value 7: x".
void NativeRaise(int kind, MonoString* text)
{
    RaiseGuard guard;
    const std::string message = ManagedStringToStdString(text);
    switch (kind)
    {
        case 0: RaiseVezerException("%s", message.c_str()); return;
        case 1: RaiseNullReferenceException("%s is missing", message.c_str()); return;
        case 2: RaiseArgumentException("bad value %d: %s", 7, message.c_str()); return;
        case 3: RaiseIndexOutOfRangeException("index %s", message.c_str()); return;
        case 4: RaiseSecurityException("denied %s", message.c_str()); return;
        case 5: RaiseSystemException("InvalidOperationException", "%s", message.c_str()); return;
        case 6: RaiseScriptException("System.IO", "IOException", "io %s", message.c_str()); return;
        case 7: RaiseEmptyNullReferenceException(); return;
        // Any other kind returns normally, and the guard is counted then as well.
        default: return;
    }
}

MonoString* NativeRoundTrip(MonoString* text) { return NewManagedStringFromStdString(ManagedStringToStdString(text)); }

MonoObject* NativeWrapperOf(int instanceID) { return InstanceIDToManagedWrapper(instanceID); }

int NativeAdd(int a, int b) { return a + b; }

extern "C" int VezerTestsNativeAnswer() { return 42; }

#define TEST_ICALL(function) reinterpret_cast<const void*>(&function)
// The cast drops the function's type, so the compiler cannot compare these signatures with the
// managed declarations; change both sides together. The names carry no parameter list.
const InternalCallEntry kTestInternalCalls[] = {
    // VezerTests.NativeCalls
    {"VezerTests.NativeCalls::InstanceIDOfLiveObject", TEST_ICALL(NativeInstanceIDOfLiveObject)},
    {"VezerTests.NativeCalls::Raise", TEST_ICALL(NativeRaise)},
    {"VezerTests.NativeCalls::RoundTrip", TEST_ICALL(NativeRoundTrip)},
    {"VezerTests.NativeCalls::WrapperOf", TEST_ICALL(NativeWrapperOf)},
    {"VezerTests.NativeCalls::Add", TEST_ICALL(NativeAdd)},
};
#undef TEST_ICALL

template<class T>
void RegisterTestClass(int classID, int baseClassID, const char* name)
{
    RegisterObjectClass(classID, baseClassID, name, int(sizeof(T)), &ProduceObject<T>, false);
}

void RegisterMonoTestClasses()
{
    RegisterClassCallbacks(kClassTestLamp, [] { RegisterTestClass<TestLamp>(kClassTestLamp, kClassBehaviour, "TestLamp"); }, nullptr, nullptr,
                           nullptr);
    RegisterClassCallbacks(kClassTestHeater, [] { RegisterTestClass<TestHeater>(kClassTestHeater, kClassBehaviour, "TestHeater"); }, nullptr,
                           nullptr, nullptr);
    // No C++ type of its own stands behind this ID: it borrows Component's size and has no
    // function to produce an object.
    RegisterClassCallbacks(kClassTestNotAnObject, [] {
        RegisterObjectClass(kClassTestNotAnObject, kClassComponent, "TestNotAnObject", int(sizeof(Component)), nullptr, false);
    }, nullptr, nullptr, nullptr);
}

void StartObjectModel()
{
    StartObjectModelForTests([] {
        RegisterScriptingClasses();
        RegisterMonoTestClasses();
    });
}

// Fills `runtime` as it goes. If the runtime does not start, it returns early with the domain,
// manager and images still null, and ScriptingTest::SetUp turns that into a failure.
void Start(ScriptingTestRuntime& runtime)
{
    StartObjectModel();

    runtime.managedFolder = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
    runtime.testManagedFolder = std::string(VEZER_BUILD_DIR) + "/TestData/Managed";
    runtime.secondRuntimePath = std::string(VEZER_SOURCE_DIR) + "/Tests/Runtime/Mono";
    MonoRegisterNativeSymbol("VezerTestsNativeAnswer", reinterpret_cast<const void*>(&VezerTestsNativeAnswer));
    {
        ConsoleOutput console;
        const char* argv[] = {""};
        // The callback below captures nothing, so it reaches the record through this static
        // pointer, which must be set before the callback is installed.
        static ScriptingTestRuntime* recording = nullptr;
        recording = &runtime;
        SetScriptingRuntimeCoreLoadedCallback([] {
            // Every call is counted, but only the first, which sees 0, goes on to record what it
            // found.
            if (recording->coreLoadedCalls++ > 0)
                return;
            recording->coreLoadedWithinStart = GetScriptingRootDomain() == nullptr;
            const std::string image = recording->managedFolder + "/mscorlib.dll.so";
            // RTLD_NOLOAD gives a handle only if the image is already in the process, so the probe
            // cannot cause what it tests for. A handle obtained this way still adds a reference,
            // which the dlclose gives back.
            void* loaded = dlopen(image.c_str(), RTLD_LAZY | RTLD_NOLOAD);
            recording->coreLoadedWithItsNativeImage = loaded != nullptr;
            if (loaded != nullptr)
                dlclose(loaded);
        });
        runtime.started = InitializeScriptingRuntime({runtime.managedFolder, runtime.secondRuntimePath}, runtime.managedFolder, 1, argv);
        SetScriptingRuntimeCoreLoadedCallback(nullptr);
        if (runtime.started)
        {
            SetScriptingHost(&GetMonoScriptingHost());
            RegisterStrippedInternalCalls();
        }
        // Read while `console` still exists, and also after a failed start, so the output is there
        // to explain it.
        runtime.startConsole = console.Text();
    }
    if (!runtime.started)
        return;
    runtime.domain = GetScriptingRootDomain();
    // Has to come before managed code calls these methods, since Mono raises an exception for an
    // internal call it cannot resolve.
    RegisterInternalCallTable(kTestInternalCalls);

    // The memory comes from the engine's allocator with the type's own alignment and the object is
    // built in place, so a plain delete would not match it.
    void* memory = VEZER_MALLOC_ALIGNED(kMemManager, sizeof(TestScriptingManager), alignof(TestScriptingManager));
    runtime.manager = new (memory) TestScriptingManager(kMemManager, kCreateObjectDefault);
    ConfigureScriptingSecurity();
    {
        ConsoleOutput console;
        // The indexes 0 and 1 follow from the order of the two loads. They hold even if the first
        // fails, because LoadAssembly adds an entry either way.
        if (runtime.manager->LoadAssembly(runtime.managedFolder + "/VezerEngine.dll"))
            runtime.engineImage = runtime.manager->GetImage(0);
        if (runtime.manager->LoadAssembly(runtime.testManagedFolder + "/VezerTests.dll"))
            runtime.testImage = runtime.manager->GetImage(1);
        // Needs both images in place: the managed class of TestLamp, for one, is in
        // VezerTests.dll.
        runtime.manager->RebuildClassIDTable();
        LookUpWellKnownScriptClasses(runtime.manager->GetWellKnownClasses());
        runtime.wellKnownConsole = console.Text();
    }
}
}

// Hands itself to the base as the type provider. m_Images does not exist yet while the base is
// being constructed, so FindClass must not be called from there.
TestScriptingManager::TestScriptingManager(MemoryLabel label, ObjectCreationMode mode)
    : ScriptingManager(label, mode, this, new ScriptingMethodFactory_Mono())
{
}

// Withdraws the published table in the destructor's body, while m_VTables is still alive; members
// are destroyed after it.
TestScriptingManager::~TestScriptingManager() { PublishManagedClassVTables(nullptr, 0); }

// The core library comes first, so its class wins over one of the same full name in a loaded
// assembly. Entries left null by a failed load are skipped.
MonoClass* TestScriptingManager::FindClass(const char* nameSpace, const char* name)
{
    if (MonoClass* klass = mono_class_from_name(mono_get_corlib(), nameSpace, name))
        return klass;
    for (MonoImage* image : m_Images)
    {
        if (MonoClass* klass = image != nullptr ? mono_class_from_name(image, nameSpace, name) : nullptr)
            return klass;
    }
    return nullptr;
}

// The base call must come first, as it fills the class table read here. The vtables are indexed by
// class ID, with null for an ID that has no managed class. Publishing comes last because the
// assignment may move the vector's storage.
void TestScriptingManager::RebuildClassIDTable()
{
    ScriptingManager::RebuildClassIDTable();
    m_VTables.assign(GetClassTable().size(), nullptr);
    for (size_t classID = 0; classID < m_VTables.size(); ++classID)
    {
        if (MonoClass* klass = GetClassTable()[classID])
            m_VTables[classID] = mono_class_vtable(mono_domain_get(), klass);
    }
    PublishManagedClassVTables(m_VTables.data(), m_VTables.size());
}

bool TestScriptingManager::LoadAssembly(const std::string& path)
{
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), path.c_str());
    MonoImage* image = assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
    // Added even when null, so that an index always equals the position of its load.
    m_Images.push_back(image);
    return image != nullptr;
}

int TestScriptingManager::GetImageIndex(MonoImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        // Without the null check, a null argument would match the entry of a failed load.
        if (image != nullptr && m_Images[i] == image)
            return int(i);
    }
    return -1;
}

ScriptingTestRuntime& EnsureScriptingForTests()
{
    static ScriptingTestRuntime runtime;
    static bool once = false;
    if (!once)
    {
        // Set before the start and not after its success: a failed start is not tried again, and
        // later tests get the same record with `started` false.
        once = true;
        Start(runtime);
    }
    return runtime;
}

void ScriptingTest::SetUp()
{
    runtime = &EnsureScriptingForTests();
    // A fatal failure in SetUp keeps gtest from running the test's body, so tests may use these
    // without checking them.
    ASSERT_TRUE(runtime->started) << "the runtime did not start from " << runtime->managedFolder;
    ASSERT_NE(runtime->engineImage, nullptr) << "VezerEngine.dll did not load";
    ASSERT_NE(runtime->testImage, nullptr) << "VezerTests.dll did not load";
}

MonoClass* TestClass(const char* name, const char* nameSpace)
{
    return mono_class_from_name(EnsureScriptingForTests().testImage, nameSpace, name);
}

MonoClass* EngineClass(const char* name) { return mono_class_from_name(EnsureScriptingForTests().engineImage, "VezerEngine", name); }

// The `true` says that the description includes the namespace. The description object is freed
// here, while the method belongs to its image and stays valid. Gives null when nothing matches.
MonoMethod* TestMethod(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, EnsureScriptingForTests().testImage);
    mono_method_desc_free(desc);
    return method;
}

MonoObject* InvokeStatic(const char* description, void** arguments)
{
    MonoMethod* method = TestMethod(description);
    EXPECT_NE(method, nullptr) << description;
    if (method == nullptr)
        return nullptr;
    // With a place to put it, the runtime hands a managed exception back here instead of letting
    // it pass through the native frames. A value-type result comes back boxed, which is why the
    // typed helpers unbox it.
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    EXPECT_EQ(exception, nullptr) << description << " threw " << (exception != nullptr ? mono_class_get_name(mono_object_get_class(exception)) : "");
    return exception == nullptr ? result : nullptr;
}

std::string InvokeForString(const char* description, void** arguments)
{
    return RuntimeUtf8(reinterpret_cast<MonoString*>(InvokeStatic(description, arguments)));
}

int InvokeForInt(const char* description, void** arguments)
{
    MonoObject* result = InvokeStatic(description, arguments);
    // Reads the boxed value in place, so the managed method must return a 32-bit int. -1 also
    // stands for a failed call, which InvokeStatic has reported by then.
    return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

bool InvokeForBool(const char* description, void** arguments)
{
    MonoObject* result = InvokeStatic(description, arguments);
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

// The converted buffer belongs to the caller and is freed once copied. The copy ends at the first
// zero character; Utf16Of goes by the length and keeps what follows.
std::string RuntimeUtf8(MonoString* string)
{
    if (string == nullptr)
        return "(null)";
    char* utf8 = mono_string_to_utf8(string);
    std::string text = utf8 != nullptr ? utf8 : "(invalid)";
    mono_free(utf8);
    return text;
}

// Does not accept null. The length counts UTF-16 units, so a character outside the basic plane
// counts as 2.
std::u16string Utf16Of(MonoString* string)
{
    return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(string)), size_t(mono_string_length(string)));
}

// The slots and the next-slot index are cleared together, so that filling starts again from the
// front. These are separate stores, so no other thread may be calling the method meanwhile.
void ForgetThunks(ScriptingMethod& method)
{
    method.thunk.store(nullptr);
    method.argumentThunk.store(nullptr);
    for (std::atomic<const void*>& slot : method.dispatchVTables)
        slot.store(nullptr);
    method.nextDispatchSlot.store(0);
}

// Counts lines from 1. A file that cannot be opened gives -1 just as a missing text does, since
// the first read already fails.
int SourceLineOf(const std::string& relativePath, const std::string& text)
{
    std::ifstream file(std::string(VEZER_SOURCE_DIR) + "/" + relativePath);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.find(text) != std::string::npos)
            return number;
    }
    return -1;
}

Object* NewTestObject(int classID) { return CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault); }

int RaiseGuardDestructions() { return gRaiseGuardDestructions; }

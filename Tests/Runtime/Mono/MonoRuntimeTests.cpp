#include "MonoTestSupport.h"

#include <unistd.h>

#include <cstdlib>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"

using MonoRuntime = ScriptingTest;

TEST_F(MonoRuntime, StartUpPrintsEveryRuntimePathAndTheConfigurationPath)
{
    const std::string expected = "Mono path[0] = '" + runtime->managedFolder + "'\n" + "Mono path[1] = '" + runtime->secondRuntimePath + "'\n" +
                                 "Mono config path = '" + runtime->managedFolder + "'\n";
    EXPECT_EQ(runtime->startConsole.substr(0, expected.size()), expected);
}

// The player opens the GL driver from this callback: it must come once, inside the start, after the
// core's native image (the driver's loading would otherwise hold up that image's).
TEST_F(MonoRuntime, CoreLoadedCallbackRunsOnceInsideTheStartAfterTheCoreNativeImage)
{
    EXPECT_EQ(runtime->coreLoadedCalls, 1);
    EXPECT_TRUE(runtime->coreLoadedWithinStart);
    EXPECT_TRUE(runtime->coreLoadedWithItsNativeImage);
}

TEST(MonoRuntimePaths, JoinWithColonsBetweenNeighboursOnly)
{
    struct Case
    {
        std::vector<std::string> paths;
        const char* joined;
    } cases[] = {
        {{"/p", "/q"}, "/p:/q"},
        {{"/p"}, "/p"},
        {{"/a/", "b", "/c"}, "/a/:b:/c"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinScriptingRuntimePaths(c.paths), c.joined);
}

TEST_F(MonoRuntime, StartsOnlyOncePerProcess)
{
    ConsoleOutput console;
    const char* argv[] = {""};
    EXPECT_FALSE(InitializeScriptingRuntime({runtime->managedFolder}, runtime->managedFolder, 1, argv));
    EXPECT_EQ(GetScriptingRootDomain(), runtime->domain);
}

TEST_F(MonoRuntime, ClassLibrariesComeFromDataManaged)
{
    EXPECT_EQ(std::string(mono_image_get_filename(mono_get_corlib())), runtime->managedFolder + "/mscorlib.dll");
    // Found by name through the assembly search path; the runtime asks whether it is a platform image.
    ConsoleOutput console;
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    MonoAssembly* assembly = mono_assembly_load_with_partial_name("System", &status);
    ASSERT_NE(assembly, nullptr);
    MonoImage* system = mono_assembly_get_image(assembly);
    const std::string path = runtime->managedFolder + "/System.dll";
    EXPECT_EQ(std::string(mono_image_get_filename(system)), path);
    // Unless an earlier test opened it already.
    if (console.Contains("System.dll"))
    {
        EXPECT_TRUE(console.Contains("Platform assembly: " + path + " (this message is harmless)\n")) << console.Text();
    }
}

// The class libraries' native helper is mapped: number formatting needs it.
TEST_F(MonoRuntime, FormatsNumbersThroughTheNativeHelper)
{
    float value = 1.5f;
    MonoObject* boxed = mono_value_box(runtime->domain, mono_get_single_class(), &value);
    MonoObject* exception = nullptr;
    MonoString* text = mono_object_to_string(boxed, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(RuntimeUtf8(text), "1.5");
}

TEST_F(MonoRuntime, IsPlatformAssemblyComparesTheParentFolderWithEachRuntimePath)
{
    struct Case
    {
        std::string path;
        bool platform;
    } cases[] = {
        {runtime->managedFolder + "/Foo.dll", true},
        {runtime->secondRuntimePath + "/Bar.dll", true},
        {runtime->managedFolder + "/Sub/Foo.dll", false},
        {runtime->managedFolder + "Foo.dll", false},
        {"C:\\x\\Managed\\Foo.dll", false},
        {"Foo.dll", false},
    };
    for (const Case& c : cases)
    {
        ConsoleOutput console;
        const bool platform = IsPlatformAssembly(c.path.c_str());
        const std::string line = std::string(c.platform ? "Platform assembly: " : "Non platform assembly: ") + c.path + " (this message is harmless)\n";
        EXPECT_EQ(platform, c.platform) << c.path;
        EXPECT_EQ(console.Text(), line);
    }
}

TEST_F(MonoRuntime, BackslashedPathsAreTestedWithSlashes)
{
    std::string backslashed = runtime->managedFolder;
    for (char& c : backslashed)
    {
        if (c == '/')
            c = '\\';
    }
    backslashed += "\\Foo.dll";
    ConsoleOutput console;
    EXPECT_TRUE(IsPlatformAssembly(backslashed.c_str()));
    EXPECT_EQ(console.Text(), "Platform assembly: " + backslashed + " (this message is harmless)\n");
}

TEST_F(MonoRuntime, SecurityConfigurationReportsSocketSecurityOff)
{
    ConfigureScriptingSecurity();
    EXPECT_FALSE(MonoGetSocketSecurityEnabled());
}

TEST_F(MonoRuntime, ManagedCodeReachesNativeFunctionsThroughInternalCalls)
{
    MonoString* text = mono_string_new(runtime->domain, "über");
    void* args[] = {text};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:RoundTrip(string)", args), "über");
}

// Managed null dereferences reach the runtime's fault handler (not one the host installed before
// it) and become catchable exceptions.
TEST_F(MonoRuntime, NullDereferenceInManagedCodeBecomesAnException)
{
    void* none[] = {nullptr};
    EXPECT_EQ(InvokeForInt("VezerTests.Calls:LengthOrMinusOne(string)", none), -1);
    void* four[] = {mono_string_new(runtime->domain, "four")};
    EXPECT_EQ(InvokeForInt("VezerTests.Calls:LengthOrMinusOne(string)", four), 4);
}

TEST_F(MonoRuntime, PlatformInvokeReachesRegisteredSymbolsAndTheCLibrary)
{
    EXPECT_EQ(InvokeForInt("VezerTests.Calls:NativeAnswer()", nullptr), 42);
    EXPECT_EQ(InvokeForInt("VezerTests.Calls:ProcessID()", nullptr), int(getpid()));
}

// A collection requested from the host thread (which aborts under the default suspend mode) keeps
// an object held through a pinned handle in place and readable.
TEST_F(MonoRuntime, FullCollectionFromTheMainThreadKeepsPinnedObjects)
{
    MonoObject* text = reinterpret_cast<MonoObject*>(mono_string_new(runtime->domain, "kept across collections"));
    const uint32_t handle = NewPinnedGCHandle(text);
    for (int i = 0; i < 1000; ++i)
        mono_string_new(runtime->domain, "garbage");
    mono_gc_collect(mono_gc_max_generation());
    EXPECT_EQ(GCHandleTarget(handle), text);
    EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(GCHandleTarget(handle))), "kept across collections");
    FreeGCHandle(handle);
    EXPECT_EQ(GCHandleTarget(0), nullptr);
}

TEST_F(MonoRuntime, ModuleRegistrationTurnsDirectCallsOffAndRecordsAheadOfTimeMode)
{
    const bool directCalls = IsScriptingDirectCallEnabled();
    RegisterManagedModules();
    EXPECT_FALSE(IsScriptingDirectCallEnabled());
    EXPECT_TRUE(MonoIsAheadOfTimeOnly());
    // No plug-in is linked into the tests: none of its names is registered.
    for (const char* name : kGameCenterPluginSymbolNames)
        EXPECT_EQ(MonoFindNativeSymbol(name), nullptr) << name;
    EXPECT_STREQ(kManagedModuleNames[0], "GameScripts-firstpass");
    EXPECT_STREQ(kManagedModuleNames[8], "mscorlib");
    SetScriptingDirectCallEnabled(directCalls);
    MonoSetAheadOfTimeOnly(false);
}

// Shut-down ends the runtime cleanly (the process then exits normally); it runs in a fresh
// process, since the runtime cannot start again afterwards.
TEST(MonoRuntimeShutdown, ShutsDownAndLetsTheProcessExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScriptingTestRuntime& runtime = EnsureScriptingForTests();
            if (!runtime.started)
                std::_Exit(3);
            ShutdownScriptingRuntime();
            if (GetScriptingRootDomain() != nullptr)
                std::_Exit(4);
            // Objects that outlive the runtime no longer reach it through their handles.
            Object* object = NewTestObject(kClassGameObject);
            SetCachedScriptingObject(object, reinterpret_cast<ScriptingObject*>(object));
            DestroyObjectNow(object);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

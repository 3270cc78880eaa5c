// Proves the embedded runtime works in this build: it starts from the build's self-contained
// Data/Managed folder, loads one of our assemblies, calls a managed method that calls back into
// the host through an internal call registered by name, and formats numbers through the class
// libraries' native helper.
#include <gtest/gtest.h>

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <string>

namespace
{
const std::string kManagedDir = std::string(VEZER_BUILD_DIR) + "/Data/Managed";

int NativeBridgeAdd(int a, int b) { return a + b; }

// The runtime starts once per process and cannot be started again after a clean-up, so every
// test of this binary shares the one root domain this environment makes.
class MonoEnvironment : public testing::Environment
{
public:
    static MonoDomain* s_Domain;
    static MonoImage* s_ProbeImage;

    void SetUp() override
    {
        // The default hybrid suspend mode aborts on collections requested from the host thread.
        setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
        mono_set_assemblies_path(kManagedDir.c_str());
        // The class libraries ask for "System.Native"; map it to the copy beside them.
        const std::string config = "<configuration><dllmap dll=\"System.Native\" target=\"" + kManagedDir +
                                   "/libSystem.Native.so\"/></configuration>";
        mono_config_parse_memory(config.c_str());
        s_Domain = mono_jit_init_version("Vezer Probe Domain", "v4.0.30319");
        if (s_Domain == nullptr)
            return;
        mono_add_internal_call("Probe.NativeBridge::Add", reinterpret_cast<const void*>(&NativeBridgeAdd));
        MonoAssembly* assembly = mono_domain_assembly_open(s_Domain, (kManagedDir + "/Probe.dll").c_str());
        if (assembly != nullptr)
            s_ProbeImage = mono_assembly_get_image(assembly);
    }
    // No mono_jit_cleanup: the process ends right after the tests, and a clean-up would forbid
    // any later start in the same process.
};

MonoDomain* MonoEnvironment::s_Domain = nullptr;
MonoImage* MonoEnvironment::s_ProbeImage = nullptr;

const testing::Environment* const g_MonoEnvironment = testing::AddGlobalTestEnvironment(new MonoEnvironment);

MonoMethod* FindProbeMethod(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, MonoEnvironment::s_ProbeImage);
    mono_method_desc_free(desc);
    return method;
}

std::string ManagedStringToUtf8(MonoString* string)
{
    char* utf8 = mono_string_to_utf8(string);
    std::string result = utf8 != nullptr ? utf8 : "";
    mono_free(utf8);
    return result;
}

class MonoProbe : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(MonoEnvironment::s_Domain, nullptr) << "the root domain did not start";
        ASSERT_NE(MonoEnvironment::s_ProbeImage, nullptr) << "Probe.dll did not load from " << kManagedDir;
    }
};
} // namespace

TEST_F(MonoProbe, ManagedCodeCallsInternalCallRegisteredByName)
{
    MonoMethod* method = FindProbeMethod("Probe.Entry:AddThroughHost(int,int)");
    ASSERT_NE(method, nullptr);
    int a = 40, b = 2;
    void* args[] = {&a, &b};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    ASSERT_EQ(exception, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(result)), 42);
}

TEST_F(MonoProbe, FormatsSingleThroughNativeHelper)
{
    MonoMethod* method = FindProbeMethod("Probe.Entry:FormatSingle(single)");
    ASSERT_NE(method, nullptr);
    float value = 1.5f;
    void* args[] = {&value};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    ASSERT_EQ(exception, nullptr) << "float.ToString threw; the native helper is not mapped";
    EXPECT_EQ(ManagedStringToUtf8(reinterpret_cast<MonoString*>(result)), "1.5");
}

TEST_F(MonoProbe, LoadsClassLibrariesFromDataManaged)
{
    MonoImage* corlib = mono_get_corlib();
    ASSERT_NE(corlib, nullptr);
    EXPECT_EQ(std::string(mono_image_get_filename(corlib)), kManagedDir + "/mscorlib.dll");
}

// A full collection requested from the host thread (which aborts in the runtime's default
// suspend mode) keeps an object held through a handle and leaves it readable.
TEST_F(MonoProbe, FullCollectionFromHostThreadKeepsHandledObject)
{
    MonoString* text = mono_string_new(MonoEnvironment::s_Domain, "kept across collections");
    const uint32_t handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(text), true);
    for (int i = 0; i < 1000; ++i)
        mono_string_new(MonoEnvironment::s_Domain, "garbage");
    mono_gc_collect(mono_gc_max_generation());
    MonoObject* target = mono_gchandle_get_target(handle);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(ManagedStringToUtf8(reinterpret_cast<MonoString*>(target)), "kept across collections");
    mono_gchandle_free(handle);
}

// Managed null dereferences reach the runtime's fault handler (and not a host or sanitizer
// handler installed before it) and become catchable exceptions.
TEST_F(MonoProbe, NullDereferenceInManagedCodeBecomesException)
{
    MonoMethod* method = FindProbeMethod("Probe.Entry:LengthOrMinusOne(string)");
    ASSERT_NE(method, nullptr);
    void* args[] = {nullptr};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(result)), -1);
    MonoString* text = mono_string_new(MonoEnvironment::s_Domain, "four");
    args[0] = text;
    result = mono_runtime_invoke(method, nullptr, args, &exception);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(result)), 4);
}

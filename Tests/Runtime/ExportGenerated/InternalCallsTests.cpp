#include "Runtime/Mono/MonoTestSupport.h"

#include <set>
#include <string>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <mono/metadata/tokentype.h>

using InternalCalls = ScriptingTest;

namespace
{
// The rows of every table of the engine, in registration order.
std::vector<InternalCallEntry> KeptInternalCalls()
{
    std::vector<InternalCallEntry> entries;
    for (const InternalCallTable& table : GetKeptInternalCallTables())
        entries.insert(entries.end(), table.begin(), table.end());
    return entries;
}
} // namespace

// Each name of the engine's table reaches its function from the managed member it names, where the
// loaded assemblies declare that member.
TEST_F(InternalCalls, EngineInternalCallsResolveByName)
{
    const std::vector<InternalCallEntry> entries = KeptInternalCalls();
    const size_t count = entries.size();
    int resolved = 0;
    for (size_t i = 0; i < count; ++i)
    {
        std::string name = entries[i].name;
        const size_t separator = name.find("::");
        ASSERT_NE(separator, std::string::npos) << name;
        const std::string fullClass = name.substr(0, separator);
        const size_t dot = fullClass.rfind('.');
        MonoClass* klass = runtime->manager->FindClass(fullClass.substr(0, dot).c_str(), fullClass.substr(dot + 1).c_str());
        MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, name.substr(separator + 2).c_str(), -1) : nullptr;
        if (method == nullptr)
        {
            EXPECT_EQ(fullClass.rfind("VezerEngine", 0), std::string::npos) << name << " names no member of the engine assembly";
            continue;
        }
        EXPECT_EQ(mono_lookup_internal_call(method), entries[i].function) << name;
        ++resolved;
    }
    EXPECT_GE(resolved, 1);
}

// The other way: every member of the engine assembly declared as an internal call has an entry in
// the table, so a missing registration fails here rather than when a script first calls it.
TEST_F(InternalCalls, EveryInternalCallOfTheEngineAssemblyIsRegistered)
{
    const std::vector<InternalCallEntry> entries = KeptInternalCalls();
    const size_t count = entries.size();
    std::set<std::string> registered;
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(registered.insert(entries[i].name).second) << entries[i].name << " is registered twice";

    MonoImage* image = runtime->engineImage;
    ASSERT_NE(image, nullptr);
    const int types = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    int externs = 0;
    for (int row = 1; row <= types; ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | uint32_t(row));
        if (klass == nullptr)
            continue;
        const std::string nameSpace = mono_class_get_namespace(klass);
        const std::string fullName = (nameSpace.empty() ? "" : nameSpace + ".") + mono_class_get_name(klass);
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implementationFlags = 0;
            mono_method_get_flags(method, &implementationFlags);
            if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
                continue;
            ++externs;
            const std::string name = fullName + "::" + mono_method_get_name(method);
            EXPECT_EQ(registered.count(name), 1u) << name << " has no registered native";
        }
    }
    EXPECT_GE(externs, 1);
}

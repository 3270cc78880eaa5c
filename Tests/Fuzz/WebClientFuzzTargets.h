#pragma once

// The HTTP client's readers of a peer's bytes: the managed response reader and the WebSocket frame
// parser (Managed/VezerGameTests/WebFuzz.cs), run in the scripting runtime, which starts once per
// process with the game's and the test assemblies. A native fuzzer does not see the JIT-compiled
// code, so these targets live from their seeded corpora (Tests/Fuzz/corpus/http_response,
// websocket_frame); an input that makes the readers throw anything but a refusal aborts, and so
// does the first input when the readers cannot be reached (the runtime did not start, or an
// assembly is missing from the build): a target that reached nothing would pass every input.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Fuzz/DataFolderFuzzTarget.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace WebClientFuzz
{
// The WebFuzz method of that name, taking the bytes; null when the runtime did not start or the
// assembly holding it is missing.
inline MonoMethod* Method(const char* name)
{
    DataFolderFuzz::Runtime& runtime = DataFolderFuzz::GetRuntime();
    if (!runtime.scripting)
        return nullptr;
    static MonoImage* s_Image = [] {
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed/";
        for (const char* assembly : {"PluginRestKit.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"})
            mono_domain_assembly_open(mono_domain_get(), (managed + assembly).c_str());
        MonoAssembly* tests = mono_domain_assembly_open(mono_domain_get(), (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerGameTests.dll").c_str());
        return tests != nullptr ? mono_assembly_get_image(tests) : nullptr;
    }();
    if (s_Image == nullptr)
        return nullptr;
    MonoClass* klass = mono_class_from_name(s_Image, "VezerGameTests", "WebFuzz");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

inline int Run(const char* name, const uint8_t* data, size_t size)
{
    MonoMethod* method = Method(name);
    if (method == nullptr)
    {
        std::fprintf(stderr, "WebFuzz.%s: the reader cannot be reached: %s\n", name,
                     DataFolderFuzz::GetRuntime().scripting ? "VezerGameTests.WebFuzz is not in " VEZER_BUILD_DIR "/TestData/Managed/VezerGameTests.dll"
                                                            : "the scripting runtime did not start");
        std::abort();
    }
    MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), size);
    if (size > 0)
        std::memcpy(mono_array_addr(bytes, uint8_t, 0), data, size);
    void* arguments[] = {bytes};
    MonoObject* thrown = nullptr;
    MonoObject* answer = mono_runtime_invoke(method, nullptr, arguments, &thrown);
    const std::string finding = thrown != nullptr ? "the reader threw out of its harness" : ManagedStringToStdString(reinterpret_cast<MonoString*>(answer));
    if (!finding.empty())
    {
        std::fprintf(stderr, "WebFuzz.%s: %s\n", name, finding.c_str());
        std::abort();
    }
    return 0;
}
} // namespace WebClientFuzz

inline int FuzzHttpResponse(const uint8_t* data, size_t size) { return WebClientFuzz::Run("ReadResponse", data, size); }

inline int FuzzWebSocketFrame(const uint8_t* data, size_t size) { return WebClientFuzz::Run("ParseFrames", data, size); }

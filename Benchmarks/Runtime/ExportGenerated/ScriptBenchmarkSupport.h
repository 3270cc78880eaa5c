#pragma once

// The managed runtime of the binding benchmarks: the object model, the runtime with the engine's
// internal calls, VezerEngine.dll from the build's Data/Managed and VezerTests.dll from its
// TestData/Managed, made once.

#include "Common/BenchmarkScriptRuntime.h"

// The test assembly's image; null when the runtime or an assembly did not load.
inline MonoImage* BenchmarkTestsImage()
{
    static MonoImage* image = []() -> MonoImage* {
        if (!StartBenchmarkScriptRuntime() || OpenBenchmarkAssembly("Data/Managed/VezerEngine.dll") == nullptr)
            return nullptr;
        return OpenBenchmarkAssembly("TestData/Managed/VezerTests.dll");
    }();
    return image;
}

// A method of the test assembly by its description ("VezerTests.Class:Method(int)").
inline MonoMethod* BenchmarkMethod(const char* description) { return FindBenchmarkMethod(BenchmarkTestsImage(), description); }

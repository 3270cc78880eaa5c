// One frame of a script's OnGUI with 200 automatic-layout image buttons (the layout pass, then the
// repaint replaying it) against its anchor, the same 200 rectangles drawn by Graphics.DrawTexture
// from C# in one repaint pass, in the same run ("ratio"). Headless: no graphics device, so both
// sides stop where the device would draw; the ratio is the GUI's own work per rectangle. As in the
// player, the script host is a MonoManager (the current scripting manager, so the buttons' content
// reaches the engine with its image) and the built-in GUI materials exist.
#include <benchmark/benchmark.h>

#include "../Mono/AnchorRatio.h"
#include "Runtime/ExportGenerated/GUIPassNatives.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Common/BenchmarkScriptRuntime.h"
#include "Common/BuiltinShaderSource.h"

namespace
{
AnchorRatio gDirect;

MonoObject* Invoke(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    return exception == nullptr ? result : nullptr;
}

// The test assembly's method, from the script host's image.
MonoMethod* HostMethod(const char* description)
{
    MonoManager* host = StartBenchmarkScriptHost();
    return host != nullptr ? FindBenchmarkMethod(host->GetScriptImage(2), description) : nullptr;
}

// The script host, a 320 x 480 screen, the GUI state and the benchmark's controls (their own
// style: the bare runtime has no skin).
bool Prepare(benchmark::State& state)
{
    static const bool ready = [] {
        if (StartBenchmarkScriptHost() == nullptr)
            return false;
        // The built-in GUI shaders, as the player's default resources give them: the buttons'
        // images draw with the clip material, Graphics.DrawTexture with the texture material.
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        if (!GetBuiltinResourceTable().IsFilled())
            InitializeBuiltinResources();
        for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
            if (LoadBuiltinShaderFromSource(file) == nullptr)
                return false;
        if (GetGUITextureMaterial() == nullptr || GUIGetBlendMaterial() == nullptr)
            return false;
        GUIPassNatives::Register();
        if (GetScreenManagerPtr() == nullptr)
            InstallScreenManager(new ScreenManager);
        GetScreenManager().SetScreenSize(320, 480);
        IMGUIStateCreate();
        MonoMethod* prepare = HostMethod("VezerTests.GUIBenchmarkCalls:Prepare()");
        MonoObject* exception = nullptr;
        MonoObject* problem = prepare != nullptr ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
        if (exception != nullptr)
            mono_print_unhandled_exception(exception);
        return problem != nullptr && mono_string_length(reinterpret_cast<MonoString*>(problem)) == 0;
    }();
    if (!ready)
        state.SkipWithError("the runtime, the test assemblies or the GUI did not start");
    return ready;
}

void BM_TwoHundredTexturesDrawnFromCSharp(benchmark::State& state)
{
    if (!Prepare(state))
        return;
    MonoMethod* frame = HostMethod("VezerTests.GUIBenchmarkCalls:DirectFrame()");
    gDirect.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [frame] { Invoke(frame); }));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TwoHundredTexturesDrawnFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredAutoLayoutButtonsLaidOutAndRepainted(benchmark::State& state)
{
    if (!Prepare(state))
        return;
    MonoMethod* frame = HostMethod("VezerTests.GUIBenchmarkCalls:AutoLayoutFrame()");
    gDirect.Report(state, AnchorRatio::TimePerIteration(state, [frame] { Invoke(frame); }));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TwoHundredAutoLayoutButtonsLaidOutAndRepainted)->Unit(benchmark::kMicrosecond);
} // namespace

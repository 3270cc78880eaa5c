// One frame of a script's OnGUI with 200 automatic-layout image buttons (the layout pass, then the
// repaint replaying it) against its anchor, the same 200 rectangles drawn by Graphics.DrawTexture
// from C# in one repaint pass, in the same run ("ratio"). Headless: no graphics device, so both
// sides stop where the device would draw; the ratio is the GUI's own work per rectangle. As in the
// player, the script host is a MonoManager (the current scripting manager, so the buttons' content
// reaches the engine with its image), the built-in GUI materials exist and the built-in skin loads
// from the build's default resources; a pass that logs an error or a warning fails the run (a world
// lacking what the game has would time the message instead of the frame).
#include <benchmark/benchmark.h>

#include <string>

#include "../Mono/AnchorRatio.h"
#include "Runtime/ExportGenerated/GUIPassNatives.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Common/BenchmarkScriptRuntime.h"
#include "Common/BuiltinShaderSource.h"
#include "Common/LogCount.h"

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

// The script host, a 320 x 480 screen, the GUI state, the built-in skin and the benchmark's controls
// (their own style, images only: the runtime has no font to measure text with). Empty when ready,
// else what failed.
std::string PrepareWorld()
{
    if (StartBenchmarkScriptHost() == nullptr)
        return "the script host did not start";
    // The built-in resources where the player finds them: the GUI passes load the skin from the
    // build's default resources, as a game's first OnGUI does.
    if (GetPersistentManagerPtr() == nullptr)
        InitPersistentManager();
    GetPersistentManager().SetPathRemap("library/vezer default resources", VEZER_BUILD_DIR "/Data/vezer default resources");
    if (!GetBuiltinResourceTable().IsFilled())
        InitializeBuiltinResources();
    // The built-in GUI shaders, as the player's default resources give them: the buttons' images
    // draw with the clip material, Graphics.DrawTexture with the texture material.
    for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
        if (LoadBuiltinShaderFromSource(file) == nullptr)
            return std::string("the shader ") + file + " could not be made";
    if (GetGUITextureMaterial() == nullptr || GUIGetBlendMaterial() == nullptr)
        return "the GUI materials are missing";
    if (ResourceManager::GetBuiltinResource(kClassMonoBehaviour, "GameSkin/GameSkin.guiskin") == nullptr)
        return "the built-in skin did not load from the default resources";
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
    if (problem == nullptr)
        return "the test assembly's GUI calls are missing or threw";
    char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(problem));
    std::string failure = text;
    mono_free(text);
    return failure;
}

bool Prepare(benchmark::State& state)
{
    static const std::string failure = [] {
        LogCount log;
        std::string problem = PrepareWorld();
        if (problem.empty() && log.Faults() > 0)
            problem = "the world logged " + std::to_string(log.Faults()) + " errors or warnings, the first: " + log.FirstFault();
        return problem;
    }();
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    return failure.empty();
}

void BM_TwoHundredTexturesDrawnFromCSharp(benchmark::State& state)
{
    if (!Prepare(state))
        return;
    MonoMethod* frame = HostMethod("VezerTests.GUIBenchmarkCalls:DirectFrame()");
    LogCount log;
    gDirect.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [frame] { Invoke(frame); }));
    RequireNoFaultLogged(state, log, "by the textures' passes");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TwoHundredTexturesDrawnFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredAutoLayoutButtonsLaidOutAndRepainted(benchmark::State& state)
{
    if (!Prepare(state))
        return;
    MonoMethod* frame = HostMethod("VezerTests.GUIBenchmarkCalls:AutoLayoutFrame()");
    LogCount log;
    gDirect.Report(state, AnchorRatio::TimePerIteration(state, [frame] { Invoke(frame); }));
    RequireNoFaultLogged(state, log, "by the buttons' passes");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TwoHundredAutoLayoutButtonsLaidOutAndRepainted)->Unit(benchmark::kMicrosecond);
} // namespace

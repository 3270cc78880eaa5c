// A repaint of 200 native buttons (control IDs, event filter, style state choice, clip and a
// bordered background each) against its anchor, the same 200 quads drawn by DrawGUITexture
// directly, in the same run on the headless OpenGL ES 2.0 device. And from C#: an OnGUI of 200
// automatic-layout boxes, its layout pass and its repaint, against the same 200 rectangles drawn
// by Graphics.DrawTexture (the anchor; "ratio" is the layout's time over it).
#include <benchmark/benchmark.h>

#include <string>

#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "../ExportGenerated/ScriptBenchmarkSupport.h"
#include "../GfxDevice/GLES20BenchmarkScene.h"
#include "../Mono/AnchorRatio.h"

namespace
{
constexpr int kButtons = 200;

void LoadBuiltinShader(const char* file)
{
    const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, file);
    if (entry == nullptr || FindObjectByInstanceID(entry->instanceID) != nullptr)
        return;
    std::string text;
    if (!ReadTextFile(text, std::string(VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/") + file))
        return;
    auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
    shader->Reset();
    shader->SetScript(text);
    shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

struct GUIBenchmarkScene : GLES20BenchmarkScene
{
    Texture2D* texture = nullptr;
    GUIStyle style;
    GUIContent content;
    ObjectGUIState objectState;

    bool Create()
    {
        // The managed runtime first: the object model starts with its script host.
        BenchmarkTestsImage();
        if (!CreateDevice())
            return false;
        StartObjectModelForTests();
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        InitializeBuiltinResources();
        for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
            LoadBuiltinShader(file);
        CreateGUIEventDispatcher();
        texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0, 1);
        texture->UploadImageData();
        GUIStyleConstruct(style);
        style.states[0].background = texture->GetInstanceID();
        style.border = RectOffset{4, 4, 4, 4};
        return GUIGetBlendMaterial() != nullptr;
    }
    ~GUIBenchmarkScene()
    {
        if (texture != nullptr)
            DestroyObjectNow(texture);
        DestroyGUIEventDispatcher();
    }
    static Rectf ButtonRect(int i) { return Rectf(float(i % 10) * 6.0f, float(i / 10) * 3.0f, 6.0f, 3.0f); }
};

// One scene for both benchmarks: the GUI shaders' programs belong to the device they were made on.
GUIBenchmarkScene* SharedScene()
{
    static GUIBenchmarkScene* scene = nullptr;
    static bool made = false;
    if (!made)
    {
        made = true;
        scene = new GUIBenchmarkScene();
        if (!scene->Create())
            scene = nullptr;
    }
    return scene;
}

void BM_RepaintNativeButtons(benchmark::State& state)
{
    GUIBenchmarkScene* shared = SharedScene();
    if (shared == nullptr)
    {
        state.SkipWithError("no headless device or GUI shaders");
        return;
    }
    GUIBenchmarkScene& scene = *shared;
    IMGUIState& gui = GetIMGUIState();
    for (auto _ : state)
    {
        GUIEventRecord& event = gui.GetCurrentEvent();
        event.Init();
        event.type = GUIEventRecord::kRepaint;
        GUIClipBeginOnGUI(gui.clipState, event);
        IMGUIStateBeginOnGUI(gui, scene.objectState);
        int pressed = 0;
        for (int i = 0; i < kButtons; ++i)
            pressed += GUIDoButton(gui, GUIBenchmarkScene::ButtonRect(i), scene.content, scene.style) ? 1 : 0;
        IMGUIStateEndOnGUI(gui);
        GUIClipEndOnGUI(gui.clipState, event);
        benchmark::DoNotOptimize(pressed);
    }
    glFinish();
    state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_RepaintNativeButtons)->Unit(benchmark::kMicrosecond);

// Anchor: the same bordered quads, drawn directly.
void BM_DrawGUITextureQuads(benchmark::State& state)
{
    GUIBenchmarkScene* shared = SharedScene();
    if (shared == nullptr)
    {
        state.SkipWithError("no headless device or GUI shaders");
        return;
    }
    GUIBenchmarkScene& scene = *shared;
    Material* blend = GUIGetBlendMaterial();
    for (auto _ : state)
        for (int i = 0; i < kButtons; ++i)
            DrawGUITexture(GUIBenchmarkScene::ButtonRect(i), scene.texture, Rectf(0, 0, 1, 1), 4, 4, 4, 4, ColorRGBA32(255, 255, 255, 255), blend);
    glFinish();
    state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_DrawGUITextureQuads)->Unit(benchmark::kMicrosecond);

// The managed passes bracket their GUI code natively, as the engine brackets an OnGUI.
ObjectGUIState gManagedObjectState;

void BeginManagedPass()
{
    IMGUIState& state = GetIMGUIState();
    GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
    IMGUIStateBeginOnGUI(state, gManagedObjectState);
}

void EndManagedPass()
{
    IMGUIState& state = GetIMGUIState();
    IMGUIStateEndOnGUI(state);
    GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
}

const InternalCallEntry kManagedPassCalls[] = {
    {"VezerTests.GUIBenchmarkCalls::BeginNative", VEZER_ICALL(BeginManagedPass)},
    {"VezerTests.GUIBenchmarkCalls::EndNative", VEZER_ICALL(EndManagedPass)},
};

AnchorRatio gDrawTextures;

// The scene and a managed method taking the scene's texture; null when either is missing.
MonoMethod* ManagedFrame(benchmark::State& state, const char* description, void** args)
{
    GUIBenchmarkScene* scene = SharedScene();
    MonoMethod* method = scene != nullptr && BenchmarkTestsImage() != nullptr ? BenchmarkMethod(description) : nullptr;
    if (method == nullptr)
    {
        state.SkipWithError("no headless device, GUI shaders or test assembly");
        return nullptr;
    }
    static const bool registered = [] {
        RegisterInternalCallTable(kManagedPassCalls);
        return true;
    }();
    (void)registered;
    args[0] = ObjectToManagedWrapper(scene->texture);
    return method;
}

void BM_DrawTextureRectanglesFromCSharp(benchmark::State& state)
{
    void* args[1];
    MonoMethod* method = ManagedFrame(state, "VezerTests.GUIBenchmarkCalls:DrawTextures(VezerEngine.Texture2D)", args);
    if (method == nullptr)
        return;
    MonoObject* exception = nullptr;
    gDrawTextures.RecordAnchor(AnchorRatio::TimePerIteration(state, [&] { mono_runtime_invoke(method, nullptr, args, &exception); }));
    glFinish();
    state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_DrawTextureRectanglesFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_AutoLayoutBoxesLayoutAndRepaint(benchmark::State& state)
{
    void* args[1];
    MonoMethod* method = ManagedFrame(state, "VezerTests.GUIBenchmarkCalls:AutoLayoutFrame(VezerEngine.Texture2D)", args);
    if (method == nullptr)
        return;
    MonoObject* exception = nullptr;
    const double seconds = AnchorRatio::TimePerIteration(state, [&] { mono_runtime_invoke(method, nullptr, args, &exception); });
    glFinish();
    if (exception != nullptr)
        state.SkipWithError("the managed frame threw");
    gDrawTextures.Report(state, seconds);
    state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_AutoLayoutBoxesLayoutAndRepaint)->Unit(benchmark::kMicrosecond);
} // namespace

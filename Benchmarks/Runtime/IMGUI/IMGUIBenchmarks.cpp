// A repaint of 200 native buttons (control IDs, event filter, style state choice, clip and a
// bordered background each) against its anchor, the same 200 quads drawn by DrawGUITexture
// directly, in the same run on the headless OpenGL ES 2.0 device.
#include <benchmark/benchmark.h>

#include "Common/BuiltinShaderSource.h"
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
#include "../GfxDevice/GLES20BenchmarkScene.h"

namespace
{
constexpr int kButtons = 200;

// Holds what a button needs to repaint: a device, the GUI shaders, a background texture and a
// style that refers to it. Both benchmarks draw from the same instance, so texture and border are
// equal.
struct GUIBenchmarkScene : GLES20BenchmarkScene
{
    Texture2D* texture = nullptr;
    GUIStyle style;
    GUIContent content;
    ObjectGUIState objectState;

    // The device comes first and the object system next, because the shaders and the texture
    // created further down need both.
    bool Create()
    {
        if (!CreateDevice())
            return false;
        StartObjectModelForTests();
        // Created only when the process has none yet, so a manager made elsewhere is left alone.
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        InitializeBuiltinResources();
        for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
            LoadBuiltinShaderFromSource(file);
        CreateGUIEventDispatcher();
        texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0, 1);
        texture->UploadImageData();
        GUIStyleConstruct(style);
        // The style refers to its background by instance ID and not by pointer, so the texture has
        // to stay alive for as long as the style is drawn.
        style.states[0].background = texture->GetInstanceID();
        // Four pixels on each side of a 16 x 16 texture leave an 8 x 8 middle. The anchor passes
        // the same four borders by hand and must follow any change here.
        style.border = RectOffset{4, 4, 4, 4};
        // The blend material is what the anchor draws with, so a null here makes the scene count
        // as failed and both benchmarks are skipped.
        return GUIGetBlendMaterial() != nullptr;
    }
    ~GUIBenchmarkScene()
    {
        if (texture != nullptr)
            DestroyObjectNow(texture);
        DestroyGUIEventDispatcher();
    }
    // Lays the buttons out in rows of ten without overlap: i = 37 is column 7 of row 3, at x = 42
    // and y = 9. The 200 buttons make 20 rows and cover 60 x 60 units.
    static Rectf ButtonRect(int i) { return Rectf(float(i % 10) * 6.0f, float(i / 10) * 3.0f, 6.0f, 3.0f); }
};

// One scene for both benchmarks: the GUI shaders' programs belong to the device they were made on.
GUIBenchmarkScene* SharedScene()
{
    static GUIBenchmarkScene* scene = nullptr;
    // Kept apart from the pointer so that a failed attempt is remembered too: the second benchmark
    // then gets null at once instead of trying again. A scene that succeeds is kept until the
    // process ends.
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
        // Set after Init, so that Init can't overwrite it. The event is rebuilt on every
        // iteration, and each one is therefore a full repaint.
        event.type = GUIEventRecord::kRepaint;
        // The clip state is opened before the GUI state and closed after it, so the two pairs nest
        // around the buttons.
        GUIClipBeginOnGUI(gui.clipState, event);
        IMGUIStateBeginOnGUI(gui, scene.objectState);
        int pressed = 0;
        for (int i = 0; i < kButtons; ++i)
            pressed += GUIDoButton(gui, GUIBenchmarkScene::ButtonRect(i), scene.content, scene.style) ? 1 : 0;
        IMGUIStateEndOnGUI(gui);
        GUIClipEndOnGUI(gui.clipState, event);
        // Uses the summed results, so the compiler can't discard them.
        benchmark::DoNotOptimize(pressed);
    }
    // Runs after the timed loop, here and in the anchor. The figures are therefore the CPU cost of
    // issuing the quads, and this only drains the GPU before the next benchmark.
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
} // namespace

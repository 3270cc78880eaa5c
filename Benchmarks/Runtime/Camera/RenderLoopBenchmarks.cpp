// One camera's frame over n mesh renderers on the OpenGL ES 2.0 device (llvmpipe here): the cull,
// then the render (dispatch, forward loop, pass applications, draws), finished on the device. The
// renderers are small cubes of one material in a grid, about half of them inside the view. Each
// benchmark times its anchor in the same iterations (see below).
#include <benchmark/benchmark.h>

#include "../GfxDevice/GLES20BenchmarkScene.h"
#include "../../Classes/GLES20FrameCapture.h"
#include "Common/EngineTestBoot.h"
#include "Common/ThreadTimes.h"
#include "Platform/KeepFreedHeap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace
{
const char* kShader = "Shader \"Bench/Flat\" { Properties { _Color (\"C\", Color) = (1,0.5,0,1) }\n"
                      "SubShader { Pass { Color [_Color] } } }";

struct RenderScene : GLES20BenchmarkScene
{
    std::vector<GameObject*> objects;
    Mesh* mesh = nullptr;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Camera* camera = nullptr;

    bool Build(int count)
    {
        // The heap as the player's start-up leaves it.
        KeepFreedHeap();
        StartObjectModelForTests();
        if (!CreateDevice())
            return false;
        if (GetRendererScenePtr() == nullptr)
            CreateRendererScene();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 64.0f, 64.0f));
        shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        shader->SetScript(kShader);
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        material = Material::CreateMaterial(*shader, 0);

        // A unit cube: 8 corners, 12 triangles.
        mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
        MeshSetVertices(*mesh, corners.data(), 8);
        const int32_t indices[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        MeshSetSubMeshCount(*mesh, 1);
        MeshSetIndicesChecked(*mesh, indices, 36, 0, kPrimitiveTriangles, kMeshIndices32Bit);

        const int side = int(std::ceil(std::sqrt(float(count))));
        for (int i = 0; i < count; ++i)
        {
            GameObject& gameObject = CreateGameObjectWithComponents("Cube", "Transform", "MeshFilter", "MeshRenderer", nullptr);
            objects.push_back(&gameObject);
            // Twice the view's width: about half of them are culled.
            const float x = (float(i % side) / float(side) - 0.5f) * 200.0f;
            const float y = (float(i / side) / float(side) - 0.5f) * 100.0f;
            GetComponent<Transform>(gameObject)->SetPosition(Vector3f(x, y, 100.0f));
            dynamic_cast<MeshFilter*>(GetComponentExact(gameObject, kClassMeshFilter))->SetMesh(mesh);
            auto* renderer = dynamic_cast<MeshRenderer*>(GetComponentExact(gameObject, kClassMeshRenderer));
            renderer->SetMaterialCount(1);
            renderer->SetMaterialPPtr(0, PPtr<Material>(material->GetInstanceID()));
        }
        UpdatePendingRenderers();
        GameObject& cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        objects.push_back(&cameraObject);
        camera = GetComponent<Camera>(cameraObject);
        camera->SetFov(60.0f);
        camera->SetFar(500.0f);
        return true;
    }

    ~RenderScene()
    {
        for (GameObject* gameObject : objects)
            DestroyObjectChecked(gameObject);
        UpdatePendingRenderers();
        if (RendererScene* scene = GetRendererScenePtr())
            scene->EndFrame();
        for (Object* object : std::initializer_list<Object*>{material, shader, mesh})
            if (object != nullptr)
                DestroyObjectNow(object);
    }
};

// Nanoseconds per renderer in the scene of the main thread's CPU time summed over the iterations.
double PerRenderer(const benchmark::State& state, double seconds)
{
    return state.iterations() > 0 ? seconds * 1e9 / (double(state.iterations()) * double(state.range(0))) : 0.0;
}

// The argument is the number of renderers. Each iteration times (on the main thread's CPU clock)
// the engine's frame: the camera's cull, its render and the driver finishing; then its anchor, the
// same frame's GL calls recorded once and replayed straight into GL with the same finish. What the
// engine adds per renderer is the difference; the replay shows how the driver's own work grows.
void CullAndRender(benchmark::State& state)
{
    RenderScene scene;
    if (!scene.Build(int(state.range(0))))
    {
        state.SkipWithError("no headless display");
        return;
    }
    auto frame = [&scene] {
        scene.camera->StandaloneCull();
        scene.camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        GetRendererScene().EndFrame();
        glFinish();
    };
    GLES20FrameCapture capture;
    capture.Watch(scene.device->GetGL());
    frame();
    capture.Begin(scene.device->GetGL());
    frame();
    capture.End();
    if (!capture.GetProblem().empty())
    {
        state.SkipWithError(capture.GetProblem().c_str());
        return;
    }
    double engine = 0.0, raw = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        frame();
        const double middle = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        capture.Replay();
        glFinish();
        capture.PointArraysBackAtEngineMemory();
        raw += ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID) - middle;
        engine += middle - start;
    }
    state.counters["visible"] = double(scene.camera->GetVisibleNodes().size());
    state.counters["draws"] = double(capture.GetSummary().draws);
    state.counters["frame ns per renderer"] = PerRenderer(state, engine);
    state.counters["raw GL ns per renderer"] = PerRenderer(state, raw);
    state.counters["engine ns per renderer"] = PerRenderer(state, engine - raw);
    state.counters["frame / raw"] = raw > 0.0 ? engine / raw : 0.0;
}
BENCHMARK(CullAndRender)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The camera's cull of the same scene alone (CPU), against the bare plane test of the renderers'
// world bounds in one array, timed in the same iterations.
void CameraCull(benchmark::State& state)
{
    RenderScene scene;
    if (!scene.Build(int(state.range(0))))
    {
        state.SkipWithError("no headless display");
        return;
    }
    scene.camera->StandaloneCull();
    GetRendererScene().EndFrame();
    std::vector<AABB> bounds;
    for (GameObject* gameObject : scene.objects)
        if (auto* renderer = dynamic_cast<MeshRenderer*>(GetComponentExact(*gameObject, kClassMeshRenderer)))
            bounds.push_back(renderer->GetTransformInfo().worldAABB);
    Plane planes[6];
    ExtractProjectionPlanes(scene.camera->GetWorldToClipMatrix(), planes);
    double cull = 0.0, brute = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        scene.camera->StandaloneCull();
        GetRendererScene().EndFrame();
        const double middle = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        int inside = 0;
        for (const AABB& box : bounds)
            inside += BoundsInsidePlanes(box, planes, 6);
        benchmark::DoNotOptimize(inside);
        brute += ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID) - middle;
        cull += middle - start;
    }
    state.counters["visible"] = double(scene.camera->GetVisibleNodes().size());
    state.counters["cull ns per renderer"] = PerRenderer(state, cull);
    state.counters["plane test ns per renderer"] = PerRenderer(state, brute);
    state.counters["cull / plane test"] = brute > 0.0 ? cull / brute : 0.0;
}
BENCHMARK(CameraCull)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The cache anchor of the engine's part of CullAndRender: the bytes its frame reads for each visible
// renderer (the visible node, render object, pass, light block and batch item, and the renderer's
// own lines), here in one flat array, read one word a line in order and in a shuffled order (the
// forward passes' sort scatters them so). Per renderer of the scene, with the scene's share of
// visible renderers: the shuffled walk's growth from 1,000 to 10,000 is what the caches alone add.
void ScatteredRecordsAnchor(benchmark::State& state)
{
    const size_t visible = size_t(state.range(0)) * 59 / 100;
    const size_t bytes = sizeof(VisibleNode) + sizeof(RenderObjectData) + sizeof(ForwardObjectData) + sizeof(RenderPassData) +
                         sizeof(ForwardLightsBlock) + sizeof(BatchInstanceData) + BaseRenderer::kPrefetchBytes;
    const size_t lines = (bytes + 63) / 64;
    const size_t wordsPerRecord = lines * 8;
    std::vector<uint64_t> records(visible * wordsPerRecord, 1);
    std::vector<uint32_t> order(visible);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    auto walk = [&](auto recordAt) {
        uint64_t sum = 0;
        for (size_t i = 0; i < visible; ++i)
        {
            const uint64_t* record = records.data() + recordAt(i) * wordsPerRecord;
            for (size_t line = 0; line < lines; ++line)
                sum += record[line * 8];
        }
        benchmark::DoNotOptimize(sum);
    };
    double inOrder = 0.0, shuffled = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        walk([](size_t i) { return i; });
        const double middle = ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID);
        walk([&order](size_t i) { return size_t(order[i]); });
        shuffled += ThreadTimes::Clock(CLOCK_THREAD_CPUTIME_ID) - middle;
        inOrder += middle - start;
    }
    state.counters["bytes per visible renderer"] = double(lines * 64);
    state.counters["in order ns per renderer"] = PerRenderer(state, inOrder);
    state.counters["shuffled ns per renderer"] = PerRenderer(state, shuffled);
}
BENCHMARK(ScatteredRecordsAnchor)->Arg(1000)->Arg(10000)->Arg(100000);
} // namespace

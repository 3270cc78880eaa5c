// One frame of 10,000 trees, all beyond the mesh distance in leaves whose billboard meshes are kept
// from the frame before, through TreeRenderer::Render, against rebuilding one billboard mesh of all
// 10,000 quads (the loose-billboard path) each frame, measured in the same run (the anchor).
// Counters: engine_ms, anchor_ms, ratio, trees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Common/BenchmarkRatio.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
constexpr int kTrees = 10000;

// Fake device that answers each request for texture combiners with a newly allocated object built
// from the given count and stages, ignoring both flags.
class ProgramDevice : public FakeGfxDevice
{
public:
    ProgramDevice() { m_Renderer = 4; }
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages, bool, bool) override { return new TextureCombiners{count, stages}; }
};

// Creates a material from shader source and enters its shader in the mapper under the shader's own
// name, so that it can be found by that name. Calls made only for the registration drop the
// returned material.
Material* ShaderMaterial(ScriptMapper& mapper, const char* source)
{
    Material* material = Material::CreateWithShaderSource(source, 0);
    mapper.AddShader(*material->GetShader(), material->GetShader()->GetName());
    return material;
}

void BM_TenThousandFarTreesAgainstOneRebuiltBillboardMesh(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    ProgramDevice device;
    SetGfxDevice(&device);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = caps.hasVertexPrograms = true;
    CreateIntermediateRendererPool();
    auto* mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    // The previous mapper is kept so that it can go back into the slot at the end, before the
    // benchmark's own mapper is destroyed; the slot is then not left pointing at a dead object.
    Object* savedMapper = GetManagerInSlot(kScriptMapperSlot);
    SetManagerInSlot(kScriptMapperSlot, mapper);
    ShaderMaterial(*mapper, "Shader \"Hidden/TerrainEngine/BillboardTree\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n");
    ShaderMaterial(*mapper, "Shader \"Bench/Tree Billboard\" { SubShader { Pass { } } }\n");
    Material* leaves = ShaderMaterial(*mapper, "Shader \"Bench/Tree\" { SubShader { Pass { } } Dependency \"BillboardShader\" = \"Bench/Tree Billboard\" }\n");

    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The mesh is given no vertices here, only bounds: a centre 3 up with half sizes 1.5, 3 and
    // 1.5 makes a tree 3 wide and 6 tall that stands on the ground.
    MeshSetBounds(*mesh, AABB(Vector3f(0, 3, 0), Vector3f(1.5f, 3, 1.5f)));
    GameObject& prefab = CreateGameObjectWithComponents("Pine", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    GetComponent<MeshFilter>(prefab)->SetSharedMesh(PPtr<Mesh>(mesh));
    GetComponent<MeshRenderer>(prefab)->SetMaterialCount(1);
    GetComponent<MeshRenderer>(prefab)->SetMaterialPPtr(0, PPtr<Material>(leaves));

    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    data->GetHeightmap().SetResolution(33);
    data->GetHeightmap().SetSize(Vector3f(2000, 50, 2000));
    TreeDatabase& database = data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = &prefab;
    database.SetTreePrototypes({prototype});
    // A 100 x 100 grid in the far half of the terrain; the camera stands at its near edge.
    std::vector<TreeInstance>& trees = database.GetInstances();
    for (int i = 0; i < kTrees; ++i)
    {
        TreeInstance tree = {};
        // Positions are fractions of the terrain size, so 0.005 of 2000 is a step of 10 m. Tree
        // 1234 has column 34 and row 12: x = 0.25 + 0.17 = 0.42, or 840 m, and z = 0.5 + 0.06 =
        // 0.56, or 1120 m. The whole grid spans x from 500 to 1490 m and z from 1000 to 1990 m.
        tree.position = Vector3f(0.25f + 0.005f * float(i % 100), 0.0f, 0.5f + 0.005f * float(i / 100));
        tree.widthScale = tree.heightScale = 1.0f;
        tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.push_back(tree);
    }
    TreeRenderer renderer(*data, Vector3f(0, 0, 0), -1);

    GameObject& eye = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
    Camera& camera = *GetComponent<Camera>(eye);
    camera.SetFov(90.0f);
    camera.SetFar(5000.0f);
    camera.SetPixelRect(Rectf(0, 0, 640, 480));
    // From here the farthest tree, at x = 500 and z = 1990, is about 1291 m away along the ground,
    // well inside the far plane of 5000.
    GetTransformOf(eye)->SetPosition(Vector3f(1000, 20, 800));
    // Meshes end at 50 m; the grid starts 200 m ahead.
    const TreeRenderArguments arguments{50.0f, 3000.0f, 5.0f, 50, 0};
    // Untimed first frame: it builds the billboard meshes that the timed frames then find kept.
    // Its queued renderers are cleared, or they would be counted with those of the first timed
    // frame.
    renderer.Render(camera, nullptr, 0, arguments);
    camera.ClearIntermediateRenderers();

    // The same origin and terrain size as the renderer has, so the anchor places its quads by the
    // same measures.
    const TreePlacement placement{&database.GetPrototypeData(), Vector3f(0, 0, 0), data->GetHeightmap().GetSize()};
    // One mesh object serves every iteration, so the anchor's time covers refilling it and not
    // creating it.
    auto* loose = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    loose->Reset();
    loose->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    size_t queued = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        renderer.Render(camera, nullptr, 0, arguments);
        const double engine = BenchmarkRatio::MillisecondsSince(start);
        // Read after the engine's time is taken and before the queue is cleared; without the
        // clearing, each frame would add to the last one's count.
        queued = camera.GetIntermediateRenderers().size();
        camera.ClearIntermediateRenderers();

        start = std::chrono::steady_clock::now();
        TreeRenderer::BuildBillboardMesh(*loose, trees, placement, *renderer.GetImposter(), true);
        const double anchor = BenchmarkRatio::MillisecondsSince(start);
        BenchmarkRatio::Report(state, "engine_ms", engine, "anchor_ms", anchor);
        state.counters["trees"] = double(trees.size());
        state.counters["draws"] = double(queued);
    }
    // Called by hand because the renderer's destructor runs only at return, when the terrain data
    // it was built on is already destroyed.
    renderer.Cleanup();
    DestroyObjectNow(loose);
    DestroyGameObjectHierarchy(eye);
    DestroyObjectNow(data);
    DestroyGameObjectHierarchy(prefab);
    DestroyObjectNow(mesh);
    SetManagerInSlot(kScriptMapperSlot, savedMapper);
    DestroyObjectNow(mapper);
    DestroyIntermediateRendererPool();
    // The device is a local, so it must be uninstalled before the function returns.
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_TenThousandFarTreesAgainstOneRebuiltBillboardMesh)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

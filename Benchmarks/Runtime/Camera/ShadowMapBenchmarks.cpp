// The shadow map of one directional light over n casters on the OpenGL ES 2.0 device (llvmpipe
// here), against one unlit forward render of the same renderers by the camera, and the caster
// culling with the sorting of the caster keys on their own. The renderers are small cubes of one
// material (a flat pass and a caster pass) in a grid, about half of them inside the view; the
// graphics memory is fixed at 16 MB so the map's size does not follow the host.
#include <benchmark/benchmark.h>

#include "../GfxDevice/GLES20BenchmarkScene.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cmath>
#include <vector>

namespace
{
// Three benchmarks build the same ShadowScene and time different work on it: the whole shadow map,
// the camera's plain render, and the caster cull with its key building. Build makes the device
// first and reports failure if there is none, in which case the benchmark is skipped. It also
// replaces the light manager and the quality settings, which are shared by the whole process, and
// the destructor puts the previous settings back. Shadow work starts from SetupShadowCullData, run
// once before the loop because the camera does not move.
const char* kShader = "Shader \"Bench/Flat Caster\" { Properties { _Color (\"C\", Color) = (1,0.5,0,1) }\n"
                      "SubShader { Pass { Color [_Color] }\n"
                      "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color (0,0,0,1) } } }";

struct ShadowScene : GLES20BenchmarkScene
{
    // Holds each game object of the scene, the camera's and the light's included; the camera and
    // light pointers below refer to components of these and are not destroyed separately.
    std::vector<GameObject*> objects;
    Mesh* mesh = nullptr;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    QualitySettings* quality = nullptr;
    // What occupied the quality settings slot before Build, to be put back by the destructor.
    Object* savedQuality = nullptr;
    // The union of the world bounds of all cubes, whether or not the camera sees them.
    MinMaxAABB receivers;

    bool Build(int count)
    {
        StartObjectModelForTests();
        if (!CreateDevice())
            return false;
        GetGraphicsCaps().videoMemoryMB = 16.0f;
        RenderTexture::SetEnabled(true);
        if (GetRendererScenePtr() == nullptr)
            CreateRendererScene();
        // The manager is recreated so that lights held by an earlier one do not carry over into
        // this scene.
        DestroyLightManager();
        CreateLightManager();
        quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemManager, kCreateObjectDefault));
        quality->Reset();
        quality->GetLevels()[size_t(quality->GetCurrentIndex())].shadows = 1;
        // Well beyond the cubes: the farthest grid corner, (-100, -50, 100), is 150 units from the
        // origin.
        quality->SetShadowDistance(400.0f);
        // Must be read before the next line overwrites the slot.
        savedQuality = GetManagerInSlotRaw(kQualitySettingsSlot);
        SetManagerInSlot(kQualitySettingsSlot, quality);
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 64.0f, 64.0f));
        shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        shader->SetScript(kShader);
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        material = Material::CreateMaterial(*shader, 0);

        mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> corners;
        // Each bit of i picks the sign on one axis, bit 0 for x, bit 1 for y and bit 2 for z:
        // corner 5 is (0.5, -0.5, 0.5). The first six indices below use corners 0 to 3, the face
        // at z = -0.5.
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
        MeshSetVertices(*mesh, corners.data(), 8);
        const int32_t indices[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        MeshSetSubMeshCount(*mesh, 1);
        MeshSetIndicesChecked(*mesh, indices, 36, 0, kPrimitiveTriangles, kMeshIndices32Bit);

        // The smallest square grid that holds the count: 1,000 cubes give a side of 32, so columns
        // are 6.25 apart and rows 3.125, and the unit cubes never touch. Cube 33, in column 1 and
        // row 1, lands at (-93.75, -46.875, 100).
        const int side = int(std::ceil(std::sqrt(float(count))));
        for (int i = 0; i < count; ++i)
        {
            GameObject& gameObject = CreateGameObjectWithComponents("Cube", "Transform", "MeshFilter", "MeshRenderer", nullptr);
            objects.push_back(&gameObject);
            const float x = (float(i % side) / float(side) - 0.5f) * 200.0f;
            const float y = (float(i / side) / float(side) - 0.5f) * 100.0f;
            GetComponent<Transform>(gameObject)->SetPosition(Vector3f(x, y, 100.0f));
            dynamic_cast<MeshFilter*>(GetComponentExact(gameObject, kClassMeshFilter))->SetMesh(mesh);
            auto* renderer = dynamic_cast<MeshRenderer*>(GetComponentExact(gameObject, kClassMeshRenderer));
            renderer->SetMaterialCount(1);
            renderer->SetMaterialPPtr(0, PPtr<Material>(material->GetInstanceID()));
            AABB bounds;
            // Asked for only after the position and the mesh are set, since the world bounds
            // depend on both.
            renderer->GetWorldAABB(bounds);
            receivers.Encapsulate(bounds.GetMin());
            receivers.Encapsulate(bounds.GetMax());
        }
        UpdatePendingRenderers();
        GameObject& cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        objects.push_back(&cameraObject);
        camera = GetComponent<Camera>(cameraObject);
        // At a distance of 100, 60 degrees span about 115 units. With the square window that takes
        // in the grid's full height of 100 but only a little over half of its width of 200.
        camera->SetFov(60.0f);
        camera->SetFar(500.0f);
        GameObject& lightObject = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        objects.push_back(&lightObject);
        // The tilt about x keeps the light from shining straight along the camera's view.
        GetComponent<Transform>(lightObject)->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f));
        light = GetComponent<Light>(lightObject);
        light->SetType(kLightDirectional);
        light->SetShadows(1);
        return true;
    }

    // Users go before what they use: the game objects first, then the material, the shader and the
    // mesh they shared. The base class is destroyed after this body, so its members still exist
    // while these resources are released.
    ~ShadowScene()
    {
        for (GameObject* gameObject : objects)
            DestroyObjectChecked(gameObject);
        UpdatePendingRenderers();
        if (RendererScene* scene = GetRendererScenePtr())
            scene->EndFrame();
        for (Object* object : std::initializer_list<Object*>{material, shader, mesh})
            if (object != nullptr)
                DestroyObjectNow(object);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
            pool->ReleaseAll();
        DestroyLightManager();
        // Null when Build stopped before making the settings, and then the slot was never changed.
        // Otherwise the slot is restored before the object is destroyed, so it never points at a
        // dead one.
        if (quality != nullptr)
        {
            SetManagerInSlot(kQualitySettingsSlot, savedQuality);
            DestroyObjectNow(quality);
        }
    }
};

void DirectionalShadowMap(benchmark::State& state)
{
    ShadowScene scene;
    if (!scene.Build(int(state.range(0))))
    {
        state.SkipWithError("no headless display");
        return;
    }
    ShadowCullData data;
    SetupShadowCullData(*scene.camera, scene.camera->GetPosition(), data);
    Matrix4x4f worldToShadow[4];
    for (auto _ : state)
    {
        RenderTexture* map = RenderShadowMaps(data, scene.receivers, false, *scene.light, worldToShadow);
        // Handing the map back in each iteration lets the pool reuse it; without this, every
        // iteration would hold on to one more texture.
        GetTempRenderTexturePool().ReleaseTempBuffer(map);
        // Waits until GL has carried out the commands, so the drawing is counted in the iteration
        // that issued it.
        glFinish();
    }
    // No render texture may stay the active target when the scene's destructor empties the pool.
    RenderTexture::SetActive(nullptr);
}
BENCHMARK(DirectionalShadowMap)->Arg(1000)->Unit(benchmark::kMillisecond);

void UnlitForwardRender(benchmark::State& state)
{
    ShadowScene scene;
    if (!scene.Build(int(state.range(0))))
    {
        state.SkipWithError("no headless display");
        return;
    }
    // Without shadows in the quality level: the camera's own render of the same renderers.
    scene.quality->GetLevels()[size_t(scene.quality->GetCurrentIndex())].shadows = 0;
    for (auto _ : state)
    {
        // The render draws what this cull found, so the cull has to come first, and EndFrame
        // closes the frame once both are done.
        scene.camera->StandaloneCull();
        scene.camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        GetRendererScene().EndFrame();
        glFinish();
    }
}
BENCHMARK(UnlitForwardRender)->Arg(1000)->Unit(benchmark::kMillisecond);

void CasterCullingAndSorting(benchmark::State& state)
{
    ShadowScene scene;
    if (!scene.Build(int(state.range(0))))
    {
        state.SkipWithError("no headless display");
        return;
    }
    ShadowCullData data;
    SetupShadowCullData(*scene.camera, scene.camera->GetPosition(), data);
    const Matrix4x4f lightMatrix = scene.light->GetLocalToWorldMatrix();
    // Kept across iterations so that its storage can be reused, while the caster and pass lists
    // start anew each time and their allocation is part of the measured cost.
    std::vector<ShadowCasterSortKey> keys;
    size_t casterCount = 0;
    for (auto _ : state)
    {
        ShadowCasterList casters;
        ShadowCasterPassList passes;
        casters.reserve(64);
        passes.reserve(64);
        MinMaxAABB casterBounds;
        CullingParameters parameters;
        // Fills in the camera's own parameters first; the light's caster planes then replace the
        // planes and their count, and the other settings stay the camera's. In the opposite order
        // the camera's planes would overwrite the light's.
        scene.camera->CalculateCullingParameters(parameters, false);
        Plane planes[kMaxShadowCasterPlanes];
        parameters.planeCount = CalculateLightCasterCullingPlanes(data.shadowCullPlanes, data.clipToWorld, data.eyePos, 1.0f,
                                                                  data.farPlaneScale, kLightDirectional, lightMatrix, planes);
        // Only the entries that were counted are copied; the rest of the local array holds nothing
        // meaningful.
        for (int i = 0; i < parameters.planeCount; ++i)
            parameters.planes[i] = planes[i];
        // Carries the addresses of this iteration's lists to the callback, which fills them during
        // the cull. The keys are built from those lists, so that step has to follow the cull.
        ShadowCasterCullContext context;
        context.cullData = &data;
        context.casters = &casters;
        context.passes = &passes;
        context.casterBounds = &casterBounds;
        GetRendererScene().CullRenderers(parameters, CullDirectionalLightCaster, &context, nullptr);
        BuildShadowCasterKeys(0, casters, passes, data, keys);
        casterCount = casters.size();
        benchmark::DoNotOptimize(keys.data());
    }
    state.counters["casters"] = double(casterCount);
}
BENCHMARK(CasterCullingAndSorting)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

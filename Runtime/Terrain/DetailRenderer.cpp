/*
 * Draws a terrain's detail patches for a camera, building their meshes on demand and caching them
 * by render mode. Each Render call picks the window of patches around the camera, gets or builds
 * their entries through GetPatchEntry, culls them by distance and frustum, queues a renderer per
 * visible mesh and finally drops entries the call did not request. The caches own the meshes, so
 * every erase must go through DestroyEntry first. After an edit, ReloadDirtyDetails or
 * ReloadAllDetails discards entries and the next Render rebuilds those it needs.
 */
#include "Runtime/Terrain/DetailRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The pool of every cache's nodes: 32 KiB chunks, kept for the process.
MemoryPool& DetailNodePool()
{
    using Node = std::_Rb_tree_node<DetailRenderer::PatchCache::value_type>;
    // The block size is that of the library's tree node, links included, because that is what the
    // map requests from its allocator, not a bare key and entry.
    static MemoryPool pool(false, "DetailNodePool", int(sizeof(Node)), 32 * 1024, kMemPoolAlloc);
    return pool;
}

// Indexed by render mode, so the order must follow DetailRenderMode: billboard, lit mesh, grass
// mesh.
const char* const kDetailShaders[DetailRenderer::kModeCount] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                                                  "Hidden/TerrainEngine/Details/Vertexlit",
                                                                  "Hidden/TerrainEngine/Details/WavingDoublePass"};

// True when every plane has the box on or inside its positive side.
bool InsideAllPlanes(const Plane* planes, const AABB& bounds)
{
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    for (int i = 0; i < kPlaneFrustumCount; ++i)
    {
        const Vector3f& n = planes[i].GetNormal();
        // The extents weighted by the absolute normal give the box's reach along that normal. With
        // normal (1, 0, 0), distance 0, centre x -2 and extent x 3 the sum is 1, so a box
        // straddling the plane is kept.
        if (Dot(c, n) + planes[i].GetDistance() + e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z) < 0.0f)
            return false;
    }
    return true;
}

// Lengths up to 1e-5 give zero instead of a division that would blow up, as when the camera looks
// straight up or down.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

// The three caches share one node pool. The lightmap index is narrowed to a byte, so -1 is kept as
// 255.
DetailRenderer::DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainDataInstanceID), m_LightmapIndex(uint8_t(lightmapIndex)),
      m_Caches{PatchCache(PatchCache::allocator_type(&DetailNodePool())), PatchCache(PatchCache::allocator_type(&DetailNodePool())),
               PatchCache(PatchCache::allocator_type(&DetailNodePool()))},
      m_Position(position)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    bool missing = false;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = mapper != nullptr ? mapper->FindShader(kDetailShaders[mode]) : nullptr;
        if (shader == nullptr)
        {
            // Set even when the Diffuse fallback is found, so the error is reported once after the
            // loop, however many modes lack their own shader.
            missing = true;
            shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
        }
        if (shader == nullptr)
            continue;
        static const FastPropertyName kCutoff("_Cutoff");
        Material* material = Material::CreateMaterial(*shader, kTerrainObjectHideFlags);
        material->SetName(shader->GetName());
        material->SetFloat(kCutoff, 0.375f);
        m_Materials[mode] = material;
    }
    if (missing)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics settings.");
}

DetailRenderer::~DetailRenderer()
{
    ReloadAllDetails();
    Dispose();
}

void DetailRenderer::Dispose()
{
    for (Material*& material : m_Materials)
    {
        if (material != nullptr)
            DestroyObjectNow(material);
        // Nulling the slot lets the destructor call Dispose again after an explicit call without
        // destroying a material twice.
        material = nullptr;
    }
}

// Frees the mesh but leaves the entry in its map; callers erase or clear it afterwards.
void DetailRenderer::DestroyEntry(DetailPatchEntry& entry)
{
    if (entry.mesh != nullptr)
        DestroyObjectNow(entry.mesh);
    entry.mesh = nullptr;
}

void DetailRenderer::ReloadAllDetails()
{
    for (PatchCache& cache : m_Caches)
    {
        for (auto& [key, entry] : cache)
            DestroyEntry(entry);
        cache.clear();
    }
}

// Has to run while the patches are still marked dirty, before ResetDirtyDetails, or the changed
// patches keep their old meshes.
void DetailRenderer::ReloadDirtyDetails()
{
    TerrainData* data = FindObjectByInstanceIDAs<TerrainData>(m_TerrainData);
    if (data == nullptr)
        return;
    const DetailDatabase& details = data->GetDetailDatabase();
    for (PatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            const DetailPatchEntry& entry = it->second;
            // The grid may have shrunk since the entry was built, so its coordinates are checked
            // before they index the patches.
            const bool inGrid = entry.px < details.GetPatchCount() && entry.pz < details.GetPatchCount();
            if (!entry.built || (inGrid && details.IsPatchDirty(entry.px, entry.pz)))
            {
                DestroyEntry(it->second);
                it = cache.erase(it);
            }
            else
                ++it;
        }
}

DetailPatchEntry& DetailRenderer::GetPatchEntry(TerrainData& data, int px, int pz, int mode, float density)
{
    // With 16 patches a side, patch (3, 2) has key 35. The key depends on the patch count, so
    // after a change of grid the caches must be emptied with ReloadAllDetails, or old entries
    // answer for other patches.
    DetailPatchEntry& entry = m_Caches[mode][px + pz * data.GetDetailDatabase().GetPatchCount()];
    if (!entry.built)
    {
        entry.mesh = data.GetDetailDatabase().CreatePatchMesh(px, pz, m_TerrainSize, mode, density);
        // A null mesh is cached as well, so a mode with nothing in this patch is not built again
        // on each call. The density counts only at build time; a later value takes effect once the
        // entry is dropped.
        entry.noMesh = entry.mesh == nullptr;
        entry.px = px;
        entry.pz = pz;
        entry.built = true;
    }
    entry.lastRequested = m_FrameCounter;
    return entry;
}

void DetailRenderer::Render(Camera* camera, float viewDistance, int layer, float detailObjectDensity)
{
    const float density = std::clamp(detailObjectDensity, 0.0f, 1.0f);
    TerrainData* data = FindObjectByInstanceIDAs<TerrainData>(m_TerrainData);
    if (data == nullptr)
        return;
    DetailDatabase& details = data->GetDetailDatabase();
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Accumulated rather than derived from absolute time, so changing the strength alters the pace
    // without a jump in phase. Strength 0.5 and a 0.02 s step add 0.0005.
    m_WaveTime += details.GetWavingGrassStrength() * deltaTime * 0.05f;
    ++m_FrameCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int pc = details.GetPatchCount();
    if (pc == 0 || camera == nullptr)
        return;

    // Must precede the mesh builds and the GetAtlas call below, since the prototype UVs are mapped
    // into the atlas.
    details.RefreshPrototypesIfDirty();
    static const FastPropertyName kMainTex("_MainTex");
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(kMainTex))
            material->SetTexture(kMainTex, details.GetAtlas());

    Transform* eye = GetTransformOf(camera->GetGameObject());
    const Vector3f rel = (eye != nullptr ? eye->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f)) - m_Position;
    auto centre = [&](float offset, float size) {
        float f = offset * float(pc) / size + 0.5f;
        // The cast truncates towards zero, so negatives are shifted to round down: -0.46 becomes
        // about -1.46 and then -1, not 0.
        if (f < 0.0f)
            f += -0.99999994f;
        return int(f);
    };
    auto radius = [&](float size) { return int(std::ceil(viewDistance * float(pc) / size) + 1.0f); };
    const int cx = centre(rel.x, m_TerrainSize.x), cz = centre(rel.z, m_TerrainSize.z);
    const int rx = radius(m_TerrainSize.x), rz = radius(m_TerrainSize.z);
    // For 16 patches over 500 units, a camera at 100 and a view distance of 80, the centre is 3
    // and the radius 4, giving columns 0 to 7. A camera far outside still selects an edge column,
    // which the distance test then rejects.
    const int x0 = std::clamp(cx - rx, 0, pc - 1), x1 = std::clamp(cx + rx, 0, pc - 1);
    const int z0 = std::clamp(cz - rz, 0, pc - 1), z1 = std::clamp(cz + rz, 0, pc - 1);

    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), planes);
    const bool billboards = m_Materials[kDetailBillboard] != nullptr && m_Materials[kDetailBillboard]->GetShader() != nullptr &&
                            m_Materials[kDetailBillboard]->GetShader()->IsSupported();
    const float maxDistanceSqr = viewDistance * viewDistance;
    for (int pz = z0; pz <= z1; ++pz)
        for (int px = x0; px <= x1; ++px)
        {
            if (details.IsPatchEmpty(px, pz))
                continue;
            // Without a supported billboard shader mode 0 is not requested, so its cached entries
            // are dropped at the end of the call.
            for (int mode = billboards ? 0 : 1; mode < kModeCount; ++mode)
            {
                DetailPatchEntry& entry = GetPatchEntry(*data, px, pz, mode, density);
                entry.visible = false;
                if (entry.mesh == nullptr)
                    continue;
                const AABB& bounds = entry.mesh->m_LocalAABB;
                // Mesh bounds are relative to the terrain, as is rel, while the frustum planes are
                // in world space; hence only the second test adds the terrain position.
                entry.visible = SqrDistancePointAABB(rel, bounds) <= maxDistanceSqr &&
                                InsideAllPlanes(planes, AABB(bounds.GetCenter() + m_Position, bounds.GetExtent()));
            }
        }

    // World up projected onto the camera's view plane, and the right axis beside it.
    Vector3f up(0.0f, 0.0f, 0.0f), right(0.0f, 0.0f, 0.0f);
    if (eye != nullptr)
    {
        Vector3f a = eye->InverseTransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
        // Dropping the view-space depth leaves the part of world up that lies in the view plane. A
        // level camera facing +z gets up (0, 1, 0) and right (1, 0, 0); one looking straight down
        // gets zero for both.
        a.z = 0.0f;
        const Vector3f upRaw = eye->TransformDirection(a);
        const Vector3f back = eye->TransformDirection(Vector3f(0.0f, 0.0f, -1.0f));
        right = NormalizedOrZero(Cross(back, upRaw));
        up = NormalizedOrZero(upRaw);
    }
    static const FastPropertyName kMaxDistanceSqr("_maxDistanceSqr");
    static const FastPropertyName kCameraPosition("_CameraPosition");
    static const FastPropertyName kWaveAndDistance("_WaveAndDistance");
    static const FastPropertyName kWavingTint("_WavingTint");
    static const FastPropertyName kCameraRight("_CameraRight");
    static const FastPropertyName kCameraUp("_CameraUp");
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    MaterialPropertyBlock block;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        block.Clear();
        block.AddFloat(kMaxDistanceSqr, maxDistanceSqr);
        const float cameraPosition[4] = {rel.x, rel.y, rel.z, 1.0f / maxDistanceSqr};
        block.AddVector(kCameraPosition, cameraPosition);
        // Only the third value varies by mode: the lit meshes get 0, the others the amount times
        // 6, so 0.5 gives 3.
        const float wave[4] = {m_WaveTime, details.GetWavingGrassSpeed() * 0.4f, mode == kDetailMeshLit ? 0.0f : details.GetWavingGrassAmount() * 6.0f,
                               maxDistanceSqr};
        block.AddVector(kWaveAndDistance, wave);
        const ColorRGBAf& tint = details.GetWavingGrassTint();
        const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
        block.AddVector(kWavingTint, tintValues);
        const float rightValues[4] = {right.x, right.y, right.z, 0.0f};
        block.AddVector(kCameraRight, rightValues);
        const float upValues[4] = {up.x, up.y, up.z, 0.0f};
        block.AddVector(kCameraUp, upValues);
        Material* material = m_Materials[mode];
        for (auto& [key, entry] : m_Caches[mode])
        {
            if (!entry.visible || material == nullptr)
                continue;
            void* memory = AllocateIntermediateRenderer();
            // Running out of renderers ends this mode's loop only; the next mode still tries.
            if (memory == nullptr)
                break;
            IntermediateRenderer* renderer = NewMeshIntermediateRenderer(memory, matrix, entry.mesh, material->GetInstanceID(), layer, false, true, 0);
            renderer->CopyCustomProperties(block);
            renderer->SetLightmapIndex(m_LightmapIndex);
            AddIntermediateRenderer(renderer, &camera->GetIntermediateRenderers());
        }
    }

    // The counter advances per call, not per frame, so alternating calls for two distant cameras
    // would discard each other's meshes.
    for (PatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
            if (it->second.lastRequested < m_FrameCounter)
            {
                DestroyEntry(it->second);
                it = cache.erase(it);
            }
            else
                ++it;
}

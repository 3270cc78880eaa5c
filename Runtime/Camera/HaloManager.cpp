/*
 * Keeps the halo records in a vector sorted by handle and turns them into one triangle strip for
 * each camera that draws. Owners add, update and delete records by handle, while AwakeAfterLoad
 * lists the manager with the camera manager so that RenderRenderable gets called. That method has
 * BuildHaloStrip cull, fade and write the vertices straight into a dynamic buffer chunk. The
 * vertices are already in camera space, which is why the draw runs with an identity view matrix.
 */
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

HaloManager::HaloManager(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager()
{
    // Without an awake there is nothing to take out, and the camera manager may already be gone.
    if (m_Registered)
        if (CameraManager* cameras = GetCameraManagerPtr())
            cameras->RemoveRenderable(this);
}

// No field is stored: records come only from AddHalo at run time.
IMPLEMENT_OBJECT_SERIALIZE(HaloManager)

template<class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer)
{
    (void)transfer;
}

template void HaloManager::Transfer(BinaryWriteTransfer& transfer);
template void HaloManager::Transfer(BinaryReadTransfer& transfer);
template void HaloManager::Transfer(PPtrRemapTransfer& transfer);
template void HaloManager::Transfer(TypeTreeTransfer& transfer);

void HaloManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeAfterLoad(mode);
    CameraManager& cameras = GetCameraManager();
    // Awake may run again for the same object; removing first lets the add start from no entry.
    cameras.RemoveRenderable(this);
    cameras.AddRenderable(this, kQueue);
    m_Registered = true;
}

int HaloManager::AddHalo()
{
    HaloEntry entry;
    // Handles ascend through the vector, so the last is the largest and the new one is unique.
    // With 1, 2, 3 registered, deleting 2 makes the next 4, but deleting 3 makes the next 3 again.
    // Counting starts at 1, which leaves 0 to mean no record.
    entry.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers)
{
    auto it = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& e) { return e.handle == handle; });
    if (it == m_Halos.end())
        return;
    it->position = position;
    it->color = color;
    it->size = size;
    it->layers = layers;
}

void HaloManager::DeleteHalo(int handle)
{
    // Erasing in place keeps the ascending order AddHalo relies on.
    auto it = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& e) { return e.handle == handle; });
    if (it != m_Halos.end())
        m_Halos.erase(it);
}

int HaloFade(float cameraZ, float size)
{
    // The camera looks along negative z. For size 5, z = -5 gives 0.5 and so 0, z = -7.5 gives
    // 128, and z = -10 gives 255.5, capped to 255.
    const float f = ((cameraZ * -255.0f) / size) - 255.0f + 0.5f;
    if (!(f > 0.0f)) // NaN too
        return 0;
    return f >= 255.0f ? 255 : int(f);
}

int BuildHaloStrip(const std::vector<HaloEntry>& entries, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   HaloVertex* out)
{
    // The limit counts entries before culling, so a hidden halo among the first 3120 still uses up
    // a place.
    const int n = std::min(int(entries.size()), HaloManager::kMaxHalos);
    int emitted = 0;
    for (int i = 0; i < n; ++i)
    {
        const HaloEntry& entry = entries[size_t(i)];
        const Vector3f v = worldToCamera.MultiplyPoint3(entry.position);
        const float s = entry.size;
        // With size 5 a centre at z = -5 passes and one at -4 is dropped. The negated comparison
        // drops a NaN depth as well.
        if (!(v.z <= -s) || (entry.layers & cullingMask) == 0)
            continue;
        ColorRGBA32 c = entry.color;
        if (v.z > -2.0f * s)
        {
            // The scale runs from 1 to 256, so the shift by 8 is an exact division at full fade. A
            // fade of 128 gives 129, and a grey of 128 becomes 128 * 129 >> 8 = 64.
            const int scale = HaloFade(v.z, s) + 1;
            c = ColorRGBA32(uint8_t((c.r * scale) >> 8), uint8_t((c.g * scale) >> 8), uint8_t((c.b * scale) >> 8),
                            uint8_t((c.a * scale) >> 8));
        }
        // The centre sits a third of the size nearer to the camera than the ring, making a shallow
        // cone.
        const HaloVertex centre = {Vector3f(v.x, v.y, v.z + 0.333f * s), c, Vector2f(0.5f, 0.5f)};
        const HaloVertex ring[8] = {
            {Vector3f(v.x - s, v.y, v.z), c, Vector2f(0.0f, 0.5f)},     {Vector3f(v.x - s, v.y - s, v.z), c, Vector2f(0.0f, 0.0f)},
            {Vector3f(v.x, v.y - s, v.z), c, Vector2f(0.5f, 0.0f)},     {Vector3f(v.x + s, v.y - s, v.z), c, Vector2f(1.0f, 0.0f)},
            {Vector3f(v.x + s, v.y, v.z), c, Vector2f(1.0f, 0.5f)},     {Vector3f(v.x + s, v.y + s, v.z), c, Vector2f(1.0f, 1.0f)},
            {Vector3f(v.x, v.y + s, v.z), c, Vector2f(0.5f, 1.0f)},     {Vector3f(v.x - s, v.y + s, v.z), c, Vector2f(0.0f, 1.0f)},
        };
        // Placed by halos written, not by entry index, so culled entries leave no gaps.
        HaloVertex* w = out + size_t(emitted) * HaloManager::kVerticesPerHalo;
        // C, C, then each ring point followed by C, closing on L: a fan of eight triangles, the
        // doubled centres joining halos with empty triangles.
        *w++ = centre;
        *w++ = centre;
        // The ninth step repeats ring[0] to close the fan; 2 + 9 * 2 + 1 makes the 21 vertices of
        // kVerticesPerHalo.
        for (int k = 0; k <= 8; ++k)
        {
            *w++ = ring[k % 8];
            *w++ = centre;
        }
        *w++ = centre;
        ++emitted;
    }
    return emitted;
}

void HaloManager::RenderRenderable(bool replacementShader)
{
    if (m_Halos.empty() || replacementShader)
        return;
    Material* material = GetHaloMaterial();
    GfxDevice* device = GetGfxDevicePtr();
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    if (material == nullptr || device == nullptr || camera == nullptr)
        return;
    Shader* shader = material->GetShader();
    DynamicVBO* vbo = device->GetDynamicVBO();
    const int n = std::min(int(m_Halos.size()), kMaxHalos);
    // These channels must match the members of HaloVertex, since the chunk is filled through that
    // type.
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    void* vertices = nullptr;
    if (vbo == nullptr || !vbo->GetChunk(mask, uint32_t(n * kVerticesPerHalo), 0, kDrawTriangleStrip, &vertices, nullptr))
        return;
    const int emitted = BuildHaloStrip(m_Halos, camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                       static_cast<HaloVertex*>(vertices));
    // The chunk was sized before culling; this tells the buffer how many vertices were really
    // written.
    vbo->ReleaseChunk(uint32_t(emitted * kVerticesPerHalo), 0);

    Matrix4x4f view, world;
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, view.GetPtr());
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, world.GetPtr());
    // A camera view left in place would transform the vertices a second time.
    device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
    if (const ChannelBindings* channels = material->SetPassWithShader(0, shader, 0))
        vbo->DrawChunk(*channels);
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
}

HaloManager* GetHaloManager() { return static_cast<HaloManager*>(GetManagerInSlot(kHaloManagerSlot)); }

Material* GetHaloMaterial()
{
    static int material = 0;
    return FindOrMakeEngineMaterial(material, ResourceManager::GetBuiltinResource<Shader>("Internal-Halo.shader"));
}

// Shifting a 32-bit value by 32 or more is undefined in C++. A mask of 0 fails the layer test in
// BuildHaloStrip, so such a halo is not drawn.
uint32_t HaloLayerMask(uint32_t layer) { return layer < 32 ? 1u << layer : 0u; }

void RegisterHaloManagerClassID()
{
    RegisterClassCallbacks(HaloManager::kClassID, [] { RegisterEngineClass<HaloManager>(); }, nullptr, nullptr, nullptr);
}

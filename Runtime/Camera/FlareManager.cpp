/*
 * Keeps the list of active flares and a fade value per camera and flare, and draws the flares as
 * textured quads in camera space. Owners take a slot with AddFlare, fill it with UpdateFlare and
 * give it back with RemoveFlare. RenderFlares first moves the current camera's fades through
 * UpdateVisibility, then draws each entry whose fade is above zero by way of DrawFlare and
 * BuildFlareQuads. The fade arrays run parallel to m_Entries, so a slot number indexes both.
 */
#include "Runtime/Camera/FlareManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TimeManager.h"
#include "External/Physics/PhysicsRaycastAny.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>
#include <cmath>

namespace
{
// A directional flare has no position at which its visibility ray could end, so the ray gets a
// fixed length.
constexpr float kDirectionalRayLength = 10000.0f;

const FastPropertyName& FlareTextureName()
{
    static const FastPropertyName name("_FlareTexture");
    return name;
}

// The point in the camera's viewport (x, y) and its distance along the view (z); false when it
// lies in the camera plane.
bool ToViewport(const Camera& camera, const Vector3f& p, Vector3f& out)
{
    const Matrix4x4f& clip = camera.GetWorldToClipMatrix();
    const float x = clip.Get(0, 0) * p.x + clip.Get(0, 1) * p.y + clip.Get(0, 2) * p.z + clip.Get(0, 3);
    // Dividing by w gives -1 to 1 across the view, which is mapped to 0 to 1: x / w = 0 becomes
    // 0.5. The near-zero test below guards that division.
    const float y = clip.Get(1, 0) * p.x + clip.Get(1, 1) * p.y + clip.Get(1, 2) * p.z + clip.Get(1, 3);
    const float w = clip.Get(3, 0) * p.x + clip.Get(3, 1) * p.y + clip.Get(3, 2) * p.z + clip.Get(3, 3);
    if (std::fabs(w) < 1e-7f)
        return false;
    // The camera looks along negative z, so the sign is flipped to make distances in front
    // positive.
    out = Vector3f((x / w + 1.0f) * 0.5f, (y / w + 1.0f) * 0.5f, -camera.GetWorldToCameraMatrix().MultiplyPoint3(p).z);
    return true;
}
} // namespace

// Reuses the first free slot before it appends one. The slot's fades are zeroed for every camera,
// or a new flare would start with the visibility of the previous one. Position, colour and the
// rest are left for UpdateFlare to set.
int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].used)
        {
            m_Entries[i].used = true;
            for (auto& [camera, fades] : m_Fades)
                if (i < fades.size())
                    fades[i] = 0.0f;
            return int(i);
        }
    m_Entries.push_back(FlareEntry());
    for (auto& [camera, fades] : m_Fades)
        fades.resize(m_Entries.size(), 0.0f);
    return int(m_Entries.size()) - 1;
}

void FlareManager::UpdateFlare(int slot, Flare* flare, const Vector3f& position, bool directional, float brightness,
                               const ColorRGBAf& color, uint32_t layer, uint32_t ignoreLayers)
{
    if (slot < 0 || size_t(slot) >= m_Entries.size())
        return;
    FlareEntry& entry = m_Entries[size_t(slot)];
    // The ID is stored instead of a pointer, so a flare destroyed later is simply not found when
    // drawing.
    entry.flare = flare != nullptr ? flare->GetInstanceID() : 0;
    entry.position = position;
    entry.directional = directional;
    entry.brightness = brightness;
    entry.color = color;
    entry.layer = layer;
    entry.ignoreLayers = ignoreLayers;
}

void FlareManager::RemoveFlare(int slot)
{
    if (slot >= 0 && size_t(slot) < m_Entries.size())
        m_Entries[size_t(slot)].used = false;
}

// Adding a camera again restarts its fades at zero.
void FlareManager::AddCamera(Camera& camera) { m_Fades[camera.GetInstanceID()].assign(m_Entries.size(), 0.0f); }

void FlareManager::RemoveCamera(Camera& camera) { m_Fades.erase(camera.GetInstanceID()); }

// The pointer holds until the camera is removed; null means the camera draws no flares.
const std::vector<float>* FlareManager::GetFades(const Camera& camera) const
{
    auto it = m_Fades.find(camera.GetInstanceID());
    return it != m_Fades.end() ? &it->second : nullptr;
}

void FlareManager::UpdateVisibility(Camera& camera, float deltaTime)
{
    auto found = m_Fades.find(camera.GetInstanceID());
    if (found == m_Fades.end())
        return;
    std::vector<float>& fades = found->second;
    fades.resize(m_Entries.size(), 0.0f);
    // Fading in takes a third of a second and fading out twice as long. At a delta of 0.1 a fade
    // rises by 0.3 per call, 0.3, 0.6, 0.9, then 1, and falls by 0.15. A delta of 0 leaves it
    // unchanged.
    const float fadeIn = 3.0f * deltaTime, fadeOut = fadeIn * 0.5f;
    const Vector3f eye = camera.GetPosition();
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        // Both are masks: an entry whose layer bits all appear in ignoreLayers is skipped, and its
        // fade stays as it was.
        if (!entry.used || (entry.layer & ~entry.ignoreLayers) == 0)
            continue;
        float target = 0.0f;
        Vector3f viewport;
        const Vector3f point = entry.directional ? eye + entry.position : entry.position;
        const bool projected = ToViewport(camera, point, viewport);
        // The far distance limits only flares with a position.
        const bool candidate = projected && (entry.directional || viewport.z < camera.GetFar());
        if (candidate && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f)
        {
            Vector3f direction;
            float length;
            if (entry.directional)
            {
                // For a directional entry, position holds a direction, and the ray runs against
                // it.
                direction = -entry.position;
                length = kDirectionalRayLength;
            }
            else
            {
                direction = entry.position - eye;
                // Taken before normalising, so that the ray ends at the flare and objects behind
                // it do not hide it.
                length = Magnitude(direction);
            }
            const float magnitude = Magnitude(direction);
            // An eye exactly at the flare gives a zero vector, which must not be divided.
            if (magnitude > 0.0f)
                direction = direction / magnitude;
            PhysicsRaycastAny* physics = GetRaycastAnyInterface();
            // Without a physics interface nothing can block the view, and the flare counts as
            // visible.
            if (physics == nullptr || !physics->RaycastAny(eye, direction, length, ~entry.ignoreLayers))
                target = 1.0f;
        }
        if (fades[i] < target)
            fades[i] = std::min(fades[i] + fadeIn, 1.0f);
        else if (fades[i] > target)
            fades[i] = std::max(fades[i] - fadeOut, 0.0f);
    }
}

// Gives the image's part of the texture, with v counted from the top. Each side is moved inwards
// by half a texel so that filtering does not pick up the neighbouring image.
FlareImageRect GetFlareImageRect(int layout, uint32_t image, float hx, float hy)
{
    if (layout == 0 || layout == 1)
    {
        if (image == 0)
            return {hx, hy, 1.0f - hx, 0.5f - hy};
        if (layout == 0)
        {
            // The lower half holds two columns and two rows: image 4 has c = 1 and r = 1, so u
            // runs from 0.5 to 1 and v from 0.75 to 1, before the inset.
            const float c = float((image - 1) & 1), r = float((image - 1) >> 1);
            return {c / 2.0f + hx, 0.5f + r / 4.0f + hy, (c + 1.0f) / 2.0f - hx, 0.5f + (r + 1.0f) / 4.0f - hy};
        }
        if (image == 1)
            return {hx, 0.5f + hy, 0.5f - hx, 0.75f - hy};
        if (image == 2)
            return {hx, 0.75f + hy, 0.5f - hx, 1.0f - hy};
        // From image 3 on, the lower right quarter holds two columns and four rows: image 10 has c
        // = 1 and r = 3, so u runs from 0.75 to 1 and v from 0.875 to 1.
        const float c = float((image - 3) & 1), r = float((image - 3) >> 1);
        return {0.5f + c / 4.0f + hx, 0.5f + r / 8.0f + hy, 0.5f + (c + 1.0f) / 4.0f - hx, 0.5f + (r + 1.0f) / 8.0f - hy};
    }
    // Other layouts are square grids: layout 3 gives g = 2, where image 3 is column 1, row 1.
    // Layout 1 was handled above, so g is never 0. The 64-bit type holds every image index and
    // layout without overflow.
    const int64_t g = int64_t(layout) - 1;
    const int64_t column = int64_t(image) % g, row = int64_t(image) / g;
    const float size = float(g);
    return {float(column) / size + hx, float(row) / size + hy, float(column + 1) / size - hx, float(row + 1) / size - hy};
}

// Writes four vertices per element, so out needs room for 4 times the element count. The point p
// is in camera space.
void BuildFlareQuads(const Flare& flare, const Vector3f& p, float brightness, const ColorRGBAf& entryColor, float hx,
                     float hy, FlareVertex* out)
{
    // Near the view centre the direction has no usable length, so the x axis stands in and the
    // division is avoided.
    float dx = 1.0f, dy = 0.0f;
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 1e-5f)
    {
        const float length = std::sqrt(lengthSquared);
        dx = p.x / length;
        dy = p.y / length;
    }
    for (const FlareElement& element : flare.GetElements())
    {
        const FlareImageRect r = GetFlareImageRect(flare.GetTextureLayout(), element.m_ImageIndex, hx, hy);
        // Scaling by depth keeps the apparent size steady in a perspective view. With p.z negative
        // in front of the camera h is negative too: size 50 at z = -10 gives -5. That is why the
        // corner at cx - b, on the right, takes uMax.
        float h = element.m_Size * p.z * 0.01f;
        if (element.m_Zoom != 0)
            h *= brightness;
        // Rotation turns the quad with the direction from the centre to the flare. The factor 1.4
        // is close to the square root of 2, so the corners stay about as far out as in the
        // unrotated quad.
        const float a = element.m_Rotate != 0 ? dy * 1.4f * h : h;
        const float b = element.m_Rotate != 0 ? dx * 1.4f * h : h;
        // Position 0 stays at the flare and 1 lies at the centre; beyond that the element crosses
        // over, as 1.5 with p.x = 4 gives -2.
        const float cx = (1.0f - element.m_Position) * p.x, cy = (1.0f - element.m_Position) * p.y;
        ColorRGBAf color = element.m_Color;
        if (element.m_UseLightColor != 0)
        {
            color = ColorRGBAf(color.r * entryColor.r, color.g * entryColor.g, color.b * entryColor.b, color.a * entryColor.a);
            // Brightness is left out of the colour only when the light colour is used with fade
            // off.
            if (element.m_Fade != 0)
                color = color * brightness;
        }
        else
            color = color * brightness;
        const ColorRGBA32 packed = ColorRGBAfToColorRGBA32(color);
        *out++ = {Vector3f(cx - b, cy - a, p.z), packed, Vector2f(r.uMax, 1.0f - r.vMin)};
        *out++ = {Vector3f(cx + a, cy - b, p.z), packed, Vector2f(r.uMin, 1.0f - r.vMin)};
        *out++ = {Vector3f(cx + b, cy + a, p.z), packed, Vector2f(r.uMin, 1.0f - r.vMax)};
        *out++ = {Vector3f(cx - a, cy + b, p.z), packed, Vector2f(r.uMax, 1.0f - r.vMax)};
    }
}

namespace
{
void DrawFlare(Flare& flare, const Vector3f& p, float brightness, const FlareEntry& entry, const ChannelBindings& channels)
{
    float hx = 0.0f, hy = 0.0f;
    flare.GetHalfTexel(hx, hy);
    if (flare.GetUseFog())
        if (RenderSettings* settings = GetRenderSettingsPtr())
            brightness *= 1.0f - settings->GetFogFactor(p.z);
    const size_t count = flare.GetElements().size();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* vbo = device.GetDynamicVBO();
    // These channels have to match the members of FlareVertex, which is written straight into the
    // chunk.
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    void* vertices = nullptr;
    if (count == 0 || vbo == nullptr || !vbo->GetChunk(mask, uint32_t(4 * count), 0, kDrawQuads, &vertices, nullptr))
        return;
    BuildFlareQuads(flare, p, brightness, entry.color, hx, hy, static_cast<FlareVertex*>(vertices));
    vbo->ReleaseChunk(uint32_t(4 * count), 0);
    vbo->DrawChunk(channels);
}
} // namespace

void FlareManager::RenderFlares()
{
    Material* material = GetFlareMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    GfxDevice* device = GetGfxDevicePtr();
    if (shader == nullptr || camera == nullptr || device == nullptr)
        return;
    TimeManager* time = GetTimeManagerPtr();
    // Has to come before the fades are read, as it resizes them to the entry count and applies
    // this frame's change.
    UpdateVisibility(*camera, time != nullptr ? time->GetDeltaTime() : 0.0f);
    const std::vector<float>* fades = GetFades(*camera);
    if (fades == nullptr)
        return;

    Matrix4x4f view, world;
    // Copied by value, because the device's own matrices change during drawing and both are put
    // back at the end.
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, view.GetPtr());
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, world.GetPtr());
    // The quads are built in camera space already, so the view must not transform them again.
    device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
    const Matrix4x4f& toCamera = camera->GetWorldToCameraMatrix();
    const float zNear = camera->GetNear();
    int previousTexture = 0;
    const ChannelBindings* channels = nullptr;
    for (size_t i = 0; i < m_Entries.size() && i < fades->size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        Flare* flare = entry.used && (*fades)[i] > 0.0f ? FindObjectByInstanceIDAs<Flare>(entry.flare) : nullptr;
        Texture* texture = flare != nullptr ? flare->GetTexture() : nullptr;
        if (texture == nullptr)
            continue;
        // A direction ignores the camera's position. For a unit direction and a near distance of
        // 0.3, the point lies 0.6 from the eye, beyond the near distance.
        const Vector3f p = entry.directional ? toCamera.MultiplyVector3(-entry.position * (2.0f * zNear))
                                             : toCamera.MultiplyPoint3(entry.position);
        // Neighbouring entries with the same texture share one pass setup. The global texture is
        // set before the pass is applied so that the pass uses the new one.
        if (texture->GetInstanceID() != previousTexture)
        {
            GetGlobalProperties().SetTexture(FlareTextureName(), texture);
            channels = material->SetPassWithShader(0, shader, 0);
            previousTexture = texture->GetInstanceID();
        }
        if (channels != nullptr)
            DrawFlare(*flare, p, (*fades)[i] * entry.brightness, entry, *channels);
    }
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
}

// Remembers an ID and not a pointer, so if the material has been destroyed the lookup fails and
// the call goes on to find or make one again.
Material* GetFlareMaterial()
{
    static int material = 0;
    if (material != 0)
        if (Material* made = FindObjectByInstanceIDAs<Material>(material))
            return made;
    return FindOrMakeEngineMaterial(material, ResourceManager::GetBuiltinResource<Shader>("Internal-Flare.shader"));
}

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    // Requesting the material here prepares it before the first flare is drawn.
    GetFlareMaterial();
    return manager;
}

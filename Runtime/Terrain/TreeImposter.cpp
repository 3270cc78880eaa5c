#include "Runtime/Terrain/TreeImposter.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderUtility.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"

int TreeImposter::LayOutAreas(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas)
{
    float sum = 0.0f;
    for (float ratio : aspectRatios)
        sum += float(kAreaHeight) * std::min(ratio, 1.0f) + 1.0f;
    const int rounded = std::clamp(int(sum + 0.5f), 1, kMaxWidth);
    const int width = std::min(ClosestPowerOfTwo(rounded), kMaxWidth);
    const float texel = 1.0f / float(width);
    areas.clear();
    float x = 0.0f;
    for (float ratio : aspectRatios)
    {
        const float e = float(kAreaHeight) * std::min(ratio, 1.0f) / sum;
        areas.push_back(Rectf(x + texel, 0.0f, e - 2.0f * texel, 1.0f));
        x += e;
    }
    return width;
}

namespace
{
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr float kRadToDeg = 57.295776f;
// Set the render target and leave the camera's target and matrices in place afterwards.
constexpr int kImposterRenderFlags = Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreRenderState;
constexpr int kClearSolidColor = 2;
constexpr int kClearNothing = 4;
constexpr int kHiddenTextureFlags = 4;

float Wrapped(float difference)
{
    difference -= kTwoPi * std::floor(difference / kTwoPi);
    if (difference > kPi)
        difference -= kTwoPi;
    return difference;
}
} // namespace

bool TreeImposter::NeedsRedraw(float lastPitch, float lastYaw, float pitch, float yaw)
{
    if (!std::isfinite(lastPitch) || !std::isfinite(lastYaw))
        return true;
    return std::fabs(Wrapped(pitch - lastPitch)) >= kMinTurn || std::fabs(Wrapped(yaw - lastYaw)) >= kMinTurn;
}

void TreeImposter::GetSquashParameters(float pitch, float& pitchTerm, float& squashFactor)
{
    float degrees = pitch * 180.0f / kPi;
    if (degrees > 90.0f)
        degrees -= 360.0f;
    pitchTerm = 1.0f - std::cos(degrees * kPi / 180.0f);
    const float t = std::clamp((std::fabs(degrees) - 40.0f) / 50.0f, 0.0f, 1.0f);
    squashFactor = std::max(0.1f, 3.0f * t * t - 2.0f * t * t * t);
}

void TreeImposter::GetSquashParameters(float& pitchTerm, float& squashFactor) const
{
    if (!std::isfinite(m_LastPitch))
    {
        pitchTerm = 0.0f;
        squashFactor = 1.0f;
        return;
    }
    GetSquashParameters(m_LastPitch, pitchTerm, squashFactor);
}

bool TreeImposter::IsSupportedByDevice() { return RenderTexture::IsEnabled() && GetGraphicsCaps().hasVertexPrograms; }

TreeImposter::TreeImposter(const TreeDatabase& database) : m_Database(&database)
{
    std::vector<float> ratios;
    for (const TreePrototypeData& prototype : database.GetPrototypeData())
        ratios.push_back(prototype.aspectRatio);
    const int width = LayOutAreas(ratios, m_Areas);
    m_Supported = IsSupportedByDevice();
    if (!m_Supported)
        return;

    m_Texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemTexture, kCreateObjectDefault));
    m_Texture->Reset();
    m_Texture->SetHideFlags(kHiddenTextureFlags);
    m_Texture->SetName("Tree Imposter Texture");
    m_Texture->SetWidth(width);
    m_Texture->SetHeight(kAreaHeight);
    m_Texture->SetColorFormat(0);
    m_Texture->SetDepthFormat(1);
    m_Texture->SetMipMap(true);
    m_Texture->SetMipMapBias(-1.0f);
    m_Texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);

    GameObject& holder = CreateGameObjectWithFlags("Imposter Camera", 1, kTerrainObjectHideFlags, "Transform", "Camera", nullptr);
    m_Camera = GetComponent<Camera>(holder);
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(kClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

TreeImposter::~TreeImposter()
{
    CameraManager* cameras = GetCameraManagerPtr();
    if (cameras != nullptr && m_Camera != nullptr && cameras->GetCurrentCamera() == m_Camera)
        cameras->SetCurrentCamera(nullptr);
    if (m_Camera != nullptr)
        DestroyGameObjectHierarchy(m_Camera->GetGameObject());
    if (m_Texture != nullptr)
        DestroyObjectNow(m_Texture);
}

Rectf TreeImposter::GetArea(int prototype) const
{
    return prototype >= 0 && size_t(prototype) < m_Areas.size() ? m_Areas[size_t(prototype)] : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void TreeImposter::Update(Camera& camera)
{
    if (m_Camera == nullptr || m_Texture == nullptr || m_Database == nullptr)
        return;
    Transform* eye = GetTransformOf(camera.GetGameObject());
    const Vector3f euler = QuaternionToEuler(eye != nullptr ? eye->GetRotation() : Quaternionf::identity());
    if (m_Texture->IsCreated() && !NeedsRedraw(m_LastPitch, m_LastYaw, euler.x, euler.y))
        return;
    m_LastPitch = euler.x;
    m_LastYaw = euler.y;
    Transform& transform = *GetTransformOf(m_Camera->GetGameObject());
    transform.SetLocalEulerAngles(Vector3f(euler.x * kRadToDeg, euler.y * kRadToDeg, 0.0f));
    m_CameraToWorld = m_Camera->GetCameraToWorldMatrix();

    CameraManager* cameras = GetCameraManagerPtr();
    if (cameras == nullptr)
        return;
    Camera* remembered = cameras->GetCurrentCamera();
    m_Camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    m_Camera->SetClearFlags(kClearSolidColor);
    m_Camera->RenderFromScript(kImposterRenderFlags, nullptr, std::string());
    const std::vector<TreePrototypeData>& prototypes = m_Database->GetPrototypeData();
    for (size_t i = 0; i < prototypes.size() && i < m_Areas.size(); ++i)
        RenderPrototype(prototypes[i], m_Areas[i]);
    if (remembered != nullptr)
        remembered->SetupCurrent();
    else
        cameras->SetCurrentCamera(nullptr);
}

void TreeImposter::RenderPrototype(const TreePrototypeData& prototype, const Rectf& area)
{
    Mesh* mesh = prototype.mesh;
    if (prototype.billboardMaterials.empty() || mesh == nullptr)
        return;
    Transform& transform = *GetTransformOf(m_Camera->GetGameObject());
    const Vector3f back = RotateVectorByQuat(transform.GetRotation(), Vector3f(0.0f, 0.0f, -2.0f * (prototype.height + prototype.width)));
    transform.SetPosition(Vector3f(0.0f, prototype.topHeight - prototype.height / 2.0f, 0.0f) + back);
    m_Camera->SetClearFlags(kClearNothing);
    m_Camera->SetNormalizedViewportRect(area);
    m_Camera->SetAspect(std::min(prototype.aspectRatio, 1.0f));
    m_Camera->SetOrthographicSize(std::max(prototype.height, prototype.width) / 2.0f);
    m_Camera->RenderFromScript(kImposterRenderFlags, nullptr, std::string());

    static const FastPropertyName kColor("_Color");
    static const FastPropertyName kHalfOverCutoff("_HalfOverCutoff");
    static const FastPropertyName kBendTree("_TerrainEngineBendTree");
    const Matrix4x4f identity = Matrix4x4f::identity();
    for (size_t i = 0; i < prototype.billboardMaterials.size(); ++i)
    {
        Material* material = prototype.billboardMaterials[i];
        if (material == nullptr)
            continue;
        if (i < prototype.materialColors.size())
            material->SetColor(kColor, prototype.materialColors[i]);
        if (i < prototype.halfOverCutoff.size())
            material->SetFloat(kHalfOverCutoff, prototype.halfOverCutoff[i]);
        material->SetMatrix(kBendTree, identity.GetPtr());
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (!IsPassAllowedByQuality(pass, *material))
                continue;
            if (const ChannelBindings* channels = material->SetPass(pass))
                DrawMeshNowTRS(*channels, *mesh, Vector3f(0.0f, 0.0f, 0.0f), Quaternionf::identity(), int(i));
        }
    }
}

/*
 * Redraws the renderers inside a frustum with the projector's own material when the current camera
 * reaches its queue. RenderRenderable works out the three texture matrices once, culls the scene
 * with the projector's planes and passes a context to DrawProjectedRenderer, which tests each
 * candidate against the camera's planes as well before drawing it. The device's view and world
 * matrices are saved before and restored after, so later drawing finds them unchanged. The texture
 * matrix and the culling both start from GetProjectionMatrix with the same z flip, so what is
 * culled and what is textured agree.
 */
#include "Runtime/Camera/Projector.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>

namespace
{
// A magnitude below 1e-8 becomes 1e-8 with the value's sign.
float AwayFromZero(float value)
{
    // -1e-9 becomes -1e-8, while zero, negative zero and NaN all come out as 1e-8, as neither
    // comparison holds for them.
    if (std::fabs(value) >= 1e-8f)
        return value;
    return value < 0.0f ? -1e-8f : 1e-8f;
}

// The device's value of a built-in matrix property.
struct ProjectorDrawContext
{
    // Filled once per RenderRenderable call and kept on its stack, so it may be used only while
    // CullRenderers runs.
    Material* material;
    Shader* shader;
    int passCount;
    CullingParameters camera;
    Matrix4x4f projector, distance, clip;
};

// Decided per material slot, so one renderer can take the projection on some slots and not on
// others. A slot without a material or shader does not opt out.
bool IgnoresProjectors(const BaseRenderer& renderer, int slot)
{
    Material* material = FindObjectByInstanceIDAs<Material>(renderer.GetMaterial(slot));
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    return shader != nullptr && shader->GetShader() != nullptr && shader->GetShader()->GetIgnoreProjector();
}

// The callback of CullRenderers, with userData the ProjectorDrawContext. True means the renderer
// passed the tests, even if no pass or slot was drawn.
bool DrawProjectedRenderer(void* userData, const SceneNode& node, const AABB& bounds)
{
    ProjectorDrawContext& context = *static_cast<ProjectorDrawContext*>(userData);
    // The culling used the projector's planes with layer distances off, so the camera's planes, at
    // most six of them, and its layer distances are tested here.
    if (node.renderer == nullptr || !BoundsInsidePlanes(bounds, context.camera.planes, std::min(context.camera.planeCount, 6)) ||
        IsCulledByLayerDistance(node.layer, bounds, context.camera))
        return false;
    BaseRenderer& renderer = *node.renderer;
    const TransformInfo& info = renderer.GetTransformInfo();
    GfxDevice& device = GetGfxDevice();
    // The renderer's world matrix is multiplied in, so the shader can feed these its object-space
    // positions directly.
    SetBuiltinMatrix(device, "_Projector", context.projector * info.worldMatrix);
    SetBuiltinMatrix(device, "_ProjectorDistance", context.distance * info.worldMatrix);
    SetBuiltinMatrix(device, "_ProjectorClip", context.clip * info.worldMatrix);
    SetupObjectMatrix(info.worldMatrix, info.transformType);
    for (int pass = 0; pass < context.passCount; ++pass)
    {
        const ChannelBindings* channels = context.material->SetPassWithShader(pass, context.shader, 0);
        if (channels == nullptr)
            continue;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
            if (!IgnoresProjectors(renderer, slot))
                renderer.Render(renderer.GetSubsetIndex(slot), *channels);
    }
    return true;
}
} // namespace

Projector::~Projector()
{
    // The manager may already be gone at shutdown; while it is alive, a pointer to this object
    // must not stay in its list.
    if (m_Registered)
        if (CameraManager* cameras = GetCameraManagerPtr())
            cameras->RemoveRenderable(this);
}

IMPLEMENT_OBJECT_SERIALIZE(Projector)

template<class TransferFunction>
void Projector::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", 0x800);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", 0x800);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", 0x800);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    // The bool takes one byte; this pads the data so the float after it starts on its boundary
    // again.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", 0x800);
    TransferNode(transfer, &m_IgnoreLayers, "m_IgnoreLayers", "BitField", 0, [&] { transfer.Transfer(m_IgnoreLayers, "m_Bits"); });
}

template void Projector::Transfer(BinaryWriteTransfer& transfer);
template void Projector::Transfer(BinaryReadTransfer& transfer);
template void Projector::Transfer(PPtrRemapTransfer& transfer);
template void Projector::Transfer(TypeTreeTransfer& transfer);

void Projector::Reset()
{
    Behaviour::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers = 0;
    m_Material = nullptr;
}

void Projector::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (m_Orthographic)
    {
        // Reversed and negative planes are allowed here, and only a gap of 0.01 is kept, in the
        // direction it had: near 5 with far 4.995 gives far 4.99.
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < 0.01f)
            m_FarClipPlane = m_FarClipPlane - m_NearClipPlane < 0.0f ? m_NearClipPlane - 0.01f : m_NearClipPlane + 0.01f;
    }
    else
    {
        // Near is raised first because far is measured from it: 0 and 0 become 0.01 and 0.02.
        m_NearClipPlane = std::max(m_NearClipPlane, 0.01f);
        if (m_FarClipPlane < m_NearClipPlane + 0.01f)
            m_FarClipPlane = m_NearClipPlane + 0.01f;
    }
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

Material* Projector::GetMaterial() const { return m_Material; }

void Projector::SetMaterial(Material* material) { m_Material = material; }

int Projector::GetQueue() const
{
    Material* material = m_Material;
    const int queue = material != nullptr ? material->GetRenderQueue() : kDefaultQueue;
    // 2501 is just past the opaque queues, so the surfaces are there before they are drawn over;
    // other queues are kept as they are.
    return queue == 2000 ? kDefaultQueue : queue;
}

void Projector::AddToManager()
{
    CameraManager& cameras = GetCameraManager();
    // Removed first, so adding twice leaves one entry, at the queue of the current material.
    cameras.RemoveRenderable(this);
    cameras.AddRenderable(this, GetQueue());
    m_Registered = true;
}

void Projector::RemoveFromManager()
{
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->RemoveRenderable(this);
    m_Registered = false;
}

void Projector::GetProjectionMatrix(Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_OrthographicSize * m_AspectRatio, m_OrthographicSize * m_AspectRatio, -m_OrthographicSize,
                     m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    else
        out.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
}

void Projector::CalculateMatrices(const Matrix4x4f& worldToLocal, Matrix4x4f& projector, Matrix4x4f& distance,
                                  Matrix4x4f& clip) const
{
    Matrix4x4f p, flip, half, offset;
    GetProjectionMatrix(p);
    // The local frame looks along +z, the projection along -z.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    half.SetScale(Vector3f(0.5f, 0.5f, 1.0f));
    offset.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
    // Read from the right: x and y are halved before the projection and 0.5 is added after it,
    // times w, so the division by w turns -1..1 into 0..1.
    projector = offset * p * flip * half * worldToLocal;

    // x becomes the distance along the projector's axis.
    Matrix4x4f axis = Matrix4x4f::identity();
    axis.Get(0, 0) = 0.0f;
    axis.Get(0, 2) = 1.0f;
    Matrix4x4f scale;
    const float far = m_FarClipPlane;
    scale.SetScale(Vector3f(1.0f / far, 1.0f / far, 1.0f / far));
    distance = axis * scale * worldToLocal;
    const float range = 1.0f / (m_FarClipPlane - m_NearClipPlane);
    Matrix4x4f rangeScale, shift;
    rangeScale.SetScale(Vector3f(range, range, range));
    shift.SetTranslate(Vector3f(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane));
    // Shifted before scaling: with near 10 and far 110, z = 60 gives (60 - 10) / 100 = 0.5 in x.
    clip = axis * rangeScale * shift * worldToLocal;
}

void Projector::RenderRenderable(bool replacementShader)
{
    Material* material = m_Material;
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    GameObject* gameObject = GetGameObjectPtr();
    GfxDevice* device = GetGfxDevicePtr();
    RendererScene* scene = GetRendererScenePtr();
    if (material == nullptr || replacementShader || camera == nullptr || gameObject == nullptr || device == nullptr ||
        scene == nullptr)
        return;
    const uint32_t layer = gameObject->GetLayer();
    // The layer is compared with 32 before the shift, which is undefined for 32 or more.
    if (layer >= 32 || (camera->GetCullingMask() & (1u << layer)) == 0)
        return;
    Shader* shader = material->GetShader();
    ShaderScript::IntShader* runtime = shader != nullptr ? shader->GetShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return;

    Transform* transform = GetTransformOf(*gameObject);
    // Without scale, so scaling the object does not change the projection's size.
    const Matrix4x4f worldToLocal = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity();
    ProjectorDrawContext context;
    context.material = material;
    context.shader = shader;
    context.passCount = runtime->GetSubShader(0).GetValidPassCount();
    camera->CalculateCullingParameters(context.camera, camera->GetUseOcclusionCulling());
    CalculateMatrices(worldToLocal, context.projector, context.distance, context.clip);

    Matrix4x4f view, world;
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, view.GetPtr());
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, world.GetPtr());

    // A second copy, because context.camera must keep the camera's planes for the callback.
    CullingParameters parameters = context.camera;
    Matrix4x4f p, flip;
    GetProjectionMatrix(p);
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    ExtractProjectionPlanes(p * flip * worldToLocal, parameters.planes);
    parameters.planeCount = kPlaneFrustumCount;
    // Ignoring layer 8 alone (0x100) leaves the mask 0xFFFFFEFF.
    parameters.layerMask = ~m_IgnoreLayers;
    parameters.layerCullMode = kLayerCullNone;
    scene->CullRenderers(parameters, &DrawProjectedRenderer, &context, &camera->GetIntermediateRenderers());

    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
}

void RegisterProjectorClassID()
{
    RegisterClassCallbacks(Projector::kClassID, [] { RegisterEngineClass<Projector>(); }, [] { RegisterBuiltinFieldRenames("Projector"); },
                           nullptr, nullptr);
}

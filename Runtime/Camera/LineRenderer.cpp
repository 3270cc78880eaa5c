/*
 * Keeps the points, widths and colours of a polyline and draws them as a ribbon. The setters
 * change the stored data and mark the bounds dirty where the shape is affected;
 * UpdateTransformInfo derives the culling boxes from the points and the width. Render brings the
 * points to world space and hands them to DrawLineStrip, which needs a current camera, fills a
 * chunk of the device's dynamic buffer through BuildLineStrip and draws it.
 */
#include "Runtime/Camera/LineRenderer.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/LineStorage.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

LineRenderer::LineRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererLine, label, mode)
{
    // Stays off until AwakeAfterLoad, Reset or SetVertexCount has established that there are two
    // points.
    m_Renderable = false;
}

LineRenderer::~LineRenderer() = default;

IMPLEMENT_OBJECT_SERIALIZE(LineRenderer)

template<class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    // A remap pass only visits object references, and nothing below holds one.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        TransferLinePoints(transfer, m_Positions, "m_Positions");
        // The stored record is a copy, because m_Parameters also holds working pointers and a
        // matrix that are not saved; reading has to copy the values back.
        StoredLineParameters stored{m_Parameters.startWidth, m_Parameters.endWidth, m_Parameters.m_StartColor,
                                    m_Parameters.m_EndColor};
        transfer.Transfer(stored, "m_Parameters");
        if (transfer.IsReading())
        {
            m_Parameters.startWidth = stored.startWidth;
            m_Parameters.endWidth = stored.endWidth;
            m_Parameters.m_StartColor = stored.startColor;
            m_Parameters.m_EndColor = stored.endColor;
        }
        transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
    }
}

template void LineRenderer::Transfer(BinaryWriteTransfer& transfer);
template void LineRenderer::Transfer(BinaryReadTransfer& transfer);
template void LineRenderer::Transfer(PPtrRemapTransfer& transfer);
template void LineRenderer::Transfer(TypeTreeTransfer& transfer);

void LineRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    SetRenderable(m_Positions.size() >= 2);
    if ((mode & kDidLoadFromDisk) == 0)
        SetBoundsDirty();
}

void LineRenderer::Reset()
{
    Renderer::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.m_EndColor = ColorRGBA32(255, 255, 255, 255);
    SetRenderable(true);
}

void LineRenderer::RefreshSceneEntry()
{
    Renderer::RefreshSceneEntry();
    if (m_BoundsDirty)
        SetBoundsDirty();
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        ErrorString("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!");
        count = 0;
    }
    LinkUpdateList(true);
    // Shrinking drops points from the end, and the remaining ones keep their positions.
    m_Positions.resize(size_t(count), Vector3f(0, 0, 0));
    SetRenderable(count >= 2);
    SetBoundsDirty();
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    LinkUpdateList(true);
    // The unsigned comparison also rejects negative indices: -1 becomes 4294967295.
    if (uint32_t(index) >= m_Positions.size())
    {
        ErrorString("LineRenderer.SetPosition index out of bounds!");
        return;
    }
    m_Positions[size_t(index)] = position;
    SetBoundsDirty();
}

void LineRenderer::SetUseWorldSpace(bool useWorldSpace)
{
    // The stored numbers are not converted; the same points are merely read in the other space, so
    // the ribbon can jump.
    m_UseWorldSpace = useWorldSpace;
    LinkUpdateList(true);
    SetBoundsDirty();
}

void LineRenderer::SetWidth(float startWidth, float endWidth)
{
    m_Parameters.startWidth = startWidth;
    m_Parameters.endWidth = endWidth;
    // The culling boxes include half the width, so a new width changes them; SetColors has no such
    // need.
    SetBoundsDirty();
}

void LineRenderer::SetColors(const ColorRGBAf& startColor, const ColorRGBAf& endColor)
{
    m_Parameters.m_StartColor = ColorRGBAfToColorRGBA32(startColor);
    m_Parameters.m_EndColor = ColorRGBAfToColorRGBA32(endColor);
}

void LineRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRendererTransform();
    // The matrix is recomputed only after a transform change, while the boxes below are rebuilt on
    // each call.
    if (m_TransformDirty)
    {
        if (transform != nullptr)
            info.transformType = int(transform->CalculateTransformMatrix(info.worldMatrix));
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
        info.invScale = 1.0f;
    }

    // Without points this zero-sized box at the origin is what the steps below work from.
    AABB box(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (!m_Positions.empty())
    {
        MinMaxAABB corners;
                for (const Vector3f& point : m_Positions)
            corners.Encapsulate(point);
        box = AABB((corners.m_Min + corners.m_Max) * 0.5f, (corners.m_Max - corners.m_Min) * 0.5f);
    }
    AABB world = m_UseWorldSpace ? box : TransformBoundsAffine(box, info.worldMatrix);
    // The ribbon reaches half its width beyond its points, in world units: culling must see it.
    const float halfWidth = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
    // Widths 1 and 3 add 1.5 on each side along each axis; if neither width is above zero the box
    // stays as it is.
    if (halfWidth > 0.0f)
        world = AABB(world.GetCenter(), world.GetExtent() + Vector3f(halfWidth, halfWidth, halfWidth));
    info.worldAABB = world;
    Matrix4x4f worldToLocal;
    worldToLocal.SetIdentity();
    if (transform != nullptr)
        worldToLocal = transform->GetWorldToLocalMatrix();
    // The local box is derived back from the widened world box, so it covers the width too, even
    // when the points are in world space.
    info.localAABB = TransformBoundsAffine(world, worldToLocal);
}

void LineRenderer::Render(int, const ChannelBindings& channels)
{
    const int count = int(m_Positions.size());
    if (count < 2)
        return;
    LinePointScratch scratch(count);
    Vector3f* points = scratch.Points();
    Transform* transform = m_UseWorldSpace ? nullptr : GetRendererTransform();
    // BuildLineStrip applies just the view matrix, so points in the Transform's space must be
    // brought to world space first.
    for (int i = 0; i < count; ++i)
        points[i] = transform != nullptr ? transform->TransformPoint(m_Positions[size_t(i)]) : m_Positions[size_t(i)];
    MinMaxAABB bounds;
        DrawLineStrip(*this, m_Parameters, points, count, channels, bounds);
}

bool DrawLineStrip(Renderer& renderer, LineParameters& parameters, const Vector3f* points, int count,
                   const ChannelBindings& channels, MinMaxAABB& bounds)
{
    if (count < 2)
        return false;
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* buffer = device.GetDynamicVBO();
    if (camera == nullptr || buffer == nullptr)
        return false;
    const uint32_t vertexCount = 2 * uint32_t(count);
    void* vertices = nullptr;
    void* indices = nullptr;
    // Two vertices per point and no indices: the order of the vertices already forms the strip.
    if (!buffer->GetChunk(kLineChannelMask, vertexCount, 0, kDrawTriangleStrip, &vertices, &indices))
        return false;
    parameters.outVertices = static_cast<LineVertex*>(vertices);
    parameters.outBounds = &bounds;
    parameters.viewMatrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(parameters, points, count);
    // The chunk's memory goes back to the buffer with ReleaseChunk, and bounds belongs to the
    // caller, so neither pointer may stay behind in the parameters.
    parameters.outVertices = nullptr;
    parameters.outBounds = nullptr;
    buffer->ReleaseChunk(vertexCount, 0);

    // The vertices are already in camera space; camera-to-world as the world matrix cancels the
    // view matrix applied when drawing.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix().GetPtr());
    if (const MaterialPropertyBlock* block = renderer.GetCustomProperties())
        device.SetMaterialProperties(*block);
    buffer->DrawChunk(channels);
    return true;
}

void RegisterLineRendererClassID()
{
    RegisterClassCallbacks(LineRenderer::kClassID, [] { RegisterEngineClass<LineRenderer>(); }, nullptr, nullptr, nullptr);
}

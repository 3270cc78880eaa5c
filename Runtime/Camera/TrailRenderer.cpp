/*
 * Records where a game object has been and draws the path as a strip. A Transform message sets
 * m_Moved; the next UpdateTrail drops expired points, records the new position and grows the
 * bounds, and Render later draws the points and replaces the bounds with the box of what was
 * drawn. Points and their times sit in two deques that must be pushed and popped together, newest
 * at the front. Points and m_Bounds are in world space.
 */
#include "Runtime/Camera/TrailRenderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/LineStorage.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>

namespace
{
// The delay that has the destruction run at the first delayed-call pass.
constexpr float kAutodestructDelay = -100.0f;

// The five colours, "m_Color[0]" to "m_Color[4]".
struct StoredGradient
{
    // Groups the colours under one serialized "m_Colors" entry; it is a temporary copy, so after a
    // read the values have to be copied back into the renderer's array.
    DECLARE_SERIALIZE_NO_PPTR(Gradient)
    ColorRGBA32 colors[kLineColorTableSize];
};

template<class TransferFunction>
void StoredGradient::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[kLineColorTableSize] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]",
                                                            "m_Color[4]"};
    for (int i = 0; i < kLineColorTableSize; ++i)
        transfer.Transfer(colors[i], kNames[i]);
}

void OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<TrailRenderer*>(receiver)->OnTransformMoved();
}

void InitializeTrailRendererClass()
{
    RegisterMessageHandler(TrailRenderer::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
}
} // namespace

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererTrail, label, mode)
{
    // The parameters point at this object's own array, so colours changed by SetColor or by a read
    // reach the next draw without another copy.
    m_Parameters.colorTable = m_Colors;
}

TrailRenderer::~TrailRenderer() = default;

IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)

template<class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    // The fields below hold no object references, so a pass that only remaps references needs just
    // the base part.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Time, "m_Time");
        transfer.Transfer(m_Parameters.startWidth, "m_StartWidth");
        transfer.Transfer(m_Parameters.endWidth, "m_EndWidth");
        StoredGradient gradient;
        for (int i = 0; i < kLineColorTableSize; ++i)
            gradient.colors[i] = m_Colors[i];
        transfer.Transfer(gradient, "m_Colors");
        if (transfer.IsReading())
            for (int i = 0; i < kLineColorTableSize; ++i)
                m_Colors[i] = gradient.colors[i];
        transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
        transfer.Transfer(m_Autodestruct, "m_Autodestruct");
        // Loading with the option off forgets that the trail was drawn, so if it is switched on
        // later, the trail must reach two points again before it can destroy the object.
        if (transfer.IsReading() && !m_Autodestruct)
            m_HasDrawn = false;
    }
}

template void TrailRenderer::Transfer(BinaryWriteTransfer& transfer);
template void TrailRenderer::Transfer(BinaryReadTransfer& transfer);
template void TrailRenderer::Transfer(PPtrRemapTransfer& transfer);
template void TrailRenderer::Transfer(TypeTreeTransfer& transfer);

void TrailRenderer::Reset()
{
    Renderer::Reset();
    for (int i = 0; i < kLineColorTableSize - 1; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors[kLineColorTableSize - 1] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    // Makes the next update record a first point even if the Transform doesn't move.
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

void TrailRenderer::OnTransformMoved()
{
    OnTransformChanged();
    m_Moved = true;
}

void TrailRenderer::RefreshSceneEntry()
{
    Renderer::RefreshSceneEntry();
    TimeManager* time = GetTimeManagerPtr();
    UpdateTrail(time != nullptr ? float(time->GetCurTime()) : 0.0f);
}

void TrailRenderer::UpdateTrail(float now)
{
    // The oldest point is at the back, so the loop can stop at the first one still alive. With
    // m_Time 5, a point recorded at 10 stays at 15 and goes just after.
    while (!m_Times.empty() && now > m_Time + m_Times.back())
    {
        m_Times.pop_back();
        m_Points.pop_back();
    }
    if (m_Moved)
    {
        Transform* transform = GetRendererTransform();
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
        // Compares squares to avoid a root: a distance of 0.1 means more than 0.01 here. An empty
        // trail takes the position at once, which also guarantees that front() below exists.
        if (m_Points.empty() || SqrMagnitude(position - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(position);
            m_Times.push_front(now);
        }
        // The wider end is used for the whole trail, so widths 1 and 3 pad the point by 1.5 on
        // each axis.
        const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
        const Vector3f reach(half, half, half);
        m_Bounds.Encapsulate(m_Points.front() - reach);
        m_Bounds.Encapsulate(m_Points.front() + reach);
        SetBoundsDirty();
    }
    // A new trail with a single point is not destroyed, because m_HasDrawn is set only once two
    // points have existed together.
    if (m_Points.size() > 1)
        m_HasDrawn = true;
    else if (m_Autodestruct && m_HasDrawn && IsPlayMode())
        ScheduleDestroy(GetGameObjectPtr(), kAutodestructDelay);
    // Relinking happens even when nothing moved, since points must go on expiring while the object
    // stands still.
    LinkUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRendererTransform();
    if (transform != nullptr)
        info.transformType = int(transform->CalculateTransformMatrix(info.worldMatrix));
    else
    {
        info.worldMatrix.SetIdentity();
        info.transformType = 0;
    }
    info.invScale = 1.0f;
    // Turns corners into centre and half size: a minimum of 0 and a maximum of 4 become 2 and 2.
    // The world box comes first here, and the local one is derived from it through the inverse
    // position and rotation.
    info.worldAABB = AABB((m_Bounds.m_Min + m_Bounds.m_Max) * 0.5f, (m_Bounds.m_Max - m_Bounds.m_Min) * 0.5f);
    if (transform != nullptr)
        info.localAABB = InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation());
    else
        info.localAABB = info.worldAABB;
}

void TrailRenderer::Render(int, const ChannelBindings& channels)
{
    const int count = int(m_Points.size());
    if (count < 2)
        return;
    // Works on a copy, so moving the head to the object below leaves the recorded points as they
    // were.
    LinePointScratch scratch(count);
    Vector3f* points = scratch.Points();
    std::copy(m_Points.begin(), m_Points.end(), points);
    // The head sits on the object wherever it went since the last update.
    if (Transform* transform = GetRendererTransform())
        points[0] = transform->GetPosition();

    MinMaxAABB box;
        m_Parameters.colorTable = m_Colors;
    if (!DrawLineStrip(*this, m_Parameters, points, count, channels, box))
        return;
    // The box is widened by half the larger width, as in UpdateTrail, so that the strip's edges
    // are covered.
    const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
    const Vector3f reach(half, half, half);
    box.m_Min -= reach;
    box.m_Max += reach;
    // Bounds are marked dirty only on a real change, which spares a still trail the repeated
    // update.
    if (box.m_Min.x != m_Bounds.m_Min.x || box.m_Min.y != m_Bounds.m_Min.y ||
        box.m_Min.z != m_Bounds.m_Min.z || box.m_Max.x != m_Bounds.m_Max.x ||
        box.m_Max.y != m_Bounds.m_Max.y || box.m_Max.z != m_Bounds.m_Max.z)
    {
        m_Bounds = box;
        SetBoundsDirty();
    }
}

void RegisterTrailRendererClassID()
{
    RegisterClassCallbacks(TrailRenderer::kClassID, [] { RegisterEngineClass<TrailRenderer>(); },
                           InitializeTrailRendererClass, nullptr, nullptr);
}

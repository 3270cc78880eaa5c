/*
 * Keeps a group's serialized levels, size and reference point in step with the record the LOD
 * manager holds for it. The record is a copy, so changing the point, size or levels stores the
 * field and then registers the group anew, while transform changes arrive as a message and update
 * the record in place. m_LODGroupIndex ties the two together and can change when another group is
 * removed, because the manager fills the gap with its last record. Work that needs the manager is
 * skipped while it does not exist.
 */
#include "Runtime/Camera/LODGroup.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
const char kForceOutsideMessage[] = "SetLODs: Attempting to force a LOD outside the number available LODs";

Transform* TransformOf(const LODGroup& group)
{
    // Null without a game object; callers then use a scale of 1, the untransformed point or an
    // identity matrix.
    GameObject* gameObject = group.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}

template<class TransferFunction>
void TransferVector3(TransferFunction& transfer, Vector3f& value, const char* name)
{
    // The type tree needs a named parent node around the components; the other transfers handle
    // just the three floats, in the same x, y, z order.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "Vector3f", &value, 0);
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.EndNode();
    }
    else
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
    }
}

void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    // The cast holds because the handler is registered for the LODGroup class ID only.
    static_cast<LODGroup*>(receiver)->OnTransformChanged(data.GetInt());
}
} // namespace

template<class TransferFunction>
void LODRenderer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(renderer, "renderer");
}

template<class TransferFunction>
void LOD::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

LODGroup::~LODGroup()
{
    // Only an index above 0 has a record to give back, and the manager may already have been
    // destroyed.
    if (m_LODGroupIndex > 0 && HasLODManager())
        Unregister();
}

IMPLEMENT_OBJECT_SERIALIZE(LODGroup)

template<class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // The levels hold the group's own object references, so remapping visits them and skips
        // the plain numbers.
        transfer.Transfer(m_LODs, "m_LODs");
        return;
    }
    else
    {
        TransferVector3(transfer, m_LocalReferencePoint, "m_LocalReferencePoint");
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
        transfer.Transfer(m_LODs, "m_LODs");
        transfer.Transfer(m_Enabled, "m_Enabled");
        // m_Enabled is a single byte, so the stream is aligned again after it.
        transfer.Align();
    }
}

// The template body lives in this source file, so each transfer type used elsewhere needs an
// explicit instantiation here.
template void LODGroup::Transfer(BinaryWriteTransfer& transfer);
template void LODGroup::Transfer(BinaryReadTransfer& transfer);
template void LODGroup::Transfer(PPtrRemapTransfer& transfer);
template void LODGroup::Transfer(TypeTreeTransfer& transfer);

void LODGroup::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    CheckConsistency();
    // Loading may have changed any field. The levels are cut to the limit first, then the old
    // record is dropped before a new one is added, so the group never owns two.
    Unregister();
    if (IsActive())
        Register();
}

void LODGroup::Reset()
{
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

void LODGroup::PostReset()
{
    // Appends to the list, so it relies on Reset having emptied it. The heights fall from the
    // finest level to the coarsest, the order in which the manager searches them.
    for (float height : {0.6f, 0.3f, 0.1f})
    {
        LOD level;
        level.screenRelativeHeight = height;
        m_LODs.push_back(level);
    }
}

void LODGroup::CheckConsistency()
{
    Component::CheckConsistency();
    // The manager's record holds eight thresholds and the node masks eight level bits.
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(kMaximumLODLevels);
}

std::vector<float> LODGroup::Heights() const
{
    std::vector<float> heights;
    for (const LOD& level : m_LODs)
        heights.push_back(level.screenRelativeHeight);
    return heights;
}

float LODGroup::GetWorldSpaceScale() const
{
    const Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return 1.0f;
    // Absolute values make a mirrored axis count by its size: (-3, 1, 2) gives 3.
    const Vector3f scale = Abs(transform->GetLossyScale());
    return std::max(scale.x, std::max(scale.y, scale.z));
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    const Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

void LODGroup::Register()
{
    if (!HasLODManager())
        return;
    // The manager works in world units: a size of 1.5 under a scale of 2 is passed as 3. Index 0
    // marks a disabled group as registered without giving it a record.
    if (m_Enabled)
        m_LODGroupIndex = GetLODManager().AddLODGroup(this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size, Heights(),
                                                      m_ScreenRelativeTransitionHeight);
    else
        m_LODGroupIndex = 0;
}

void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    if (m_LODGroupIndex != 0 && HasLODManager())
    {
        // Removal moves the last record into the gap. With records 0 to 4, removing 2 moves record
        // 4 there, and its group must be told its new index or it would go on using the old one.
        if (LODGroup* moved = GetLODManager().RemoveLODGroup(m_LODGroupIndex))
            moved->SetLODGroupIndex(m_LODGroupIndex);
    }
    m_LODGroupIndex = -1;
}

void LODGroup::Refresh()
{
    // An unregistered group only keeps its new fields; the next Register passes them on.
    if (m_LODGroupIndex == -1)
        return;
    // The group may come back under another index, and a forced level ends, since a new record
    // starts with no forced mask.
    Unregister();
    Register();
}

void LODGroup::SetLocalReferencePoint(const Vector3f& point)
{
    m_LocalReferencePoint = point;
    Refresh();
}

void LODGroup::SetSize(float size)
{
    m_Size = size;
    Refresh();
}

void LODGroup::SetEnabled(bool enabled)
{
    const uint8_t value = enabled ? 1 : 0;
    if (value == m_Enabled)
        return;
    // Stored before registering, because Register reads it to choose between a record and index 0.
    // An inactive group stays at -1.
    m_Enabled = value;
    Unregister();
    if (IsActive())
        Register();
}

void LODGroup::SetLODs(const std::vector<LOD>& levels)
{
    m_LODs = levels;
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(kMaximumLODLevels);
    Refresh();
}

void LODGroup::RecalculateBounds()
{
    const Transform* groupTransform = TransformOf(*this);
    const Matrix4x4f worldToGroup = groupTransform != nullptr ? groupTransform->GetWorldToLocalMatrix() : Matrix4x4f::identity();
    MinMaxAABB merged;
    for (const LOD& level : m_LODs)
        for (const LODRenderer& entry : level.renderers)
        {
            // A reference that no longer resolves, or that is not a renderer, is skipped.
            Renderer* renderer = DynamicObjectCast<Renderer>(DereferencePPtr(entry.renderer.GetInstanceID()));
            if (renderer == nullptr || renderer->GetGameObjectPtr() == nullptr)
                continue;
            // The local box is brought up to date before it is read below.
            renderer->UpdateLocalAABB();
            const Matrix4x4f toGroup = worldToGroup * renderer->GetLocalToWorldMatrix();
            Vector3f corners[8];
            GetMinMaxAABBCorners(MinMaxAABB(renderer->GetLocalAABB()), corners);
            // All eight corners are needed: turned 45 degrees, a square from (-1, -1) to (1, 1)
            // has those two corners on one axis, and they alone would give it no width.
            for (const Vector3f& corner : corners)
                merged.Encapsulate(toGroup.MultiplyPoint3(corner));
        }
    if (merged.IsEmpty())
    {
        SetLocalReferencePoint(Vector3f(0.0f, 0.0f, 0.0f));
        SetSize(1.0f);
        return;
    }
    const Vector3f edges = merged.m_Max - merged.m_Min;
    float size = std::max(edges.x, std::max(edges.y, edges.z));
    const float scale = GetWorldSpaceScale();
    if (scale > 0.0001f)
        size /= scale;
    SetLocalReferencePoint((merged.m_Min + merged.m_Max) * 0.5f);
    SetSize(size);
}

void LODGroup::ForceLOD(int index)
{
    // A negative index passes the first test on purpose, as it ends the forcing. Group index 0
    // passes too, but ComputeLODMasks starts at record 1, so forcing a disabled group has no
    // effect.
    if (index >= GetLODCount() || m_LODGroupIndex < 0)
    {
        WarningStringObject(kForceOutsideMessage, GetInstanceID());
        return;
    }
    // Level 2 becomes mask 4; a negative index becomes 0, which returns the group to selection by
    // distance.
    if (HasLODManager())
        GetLODManager().SetForcedMask(m_LODGroupIndex, (index >= 0 && index < 32) ? int(1u << index) : 0);
}

void LODGroup::OnTransformChanged(int changeFlags)
{
    // Without a record there is nothing to update; Register reads the transform afresh.
    if (m_LODGroupIndex <= 0 || !HasLODManager())
        return;
    // A scale change alters the world size and so every threshold; other changes affect only the
    // point. Unlike Refresh, both paths keep the index and the forced mask.
    if (changeFlags & kScaleChanged)
        GetLODManager().UpdateLODGroupParameters(m_LODGroupIndex, this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size,
                                                 Heights(), m_ScreenRelativeTransitionHeight);
    else
        GetLODManager().SetWorldReferencePoint(m_LODGroupIndex, GetWorldReferencePoint());
}

void LODGroup::GetLODGroupAndMask(int rendererInstanceID, int& index, int& mask) const
{
    // An unregistered group reports 0, which is a valid position in the manager's arrays.
    index = m_LODGroupIndex < 0 ? 0 : m_LODGroupIndex;
    mask = 0;
    for (size_t i = 0; i < m_LODs.size() && i < size_t(kMaximumLODLevels); ++i)
    {
        for (const LODRenderer& entry : m_LODs[i].renderers)
        {
            // A renderer listed in levels 0 and 2 gets mask 5. ID 0 is an empty slot and never
            // matches.
            if (entry.renderer.GetInstanceID() == rendererInstanceID && rendererInstanceID != 0)
                mask |= 1 << i;
        }
    }
}

namespace
{
void InitializeLODGroupClass()
{
    // The manager must exist before groups register; DestroyLODManager is its counterpart in the
    // class callbacks below.
    CreateLODManager();
    RegisterMessageHandler(LODGroup::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
}
} // namespace

void RegisterLODGroupClassID()
{
    RegisterClassCallbacks(LODGroup::kClassID, [] { RegisterEngineClass<LODGroup>(); }, InitializeLODGroupClass, nullptr,
                           DestroyLODManager);
}

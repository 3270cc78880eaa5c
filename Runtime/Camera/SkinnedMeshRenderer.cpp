/*
 * Skins a mesh on its bones and blend shapes and draws the result from a vertex buffer the
 * renderer owns. Renderers that are visible, enabled and active sit on one shared list;
 * UpdateVisibleSkinnedMeshes walks it, prepares a SkinMeshInfo per renderer and submits the batch
 * between BeginSkinning and EndSkinning, while Render skins on the spot if its buffer is still out
 * of date. Cloth-driven renderers take a second route in play mode: skinned into memory, handed to
 * the cloth, then copied to the buffer. Bounds come from per-bone boxes or a stored box and are
 * refreshed lazily through dirty flags. BakeMesh reuses the same preparation to write a deformed
 * copy into another mesh.
 */
#include "Runtime/Camera/SkinnedMeshRenderer.h"

#include "External/Physics/PhysicsCloth.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kQualityFieldFlags = 2048;
// Scratch matrix arrays up to this many bytes live on the stack.
constexpr size_t kStackScratchBytes = 2000;
// The channels skinning expects in stream 0; PrepareSkinInfo logs an error when the stream holds
// others, but carries on.
constexpr uint32_t kSkinStreamChannels = kVertexMaskPosition | kVertexMaskNormal | kVertexMaskTangent;

// The static is created on first use, so the list does not depend on the initialisation order of
// other globals.
List<SkinnedMeshRenderer>& VisibleSkinnedMeshRenderers()
{
    static List<SkinnedMeshRenderer> list;
    return list;
}

// The unchecked cast relies on the handlers below being registered under
// SkinnedMeshRenderer::kClassID.
SkinnedMeshRenderer& AsSkinned(Object* receiver) { return *static_cast<SkinnedMeshRenderer*>(receiver); }
void OnDidModifyMeshDeleteMessage(Object* receiver, int, MessageData&) { AsSkinned(receiver).OnMeshDeleted(); }
void OnDidModifyMeshMessage(Object* receiver, int, MessageData&) { AsSkinned(receiver).OnMeshModified(); }

void InitializeSkinnedMeshRendererClass()
{
    RegisterMessageHandler(SkinnedMeshRenderer::kClassID, kOnDidModifyMeshDelete, &OnDidModifyMeshDeleteMessage, kMessageParamNone);
    RegisterMessageHandler(SkinnedMeshRenderer::kClassID, kOnDidModifyMesh, &OnDidModifyMeshMessage, kMessageParamNone);
}

// A matrix array of count entries, 16-byte aligned: on the stack when count x 64 + slack stays
// below the threshold, else from "SkinningTemp".
class ScratchMatrices
{
public:
    // The slack lowers the limit a little: with 15, 31 matrices still fit on the stack (1984 + 15
    // = 1999), while with 31 the last count that fits is 30 (1920 + 31 = 1951). Since the array
    // has 2000 / 64 = 31 entries, no accepted count can overrun it. A count below one is treated
    // as one, so Get() has room for at least one matrix.
    ScratchMatrices(int count, size_t slack)
    {
        const size_t bytes = size_t(std::max(count, 1)) * sizeof(Matrix4x4f);
        if (bytes + slack < kStackScratchBytes)
            m_Data = m_Stack;
        else
            m_Data = m_Heap = static_cast<Matrix4x4f*>(VEZER_MALLOC_ALIGNED(kMemSkinningTemp, bytes, 16));
    }
    ~ScratchMatrices()
    {
        if (m_Heap != nullptr)
            VEZER_FREE(kMemSkinningTemp, m_Heap);
    }
    // Copying is disabled because m_Data may point into the object's own m_Stack and m_Heap is
    // freed by the destructor; a copy would alias the first and free the second twice.
    ScratchMatrices(const ScratchMatrices&) = delete;
    ScratchMatrices& operator=(const ScratchMatrices&) = delete;
    Matrix4x4f* Get() { return m_Data; }

private:
    alignas(16) Matrix4x4f m_Stack[kStackScratchBytes / sizeof(Matrix4x4f)];
    Matrix4x4f* m_Heap = nullptr;
    Matrix4x4f* m_Data = nullptr;
};

// A box from -1 to 3 on one axis becomes centre 1 and extent 2; the extent is half the size.
AABB MinMaxToCentreExtent(const MinMaxAABB& box) { return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f); }
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_BlendShapeWeights(label)
{
}

// The buffer can be deleted only through a device, so without one the pointer is just dropped.
// Both list nodes are unlinked so that neither the visible list nor the mesh's user list keeps a
// node of a dead renderer.
SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    if (m_VertexBuffer != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
    m_VisibleNode.RemoveFromList();
    m_MeshUserNode.RemoveFromList();
}

IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

template<class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    transfer.SetVersion(2);
    // Remapping is concerned with object references alone, so the plain values and the alignment
    // steps are left out there. In the other branch the order of the calls is the stored layout,
    // and reading must match writing.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_Bones, "m_Bones", 1);
        transfer.Transfer(m_RootBone, "m_RootBone");
    }
    else
    {
        transfer.Transfer(m_Quality, "m_Quality", kQualityFieldFlags);
        transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kQualityFieldFlags);
        // Pads after the small fields above so that the references start on an aligned position;
        // the Align at the end does the same for whatever follows.
        transfer.Align();
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_Bones, "m_Bones", 1);
        transfer.Transfer(m_RootBone, "m_RootBone");
        TransferAABB(transfer, m_AABB, "m_AABB", 0);
        transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
        transfer.Align();
    }
}

// The template body is visible only in this source file, so each transfer type used from elsewhere
// needs an explicit instance here.
template void SkinnedMeshRenderer::Transfer(BinaryWriteTransfer& transfer);
template void SkinnedMeshRenderer::Transfer(BinaryReadTransfer& transfer);
template void SkinnedMeshRenderer::Transfer(PPtrRemapTransfer& transfer);
template void SkinnedMeshRenderer::Transfer(TypeTreeTransfer& transfer);

void SkinnedMeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    UpdateCachedMesh();
    UpdateVisibleListEntry(GameObjectActive());
    SetTransformDirty();
    Mesh* mesh = m_Mesh.Get();
    // UpdateCachedMesh returns early when the mesh pointer is unchanged, so the weights are sized
    // again here in case the same mesh now has another number of shapes.
    m_BlendShapeWeights.resize_initialized(mesh != nullptr ? mesh->m_Shapes.size() : 0, 0.0f);
}

void SkinnedMeshRenderer::Reset()
{
    Renderer::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Renderer::Deactivate(operation);
    m_VisibleNode.RemoveFromList();
}

bool SkinnedMeshRenderer::GameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && ::IsActive(*gameObject);
}

// True when the bounds can change while the renderer's own transform stands still: they follow the
// bones, a separate root bone or the blend shape weights. The root bone is tested by its ID, so a
// reference that is set but does not resolve still counts.
bool SkinnedMeshRenderer::HasPerFrameBounds() const
{
    return m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0 || !m_BlendShapeWeights.empty();
}

// Mesh --------------------------------------------------------------------------------------------

void SkinnedMeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// Brings everything derived from m_Mesh into step with it. Setting the same mesh again is a no-op,
// so the weights, bounds and buffer contents survive it.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == m_CachedMesh)
        return;
    // Makes the next PrepareSkinInfo that may refill the buffer copy the new mesh into it, and
    // makes Render skin before it draws.
    m_MeshChanged = true;
    m_CachedMesh = mesh;
    SetBoundsDirty();
    m_TransformDirty = true;
    // One node serves for whichever mesh is in use, so it has to leave the old mesh's user list
    // before it joins the new one.
    m_MeshUserNode.RemoveFromList();
    if (mesh != nullptr)
    {
        m_BlendShapeWeights.resize_initialized(mesh->m_Shapes.size(), 0.0f);
        mesh->m_Users.PushBack(m_MeshUserNode);
    }
    else
        m_BlendShapeWeights.clear();
}

// Render, PrepareSkinInfo and the bounds code test the cached pointer, so clearing it stops them
// from touching the deleted mesh. m_Mesh itself is left as it is.
void SkinnedMeshRenderer::OnMeshDeleted()
{
    m_CachedMesh = nullptr;
    m_BlendShapeWeights.clear();
}

uint32_t SkinnedMeshRenderer::GetMeshValue() const { return m_CachedMesh != nullptr ? m_CachedMesh->m_MeshID : 0; }

// An index equal to the size is already out of range: with 3 shapes, 0 to 2 are accepted and 3 is
// reported and ignored. Nothing is marked dirty here, because a renderer with blend shapes has
// per-frame bounds and RefreshSceneEntry dirties it while it is enabled and active.
void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight)
{
    if (index < m_BlendShapeWeights.size())
        m_BlendShapeWeights[index] = weight;
    else
        ErrorString(Format("Array index (%d) is out of bounds (size=%d)", int(index), int(m_BlendShapeWeights.size())).c_str());
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    LinkUpdateList(GameObjectActive());
    SetBoundsDirty();
}

// Recomputes only when something is dirty, and clears both flags together because
// UpdateTransformInfo covers both. The stored box is returned without the blend shape growth; only
// the offscreen mode answers with the computed local box.
AABB SkinnedMeshRenderer::GetLocalBounds()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

// Clearing m_DirtyAABB keeps UpdateTransformInfo from replacing the given box with a calculated
// one.
void SkinnedMeshRenderer::SetLocalBounds(const AABB& box)
{
    m_AABB = box;
    m_DirtyAABB = false;
}

// Bones and matrices -----------------------------------------------------------------------------

Transform* SkinnedMeshRenderer::GetRootTransform() const
{
    if (Transform* root = m_RootBone.Get())
        return root;
    return GetRendererTransform();
}

// A quality of 0 on the renderer means that the current quality level decides; any other value is
// used directly.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    // Without quality settings every influence counts.
    QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrent().blendWeights : 4;
}

// A missing bone gets the identity matrix so that out has no uninitialised entries. The answer is
// false only if no bone resolved at all, which includes a count of 0; callers then give up instead
// of skinning with identities. The count must not exceed m_Bones.size().
bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int boneCount) const
{
    bool anyResolved = false;
    for (int i = 0; i < boneCount; ++i)
    {
        if (Transform* bone = m_Bones[size_t(i)].Get())
        {
            out[i] = bone->GetLocalToWorldMatrix();
            anyResolved = true;
        }
        else
            out[i].SetIdentity();
    }
    return anyResolved;
}

bool SkinnedMeshRenderer::GetBoneMatricesInRootSpace(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int boneCount) const
{
    if (!GetBoneWorldMatrices(out, boneCount))
        return false;
    for (int i = 0; i < boneCount; ++i)
    {
        // The world matrix is copied first because out[i] is both an input and the destination of
        // the product.
        const Matrix4x4f world = out[i];
        Matrix4x4fMultiply(rootMatrix, world, out[i]);
    }
    return true;
}

// Combines, for each bone, the root matrix, the bone's world matrix and the mesh's bind pose. The
// cached mesh must exist and have at least boneCount bind poses; PrepareSkinInfo has checked both
// before it calls this.
bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int boneCount)
{
    ScratchMatrices scratch(boneCount, 31);
    if (!GetBoneWorldMatrices(scratch.Get(), boneCount))
        return false;
    MultiplyMatrixArrayWithBase4x4(rootMatrix, scratch.Get(), m_CachedMesh->m_BindPose.data(), out, size_t(boneCount));
    return true;
}

// Grows box by each bone's own vertex box moved by that bone's matrix, so the result is in the
// space the matrices lead to: world space for GetBoneWorldMatrices, root space for
// GetBoneMatricesInRootSpace. The box is not reset here, so callers pass a fresh one.
bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, int boneCount, MinMaxAABB& box)
{
    Mesh* mesh = m_CachedMesh;
    // The mesh may have been made for another skeleton. Its highest bone index has to lie below
    // the count, and there must be one box per bone, before boxes and matrices can be paired by
    // index.
    if (mesh == nullptr || MeshGetMaxBoneIndex(*mesh) >= boneCount)
        return false;
    const dynamic_array<MinMaxAABB>& boxes = MeshGetBoneBounds(*mesh);
    if (boxes.size() != size_t(boneCount))
        return false;
    for (int i = 0; i < boneCount; ++i)
    {
        // An empty box belongs to a bone that moves no vertices; transforming it would add a
        // meaningless volume.
        if (boxes[size_t(i)].IsEmpty())
            continue;
        const AABB moved = TransformBoundsAffine(MinMaxToCentreExtent(boxes[size_t(i)]), matrices[i]);
        box.Encapsulate(moved.GetMin());
        box.Encapsulate(moved.GetMax());
    }
    return true;
}

bool SkinnedMeshRenderer::CalculateRootBounds(MinMaxAABB& box)
{
    const int boneCount = int(m_Bones.size());
    Transform* root = GetRootTransform();
    if (root == nullptr || boneCount == 0)
        return false;
    ScratchMatrices scratch(boneCount, 15);
    if (!GetBoneMatricesInRootSpace(root->GetWorldToLocalMatrixNoScale(), scratch.Get(), boneCount))
        return false;
    return CalculateBoneBounds(scratch.Get(), boneCount, box);
}

// The weight scales the shape's deltas directly: a minimum of -1 with a delta of -0.5 and a weight
// of 0.5 moves to -1.25. Deltas of several shapes add up.
void SkinnedMeshRenderer::ExpandBoundsByBlendShapes(MinMaxAABB& box) const
{
    if (m_CachedMesh == nullptr || m_BlendShapeWeights.empty())
        return;
    const size_t count = std::min(m_BlendShapeWeights.size(), m_CachedMesh->m_Shapes.size());
    for (size_t i = 0; i < count; ++i)
    {
        const MeshBlendShape& shape = m_CachedMesh->m_Shapes[i];
        box.m_Min += shape.aabbMinDelta * m_BlendShapeWeights[i];
        box.m_Max += shape.aabbMaxDelta * m_BlendShapeWeights[i];
    }
}

// Transform info ----------------------------------------------------------------------------------

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetRootTransform();
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    uint32_t kind = 0;
    if (root != nullptr)
        kind = root->GetPositionRotationScaleKind(position, rotation);
    // A missing mesh counts as skinned, so the branches for unskinned meshes below may use
    // m_CachedMesh without a test.
    const bool skinned = !(m_CachedMesh != nullptr && m_CachedMesh->m_Skin.empty());

    // Holds the scale kind of the root for the bounds at the end. It is set before the
    // bones-per-vertex flag is added to transformType, so that flag does not influence how the box
    // is transformed.
    uint32_t boundsKind;
    // A kind other than 0 also implies that root is not null, since it is set only when there is a
    // root.
    if (!skinned && kind != 0)
    {
        // A blend-shape-only mesh under a scaled root is drawn with the root's full matrix.
        root->CalculateTransformMatrix(info.worldMatrix);
        float scale = 1.0f;
        info.transformType = int(ComputeMatrixScaleType(info.worldMatrix, scale, 0.00001f));
        info.invScale = 1.0f / scale;
        boundsKind = uint32_t(info.transformType);
    }
    else
    {
        // Skinned vertices come out in the root's space with its scale applied.
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = int(kind & kOddNegativeScaleTransform);
        info.invScale = 1.0f;
        boundsKind = kind;
    }
    // A weighted sum of several bone matrices need not keep a uniform scale, even when each bone
    // does, so only single-bone skinning goes without this flag.
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleTransform;

    const int boneCount = int(m_Bones.size());
    if (m_UpdateWhenOffscreen && skinned && boneCount > 0)
    {
        ScratchMatrices scratch(boneCount, 15);
        MinMaxAABB box;
        // The bones' world matrices give the world box directly, and the local box is derived from
        // it by undoing the root's position and rotation. If no bone resolves or the boxes do not
        // match, the stored box is used instead.
        if (GetBoneWorldMatrices(scratch.Get(), boneCount) && CalculateBoneBounds(scratch.Get(), boneCount, box))
        {
            info.worldAABB = MinMaxToCentreExtent(box);
            info.localAABB = InverseTransformAABB(info.worldAABB, position, rotation);
            return;
        }
    }

    // The stored box is calculated once and then kept. When the calculation fails, the box is zero
    // for now and m_DirtyAABB stays set, so the next update tries again, for example once the
    // bones resolve.
    if (m_DirtyAABB)
    {
        MinMaxAABB box;
        if (!skinned)
        {
            m_AABB = m_CachedMesh->m_LocalAABB;
            m_DirtyAABB = false;
        }
        else if (CalculateRootBounds(box))
        {
            m_AABB = MinMaxToCentreExtent(box);
            m_DirtyAABB = false;
        }
        else
            m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    }

    // The blend shapes grow a copy; growing m_AABB itself would enlarge it further on each update.
    MinMaxAABB box(m_AABB.GetCenter() - m_AABB.GetExtent(), m_AABB.GetCenter() + m_AABB.GetExtent());
    ExpandBoundsByBlendShapes(box);
    const AABB local = MinMaxToCentreExtent(box);
    if (boundsKind == 0 || root == nullptr)
    {
        info.localAABB = local;
        info.worldAABB = TransformAABBByPositionRotation(local, position, rotation);
    }
    else
    {
        Matrix4x4f full;
        root->CalculateTransformMatrix(full);
        info.worldAABB = TransformBoundsAffine(local, full);
        Matrix4x4f inverse;
        // Cancelling the root's position and rotation from its full matrix leaves the scale part.
        // For a root without a parent and a uniform scale of 2, a local extent of 1 becomes 2,
        // which matches a worldMatrix that carries no scale.
        inverse.SetTRInverse(position, rotation);
        Matrix4x4f toLocal;
        Matrix4x4fMultiply(inverse, full, toLocal);
        info.localAABB = TransformBoundsAffine(local, toLocal);
    }
}

// Lists and visibility ----------------------------------------------------------------------------

void SkinnedMeshRenderer::UpdateVisibleListEntry(bool active)
{
    if (m_IsVisible && m_Enabled)
    {
        if (active && !m_VisibleNode.IsInList())
            VisibleSkinnedMeshRenderers().PushBack(m_VisibleNode);
        else if (!active)
            m_VisibleNode.RemoveFromList();
    }
    else
        m_VisibleNode.RemoveFromList();
}

void SkinnedMeshRenderer::RefreshSceneEntry()
{
    const bool active = GameObjectActive();
    if (m_Enabled && active && HasPerFrameBounds())
    {
        // The bones move without the renderer's own transform changing: back on the list each pass.
        LinkUpdateList(true);
        SetTransformDirty();
    }
    UpdateVisibleListEntry(active);
    Renderer::RefreshSceneEntry();
}

void SkinnedMeshRenderer::BecameVisible()
{
    Renderer::BecameVisible();
    m_IsVisible = true;
    // Per-frame bounds may have gone stale while the renderer was out of view, so they are
    // recalculated at the next request.
    if (HasPerFrameBounds())
        m_TransformDirty = true;
    UpdateVisibleListEntry(GameObjectActive());
    // Asks for fresh vertices. PrepareSkinInfo clears the flag, so Render skins by itself only if
    // no pass has reached this renderer since.
    m_SkinPending = true;
    if (m_Cloth != nullptr && m_Cloth->GetPauseCount() != 0)
        m_Cloth->ChangeActiveCount(false);
}

void SkinnedMeshRenderer::BecameInvisible()
{
    Renderer::BecameInvisible();
    m_IsVisible = false;
    UpdateVisibleListEntry(GameObjectActive());
    if (m_Cloth != nullptr)
        m_Cloth->ChangeActiveCount(true);
}

// Returns a snapshot, so the caller can go through it while renderers join or leave the list. The
// pointers are not owned.
std::vector<SkinnedMeshRenderer*> GetVisibleSkinnedMeshRenderers()
{
    std::vector<SkinnedMeshRenderer*> renderers;
    ListWalk<SkinnedMeshRenderer> walk(VisibleSkinnedMeshRenderers());
    while (ListNode<SkinnedMeshRenderer>* node = walk.Next())
        renderers.push_back(node->GetOwner());
    return renderers;
}

// Skinning ----------------------------------------------------------------------------------------

bool SkinnedMeshRenderer::PrepareSkinInfo(SkinMeshInfo& info, uint32_t channelMask, int flags)
{
    m_SkinPending = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || MeshGetSubMeshCount(*mesh) == 0)
        return false;
    const int boneCount = int(m_Bones.size());
    // Every bone index must name one of the matrices, or the kernels read past them.
    if (boneCount > 0 && (int(mesh->m_BindPose.size()) != boneCount || !MeshBoneIndicesWithin(*mesh, boneCount)))
    {
        ErrorStringObject("Number of bind poses doesn't match number of bones in skinned mesh.", GetInstanceID());
        return false;
    }
    const VertexData& data = mesh->m_VertexData;
    if (data.GetDataPtr() == nullptr || data.GetVertexCount() == 0)
        return false;

    info.useDeviceSkinning = false;
    info.boneCount = boneCount;
    info.bonesPerVertex = GetBonesPerVertex();
    info.vertexCount = int(data.GetVertexCount());
    if (boneCount >= 1)
    {
        Transform* root = GetRootTransform();
        Matrix4x4f rootMatrix;
        // For the cloth only the root's position is removed, not its rotation, so the vertices
        // keep world orientation and are relative to the root.
        if ((flags & kPrepareClothSpace) != 0)
            rootMatrix.SetTranslate(root != nullptr ? -root->GetPosition() : Vector3f(0, 0, 0));
        else if (root != nullptr)
            rootMatrix = root->GetWorldToLocalMatrixNoScale();
        else
            rootMatrix.SetIdentity();
        AllocateSkinMatrices(info, boneCount);
        info.influences = MeshGetSkinInfluences(*mesh, info.bonesPerVertex);
        if (!CalculateSkinMatrices(rootMatrix, info.skinMatrices, boneCount))
        {
            FreeSkinMatrices(info);
            return false;
        }
        if (mesh->m_Skin.empty())
        {
            // Bones but no weights (a blend-shape mesh): the vertices are drawn unchanged.
            FreeSkinMatrices(info);
            info.boneCount = 0;
        }
    }

    // The skinned stream is written on the CPU: stream 0 dynamic, or the buffer is made anew.
    bool recreated = false;
    if (m_VertexBuffer != nullptr && m_VertexBuffer->GetVertexStreamMode(0) != kStreamModeDynamic)
    {
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
        m_VertexBuffer = nullptr;
        recreated = true;
    }
    // Baking passes kPrepareKeepVertexBuffer because it needs no buffer of its own; one is then
    // created only to replace the buffer just deleted above.
    if (m_VertexBuffer == nullptr && (recreated || (flags & kPrepareKeepVertexBuffer) == 0))
    {
        m_VertexBuffer = GetGfxDevice().CreateVBO();
        if (m_VertexBuffer == nullptr)
        {
            FreeSkinMatrices(info);
            return false;
        }
        m_VertexBuffer->SetVertexStreamMode(0, kStreamModeDynamic);
        m_VertexBuffer->SetIndicesDynamic(false);
        // A new buffer is empty, so the whole mesh has to be copied into it further down.
        m_MeshChanged = true;
        recreated = true;
    }
    const bool mayRefill = (flags & kPrepareKeepVertexBuffer) == 0 || recreated;

    // Done before the channel mask, data pointer and stream layout are read, so that they describe
    // the vertex data as this call leaves it.
    MeshEnsureColorChannel(*mesh, channelMask);
    m_PreparedChannels = MeshGetChannelMask(*mesh);

    const StreamInfo& stream = data.GetStream(0);
    info.inVertices = data.GetDataPtr() + stream.offset;
    info.inStride = info.outStride = int(stream.stride);
    if ((stream.channelMask & ~kSkinStreamChannels) != 0)
        ErrorStringObject(Format("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                                 unsigned(stream.channelMask))
                              .c_str(),
                          GetInstanceID());

    // Fills in all prepared channels, including those skinning does not write, such as texture
    // coordinates. Skinning then overwrites stream 0 alone.
    if (mayRefill && m_VertexBuffer != nullptr && (m_MeshChanged || m_VertexBuffer->IsVertexBufferLost()))
    {
        MeshCopyToVBO(*mesh, *m_VertexBuffer, m_PreparedChannels);
        m_MeshChanged = false;
    }

    const ChannelInfo& normal = data.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = data.GetChannel(kShaderChannelTangent);
    // Only channels of the skinned stream are skinned; a normal kept elsewhere stays as it is.
    info.hasNormals = normal.dimension != 0 && normal.stream == 0;
    info.normalOffset = normal.offset;
    info.normalFormat = normal.format;
    info.hasTangents = tangent.dimension != 0 && tangent.stream == 0;
    info.tangentOffset = tangent.offset;
    info.tangentFormat = tangent.format;
    info.copyOffset = 0;
    info.copySize = 0;

    if ((flags & kPrepareIntoClothVertices) != 0)
    {
        // With a stride of 40 and 1000 vertices this is 40000 bytes. outVertices points into the
        // array, so it is valid only until the array is resized again.
        m_ClothVertices.resize_uninitialized(size_t(info.outStride) * size_t(info.vertexCount));
        info.outVertices = m_ClothVertices.data();
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkin(SkinMeshInfo& info, uint32_t channelMask, int flags)
{
    return PrepareSkinInfo(info, channelMask, flags);
}

// Call only after PrepareSkin has returned true, since the cached mesh is used untested. The fence
// is noted on the mesh so that code about to change it can wait, as BakeMesh does for its target.
bool SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, uint32_t fence, int flags)
{
    m_CachedMesh->m_SkinFence = fence;
    m_CachedMesh->m_SkinFencePending = true;
    // For the cloth pass the result must end up in outVertices and not in the buffer, so no buffer
    // is handed to the device.
    VBO* target = (flags & kPrepareIntoClothVertices) != 0 ? nullptr : m_VertexBuffer;
    if (target == nullptr && info.outVertices == nullptr)
    {
        FreeSkinMatrices(info);
        return false;
    }
    return GetGfxDevice().SkinMesh(info, target);
}

// A batch of one, with the same order as the pass: take the fence value, begin, prepare, submit,
// end, insert the fence. EndSkinning and InsertCPUFence also run after a failure, so BeginSkinning
// is always matched.
bool SkinnedMeshRenderer::SkinImmediately(uint32_t channelMask)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = uint32_t(device.GetNextCPUFence());
    device.BeginSkinning(1);
    SkinMeshInfo info;
    ResetSkinMeshInfo(info);
    const bool ok = PrepareSkin(info, channelMask, 0);
    bool submitted = false;
    if (ok)
        submitted = SubmitSkin(info, fence, 0);
    device.EndSkinning();
    device.InsertCPUFence();
    return ok && submitted;
}

// The vertices are interleaved, so normals and tangents are given as pointers into the first
// vertex with a shared stride; null tells the cloth that the stream has none. Call after
// EndSkinning.
void SkinnedMeshRenderer::PassVerticesToCloth(const SkinMeshInfo& info)
{
    if (m_Cloth == nullptr || info.outVertices == nullptr)
        return;
    const uint8_t* vertices = static_cast<const uint8_t*>(info.outVertices);
    m_Cloth->SetSkinnedVertices(vertices, info.hasNormals ? vertices + info.normalOffset : nullptr,
                                info.hasTangents ? vertices + info.tangentOffset : nullptr, info.outStride);
}

void SkinnedMeshRenderer::CopyClothVerticesToBuffer()
{
    if (m_ClothVertices.empty() || m_VertexBuffer == nullptr)
        return;
    MappedVertexStream mapped = {};
    if (!m_VertexBuffer->MapVertexStream(mapped, 0))
        return;
    // Never more than the mapped stream holds.
    const size_t room = size_t(mapped.stride) * size_t(mapped.vertexCount);
    std::memcpy(mapped.data, m_ClothVertices.data(), room != 0 ? std::min(room, m_ClothVertices.size()) : m_ClothVertices.size());
    m_VertexBuffer->UnmapVertexStream(0);
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelBindings& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->m_Skin.empty() && mesh->m_Shapes.empty())
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", GetInstanceID());
        return;
    }
    uint32_t needed = channels.GetSourceMask();
    // The cloth is given normals even if the material does not read them.
    if (m_Cloth != nullptr)
        needed |= kVertexMaskNormal;
    // UpdateVisibleSkinnedMeshes normally has done the work already; this catches renderers it
    // missed and buffers that are new, lost or filled from an older mesh.
    if (m_SkinPending || m_MeshChanged || m_VertexBuffer == nullptr || m_VertexBuffer->IsVertexBufferLost())
        if (!SkinImmediately(needed))
            return;
    if (m_VertexBuffer == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawSubMesh(*m_VertexBuffer, *mesh, channels, subsetIndex);
}

// Baking ------------------------------------------------------------------------------------------

void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* source = m_CachedMesh;
    if (source == nullptr || &target == source)
        return;
    const PPtr<Transform> rootBone = m_RootBone;
    // Without a root bone, GetRootTransform yields the renderer's own transform, so the baked
    // vertices are in the renderer's space. The saved reference has to be put back on every way
    // out from here on.
    m_RootBone = PPtr<Transform>();
    SkinMeshInfo info;
    ResetSkinMeshInfo(info);
    if (!PrepareSkinInfo(info, MeshGetChannelMask(*source), kPrepareKeepVertexBuffer))
    {
        m_RootBone = rootBone;
        return;
    }
    // Skinning submitted earlier may still be reading the target's vertices, so it must finish
    // before they are reallocated.
    MeshWaitForSkinFence(target);
    // The baked vertices are already deformed; weights left on the target would describe other
    // vertices.
    MeshSetBoneWeights(target, nullptr, 0);
    const VertexData& from = source->m_VertexData;
    MeshReallocateVertices(target, uint32_t(info.vertexCount), m_PreparedChannels, from.GetStreamsLayout(), from.GetChannelsLayout());
    const VertexData& to = target.m_VertexData;
    // Both meshes take the same stream layout, so stream 0 has the source's stride.
    if (to.GetDataPtr() != nullptr && to.GetStream(0).stride == from.GetStream(0).stride)
    {
        info.outVertices = to.GetDataPtr() + to.GetStream(0).offset;
        DeformSkinnedMesh(info);
    }
    FreeSkinMatrices(info);
    // Stream 0 was written by the deformation, so only the channels outside it are copied. Copying
    // stream 0 as well would put the undeformed positions back.
    const uint32_t otherChannels = m_PreparedChannels & ~from.GetStream(0).channelMask;
    if (to.GetDataPtr() != nullptr)
        CopyVertexDataChannels(uint32_t(info.vertexCount), otherChannels, from, target.m_VertexData);
    target.m_IndexBuffer.assign(source->m_IndexBuffer.data(), source->m_IndexBuffer.data() + source->m_IndexBuffer.size());
    target.m_SubMeshes.assign(source->m_SubMeshes.data(), source->m_SubMeshes.data() + source->m_SubMeshes.size());
    target.m_ColorsInDeviceOrder = source->m_ColorsInDeviceOrder;
    MeshMarkDataChanged(target, m_PreparedChannels, true);

    const int boneCount = int(m_Bones.size());
    if (boneCount > 0)
    {
        Transform* own = GetRendererTransform();
        ScratchMatrices scratch(boneCount, 15);
        MinMaxAABB box;
        Matrix4x4f rootMatrix;
        if (own != nullptr)
            rootMatrix = own->GetWorldToLocalMatrixNoScale();
        else
            rootMatrix.SetIdentity();
        // The bounds are taken from the bones in the renderer's space, the one the vertices were
        // baked in; the root bone is still cleared at this point.
        if (GetBoneMatricesInRootSpace(rootMatrix, scratch.Get(), boneCount) && CalculateBoneBounds(scratch.Get(), boneCount, box))
            target.m_LocalAABB = MinMaxToCentreExtent(box);
    }
    m_RootBone = rootBone;
}

// The passes --------------------------------------------------------------------------------------

void UpdateVisibleSkinnedMeshes(bool regularPass, std::vector<SkinnedMeshRenderer*>* clothRenderers)
{
    const int flags = regularPass ? SkinnedMeshRenderer::kPrepareDeviceSkinning
                                  : (IsPlayMode() ? SkinnedMeshRenderer::kPrepareIntoClothVertices | SkinnedMeshRenderer::kPrepareClothSpace
                                                  : SkinnedMeshRenderer::kPrepareIntoClothVertices);
    std::vector<SkinnedMeshRenderer*> renderers;
    // Runs parallel to renderers: entry i of both belongs together, and a renderer that fails to
    // prepare is in neither.
    std::vector<SkinMeshInfo> infos;
    {
        ListWalk<SkinnedMeshRenderer> walk(VisibleSkinnedMeshRenderers());
        while (ListNode<SkinnedMeshRenderer>* node = walk.Next())
        {
            SkinnedMeshRenderer* renderer = node->GetOwner();
            const bool clothDriven = renderer->GetCloth() != nullptr && IsPlayMode();
            // The regular pass skips cloth-driven renderers and the cloth pass skips the rest, so
            // no renderer is skinned by both. Outside play mode clothDriven is false throughout:
            // the regular pass takes them all and the cloth pass finds none.
            if (clothDriven == regularPass)
                continue;
            SkinMeshInfo info;
            ResetSkinMeshInfo(info);
            if (renderer->PrepareSkin(info, renderer->GetPreparedChannels(), flags))
            {
                renderers.push_back(renderer);
                infos.push_back(info);
            }
        }
    }
    // Cleared before the early return so that the caller does not go on using the list of a
    // previous pass.
    if (clothRenderers != nullptr)
        clothRenderers->clear();
    if (renderers.empty())
        return;

    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = uint32_t(device.GetNextCPUFence());
    device.BeginSkinning(int(renderers.size()));
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->SubmitSkin(infos[i], fence, flags);
    device.EndSkinning();
    device.InsertCPUFence();

    // The vertices are complete only after EndSkinning, so the cloth receives them in a loop of
    // its own.
    if (!regularPass)
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->PassVerticesToCloth(infos[i]);
    if (clothRenderers != nullptr)
        *clothRenderers = renderers;
}

// Meant for the list filled by the cloth pass, whose results are in memory and not yet in the
// vertex buffers. Renderers without cloth vertices or without a buffer are passed over.
void CopyClothSkinnedVerticesToBuffers(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->CopyClothVerticesToBuffer();
}

void RegisterSkinnedMeshRendererClassID()
{
    RegisterClassCallbacks(SkinnedMeshRenderer::kClassID, [] { RegisterEngineClass<SkinnedMeshRenderer>(); },
                           InitializeSkinnedMeshRendererClass, nullptr, nullptr);
}

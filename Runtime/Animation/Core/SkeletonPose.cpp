/*
 * Allocates, copies and converts skeleton poses between local and global space. The conversions
 * combine each node with its parent and rely on parents having lower indices than their children.
 * Whole-pose forms visit every node, while chain forms walk parent links from one node up to a
 * stop node and leave the rest alone. Poses carry no link to their skeleton, so the caller must
 * pass poses large enough for it.
 */
#include "Runtime/Animation/Core/SkeletonPose.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/QuatLanes.h"
#include "Runtime/Animation/Core/Skeleton.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace dadarir
{
template<class TransferFunction>
void SkeletonPose::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_X, "m_X", "m_Count");
}

void NormalizeRotations(xform* x, uint32_t count)
{
    uint32_t i = 0;
#if defined(__SSE__)
    // Full groups of four go through here and the scalar loop takes the rest: with count 10, nodes
    // 0 to 7 are done in two rounds, then 8 and 9 singly.
    for (; i + 4 <= count; i += 4)
    {
        // Aligned loads, so each q must sit on a 16-byte boundary. Until the transpose, each
        // register holds one node's whole rotation; after it, xs holds the four x values, ys the
        // four y values, and so on.
        __m128 xs = _mm_load_ps(&x[i].q.x), ys = _mm_load_ps(&x[i + 1].q.x), zs = _mm_load_ps(&x[i + 2].q.x), ws = _mm_load_ps(&x[i + 3].q.x);
        _MM_TRANSPOSE4_PS(xs, ys, zs, ws);
        NormalizeQuatLanes(xs, ys, zs, ws);
        // The same transpose turns the lanes back into one rotation per node.
        _MM_TRANSPOSE4_PS(xs, ys, zs, ws);
        _mm_store_ps(&x[i].q.x, xs);
        _mm_store_ps(&x[i + 1].q.x, ys);
        _mm_store_ps(&x[i + 2].q.x, zs);
        _mm_store_ps(&x[i + 3].q.x, ws);
    }
#endif
    for (; i < count; ++i)
        x[i].q = QuatNormalize(x[i].q);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = Construct<SkeletonPose>(allocator);
    if (pose == nullptr)
        return nullptr;
    xform* x = ConstructArray<xform>(allocator, skeleton.m_Count);
    if (skeleton.m_Count > 0 && x == nullptr)
    {
        // Frees the pose record when its array cannot be had, so a failed call keeps no memory.
        allocator.Deallocate(pose);
        return nullptr;
    }
    pose->m_Count = skeleton.m_Count;
    pose->m_X.Set(x);
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& src, SkeletonPose& dst)
{
    static_assert(std::is_trivially_copyable_v<xform>);
    const uint32_t count = std::min(src.m_Count, dst.m_Count);
    // With a count of 0 the arrays may be null, so memmove is not called. It also allows source
    // and destination to overlap, which memcpy does not.
    if (count != 0) // the same pose may be given twice
        std::memmove(dst.m_X.Get(), src.m_X.Get(), count * sizeof(xform));
}

void CopySkeletonPoseFlagged(const SkeletonPose& src, SkeletonPose& dst, const uint32_t* flags)
{
    const uint32_t count = std::min(src.m_Count, dst.m_Count);
    for (uint32_t i = 0; i < count; ++i)
        if ((flags[i] & kNodeInsideMaskFlag) != 0)
            dst.m_X[i] = src.m_X[i];
}

void CopySkeletonPoseToIndices(const SkeletonPose& src, SkeletonPose& dst, uint32_t count, const int32_t* index)
{
    // Only the destination index is checked; src must hold at least count nodes.
    for (uint32_t i = 0; i < count; ++i)
        if (index[i] >= 0 && uint32_t(index[i]) < dst.m_Count)
            dst.m_X[index[i]] = src.m_X[i];
}

void CopySkeletonPoseByID(const Skeleton& a, const SkeletonPose& poseA, const Skeleton& b, SkeletonPose& poseB)
{
    // When several nodes of a share an ID they all land on the same node of b, and the last one
    // written stays.
    for (uint32_t i = 0; i < a.m_Count; ++i)
    {
        const int32_t j = FindSkeletonNode(b, a.m_ID[i]);
        if (j >= 0)
            poseB.m_X[j] = poseA.m_X[i];
    }
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const Node* nodes = skeleton.m_Node.Get();
    const xform* in = local.m_X.Get();
    xform* out = global.m_X.Get();
    // The root has no parent, so its local and global transforms are equal. It is copied without
    // testing the count, so the skeleton needs at least one node.
    out[0] = in[0];
    // Ascending order ensures the parent's global transform is finished before a child uses it.
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        out[i] = XFormMul(out[nodes[i].m_ParentId], in[i]);
}

void GlobalToLocalPose(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local)
{
    const Node* nodes = skeleton.m_Node.Get();
    const xform* in = global.m_X.Get();
    xform* out = local.m_X.Get();
    // Runs from the last node down to 1, for 3 nodes as 2 then 1. In place, a parent is thus still
    // global when its children are converted; ascending order would overwrite it first.
    for (uint32_t i = skeleton.m_Count; i-- > 1;)
        out[i] = XFormInvMul(in[nodes[i].m_ParentId], in[i]);
    out[0] = in[0];
}

void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t index, int32_t stop)
{
    const int32_t parent = skeleton.m_Node[index].m_ParentId;
    if (parent < 0)
    {
        global.m_X[index] = local.m_X[index];
        return;
    }
    // Recursion climbs to stop first, so transforms are written from the top down. The stop node
    // itself is built on its parent's existing global transform, which must already be valid. With
    // parents 5 to 2 to 1 and stop 2, node 1 is read, then 2 and 5 are written.
    if (index != stop)
        LocalToGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[index] = XFormMul(global.m_X[parent], local.m_X[index]);
}

void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t index, int32_t stop)
{
    const int32_t parent = skeleton.m_Node[index].m_ParentId;
    if (parent < 0)
    {
        global.m_X[index].q = local.m_X[index].q;
        return;
    }
    if (index != stop)
        LocalToGlobalChainRotation(skeleton, local, global, parent, stop);
    // Normalised at each step so that rounding errors do not build up along the chain. Global
    // positions are not refreshed, even where the new rotation would move them.
    global.m_X[index].q = QuatNormalize(QuatMul(global.m_X[parent].q, local.m_X[index].q));
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t index, int32_t stop)
{
    // Climbs from child to parent, so each parent is still global when read, even if both poses
    // are the same object.
    for (int32_t node = index;;)
    {
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        if (parent < 0)
        {
            local.m_X[node] = global.m_X[node];
            return;
        }
        local.m_X[node] = XFormInvMul(global.m_X[parent], global.m_X[node]);
        if (node == stop)
            return;
        node = parent;
    }
}

void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t index, int32_t stop)
{
    for (int32_t node = index;;)
    {
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        if (parent < 0)
        {
            local.m_X[node].q = global.m_X[node].q;
            return;
        }
        // The conjugate stands in for the inverse of the parent's rotation, which holds only for
        // unit quaternions.
        local.m_X[node].q = QuatNormalize(QuatMul(QuatConj(global.m_X[parent].q), global.m_X[node].q));
        if (node == stop)
            return;
        node = parent;
    }
}

DADARIR_CONSTANT_TRANSFERS(SkeletonPose)
} // namespace dadarir

/*
 * Creates skeletons, describes their fields for transfer, and searches them by node ID or along
 * parent links. Nodes and IDs are parallel arrays under one count, so a found ID's position is
 * also its node index.
 */
#include "Runtime/Animation/Core/Skeleton.h"

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
template<class TransferFunction>
void Node::Transfer(TransferFunction& transfer)
{
    TransferScalar(transfer, m_ParentId, "m_ParentId");
    TransferScalar(transfer, m_AxesId, "m_AxesId");
}

template<class TransferFunction>
void Skeleton::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_Node, "m_Node", "m_Count");
    // The IDs reuse m_Count, written with the nodes, so the two arrays cannot differ in length.
    TransferSharedCountArray(transfer, m_Count, m_Node, m_ID, "m_ID");
    TransferBlobArray(transfer, m_AxesCount, m_AxesArray, "m_AxesArray", "m_AxesCount");
}

Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator)
{
    Skeleton* skeleton = Construct<Skeleton>(allocator);
    if (skeleton == nullptr)
        return nullptr;
    Node* nodes = ConstructArray<Node>(allocator, nodeCount);
    uint32_t* ids = ConstructArray<uint32_t>(allocator, nodeCount);
    Axes* axes = ConstructArray<Axes>(allocator, axesCount);
    // A null array is a failure only when its count is above 0.
    if ((nodeCount > 0 && (nodes == nullptr || ids == nullptr)) || (axesCount > 0 && axes == nullptr))
        return nullptr;
    skeleton->m_Count = nodeCount;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    skeleton->m_AxesCount = axesCount;
    skeleton->m_AxesArray.Set(axes);
    return skeleton;
}

int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    // Linear search from node 0, so the lowest index wins among duplicate IDs.
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

void MapSkeletonNodes(int32_t* out, const Skeleton& a, const Skeleton& b)
{
    // Each node costs a full search of b in the worst case, so the work grows with the product of
    // both node counts.
    for (uint32_t i = 0; i < a.m_Count; ++i)
        out[i] = FindSkeletonNode(b, a.m_ID[i]);
}

void SetNodeChainFlags(const Skeleton& skeleton, uint32_t* flags, int32_t index, int32_t stop, uint32_t bits)
{
    // With parents 5 to 2 to 0 and stop 2, nodes 5 and 2 are flagged and 0 is not. A negative
    // index flags nothing.
    for (int32_t node = index; node >= 0; node = skeleton.m_Node[node].m_ParentId)
    {
        flags[node] |= bits;
        if (node == stop)
            break;
    }
}

DADARIR_CONSTANT_TRANSFERS(Node)
DADARIR_CONSTANT_TRANSFERS(Skeleton)
} // namespace dadarir

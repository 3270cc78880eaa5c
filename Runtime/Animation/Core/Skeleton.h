#pragma once

// The constant description of a transform hierarchy: nodes ordered parents before children (node
// 0 the root), each with its parent and its muscle-space frame, and the node IDs (the CRC-32 of
// the transform names) by which skeletons of different origin are matched.

#include <cstdint>

#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct Axes;

struct Node
{
    int32_t m_ParentId = -1; // -1 for the root
    int32_t m_AxesId = -1;   // index into the skeleton's m_AxesArray, -1 for none

    static const char* GetTypeString() { return "Node"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 8;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct Skeleton
{
    uint32_t m_Count = 0; // nodes, shared by m_Node and m_ID
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 12;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Skeleton) == 40);

namespace memory
{
class Allocator;
}

// A skeleton of nodeCount nodes (parents and frames -1, IDs for the caller to fill) and axesCount
// default frames; a count of 0 leaves its array null. Null when the allocator has no memory. There
// is no destroy: a skeleton lives in a constant's allocator.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator);

// The first node whose ID is id, or -1.
int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id);
// For every node i of a, the first node of b with the same ID, or -1 (out has a's node count).
void MapSkeletonNodes(int32_t* out, const Skeleton& a, const Skeleton& b);
// flags[k] |= bits for index and each ancestor up to and including stop (to the root when stop is
// no ancestor).
void SetNodeChainFlags(const Skeleton& skeleton, uint32_t* flags, int32_t index, int32_t stop, uint32_t bits);
} // namespace dadarir

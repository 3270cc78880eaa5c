#pragma once

// The constant of a blend tree: nodes in an array, the root first and every node before its
// children. A leaf names a clip; an inner node splits its weight among its children by one
// parameter (1D thresholds) or two (the 2D types, positions in the parameter plane). The freeform
// types read gradient-band pair data made with the asset.

#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct ValueArrayConstant;

enum BlendTreeType : uint32_t
{
    kBlend1D = 0,
    kBlendSimpleDirectional2D = 1,
    kBlendFreeformDirectional2D = 2,
    kBlendFreeformCartesian2D = 3,
};

inline constexpr uint32_t kNoClip = 0xFFFFFFFFu; // an inner node's clip, and the end of a leaf list

struct MotionNeighborList
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_NeighborArray; // child indices

    static const char* GetTypeString() { return "MotionNeighborList"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The thresholds of a 1D node, ascending, one per child.
struct BlendThresholdData
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    // The type name the 2D record has too.
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// n children: positions and magnitudes per child, the pair data per ordered pair (entry i + j * n
// belongs to children i and j), and per child the children it is weighed against.
struct Blend2dDataConstant
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 20;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kBlend1D;
    uint32_t m_BlendEventID = 0;  // the x parameter
    uint32_t m_BlendEventYID = 0; // the y parameter of the 2D types
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices;
    OffsetPtr<BlendThresholdData> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = kNoClip;
    float m_Duration = 0; // seconds; negative when the clip plays backwards
    float m_CycleOffset = 0;
    bool m_Mirror = false;

    bool IsLeaf() const { return m_ClipID != kNoClip; }

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    static constexpr int kTypeTreeVersion = 2;
    static constexpr uint32_t kStreamMinimumSize = 4 * 4 + 4 + 4 + 4 + 3 * 4 + 1;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;
    OffsetPtr<ValueArrayConstant> m_BlendEventArrayConstant; // the tree's parameters, floats

    const BlendTreeNodeConstant& Node(uint32_t index) const { return *m_NodeArray[index]; }

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 8;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Null when the tree can be evaluated, else the field that cannot, for the error naming it: every
// node present, child indices after their node, inside the tree and each node the child of one
// node at most, a leaf without children, a
// threshold per child of a 1D node and positions per child of a 2D node, magnitudes and
// neighbour lists per child and pair arrays n * n of the freeform types, neighbours below n.
const char* FindBlendTreeFault(const BlendTreeConstant& tree);

// The gradient-band data of a 2D node over positions[0 .. count-1], from the allocator: every
// child weighed against every other; the cartesian pair vector of (i, j) is P[j] - P[i] with the
// inverse of its squared length as factor, the polar one the signed angle from P[i]'s direction
// to P[j]'s and the magnitude difference, both times the inverse of their average magnitude.
// Null when the allocator has no memory.
Blend2dDataConstant* MakeBlend2dData(const Vector2f* positions, uint32_t count, uint32_t blendType, memory::Allocator& allocator);
} // namespace dadarir

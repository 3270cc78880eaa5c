/*
 * Describes the constant data of blend trees to the transfer functions, checks it, and builds the
 * 2D tables. FindBlendTreeFault is the gate before evaluation: it goes through each node's links
 * and arrays, then makes sure that the nodes form a tree, and names the first bad field or returns
 * null. MakeBlend2dData precomputes pair vectors, pair factors and neighbour lists, so that the
 * freeform weight functions can project an input without working out child-to-child distances or
 * angles themselves. Writer and readers share the index i + j * count.
 */
#include "Runtime/Animation/Core/BlendTreeConstant.h"

#include <cmath>
#include <vector>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"

namespace dadarir
{
// The count and the array travel in one call, here and in the records below, so the number of
// elements is tied to the field named last.
template<class TransferFunction>
void MotionNeighborList::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_NeighborArray, "m_NeighborArray", "m_Count");
}

template<class TransferFunction>
void BlendThresholdData::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_ChildCount, m_ChildThresholdArray, "m_ChildThresholdArray", "m_ChildCount");
}

template<class TransferFunction>
void Blend2dDataConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_ChildCount, m_ChildPositionArray, "m_ChildPositionArray", "m_ChildCount");
    TransferBlobArray(transfer, m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray", "m_ChildMagnitudeCount");
    TransferBlobArray(transfer, m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray", "m_ChildPairVectorCount");
    TransferBlobArray(transfer, m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray", "m_ChildPairAvgMagInvCount");
    TransferBlobArray(transfer, m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray", "m_ChildNeighborListCount");
}

template<class TransferFunction>
void BlendTreeNodeConstant::Transfer(TransferFunction& transfer)
{
    TransferScalar(transfer, m_BlendType, "m_BlendType");
    TransferScalar(transfer, m_BlendEventID, "m_BlendEventID");
    TransferScalar(transfer, m_BlendEventYID, "m_BlendEventYID");
    TransferBlobArray(transfer, m_ChildCount, m_ChildIndices, "m_ChildIndices", "m_ChildCount");
    // Both data pointers are transferred whatever the blend type; FindNodeFault decides later
    // which of them has to be set.
    TransferOffsetPtr(transfer, m_Blend1dData, "m_Blend1dData");
    TransferOffsetPtr(transfer, m_Blend2dData, "m_Blend2dData");
    TransferScalar(transfer, m_ClipID, "m_ClipID");
    TransferScalar(transfer, m_Duration, "m_Duration");
    TransferScalar(transfer, m_CycleOffset, "m_CycleOffset");
    TransferScalar(transfer, m_Mirror, "m_Mirror");
    // Pads after m_Mirror so that whatever is transferred next starts aligned.
    transfer.Align();
}

template<class TransferFunction>
void BlendTreeConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_NodeCount, m_NodeArray, "m_NodeArray", "m_NodeCount");
    TransferOffsetPtr(transfer, m_BlendEventArrayConstant, "m_BlendEventArrayConstant");
}

namespace
{
// Returns the name of the offending field, or null. Each pointer is tested before anything is read
// through it, so the order of the checks matters.
const char* FindNodeFault(const BlendTreeConstant& tree, uint32_t index)
{
    const BlendTreeNodeConstant* node = tree.m_NodeArray[index].Get();
    if (node == nullptr)
        return "m_NodeArray";
    const uint32_t n = node->m_ChildCount;
    if (n > 0 && node->m_ChildIndices.IsNull())
        return "m_ChildIndices";
    // Requiring children to come after their parent rules out cycles and lets the evaluation
    // finish in one forward pass.
    for (uint32_t k = 0; k < n; ++k)
        if (node->m_ChildIndices[k] <= index || node->m_ChildIndices[k] >= tree.m_NodeCount)
            return "m_ChildIndices";
    // A node without children needs no blend data, whether it is a leaf or not.
    if (n == 0)
        return nullptr;
    // A node is either a leaf with a clip or a parent. Evaluation stops at a leaf, so children
    // under it would never get any weight.
    if (node->IsLeaf())
        return "m_ClipID";
    if (node->m_BlendType == kBlend1D)
    {
        const BlendThresholdData* data = node->m_Blend1dData.Get();
        return data == nullptr || data->m_ChildCount != n || data->m_ChildThresholdArray.IsNull() ? "m_Blend1dData" : nullptr;
    }
    if (node->m_BlendType > kBlendFreeformCartesian2D)
        return nullptr; // weighs nothing: its children stay at 0
    const Blend2dDataConstant* data = node->m_Blend2dData.Get();
    if (data == nullptr || data->m_ChildCount != n || data->m_ChildPositionArray.IsNull())
        return "m_Blend2dData";
    if (node->m_BlendType == kBlendSimpleDirectional2D)
        return nullptr;
    // The simple type was done with positions alone. Both freeform types must bring the full set
    // from here on, even though the Cartesian weights never read the magnitudes.
    if (data->m_ChildMagnitudeCount != n || data->m_ChildMagnitudeArray.IsNull())
        return "m_ChildMagnitudeArray";
    // One entry per ordered pair of children: 3 children need 9.
    if (data->m_ChildPairVectorCount != n * n || data->m_ChildPairVectorArray.IsNull())
        return "m_ChildPairVectorArray";
    if (data->m_ChildPairAvgMagInvCount != n * n || data->m_ChildPairAvgMagInvArray.IsNull())
        return "m_ChildPairAvgMagInvArray";
    if (data->m_ChildNeighborListCount != n || data->m_ChildNeighborListArray.IsNull())
        return "m_ChildNeighborListArray";
    for (uint32_t i = 0; i < n; ++i)
    {
        const MotionNeighborList& list = data->m_ChildNeighborListArray[i];
        if (list.m_Count > 0 && list.m_NeighborArray.IsNull())
            return "m_NeighborArray";
        // Neighbour numbers index the pair tables and the child inputs during evaluation, so one
        // out of range would read past their ends.
        for (uint32_t j = 0; j < list.m_Count; ++j)
            if (list.m_NeighborArray[j] >= n)
                return "m_NeighborArray";
    }
    return nullptr;
}

// The signed angle from direction a to direction b, positive counter-clockwise; 0 when either is
// the origin.
float SignedAngle(const Vector2f& a, const Vector2f& b)
{
    // From (1, 0) to (0, 1) the angle is pi/2, the other way round -pi/2. Exactly opposite
    // directions have a cross product of 0 and give pi in both orders.
    const float lengths = Magnitude(a) * Magnitude(b);
    if (lengths == 0)
        return 0;
    // Keeps rounding errors out of acos, which returns NaN beyond 1 or -1.
    const float cosine = std::fmin(1.0f, std::fmax(-1.0f, Dot(a, b) / lengths));
    const float angle = std::acos(cosine);
    return a.x * b.y - a.y * b.x < 0 ? -angle : angle;
}
} // namespace

// Runs in two passes: the second indexes parented with child numbers, which is possible only
// because the first has found them all in range.
const char* FindBlendTreeFault(const BlendTreeConstant& tree)
{
    if (tree.m_NodeCount > 0 && tree.m_NodeArray.IsNull())
        return "m_NodeArray";
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (const char* fault = FindNodeFault(tree, i))
            return fault;
    // A tree: no node is the child of two nodes (nor twice of one).
    std::vector<bool> parented(tree.m_NodeCount, false);
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = tree.Node(i);
        for (uint32_t k = 0; k < node.m_ChildCount; ++k)
        {
            // A node with two parents would keep only the weight from the later one, since the
            // evaluation assigns child weights instead of adding them up.
            if (parented[node.m_ChildIndices[k]])
                return "m_ChildIndices";
            parented[node.m_ChildIndices[k]] = true;
        }
    }
    return nullptr;
}

// The tables depend on blendType: the directional type stores angles and relative lengths, any
// other value plain differences. Data made for one freeform type therefore gives wrong weights
// under the other, although FindBlendTreeFault would accept it. Positions are copied into the new
// record. Null is returned when an allocation fails.
Blend2dDataConstant* MakeBlend2dData(const Vector2f* positions, uint32_t count, uint32_t blendType, memory::Allocator& allocator)
{
    Blend2dDataConstant* data = Construct<Blend2dDataConstant>(allocator);
    if (data == nullptr)
        return nullptr;
    const uint32_t pairs = count * count;
    Vector2f* position = ConstructArray<Vector2f>(allocator, count);
    float* magnitude = ConstructArray<float>(allocator, count);
    Vector2f* pairVector = ConstructArray<Vector2f>(allocator, pairs);
    float* pairFactor = ConstructArray<float>(allocator, pairs);
    MotionNeighborList* lists = ConstructArray<MotionNeighborList>(allocator, count);
    // With count 0 the arrays may be null without this being a failure.
    if (count > 0 && (position == nullptr || magnitude == nullptr || pairVector == nullptr || pairFactor == nullptr || lists == nullptr))
        return nullptr;
    const bool polar = blendType == kBlendFreeformDirectional2D;
    for (uint32_t i = 0; i < count; ++i)
    {
        position[i] = positions[i];
        magnitude[i] = Magnitude(positions[i]);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // The list leaves out the child itself, hence count - 1. The subtraction cannot wrap, as
        // the loop does not run for count 0; a single child asks for an empty array.
        uint32_t* neighbours = ConstructArray<uint32_t>(allocator, count - 1);
        if (count > 1 && neighbours == nullptr)
            return nullptr;
        uint32_t listed = 0;
        for (uint32_t j = 0; j < count; ++j)
        {
            // Entry q runs from child i to child j. The entry for j and i holds the opposite
            // direction, so both orders are stored.
            const uint32_t q = i + j * count;
            if (polar)
            {
                // Dividing by the average makes the length difference relative. For (1, 0) and (0,
                // 3), the average is 2 and k is 0.5, giving the vector (pi/2, (3 - 1) * 0.5 = 1).
                // The evaluation scales the input's length difference by the same k. Two children
                // at the centre have average 0 and get k = 0.
                const float average = (magnitude[i] + magnitude[j]) / 2;
                const float k = average > 0 ? 1 / average : 0;
                pairFactor[q] = k;
                pairVector[q] = Vector2f(SignedAngle(positions[i], positions[j]), (magnitude[j] - magnitude[i]) * k);
            }
            else
            {
                const Vector2f v = positions[j] - positions[i];
                // In this branch the factor is the inverse of the squared distance, despite the
                // field it ends up in. For (0, 0) and (3, 4), that is 1 / 25 = 0.04. For i = j and
                // coincident children it is 0, avoiding a division by zero.
                const float squared = SqrMagnitude(v);
                pairVector[q] = v;
                pairFactor[q] = squared > 0 ? 1 / squared : 0;
            }
            if (j != i)
                neighbours[listed++] = j;
        }
        lists[i].m_Count = listed;
        lists[i].m_NeighborArray.Set(neighbours);
    }
    // The counts are filled in only once everything has been allocated, and they match what
    // FindNodeFault demands: n for the per-child arrays, n * n for the pair tables.
    data->m_ChildCount = data->m_ChildMagnitudeCount = data->m_ChildNeighborListCount = count;
    data->m_ChildPairVectorCount = data->m_ChildPairAvgMagInvCount = pairs;
    data->m_ChildPositionArray.Set(position);
    data->m_ChildMagnitudeArray.Set(magnitude);
    data->m_ChildPairVectorArray.Set(pairVector);
    data->m_ChildPairAvgMagInvArray.Set(pairFactor);
    data->m_ChildNeighborListArray.Set(lists);
    return data;
}

// The Transfer templates are defined in this source file rather than in the header, so other
// source files can link only to versions instantiated here. A new record type needs its own entry
// in this list.
DADARIR_CONSTANT_TRANSFERS(MotionNeighborList)
DADARIR_CONSTANT_TRANSFERS(BlendThresholdData)
DADARIR_CONSTANT_TRANSFERS(Blend2dDataConstant)
DADARIR_CONSTANT_TRANSFERS(BlendTreeNodeConstant)
DADARIR_CONSTANT_TRANSFERS(BlendTreeConstant)
} // namespace dadarir

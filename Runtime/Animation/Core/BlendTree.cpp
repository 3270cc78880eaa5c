/*
 * Evaluates a blend tree in one forward pass over its node array. The root starts with weight 1;
 * each inner node reads its parameters, computes its children's weights by blend type and hands
 * them its own weight times theirs, while weighted leaves are written to the output and add to the
 * duration. This relies on children coming after their parent and having just one, which
 * FindBlendTreeFault checks. The workspace carries the weights between nodes and is overwritten by
 * each run. The make and free functions set up these records beforehand, with leaf capacities
 * meant to come from MaxBlendedLeafCount.
 */
#include "Runtime/Animation/Core/BlendTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

// A tent over child i that falls to 0 at both neighbouring thresholds. It expects ascending
// thresholds and x already clamped to their range by Weights1D. For thresholds 0, 1, 3 and x = 2,
// child 0 gets 0, child 1 (2 - 3) / (1 - 3) = 0.5 and child 2 (2 - 1) / (3 - 1) = 0.5.
float Weight1DChild(const float* t, uint32_t n, uint32_t i, float x)
{
    if (x >= t[i])
    {
        if (i + 1 == n)
            return 1;
        if (t[i + 1] < x)
            return 0;
        // A zero-width interval belongs to its upper child.
        if (t[i] == t[i + 1])
            return 0;
        return (x - t[i + 1]) / (t[i] - t[i + 1]);
    }
    if (i == 0)
        return 1;
    if (t[i - 1] > x)
        return 0;
    // The divisor cannot be 0 here: t[i - 1] <= x < t[i].
    return (x - t[i - 1]) / (t[i] - t[i - 1]);
}

// An exact comparison: however short, a vector that is not zero still counts as a direction.
bool IsOrigin(const Vector2f& v) { return v.x == 0 && v.y == 0; }

// Weights scaled to sum 1; 1/n each when they sum to nothing.
void NormalizeWeights(float* weights, uint32_t n, float sum)
{
    if (sum > 0)
        for (uint32_t i = 0; i < n; ++i)
            weights[i] *= 1 / sum;
    else
        std::fill(weights, weights + n, 1.0f / float(n));
}

// The parameter of id in the tree's values; 0 when the tree or its values lack it.
float BlendValue(const BlendTreeConstant& tree, const BlendTreeInput& input, uint32_t id)
{
    if (input.m_BlendValues == nullptr)
        return 0;
    const ValueArrayConstantView constant(tree.m_BlendEventArrayConstant.Get());
    const int32_t i = IndexOfValueID(constant, id);
    // i finds the parameter's description; the description's m_Index, not i, is the slot among the
    // float values. It is checked against the count before the read.
    if (i < 0 || constant[uint32_t(i)].m_Type != kFloatType || constant[uint32_t(i)].m_Index >= input.m_BlendValues->m_FloatCount)
        return 0;
    return input.m_BlendValues->m_FloatValues[constant[uint32_t(i)].m_Index];
}

// The first two types take the child count from the node, the freeform ones from their own data,
// so the two counts must agree; FindBlendTreeFault checks that. An unknown type gives its children
// weight 0, which silences everything below them.
void ComputeChildWeights(const BlendTreeNodeConstant& node, Vector2f p, float* weights, Vector2f* childInputs)
{
    const uint32_t n = node.m_ChildCount;
    switch (node.m_BlendType)
    {
        case kBlend1D: Weights1D(node.m_Blend1dData->m_ChildThresholdArray.Get(), n, p.x, weights); break;
        case kBlendSimpleDirectional2D: WeightsSimpleDirectional(node.m_Blend2dData->m_ChildPositionArray.Get(), n, p, weights); break;
        case kBlendFreeformDirectional2D: WeightsFreeformDirectional(*node.m_Blend2dData, p, weights, childInputs); break;
        case kBlendFreeformCartesian2D: WeightsFreeformCartesian(*node.m_Blend2dData, p, weights, childInputs); break;
        default: std::fill(weights, weights + n, 0.0f); break;
    }
}

// Returns the number of leaves written. With a root split of 0.25 and 0.75, and the second child
// an inner node splitting evenly, the three leaves weigh 0.25, 0.375 and 0.375. The node count
// must not be 0, as the root's weight is set unconditionally.
uint32_t WalkBlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output, BlendTreeWorkspace& workspace)
{
    float* nodeWeights = workspace.m_NodeWeightArray;
    // Nodes no weighted inner node reaches (children of a leaf) carry nothing.
    std::fill(nodeWeights, nodeWeights + tree.m_NodeCount, 0.0f);
    nodeWeights[0] = 1;
    uint32_t written = 0;
    for (uint32_t index = 0; index < tree.m_NodeCount; ++index)
    {
        const BlendTreeNodeConstant& node = tree.Node(index);
        const float w = nodeWeights[index];
        if (node.IsLeaf())
        {
            // Leaves dropped for lack of room add nothing to the duration either, so it covers
            // just the leaves in the list.
            if (w > 0 && written < output.m_LeafCapacity)
            {
                BlendTreeLeaf& leaf = output.m_LeafArray[written++];
                leaf.m_ClipID = node.m_ClipID;
                leaf.m_Weight = w;
                // A negative duration marks a clip played backwards; its absolute value goes into
                // the blend. Leaves of 2 and -4 seconds weighing 0.25 and 0.75 give 0.5 + 3 = 3.5.
                leaf.m_Reverse = node.m_Duration < 0;
                leaf.m_CycleOffset = node.m_CycleOffset;
                leaf.m_Mirror = node.m_Mirror;
                output.m_Duration += std::fabs(node.m_Duration) * w;
            }
            continue;
        }
        if (node.m_ChildCount == 0)
            continue;
        Vector2f p(BlendValue(tree, input, node.m_BlendEventID), 0);
        if (node.m_BlendType != kBlend1D)
            p.y = BlendValue(tree, input, node.m_BlendEventYID);
        // The child arrays are shared by all inner nodes, so the loop below must store the
        // products before the next node overwrites them. It assigns instead of adding, which is
        // right only while a node has a single parent.
        ComputeChildWeights(node, p, workspace.m_ChildWeightArray, workspace.m_ChildInputArray);
        for (uint32_t k = 0; k < node.m_ChildCount; ++k)
            nodeWeights[node.m_ChildIndices[k]] = w * workspace.m_ChildWeightArray[k];
    }
    return written;
}
} // namespace

void Weights1D(const float* thresholds, uint32_t n, float x, float* weights)
{
    if (n == 0)
        return;
    // Clamping gives the whole weight to the end child when x lies outside the thresholds, instead
    // of extrapolating.
    if (thresholds[0] > x)
        x = thresholds[0];
    if (thresholds[n - 1] < x)
        x = thresholds[n - 1];
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = Weight1DChild(thresholds, n, i, x);
}

// Finds the child nearest in direction on each side of p, writes p as a weighted sum of those two
// positions, and gives what is left of 1 to the child at the centre, or evenly to all children
// when there is none.
void WeightsSimpleDirectional(const Vector2f* positions, uint32_t n, Vector2f p, float* weights)
{
    if (n == 0)
        return;
    std::fill(weights, weights + n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1;
        return;
    }
    // With no direction to compare, a child at the centre takes everything; when several lie
    // there, the first does.
    if (IsOrigin(p))
    {
        for (uint32_t i = 0; i < n; ++i)
            if (IsOrigin(positions[i]))
            {
                weights[i] = 1;
                return;
            }
        std::fill(weights, weights + n, 1.0f / float(n));
        return;
    }
    int32_t centre = -1, q = -1, r = -1;
    float bestQ = -100000.0f, bestR = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f& position = positions[i];
        if (IsOrigin(position))
        {
            // Two children at the centre leave the node without weights.
            if (centre >= 0)
                return;
            centre = int32_t(i);
            continue;
        }
        // Only the child's direction is compared, not its distance: dot is the length of p times
        // the cosine of the angle between them, so the largest dot is the smallest angle.
        const Vector2f u = position / Magnitude(position);
        const float dot = Dot(u, p);
        const float cross = u.x * p.y - u.y * p.x;
        // A positive cross puts p counter-clockwise of the child, making it a candidate for q.
        // Children exactly in line with p go to r.
        if (cross > 0)
        {
            if (dot > bestQ)
            {
                bestQ = dot;
                q = int32_t(i);
            }
        }
        else if (dot > bestR)
        {
            bestR = dot;
            r = int32_t(i);
        }
    }
    float rest = 1;
    if (q >= 0 && r >= 0)
    {
        const Vector2f& pr = positions[r];
        const Vector2f& pq = positions[q];
        // Solves p = wq * pq + wr * pr by cross products. For pq = (1, 0), pr = (0, 1) and p =
        // (0.25, 0.5), d is 1, wq 0.25 and wr 0.5, which leaves rest = 0.25.
        const float d = pr.y * pq.x - pr.x * pq.y;
        float wq = (pr.y * p.x - pr.x * p.y) / d;
        float wr = (pq.x * p.y - pq.y * p.x) / d;
        rest = 1 - wr - wq;
        // p lies beyond the line through the two children, so they share the full weight in
        // proportion: 1 and 2 become 1/3 and 2/3.
        if (rest < 0)
        {
            const float sum = wr + wq;
            wr /= sum;
            wq /= sum;
            // Here wr + wq is negative, so p is not between the two children and neither gets a
            // direct share.
            rest = 0;
        }
        else if (rest > 1)
        {
            rest = 1;
            wr = wq = 0;
        }
        weights[r] = wr;
        weights[q] = wq;
    }
    // Without a centre child the rest goes to every child, q and r included. With the two children
    // above, rest 0.25 adds 0.125 to each: 0.375 and 0.625.
    if (centre >= 0)
        weights[centre] = rest;
    else
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += rest / float(n);
}

// Works in polar terms: each child's influence falls from 1 at the child to 0 at each neighbour,
// measured in angle and relative length, and the smallest value over its neighbours wins. The
// tables must be those MakeBlend2dData builds for the directional type.
void WeightsFreeformDirectional(const Blend2dDataConstant& data, Vector2f p, float* weights, Vector2f* childInputs)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    const float inputLength = Magnitude(p);
    for (uint32_t i = 0; i < n; ++i)
    {
        float angle = 0;
        if (!IsOrigin(p) && !IsOrigin(positions[i]))
        {
            // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
            const float cosine = std::fmin(1.0f, std::fmax(-1.0f, Dot(p, positions[i]) / (inputLength * Magnitude(positions[i]))));
            angle = std::acos(cosine);
            // The sign follows SignedAngle, which made the pair vectors: positive when p is
            // counter-clockwise of the child. Differing conventions would turn the projection
            // below around.
            if (positions[i].x * p.y - positions[i].y * p.x < 0)
                angle = -angle;
        }
        childInputs[i] = Vector2f(angle, inputLength - data.m_ChildMagnitudeArray[i]);
    }
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Before any neighbour is looked at, influence fades with angle and reaches 0 for a child
        // opposite to p. At 45 degrees off, it starts at 0.75.
        float h = 1 - std::fabs(childInputs[i].x) / kPi;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t l = 0; l < list.m_Count; ++l)
        {
            const uint32_t j = list.m_NeighborArray[l];
            const uint32_t q = i + j * n;
            Vector2f v = data.m_ChildPairVectorArray[q];
            const float k = data.m_ChildPairAvgMagInvArray[q];
            float a = childInputs[i].x;
            // A child at the centre has no angle, so the stored angle between the pair means
            // nothing and the input's angle to the other child replaces it. When both children
            // share a direction, the angle is dropped and length alone decides; when p is the
            // centre, the full pair angle is used.
            if (IsOrigin(positions[i]))
                v.x = childInputs[j].x;
            else if (IsOrigin(positions[j]))
                v.x = childInputs[i].x;
            else if (v.x == 0)
                a = 0;
            else if (IsOrigin(p))
                a = v.x;
            const float length = v.x * v.x + v.y * v.y;
            // Two children in one place bound nothing.
            if (length == 0)
                continue;
            // Projects the input onto the line from child i to child j: 1 at i, 0 at j. For i =
            // (1, 0), j = (0, 1) and p of length 1 halfway between, v is (pi/2, 0) and a is pi/4,
            // so e = 1 - 0.5 = 0.5.
            const float e = 1 - (v.x * a + v.y * childInputs[i].y * k) / length;
            if (e <= 0)
            {
                h = 0;
                break;
            }
            h = std::min(h, e);
        }
        weights[i] = h;
        sum += h;
    }
    NormalizeWeights(weights, n, sum);
}

// The same scheme as the directional version in plain x and y, with no fading by angle, so a lone
// child has h = 1 everywhere.
void WeightsFreeformCartesian(const Blend2dDataConstant& data, Vector2f p, float* weights, Vector2f* childInputs)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    for (uint32_t i = 0; i < n; ++i)
        childInputs[i] = p - data.m_ChildPositionArray[i];
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        float h = 1;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t l = 0; l < list.m_Count; ++l)
        {
            const uint32_t j = list.m_NeighborArray[l];
            if (j == i)
                continue;
            const uint32_t q = i + j * n;
            // The factor is one over the squared distance between the children. For children at x
            // = 0 and 2 with p at 0.5, the first gets 1 - 1 * 0.25 = 0.75 and the second 1 - 3 *
            // 0.25 = 0.25. Coincident children have factor 0, giving e = 1, so they do not limit
            // each other.
            const float e = 1 - Dot(data.m_ChildPairVectorArray[q], childInputs[i]) * data.m_ChildPairAvgMagInvArray[q];
            if (e < 0)
            {
                h = 0;
                break;
            }
            h = std::min(h, e);
        }
        weights[i] = h;
        sum += h;
    }
    NormalizeWeights(weights, n, sum);
}

void RunBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output, BlendTreeWorkspace& workspace)
{
    // Marks every slot as the end first, so the packed leaves are followed by kNoClip unless they
    // fill the array. The other fields of unused slots keep their old values.
    for (uint32_t i = 0; i < output.m_LeafCapacity; ++i)
        output.m_LeafArray[i].m_ClipID = kNoClip;
    output.m_Duration = 0;
    const uint32_t written = tree.m_NodeCount > 0 ? WalkBlendTreeNodes(tree, input, output, workspace) : 0;
    if (written == 0)
        output.m_Duration = 1;
}

uint32_t MaxBlendedLeafCount(const BlendTreeConstant& tree)
{
    if (tree.m_NodeCount == 0)
        return 0;
    // Children follow their node, so a walk from the last node back meets every child's count
    // before its node's; an index breaking that order counts nothing.
    std::vector<uint32_t> count(tree.m_NodeCount, 0);
    for (uint32_t index = tree.m_NodeCount; index-- > 0;)
    {
        const BlendTreeNodeConstant& node = tree.Node(index);
        const uint32_t own = node.IsLeaf() ? 1 : 0;
        auto child = [&](uint32_t k) {
            const uint32_t c = node.m_ChildIndices[k];
            return c > index && c < tree.m_NodeCount ? count[c] : 0u;
        };
        uint32_t total = own;
        // At most two neighbouring children of a 1D node carry weight at once, so the largest
        // neighbouring pair counts: children with 1, 3 and 2 leaves need 3 + 2 = 5. For the other
        // types, all children can weigh together.
        if (node.m_BlendType == kBlend1D)
            for (uint32_t k = 0; k < node.m_ChildCount; ++k)
                total = std::max(total, child(k) + (k > 0 ? child(k - 1) : 0));
        else
            for (uint32_t k = 0; k < node.m_ChildCount; ++k)
                total += child(k);
        count[index] = total;
    }
    return count[0];
}

// Null means out of memory. A tree without parameters still gets an input, with m_BlendValues left
// null, and BlendValue then reads 0 for each parameter.
BlendTreeInput* MakeBlendTreeInput(const BlendTreeConstant& tree, memory::Allocator& allocator)
{
    BlendTreeInput* input = Construct<BlendTreeInput>(allocator);
    if (input == nullptr || tree.m_BlendEventArrayConstant.IsNull())
        return input;
    input->m_BlendValues = MakeValueArray(tree.m_BlendEventArrayConstant.Get(), allocator);
    if (input->m_BlendValues == nullptr)
    {
        Destroy(allocator, input);
        return nullptr;
    }
    return input;
}

void FreeBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    // The values go first, as their pointer is held by the input.
    FreeValueArray(input->m_BlendValues, allocator);
    Destroy(allocator, input);
}

// The tree is not consulted: the caller chooses the capacity, and RunBlendTree drops leaves that
// do not fit. A null array counts as failure only when leaves were asked for.
BlendTreeOutput* MakeBlendTreeOutput(const BlendTreeConstant&, uint32_t leafCapacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = Construct<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_LeafArray = ConstructArray<BlendTreeLeaf>(allocator, leafCapacity);
    if (leafCapacity > 0 && output->m_LeafArray == nullptr)
    {
        Destroy(allocator, output);
        return nullptr;
    }
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void FreeBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    Destroy(allocator, output->m_LeafArray);
    Destroy(allocator, output);
}

BlendTreeWorkspace* MakeBlendTreeWorkspace(const BlendTreeConstant& tree, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = Construct<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // The child arrays are sized by the whole tree: in a valid tree, a node's children are
    // distinct and come after it, so there are always fewer than n.
    const uint32_t n = tree.m_NodeCount;
    workspace->m_NodeCount = n;
    workspace->m_NodeWeightArray = AllocateFloatArray(allocator, n, alignof(float));
    workspace->m_ChildWeightArray = AllocateFloatArray(allocator, n, alignof(float));
    workspace->m_ChildInputArray = ConstructArray<Vector2f>(allocator, n);
    if (n > 0 && (workspace->m_NodeWeightArray == nullptr || workspace->m_ChildWeightArray == nullptr || workspace->m_ChildInputArray == nullptr))
    {
        // Works on a half-made workspace too, because the arrays that failed are null.
        FreeBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void FreeBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    Destroy(allocator, workspace->m_NodeWeightArray);
    Destroy(allocator, workspace->m_ChildWeightArray);
    Destroy(allocator, workspace->m_ChildInputArray);
    Destroy(allocator, workspace);
}
} // namespace dadarir

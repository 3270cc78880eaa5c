// Blend trees: the weights of each node type on worked cases, the walk into leaves and duration,
// the leaf bound and the capacity cut, the runtime records' makes and frees, and the constant's
// transfers and checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Runtime/Animation/Core/BlendTree.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"

using namespace dadarir;

namespace BlendTreeTest
{
// Finish gives these two parameters the value slots 0 and 1, which TreeRun fills with x and y. 1D
// nodes read the first, 2D nodes both.
constexpr uint32_t kSpeed = 0x5EED, kDirection = 0xD1EC;

// A tree made node by node in a constant's allocator: Add the nodes in array order, then Finish.
struct TreeMaker
{
    memory::ChainedAllocator allocator{4096};
    // A node's index is its place in the order of adding, and parents name their children by index
    // before those are added. The root comes first, at index 0.
    std::vector<BlendTreeNodeConstant*> nodes;
    BlendTreeConstant* tree = nullptr;

    ~TreeMaker() { allocator.ReleaseAll(); }
    // The reference stays good while more nodes are added, since the vector holds pointers and the
    // node itself lies in the arena. Tests use it to set further fields or to do damage.
    BlendTreeNodeConstant& Leaf(uint32_t clip, float duration = 1)
    {
        BlendTreeNodeConstant& node = *Construct<BlendTreeNodeConstant>(allocator);
        node.m_ClipID = clip;
        node.m_Duration = duration;
        nodes.push_back(&node);
        return node;
    }
    // Must run for each node that blends; a leaf has no children and skips it. The indices are not
    // checked here, so that tests can build faulty trees.
    void SetChildren(BlendTreeNodeConstant& node, const std::vector<uint32_t>& children)
    {
        node.m_ChildCount = uint32_t(children.size());
        uint32_t* indices = ConstructArray<uint32_t>(allocator, children.size());
        std::copy(children.begin(), children.end(), indices);
        node.m_ChildIndices.Set(indices);
    }
    BlendTreeNodeConstant& OneD(const std::vector<uint32_t>& children, const std::vector<float>& thresholds)
    {
        BlendTreeNodeConstant& node = *Construct<BlendTreeNodeConstant>(allocator);
        node.m_BlendType = kBlend1D;
        node.m_BlendEventID = kSpeed;
        SetChildren(node, children);
        BlendThresholdData* data = Construct<BlendThresholdData>(allocator);
        data->m_ChildCount = uint32_t(thresholds.size());
        float* values = ConstructArray<float>(allocator, thresholds.size());
        std::copy(thresholds.begin(), thresholds.end(), values);
        data->m_ChildThresholdArray.Set(values);
        node.m_Blend1dData.Set(data);
        nodes.push_back(&node);
        return node;
    }
    BlendTreeNodeConstant& TwoD(uint32_t type, const std::vector<uint32_t>& children, const std::vector<Vector2f>& positions)
    {
        BlendTreeNodeConstant& node = *Construct<BlendTreeNodeConstant>(allocator);
        node.m_BlendType = type;
        node.m_BlendEventID = kSpeed;
        node.m_BlendEventYID = kDirection;
        SetChildren(node, children);
        // The helper works out from the positions what the given blend type needs, so positions
        // must come in the same order as the children.
        node.m_Blend2dData.Set(MakeBlend2dData(positions.data(), uint32_t(positions.size()), type, allocator));
        nodes.push_back(&node);
        return node;
    }
    BlendTreeConstant& Finish()
    {
        tree = Construct<BlendTreeConstant>(allocator);
        tree->m_NodeCount = uint32_t(nodes.size());
        // The offset pointers are set in the array where they will stay, and not built elsewhere
        // and copied in.
        auto* array = ConstructArray<OffsetPtr<BlendTreeNodeConstant>>(allocator, nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            array[i].Set(nodes[i]);
        tree->m_NodeArray.Set(array);
        ValueArrayConstant* parameters = Construct<ValueArrayConstant>(allocator);
        ValueConstant* entries = ConstructArray<ValueConstant>(allocator, 2);
        entries[0].m_ID = kSpeed;
        entries[0].m_Type = kFloatType;
        entries[1].m_ID = kDirection;
        entries[1].m_Type = kFloatType;
        // The index picks the slot among the float values. The first entry's is left at its
        // default, so only the second needs one.
        entries[1].m_Index = 1;
        parameters->m_Count = 2;
        parameters->m_ValueArray.Set(entries);
        tree->m_BlendEventArrayConstant.Set(parameters);
        return *tree;
    }
};

// The records of one tree and a run of it with the parameters (x, y).
struct TreeRun
{
    // The allocator comes first because the constructor makes the three records from it in the
    // order of the members. The tree is held by reference and must outlive the run.
    CountingAllocator allocator;
    const BlendTreeConstant& tree;
    BlendTreeInput* input;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;

    TreeRun(const BlendTreeConstant& t, uint32_t capacity)
        : tree(t), input(MakeBlendTreeInput(t, allocator)), output(MakeBlendTreeOutput(t, capacity, allocator)),
          workspace(MakeBlendTreeWorkspace(t, allocator))
    {
    }
    // Each run that goes out of scope checks that the three frees gave back what the three makes
    // took, so a leak fails in whichever test made it.
    ~TreeRun()
    {
        FreeBlendTreeInput(input, allocator);
        FreeBlendTreeOutput(output, allocator);
        FreeBlendTreeWorkspace(workspace, allocator);
        EXPECT_EQ(allocator.Live(), 0);
    }
    // The written leaves as (clip, weight).
    std::vector<std::pair<uint32_t, float>> operator()(float x, float y = 0)
    {
        input->m_BlendValues->m_FloatValues[0] = x;
        input->m_BlendValues->m_FloatValues[1] = y;
        RunBlendTree(tree, *input, *output, *workspace);
        std::vector<std::pair<uint32_t, float>> leaves;
        // The list ends at the first leaf without a clip or at the capacity. The capacity is
        // tested first, because a full list has no end mark and the read would go past the array.
        for (uint32_t i = 0; i < output->m_LeafCapacity && output->m_LeafArray[i].m_ClipID != kNoClip; ++i)
            leaves.emplace_back(output->m_LeafArray[i].m_ClipID, output->m_LeafArray[i].m_Weight);
        return leaves;
    }
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " child " << i;
}
} // namespace BlendTreeTest

using namespace BlendTreeTest;

TEST(BlendTreeWeights, OneDimensionalThresholds)
{
    struct Case
    {
        std::vector<float> thresholds;
        float x;
        std::vector<float> weights;
        const char* what;
    };
    // Between two thresholds the weight runs linearly: at 0.25 between 0 and 1 the upper child
    // gets 0.25 and the lower 0.75. Outside the range the end child takes it whole. Two equal
    // thresholds must not lead to a division by their distance of 0.
    const Case cases[] = {
        {{0, 1}, 0.25f, {0.75f, 0.25f}, "between"},
        {{0, 1}, -3, {1, 0}, "below the first"},
        {{0, 1}, 7, {0, 1}, "above the last"},
        {{0.5f}, 9, {1}, "single child"},
        {{0, 1, 2}, 1, {0, 1, 0}, "on a threshold"},
        {{0, 1, 1, 2}, 1, {0, 0, 1, 0}, "zero width: the upper child from the threshold on"},
        {{0, 1, 1, 2}, 0.5f, {0.5f, 0.5f, 0, 0}, "below a zero-width interval"},
        {{0, 1, 1, 2}, 1.5f, {0, 0, 0.5f, 0.5f}, "above a zero-width interval"},
    };
    for (const Case& c : cases)
    {
        // The weights start at -1, so a child that the function fails to write shows up.
        std::vector<float> weights(c.thresholds.size(), -1);
        Weights1D(c.thresholds.data(), uint32_t(weights.size()), c.x, weights.data());
        ExpectWeights(weights, c.weights, c.what);
    }
}

TEST(BlendTreeWeights, SimpleDirectional)
{
    const std::vector<Vector2f> cross = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const std::vector<Vector2f> star = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0, 0}};
    struct Case
    {
        std::vector<Vector2f> positions;
        Vector2f p;
        std::vector<float> weights;
        const char* what;
    };
    // For the input (0.25, 0) the right child gets 0.25 and 0.75 is left over. A centre child
    // takes that rest; without one it is split over the four, 0.1875 each, which brings the right
    // child to 0.4375. Two centre children leave the weights at 0.
    const Case cases[] = {
        {cross, {0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}, "centre input, no centre child"},
        {star, {0, 0}, {0, 0, 0, 0, 1}, "centre input on the centre child"},
        {{{0, 0}, {1, 0}, {0, 0}}, {0.5f, 0.5f}, {0, 0, 0}, "two centre children"},
        {star, {0.5f, 0.5f}, {0.5f, 0.5f, 0, 0, 0}, "between two directions"},
        {star, {0.25f, 0}, {0.25f, 0, 0, 0, 0.75f}, "toward the centre"},
        {cross, {0.25f, 0}, {0.25f + 0.1875f, 0.1875f, 0.1875f, 0.1875f}, "the rest spread without a centre child"},
        {{{1, 1}}, {-4, 2}, {1}, "one child"},
    };
    for (const Case& c : cases)
    {
        std::vector<float> weights(c.positions.size(), -1);
        WeightsSimpleDirectional(c.positions.data(), uint32_t(weights.size()), c.p, weights.data());
        ExpectWeights(weights, c.weights, c.what);
    }
}

TEST(BlendTreeWeights, FreeformTypesGiveAChildItsOwnPosition)
{
    // The list has a child at the centre and two in the same direction at distances 1 and 2, so
    // direction alone cannot tell the children apart.
    const std::vector<Vector2f> positions = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {2, 0}};
    for (uint32_t type : {kBlendFreeformDirectional2D, kBlendFreeformCartesian2D})
    {
        memory::ChainedAllocator allocator(4096);
        const Blend2dDataConstant* data = MakeBlend2dData(positions.data(), uint32_t(positions.size()), type, allocator);
        ASSERT_NE(data, nullptr);
        // Room for one vector per child, which the weight functions fill as they go; it has to be
        // as long as the position list.
        std::vector<Vector2f> inputs(positions.size());
        for (size_t on = 0; on < positions.size(); ++on)
        {
            std::vector<float> weights(positions.size(), -1), expected(positions.size(), 0);
            expected[on] = 1;
            if (type == kBlendFreeformDirectional2D)
                WeightsFreeformDirectional(*data, positions[on], weights.data(), inputs.data());
            else
                WeightsFreeformCartesian(*data, positions[on], weights.data(), inputs.data());
            ExpectWeights(weights, expected, type == kBlendFreeformDirectional2D ? "directional" : "cartesian");
        }
        // Between two children the weights stay a partition.
        std::vector<float> weights(positions.size());
        if (type == kBlendFreeformDirectional2D)
            WeightsFreeformDirectional(*data, {1.5f, 0.3f}, weights.data(), inputs.data());
        else
            WeightsFreeformCartesian(*data, {1.5f, 0.3f}, weights.data(), inputs.data());
        float sum = 0;
        for (float w : weights)
        {
            EXPECT_GE(w, 0);
            sum += w;
        }
        EXPECT_NEAR(sum, 1, 1e-5f);
        // The point (1.5, 0.3) lies between children 1 and 5, at (1, 0) and (2, 0), so both must
        // have a share.
        EXPECT_GT(weights[1], 0);
        EXPECT_GT(weights[5], 0);
        allocator.ReleaseAll();
    }
}

TEST(BlendTreeWeights, FreeformStartsFromTheAngleAndSplitsAZeroSumEvenly)
{
    // No neighbours: a child's weight is 1 - |angle| / pi before normalising.
    memory::ChainedAllocator allocator(4096);
    const std::vector<Vector2f> positions = {{1, 0}, {0, 2}, {-1, 0}};
    Blend2dDataConstant* data = MakeBlend2dData(positions.data(), 3, kBlendFreeformDirectional2D, allocator);
    // The lists are emptied after the data are made, which takes away the lowering by neighbours
    // and leaves the angle's part to be seen alone.
    for (uint32_t i = 0; i < 3; ++i)
        data->m_ChildNeighborListArray[i].m_Count = 0;
    std::vector<float> weights(3);
    std::vector<Vector2f> inputs(3);
    WeightsFreeformDirectional(*data, {3, 0}, weights.data(), inputs.data());
    // The raw weights are 1, 0.5 and 0, with a sum of 1.5, so they become 2/3, 1/3 and 0.
    ExpectWeights(weights, {1 / 1.5f, 0.5f / 1.5f, 0}, "right angle half, opposite none");
    // Turning from the child's (0, 2) to the input's (3, 0) is a clockwise quarter, hence the
    // minus. The lengths are 3 and 2, which leaves 1.
    EXPECT_NEAR(inputs[1].x, -3.14159265f / 2, 1e-5f) << "the signed angle from the child to the input";
    EXPECT_NEAR(inputs[1].y, 1, 1e-5f) << "the input's length less the child's";

    // Cartesian pair data that rule every child out.
    const std::vector<Vector2f> twins = {{0, 0}, {0, 0}};
    Blend2dDataConstant* cartesian = MakeBlend2dData(twins.data(), 2, kBlendFreeformCartesian2D, allocator);
    // Two children have 2 x 2 = 4 ordered pairs. The input (2, 0) lies 2 along each pair's vector
    // (1, 0), past its whole length of 1, so neither child keeps any weight. The sum of 0 must not
    // be divided by; both get one half.
    for (uint32_t q = 0; q < 4; ++q)
    {
        cartesian->m_ChildPairVectorArray[q] = {1, 0};
        cartesian->m_ChildPairAvgMagInvArray[q] = 1;
    }
    WeightsFreeformCartesian(*cartesian, {2, 0}, weights.data(), inputs.data());
    EXPECT_EQ(weights[0], 0.5f);
    EXPECT_EQ(weights[1], 0.5f);
    allocator.ReleaseAll();
}

TEST(BlendTree, RunWritesWeightedLeavesAndTheirDuration)
{
    // Root 1D over leaf 10 (2 s), a reversed leaf 11 (-2 s) and a 2D node of leaves 12 and 13.
    TreeMaker maker;
    // The root is node 0 and its children are nodes 1 to 3. The 2D node is added fourth, so its
    // own leaves become nodes 4 and 5.
    maker.OneD({1, 2, 3}, {0, 1, 2});
    maker.Leaf(10, 2);
    BlendTreeNodeConstant& reversed = maker.Leaf(11, -2);
    reversed.m_CycleOffset = 0.25f;
    reversed.m_Mirror = true;
    maker.TwoD(kBlendSimpleDirectional2D, {4, 5}, {{1, 0}, {0, 1}});
    maker.Leaf(12, 1);
    maker.Leaf(13, 3);
    const BlendTreeConstant& tree = maker.Finish();
    ASSERT_EQ(FindBlendTreeFault(tree), nullptr);
    // A 1D node blends two neighbouring children at most. Here the largest pair is leaf 11 with
    // the 2D node of two leaves: 1 + 2 = 3.
    EXPECT_EQ(MaxBlendedLeafCount(tree), 3u);

    TreeRun run(tree, 3);
    using Leaves = std::vector<std::pair<uint32_t, float>>;
    EXPECT_EQ(run(0.5f), (Leaves{{10, 0.5f}, {11, 0.5f}}));
    // The duration is the weighted sum of the leaves' lengths, with -2 counted as 2. The minus
    // sign survives only as the leaf's reverse flag.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 2 * 0.5f + 2 * 0.5f);
    EXPECT_TRUE(run.output->m_LeafArray[1].m_Reverse);
    EXPECT_TRUE(run.output->m_LeafArray[1].m_Mirror);
    EXPECT_EQ(run.output->m_LeafArray[1].m_CycleOffset, 0.25f);
    EXPECT_FALSE(run.output->m_LeafArray[0].m_Reverse);

    // At 1.5 the root gives half to leaf 11 and half to the 2D node, whose leaves share that half.
    // A leaf's weight is the product of the weights on the way down, so the two must add up to 0.5
    // however they split it.
    const Leaves mixed = run(1.5f, 0);
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0], (std::pair<uint32_t, float>{11, 0.5f}));
    EXPECT_EQ(mixed[1].first, 12u);
    EXPECT_EQ(mixed[2].first, 13u);
    EXPECT_NEAR(mixed[1].second + mixed[2].second, 0.5f, 1e-6f);

    // The capacity cut: leaves past it are dropped, the list stays ended.
    TreeRun narrow(tree, 1);
    EXPECT_EQ(narrow(0.5f), (Leaves{{10, 0.5f}}));
    // This 1 is computed: 2 s x 0.5 from the one leaf that was kept. The dropped leaf adds nothing
    // to the duration.
    EXPECT_FLOAT_EQ(narrow.output->m_Duration, 1);
}

TEST(BlendTree, NoNodesOrNoWeightedLeafGivesDurationOne)
{
    TreeMaker empty;
    const BlendTreeConstant& none = empty.Finish();
    EXPECT_EQ(MaxBlendedLeafCount(none), 0u);
    TreeRun nothing(none, 2);
    EXPECT_TRUE(nothing(3).empty());
    EXPECT_EQ(nothing.output->m_Duration, 1.0f);

    // Two centre children of a simple directional node weigh nothing for a non-zero input.
    TreeMaker zero;
    // The input is away from the centre while both children are on it, so neither has a direction
    // to match and both weights are 0. The duration then falls back to 1 and not to a sum of 0.
    zero.TwoD(kBlendSimpleDirectional2D, {1, 2}, {{0, 0}, {0, 0}});
    zero.Leaf(1, 4);
    zero.Leaf(2, 4);
    TreeRun unweighted(zero.Finish(), 2);
    EXPECT_TRUE(unweighted(1, 1).empty());
    EXPECT_EQ(unweighted.output->m_Duration, 1.0f);
}

TEST(BlendTree, MaxBlendedLeafCount)
{
    struct Case
    {
        int shape;
        uint32_t count;
        const char* what;
    };
    // A 1D node is bounded by its largest neighbouring pair of children, a 2D node by the sum of
    // its children. Shape 2 puts both together: the pair is 3 + 4 = 7.
    for (const Case c : {Case{0, 2, "1D over three leaves"}, Case{1, 3, "2D over three leaves"}, Case{2, 7, "1D over 2D nodes of 3 and 4 leaves"},
                         Case{3, 1, "a lone leaf"}})
    {
        TreeMaker maker;
        if (c.shape == 0 || c.shape == 1)
        {
            if (c.shape == 0)
                maker.OneD({1, 2, 3}, {0, 1, 2});
            else
                maker.TwoD(kBlendFreeformCartesian2D, {1, 2, 3}, {{0, 0}, {1, 0}, {0, 1}});
            maker.Leaf(1), maker.Leaf(2), maker.Leaf(3);
        }
        else if (c.shape == 2)
        {
            // The nodes are added level by level: the root is 0, the two 2D nodes are 1 and 2,
            // their leaves 3 to 5 and 6 to 9.
            maker.OneD({1, 2}, {0, 1});
            maker.TwoD(kBlendSimpleDirectional2D, {3, 4, 5}, {{1, 0}, {0, 1}, {-1, 0}});
            maker.TwoD(kBlendFreeformDirectional2D, {6, 7, 8, 9}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
            for (uint32_t clip = 0; clip < 7; ++clip)
                maker.Leaf(clip);
        }
        else
            maker.Leaf(5);
        const BlendTreeConstant& tree = maker.Finish();
        ASSERT_EQ(FindBlendTreeFault(tree), nullptr) << c.what;
        EXPECT_EQ(MaxBlendedLeafCount(tree), c.count) << c.what;
    }
}

TEST(BlendTree, RecordsMakeAndFreeWithoutLeaks)
{
    TreeMaker maker;
    maker.OneD({1, 2}, {0, 1});
    maker.Leaf(1), maker.Leaf(2);
    const BlendTreeConstant& tree = maker.Finish();
    CountingAllocator allocator;
    // A capacity of 0 is allowed: the record exists, but its leaf array is null and must not be
    // read.
    BlendTreeOutput* none = MakeBlendTreeOutput(tree, 0, allocator);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_LeafArray, nullptr);
    FreeBlendTreeOutput(none, allocator);
    EXPECT_EQ(allocator.Live(), 0);
    FreeBlendTreeInput(nullptr, allocator);
    FreeBlendTreeOutput(nullptr, allocator);
    FreeBlendTreeWorkspace(nullptr, allocator);

    // Every budget short of what a make needs gives null and leaves nothing behind.
    for (int budget = 0; budget < 6; ++budget)
    {
        CountingAllocator failing;
        failing.failAfter = budget;
        BlendTreeInput* input = MakeBlendTreeInput(tree, failing);
        FreeBlendTreeInput(input, failing);
        // The budget is set again before each make, so each of the three is tried with the same
        // number.
        failing.failAfter = budget;
        BlendTreeOutput* output = MakeBlendTreeOutput(tree, 2, failing);
        FreeBlendTreeOutput(output, failing);
        failing.failAfter = budget;
        BlendTreeWorkspace* workspace = MakeBlendTreeWorkspace(tree, failing);
        // With enough budget the make succeeds; then its input array must start out zeroed, up to
        // the last of the tree's three nodes.
        if (workspace != nullptr)
            EXPECT_EQ(workspace->m_ChildInputArray[2].x, 0.0f);
        FreeBlendTreeWorkspace(workspace, failing);
        EXPECT_EQ(failing.Live(), 0) << budget;
    }
}

TEST(BlendTreeConstant, StreamsRoundTripAndCompactsToARelocatableBlock)
{
    using ConstantTest::Holder;
    using ConstantTest::RelocatedCopy;
    TreeMaker maker;
    maker.OneD({1, 2}, {0, 1});
    maker.Leaf(20, 2);
    maker.TwoD(kBlendFreeformCartesian2D, {3, 4}, {{0, 0}, {1, 1}});
    maker.Leaf(21, -1);
    maker.Leaf(22, 3);
    Holder<BlendTreeConstant> source;
    // The holder only borrows this record, whose memory belongs to the maker's allocator.
    source.record = &maker.Finish();
    const auto stream = source.Write();
    EXPECT_EQ(stream.size() % 4, 0u);
    Holder<BlendTreeConstant> read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(stream, &consumed));
    // The read must use up the stream to its last byte; a field that was skipped or read twice
    // would leave a difference here.
    EXPECT_EQ(consumed, stream.size());
    EXPECT_EQ(read.Write(), stream);
    ASSERT_EQ(FindBlendTreeFault(read.Get()), nullptr);
    // Nodes keep their order through the stream: root, leaf 20, the 2D node, then leaves 21 and 22
    // as nodes 3 and 4. Two children give 2 x 2 = 4 pair vectors.
    EXPECT_EQ(read.Get().Node(3).m_ClipID, 21u);
    EXPECT_EQ(read.Get().Node(2).m_Blend2dData->m_ChildPairVectorCount, 4u);
    // The borrowed record is let go before the holder is destroyed, so that the maker alone
    // releases it.
    source.record = nullptr;

    // The compacted copy, moved by a plain byte copy, evaluates as the tree it came from.
    const RelocatedCopy<BlendTreeConstant> moved(read.Get());
    ASSERT_NE(moved.Get(), nullptr);
    const BlendTreeConstant& relocated = *moved.Get();
    ASSERT_EQ(FindBlendTreeFault(relocated), nullptr);
    {
        TreeRun original(read.Get(), 4), copy(relocated, 4);
        EXPECT_EQ(original(0.5f, 0.5f), copy(0.5f, 0.5f));
        // At x = 1 the root stands on the threshold of the 2D node and gives it the full weight.
        // There (1, 1) is the very position of leaf 22, so one leaf is left.
        EXPECT_EQ(copy(1, 1).size(), 1u);
    }

    const std::string tree = read.TypeTreeText();
    EXPECT_NE(tree.find("BlendTreeNodeConstant data"), std::string::npos) << tree;
    EXPECT_NE(tree.find(" v2\n"), std::string::npos) << "the node record carries version 2";
    EXPECT_NE(tree.find("Blend2dDataConstant data"), std::string::npos);
    // A look for this absent name guards the type tree against a change that would describe the 1D
    // data by their own record's name.
    EXPECT_EQ(tree.find("BlendThresholdData"), std::string::npos) << "the 1D data go by the 2D record's type name";
    EXPECT_NE(tree.find("Vector2f data"), std::string::npos);
}

TEST(BlendTreeConstant, FaultsNameTheField)
{
    struct Case
    {
        int damage;
        const char* field;
    };
    // Field 0 is the undamaged tree, which must pass, so the other results come from their damage
    // and not from how the tree is built.
    const Case cases[] = {
        {0, nullptr},
        {1, "m_ChildIndices"},
        {2, "m_ChildIndices"},
        {3, "m_Blend1dData"},
        {4, "m_ChildPairVectorArray"},
        {5, "m_NeighborArray"},
        {6, "m_NodeArray"},
        {7, "m_ClipID"},
        {8, "m_ChildIndices"},
    };
    for (const Case& c : cases)
    {
        TreeMaker maker;
        // The order of adding gives root 0, leaf 1, inner 2 and leaves 3 and 4; the damage below
        // relies on these numbers.
        BlendTreeNodeConstant& root = maker.OneD({1, 2}, {0, 1});
        maker.Leaf(1);
        BlendTreeNodeConstant& inner = maker.TwoD(kBlendFreeformDirectional2D, {3, 4}, {{1, 0}, {0, 1}});
        maker.Leaf(2), maker.Leaf(3);
        BlendTreeConstant& tree = maker.Finish();
        switch (c.damage)
        {
            // A child must have a higher index than its parent, which rules out loops in the walk.
            // The root naming itself breaks this, and so does case 8, where node 2 names node 1.
            case 1: root.m_ChildIndices[0] = 0; break;
            // The tree has five nodes, so 5 is the first index past the end.
            case 2: inner.m_ChildIndices[1] = 5; break;
            case 3: root.m_Blend1dData->m_ChildCount = 3; break;
            // A freeform node with two children needs four pair vectors, so a count of 2 does not
            // fit. In the next case neighbour 2 is out of range, as the children are numbered 0
            // and 1.
            case 4: inner.m_Blend2dData->m_ChildPairVectorCount = 2; break;
            case 5: inner.m_Blend2dData->m_ChildNeighborListArray[0].m_NeighborArray[0] = 2; break;
            case 6: tree.m_NodeArray[4].Set(nullptr); break;
            // A node is either a leaf with a clip or a blend of children; the inner node is made
            // to be both.
            case 7: inner.m_ClipID = 9; break;
            case 8: inner.m_ChildIndices[0] = 1; break;
            default: break;
        }
        const char* fault = FindBlendTreeFault(tree);
        if (c.field == nullptr)
            EXPECT_EQ(fault, nullptr);
        else
            EXPECT_STREQ(fault, c.field) << c.damage;
    }
}

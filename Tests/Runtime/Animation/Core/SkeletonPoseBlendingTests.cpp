// Generic pose mixing: subtraction, the weighted blend, override and additive layers on flagged
// nodes, and the mean position of flagged nodes by depth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/SkeletonPoseBlending.h"

using namespace ConstantTest;

namespace
{
struct Poses
{
    explicit Poses(uint32_t nodes = 3) : skeleton(MakeSkeleton(allocator, nodes, 0, 0)) {}
    memory::ChainedAllocator allocator{16384};
    Skeleton* skeleton;
    ~Poses() { allocator.ReleaseAll(); }
    SkeletonPose& Pose() { return *CreateSkeletonPose(*skeleton, allocator); }
};

constexpr uint32_t kBoth = 0x03000000u;
// Fills the first nodes of each pose with values in (-2, 2) from the seed; the scales' last two
// lanes are 1.5 and 1.
void Scribble(SkeletonPose* const* poses, size_t count, uint32_t nodes, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2, 2);
    for (size_t k = 0; k < count; ++k)
        for (uint32_t i = 0; i < nodes; ++i)
            poses[k]->m_X[i] = {{value(random), value(random), value(random), 0},
                                {value(random), value(random), value(random), value(random)},
                                {value(random), value(random), 1.5f, 1}};
}
} // namespace

TEST(SkeletonPoseBlending, SubtractionUndoesComposition)
{
    Poses p;
    SkeletonPose& a = *MakePose(p.allocator, 3, 1);
    SkeletonPose& b = *MakePose(p.allocator, 3, 4);
    SkeletonPose& out = p.Pose();
    SubtractSkeletonPose(out, a, b);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const xform back = XFormMul(b.m_X[i], out.m_X[i]);
        EXPECT_NEAR(back.t.x, a.m_X[i].t.x, 1e-4f);
        EXPECT_NEAR(back.t.z, a.m_X[i].t.z, 1e-4f);
        EXPECT_NEAR(std::fabs(Dot4(back.q, a.m_X[i].q)), 1, 1e-6f);
    }
    SubtractSkeletonPose(a, a, b);
    EXPECT_NEAR(a.m_X[2].t.y, out.m_X[2].t.y, 1e-6f) << "in place gives the same";
}

TEST(SkeletonPoseBlending, WeightedBlendOfPoses)
{
    Poses p;
    SkeletonPose& one = p.Pose();
    SkeletonPose& other = p.Pose();
    const float4 q = AboutY(0.8f);
    for (uint32_t i = 0; i < 3; ++i)
    {
        one.m_X[i].q = q;
        other.m_X[i].q = -q;
        one.m_X[i].t = Vector3(2, 0, 0);
        one.m_X[i].s = {4, -4, 1, 1};
    }
    SkeletonPose& out = p.Pose();
    const SkeletonPose* both[] = {&one, &other};
    const float halves[] = {0.5f, 0.5f};
    BlendSkeletonPoses(out, both, halves, 2);
    EXPECT_NEAR(Dot4(out.m_X[1].q, q), 1, 1e-6f) << "q and -q blend to q";

    const float single[] = {0.4f};
    BlendSkeletonPoses(out, both, single, 1);
    EXPECT_NEAR(out.m_X[0].t.x, 0.8f, 1e-6f) << "no renormalisation";
    const float angle = QuatAngle(out.m_X[0].q);
    EXPECT_GT(angle, 0.05f);
    EXPECT_LT(angle, 0.75f);
    EXPECT_NEAR(out.m_X[0].s.x, std::pow(4.0f, 0.4f), 1e-5f);
    EXPECT_NEAR(out.m_X[0].s.y, -std::pow(4.0f, 0.4f), 1e-5f) << "the pose's sign";

    const float heavy[] = {0.8f, 0.7f};
    BlendSkeletonPoses(out, both, heavy, 2);
    EXPECT_NEAR(Dot4(out.m_X[0].q, q), 1, 1e-6f) << "no identity part above 1";
    BlendSkeletonPoses(out, both, heavy, 0);
    EXPECT_EQ(out.m_X[2].q.w, 1);
    EXPECT_EQ(out.m_X[2].t.x, 0);
    EXPECT_EQ(out.m_X[2].s.y, 1);
}

TEST(SkeletonPoseBlending, KeptScalePowersGiveTheBitsOfABlendWithout)
{
    // Frame by frame: the same scales and weights (kept powers used), a new weight, a new scale, a
    // scale of the other zero's sign, unit and negative lanes, and back.
    struct Frame
    {
        float4 scale;
        float weights[2];
    };
    const Frame frames[] = {
        {{1.5f, 1.01f, 1, 1}, {0.5f, 0.5f}},  {{1.5f, 1.01f, 1, 1}, {0.5f, 0.5f}}, {{1.5f, 1.01f, 1, 1}, {0.3f, 0.7f}},
        {{2.5f, -1.01f, 1, 1}, {0.3f, 0.7f}}, {{-0.0f, 0.0f, 3, 1}, {0.3f, 0.7f}}, {{0.0f, -0.0f, 3, 1}, {0.3f, 0.7f}},
        {{1.5f, 1.01f, 1, 1}, {0.5f, 0.5f}},
    };
    Poses p;
    SkeletonPose& one = p.Pose();
    SkeletonPose& other = p.Pose();
    SkeletonPose& kept = p.Pose();
    SkeletonPose& plain = p.Pose();
    const SkeletonPose* both[] = {&one, &other};
    ScalePowerMemo memos[2][3];
    ScalePowerMemo* const perPose[] = {memos[0], memos[1]};
    for (const Frame& frame : frames)
    {
        for (uint32_t i = 0; i < 3; ++i)
        {
            one.m_X[i].s = frame.scale;
            other.m_X[i].s = frame.scale * float(i + 1);
        }
        BlendSkeletonPoses(kept, both, frame.weights, 2, perPose);
        BlendSkeletonPoses(plain, both, frame.weights, 2);
        EXPECT_EQ(std::memcmp(kept.m_X.Get(), plain.m_X.Get(), 3 * sizeof(xform)), 0)
            << frame.scale.x << " " << frame.scale.y << " by " << frame.weights[0];
    }
}

TEST(SkeletonPoseBlending, ARememberedBlendGivesTheBitsOfABlendWithout)
{
    // Step by step against the plain blend: the same poses and weights again (the kept result), a
    // weight's last bit, a w lane of the first node and of the last, the poses' order, a third
    // pose, back to two, more poses than the memo holds, an output of another node count, and a
    // blend into one of its own poses.
    constexpr uint32_t kNodes = 4, kCapacity = 3;
    Poses p(kNodes);
    SkeletonPose* poses[4] = {&p.Pose(), &p.Pose(), &p.Pose(), &p.Pose()};
    Scribble(poses, 4, kNodes, 7);
    SkeletonPose& remembered = p.Pose();
    SkeletonPose& plain = p.Pose();
    Poses fewer(kNodes - 1);
    SkeletonPose& short_ = fewer.Pose();
    SkeletonPose& shortPlain = fewer.Pose();
    float weights[4] = {0.5f, 0.25f, 0.125f, 0.125f};
    xform keptPoses[kCapacity * kNodes];
    float keptWeights[kCapacity];
    xform keptResult[kNodes];
    SkeletonBlendMemo memo{kCapacity, kNodes, 0, keptWeights, keptPoses, keptResult};
    const SkeletonPose* order[4] = {poses[0], poses[1], poses[2], poses[3]};
    struct Step
    {
        const char* name;
        uint32_t count;
        std::function<void()> change;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Step steps[] = {
        {"first", 2, [] {}},
        {"again", 2, [] {}},
        {"a weight's last bit", 2, [&] { weights[1] = std::nextafter(weights[1], 1.0f); }},
        {"the first node's translation w", 2, [&] { poses[0]->m_X[0].t.w = 0.5f; }},
        {"the last node's scale w", 2, [&] { poses[1]->m_X[kNodes - 1].s.w = -0.0f; }},
        {"a not-a-number lane", 2, [&] { poses[1]->m_X[2].t.y = nan; }},
        {"the same not-a-number lane", 2, [] {}},
        {"the poses swapped", 2, [&] { std::swap(order[0], order[1]); }},
        {"a third pose", 3, [] {}},
        {"back to two", 2, [] {}},
        {"more than the memo holds", 4, [] {}},
        {"two again", 2, [] {}},
    };
    for (const Step& step : steps)
    {
        step.change();
        BlendSkeletonPoses(remembered, order, weights, step.count, nullptr, memo);
        BlendSkeletonPoses(plain, order, weights, step.count);
        EXPECT_EQ(std::memcmp(remembered.m_X.Get(), plain.m_X.Get(), kNodes * sizeof(xform)), 0) << step.name;
    }
    BlendSkeletonPoses(short_, order, weights, 2, nullptr, memo);
    BlendSkeletonPoses(shortPlain, order, weights, 2);
    EXPECT_EQ(std::memcmp(short_.m_X.Get(), shortPlain.m_X.Get(), (kNodes - 1) * sizeof(xform)), 0) << "another node count";
    // Into its first pose: the blend reads the pose it writes, as without the memo.
    SkeletonPose& own = p.Pose();
    CopySkeletonPose(*poses[0], own);
    const SkeletonPose* withOwn[2] = {&own, poses[1]};
    BlendSkeletonPoses(plain, withOwn, weights, 2);
    BlendSkeletonPoses(own, withOwn, weights, 2, nullptr, memo);
    EXPECT_EQ(std::memcmp(own.m_X.Get(), plain.m_X.Get(), kNodes * sizeof(xform)), 0) << "into one of its poses";
}

TEST(SkeletonPoseBlending, ARememberedBlendOfNumberedFillsGivesTheBitsOfABlendWithout)
{
    // Poses named by the number of the fill they still hold (the same number, the same bits: not
    // compared) or by 0 (their bits compared), step by step against the plain blend: numbers
    // given, kept, a new number with new bits, a number given up for the bits kept before it (the
    // kept copy is stale: the blend must be made), the numbers swapped with the poses, and no
    // numbers at all after them.
    constexpr uint32_t kNodes = 4, kCapacity = 2;
    Poses p(kNodes);
    SkeletonPose* poses[2] = {&p.Pose(), &p.Pose()};
    Scribble(poses, 2, kNodes, 3);
    SkeletonPose& remembered = p.Pose();
    SkeletonPose& plain = p.Pose();
    const float weights[2] = {0.5f, 0.25f};
    xform keptPoses[kCapacity * kNodes];
    float keptWeights[kCapacity];
    xform keptResult[kNodes];
    uint64_t keptFills[kCapacity];
    SkeletonBlendMemo memo{kCapacity, kNodes, 0, keptWeights, keptPoses, keptResult, keptFills};
    const SkeletonPose* order[2] = {poses[0], poses[1]};
    uint64_t fills[2] = {0, 0};
    const xform before = poses[0]->m_X[1];
    struct Step
    {
        const char* name;
        bool numbered;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"by bits", true, [] {}},
        {"numbers given", true, [&] { fills[0] = 1, fills[1] = 2; }},
        {"the same numbers", true, [] {}},
        {"a new number with new bits", true, [&] { poses[0]->m_X[1].t.x += 1, fills[0] = 3; }},
        {"the number given up for the bits kept before it", true, [&] { poses[0]->m_X[1] = before, fills[0] = 0; }},
        {"by bits again", true, [] {}},
        {"a number again", true, [&] { fills[0] = 4; }},
        {"the poses swapped with their numbers", true, [&] { std::swap(order[0], order[1]), std::swap(fills[0], fills[1]); }},
        {"a pose's bits changed, no numbers given", false, [&] { order[0] = poses[0], order[1] = poses[1], poses[1]->m_X[2].q.x = 0.5f; }},
        {"the same bits, no numbers given", false, [] {}},
    };
    for (const Step& step : steps)
    {
        step.change();
        BlendSkeletonPoses(remembered, order, weights, 2, nullptr, memo, step.numbered ? fills : nullptr);
        BlendSkeletonPoses(plain, order, weights, 2);
        EXPECT_EQ(std::memcmp(remembered.m_X.Get(), plain.m_X.Get(), kNodes * sizeof(xform)), 0) << step.name;
    }
}

TEST(SkeletonPoseBlending, KeptScalesOfNumberedPosesGiveTheBitsOfABlendWithout)
{
    // Poses whose scales are named by a number (0: none), step by step against the plain blend, on
    // five nodes (four together and one alone): numbers given, new translations and rotations under
    // the same numbers (only the scales kept), a weight's last bit, a new number with new scales, a
    // number given up, the kept blend's numbers and scales back, the poses swapped with their
    // numbers, more poses than the memo holds, and an output of fewer nodes.
    constexpr uint32_t kNodes = 5, kCapacity = 2;
    Poses p(kNodes);
    SkeletonPose* poses[3] = {&p.Pose(), &p.Pose(), &p.Pose()};
    Scribble(poses, 3, kNodes, 11);
    SkeletonPose& kept = p.Pose();
    SkeletonPose& plain = p.Pose();
    Poses fewer(kNodes - 1);
    SkeletonPose& short_ = fewer.Pose();
    SkeletonPose& shortPlain = fewer.Pose();
    float weights[3] = {0.5f, 0.25f, 0.125f};
    uint64_t keptFills[kCapacity];
    float keptWeights[kCapacity];
    float4 keptScales[kNodes];
    ScaleBlendMemo memo{kCapacity, kNodes, 0, 0, keptFills, keptWeights, keptScales};
    const SkeletonPose* order[3] = {poses[0], poses[1], poses[2]};
    uint64_t fills[3] = {0, 0, 7};
    const float4 scaleBefore = poses[0]->m_X[4].s;
    struct Step
    {
        const char* name;
        uint32_t count;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"no numbers", 2, [] {}},
        {"numbers given", 2, [&] { fills[0] = 1, fills[1] = 2; }},
        {"new translations and rotations, the same numbers", 2,
         [&] {
             for (uint32_t i = 0; i < kNodes; ++i)
                 poses[0]->m_X[i].t.x += 1, poses[1]->m_X[i].q.y -= 0.5f;
         }},
        {"a weight's last bit", 2, [&] { weights[1] = std::nextafter(weights[1], 1.0f); }},
        {"a new number with new scales", 2, [&] { poses[0]->m_X[4].s.y *= 3, poses[0]->m_X[1].s.w = -2, fills[0] = 3; }},
        {"a number given up", 2, [&] { poses[0]->m_X[4].s = scaleBefore, fills[0] = 0; }},
        {"the kept blend's numbers and scales back", 2, [&] { poses[0]->m_X[4].s.y *= 3, fills[0] = 3; }},
        {"the same again", 2, [] {}},
        {"the poses swapped with their numbers", 2, [&] { std::swap(order[0], order[1]), std::swap(fills[0], fills[1]); }},
        {"more poses than the memo holds", 3, [] {}},
        {"two again", 2, [] {}},
    };
    for (const Step& step : steps)
    {
        step.change();
        BlendSkeletonPoses(kept, order, weights, step.count, nullptr, fills, &memo);
        BlendSkeletonPoses(plain, order, weights, step.count);
        EXPECT_EQ(std::memcmp(kept.m_X.Get(), plain.m_X.Get(), kNodes * sizeof(xform)), 0) << step.name;
    }
    BlendSkeletonPoses(short_, order, weights, 2, nullptr, fills, &memo);
    BlendSkeletonPoses(shortPlain, order, weights, 2);
    EXPECT_EQ(std::memcmp(short_.m_X.Get(), shortPlain.m_X.Get(), (kNodes - 1) * sizeof(xform)), 0) << "fewer nodes";
    // The numbers name the scales: under the kept blend's numbers and weights its scales are taken
    // as they are, even where a pose's scale has changed unnumbered.
    BlendSkeletonPoses(kept, order, weights, 2, nullptr, fills, &memo);
    const float4 scale = kept.m_X[2].s;
    order[0]->m_X[2].s = order[0]->m_X[2].s * 2.0f;
    BlendSkeletonPoses(kept, order, weights, 2, nullptr, fills, &memo);
    EXPECT_EQ(std::memcmp(&kept.m_X[2].s, &scale, sizeof(float4)), 0) << "the kept scales";
}

TEST(SkeletonPoseBlending, BlendGivesTheBitsOfItsSumsWrittenOut)
{
    // Each node's sums in pose order as the blend states them: translations weighted, rotations
    // folded onto the running sum's hemisphere (a zero dot product keeps the sign), the missing
    // weight to the identity, normalised; scales by ScaleBlend with the pose's own signs. Random
    // poses with lanes of either sign, -0, 0 and 1 scales, some rotations zero, infinite or not a
    // number; one to three poses; weights below, at and above 1 in sum; with and without kept
    // powers (twice, so that they are used); node counts in and beyond groups of four.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> lane(-2, 2);
    const float specials[] = {-0.0f, 0.0f, 1.0f, -1.0f};
    const std::vector<std::vector<float>> weightSets = {{0.4f}, {1.0f}, {0.5f, 0.5f}, {0.3f, 0.2f}, {0.8f, 0.7f}, {0.2f, 0.5f, 0.3f}, {0.0f, 1.0f, 0.25f}};
    const float infinity = std::numeric_limits<float>::infinity(), notANumber = std::numeric_limits<float>::quiet_NaN();
    // Consecutive ones meet in consecutive poses: the second and third have a zero dot product.
    const float4 specialRotations[] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {-0.0f, 0, -0.0f, 0}, {infinity, 0, 0, 1}, {0, notANumber, 0, 1}, {1e-30f, 0, 0, 0}};
    for (const uint32_t nodes : {3u, 4u, 11u})
        for (const std::vector<float>& weights : weightSets)
            for (const bool kept : {false, true})
            {
                Poses p(nodes);
                std::vector<const SkeletonPose*> poses;
                for (size_t k = 0; k < weights.size(); ++k)
                {
                    SkeletonPose& pose = p.Pose();
                    for (uint32_t i = 0; i < pose.m_Count; ++i)
                    {
                        xform& x = pose.m_X[i];
                        x.t = {lane(random), lane(random), lane(random), lane(random)};
                        x.q = {lane(random), lane(random), lane(random), lane(random)};
                        x.s = {lane(random), specials[(i + k) % 4], std::fabs(lane(random)), specials[(i + 2 * k) % 4]};
                        if (i % 3 == 1)
                            x.q = specialRotations[(i / 3 + k) % 7];
                    }
                    poses.push_back(&pose);
                }
                SkeletonPose& out = p.Pose();
                std::vector<std::vector<ScalePowerMemo>> memos(weights.size(), std::vector<ScalePowerMemo>(out.m_Count));
                std::vector<ScalePowerMemo*> perPose;
                for (std::vector<ScalePowerMemo>& m : memos)
                    perPose.push_back(m.data());
                for (int pass = 0; pass < (kept ? 2 : 1); ++pass)
                    BlendSkeletonPoses(out, poses.data(), weights.data(), uint32_t(weights.size()), kept ? perPose.data() : nullptr);
                float sum = 0;
                for (float w : weights)
                    sum += w;
                const float rest = sum >= 1 ? 0 : (sum <= 0 ? 1 : 1 - sum);
                for (uint32_t i = 0; i < out.m_Count; ++i)
                {
                    xform r{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
                    for (size_t k = 0; k < weights.size(); ++k)
                    {
                        const xform& x = poses[k]->m_X[i];
                        r.t = r.t + x.t * weights[k];
                        r.q = r.q + x.q * ((Dot4(r.q, x.q) < 0 ? -1.0f : 1.0f) * weights[k]);
                        r.s = ScaleBlend(x.s, r.s, 1, x.s, weights[k]);
                    }
                    r.q = QuatNormalize(r.q + float4{0, 0, 0, rest});
                    EXPECT_EQ(std::memcmp(&out.m_X[i], &r, sizeof(xform)), 0)
                        << nodes << " nodes, " << weights.size() << " poses, first weight " << weights[0] << ", node " << i << (kept ? ", kept powers" : "");
                }
            }
}

TEST(SkeletonPoseBlending, OverrideMovesFlaggedNodesTowardsTheSource)
{
    Poses p;
    SkeletonPose& src = p.Pose();
    for (uint32_t i = 0; i < 3; ++i)
    {
        src.m_X[i].t = Vector3(1, 2, 3);
        src.m_X[i].s = {8, 8, 8, 1};
    }
    const uint32_t flags[] = {kBoth, 0x01000000u, 0x02000000u};
    struct Case
    {
        float weight;
        float t; // x of node 0 after
        float s;
    };
    for (const Case c : {Case{1, 1, 8}, Case{0, 0, 2}, Case{-0.5f, 0, 2}, Case{0.5f, 0.5f, 4}})
    {
        SkeletonPose& dst = p.Pose();
        for (uint32_t i = 0; i < 3; ++i)
            dst.m_X[i].s = {2, 2, 2, 1};
        BlendSkeletonPoseOverride(dst, src, {c.weight, c.weight, c.weight, c.weight}, flags);
        EXPECT_NEAR(dst.m_X[0].t.x, c.t, 1e-6f) << c.weight;
        EXPECT_NEAR(dst.m_X[0].s.x, c.s, 1e-5f) << c.weight;
        EXPECT_EQ(dst.m_X[0].s.w, 1);
        EXPECT_EQ(dst.m_X[1].t.x, 0) << "one flag bit is not enough";
        EXPECT_EQ(dst.m_X[2].t.x, 0);
    }
}

TEST(SkeletonPoseBlending, AdditiveComposesAWeightedSource)
{
    Poses p;
    const uint32_t flags[] = {kBoth, kBoth, 0};
    SkeletonPose& identity = p.Pose();
    SkeletonPose& dst = *MakePose(p.allocator, 3, 2);
    const xform before = dst.m_X[1];
    BlendSkeletonPoseAdditive(dst, identity, {1, 1, 1, 1}, flags);
    EXPECT_NEAR(dst.m_X[1].t.y, before.t.y, 1e-6f);
    EXPECT_NEAR(Dot4(dst.m_X[1].q, before.q), 1, 1e-6f);

    SkeletonPose& base = p.Pose();
    SkeletonPose& move = p.Pose();
    move.m_X[0].t = Vector3(1, 0, 0);
    BlendSkeletonPoseAdditive(base, move, {2, 2, 2, 2}, flags);
    EXPECT_NEAR(base.m_X[0].t.x, 2, 1e-6f) << "a weight above 1 extrapolates";
    BlendSkeletonPoseAdditive(base, move, {0, 0, 0, 0}, flags);
    EXPECT_NEAR(base.m_X[0].t.x, 2, 1e-6f);
}

TEST(SkeletonPoseBlending, AveragePositionOfFlaggedNodesByDepth)
{
    memory::ChainedAllocator allocator(8192);
    Skeleton& line = *MakeSkeleton(allocator, 10, 0, 0); // node i has i ancestors
    SkeletonPose& pose = *CreateSkeletonPose(line, allocator);
    uint32_t flags[10];
    for (uint32_t i = 0; i < 10; ++i)
    {
        pose.m_X[i].t = Vector3(float(i), 1, 0);
        flags[i] = 0x1000;
    }
    flags[1] = 0;
    float4 out;
    AverageFlaggedNodePosition(out, line, pose, flags, 8);
    EXPECT_NEAR(out.x, (0 + 2 + 3 + 4 + 5 + 6 + 7) / 7.0f, 1e-5f);
    EXPECT_NEAR(out.y, 1, 1e-6f);
    AverageFlaggedNodePosition(out, line, pose, flags, -1);
    EXPECT_NEAR(out.x, 44 / 9.0f, 1e-5f);
    const uint32_t none[10] = {};
    AverageFlaggedNodePosition(out, line, pose, none, -1);
    EXPECT_EQ(out.x, 0) << "no node gives the zero vector";
    EXPECT_EQ(out.w, 0);
    allocator.ReleaseAll();
}

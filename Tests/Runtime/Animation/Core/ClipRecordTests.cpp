// The records of a played clip: a fresh output and memory, their makes and frees under failing
// allocators, and the checks that keep a damaged clip constant from being played.
#include <gtest/gtest.h>

#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;

namespace ClipRecordTest
{
// Curve 0 drives slot 7 and curve 1 slot 42, so the dense samples lie frame by frame as 0, 0.5, 1,
// 0.25. The fault cases below lean on there being exactly two curves: 1 is the last valid curve
// index and 2 the first bad one.
ClipMuscleConstant TwoCurveClip()
{
    ClipMuscleConstant clip;
    ClipFixture::SetDenseCurves(clip, {{7, {0, 1}}, {42, {0.5f, 0.25f}}});
    return clip;
}

// Compares exactly, with no tolerance, so a result that has been through arithmetic may fail. A
// quaternion with w of -1 is refused too, although it is the same rotation.
bool IsIdentity(const xform& x)
{
    return x.t.x == 0 && x.t.y == 0 && x.t.z == 0 && x.q.x == 0 && x.q.y == 0 && x.q.z == 0 && x.q.w == 1 && x.s.x == 1 && x.s.y == 1 &&
           x.s.z == 1;
}
} // namespace ClipRecordTest

using namespace ClipRecordTest;

TEST(ClipRecords, FreshRecordsAndEveryMakeFreedOnFailure)
{
    const ClipMuscleConstant clip = TwoCurveClip();
    // The skeleton comes from its own arena, so the counting allocator's live count covers the
    // clip's records alone.
    memory::ChainedAllocator arena(4096);
    Skeleton* skeleton = CreateSkeleton(3, 0, arena);
    ASSERT_NE(skeleton, nullptr);
    CountingAllocator allocator;

    ClipOutput* output = CreateClipOutput(clip, allocator);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(output) % 16, 0u);
    for (const xform& x : output->m_MotionX)
        EXPECT_TRUE(IsIdentity(x));
    EXPECT_TRUE(IsIdentity(output->m_Pose.m_RootX));
    EXPECT_EQ(output->m_Pose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(output->m_NormalizedTime, 0.0f);
    ASSERT_NE(output->m_Values, nullptr);
    // One float for each of the clip's two bindings.
    EXPECT_EQ(output->m_Values->m_ValueArray->m_FloatCount, 2u);

    // Flag 0 and no skeleton: the curve memory alone.
    const int before = allocator.allocations;
    // The count is taken as a difference because the same allocator has already served the output
    // above.
    ClipMemory* plain = CreateClipMemory(clip, false, nullptr, allocator);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_ReferencePose, nullptr);
    EXPECT_EQ(plain->m_ReferenceSkeletonPose, nullptr);
    EXPECT_EQ(allocator.allocations - before, 3) << "the record, the curve memory and its bindings (a dense clip has no key cache)";
    // With the flag set and a skeleton given, both reference poses exist; the skeleton pose takes
    // its count of 3 from the skeleton.
    ClipMemory* additive = CreateClipMemory(clip, true, skeleton, allocator);
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(additive->m_ReferencePose, nullptr);
    EXPECT_TRUE(IsIdentity(additive->m_ReferencePose->m_RootX));
    ASSERT_NE(additive->m_ReferenceSkeletonPose, nullptr);
    EXPECT_EQ(additive->m_ReferenceSkeletonPose->m_Count, 3u);

    DestroyClipOutput(output, allocator);
    DestroyClipMemory(plain, allocator);
    DestroyClipMemory(additive, allocator);
    // Destroying null must leave the live count alone. The makes below rely on this, as they pass
    // on whatever the create call returned.
    DestroyClipOutput(nullptr, allocator);
    DestroyClipMemory(nullptr, allocator);
    DestroyClipValues(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0);

    // Each make with every allocation after the n-th failing: null and nothing kept, until it
    // succeeds.
    const auto makes = {
        +[](const ClipMuscleConstant& c, const Skeleton&, CountingAllocator& a) {
            ClipOutput* o = CreateClipOutput(c, a);
            DestroyClipOutput(o, a);
            return o != nullptr;
        },
        +[](const ClipMuscleConstant& c, const Skeleton& s, CountingAllocator& a) {
            // Asks for the flag and the skeleton together, so the allocations of both reference
            // poses are among those made to fail.
            ClipMemory* m = CreateClipMemory(c, true, &s, a);
            DestroyClipMemory(m, a);
            return m != nullptr;
        },
    };
    for (auto make : makes)
    {
        bool made = false;
        // The budget grows by one until the make succeeds, so each allocation in turn is the first
        // to fail. A make needing n allocations fails for budgets 0 to n - 1 and passes at n; one
        // that needs more than 15 never succeeds here and is caught by the check after the loop.
        for (int budget = 0; budget < 16 && !made; ++budget)
        {
            CountingAllocator failing;
            failing.failAfter = budget;
            made = make(clip, *skeleton, failing);
            // Holds for the successful try as well, since the make destroys its record before it
            // returns.
            EXPECT_EQ(failing.Live(), 0) << budget;
        }
        EXPECT_TRUE(made);
    }
}

TEST(ClipMuscleConstant, FaultsNameTheField)
{
    struct Case
    {
        const char* what;
        void (*damage)(ClipMuscleConstant&);
        const char* field;
    };
    // Most faults sit next to a sound neighbour that marks the limit. In the index array -1 means
    // no curve, so -2 is the first bad low value, while an additional curve index may not be
    // negative at all. The short sample array has 3 values where two frames of two curves need 4.
    const Case cases[] = {
        {"sound", [](ClipMuscleConstant&) {}, nullptr},
        {"index of the last curve", [](ClipMuscleConstant& c) { c.m_IndexArray[133] = 1; }, nullptr},
        {"index past the curves", [](ClipMuscleConstant& c) { c.m_IndexArray[133] = 2; }, "m_IndexArray"},
        {"index below -1", [](ClipMuscleConstant& c) { c.m_IndexArray[0] = -2; }, "m_IndexArray"},
        {"additional curve of the last binding", [](ClipMuscleConstant& c) { c.m_AdditionalCurveIndexArray.push_back(1); }, nullptr},
        {"additional curve past the bindings", [](ClipMuscleConstant& c) { c.m_AdditionalCurveIndexArray.push_back(2); },
         "m_AdditionalCurveIndexArray"},
        {"negative additional curve", [](ClipMuscleConstant& c) { c.m_AdditionalCurveIndexArray.push_back(-1); }, "m_AdditionalCurveIndexArray"},
        {"a delta short", [](ClipMuscleConstant& c) { c.m_ValueArrayDelta.pop_back(); }, "m_ValueArrayDelta"},
        {"a binding short", [](ClipMuscleConstant& c) { c.m_ValueArray.pop_back(); }, "m_Binding"},
        {"a binding not a float", [](ClipMuscleConstant& c) { c.m_ValueArray[1].m_Type = kIntType; }, "m_Binding"},
        {"a binding's slot past the floats", [](ClipMuscleConstant& c) { c.m_ValueArray[1].m_Index = 2; }, "m_Binding"},
        {"samples short", [](ClipMuscleConstant& c) { c.m_DenseClip.m_SampleArray.pop_back(); }, "m_DenseClip"},
    };
    for (const Case& c : cases)
    {
        // Each case damages a new clip, so that one fault cannot hide or cause the next.
        ClipMuscleConstant clip = TwoCurveClip();
        c.damage(clip);
        const char* fault = FindClipMuscleConstantFault(clip);
        if (c.field == nullptr)
            EXPECT_EQ(fault, nullptr) << c.what;
        else
            EXPECT_STREQ(fault, c.field) << c.what;
    }
    EXPECT_EQ(FindClipMuscleConstantFault(ClipMuscleConstant()), nullptr) << "a clip without curves";
}

/*
 * Checks the LOD group component: its serialized layout, its defaults and level limit, and its
 * registration with the LOD manager. The fixture makes a group that is reset but not registered
 * and has no levels; PostReset gives it three, and Register gives it an index. That index selects
 * the group's entry in the masks ComputeLODMasks returns, where bit n stands for level n.
 */
#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace RecordTransferTest;

class LODGroupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // The manager comes first, because Register and the mask checks reach it through
        // GetLODManager.
        CreateLODManager();
        group = static_cast<LODGroup*>(ProduceObject<LODGroup>(kMemDefault, kCreateObjectDefault));
        group->Reset();
    }
    void TearDown() override { DeleteObjectWithLabel(group); }

    // Component part (no game object), reference point, size, transition height, levels (height,
    // renderer count, one null reference in the second), enabled byte and padding.
    static Bytes Fixture(uint8_t enabled)
    {
        return Layout()
            .I32(0).I32(0)
            .F32(1.0f).F32(2.0f).F32(3.0f)
            .F32(4.0f)
            .F32(0.05f)
            .U32(2)
            .F32(0.5f).U32(0)
            .F32(0.25f).U32(1).I32(0).I32(0)
            .U8(enabled).Align()
            .bytes;
    }

    // True when the reader ran out of data or stopped short of the end.
    static bool ReadFails(const Bytes& bytes, Object& object)
    {
        Bytes copy = bytes;
        uint8_t* blocks[] = {copy.data()};
        MemoryCacherReadBlocks source(blocks, copy.size(), copy.size());
        BinaryReadTransfer transfer;
        transfer.Init(source, 0, copy.size(), 0);
        object.TransferRead(transfer);
        const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
        return transfer.End() != copy.size() || outOfBounds;
    }

    LODGroup* group = nullptr;
};

TEST_F(LODGroupTest, ReadsAndWritesTheFixtureAndRefusesItTruncated)
{
    const Bytes bytes = Fixture(0);
    ASSERT_EQ(Read(bytes, *group), bytes.size());
    EXPECT_EQ(group->GetLocalReferencePoint(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(group->GetSize(), 4.0f);
    EXPECT_EQ(group->GetScreenRelativeTransitionHeight(), 0.05f);
    ASSERT_EQ(group->GetLODCount(), 2);
    EXPECT_EQ(group->GetLODs()[1].screenRelativeHeight, 0.25f);
    // A null renderer reference is kept as an entry, not dropped.
    EXPECT_EQ(group->GetLODs()[1].renderers.size(), 1u);
    EXPECT_FALSE(group->GetEnabled());
    // Writing must give back the same bytes, padding included.
    EXPECT_EQ(Write(*group), bytes);

    // The cuts fall inside the first integer, right after the size, right after the first level
    // (while the count still promises a second), and four bytes before the end.
    for (size_t cut : {size_t(3), size_t(24), size_t(40), bytes.size() - 4})
    {
        // Each cut gets a new object, so values from an earlier partial read cannot help a later
        // one.
        LODGroup* other = static_cast<LODGroup*>(ProduceObject<LODGroup>(kMemDefault, kCreateObjectDefault));
        const Bytes truncated(bytes.begin(), bytes.begin() + long(cut));
        ConsoleOutput console;
        EXPECT_TRUE(ReadFails(truncated, *other)) << cut;
        DeleteObjectWithLabel(other);
    }
}

TEST_F(LODGroupTest, DefaultsAndTheEightLevelLimit)
{
    EXPECT_EQ(group->GetLODCount(), 0);
    group->PostReset();
    ASSERT_EQ(group->GetLODCount(), 3);
    EXPECT_EQ(group->GetLODs()[0].screenRelativeHeight, 0.6f);
    EXPECT_EQ(group->GetLODs()[2].screenRelativeHeight, 0.1f);
    EXPECT_EQ(group->GetSize(), 1.0f);

    // The eleven heights fall from 0.9 to 0.1, so they are in proper order and only their number
    // is over the limit; SetLODs keeps eight.
    std::vector<LOD> levels(11);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].screenRelativeHeight = 0.9f - 0.08f * float(i);
    group->SetLODs(levels);
    EXPECT_EQ(group->GetLODCount(), 8);
}

TEST_F(LODGroupTest, RegistrationDisabledGroupsAndForcing)
{
    group->PostReset();
    group->Register();
    const int index = group->GetLODGroupIndex();
    EXPECT_GE(index, 1);
    CullingParameters parameters;
    parameters.lodPosition = Vector3f(0.0f, 0.0f, 2.0f);
    // Mask 2 is bit 1, so level 1 is drawn. Forcing level 0 turns it into 1, and forcing -1 gives
    // the choice back to the distance.
    EXPECT_EQ(GetLODManager().ComputeLODMasks(parameters)[index], 2);

    group->ForceLOD(0);
    EXPECT_EQ(GetLODManager().ComputeLODMasks(parameters)[index], 1);
    group->ForceLOD(-1);
    EXPECT_EQ(GetLODManager().ComputeLODMasks(parameters)[index], 2);
    {
        ConsoleOutput console;
        // There are three levels, 0 to 2, so 3 is the first index out of range.
        group->ForceLOD(3);
        EXPECT_TRUE(console.Contains("SetLODs: Attempting to force a LOD outside the number available LODs"));
    }

    // A second group moves into the first's index when the first leaves.
    LODGroup* second = static_cast<LODGroup*>(ProduceObject<LODGroup>(kMemDefault, kCreateObjectDefault));
    second->Reset();
    second->PostReset();
    second->Register();
    group->Unregister();
    EXPECT_EQ(group->GetLODGroupIndex(), -1);
    // Indices are not stable: removing a group can change another's, so the group has to be told
    // its new one.
    EXPECT_EQ(second->GetLODGroupIndex(), index);

    // Disabled: the shared index 0, which never draws.
    second->SetEnabled(false);
    EXPECT_EQ(second->GetLODGroupIndex(), -1); // not active: not registered again
    second->Register();
    EXPECT_EQ(second->GetLODGroupIndex(), 0);
    EXPECT_EQ(GetLODManager().ComputeLODMasks(parameters)[0], 0);
    second->Unregister();
    DeleteObjectWithLabel(second);
}
} // namespace

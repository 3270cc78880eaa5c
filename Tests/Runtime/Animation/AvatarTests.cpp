// The avatar asset: validity and the human test, its stream (a generic avatar holds a default
// human), constants installed by replacement, the per-muscle limits and parameters, the index map
// kept consistent, damaged constants loading not valid with an error naming the field, the
// HumanTrait numbering, and the fuzz target over its corpus.
#include "Runtime/Animation/Avatar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/AvatarFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/HumanTrait.h"

namespace
{
using namespace dadarir;

// The hero's constant (human, or its skeleton alone) installed into a new avatar named "Hero".
struct AvatarOfHero
{
    HumanFixture::Hero hero;
    Avatar* avatar;

    // The constant is built from the hero's skeleton and pose, damaged if asked, and only then
    // handed to ReplaceConstant, so the avatar judges the damage as it would on any install. The
    // name is set first because the errors logged during the install quote it.
    explicit AvatarOfHero(bool human = true, const std::function<void(AvatarConstant&)>& damage = {})
    {
        StartObjectModelForTests();
        avatar = FuzzObjects::New<Avatar>();
        avatar->SetName("Hero");
        // A null human makes the generic case: the skeleton and its pose are there, the human is
        // not.
        AvatarConstant* constant = MakeAvatarConstant(hero.skeleton, hero.human->m_SkeletonPose.Get(), human ? hero.human : nullptr, hero.allocator);
        // The human skeleton and the avatar's skeleton are the same tree here, so the index map
        // sends each node to itself. Without a human there is nothing to map.
        if (human)
            MapSkeletonNodes(constant->m_HumanSkeletonIndexArray.Get(), *hero.skeleton, *hero.skeleton);
        if (damage)
            damage(*constant);
        // One name is enough to show that the name table travels with the constant; the generic
        // stream test counts on exactly one entry after reading.
        NameHashTable tos;
        HashNameIntoTable(tos, "Hips");
        avatar->ReplaceConstant(*constant, tos);
    }
    ~AvatarOfHero() { FuzzObjects::Destroy(avatar); }
};

RecordTransferTest::Bytes Stream(Avatar& avatar) { return RecordTransferTest::Write(avatar); }

// The caller owns the avatar and must destroy it. The result of the read is not looked at, so a
// broken stream still yields an avatar that can be asked whether it is valid.
Avatar* ReadAvatar(const RecordTransferTest::Bytes& bytes)
{
    Avatar* avatar = FuzzObjects::New<Avatar>();
    RecordTransferTest::Read(bytes, *avatar);
    // A read avatar is awakened as after a load from disk, also when its stream was cut short or
    // damaged.
    avatar->AwakeAfterLoad(kDidLoadFromDisk);
    return avatar;
}
} // namespace

// With no constant installed the queries must still answer: null for the constant, -1 for a bone's
// node and false for a collider.
TEST(Avatar, FreshIsNeitherValidNorHuman)
{
    StartObjectModelForTests();
    Avatar* avatar = FuzzObjects::New<Avatar>();
    EXPECT_FALSE(avatar->IsValid());
    EXPECT_FALSE(avatar->IsHuman());
    EXPECT_EQ(avatar->GetValidConstant(), nullptr);
    EXPECT_EQ(avatar->GetHumanBoneNodeIndex(0), -1);
    EXPECT_FALSE(HumanTrait::HasCollider(*avatar, 0));
    FuzzObjects::Destroy(avatar);
}

// The user node lives on the stack and outlives the avatar, so it can be asked about its link
// after the avatar is gone. Awakening must leave the link in place; only destruction undoes it.
TEST(Avatar, DestructionReleasesItsUsers)
{
    StartObjectModelForTests();
    Avatar* avatar = FuzzObjects::New<Avatar>();
    MutualLinkNode user;
    avatar->GetUsers().LinkNode(user);
    ASSERT_TRUE(user.IsLinked());
    avatar->AwakeAfterLoad(kDidLoadFromDisk); // tells the users, who stay linked
    EXPECT_TRUE(user.IsLinked());
    FuzzObjects::Destroy(avatar);
    EXPECT_FALSE(user.IsLinked()) << "no user is left pointing at a dead avatar";
}

TEST(Avatar, GenericStreamHoldsADefaultHuman)
{
    AvatarOfHero generic(false);
    ASSERT_TRUE(generic.avatar->IsValid());
    EXPECT_FALSE(generic.avatar->IsHuman());
    // The terms add up to 4896 bytes. The lone 4 lifts 508 to 512, a multiple of 16, before the
    // larger records. A changed record size or order in the constant shows here first.
    EXPECT_EQ(generic.avatar->GetAvatarSize(), 96u + 40 + 31 * 8 + 31 * 4 + 4 + 30 * 96 + 16 + 31 * 48) << "the compacted layout's length";
    const RecordTransferTest::Bytes stream = Stream(*generic.avatar);
    Avatar* read = ReadAvatar(stream);
    EXPECT_TRUE(read->IsValid());
    EXPECT_FALSE(read->IsHuman());
    // The source was made with a null human, yet the read one has a human whose skeleton has no
    // nodes. IsHuman therefore cannot go by the pointer alone, or this avatar would turn human by
    // being saved and loaded.
    ASSERT_FALSE(read->GetValidConstant()->m_Human.IsNull()) << "a stream never lacks the human";
    EXPECT_EQ(read->GetValidConstant()->m_Human->m_Skeleton->m_Count, 0u);
    for (int32_t bone = 0; bone < 24; ++bone)
        EXPECT_FALSE(HumanTrait::HasCollider(*read, bone));
    EXPECT_EQ(read->GetTOS().size(), 1u);
    // Writing the default human gives the same bytes as writing the missing one, so repeated saves
    // do not change the data.
    EXPECT_EQ(Stream(*read), stream);
    FuzzObjects::Destroy(read);
}

TEST(Avatar, HumanReadsBackAndAnswersItsBones)
{
    AvatarOfHero human;
    ASSERT_TRUE(human.avatar->IsHuman());
    EXPECT_EQ(human.avatar->GetHumanBoneNodeIndex(kLeftHand), human.hero.Node(kLeftHand));
    // Human bones are numbered with the 24 body bones first, then 15 per hand: 24 to 38 left, 39
    // to 53 right. Bone 27 is thus slot 3 of the left hand, which the fixture names 100 + 3.
    EXPECT_EQ(human.avatar->GetHumanBoneNodeIndex(24 + 3), HumanFixture::NodeOfBone(100 + 3)) << "left index proximal";
    EXPECT_EQ(human.avatar->GetHumanBoneNodeIndex(24), -1) << "no thumb";
    // 54 is one past the last bone; it and -1 must give -1 and not index a hand array.
    EXPECT_EQ(human.avatar->GetHumanBoneNodeIndex(54), -1);
    EXPECT_EQ(human.avatar->GetHumanBoneNodeIndex(-1), -1);
    EXPECT_TRUE(HumanTrait::HasCollider(*human.avatar, kHead));
    const RecordTransferTest::Bytes stream = Stream(*human.avatar);
    Avatar* read = ReadAvatar(stream);
    EXPECT_TRUE(read->IsHuman());
    EXPECT_EQ(read->GetHumanBoneNodeIndex(kRightFoot), human.hero.Node(kRightFoot));
    EXPECT_EQ(Stream(*read), stream);
    FuzzObjects::Destroy(read);

    // A right hand only: the left hand's bones are -1.
    AvatarOfHero rightOnly(true, [](AvatarConstant& c) { c.m_Human->m_HasLeftHand = false; });
    // The damage cleared only the flag and left the hand record where it was, so the lookup has to
    // heed the flag. Bone 27 is in the left hand, bone 42 in the right.
    EXPECT_EQ(rightOnly.avatar->GetHumanBoneNodeIndex(24 + 3), -1);
    EXPECT_NE(rightOnly.avatar->GetHumanBoneNodeIndex(39 + 3), -1);
}

TEST(Avatar, MuscleLimitsParametersAndConsistency)
{
    AvatarOfHero human;
    // These references look into the avatar's own constant, so the setters' effects show through
    // them. They hold only while that constant stays installed.
    const Human& h = *human.avatar->GetValidConstant()->m_Human;
    const Skeleton& skeleton = *h.m_Skeleton;
    // A bone's limits are reached in steps: bone to node, node to axes ID, ID to the entry in the
    // skeleton's axes array.
    const Axes& arm = skeleton.m_AxesArray[skeleton.m_Node[human.hero.Node(kLeftUpperArm)].m_AxesId];
    // Limits are given in degrees and stored in radians: -30 becomes about -0.5236 and 45 about
    // 0.7854.
    human.avatar->SetMuscleMinMax(36, -30, 45); // left arm down-up: the z axis
    EXPECT_NEAR(arm.m_Limit.m_Min.z, -30 * 0.017453292f, 1e-7f);
    EXPECT_NEAR(arm.m_Limit.m_Max.z, 45 * 0.017453292f, 1e-7f);
    const Axes& finger = skeleton.m_AxesArray[skeleton.m_Node[h.m_LeftHand->m_HandBoneIndex[3]].m_AxesId];
    // Muscle 57 belongs to bone 27 on axis 1, as the numbering test below also has it. Bone 27 is
    // slot 3 of the left hand, hence the index used for its axes.
    human.avatar->SetMuscleMinMax(57, -5, 6); // left index spread: y
    EXPECT_NEAR(finger.m_Limit.m_Max.y, 6 * 0.017453292f, 1e-7f);
    // Muscles run from 0 to 91, so 92 and -1 are outside. Muscle 52 is in range, but its thumb has
    // no node in the hero. The calls need only return without touching memory they should not.
    for (int32_t muscle : {92, -1, 52}) // out of range, and an unmapped thumb
        human.avatar->SetMuscleMinMax(muscle, 1, 2);

    human.avatar->SetParameter(6, 0.25f);
    EXPECT_EQ(h.m_FeetSpacing, 0.25f);
    human.avatar->SetParameter(0, 0.75f);
    EXPECT_EQ(h.m_ArmTwist, 0.75f);
    // The eight floats from m_Scale on are kept as raw bytes, so a write by an index outside the
    // range shows even if it lands in a neighbouring field.
    float before[8];
    std::memcpy(before, &h.m_Scale, sizeof(before));
    // 6 is the last parameter, so 7 and -1 must leave the record as it was.
    human.avatar->SetParameter(7, 9);
    human.avatar->SetParameter(-1, 9);
    EXPECT_EQ(std::memcmp(before, &h.m_Scale, sizeof(before)), 0);

    // The index map is rebuilt when its count is off, left alone when it is right.
    AvatarConstant& constant = const_cast<AvatarConstant&>(*human.avatar->GetValidConstant());
    // The address of the map tells a rebuild from no rebuild: the same pointer means it was left
    // alone. After the rebuild the old pointer is only compared, not read.
    const int32_t* map = constant.m_HumanSkeletonIndexArray.Get();
    human.avatar->CheckConsistency();
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray.Get(), map);
    // A count of 2 does not match the skeleton's 31 nodes, which forces the rebuild. In the new
    // map entry 7 is 7, since both skeletons are the same tree.
    constant.m_HumanSkeletonIndexCount = 2;
    human.avatar->CheckConsistency();
    EXPECT_EQ(constant.m_HumanSkeletonIndexCount, skeleton.m_Count);
    EXPECT_NE(constant.m_HumanSkeletonIndexArray.Get(), map);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[7], 7);
}

TEST(Avatar, DamagedConstantsAreNotValidAndNamed)
{
    struct Case
    {
        const char* field;
        std::function<void(AvatarConstant&)> damage;
    };
    // The hero has 31 nodes, so 31 is the first index out of range. A parent must come before its
    // child, so node 3 cannot have parent 5, nor node 0 itself. A foot at -1 is a fault, while a
    // missing thumb is not.
    const Case cases[] = {
        {"m_Node.m_ParentId", [](AvatarConstant& c) { c.m_Skeleton->m_Node[3].m_ParentId = 5; }},
        {"m_Node.m_ParentId", [](AvatarConstant& c) { c.m_Skeleton->m_Node[0].m_ParentId = 0; }},
        {"m_Node.m_AxesId", [](AvatarConstant& c) { c.m_Skeleton->m_Node[2].m_AxesId = 400; }},
        {"m_SkeletonPose", [](AvatarConstant& c) { c.m_SkeletonPose->m_Count = 3; }},
        {"m_RootMotionBoneIndex", [](AvatarConstant& c) { c.m_RootMotionBoneIndex = 31; }},
        {"m_HumanSkeletonIndexArray", [](AvatarConstant& c) { c.m_HumanSkeletonIndexArray[4] = -7; }},
        {"m_Human.m_HumanBoneIndex", [](AvatarConstant& c) { c.m_Human->m_HumanBoneIndex[kLeftFoot] = -1; }},
        {"m_Human.m_HumanBoneIndex", [](AvatarConstant& c) { c.m_Human->m_HumanBoneIndex[kChest] = 99; }},
        {"m_Human.m_ColliderIndex", [](AvatarConstant& c) { c.m_Human->m_ColliderIndex[kHead] = 1000; }},
        {"m_Human.m_RightHand", [](AvatarConstant& c) { c.m_Human->m_RightHand->m_HandBoneIndex[2] = 64; }},
    };
    for (const Case& c : cases)
    {
        // The capture has to exist before the avatar, whose constructor installs the constant and
        // so logs the error. A fresh one per case keeps an earlier case's message from passing for
        // this one.
        ConsoleOutput output;
        AvatarOfHero damaged(true, c.damage);
        EXPECT_FALSE(damaged.avatar->IsValid()) << c.field;
        EXPECT_FALSE(damaged.avatar->IsHuman());
        EXPECT_TRUE(output.Contains(std::string("Avatar 'Hero': ") + c.field)) << output.Text();
    }

    // Damaged streams: truncated, and a skeleton whose node and ID counts differ.
    AvatarOfHero good;
    const RecordTransferTest::Bytes stream = Stream(*good.avatar);
    ConsoleOutput quiet;
    Avatar* truncated = ReadAvatar(RecordTransferTest::Bytes(stream.begin(), stream.begin() + long(stream.size() / 2)));
    EXPECT_FALSE(truncated->IsValid());
    FuzzObjects::Destroy(truncated);
    RecordTransferTest::Bytes mismatched = stream;
    // m_Name "Hero" (8 bytes), m_AvatarSize, then the skeleton's node count; its 31 nodes of 8 bytes
    // are followed by the ID count.
    const size_t idCount = 8 + 4 + 4 + 31 * 8;
    // The check pins the offset: if the stream's layout changes, the test stops here and does not
    // damage some other field. The count's low byte comes first, so one byte is enough to turn 31
    // into 30.
    ASSERT_EQ(mismatched[idCount], 31);
    mismatched[idCount] = 30;
    Avatar* uneven = ReadAvatar(mismatched);
    EXPECT_FALSE(uneven->IsValid());
    // An avatar that is not valid gives no constant out, so callers cannot walk mismatched arrays.
    EXPECT_EQ(uneven->GetValidConstant(), nullptr);
    FuzzObjects::Destroy(uneven);
}

// The numbers are part of the contract: 24 body bones and 2 x 15 hand bones make 54; 52 body
// muscles and 2 x 20 hand muscles make 92. Each finger has three bones but four muscles, since its
// first bone carries both a stretch and a spread.
TEST(HumanTrait, NumberingNamesAndDefaults)
{
    const auto& muscles = HumanTrait::MuscleNames();
    const auto& bones = HumanTrait::BoneNames();
    ASSERT_EQ(muscles.size(), 92u);
    ASSERT_EQ(bones.size(), 54u);
    EXPECT_EQ(bones[24], "Left Thumb Proximal");
    EXPECT_EQ(bones[53], "Right Little Distal");
    EXPECT_EQ(muscles[52], "Left Thumb 1 Stretched");
    EXPECT_EQ(muscles[73], "Right Thumb Spread");
    EXPECT_EQ(muscles[91], "Right Little 3 Stretched");
    EXPECT_EQ(muscles[57], "Left Index Spread");
    struct Case
    {
        int32_t bone, axis, muscle;
    };
    // Left hand muscles start at 52 with four to a finger, so the index finger's spread is 52 + 4
    // + 1 = 57. The right hand starts 20 later, at 72. Bone 0 has no muscle, and 54 and -1 are no
    // bones; these give -1.
    for (const Case c : {Case{27, 1, 57}, Case{3, 2, 21}, Case{0, 0, -1}, Case{54, 0, -1}, Case{-1, 0, -1}, Case{39, 2, 72}})
        EXPECT_EQ(HumanTrait::MuscleFromBone(c.bone, c.axis), c.muscle) << c.bone << " " << c.axis;
    // The way back must agree with MuscleFromBone: 57 gives bone 27 again, and the last muscle,
    // 91, the last bone, 53.
    EXPECT_EQ(HumanTrait::BoneFromMuscle(57), 27);
    EXPECT_EQ(HumanTrait::BoneFromMuscle(92), -1);
    EXPECT_EQ(HumanTrait::BoneFromMuscle(-3), -1);
    EXPECT_EQ(HumanTrait::BoneFromMuscle(91), 53);
    EXPECT_TRUE(HumanTrait::RequiredBone(0));
    EXPECT_FALSE(HumanTrait::RequiredBone(30));
    EXPECT_FALSE(HumanTrait::RequiredBone(-1));
    EXPECT_EQ(HumanTrait::GetRequiredBoneCount(), 15);
    EXPECT_EQ(HumanTrait::GetMuscleDefaultMin(21), -80);
    EXPECT_EQ(HumanTrait::GetMuscleDefaultMax(57), 20);
    // An index outside the range gives a limit of 0, not a read outside the table.
    EXPECT_EQ(HumanTrait::GetMuscleDefaultMin(92), 0);
    EXPECT_EQ(HumanTrait::GetMuscleDefaultMax(-1), 0);
}

// The corpus (written from the hero's human and generic avatars) and mutations of it load, pose
// and write stably.
TEST(AvatarFuzz, CorpusAndMutatedAvatarsReadPoseAndWriteStably)
{
    const std::string folder = FuzzReplay::CorpusFolder("avatar_read");
    // With the variable set, the corpus files are written anew before the replay below reads them.
    // Do this after a wanted change of the stream layout; a normal run leaves the files alone.
    if (std::getenv("VEZER_REWRITE_FUZZ_CORPUS") != nullptr)
    {
        std::filesystem::create_directories(folder);
        AvatarOfHero human, generic(false);
        const auto write = [&](const char* name, Avatar& avatar) {
            const RecordTransferTest::Bytes bytes = Stream(avatar);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the replay opens it.
            std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        };
        write("hero", *human.avatar);
        write("generic", *generic.avatar);
    }
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("avatar_read", &AvatarFuzz::FuzzAvatarRead);
    // At least the human and the generic avatar must be found, so a wrong or empty folder fails
    // and does not pass with nothing tested.
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &AvatarFuzz::FuzzAvatarRead, 90, 500);
}

// The body model's tables: names, the muscles of each bone's axes both ways, required bones,
// masses and the default frames.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Animation/Core/HumanBodyModel.h"

using namespace dadarir;

// Pins the lookup tables of the human body model against fixed examples and against each other.
// Body muscles are taken to a bone and axis and back again, hand muscles are found again on their
// bone, and the limits of a muscle are read through that same mapping. Numbers outside a table
// must give -1, an empty name, false or null, depending on the lookup.
TEST(HumanBodyModel, MusclesAndBonesMapBothWays)
{
    struct Case
    {
        int32_t bone, axis, muscle;
    };
    // An expected -1 means that the bone has no muscle on that axis; the hips have none on any of
    // the three.
    const Case cases[] = {{kHips, 0, -1}, {kHips, 1, -1}, {kHips, 2, -1}, {kLeftLowerLeg, 1, -1}, {kLeftFoot, 0, -1},
                          {kLeftLowerLeg, 2, 21}, {kSpine, 0, 2}, {kSpine, 2, 0}, {kLeftUpperArm, 2, 36}, {kRightHand, 1, 51},
                          {kJaw, 2, 16}, {kLeftToes, 2, 25}, {kRightEye, 1, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(BodyMuscleFromBone(c.bone, c.axis), c.muscle) << HumanBoneName(c.bone) << " " << c.axis;
    for (int32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
    {
        const int32_t bone = BodyBoneFromMuscle(muscle), axis = BodyAxisFromMuscle(muscle);
        // Stops here on a missing bone, as -1 must not go into the reverse lookup below.
        ASSERT_GE(bone, 0) << muscle;
        EXPECT_EQ(BodyMuscleFromBone(bone, axis), muscle);
    }
    EXPECT_EQ(BodyBoneFromMuscle(21), kLeftLowerLeg);
    EXPECT_EQ(BodyAxisFromMuscle(21), 2);
    EXPECT_STREQ(HumanMuscleName(21), "Left Lower Leg Stretch");
    // Muscle 51 is the last one, so 52 and -1 lie just outside on either side.
    EXPECT_EQ(BodyBoneFromMuscle(52), -1);
    EXPECT_EQ(BodyBoneFromMuscle(-1), -1);

    // Hand bones run three to a finger and muscles four: bone 3 is the first of finger 1, so its
    // spread is muscle 1 * 4 + 1 = 5. Bone 14 = 4 * 3 + 2 ends the little finger and has muscle
    // 19.
    EXPECT_EQ(HandMuscleFromBone(3, 1), 5) << "index proximal spread";
    EXPECT_EQ(HandMuscleFromBone(3, 2), 4);
    EXPECT_EQ(HandMuscleFromBone(14, 2), 19);
    EXPECT_EQ(HandMuscleFromBone(4, 1), -1);
    EXPECT_EQ(HandMuscleFromBone(0, 0), -1);
    for (int32_t muscle = 0; muscle < kHandMuscleCount; ++muscle)
    {
        const int32_t bone = HandBoneFromMuscle(muscle);
        bool found = false;
        // The hand lookup used here gives no axis, so all three are tried.
        for (int32_t axis = 0; axis < 3; ++axis)
            found = found || HandMuscleFromBone(bone, axis) == muscle;
        EXPECT_TRUE(found) << muscle;
    }
}

TEST(HumanBodyModel, NamesRequiredBonesAndMasses)
{
    EXPECT_STREQ(HumanBoneName(0), "Hips");
    EXPECT_STREQ(HumanBoneName(23), "Jaw");
    EXPECT_STREQ(HumanBoneName(24), "");
    EXPECT_STREQ(HumanMuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(FingerName(4), "Little");
    EXPECT_STREQ(PhalangeName(1), "Intermediate");
    EXPECT_STREQ(FingerMuscleName(1), "Spread");
    // The nine optional bones below and these 15 make up the 24 body bones, numbered 0 to 23.
    EXPECT_EQ(RequiredBoneCount(), 15);
    for (int32_t bone : {kChest, kNeck, kLeftShoulder, kRightShoulder, kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw})
        EXPECT_FALSE(IsRequiredBone(bone)) << HumanBoneName(bone);
    for (int32_t bone : {kHips, kLeftFoot, kSpine, kHead, kRightHand})
        EXPECT_TRUE(IsRequiredBone(bone)) << HumanBoneName(bone);
    EXPECT_FALSE(IsRequiredBone(24));
    float sum = 0;
    for (float mass : kBodyBoneDefaultMass)
        sum += mass;
    // The total is a separate constant, so a change to any mass in the table must be carried over
    // to it.
    EXPECT_FLOAT_EQ(sum, kBodyDefaultMassSum);
    EXPECT_EQ(HumanBoneParent(kLeftHand), kLeftLowerArm);
    EXPECT_EQ(HumanBoneParent(kHips), -1);
    EXPECT_EQ(HumanBoneParent(kLeftToes), kLeftFoot);
}

TEST(HumanBodyModel, DefaultFramesCarryTheLimitsOfTheMuscleTable)
{
    // Each muscle's limits are its bone's row at its axis.
    struct Case
    {
        int32_t muscle;
        float minimum, maximum;
    };
    for (const Case c : {Case{21, -80, 80}, Case{18, -90, 50}, Case{36, -60, 100}, Case{12, -10, 15}, Case{34, -15, 30}})
    {
        // Dereferenced unchecked, which holds only while the muscles listed are valid; bone 24
        // below gives null.
        const AxesDescription& row = *BodyAxesDescription(BodyBoneFromMuscle(c.muscle));
        const int32_t axis = BodyAxisFromMuscle(c.muscle);
        EXPECT_EQ(row.m_MinDegrees[axis], c.minimum) << c.muscle;
        EXPECT_EQ(row.m_MaxDegrees[axis], c.maximum) << c.muscle;
    }
    EXPECT_EQ(BodyAxesDescription(kLeftFoot)->m_AxisCode, -2);
    EXPECT_EQ(BodyAxesDescription(kHead)->m_AxisCode, 2);
    // Bone 7 = 2 * 3 + 1 is the second phalange of finger 2, and bone 6 is its proximal one.
    EXPECT_EQ(HandAxesDescription(7)->m_MinDegrees[1], 0) << "only the proximal phalange spreads";
    EXPECT_EQ(HandAxesDescription(6)->m_MaxDegrees[1], 7.5f);
    EXPECT_EQ(BodyAxesDescription(24), nullptr);
    EXPECT_EQ(HandAxesDescription(-1), nullptr);
}

/*
 * Answers questions about a fixed humanoid body from constant tables: names, bone hierarchy, the
 * muscle that turns a bone about an axis, and default joint frames. The body muscle table is laid
 * out by bone, so going from bone to muscle is one read, while the reverse searches that same
 * table and can't disagree with it. For fingers both directions are computed from the numbering.
 * Rows belong to bones and muscles by position alone, so a reordering has to be made in all the
 * tables together. Returned pointers refer to static storage, which callers must not free.
 */
#include "Runtime/Animation/Core/HumanBodyModel.h"

#include <bit>

namespace dadarir
{
namespace
{
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw"};

// Parents have lower numbers than their children (chest 8 hangs from spine 7, left toes 19 from
// left foot 5), so a loop over rising bone indices meets a parent before what hangs from it.
const int32_t kBoneParents[kHumanBoneCount] = {-1, 0, 0, 1, 2, 3, 4, 0, 7, 8, 9, 8, 8, 11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10};

// Per bone, the muscles of its z, y and x axes.
const int32_t kMuscleFromBone[kHumanBoneCount * 3] = {
    -1, -1, -1, 18, 19, 20, 26, 27, 28, 21, -1, 22, 29, -1, 30, 23, 24, -1, 31, 32, -1, 0, 1, 2,
    3, 4, 5, 6, 7, 8, 9, 10, 11, 34, 35, -1, 43, 44, -1, 36, 37, 38, 45, 46, 47, 39, -1, 40,
    48, -1, 49, 41, 42, -1, 50, 51, -1, 25, -1, -1, 33, -1, -1, 12, 13, -1, 14, 15, -1, 16, 17, -1};

// The position is the muscle number. The left leg holds 18 to 25 and the right 26 to 33, the left
// arm 34 to 42 and the right 43 to 51, with both sides in the same order. MirrorHumanPose swaps
// these blocks by number, so inserting a muscle here changes what it swaps.
const char* const kMuscleNames[kHumanMuscleCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right", "Head Nod Down-Up",
    "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out", "Right Eye Down-Up",
    "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back", "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out", "Left Foot Up-Down",
    "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back", "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down",
    "Right Foot Twist In-Out", "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back",
    "Left Arm Down-Up", "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch",
    "Left Forearm Twist In-Out", "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up",
    "Right Shoulder Front-Back", "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out",
    "Right Forearm Stretch", "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out"};

const char* const kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[kPhalangeCount] = {"Proximal", "Intermediate", "Distal"};
// ApplyHandMuscles reads a finger's four values by these positions: 0 and 1 turn the proximal
// bone, 2 the intermediate, 3 the distal.
const char* const kFingerMuscleNames[kFingerMuscleCount] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

// Per phalange, the finger muscle of its x, y and z axes.
const int32_t kFingerMuscleFromPhalange[kPhalangeCount][3] = {{-1, 1, 0}, {-1, -1, 2}, {-1, -1, 3}};

// One row per BodyBone, in enum order. The third and fourth groups run x, y, z and are zero on the
// axes that have no muscle, such as y of the lower legs. The hips are the exception: their row has
// nonzero numbers although no muscle drives them.
const AxesDescription kBodyAxes[kHumanBoneCount] = {
    {{0, 0, 0, 1}, {-1, 0, 0}, {-40, -40, -40}, {40, 40, 40}, {1, 1, 1}, 1, 0},
    {{-0.268f, 0, 0, 1}, {1, 0, 0}, {-60, -60, -90}, {60, 60, 50}, {1, 1, 1}, 1, 0},
    {{-0.268f, 0, 0, 1}, {1, 0, 0}, {-60, -60, -90}, {60, 60, 50}, {-1, -1, 1}, 1, 0},
    {{0.839f, 0, 0, 1}, {1, 0, 0}, {-90, 0, -80}, {90, 0, 80}, {1, 1, -1}, 1, 0},
    {{0.839f, 0, 0, 1}, {1, 0, 0}, {-90, 0, -80}, {90, 0, 80}, {-1, 1, -1}, 1, 0},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, -30, -50}, {0, 30, 50}, {1, 1, 1}, 1, -2},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, -30, -50}, {0, 30, 50}, {1, -1, 1}, 1, -2},
    {{0, 0, 0, 1}, {-1, 0, 0}, {-40, -40, -40}, {40, 40, 40}, {1, 1, 1}, 1, 0},
    {{0, 0, 0, 1}, {-1, 0, 0}, {-40, -40, -40}, {40, 40, 40}, {1, 1, 1}, 1, 0},
    {{0, 0, 0, 1}, {-1, 0, 0}, {-40, -40, -40}, {40, 40, 40}, {1, 1, 1}, 1, 0},
    {{0, 0, 0, 1}, {-1, 0, 0}, {-40, -40, -40}, {40, 40, 40}, {1, 1, 1}, 1, 2},
    {{0, 0, 0, 1}, {0, 0, 1}, {0, -15, -15}, {0, 15, 30}, {1, 1, -1}, 1, 0},
    {{0, 0, 0, 1}, {0, 0, 1}, {0, -15, -15}, {0, 15, 30}, {1, 1, 1}, 1, 0},
    {{0, 0.268f, 0.364f, 1}, {0, 0, 1}, {-90, -100, -60}, {90, 100, 100}, {1, 1, -1}, 1, 0},
    {{0, -0.268f, -0.364f, 1}, {0, 0, 1}, {-90, -100, -60}, {90, 100, 100}, {-1, 1, 1}, 1, 0},
    {{0, 0.839f, 0, 1}, {0, 1, 0}, {-90, 0, -80}, {90, 0, 80}, {1, 1, -1}, 1, 0},
    {{0, -0.839f, 0, 1}, {0, 1, 0}, {-90, 0, -80}, {90, 0, 80}, {-1, 1, 1}, 1, 0},
    {{0, 0, 0, 1}, {0, 0, 1}, {0, -40, -80}, {0, 40, 80}, {1, 1, -1}, 1, 0},
    {{0, 0, 0, 1}, {0, 0, 1}, {0, -40, -80}, {0, 40, 80}, {1, 1, 1}, 1, 0},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, 0, -50}, {0, 0, 50}, {1, 1, 1}, 1, 3},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, 0, -50}, {0, 0, 50}, {1, 1, 1}, 1, 3},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, -20, -10}, {0, 20, 15}, {1, 1, -1}, 1, 3},
    {{0, 0, 0, 1}, {1, 0, 0}, {0, -20, -10}, {0, 20, 15}, {1, -1, -1}, 1, 3},
    {{0.09f, 0, 0, 1}, {1, 0, 0}, {0, -10, -10}, {0, 10, 10}, {1, 1, -1}, 1, 3},
};

// Fills eight rows of the hand table, the two outer bones of the four fingers after the thumb, so
// an edit here reaches all eight. The thumb has rows of its own.
const AxesDescription kIntermediateOrDistal = {{0, 0, 0.33f, 1}, {0, 0, 1}, {0, 0, -45}, {0, 0, 45}, {-1, 1, -1}, 1, 0};
// Rows run by 3 * finger + phalange. Both hands share them, since the lookup takes no side.
const AxesDescription kHandAxes[kHandBoneTableCount] = {
    {{0, 0.125f, 0.125f, 1}, {0, 1, 0}, {0, -25, -20}, {0, 25, 20}, {-1, -1, 1}, 1, 0},
    {{0, -0.2f, 0, 1}, {0, 1, 0}, {0, 0, -40}, {0, 0, 35}, {-1, 1, 1}, 1, 0},
    {{0, -0.2f, 0, 1}, {0, 1, 0}, {0, 0, -40}, {0, 0, 35}, {-1, 1, 1}, 1, 0},
    {{0, 0.08f, 0.3f, 1}, {0, 0, 1}, {0, -20, -50}, {0, 20, 50}, {-1, -1, -1}, 1, 0},
    kIntermediateOrDistal,
    kIntermediateOrDistal,
    {{0, 0.04f, 0.3f, 1}, {0, 0, 1}, {0, -7.5f, -50}, {0, 7.5f, 50}, {-1, -1, -1}, 1, 0},
    kIntermediateOrDistal,
    kIntermediateOrDistal,
    {{0, -0.04f, 0.3f, 1}, {0, 0, 1}, {0, -7.5f, -50}, {0, 7.5f, 50}, {-1, 1, -1}, 1, 0},
    kIntermediateOrDistal,
    kIntermediateOrDistal,
    {{0, -0.08f, 0.3f, 1}, {0, 0, 1}, {0, -20, -50}, {0, 20, 50}, {-1, 1, -1}, 1, 0},
    kIntermediateOrDistal,
    kIntermediateOrDistal,
};

// Rejects negative values as well as large ones. That matters because -1 is the lookups' own
// answer for "none" and may be passed straight into another lookup.
bool Inside(int32_t value, int32_t count) { return value >= 0 && value < count; }
} // namespace

const char* HumanBoneName(int32_t bone) { return Inside(bone, kHumanBoneCount) ? kBoneNames[bone] : ""; }
const char* HumanMuscleName(int32_t muscle) { return Inside(muscle, kHumanMuscleCount) ? kMuscleNames[muscle] : ""; }
const char* FingerName(int32_t finger) { return Inside(finger, kFingerCount) ? kFingerNames[finger] : ""; }
const char* PhalangeName(int32_t phalange) { return Inside(phalange, kPhalangeCount) ? kPhalangeNames[phalange] : ""; }
const char* FingerMuscleName(int32_t fingerMuscle) { return Inside(fingerMuscle, kFingerMuscleCount) ? kFingerMuscleNames[fingerMuscle] : ""; }

int32_t HumanBoneParent(int32_t bone) { return Inside(bone, kHumanBoneCount) ? kBoneParents[bone] : -1; }
// The range test has to come first: shifting by a negative count, or by 32 or more, is undefined.
// The mask sets bits 0 to 7, 10 and 13 to 18, which leaves chest, neck, shoulders, toes, eyes and
// jaw optional.
bool IsRequiredBone(int32_t bone) { return Inside(bone, kHumanBoneCount) && (kRequiredBoneMask >> bone & 1u) != 0; }
int32_t RequiredBoneCount() { return std::popcount(kRequiredBoneMask); }

int32_t BodyMuscleFromBone(int32_t bone, int32_t axis)
{
    if (!Inside(bone, kHumanBoneCount) || !Inside(axis, 3))
        return -1;
    // The table stores z, y, x while axis counts x, y, z, hence 2 - axis. For the left lower leg
    // (3) and x (0) the entry is 9 + 2 = 11, muscle 22, its twist.
    return kMuscleFromBone[3 * bone + 2 - axis];
}

int32_t BodyBoneFromMuscle(int32_t muscle)
{
    // Without this test a muscle of -1 would match the first empty entry and come back as the
    // hips.
    if (!Inside(muscle, kHumanMuscleCount))
        return -1;
    // Each of the 52 muscles stands in the table exactly once, so the first match is the sole one.
    // Muscle 22 is found at entry 11, and 11 / 3 gives bone 3.
    for (int32_t entry = 0; entry < kHumanBoneCount * 3; ++entry)
        if (kMuscleFromBone[entry] == muscle)
            return entry / 3;
    return -1;
}

int32_t BodyAxisFromMuscle(int32_t muscle)
{
    const int32_t bone = BodyBoneFromMuscle(muscle);
    // The bone test sits in the loop condition, so an unknown muscle skips the loop and falls
    // through to -1.
    for (int32_t axis = 0; bone >= 0 && axis < 3; ++axis)
        if (BodyMuscleFromBone(bone, axis) == muscle)
            return axis;
    return -1;
}

int32_t HandMuscleFromBone(int32_t handBone, int32_t axis)
{
    if (!Inside(handBone, kHandBoneTableCount) || !Inside(axis, 3))
        return -1;
    const int32_t muscle = kFingerMuscleFromPhalange[handBone % kPhalangeCount][axis];
    // The empty case is sorted out before the finger's offset is added; otherwise -1 for the index
    // finger would turn into 3, a thumb muscle. Hand bone 4 about z gives 2 + 4 * 1 = 6, the index
    // finger's second stretch.
    return muscle < 0 ? -1 : muscle + kFingerMuscleCount * (handBone / kPhalangeCount);
}

int32_t HandBoneFromMuscle(int32_t handMuscle)
{
    if (!Inside(handMuscle, kHandMuscleCount))
        return -1;
    const int32_t finger = handMuscle / kFingerMuscleCount, fingerMuscle = handMuscle % kFingerMuscleCount;
    // Finger muscles 0 and 1 both belong to the proximal bone, 2 and 3 to the next two. Muscle 6
    // is finger 1, finger muscle 2, phalange 1, so bone 4, the inverse of HandMuscleFromBone.
    const int32_t phalange = fingerMuscle <= 1 ? 0 : fingerMuscle - 1;
    return kPhalangeCount * finger + phalange;
}

const AxesDescription* BodyAxesDescription(int32_t bone) { return Inside(bone, kHumanBoneCount) ? &kBodyAxes[bone] : nullptr; }
const AxesDescription* HandAxesDescription(int32_t handBone) { return Inside(handBone, kHandBoneTableCount) ? &kHandAxes[handBone] : nullptr; }
} // namespace dadarir

/*
 * Builds the constant description of a human body over a skeleton and transfers it field by field.
 * CreateHuman ties the skeleton, the reference pose and the arrays together, with the bones still
 * unmapped. Once m_HumanBoneIndex is filled, TransferMissingBoneMasses has to come before
 * SetupHuman, whose body root weighs the mapped bones by mass. SetupHuman in turn comes before
 * SetupColliders, which sizes the colliders by the axes' lengths. Bones are named by body index
 * throughout and reach a skeleton node through m_HumanBoneIndex, where -1 means unmapped.
 */
#include "Runtime/Animation/Core/Human.h"

#include <algorithm>
#include <initializer_list>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
// Every finger bone starts unmapped, since 0 would be a valid node index.
Hand::Hand()
{
    std::fill(m_HandBoneIndex, m_HandBoneIndex + kHandBoneCount, -1);
}

// Nodes and colliders start at -1 for none. The default masses are divided by their common sum, so
// the code below works with shares of the body rather than absolute masses.
Human::Human()
{
    std::fill(m_HumanBoneIndex, m_HumanBoneIndex + kBodyBoneCount, -1);
    std::fill(m_ColliderIndex, m_ColliderIndex + kBodyBoneCount, -1);
    for (int bone = 0; bone < kBodyBoneCount; ++bone)
        m_HumanBoneMass[bone] = kBodyBoneDefaultMass[bone] / kBodyDefaultMassSum;
}

template<class TransferFunction>
void Hand::Transfer(TransferFunction& transfer)
{
    TransferStaticVector(transfer, m_HandBoneIndex, "m_HandBoneIndex");
}

template<class TransferFunction>
void Handle::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_X, "m_X");
    TransferScalar(transfer, m_ParentHumanIndex, "m_ParentHumanIndex");
    TransferScalar(transfer, m_ID, "m_ID");
}

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_X, "m_X");
    TransferScalar(transfer, m_Type, "m_Type");
    TransferScalar(transfer, m_XMotionType, "m_XMotionType");
    TransferScalar(transfer, m_YMotionType, "m_YMotionType");
    TransferScalar(transfer, m_ZMotionType, "m_ZMotionType");
    TransferScalar(transfer, m_MinLimitX, "m_MinLimitX");
    TransferScalar(transfer, m_MaxLimitX, "m_MaxLimitX");
    TransferScalar(transfer, m_MaxLimitY, "m_MaxLimitY");
    TransferScalar(transfer, m_MaxLimitZ, "m_MaxLimitZ");
}

// The order of the calls and the names passed shape the transferred data, so moving, renaming or
// inserting a field changes what existing data has to look like. Each array goes together with its
// count.
template<class TransferFunction>
void Human::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_RootX, "m_RootX");
    TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
    TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
    TransferOffsetPtr(transfer, m_LeftHand, "m_LeftHand");
    TransferOffsetPtr(transfer, m_RightHand, "m_RightHand");
    TransferBlobArray(transfer, m_HandlesCount, m_Handles, "m_Handles", "m_HandlesCount");
    TransferBlobArray(transfer, m_ColliderCount, m_ColliderArray, "m_ColliderArray", "m_ColliderCount");
    TransferStaticVector(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
    TransferStaticVector(transfer, m_HumanBoneMass, "m_HumanBoneMass");
    TransferStaticVector(transfer, m_ColliderIndex, "m_ColliderIndex");
    TransferScalar(transfer, m_Scale, "m_Scale");
    TransferScalar(transfer, m_ArmTwist, "m_ArmTwist");
    TransferScalar(transfer, m_ForeArmTwist, "m_ForeArmTwist");
    TransferScalar(transfer, m_UpperLegTwist, "m_UpperLegTwist");
    TransferScalar(transfer, m_LegTwist, "m_LegTwist");
    TransferScalar(transfer, m_ArmStretch, "m_ArmStretch");
    TransferScalar(transfer, m_LegStretch, "m_LegStretch");
    TransferScalar(transfer, m_FeetSpacing, "m_FeetSpacing");
    TransferScalar(transfer, m_HasLeftHand, "m_HasLeftHand");
    TransferScalar(transfer, m_HasRightHand, "m_HasRightHand");
    transfer.Align();
}

// The skeleton and reference pose are referenced, not copied, so they have to live as long as the
// human. The hands are not set here. Returns null when an allocation fails.
Human* CreateHuman(Skeleton* skeleton, SkeletonPose* referencePose, uint32_t handleCount, uint32_t colliderCount, memory::Allocator& allocator)
{
    Human* human = Construct<Human>(allocator, 16);
    if (human == nullptr)
        return nullptr;
    Handle* handles = ConstructArray<Handle>(allocator, handleCount, 16);
    Collider* colliders = ConstructArray<Collider>(allocator, colliderCount, 16);
    // A null array counts as a failure only when its count is above 0, so a human without handles
    // or colliders is valid.
    if ((handleCount > 0 && handles == nullptr) || (colliderCount > 0 && colliders == nullptr))
        return nullptr;
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(referencePose);
    human->m_HandlesCount = handleCount;
    human->m_Handles.Set(handles);
    human->m_ColliderCount = colliderCount;
    human->m_ColliderArray.Set(colliders);
    return human;
}

Hand* CreateHand(memory::Allocator& allocator) { return Construct<Hand>(allocator, 4); }

// Gives the mass of an unmapped bone to its neighbour, leaving the total unchanged. A second run
// changes nothing, as the moved masses are already 0. An unmapped bone outside the list keeps its
// mass, which ComputeBodyRoot then skips.
void TransferMissingBoneMasses(Human& human)
{
    // The chest has to come after the neck and shoulders, because it passes on what it has just
    // received. With all four unmapped and shares of 0.02, 0.01, 0.01 and 0.2, the chest grows to
    // 0.24 and the spine gains that 0.24.
    const int32_t moves[][2] = {{kNeck, kChest}, {kLeftShoulder, kChest}, {kRightShoulder, kChest},
                                {kChest, kSpine}, {kLeftToes, kLeftFoot}, {kRightToes, kRightFoot}};
    for (const auto& move : moves)
    {
        if (human.m_HumanBoneIndex[move[0]] != -1)
            continue;
        human.m_HumanBoneMass[move[1]] += human.m_HumanBoneMass[move[0]];
        human.m_HumanBoneMass[move[0]] = 0;
    }
}

namespace
{
// The bone has to be mapped: an index of -1 would read before the pose's first node.
float4 Position(const Human& human, const SkeletonPose& global, int32_t bone) { return global.m_X[human.m_HumanBoneIndex[bone]].t; }
bool Mapped(const Human& human, int32_t bone) { return human.m_HumanBoneIndex[bone] != -1; }
float4 Midpoint(const Human& human, const SkeletonPose& global, int32_t a, int32_t b)
{
    return (Position(human, global, a) + Position(human, global, b)) * 0.5f;
}
constexpr float kThird = 0.33333334f;

// Clears the w lane, which the lane-wise sums would otherwise carry along.
float4 Point(const float4& v) { return {v.x, v.y, v.z, 0}; }
} // namespace

// Where a mapped bone's mass sits, in the space of the global pose. Only the chest, neck and
// shoulders are tested as neighbours; the spine, head, upper legs and arm and leg joints that a
// case reads have to be mapped. Feet, toes, hands, head and the remaining bones use their own
// position.
float4 BoneMassCentre(const Human& human, const SkeletonPose& global, int32_t bone)
{
    switch (bone)
    {
    case kHips:
        return (Position(human, global, kLeftUpperLeg) + Position(human, global, kRightUpperLeg) + Position(human, global, kSpine)) * kThird;
    case kLeftUpperLeg: return Midpoint(human, global, kLeftUpperLeg, kLeftLowerLeg);
    case kRightUpperLeg: return Midpoint(human, global, kRightUpperLeg, kRightLowerLeg);
    case kLeftLowerLeg: return Midpoint(human, global, kLeftLowerLeg, kLeftFoot);
    case kRightLowerLeg: return Midpoint(human, global, kRightLowerLeg, kRightFoot);
    case kSpine:
        if (Mapped(human, kChest))
            return Midpoint(human, global, kSpine, kChest);
        // Without a chest the centre moves up toward the arms. The weights sum to 1: a spine at
        // height 1 and both upper arms at 1.4 give 0.1 + 1.26 = 1.36.
        return Position(human, global, kSpine) * 0.1f + (Position(human, global, kLeftUpperArm) + Position(human, global, kRightUpperArm)) * 0.45f;
    case kChest:
        if (Mapped(human, kNeck) && Mapped(human, kLeftShoulder) && Mapped(human, kRightShoulder))
            return (Position(human, global, kChest) + Position(human, global, kNeck) + Position(human, global, kLeftShoulder) +
                    Position(human, global, kRightShoulder)) * 0.25f;
        // One missing neck or shoulder is enough to switch to the upper arms, so the average never
        // reads an unmapped bone.
        return (Position(human, global, kChest) + Position(human, global, kLeftUpperArm) + Position(human, global, kRightUpperArm)) * kThird;
    case kNeck: return Midpoint(human, global, kNeck, kHead);
    case kLeftShoulder: return Midpoint(human, global, kLeftShoulder, kLeftUpperArm);
    case kRightShoulder: return Midpoint(human, global, kRightShoulder, kRightUpperArm);
    case kLeftUpperArm: return Midpoint(human, global, kLeftUpperArm, kLeftLowerArm);
    case kRightUpperArm: return Midpoint(human, global, kRightUpperArm, kRightLowerArm);
    // Kept as the model has it: the left forearm's centre lies between the upper arm and the hand,
    // the right one's between the forearm and the hand. Set-up and retargeting share the rule.
    case kLeftLowerArm: return Midpoint(human, global, kLeftUpperArm, kLeftHand);
    case kRightLowerArm: return Midpoint(human, global, kRightLowerArm, kRightHand);
    default: return Position(human, global, bone);
    }
}

// The body's rotation relative to the reference in m_RootX, from the four upper limb positions,
// which all have to be mapped. y runs from the middle of the legs to the middle of the arms, and x
// from left to right over both pairs.
float4 BodyOrientation(const Human& human, const SkeletonPose& global)
{
    const float4 leftLeg = Position(human, global, kLeftUpperLeg), rightLeg = Position(human, global, kRightUpperLeg);
    const float4 leftArm = Position(human, global, kLeftUpperArm), rightArm = Position(human, global, kRightUpperArm);
    const float4 y = Normalize3((leftArm + rightArm) * 0.5f - (leftLeg + rightLeg) * 0.5f);
    const float4 x = Normalize3((rightLeg - leftLeg) + (rightArm - leftArm));
    const float4 z = Cross(x, y);
    // x and y need not be perpendicular, so x is rebuilt from y and z. For x (1, 0, 0) and y (0,
    // 1, 0), z is (0, 0, 1) and xPrime is (1, 0, 0) again.
    const float4 xPrime = Cross(y, z);
    // Degenerate bodies (coincident points) keep the reference orientation.
    const float4 q = Dot3(z, z) > 0 ? QuatFromFrame(xPrime, y, z) : QuatIdentity();
    // Takes the reference rotation out, so the reference pose itself gives the identity once
    // m_RootX is set.
    return QuatNormalize(QuatMul(q, QuatConj(human.m_RootX.q)));
}

// The mass centre and orientation of the body; the scale stays at xform's default.
xform ComputeBodyRoot(const Human& human, const SkeletonPose& global)
{
    float mass = 0;
    float4 weighted;
    for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
    {
        if (!Mapped(human, bone))
            continue;
        const float m = human.m_HumanBoneMass[bone];
        mass += m;
        weighted = weighted + Point(BoneMassCentre(human, global, bone)) * m;
    }
    xform root;
    // Dividing by the mass counted keeps unmapped bones from pulling the centre toward the origin.
    // Shares of 0.3 at height 1 and 0.1 at height 0.2 give 0.32 / 0.4 = 0.8. With no mass the
    // centre is the origin.
    root.t = mass > 0 ? weighted * (1 / mass) : float4{};
    root.q = BodyOrientation(human, global);
    return root;
}

// Reads the length in the foot's axes, which SetupHuman sets up from the foot's height. It is 0
// for an unmapped foot, a missing skeleton or a node without axes.
float FootBottomHeight(const Human& human, bool left)
{
    const int32_t node = human.m_HumanBoneIndex[left ? kLeftFoot : kRightFoot];
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (node < 0 || skeleton == nullptr || skeleton->m_Node[node].m_AxesId < 0)
        return 0;
    return skeleton->m_AxesArray[skeleton->m_Node[node].m_AxesId].m_Length;
}

namespace
{
// The first mapped bone of the list, or -1.
int32_t FirstMapped(const Human& human, std::initializer_list<int32_t> bones)
{
    for (int32_t bone : bones)
        if (Mapped(human, bone))
            return bone;
    return -1;
}

// The bone whose node gives bone b's direction and the length factor.
void ChildOfBone(const Human& human, const SkeletonPose& global, int32_t b, int32_t& child, float& factor)
{
    factor = 1;
    child = -1;
    switch (b)
    {
    case kHips: child = FirstMapped(human, {kSpine}); break;
    case kLeftUpperLeg: child = FirstMapped(human, {kLeftLowerLeg}); break;
    case kRightUpperLeg: child = FirstMapped(human, {kRightLowerLeg}); break;
    case kLeftLowerLeg: child = FirstMapped(human, {kLeftFoot}); break;
    case kRightLowerLeg: child = FirstMapped(human, {kRightFoot}); break;
    // A foot has no child here; its factor is its height above y = 0, negated, so a foot node at
    // 0.08 gives -0.08. The reference pose therefore has to stand on y = 0.
    case kLeftFoot:
    case kRightFoot: factor = -Position(human, global, b).y; break;
    // The list is in order of preference, so a missing chest or neck passes the direction on to
    // the next mapped bone above.
    case kSpine: child = FirstMapped(human, {kChest, kNeck, kHead}); break;
    case kChest: child = FirstMapped(human, {kNeck, kHead}); break;
    case kNeck: child = FirstMapped(human, {kHead}); break;
    // Nothing lies beyond the head, so it takes its direction from a bone below it, with a
    // negative factor to point away from it. The factor shrinks as that bone gets further down: -1
    // for the neck, -0.5 for the chest, else -0.25.
    case kHead:
        child = FirstMapped(human, {kNeck, kChest, kSpine});
        factor = child == kNeck ? -1.0f : (child == kChest ? -0.5f : -0.25f);
        break;
    case kLeftShoulder: child = FirstMapped(human, {kLeftUpperArm}); break;
    case kRightShoulder: child = FirstMapped(human, {kRightUpperArm}); break;
    case kLeftUpperArm: child = FirstMapped(human, {kLeftLowerArm}); break;
    case kRightUpperArm: child = FirstMapped(human, {kRightLowerArm}); break;
    case kLeftLowerArm: child = FirstMapped(human, {kLeftHand}); break;
    case kRightLowerArm: child = FirstMapped(human, {kRightHand}); break;
    // The hand continues the forearm in the same way, at half its length: a forearm of 0.26 gives
    // 0.13.
    case kLeftHand: child = FirstMapped(human, {kLeftLowerArm}); factor = -0.5f; break;
    case kRightHand: child = FirstMapped(human, {kRightLowerArm}); factor = -0.5f; break;
    case kLeftToes: child = FirstMapped(human, {kLeftFoot}); factor = 0.5f; break;
    case kRightToes: child = FirstMapped(human, {kRightFoot}); factor = 0.5f; break;
    default: factor = 0.1f; break;
    }
}
} // namespace

void SetupHuman(Human& human, const SkeletonPose& global)
{
    // BodyOrientation takes out the rotation held in m_RootX, so the reset makes the new root
    // absolute and a second set-up gives the same result.
    human.m_RootX = xform();
    human.m_RootX = ComputeBodyRoot(human, global);
    // The scale is the height of the mass centre in the reference pose, again measured from y = 0.
    // AccumulateRootMotion multiplies root motion by it.
    human.m_Scale = human.m_RootX.t.y;
    Skeleton& skeleton = *human.m_Skeleton;
    // The global pose passed in becomes the human's reference pose, stored as local transforms.
    GlobalToLocalPose(skeleton, global, *human.m_SkeletonPose);
    for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        if (node == -1)
            continue;
        int32_t childBone;
        float factor;
        ChildOfBone(human, global, bone, childBone, factor);
        const int32_t child = childBone >= 0 ? human.m_HumanBoneIndex[childBone] : -1;
        SetupNodeAxes(skeleton, global, *BodyAxesDescription(bone), node, child, 1, factor);
    }
}

// The upper legs and upper arms have to be mapped, since their spacing gives the widths. The sizes
// along the bones come from the axes, so SetupHuman has to run first.
void SetupColliders(Human& human, const SkeletonPose& global)
{
    const float hips = Length3(Position(human, global, kLeftUpperLeg) - Position(human, global, kRightUpperLeg));
    const float shoulders = Length3(Position(human, global, kLeftUpperArm) - Position(human, global, kRightUpperArm));
    const Skeleton& skeleton = *human.m_Skeleton;
    uint32_t k = 0;
    // Colliders are packed in bone order: if only bones 0 and 2 are mapped, they get colliders 0
    // and 1. Once m_ColliderCount is reached, the remaining bones keep the index they had.
    for (int32_t bone = 0; bone < kBodyBoneCount && k < human.m_ColliderCount; ++bone)
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        if (node == -1)
            continue;
        human.m_ColliderIndex[bone] = int32_t(k);
        Collider& c = human.m_ColliderArray[k++];
        const int32_t axesId = skeleton.m_Node[node].m_AxesId;
        // A node without axes counts as length 1.
        const float L = axesId >= 0 ? skeleton.m_AxesArray[axesId].m_Length : 1;
        float4& t = c.m_X.t;
        float4& s = c.m_X.s;
        // t and s refer into the collider, so the adjustments of t.y in the cases below have to
        // follow this call, which sets the s they read. t.y and t.z are not written here.
        auto set = [&](float tx, float sx, float sy, float sz, uint32_t type, uint32_t mx, uint32_t my, uint32_t mz) {
            t.x = tx;
            s.x = sx;
            s.y = sy;
            s.z = sz;
            c.m_Type = type;
            c.m_XMotionType = mx;
            c.m_YMotionType = my;
            c.m_ZMotionType = mz;
        };
        // Called only for some bones; the hips, shoulders, toes and the default case leave the
        // limits as the collider held them.
        auto limits = [&](float minX, float maxX, float maxY, float maxZ) {
            c.m_MinLimitX = minX;
            c.m_MaxLimitX = maxX;
            c.m_MaxLimitY = maxY;
            c.m_MaxLimitZ = maxZ;
        };
        switch (bone)
        {
        // The hips are centred on their node, whereas the other bones are centred half their
        // length along x.
        case kHips: set(0, L, hips, 1.5f * hips, 1, 0, 0, 0); break;
        case kLeftUpperLeg:
        case kRightUpperLeg: set(L / 2, L, 0.175f * L, 0.175f * L, 4, 2, 2, 2), limits(-70, 10, 45, 60); break;
        case kLeftLowerLeg:
        case kRightLowerLeg: set(L / 2, L, 0.175f * L, 0.175f * L, 4, 2, 1, 2), limits(0, 130, 0, 10); break;
        case kLeftFoot:
        // With the upper arms 0.4 apart, s.y is 0.34 and the box drops by 0.085.
        case kRightFoot: set(L / 2, L, 0.85f * shoulders, 0.4f * shoulders, 1, 2, 2, 2), t.y = -0.25f * s.y, limits(-45, 20, 30, 50); break;
        case kSpine: set(L / 2, L, 0.8f * hips, 1.2f * hips, 2, 2, 2, 2), limits(-7, 7, 7, 7); break;
        case kChest: set(L / 2, L, 0.6f * shoulders, shoulders, 1, 2, 2, 2), limits(-11, 11, 11, 11); break;
        case kNeck: set(L / 2, L, 0.33f * L, 0.33f * L, 2, 2, 2, 2), t.y = 0.1f * L, limits(-10, 10, 20, 5); break;
        // The head's size follows the shoulder width, not its own length: 0.4 gives an s.x of 0.24
        // and raises t.y by 0.048.
        case kHead: set(L / 2, 0.6f * shoulders, 0.45f * shoulders, 0.4f * shoulders, 2, 2, 2, 2), t.y = 0.2f * s.x, limits(-5, 8, 20, 10); break;
        case kLeftShoulder:
        case kRightShoulder: set(L / 2, L, 0.2f * shoulders, 0.1f * shoulders, 0, 0, 0, 0); break;
        case kLeftUpperArm:
        case kRightUpperArm: set(L / 2, L, 0.25f * L, 0.25f * L, 4, 2, 2, 2), limits(-100, 100, 20, 45); break;
        // The x limits of the two forearms mirror each other, so this case cannot be merged with
        // the right one.
        case kLeftLowerArm: set(L / 2, L, 0.25f * L, 0.25f * L, 4, 2, 1, 2), limits(-130, 0, 5, 20); break;
        case kRightLowerArm: set(L / 2, L, 0.25f * L, 0.25f * L, 4, 2, 1, 2), limits(0, 130, 5, 20); break;
        case kLeftHand:
        case kRightHand: set(L / 2, L, 0.2f * L, 0.5f * L, 1, 2, 2, 2), limits(-30, 30, 40, 25); break;
        case kLeftToes:
        case kRightToes: set(L / 2, L, 0.2f * shoulders, 0.4f * shoulders, 0, 0, 0, 0), t.y = -0.5f * s.y; break;
        // Leaves s.y and s.z as they were.
        default: t.x = L / 2, s.x = L, c.m_Type = 0, c.m_XMotionType = c.m_YMotionType = c.m_ZMotionType = 0; break;
        }
    }
}

// Sets up the axes of each mapped finger bone; side is passed on unchanged for the whole hand.
void SetupHandAxes(const Hand& hand, const SkeletonPose& global, const Skeleton& skeleton, int32_t side)
{
    for (int32_t finger = 0; finger < kFingerCount; ++finger)
        for (int32_t phalange = 0; phalange < kPhalangeCount; ++phalange)
        {
            const int32_t bone = kPhalangeCount * finger + phalange;
            const int32_t node = hand.m_HandBoneIndex[bone];
            if (node == -1)
                continue;
            int32_t child = -1;
            float factor = 1;
            // Without the test, the last phalange would read the first bone of the next finger, as
            // the fingers lie one after another.
            const int32_t next = phalange < 2 ? hand.m_HandBoneIndex[bone + 1] : -1;
            if (phalange < 2 && next != -1)
                child = next;
            else if (phalange > 0 && hand.m_HandBoneIndex[bone - 1] != -1)
            {
                // With no next bone, the direction comes from the previous one, turned away from
                // it at three quarters of its length. A bone with neither neighbour keeps child -1
                // and factor 1.
                child = hand.m_HandBoneIndex[bone - 1];
                factor = -0.75f;
            }
            SetupNodeAxes(skeleton, global, *HandAxesDescription(bone), node, child, side, factor);
        }
}

// The Transfer templates are defined in this source file, so each type needs its instances made
// here for other sources to link against.
DADARIR_CONSTANT_TRANSFERS(Hand)
DADARIR_CONSTANT_TRANSFERS(Handle)
DADARIR_CONSTANT_TRANSFERS(Collider)
DADARIR_CONSTANT_TRANSFERS(Human)
} // namespace dadarir

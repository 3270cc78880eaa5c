#pragma once

// A humanoid in a T-pose made in code, facing +z with its left side at -x: a root node, the 24
// body bones and the index finger of each hand, one muscle frame per human bone, set up as the
// avatar builder sets a human up. Shared by the core's tests and benchmarks.

#include <cstdint>
#include <vector>

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace HumanFixture
{
using namespace dadarir;

struct BoneSpec
{
    int32_t bone; // body bone, 100 + hand bone for the left hand, 200 + for the right, -1 none
    int32_t parent;
    float x, y, z; // global position
};

// Node order: parents first.
inline const std::vector<BoneSpec>& TPose()
{
    static const std::vector<BoneSpec> kNodes = {
        {-1, -1, 0, 0, 0},              // 0 root
        {kHips, 0, 0, 1.0f, 0},         // 1
        {kLeftUpperLeg, 1, -0.1f, 0.95f, 0},
        {kLeftLowerLeg, 2, -0.1f, 0.52f, 0},
        {kLeftFoot, 3, -0.1f, 0.08f, 0},
        {kLeftToes, 4, -0.1f, 0.02f, 0.12f},
        {kRightUpperLeg, 1, 0.1f, 0.95f, 0}, // 6
        {kRightLowerLeg, 6, 0.1f, 0.52f, 0},
        {kRightFoot, 7, 0.1f, 0.08f, 0},
        {kRightToes, 8, 0.1f, 0.02f, 0.12f},
        {kSpine, 1, 0, 1.1f, 0}, // 10
        {kChest, 10, 0, 1.3f, 0},
        {kNeck, 11, 0, 1.5f, 0},
        {kHead, 12, 0, 1.6f, 0},
        {kLeftEye, 13, -0.03f, 1.68f, 0.08f},
        {kRightEye, 13, 0.03f, 1.68f, 0.08f},
        {kJaw, 13, 0, 1.58f, 0.05f},
        {kLeftShoulder, 11, -0.05f, 1.45f, 0}, // 17
        {kLeftUpperArm, 17, -0.18f, 1.45f, 0},
        {kLeftLowerArm, 18, -0.46f, 1.45f, 0},
        {kLeftHand, 19, -0.72f, 1.45f, 0},
        {100 + 3, 20, -0.80f, 1.45f, 0.02f}, // left index proximal
        {100 + 4, 21, -0.84f, 1.45f, 0.02f},
        {100 + 5, 22, -0.87f, 1.45f, 0.02f},
        {kRightShoulder, 11, 0.05f, 1.45f, 0}, // 24
        {kRightUpperArm, 24, 0.18f, 1.45f, 0},
        {kRightLowerArm, 25, 0.46f, 1.45f, 0},
        {kRightHand, 26, 0.72f, 1.45f, 0},
        {200 + 3, 27, 0.80f, 1.45f, 0.02f},
        {200 + 4, 28, 0.84f, 1.45f, 0.02f},
        {200 + 5, 29, 0.87f, 1.45f, 0.02f},
    };
    return kNodes;
}

inline int32_t NodeOfBone(int32_t bone)
{
    const auto& nodes = TPose();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].bone == bone)
            return int32_t(i);
    return -1;
}

struct Hero
{
    memory::ChainedAllocator allocator{16384};
    Skeleton* skeleton = nullptr;
    SkeletonPose* global = nullptr; // the reference pose, global
    Human* human = nullptr;

    // without: body bones left unmapped (their nodes stay in the skeleton).
    explicit Hero(std::vector<int32_t> without = {}, bool hands = true)
    {
        const auto& nodes = TPose();
        const uint32_t count = uint32_t(nodes.size());
        skeleton = CreateSkeleton(count, count - 1, allocator);
        for (uint32_t i = 0; i < count; ++i)
        {
            skeleton->m_Node[i].m_ParentId = nodes[i].parent;
            skeleton->m_Node[i].m_AxesId = i == 0 ? -1 : int32_t(i) - 1;
            skeleton->m_ID[i] = 5000 + i;
        }
        global = CreateSkeletonPose(*skeleton, allocator);
        for (uint32_t i = 0; i < count; ++i)
            global->m_X[i].t = {nodes[i].x, nodes[i].y, nodes[i].z, 0};
        SkeletonPose* local = CreateSkeletonPose(*skeleton, allocator);
        human = CreateHuman(skeleton, local, 0, count - 1, allocator);
        for (uint32_t i = 0; i < count; ++i)
        {
            const int32_t bone = nodes[i].bone;
            bool skipped = false;
            for (int32_t w : without)
                skipped = skipped || w == bone;
            if (bone >= 0 && bone < kHumanBoneCount && !skipped)
                human->m_HumanBoneIndex[bone] = int32_t(i);
        }
        if (hands)
        {
            human->m_LeftHand.Set(CreateHand(allocator));
            human->m_RightHand.Set(CreateHand(allocator));
            human->m_HasLeftHand = human->m_HasRightHand = true;
            for (uint32_t i = 0; i < count; ++i)
            {
                if (nodes[i].bone >= 200)
                    human->m_RightHand->m_HandBoneIndex[nodes[i].bone - 200] = int32_t(i);
                else if (nodes[i].bone >= 100)
                    human->m_LeftHand->m_HandBoneIndex[nodes[i].bone - 100] = int32_t(i);
            }
        }
        TransferMissingBoneMasses(*human);
        SetupHuman(*human, *global);
        SetupColliders(*human, *global);
        if (hands)
        {
            SetupHandAxes(*human->m_LeftHand, *global, *skeleton, 1);
            SetupHandAxes(*human->m_RightHand, *global, *skeleton, 0);
        }
    }
    ~Hero() { allocator.ReleaseAll(); }

    int32_t Node(int32_t bone) const { return human->m_HumanBoneIndex[bone]; }
};
} // namespace HumanFixture

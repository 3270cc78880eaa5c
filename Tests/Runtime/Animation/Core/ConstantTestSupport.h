/*
 * Builds avatar records by hand and gives two views of their compacted form. MakeSampleAvatar
 * links the results of MakeSkeleton, MakePose and MakeXForm through offset pointers, with every
 * block taken from the caller's allocator, which has to outlive the record. Values follow from a
 * seed, a base or an index, so that a test can work out what to expect at a given place. BlobBytes
 * and RelocatedCopy both go through CompactConstant, the first to compare bytes and the second to
 * use the copy at another address.
 */
#pragma once

// Constants of the avatar side made in code, and the stream transfers of one constant record held
// in an allocator of its own, for the core's tests.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/Core/ConstantHolder.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/CompactConstant.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

namespace ConstantTest
{
using namespace dadarir;

// The constant's blob layout as bytes (its compacted form).
template<class T>
std::vector<uint8_t> BlobBytes(T& constant)
{
    // The bytes are copied into the vector before the scratch allocator is released. An empty
    // result means that compaction returned null.
    memory::ChainedAllocator scratch(4096);
    uint32_t size = 0;
    const T* copy = CompactConstant(constant, scratch, size);
    std::vector<uint8_t> bytes;
    if (copy != nullptr)
        bytes.assign(reinterpret_cast<const uint8_t*>(copy), reinterpret_cast<const uint8_t*>(copy) + size);
    scratch.ReleaseAll();
    return bytes;
}

// A constant's compacted copy moved elsewhere by a plain byte copy, the compacted block and its
// allocator overwritten and released first.
template<class T>
struct RelocatedCopy
{
    // Stays null when compaction fails. Get then returns null, and the destructor's free does
    // nothing.
    void* bytes = nullptr;

    explicit RelocatedCopy(T& constant)
    {
        memory::ChainedAllocator target(64);
        uint32_t size = 0;
        T* compact = CompactConstant(constant, target, size);
        if (compact == nullptr)
            return;
        // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 100 bytes
        // become 112.
        bytes = std::aligned_alloc(16, (size + 15) / 16 * 16);
        std::memcpy(bytes, compact, size);
        // A pointer that still reached into the old block would now find 0xEE bytes, not values
        // that happen to be right.
        std::memset(compact, 0xEE, size);
        target.ReleaseAll();
    }
    ~RelocatedCopy() { std::free(bytes); }
    // The object owns its block, and a copy would free it a second time.
    RelocatedCopy(const RelocatedCopy&) = delete;
    RelocatedCopy& operator=(const RelocatedCopy&) = delete;
    T* Get() const { return static_cast<T*>(bytes); }
};

inline float4 AboutX(float angle) { return QuatAxisAngle(Vector3(1, 0, 0), angle); }
inline float4 AboutY(float angle) { return QuatAxisAngle(Vector3(0, 1, 0), angle); }
inline float4 AboutZ(float angle) { return QuatAxisAngle(Vector3(0, 0, 1), angle); }

// Gives each seed its own translation, rotation and scale. Seed 1 gives t = (1, 2, 3) and a y
// scale of 1.01, so mixed-up elements or components show in a comparison.
inline xform MakeXForm(float seed)
{
    xform x;
    x.t = {seed, seed + 1, seed + 2, 0};
    // With w at 1 the length before normalizing is at least 1, whatever the seed.
    x.q = QuatNormalize({seed * 0.1f, 0.2f, -0.3f, 1});
    x.s = {1, 1 + seed * 0.01f, 1, 1};
    return x;
}

// Makes a single chain: node 0 has parent -1 and every other node hangs from the one before it.
// The first nodes, as many as there are axes, each use the axes of their own index; the rest have
// -1.
inline Skeleton* MakeSkeleton(memory::Allocator& allocator, uint32_t nodes, uint32_t axes, uint32_t idBase)
{
    Skeleton* skeleton = Construct<Skeleton>(allocator);
    skeleton->m_Count = nodes;
    Node* node = ConstructArray<Node>(allocator, nodes);
    uint32_t* ids = ConstructArray<uint32_t>(allocator, nodes);
    for (uint32_t i = 0; i < nodes; ++i)
    {
        node[i].m_ParentId = int32_t(i) - 1;
        node[i].m_AxesId = i < axes ? int32_t(i) : -1;
        ids[i] = idBase + i * 7;
    }
    skeleton->m_Node.Set(node);
    skeleton->m_ID.Set(ids);
    skeleton->m_AxesCount = axes;
    Axes* array = ConstructArray<Axes>(allocator, axes);
    for (uint32_t i = 0; i < axes; ++i)
    {
        array[i].m_PreQ = QuatNormalize({0.1f * float(i + 1), 0, 0, 1});
        array[i].m_Limit.m_Min = {-0.5f, -0.6f, -0.7f, 0};
        // Only the z limit depends on the index: 0.7 for the first axes, 1.7 for the second.
        array[i].m_Limit.m_Max = {0.5f, 0.6f, 0.7f + float(i), 0};
        array[i].m_Length = 0.25f * float(i + 1);
        array[i].m_Type = i % 4;
    }
    skeleton->m_AxesArray.Set(array);
    return skeleton;
}

// Element i is MakeXForm(seed + i), so in a pose of seed 1 the x translation of element 2 is 3.
inline SkeletonPose* MakePose(memory::Allocator& allocator, uint32_t count, float seed)
{
    SkeletonPose* pose = Construct<SkeletonPose>(allocator);
    pose->m_Count = count;
    xform* x = ConstructArray<xform>(allocator, count);
    for (uint32_t i = 0; i < count; ++i)
        x[i] = MakeXForm(seed + float(i));
    pose->m_X.Set(x);
    return pose;
}

// An avatar constant with every record of the avatar side and every kind of array filled.
inline AvatarConstant* MakeSampleAvatar(memory::Allocator& allocator)
{
    AvatarConstant* avatar = Construct<AvatarConstant>(allocator);
    avatar->m_Skeleton.Set(MakeSkeleton(allocator, 4, 2, 100));
    avatar->m_SkeletonPose.Set(MakePose(allocator, 4, 1));
    Human* human = Construct<Human>(allocator);
    human->m_RootX = MakeXForm(9);
    // Base 107 gives the human's nodes the IDs 107, 114 and 121, those of avatar nodes 1 to 3.
    human->m_Skeleton.Set(MakeSkeleton(allocator, 3, 3, 107));
    human->m_SkeletonPose.Set(MakePose(allocator, 3, 5));
    // Only the left hand is made. The blob test counts on the right one being null until a stream
    // write fills it.
    Hand* left = Construct<Hand>(allocator);
    left->m_HandBoneIndex[0] = 2;
    left->m_HandBoneIndex[14] = 1;
    human->m_LeftHand.Set(left);
    human->m_HasLeftHand = true;
    human->m_HandlesCount = 1;
    Handle* handle = ConstructArray<Handle>(allocator, 1);
    handle->m_X = MakeXForm(3);
    handle->m_ParentHumanIndex = 17;
    handle->m_ID = 0xABCD;
    human->m_Handles.Set(handle);
    human->m_ColliderCount = 2;
    Collider* colliders = ConstructArray<Collider>(allocator, 2);
    colliders[1].m_X = MakeXForm(4);
    colliders[1].m_Type = 2;
    colliders[1].m_XMotionType = 1;
    colliders[1].m_MaxLimitZ = 45;
    human->m_ColliderArray.Set(colliders);
    // The three values are the human skeleton's nodes 0 to 2. Entries not set here keep their
    // default of -1.
    human->m_HumanBoneIndex[0] = 0;
    human->m_HumanBoneIndex[7] = 1;
    human->m_HumanBoneIndex[10] = 2;
    human->m_ColliderIndex[10] = 1;
    human->m_Scale = 0.9f;
    human->m_FeetSpacing = 0.125f;
    avatar->m_Human.Set(human);
    avatar->m_HumanSkeletonIndexCount = 3;
    // From human node to avatar node: 0 goes to 1, 1 goes to 2, and human node 2 has none.
    int32_t* map = ConstructArray<int32_t>(allocator, 3);
    map[0] = 1;
    map[1] = 2;
    map[2] = -1;
    avatar->m_HumanSkeletonIndexArray.Set(map);
    avatar->m_RootMotionBoneIndex = 2;
    avatar->m_RootMotionBoneX = MakeXForm(7);
    return avatar;
}
} // namespace ConstantTest

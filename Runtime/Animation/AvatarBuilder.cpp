/*
 * Turns a transform hierarchy and a description into an avatar's constant. Gather checks the
 * description and produces a list of transforms whose order becomes the node numbering.
 * BuildAvatar makes the skeleton and its local pose from that list, derives the global pose, and
 * for a human has BuildHuman lay a second skeleton over the mapped bones. All of it lives in a
 * scratch allocator until ReplaceConstant compacts it into the avatar. Problems come back as text,
 * with an empty string for success, and a build that reports one leaves the avatar's constant as
 * it was.
 */
#include "Runtime/Animation/AvatarBuilder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

using namespace dadarir;

namespace AvatarBuilder
{
namespace
{
// The parent of each script bone in the model's hierarchy.
const int32_t kBoneParents[HumanTrait::kBoneCount] = {
    -1, 0, 0, 1, 2, 3, 4, 0, 7, 8, 9, 8, 8, 11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10,
    17, 24, 25, 17, 27, 28, 17, 30, 31, 17, 33, 34, 17, 36, 37,
    18, 39, 40, 18, 42, 43, 18, 45, 46, 18, 48, 49, 18, 51, 52};

// A gathered transform with a copy of its object's name. In the final list its index is also its
// node index in the avatar skeleton, which BuildHuman relies on when it compares names by node.
struct Entry
{
    std::string name;
    Transform* transform;
};

// Text beyond 1023 characters is cut off, so long object names shorten a message and do not
// overrun the buffer. Strings must be passed as C strings, since the arguments are variadic.
std::string Format(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

// Hashes through a throwaway table, so that merely looking a name up does not add it to the names
// stored with the avatar.
uint32_t NameID(const std::string& name)
{
    NameHashTable scratch;
    return HashNameIntoTable(scratch, name);
}

// Depth first with the parent before its children. When several objects share a name, FindByName
// on this list therefore gives the first in hierarchy order.
void GatherBelow(Transform& transform, std::vector<Entry>& out)
{
    out.push_back({transform.GetGameObject().GetName(), &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = TransformChildAt(transform, i))
            GatherBelow(*child, out);
}

Transform* FindByName(const std::vector<Entry>& list, const std::string& name)
{
    for (const Entry& entry : list)
        if (entry.name == name)
            return entry.transform;
    return nullptr;
}

// The result points into the description and stays good only while m_Human is not changed. The
// first entry with the name wins; null means that the bone is not mapped.
const HumanBone* EntryFor(const AvatarBuildDescription& description, const std::string& humanName)
{
    for (const HumanBone& bone : description.m_Human)
        if (bone.m_HumanName == humanName)
            return &bone;
    return nullptr;
}

bool InList(const std::vector<Entry>& list, const Transform* transform)
{
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.transform == transform; });
}

// A transform whose name the filter rejects is left out, but its children are still visited, so a
// listed transform may have a parent that is not listed. A null filter lets everything through.
void GatherFiltered(Transform& transform, const std::vector<std::string>* filter, std::vector<Entry>& out)
{
    const std::string name = transform.GetGameObject().GetName();
    if (filter == nullptr || std::find(filter->begin(), filter->end(), name) != filter->end())
        out.push_back({name, &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = TransformChildAt(transform, i))
            GatherFiltered(*child, filter, out);
}

// Drops transforms that neither carry a mapped bone nor have a listed child, until a pass removes
// nothing. For an unmapped chain A > B > C the first pass removes C, the second B and the third A;
// one pass would leave A and B, because their children were still listed when they were tested.
std::vector<Entry> Prune(const std::vector<Entry>& gathered, const AvatarBuildDescription& description)
{
    std::vector<Entry> copy = gathered;
    for (bool removed = true; removed;)
    {
        removed = false;
        for (size_t i = 0; i < copy.size();)
        {
            Transform& transform = *copy[i].transform;
            bool keep = false;
            for (int c = 0; c < transform.GetChildrenCount() && !keep; ++c)
                if (Transform* child = TransformChildAt(transform, c))
                    keep = FindByName(copy, child->GetGameObject().GetName()) != nullptr;
            for (const HumanBone& bone : description.m_Human)
                keep = keep || bone.m_BoneName == copy[i].name;
            if (keep)
                ++i;
            else
            {
                // The index stays where it is, as the next entry moves into the freed place.
                copy.erase(copy.begin() + long(i));
                removed = true;
            }
        }
    }
    return copy;
}

// Reads three position, four rotation and three scale floats, so the arrays must be at least that
// long. The fourth component is filled with 0 for the position and 1 for the scale.
xform XFormOf(const float* position, const float* rotation, const float* scale)
{
    return {{position[0], position[1], position[2], 0}, {rotation[0], rotation[1], rotation[2], rotation[3]}, {scale[0], scale[1], scale[2], 1}};
}

// Nodes without axes have no limits to set. All-zero limits count as not specified and leave the
// present ones alone, unless m_LimitsGiven says that zero is meant. Values come in degrees: 90 is
// stored as about 1.571.
void SetLimits(const Skeleton& skeleton, int32_t node, const HumanBone& bone)
{
    if (node < 0 || skeleton.m_Node[node].m_AxesId < 0)
        return;
    const bool zero = std::all_of(bone.m_LimitMin, bone.m_LimitMin + 3, [](float v) { return v == 0; }) &&
                      std::all_of(bone.m_LimitMax, bone.m_LimitMax + 3, [](float v) { return v == 0; });
    if (!bone.m_LimitsGiven && zero)
        return;
    Limit& limit = skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId].m_Limit;
    limit.m_Min = {bone.m_LimitMin[0] * kDegreesToRadians, bone.m_LimitMin[1] * kDegreesToRadians, bone.m_LimitMin[2] * kDegreesToRadians, 0};
    limit.m_Max = {bone.m_LimitMax[0] * kDegreesToRadians, bone.m_LimitMax[1] * kDegreesToRadians, bone.m_LimitMax[2] * kDegreesToRadians, 0};
}

// The human description over the avatar skeleton: bone maps, the marked nodes up to the hips, the
// human skeleton and its set-up.
Human* BuildHuman(const AvatarBuildDescription& description, const Skeleton& avatar, const SkeletonPose& global, const std::vector<Entry>& list,
                  NameHashTable& tos, memory::Allocator& allocator)
{
    const uint32_t n = avatar.m_Count;
    const std::vector<std::string>& names = HumanTrait::BoneNames();
    // Maps from avatar node to bone, the inverse of what the human stores; -1 is a node without a
    // bone. Hand bones are kept relative to their hand: with 24 body bones and 15 per hand, bone
    // 26 becomes left 2 and bone 41 right 2.
    std::vector<int32_t> body(n, -1), left(n, -1), right(n, -1);
    int32_t leftMatches = 0, rightMatches = 0;
    for (int32_t bone = 0; bone < HumanTrait::kBoneCount; ++bone)
    {
        const HumanBone* entry = EntryFor(description, names[bone]);
        if (entry == nullptr)
            continue;
        for (uint32_t node = 0; node < n; ++node)
        {
            if (list[node].name != entry->m_BoneName)
                continue;
            if (bone < kBodyBoneCount)
                body[node] = bone;
            else if (bone < kBodyBoneCount + kHandBoneCount)
                left[node] = bone - kBodyBoneCount, ++leftMatches;
            else
                right[node] = bone - kBodyBoneCount - kHandBoneCount, ++rightMatches;
        }
    }
    // Bone 0 is the root of the body's hierarchy, and its node ends the upward walks below.
    int32_t hips = -1;
    for (uint32_t node = 0; node < n; ++node)
        if (body[node] == 0)
            hips = int32_t(node);
    std::vector<bool> marked(n, false);
    uint32_t axesCount = 0;
    for (uint32_t node = 0; node < n; ++node)
    {
        if (body[node] < 0 && left[node] < 0 && right[node] < 0)
            continue;
        axesCount += (body[node] >= 0) + (left[node] >= 0) + (right[node] >= 0);
        // Marks the mapped node and everything between it and the hips, unmapped nodes included,
        // so that no parent link is broken in the human skeleton. With hips 1, mapped node 4 and
        // unmapped 2 and 3 between them, nodes 1 to 4 are marked. A mapped node outside the hips'
        // branch marks its way up to the root.
        for (int32_t k = int32_t(node); k >= 0; k = avatar.m_Node[k].m_ParentId)
        {
            marked[k] = true;
            if (k == hips)
                break;
        }
    }
    const uint32_t markedCount = uint32_t(std::count(marked.begin(), marked.end(), true));
    // One node more than was marked: node 0 stands for the parent of the hips, which the walks do
    // not reach from below the hips.
    Skeleton* skeleton = CreateSkeleton(markedCount + 1, axesCount, allocator);
    if (skeleton == nullptr)
        return nullptr;
    const int32_t hipsParent = hips >= 0 ? avatar.m_Node[hips].m_ParentId : -1;
    skeleton->m_ID[0] = hipsParent >= 0 ? avatar.m_ID[hipsParent] : 0;
    uint32_t j = 1;
    int32_t nextAxes = 0;
    for (uint32_t node = 0; node < n; ++node)
    {
        if (!marked[node])
            continue;
        skeleton->m_ID[j] = avatar.m_ID[node];
        const int32_t parent = avatar.m_Node[node].m_ParentId;
        // Only IDs set so far are looked up: node j's parent comes before it.
        skeleton->m_Count = j;
        // Parents are matched by ID because the two skeletons number their nodes differently. The
        // hips find their parent at node 0, whose ID was set above.
        skeleton->m_Node[j].m_ParentId = parent >= 0 ? FindSkeletonNode(*skeleton, avatar.m_ID[parent]) : -1;
        // The full count is put back at once, since the lookups and the poses that follow need the
        // whole skeleton.
        skeleton->m_Count = markedCount + 1;
        // Axes are handed out in node order to mapped nodes only. A node included just to keep the
        // chain whole gets -1, which SetLimits skips.
        skeleton->m_Node[j].m_AxesId = body[node] >= 0 || left[node] >= 0 || right[node] >= 0 ? nextAxes++ : -1;
        ++j;
    }
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, allocator);
    // A working pose for the set-up functions below; the other pose is handed to the human.
    SkeletonPose* setup = CreateSkeletonPose(*skeleton, allocator);
    Human* human = CreateHuman(skeleton, pose, uint32_t(description.m_Handles.size()), skeleton->m_AxesCount, allocator);
    if (pose == nullptr || setup == nullptr || human == nullptr)
        return nullptr;
    if (leftMatches > 0)
        human->m_LeftHand.Set(CreateHand(allocator));
    if (rightMatches > 0)
        human->m_RightHand.Set(CreateHand(allocator));
    // The flags follow the pointers and not the match counts, so a hand that could not be
    // allocated counts as absent and is not dereferenced later.
    human->m_HasLeftHand = !human->m_LeftHand.IsNull();
    human->m_HasRightHand = !human->m_RightHand.IsNull();
    for (uint32_t node = 0; node < n; ++node)
    {
        // Mapped nodes were all marked, so their IDs are in the human skeleton. For any other node
        // the result of the lookup is not used.
        const int32_t humanNode = FindSkeletonNode(*skeleton, avatar.m_ID[node]);
        if (body[node] >= 0)
            human->m_HumanBoneIndex[body[node]] = humanNode;
        if (left[node] >= 0 && human->m_HasLeftHand)
            human->m_LeftHand->m_HandBoneIndex[left[node]] = humanNode;
        if (right[node] >= 0 && human->m_HasRightHand)
            human->m_RightHand->m_HandBoneIndex[right[node]] = humanNode;
    }
    human->m_ArmTwist = description.m_ArmTwist;
    human->m_ForeArmTwist = description.m_ForeArmTwist;
    human->m_UpperLegTwist = description.m_UpperLegTwist;
    human->m_LegTwist = description.m_LegTwist;
    human->m_ArmStretch = description.m_ArmStretch;
    human->m_LegStretch = description.m_LegStretch;
    human->m_FeetSpacing = description.m_FeetSpacing;

    // Copied by ID from the global pose, as the node numbers differ. Node 0 is reset only
    // afterwards, or the copy could put the transform of the hips' parent back.
    CopySkeletonPoseByID(avatar, global, *skeleton, *setup);
    setup->m_X[0] = xform();
    TransferMissingBoneMasses(*human);
    SetupHuman(*human, *setup);
    SetupColliders(*human, *setup);
    if (human->m_HasLeftHand)
        SetupHandAxes(*human->m_LeftHand, *setup, *skeleton, 1);
    if (human->m_HasRightHand)
        SetupHandAxes(*human->m_RightHand, *setup, *skeleton, 0);

    for (size_t k = 0; k < description.m_Handles.size(); ++k)
    {
        const HandleDescription& source = description.m_Handles[k];
        Handle& handle = human->m_Handles[k];
        handle.m_X = XFormOf(source.m_Position, source.m_Rotation, source.m_Scale);
        // The handle's own name goes into the avatar's name table, while the name of its bone is
        // hashed only for the comparison.
        handle.m_ID = HashNameIntoTable(tos, source.m_Name);
        const uint32_t parentID = NameID(source.m_BoneName);
        for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
        {
            const int32_t node = human->m_HumanBoneIndex[bone];
            if (node >= 0 && skeleton->m_ID[node] == parentID)
            {
                // The parent is stored as a body bone number, not as a node index. A handle whose
                // bone is no mapped body bone keeps the value it was created with.
                handle.m_ParentHumanIndex = uint32_t(bone);
                break;
            }
        }
    }

    // Comes after the set-up calls, so that limits given in the description have the last word.
    // Hand bones are looked up only in a hand that exists.
    for (int32_t bone = 0; bone < HumanTrait::kBoneCount; ++bone)
    {
        const HumanBone* entry = EntryFor(description, names[bone]);
        if (entry == nullptr)
            continue;
        int32_t node = -1;
        if (bone < kBodyBoneCount)
            node = human->m_HumanBoneIndex[bone];
        else if (bone < kBodyBoneCount + kHandBoneCount)
            node = human->m_HasLeftHand ? human->m_LeftHand->m_HandBoneIndex[bone - kBodyBoneCount] : -1;
        else
            node = human->m_HasRightHand ? human->m_RightHand->m_HandBoneIndex[bone - kBodyBoneCount - kHandBoneCount] : -1;
        SetLimits(*skeleton, node, *entry);
    }
    return human;
}

// The validation and gathering; the error text or empty, and the gathered list.
std::string Gather(GameObject& root, const AvatarBuildDescription& description, int kind, uint32_t options, std::vector<Entry>& gathered)
{
    const bool humanKind = kind == kHumanKind;
    const std::vector<std::string>& names = HumanTrait::BoneNames();
    if (humanKind)
    {
        // With the hips among the required bones, this check is what lets the code below
        // dereference their entry without testing it again.
        for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
            if (IsRequiredBone(bone) && EntryFor(description, names[bone]) == nullptr)
                return Format("Required human bone '%s' not found", names[bone].c_str());
        // Two bones may not share a transform, since each node holds one bone number per map.
        // Entries with an empty transform name are exempt, as they name nothing.
        for (size_t i = 0; i < description.m_Human.size(); ++i)
            for (size_t k = i + 1; k < description.m_Human.size() && !description.m_Human[i].m_BoneName.empty(); ++k)
                if (description.m_Human[k].m_BoneName == description.m_Human[i].m_BoneName)
                    return Format("Found duplicate transform '%s' for human bone '%s' and '%s'", description.m_Human[i].m_BoneName.c_str(),
                                  description.m_Human[k].m_HumanName.c_str(), description.m_Human[i].m_HumanName.c_str());
    }
    Transform* rootTransform = static_cast<Transform*>(GetComponentExact(root, kClassTransform));
    if (rootTransform == nullptr)
        return "has no transform";
    // The whole hierarchy, unfiltered, so that the starting transform is found even if its name is
    // not in the skeleton list.
    std::vector<Entry> lookup;
    GatherBelow(*rootTransform, lookup);

    // Gathering starts at the hips for a human, at the root motion transform for a generic avatar
    // that names one, and otherwise at the given root. Branches that lie beside the start are not
    // gathered.
    Transform* start = rootTransform;
    if (humanKind)
    {
        const HumanBone& hips = *EntryFor(description, names[kHips]);
        start = FindByName(lookup, hips.m_BoneName);
        if (start == nullptr)
            return Format("Transform '%s' for human bone '%s' not found", hips.m_BoneName.c_str(), hips.m_HumanName.c_str());
    }
    else if (kind == kGenericKind && !description.m_RootMotionTransformName.empty())
    {
        start = FindByName(lookup, description.m_RootMotionTransformName);
        if (start == nullptr)
            return Format("Cannot find root motion transform '%s'", description.m_RootMotionTransformName.c_str());
    }

    std::vector<std::string> filterNames;
    for (const SkeletonBone& bone : description.m_Skeleton)
        filterNames.push_back(bone.m_Name);
    const std::vector<std::string>* filter = (options & kSkeletonBonesOnly) != 0 ? &filterNames : nullptr;
    auto passes = [&](Transform& t) {
        return filter == nullptr || std::find(filter->begin(), filter->end(), std::string(t.GetGameObject().GetName())) != filter->end();
    };
    // The test is on the child, but its parent is what gets added. With Scene > Rig > Hips and a
    // filter that holds only Hips, Rig is added and Scene is not, so the hips still have a parent
    // in the list. The climb does not stop at the given root, and inserting at the front keeps
    // parents before children.
    std::vector<Entry> ancestors;
    for (Transform* child = start; Transform* parent = TransformParentPointer(*child); child = parent)
        if (passes(*child))
            ancestors.insert(ancestors.begin(), Entry{parent->GetGameObject().GetName(), parent});
    gathered = ancestors;
    GatherFiltered(*start, filter, gathered);

    if (!humanKind)
        return {};
    // Pruning keeps mapped bones and the transforms leading to them, so it cannot remove a
    // transform that the checks below look for.
    if ((options & kKeepAllTransforms) == 0)
        gathered = Prune(gathered, description);
    // Here the transforms themselves are checked: a bone can be named in the description and yet
    // be missing from the list, because the filter dropped it or it lies outside the hips' branch.
    for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
    {
        if (!IsRequiredBone(bone))
            continue;
        const HumanBone* entry = EntryFor(description, names[bone]);
        if (entry == nullptr)
            return Format("Required human bone '%s' not found", names[bone].c_str());
        if (FindByName(gathered, entry->m_BoneName) == nullptr)
            return Format("Transform '%s' for human bone '%s' not found", entry->m_BoneName.c_str(), entry->m_HumanName.c_str());
    }
    // BuildHuman gives the ID of this parent to node 0 of the human skeleton.
    const HumanBone& hips = *EntryFor(description, names[kHips]);
    Transform* hipsTransform = FindByName(gathered, hips.m_BoneName);
    if (hipsTransform != nullptr && TransformParentPointer(*hipsTransform) == nullptr)
        return Format("Hips bone '%s' must have a parent", hips.m_BoneName.c_str());
    for (int32_t bone = 0; bone < HumanTrait::kBoneCount; ++bone)
    {
        const HumanBone* entry = EntryFor(description, names[bone]);
        Transform* transform = entry != nullptr ? FindByName(gathered, entry->m_BoneName) : nullptr;
        if (transform == nullptr)
            continue;
        int32_t ancestor = kBoneParents[bone];
        // Optional bones are passed over, because they may not be mapped. Bone 9 climbs to 8 and,
        // should 8 be optional, on to 7. A bone that runs out of ancestors needs no check.
        while (ancestor >= 0 && !HumanTrait::RequiredBone(ancestor))
            ancestor = kBoneParents[ancestor];
        if (ancestor < 0)
            continue;
        const HumanBone* ancestorEntry = EntryFor(description, names[ancestor]);
        Transform* ancestorTransform = ancestorEntry != nullptr ? FindByName(gathered, ancestorEntry->m_BoneName) : nullptr;
        // Other transforms may lie between the two; only the descent itself is demanded.
        if (ancestorTransform == nullptr || !transform->IsChildOf(*ancestorTransform))
            return Format("Transform '%s' is not an ancestor of '%s'", ancestorEntry != nullptr ? ancestorEntry->m_BoneName.c_str() : "",
                          entry->m_BoneName.c_str());
    }
    return {};
}
} // namespace

std::string BuildAvatar(Avatar& avatar, GameObject& root, const AvatarBuildDescription& description, int kind, uint32_t options)
{
    std::vector<Entry> list;
    const std::string problem = Gather(root, description, kind, options, list);
    if (!problem.empty())
        return Format("AvatarBuilder '%s': %s", root.GetName(), problem.c_str());

    memory::ChainedAllocator scratch(30720);
    NameHashTable tos;
    const uint32_t n = uint32_t(list.size());
    Skeleton* skeleton = CreateSkeleton(n, 0, scratch);
    SkeletonPose* local = skeleton != nullptr ? CreateSkeletonPose(*skeleton, scratch) : nullptr;
    SkeletonPose* global = skeleton != nullptr ? CreateSkeletonPose(*skeleton, scratch) : nullptr;
    std::string result;
    if (local == nullptr || global == nullptr)
        result = Format("AvatarBuilder '%s': %s", root.GetName(), "out of memory");
    else
    {
        // Node order is list order. The parent is found by pointer, so equal names cannot confuse
        // it, and a parent that is not listed leaves -1, which makes the node a root.
        for (uint32_t j = 0; j < n; ++j)
        {
            Transform* parent = TransformParentPointer(*list[j].transform);
            int32_t parentIndex = -1;
            for (uint32_t k = 0; k < n && parent != nullptr; ++k)
                if (list[k].transform == parent)
                {
                    parentIndex = int32_t(k);
                    break;
                }
            skeleton->m_Node[j].m_ParentId = parentIndex;
            // This call also records the name, so the table given to the avatar covers every node
            // of the skeleton.
            skeleton->m_ID[j] = HashNameIntoTable(tos, list[j].name);
            // Without this flag the pose keeps the values it was created with, except where the
            // description supplies one below.
            if ((options & kUseCurrentPose) != 0)
            {
                const Transform& t = *list[j].transform;
                local->m_X[j] = {{t.GetLocalPosition().x, t.GetLocalPosition().y, t.GetLocalPosition().z, 0},
                                 {t.GetLocalRotation().x, t.GetLocalRotation().y, t.GetLocalRotation().z, t.GetLocalRotation().w},
                                 {t.GetLocalScale().x, t.GetLocalScale().y, t.GetLocalScale().z, 1}};
            }
        }
        const std::vector<SkeletonBone>& bones = description.m_Skeleton;
        // Poses from the description override the current ones. The first entry is meant for node
        // 0 and is used only if the IDs agree; the others are matched to the first node from 1 on
        // with their ID, and one without a match is ignored.
        if (bones.size() >= 2 && n >= 2)
        {
            if (skeleton->m_ID[0] == NameID(bones[0].m_Name))
                local->m_X[0] = XFormOf(bones[0].m_Position, bones[0].m_Rotation, bones[0].m_Scale);
            for (size_t j = 1; j < bones.size(); ++j)
            {
                const uint32_t id = NameID(bones[j].m_Name);
                for (uint32_t l = 1; l < n; ++l)
                    if (skeleton->m_ID[l] == id)
                    {
                        local->m_X[l] = XFormOf(bones[j].m_Position, bones[j].m_Rotation, bones[j].m_Scale);
                        break;
                    }
            }
        }
        // Has to follow the overrides, as both the human set-up and the root motion transform are
        // taken from the global pose.
        LocalToGlobalPose(*skeleton, *local, *global);
        Human* human = kind == kHumanKind ? BuildHuman(description, *skeleton, *global, list, tos, scratch) : nullptr;
        // A human kind whose human could not be built has to fail here; passed on with a null
        // human it would look the same as a generic avatar.
        AvatarConstant* constant = kind == kHumanKind && human == nullptr ? nullptr : MakeAvatarConstant(skeleton, local, human, scratch);
        if (constant == nullptr)
            result = Format("AvatarBuilder '%s': %s", root.GetName(), "out of memory");
        else
        {
            if (human != nullptr)
                MapSkeletonNodes(constant->m_HumanSkeletonIndexArray.Get(), *human->m_Skeleton, *skeleton);
            // If no node has the name's ID the index is -1, and the root motion transform stays as
            // it was made.
            constant->m_RootMotionBoneIndex = FindSkeletonNode(*skeleton, NameID(description.m_RootMotionTransformName));
            if (constant->m_RootMotionBoneIndex != -1)
                constant->m_RootMotionBoneX = global->m_X[constant->m_RootMotionBoneIndex];
            avatar.ReplaceConstant(*constant, tos);
        }
    }
    // Safe only after ReplaceConstant has made its own copy: skeleton, poses and human all lie in
    // these blocks.
    scratch.ReleaseAll();
    return result;
}

namespace
{
// A failed build is logged but still returns the avatar, which then has no constant and is not
// valid, so callers have to test IsValid. Null means only that the object could not be created.
Avatar* BuildNewAvatar(GameObject& root, const AvatarBuildDescription& description, int kind, uint32_t options)
{
    Avatar* avatar = static_cast<Avatar*>(CreateObjectOfClass(Avatar::kClassID, 0, kMemDefault, kCreateObjectDefault));
    if (avatar == nullptr)
        return nullptr;
    const std::string error = BuildAvatar(*avatar, root, description, kind, options);
    if (!error.empty())
        ErrorString(error.c_str());
    // ReplaceConstant checks the constant but does not initialise it; this call does both and
    // tells the users again.
    avatar->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return avatar;
}
} // namespace

Avatar* BuildHumanAvatar(GameObject& root, const AvatarBuildDescription& description)
{
    // Handles and the root motion name are cleared on a copy, so the caller's description is
    // untouched. The options limit the nodes to names in m_Skeleton, plus the parents that Gather
    // adds, and turn pruning off.
    AvatarBuildDescription human = description;
    human.m_Handles.clear();
    human.m_RootMotionTransformName.clear();
    return BuildNewAvatar(root, human, kHumanKind, kSkeletonBonesOnly | kKeepAllTransforms);
}

Avatar* BuildGenericAvatar(GameObject& root, const std::string& rootMotionTransformName)
{
    // Only the root motion name is filled in. An empty one makes gathering start at the root, and
    // the option has no effect on this kind, as pruning is done for humans only.
    AvatarBuildDescription generic;
    generic.m_RootMotionTransformName = rootMotionTransformName;
    return BuildNewAvatar(root, generic, kGenericKind, kKeepAllTransforms);
}
} // namespace AvatarBuilder

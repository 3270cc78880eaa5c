#pragma once

// Makes an avatar at run time from a game object's transform hierarchy: a generic skeleton of the
// transforms with a default pose and an optional root-motion node, or, from a description naming
// which transform plays which human bone, a human avatar with its muscle frames, masses and
// colliders. The input is validated first and the first problem returned as text; on success the
// new constant replaces the avatar's.

#include <cstdint>
#include <string>
#include <vector>

class Avatar;
class GameObject;

struct HumanBone
{
    std::string m_BoneName;  // the transform's name
    std::string m_HumanName; // one of the 54 human bone names
    float m_LimitMin[3] = {};
    float m_LimitMax[3] = {};
    bool m_LimitsGiven = false;
};

struct SkeletonBone
{
    std::string m_Name;
    float m_Position[3] = {};
    float m_Rotation[4] = {0, 0, 0, 1};
    float m_Scale[3] = {1, 1, 1};
};

struct HandleDescription
{
    std::string m_Name;
    std::string m_BoneName;
    float m_Position[3] = {};
    float m_Rotation[4] = {0, 0, 0, 1};
    float m_Scale[3] = {1, 1, 1};
};

struct AvatarBuildDescription
{
    std::vector<HumanBone> m_Human;
    std::vector<SkeletonBone> m_Skeleton;
    std::vector<HandleDescription> m_Handles;
    float m_ArmTwist = 0.5f, m_ForeArmTwist = 0.5f, m_UpperLegTwist = 0.5f, m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f, m_LegStretch = 0.05f, m_FeetSpacing = 0;
    std::string m_RootMotionTransformName;
};

namespace AvatarBuilder
{
constexpr int kHumanKind = 3;
constexpr int kGenericKind = 2;
// The avatar skeleton keeps every gathered transform (else only those left after pruning).
constexpr uint32_t kKeepAllTransforms = 0x1;
// The default pose starts from the transforms' current local values.
constexpr uint32_t kUseCurrentPose = 0x100;
// Only transforms named in the skeleton bone list are gathered.
constexpr uint32_t kSkeletonBonesOnly = 0x10000;

// The error text, empty on success; a failure leaves the avatar as it was.
std::string BuildAvatar(Avatar& avatar, GameObject& root, const AvatarBuildDescription& description, int kind, uint32_t options);

// The native halves of the scripts' two calls: a new avatar built from the description (human:
// kind 3, options 0x10001; generic: kind 2, 0x1, with only the root-motion name), a failure text
// logged as an error, woken as made from code and returned, built or not.
Avatar* BuildHumanAvatar(GameObject& root, const AvatarBuildDescription& description);
Avatar* BuildGenericAvatar(GameObject& root, const std::string& rootMotionTransformName);
} // namespace AvatarBuilder

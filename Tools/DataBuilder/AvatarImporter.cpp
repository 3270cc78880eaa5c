/*
 * Builds an Avatar's constant from an "avatar" description in two stages. ImportAvatarKind first
 * parses the JSON into an AvatarBuildDescription and reports malformed input at once. The rest
 * waits in an AfterFields callback, because it needs the root game object and the final local
 * poses of its hierarchy. That callback resolves the root label, fills in the skeleton's pose,
 * runs BuildAvatar and then awakens the avatar.
 */
#include "Tools/DataBuilder/AvatarImporter.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarBuilder.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Tools/DataBuilder/DataBuilder.h"

using nlohmann::json;

namespace
{
// Components before a bad one are already written when this returns false, so a caller must drop
// the target on failure, as ReadDescription does by refusing the whole description.
bool ReadVector3(const json& value, float out[3])
{
    if (!value.is_array() || value.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        if (!value[i].is_number())
            return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// The description as the builder's input; false with the reason when it is refused.
bool ReadDescription(const json& avatar, AvatarBuildDescription& out, bool& human, std::string& reason)
{
    // The refusals use the comma operator: the reason is assigned, then false is returned. "root"
    // is accepted as a key here but checked by ImportAvatarKind, which needs it as a label rather
    // than as builder input.
    if (!avatar.is_object())
        return reason = "expected an object with \"root\" and \"kind\"", false;
    for (const auto& [key, value] : avatar.items())
        if (key != "root" && key != "kind" && key != "human" && key != "skeleton" && key != "rootMotion" && key != "twists")
            return reason = "unknown key '" + key + "'", false;
    const auto kind = avatar.find("kind");
    if (kind == avatar.end() || !kind->is_string() || (*kind != "human" && *kind != "generic"))
        return reason = "\"kind\" is \"human\" or \"generic\"", false;
    human = *kind == "human";
    const auto& names = HumanTrait::BoneNames();
    // The list is optional and is read for either kind; a missing list leaves m_Human empty.
    if (auto bones = avatar.find("human"); bones != avatar.end())
    {
        if (!bones->is_array())
            return reason = "\"human\" is a list of { \"bone\", \"transform\", \"min\", \"max\" }", false;
        for (const json& entry : *bones)
        {
            HumanBone bone;
            // The order of the tests matters: entry is const, and indexing a const JSON object
            // with a missing key is undefined, so contains has to come before each lookup.
            if (!entry.is_object() || !entry.contains("bone") || !entry["bone"].is_string() || !entry.contains("transform") ||
                !entry["transform"].is_string())
                return reason = "a human bone is { \"bone\": name, \"transform\": name }", false;
            bone.m_HumanName = entry["bone"].get<std::string>();
            if (std::find(names.begin(), names.end(), bone.m_HumanName) == names.end())
                return reason = "'" + bone.m_HumanName + "' is no human bone", false;
            bone.m_BoneName = entry["transform"].get<std::string>();
            const bool hasMin = entry.contains("min"), hasMax = entry.contains("max");
            // One limit without the other is refused by hasMin != hasMax. With both absent,
            // nothing is read and m_LimitsGiven stays false, which tells given limits from omitted
            // ones.
            if (hasMin != hasMax || (hasMin && (!ReadVector3(entry["min"], bone.m_LimitMin) || !ReadVector3(entry["max"], bone.m_LimitMax))))
                return reason = "the limits of '" + bone.m_HumanName + "' are \"min\" and \"max\", three degrees each", false;
            bone.m_LimitsGiven = hasMin;
            out.m_Human.push_back(bone);
        }
    }
    if (auto skeleton = avatar.find("skeleton"); skeleton != avatar.end())
    {
        if (!skeleton->is_array())
            return reason = "\"skeleton\" is a list of transform names", false;
        for (const json& name : *skeleton)
        {
            if (!name.is_string())
                return reason = "\"skeleton\" is a list of transform names", false;
            // Only the name is known at this point; FillSkeletonPose adds position, rotation and
            // scale later.
            out.m_Skeleton.push_back({name.get<std::string>()});
        }
    }
    if (auto rootMotion = avatar.find("rootMotion"); rootMotion != avatar.end())
    {
        if (!rootMotion->is_string())
            return reason = "\"rootMotion\" is a transform name", false;
        out.m_RootMotionTransformName = rootMotion->get<std::string>();
    }
    if (auto twists = avatar.find("twists"); twists != avatar.end())
    {
        // Each key is paired with the address of the member it sets, so a new twist needs an entry
        // here and a mention in the error text. Members whose key is absent keep the value they
        // had in the description.
        const std::pair<const char*, float*> fields[] = {{"arm", &out.m_ArmTwist}, {"foreArm", &out.m_ForeArmTwist},
                                                         {"upperLeg", &out.m_UpperLegTwist}, {"leg", &out.m_LegTwist},
                                                         {"armStretch", &out.m_ArmStretch}, {"legStretch", &out.m_LegStretch},
                                                         {"feetSpacing", &out.m_FeetSpacing}};
        if (!twists->is_object())
            return reason = "\"twists\" is an object of numbers", false;
        for (const auto& [key, value] : twists->items())
        {
            // A named copy: clang before 16 cannot capture a structured binding.
            const std::string& name = key;
            auto field = std::find_if(std::begin(fields), std::end(fields), [&](const auto& f) { return name == f.first; });
            if (field == std::end(fields) || !value.is_number())
                return reason = "\"twists\" takes the numbers arm, foreArm, upperLeg, leg, armStretch, legStretch and feetSpacing", false;
            *field->second = value.get<float>();
        }
    }
    return true;
}

// The current local pose of the named transforms (all of them when none is named), as a script
// passes its skeleton.
void FillSkeletonPose(Transform& root, AvatarBuildDescription& description)
{
    std::vector<Transform*> all;
    // A std::function rather than auto, because the lambda has to call itself by name. It visits a
    // parent before its children, and children in index order.
    std::function<void(Transform&)> gather = [&](Transform& t) {
        all.push_back(&t);
        for (int i = 0; i < t.GetChildrenCount(); ++i)
            if (Transform* child = t.GetChild(i))
                gather(*child);
    };
    gather(root);
    // An empty list, whether omitted or given as [], means every transform under the root, the
    // root included. Entries are then in the gathering order.
    if (description.m_Skeleton.empty())
        for (Transform* t : all)
            description.m_Skeleton.push_back({t->GetGameObject().GetName()});
    // Matching is by exact game object name. The break makes the first transform in gathering
    // order win when several share a name. A listed name that matches nothing keeps its entry with
    // the pose it was created with.
    for (SkeletonBone& bone : description.m_Skeleton)
        for (Transform* t : all)
            if (bone.m_Name == t->GetGameObject().GetName())
            {
                const Vector3f& p = t->GetLocalPosition();
                const Quaternionf& q = t->GetLocalRotation();
                const Vector3f& s = t->GetLocalScale();
                // The braces build a complete new bone before the assignment, so reading m_Name
                // from the bone being replaced is sound. The rotation is stored in x, y, z, w
                // order.
                bone = {bone.m_Name, {p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z}};
                break;
            }
}

void ImportAvatarKind(DataBuilder& builder, Object& object, const json& value, const json&, FileBuild&, const std::string& path)
{
    const std::string at = path + ".avatar";
    AvatarBuildDescription description;
    bool human = false;
    std::string reason;
    if (!ReadDescription(value, description, human, reason))
        return builder.Error(at, reason);
    const auto root = value.find("root");
    if (root == value.end() || !root->is_string())
        return builder.Error(at, "\"root\" is the label of a game object");
    // The callback runs after this function has returned, so the description, label and error path
    // are captured by value. The builder and the avatar are held by address and must still exist
    // then. The lambda is mutable because FillSkeletonPose changes its copy of the description.
    builder.AfterFields([&builder, avatar = &static_cast<Avatar&>(object), description, human, label = root->get<std::string>(), at]() mutable {
        int32_t instanceID = 0;
        std::string error;
        if (!builder.Resolve(label, kClassGameObject, std::string(), instanceID, error))
            return builder.Error(at + ".root", error);
        GameObject* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(instanceID));
        // A label that resolves to something other than a live game object gives a null pointer
        // here and ends in the same error as a missing transform.
        Transform* transform = gameObject != nullptr ? static_cast<Transform*>(GetComponentExact(*gameObject, kClassTransform)) : nullptr;
        if (transform == nullptr)
            return builder.Error(at + ".root", "the game object has no transform");
        // Has to come before BuildAvatar, which takes the description with its pose filled in.
        FillSkeletonPose(*transform, description);
        using namespace AvatarBuilder;
        // Both kinds keep all transforms; only a human adds kSkeletonBonesOnly. An empty string
        // means success, any other text is the reason reported.
        const std::string failure = human ? BuildAvatar(*avatar, *gameObject, description, kHumanKind, kSkeletonBonesOnly | kKeepAllTransforms)
                                          : BuildAvatar(*avatar, *gameObject, description, kGenericKind, kKeepAllTransforms);
        if (!failure.empty())
            return builder.Error(at, failure);
        // Reached only after a successful build, so the avatar awakens with its constant in place.
        avatar->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    });
}

const DescriptionKind kAvatarImporterKindEntries[] = {
    {DescriptionKind::kObjects, "avatar", kClassAvatar, "only an Avatar takes an avatar description",
     "the avatar description gives the avatar's constant", ImportAvatarKind},
};
} // namespace

const DescriptionKindTable kAvatarImporterKinds = kAvatarImporterKindEntries;

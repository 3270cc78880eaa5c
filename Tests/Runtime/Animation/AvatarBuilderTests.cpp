// The avatar builder on a T-pose hierarchy of game objects: human and generic builds, the bone
// maps, limits, hands, the three options, root motion, and one case per error text.
#include "Runtime/Animation/AvatarBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
using namespace dadarir;

// Maps a fixture node index to its object's name: 0 gives "Hero", 13 gives "joint13". The scene,
// the build descriptions and the ID lookups all get their names from here, so they must keep
// agreeing; the literal joint names in the tests depend on it as well.
std::string NodeName(size_t node) { return node == 0 ? "Hero" : "joint" + std::to_string(node); }

// The fixture's T-pose as game objects "Hero", "joint1" ... under a scene root "Stage".
struct Scene
{
    // Parent of the hero, outside the fixture's nodes. It gives the hero an ancestor, which the
    // skeleton counts include, and it serves as the build root in the case where the hips have no
    // parent.
    GameObject* stage;
    // Indexed by fixture node, so transforms[HumanFixture::NodeOfBone(bone)] is that bone's
    // transform.
    std::vector<Transform*> transforms;
    // Creates the objects in fixture order. Each parent is read from the transforms already made,
    // so a node must come after its parent in the fixture; only a negative parent index hangs from
    // the stage.
    Scene()
    {
        StartObjectModelForTests();
        stage = &CreateGameObjectWithComponents("Stage", "Transform", nullptr);
        const auto& nodes = HumanFixture::TPose();
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            GameObject& object = CreateGameObjectWithComponents(NodeName(i).c_str(), "Transform", nullptr);
            Transform* transform = static_cast<Transform*>(GetComponentExact(object, kClassTransform));
            Transform* parent = nodes[i].parent < 0 ? static_cast<Transform*>(GetComponentExact(*stage, kClassTransform)) : transforms[nodes[i].parent];
            transform->SetParent(parent, false);
            // The fixture gives positions in one common space, while a transform stores an offset
            // from its parent, so the parent's position is subtracted. A child at x = 0.5 under a
            // parent at x = 0.3 gets the local x 0.2. The root node subtracts zero and keeps its
            // own position.
            const float px = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].x, py = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].y,
                        pz = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].z;
            transform->SetLocalPosition(Vector3f(nodes[i].x - px, nodes[i].y - py, nodes[i].z - pz));
            transforms.push_back(transform);
        }
    }
    ~Scene() { DestroyObjectChecked(stage); }
    GameObject& Hero() { return transforms[0]->GetGameObject(); }

    // Every body and finger bone of the fixture, and every transform's local pose.
    AvatarBuildDescription Human(bool fingers = true) const
    {
        AvatarBuildDescription description;
        const auto& nodes = HumanFixture::TPose();
        const auto& names = HumanTrait::BoneNames();
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            const int32_t bone = nodes[i].bone;
            // Turns the fixture's bone number into an index into HumanTrait::BoneNames(). Body
            // bones below 100 stay as they are, numbers from 100 start at 24 and numbers from 200
            // start at 39: 103 becomes 27 and 203 becomes 42. A negative number means the node
            // stands for no human bone.
            const int32_t script = bone < 0 ? -1 : bone < 100 ? bone : bone < 200 ? 24 + bone - 100 : 39 + bone - 200;
            // With fingers off, only indices below 24 pass, which drops both finger ranges.
            if (script >= 0 && (fingers || script < 24))
            {
                HumanBone entry;
                entry.m_BoneName = NodeName(i);
                entry.m_HumanName = names[script];
                description.m_Human.push_back(entry);
            }
            // Every node gets a skeleton bone, even one with no human bone, and exactly one in
            // node order. That makes a node index usable as a position in m_Skeleton. Only name
            // and position are filled in; the rest keeps the defaults of SkeletonBone.
            SkeletonBone skeleton;
            skeleton.m_Name = NodeName(i);
            const Vector3f& p = transforms[i]->GetLocalPosition();
            skeleton.m_Position[0] = p.x, skeleton.m_Position[1] = p.y, skeleton.m_Position[2] = p.z;
            description.m_Skeleton.push_back(skeleton);
        }
        return description;
    }
};

// Holds one build and its result for the length of a test. The avatar is created, built and
// awakened in the constructor and destroyed with this object, so references taken from Constant()
// must not outlive it.
struct Built
{
    Avatar* avatar;
    std::string error;
    // A null root means the hero. AwakeAfterLoad runs after the build whether or not it reported
    // an error, so failure cases can still ask the avatar if it is valid.
    Built(Scene& scene, const AvatarBuildDescription& description, int kind, uint32_t options, GameObject* root = nullptr)
    {
        avatar = FuzzObjects::New<Avatar>();
        error = AvatarBuilder::BuildAvatar(*avatar, root != nullptr ? *root : scene.Hero(), description, kind, options);
        avatar->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    ~Built() { FuzzObjects::Destroy(avatar); }
    // Dereferences without a check, so use it only once the build is known to have succeeded.
    const AvatarConstant& Constant() const { return *avatar->GetValidConstant(); }
    uint32_t NodeID(size_t node) const { return Constant().m_Skeleton->m_ID[FindSkeletonNode(*Constant().m_Skeleton, IDOf(NodeName(node)))]; }
    // Hashes the name with a fresh table on each call; just the returned ID matters, for
    // comparison with the IDs stored in a skeleton.
    static uint32_t IDOf(const std::string& name)
    {
        NameHashTable table;
        return HashNameIntoTable(table, name);
    }
};

// Finds the entry by human name, not by transform name. The pointer leads into m_Human, so adding
// or erasing entries can invalidate it. Callers dereference it directly and must pass a name that
// Human() produced.
HumanBone* Entry(AvatarBuildDescription& description, const std::string& humanName)
{
    for (HumanBone& bone : description.m_Human)
        if (bone.m_HumanName == humanName)
            return &bone;
    return nullptr;
}
} // namespace

TEST(AvatarBuilder, BuildsAHumanWithItsBoneMapsAndHands)
{
    Scene scene;
    Built built(scene, scene.Human(), AvatarBuilder::kHumanKind, 0x10001);
    ASSERT_EQ(built.error, "");
    ASSERT_TRUE(built.avatar->IsHuman());
    const AvatarConstant& constant = built.Constant();
    EXPECT_EQ(constant.m_Skeleton->m_Count, 32u) << "the stage, the hero and its 30 joints";
    const Human& human = *constant.m_Human;
    EXPECT_TRUE(human.m_HasLeftHand);
    EXPECT_TRUE(human.m_HasRightHand);
    // Each human bone's node carries the ID of its transform's name.
    const int32_t leftHand = built.avatar->GetHumanBoneNodeIndex(kLeftHand);
    // Stops the test before a negative index, the result for an unmapped bone, is used on m_ID.
    ASSERT_GE(leftHand, 0);
    EXPECT_EQ(human.m_Skeleton->m_ID[leftHand], Built::IDOf(NodeName(HumanFixture::NodeOfBone(kLeftHand))));
    // The same finger in two numberings: 24 + 3 for the avatar and 100 + 3 for the fixture,
    // matching the conversion in Scene::Human().
    EXPECT_EQ(human.m_Skeleton->m_ID[built.avatar->GetHumanBoneNodeIndex(24 + 3)], Built::IDOf(NodeName(HumanFixture::NodeOfBone(100 + 3))));
    EXPECT_EQ(human.m_Skeleton->m_ID[0], Built::IDOf("Hero")) << "node 0 stands for the hips' parent";
    EXPECT_EQ(built.avatar->GetTOS().at(Built::IDOf("joint20")), "joint20");
    // The reference pose is the T-pose: its body root about the fixture's, its human scale set.
    EXPECT_NEAR(human.m_Scale, HumanFixture::Hero().human->m_Scale, 1e-5f);
    EXPECT_NEAR(FootBottomHeight(human, true), 0.08f, 1e-6f);
    // The index array leads from a human skeleton node to its node in the full skeleton. Both must
    // carry the same ID, or a human pose would be applied to the wrong transform.
    for (uint32_t i = 0; i < constant.m_HumanSkeletonIndexCount; ++i)
        EXPECT_EQ(constant.m_Skeleton->m_ID[constant.m_HumanSkeletonIndexArray[i]], human.m_Skeleton->m_ID[i]) << i;
    EXPECT_EQ(constant.m_RootMotionBoneIndex, -1);

    // Without finger bones: no hands.
    Built noHands(scene, scene.Human(false), AvatarBuilder::kHumanKind, 0x10001);
    ASSERT_EQ(noHands.error, "");
    EXPECT_FALSE(noHands.Constant().m_Human->m_HasLeftHand);
    EXPECT_TRUE(noHands.Constant().m_Human->m_LeftHand.IsNull());
    EXPECT_EQ(noHands.avatar->GetHumanBoneNodeIndex(24 + 3), -1);
}

TEST(AvatarBuilder, LimitsGivenOrDefault)
{
    Scene scene;
    AvatarBuildDescription description = scene.Human();
    HumanBone& arm = *Entry(description, "LeftUpperArm");
    // Limits are given in degrees and stored in radians: -30 becomes about -0.5236 and 45 about
    // 0.7854. Index 2 is the z axis; x and y are left alone so that the test can see them replaced
    // too.
    arm.m_LimitMin[2] = -30, arm.m_LimitMax[2] = 45;
    arm.m_LimitsGiven = true;
    HumanBone& leg = *Entry(description, "LeftLowerLeg"); // zeros, not given: defaults stay
    leg.m_LimitsGiven = false;
    Built built(scene, description, AvatarBuilder::kHumanKind, 0x10001);
    ASSERT_EQ(built.error, "");
    const Skeleton& skeleton = *built.Constant().m_Human->m_Skeleton;
    // Goes from the bone to its human skeleton node, from there to the node's axes entry, and
    // returns the limit stored in it.
    auto limit = [&](int32_t bone) -> const Limit& { return skeleton.m_AxesArray[skeleton.m_Node[built.avatar->GetHumanBoneNodeIndex(bone)].m_AxesId].m_Limit; };
    EXPECT_NEAR(limit(kLeftUpperArm).m_Min.z, -30 * 0.017453292f, 1e-7f);
    EXPECT_NEAR(limit(kLeftUpperArm).m_Max.z, 45 * 0.017453292f, 1e-7f);
    EXPECT_EQ(limit(kLeftUpperArm).m_Max.x, 0) << "given limits replace all three axes";
    EXPECT_NEAR(limit(kLeftLowerLeg).m_Max.z, 80 * 0.017453292f, 1e-6f) << "the default frame's limit";
}

TEST(AvatarBuilder, OptionsChooseTransformsAndPose)
{
    Scene scene;
    GameObject& prop = CreateGameObjectWithComponents("sword", "Transform", nullptr);
    Transform* propTransform = static_cast<Transform*>(GetComponentExact(prop, kClassTransform));
    propTransform->SetParent(scene.transforms[HumanFixture::NodeOfBone(kRightHand)], false);
    propTransform->SetLocalPosition(Vector3f(0.1f, 0, 0));
    AvatarBuildDescription description = scene.Human();
    // Human() lists only the fixture's nodes, so the sword is added by hand. It is then listed in
    // both builds below, and its absence from the second comes from the cleared low option bit,
    // not from the skeleton bone list.
    description.m_Skeleton.push_back({"sword"});
    Built all(scene, description, AvatarBuilder::kHumanKind, 0x10001);
    Built pruned(scene, description, AvatarBuilder::kHumanKind, 0x10000);
    ASSERT_EQ(all.error, "");
    ASSERT_EQ(pruned.error, "");
    EXPECT_EQ(all.Constant().m_Skeleton->m_Count, 33u);
    EXPECT_EQ(pruned.Constant().m_Skeleton->m_Count, 32u) << "the sword maps no bone and has no mapped child";
    EXPECT_EQ(FindSkeletonNode(*pruned.Constant().m_Skeleton, Built::IDOf("sword")), -1);

    AvatarBuildDescription filtered = scene.Human();
    // Erasing by node index works because Human() adds one skeleton bone per node in order. A
    // generic build is used, so the human bone entries that still name the toes play no part.
    filtered.m_Skeleton.erase(filtered.m_Skeleton.begin() + HumanFixture::NodeOfBone(kLeftToes));
    Built withoutToes(scene, filtered, AvatarBuilder::kGenericKind, AvatarBuilder::kSkeletonBonesOnly);
    ASSERT_EQ(withoutToes.error, "");
    EXPECT_EQ(FindSkeletonNode(*withoutToes.Constant().m_Skeleton, Built::IDOf(NodeName(HumanFixture::NodeOfBone(kLeftToes)))), -1);

    // The current pose, or the identity.
    AvatarBuildDescription none;
    Built current(scene, none, AvatarBuilder::kGenericKind, AvatarBuilder::kKeepAllTransforms | AvatarBuilder::kUseCurrentPose);
    Built identity(scene, none, AvatarBuilder::kGenericKind, AvatarBuilder::kKeepAllTransforms);
    // The index is looked up in one skeleton and used on both poses, which relies on both builds
    // keeping the same transforms in the same order.
    const int32_t hand = FindSkeletonNode(*current.Constant().m_Skeleton, Built::IDOf(NodeName(HumanFixture::NodeOfBone(kRightHand))));
    EXPECT_NEAR(current.Constant().m_SkeletonPose->m_X[hand].t.x, 0.26f, 1e-6f);
    EXPECT_EQ(identity.Constant().m_SkeletonPose->m_X[hand].t.x, 0);
    DestroyObjectChecked(&prop);

    // One skeleton bone changes no pose entry.
    AvatarBuildDescription one;
    one.m_Skeleton.push_back({"Hero", {5, 5, 5}});
    Built single(scene, one, AvatarBuilder::kGenericKind, AvatarBuilder::kKeepAllTransforms);
    EXPECT_EQ(single.Constant().m_SkeletonPose->m_X[0].t.x, 0);
}

TEST(AvatarBuilder, GenericRootMotion)
{
    Scene scene;
    AvatarBuildDescription description = scene.Human();
    // Leaves the skeleton bones in place and drops the human mapping, so the root motion node can
    // come only from the transform name set next.
    description.m_Human.clear();
    description.m_RootMotionTransformName = "joint1";
    Built built(scene, description, AvatarBuilder::kGenericKind, 0x1);
    ASSERT_EQ(built.error, "");
    EXPECT_TRUE(built.avatar->IsValid());
    EXPECT_FALSE(built.avatar->IsHuman());
    const AvatarConstant& constant = built.Constant();
    ASSERT_GE(constant.m_RootMotionBoneIndex, 0);
    EXPECT_EQ(constant.m_Skeleton->m_ID[constant.m_RootMotionBoneIndex], Built::IDOf("joint1"));
    EXPECT_EQ(constant.m_Skeleton->m_Count, 32u) << "joint1 and below, with its ancestors Hero and Stage";
}

TEST(AvatarBuilder, OneErrorTextPerProblem)
{
    Scene scene;
    struct Case
    {
        // Applied to a fresh full description on each pass, so no case sees another's damage.
        std::function<void(AvatarBuildDescription&)> change;
        int kind;
        std::string error;
        // Cases that leave this out get false and build from the hero.
        bool atStageRoot;
    };
    const std::string joint = NodeName(HumanFixture::NodeOfBone(kLeftHand));
    // Each entry breaks one rule. The first erases by position, so it relies on LeftUpperLeg being
    // the second human entry; the others redirect one name. Jaw, for example, is pointed at
    // joint13, which Head already uses, and the text names both bones.
    const Case cases[] = {
        {[](AvatarBuildDescription& d) { d.m_Human.erase(d.m_Human.begin() + 1); }, 3, "Required human bone 'LeftUpperLeg' not found"},
        {[](AvatarBuildDescription& d) { Entry(d, "Jaw")->m_BoneName = "joint13"; }, 3,
         "Found duplicate transform 'joint13' for human bone 'Jaw' and 'Head'"},
        {[](AvatarBuildDescription& d) { Entry(d, "Spine")->m_BoneName = "nowhere"; }, 3, "Transform 'nowhere' for human bone 'Spine' not found"},
        {[](AvatarBuildDescription& d) { d.m_RootMotionTransformName = "nowhere"; }, 2, "Cannot find root motion transform 'nowhere'"},
        {[](AvatarBuildDescription& d) { Entry(d, "Hips")->m_BoneName = "Stage"; }, 3, "Hips bone 'Stage' must have a parent", true},
        {[&](AvatarBuildDescription& d) { Entry(d, "Left Index Proximal")->m_BoneName = "joint28"; }, 3,
         "Transform '" + joint + "' is not an ancestor of 'joint28'"},
    };
    for (const Case& c : cases)
    {
        AvatarBuildDescription description = scene.Human();
        // Two bones naming one transform is the duplicate error of the Jaw case. The right finger
        // is therefore moved to joint21 first, leaving joint28 to the left finger alone, so that
        // the ancestor check is what fails.
        if (c.kind == 3 && c.error.find("joint28") != std::string::npos)
            Entry(description, "Right Index Proximal")->m_BoneName = "joint21";
        c.change(description);
        // At the stage the name filter is off: the stage is in no skeleton bone list.
        Built built(scene, description, c.kind, c.kind == 3 && !c.atStageRoot ? 0x10001 : 0x1, c.atStageRoot ? scene.stage : nullptr);
        // The error text starts with the name of the object passed as build root, so the expected
        // prefix changes with it.
        const std::string root = c.atStageRoot ? "Stage" : "Hero";
        EXPECT_EQ(built.error, "AvatarBuilder '" + root + "': " + c.error);
        EXPECT_FALSE(built.avatar->IsValid()) << "left as it was";
    }
}

TEST(AvatarBuilder, TheScriptCallsMakeANewAvatarAndLogTheirFailure)
{
    Scene scene;
    // The returned avatar belongs to the caller, so each one made in this test is destroyed by
    // hand.
    Avatar* human = AvatarBuilder::BuildHumanAvatar(scene.Hero(), scene.Human());
    ASSERT_NE(human, nullptr);
    EXPECT_TRUE(human->IsHuman());
    FuzzObjects::Destroy(human);

    // Created before the failing call so that the message is captured. This entry point returns an
    // avatar instead of an error text, leaving the log as the place to check the reason.
    ConsoleOutput output;
    Avatar* generic = AvatarBuilder::BuildGenericAvatar(scene.Hero(), "tail");
    ASSERT_NE(generic, nullptr);
    EXPECT_FALSE(generic->IsValid()) << "returned all the same";
    EXPECT_TRUE(output.Contains("AvatarBuilder 'Hero': Cannot find root motion transform 'tail'")) << output.Text();
    FuzzObjects::Destroy(generic);
    Avatar* plain = AvatarBuilder::BuildGenericAvatar(scene.Hero(), "");
    EXPECT_TRUE(plain->IsValid());
    EXPECT_EQ(plain->GetValidConstant()->m_RootMotionBoneIndex, -1);
    FuzzObjects::Destroy(plain);
}

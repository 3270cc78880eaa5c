// The Animator component: its stored form, binding the avatar's skeleton to the transforms below
// it, the runtime records made from the avatar and the controller (and where making stops), the
// clip warnings, layer masks, the "modified" messages of its assets, and its root following the
// transform.
#include "Runtime/Animation/Animator.h"

#include <gtest/gtest.h>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/AnimatorFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Misc/MutualLinkList.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
using AnimatorFixture::AnimatorScene;
using AnimatorFixture::MakeClip;
using AnimatorFixture::NameID;
using namespace dadarir;
using namespace RecordTransferTest;

// Lists the bound transforms in binding order, separated by spaces, so one string comparison
// checks both the order and the choice between equal names. Each ID must still resolve to a live
// Transform, because the lookup result is used without a check.
std::string BoundNames(const Animator& animator)
{
    std::string names;
    for (int32_t id : animator.GetBoundTransforms())
    {
        const Transform* transform = FindObjectByInstanceIDAs<Transform>(id);
        std::string path = transform->GetGameObject().GetName();
        // Only a parent that has a parent of its own is shown, and only one level of it. "leg"
        // below "hips" below "Hero" becomes "hips/leg", while "hips" stays plain because "Hero" is
        // the top. The first entry, the animator's own transform, gets no prefix.
        if (const Transform* parent = transform->GetParent(); parent != nullptr && parent->GetParent() != nullptr && id != animator.GetBoundTransforms()[0])
            path = std::string(parent->GetGameObject().GetName()) + "/" + path;
        names += (names.empty() ? "" : " ") + path;
    }
    return names;
}
} // namespace

TEST(Animator, StoredFormIsTheBehaviourThenTwoReferencesAnIntAndTwoBytes)
{
    StartObjectModelForTests();
    Animator* animator = FuzzObjects::New<Animator>();
    // The defaults checked next (1, on, off) are the opposite of what the stored bytes hold (0,
    // off, on), so a field that the read skipped would keep its default and fail the later checks.
    animator->Reset();
    EXPECT_EQ(animator->GetCullingMode(), 1);
    EXPECT_TRUE(animator->GetApplyRootMotion());
    EXPECT_FALSE(animator->GetAnimatePhysics());
    // No game object, enabled; no avatar, no controller; culling 0, root motion off, physics on.
    const Layout stored = Layout().I32(0).I32(0).U8(1).Align().I32(0).I32(0).I32(0).I32(0).I32(0).U8(0).U8(1).Align();
    // The returned count must equal the whole layout, padding included: fewer would mean that a
    // trailing field was never read.
    EXPECT_EQ(Read(stored.bytes, *animator), stored.bytes.size());
    EXPECT_EQ(animator->GetCullingMode(), 0);
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_TRUE(animator->GetAnimatePhysics());
    // Writing must give the same bytes back, so the read and write sides agree on field order and
    // on where the padding goes.
    EXPECT_EQ(Write(*animator), stored.bytes);
    const std::string tree = DescribeTypeTree(*animator, sizeof(Animator));
    // 31 is the sum of the field sizes without padding: 8 for the game object reference, 1 for
    // enabled, 8 for each asset reference, 4 for the culling mode and 1 for each of the two bools.
    EXPECT_NE(tree.find("Animator Base 31 0x8000\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  PPtr<Avatar> m_Avatar 8 0x0\n    SInt32 m_FileID 4 0x1\n    SInt32 m_PathID 4 0x1\n"
                        "  PPtr<AnimatorController> m_Controller 8 0x0\n    SInt32 m_FileID 4 0x1\n    SInt32 m_PathID 4 0x1\n"
                        "  int m_CullingMode 4 0x0\n  bool m_ApplyRootMotion 1 0x0\n  bool m_AnimatePhysics 1 0x4000\n"),
              std::string::npos)
        << tree;
    FuzzObjects::Destroy(animator);
}

TEST(Animator, BindsDepthFirstTheFirstOfTwoNamesAndReportsMissingAndUnnamedNodes)
{
    {
        AnimatorScene scene;
        Avatar* avatar = scene.BuildAvatar();
        ASSERT_NE(avatar, nullptr);
        // The capture has to exist before AddAnimator, since binding already happens inside that
        // call.
        ConsoleOutput console;
        Animator* animator = scene.AddAnimator(avatar, scene.Controller({scene.HipsClip()}));
        EXPECT_TRUE(animator->IsInitialized());
        // Each node's transform by name; "leg" twice in the hierarchy: the one below "hips", met
        // first depth first, for both nodes of that name.
        EXPECT_EQ(BoundNames(*animator), "Hero hips hips/leg arm hips/leg tail");
        // The two lists run in parallel: entry i of one is the skeleton node that drives entry i
        // of the other. Entry 0 is the root node.
        EXPECT_EQ(animator->GetBoundNodeIndices().size(), animator->GetBoundTransforms().size());
        EXPECT_EQ(animator->GetBoundNodeIndices()[0], 0);
        EXPECT_FALSE(console.Contains("cannot find"));
    }
    {
        // A node whose transform went before binding stays unbound, with a log line.
        AnimatorScene scene;
        Avatar* avatar = scene.BuildAvatar();
        // The avatar is built first, so its skeleton still has a node for "tail" when the
        // transform is gone. Destroying it earlier would leave nothing to report as missing.
        DestroyObjectChecked(&scene.Find("tail")->GetGameObject());
        ConsoleOutput console;
        Animator* animator = scene.AddAnimator(avatar, scene.Controller({scene.HipsClip()}));
        EXPECT_TRUE(console.Contains("[dadarir]: BindSkeleton: cannot find Transform 'tail'")) << console.Text();
        EXPECT_TRUE(animator->IsInitialized());
        // The missing node takes no entry at all, so the list shrinks from six to five. A position
        // in this list is therefore not a node index; the parallel index list gives that.
        EXPECT_EQ(BoundNames(*animator), "Hero hips hips/leg arm hips/leg");
    }
    {
        // A node whose name the avatar does not hold fails the binding: nothing is made.
        AnimatorScene scene;
        Avatar* named = scene.BuildAvatar();
        Avatar* avatar = scene.Keep(FuzzObjects::New<Avatar>());
        // The second avatar gets the same constant with an empty name table. It still counts as
        // valid, so the failure below comes from looking up the node names and not from rejecting
        // the avatar beforehand.
        avatar->ReplaceConstant(const_cast<AvatarConstant&>(*named->GetValidConstant()), NameHashTable());
        ASSERT_TRUE(avatar->IsValid());
        ConsoleOutput console;
        Animator* animator = scene.AddAnimator(avatar, scene.Controller({scene.HipsClip()}));
        EXPECT_TRUE(console.Contains("Binding Skeleton to Avatar failed")) << console.Text();
        EXPECT_FALSE(animator->IsInitialized());
        // Unlike a missing controller, which still leaves evaluation records behind, a failed
        // skeleton binding leaves none.
        EXPECT_EQ(animator->GetEvaluationMemory(), nullptr);
        EXPECT_TRUE(animator->GetBoundTransforms().empty());
    }
}

TEST(Animator, RuntimeStateStopsWithoutAvatarOrControllerAndWarnsOfUnplayableClips)
{
    AnimatorScene scene;
    Avatar* avatar = scene.BuildAvatar();
    AnimatorController* controller = scene.Controller({scene.HipsClip()});
    // No avatar: nothing made.
    Animator* animator = scene.AddAnimator(nullptr, controller);
    EXPECT_FALSE(animator->CreateRuntimeState());
    EXPECT_EQ(animator->GetEvaluationInput(), nullptr);
    EXPECT_FALSE(animator->IsInManager()) << "no avatar reference";
    // No controller: the evaluation records are made, the animator is not initialized.
    animator->SetRuntimeAnimatorController(nullptr);
    // The controller was cleared first, so this setter binds with an avatar alone; in the other
    // order the avatar would meet a controller and initialize fully. The setters rebuild at once,
    // which is why no CreateRuntimeState call follows.
    animator->SetAvatar(avatar);
    EXPECT_NE(animator->GetEvaluationInput(), nullptr);
    EXPECT_NE(animator->GetEvaluationMemory(), nullptr);
    EXPECT_FALSE(animator->IsInitialized());
    EXPECT_FALSE(animator->IsInManager());
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_TRUE(animator->IsInManager());
    // With physics animation off, the animator is in the list of the normal frame passes, and it
    // is the first entry there.
    EXPECT_EQ(GetAnimatorManagerPtr()->GetAnimators()[0], animator);

    // A clip that cannot be played warns by name and binds nothing; a human clip on this generic
    // avatar warns too.
    AnimationClip* empty = scene.Keep(FuzzObjects::New<AnimationClip>());
    empty->SetName("nothing");
    AnimationClip* human = scene.HipsClip();
    human->SetName("humanStep");
    human->SetAnimationType(AnimationClip::kHumanType);
    ConsoleOutput console;
    animator->SetRuntimeAnimatorController(scene.Controller({empty, human}));
    EXPECT_TRUE(console.Contains("Animatorcontroller failed to load AnimationClip nothing")) << console.Text();
    EXPECT_TRUE(console.Contains("Generic Animator [Hero] has a human AnimationClip [humanStep] that cannot be applied on non-human Animator"))
        << console.Text();
    EXPECT_TRUE(animator->IsInitialized());
    // The unplayable clip keeps its leaf with a null clip pointer, so the human clip stays at
    // index 1 as in the controller's list. Code that walks the table has to expect null entries.
    EXPECT_EQ(animator->GetLayerLeafCount(0), 2u);
    EXPECT_EQ(animator->GetLayerClipTable()->m_Layers[0].m_Clips[0].m_Clip, nullptr);
    EXPECT_NE(animator->GetLayerClipTable()->m_Layers[0].m_Clips[1].m_Clip, nullptr);

    // Quiet while warnings are off.
    animator->SetLogWarnings(false);
    // A new capture is needed because the first one already holds the warnings of the earlier
    // binding. The same controller is then bound again, so only the setting differs.
    ConsoleOutput quiet;
    animator->CreateRuntimeState();
    EXPECT_FALSE(quiet.Contains("Animatorcontroller failed")) << quiet.Text();
}

TEST(Animator, CurvesBindToTheirNodeAndChannelAndTheMemoryIsOneBlock)
{
    AnimatorScene scene;
    // The last two curves each have a single fault: "nowhere" pairs a good attribute with an
    // unknown path, and "arm" pairs a good path with an unknown attribute.
    AnimationClip* clip = scene.Keep(MakeClip("mixed", {{"hips", kPositionXValueName + 1, {0, 1}},
                                                       {"tail", kPositionXValueName + 6, {0, 1}},
                                                       {"nowhere", kPositionXValueName, {0, 1}},
                                                       {"arm", 10, {0, 1}}}));
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({clip}));
    ASSERT_TRUE(animator->IsInitialized());
    const Skeleton& skeleton = *animator->GetAvatarConstant()->m_Skeleton;
    // The table is indexed by layer and then by clip, and the bindings keep the order of the
    // curves given to MakeClip.
    const ClipMemory* memory = animator->GetLayerClipMemoryTable()->m_Layers[0].m_Memories[0];
    ASSERT_NE(memory, nullptr);
    const CurveBinding* bindings = memory->m_CurveMemory->m_Bindings;
    // PositionY is channel 1, QuaternionW 7; a path outside the skeleton and an attribute that is
    // no transform channel stay unbound.
    EXPECT_EQ(bindings[0].m_NodeIndex, FindSkeletonNode(skeleton, NameID("hips")));
    EXPECT_EQ(bindings[0].m_Channel, 1);
    EXPECT_EQ(bindings[1].m_NodeIndex, FindSkeletonNode(skeleton, NameID("tail")));
    // The attribute offset 6 becomes channel 7 while offset 1 stays channel 1, so a channel is not
    // simply the distance from kPositionXValueName.
    EXPECT_EQ(bindings[1].m_Channel, 7);
    for (int unbound : {2, 3})
    {
        // Node and channel are cleared together. "arm" is a real node, yet its binding holds -1
        // for the node as well because its attribute has no channel.
        EXPECT_EQ(bindings[unbound].m_NodeIndex, -1) << unbound;
        EXPECT_EQ(bindings[unbound].m_Channel, -1) << unbound;
    }
    // The evaluation memory is one block holding its controller memory; the record made at binding
    // only owns.
    const auto* block = reinterpret_cast<const uint8_t*>(animator->GetEvaluationMemory());
    const auto* controllerMemory = reinterpret_cast<const uint8_t*>(animator->GetControllerMemory());
    EXPECT_GT(animator->GetEvaluationMemorySize(), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    // Strictly greater, because the evaluation record itself sits at the start of the block. With
    // the upper bound below, this shows that the controller memory starts inside the block and is
    // no allocation of its own.
    EXPECT_GT(controllerMemory, block);
    EXPECT_LT(controllerMemory, block + animator->GetEvaluationMemorySize());
}

TEST(Animator, LayerMasksHoldNodeIndicesAndAFullMaskIsDropped)
{
    AnimatorScene scene;
    Avatar* avatar = scene.BuildAvatar();
    const Skeleton& skeleton = *avatar->GetValidConstant()->m_Skeleton;
    std::vector<SkeletonMaskElement> full;
    // The root is written as ID 0 in the first element, and the other nodes go by their skeleton
    // ID, each at weight 1.
    for (uint32_t n = 0; n < skeleton.m_Count; ++n)
        full.push_back({n == 0 ? 0 : skeleton.m_ID[n], 1});
    // The same nodes with only the last weight lowered to 0.5: the mask must now be kept, so
    // covering every node is not enough for dropping it.
    std::vector<SkeletonMaskElement> fullButLight = full;
    fullButLight.back().m_Weight = 0.5f;
    // The root only as the first element; an ID the skeleton lacks is dropped.
    const std::vector<SkeletonMaskElement> partial = {{0, 1}, {NameID("arm"), 0.25f}, {0xDEAD, 1}, {0, 1}};
    // Each of the four masks makes its own layer, so the index into m_LayerSkeletonMask below is
    // the position in this list.
    Animator* animator = scene.AddAnimator(avatar, scene.Controller({scene.HipsClip()}, {full, fullButLight, partial, {}}));
    ASSERT_TRUE(animator->IsInitialized());
    const ControllerMemory& memory = *animator->GetControllerMemory();
    EXPECT_EQ(memory.m_LayerSkeletonMask[0].Get(), nullptr) << "every node at full weight is no mask";
    ASSERT_NE(memory.m_LayerSkeletonMask[1].Get(), nullptr);
    EXPECT_EQ(memory.m_LayerSkeletonMask[1]->m_Count, skeleton.m_Count);
    const SkeletonMask* mask = memory.m_LayerSkeletonMask[2].Get();
    ASSERT_NE(mask, nullptr);
    // Of the four elements, the first becomes node 0 and "arm" its own node. 0xDEAD matches
    // nothing, and the second ID 0 is not in first place, so two remain, packed without gaps.
    ASSERT_EQ(mask->m_Count, 2u);
    EXPECT_EQ(mask->m_Data[0].m_Index, 0u);
    EXPECT_EQ(int32_t(mask->m_Data[1].m_Index), FindSkeletonNode(skeleton, NameID("arm")));
    EXPECT_EQ(mask->m_Data[1].m_Weight, 0.25f);
    // An empty mask list also ends as null, so a null mask means that the layer is not restricted,
    // whether nothing or everything was listed.
    EXPECT_EQ(memory.m_LayerSkeletonMask[3].Get(), nullptr);
}

TEST(Animator, ModifiedAssetsDropTheRecordsAndTheRootFollowsTheTransform)
{
    AnimatorScene scene;
    Avatar* avatar = scene.BuildAvatar();
    AnimatorController* controller = scene.Controller({scene.HipsClip()});
    Animator* animator = scene.AddAnimator(avatar, controller);
    ASSERT_TRUE(animator->IsInitialized());

    Transform* root = AnimatorScene::TransformOf(*scene.hero);
    // No update runs between the setter and the checks: moving the transform writes the root in
    // the evaluation memory directly.
    root->SetPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(animator->GetEvaluationMemory()->m_AvatarX.t.x, 1);
    EXPECT_EQ(animator->GetEvaluationMemory()->m_AvatarX.t.z, 3);
    EXPECT_EQ(animator->GetEvaluationMemory()->m_AvatarX.t.w, 0);
    root->SetRotation(Quaternionf(0, 1, 0, 0));
    EXPECT_NEAR(animator->GetEvaluationMemory()->m_AvatarX.q.y, 1, 1e-6);

    for (MutualLinkList* users : {&controller->GetUsers(), &avatar->GetUsers()})
    {
        // Each round needs fresh records, since the previous message dropped them. Without this
        // the second round would pass even if the avatar's message did nothing.
        ASSERT_TRUE(animator->CreateRuntimeState());
        users->SendMessageToAll(users == &avatar->GetUsers() ? kOnDidModifyAvatar : kOnDidModifyAnimatorController);
        EXPECT_FALSE(animator->IsInitialized());
        EXPECT_EQ(animator->GetEvaluationInput(), nullptr);
        // Membership depends on the references and not on the records: both assets are still set
        // here, whereas an animator without a controller leaves the manager.
        EXPECT_TRUE(animator->IsInManager()) << "rebuilt by the next frame update";
    }
    // Gone assets: no user is left behind on either side.
    ASSERT_TRUE(animator->CreateRuntimeState());
    FuzzObjects::Destroy(controller);
    // The controller is already destroyed, so its pointer must leave the scene's list before the
    // scene cleans up. The erase relies on the controller being in that list.
    scene.made.erase(std::find(scene.made.begin(), scene.made.end(), controller));
    EXPECT_FALSE(animator->IsInitialized());
    // The avatar is still there, but the controller reference no longer resolves, so making the
    // records stops as it does without a controller.
    EXPECT_FALSE(animator->CreateRuntimeState());
}

// The records live in the animator's own blocks: every binding, a failed one included, gives
// back what the last one made, so rebinding does not grow the animator's memory.
TEST(Animator, EachBindingGivesBackTheRecordsOfTheLast)
{
    AnimatorScene scene;
    AnimatorController* controller = scene.Controller({scene.HipsClip(), scene.HipsClip()}, {{}, {}});
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), controller);
    ASSERT_TRUE(animator->IsInitialized());
    const MemoryLabel label = animator->GetMemoryLabel();
    // The baseline is taken while fully bound; every later binding of the same assets must come
    // back to exactly this figure.
    const size_t bound = GetUsedBytesOfLabel(label);
    const size_t records = animator->GetEvaluationMemorySize();
    for (int i = 0; i < 3; ++i)
    {
        animator->ClearRuntimeState();
        // The evaluation block is only part of what is freed, hence "at most": with 1000 bytes
        // bound and a block of 600, no more than 400 may remain. Adding on the left avoids an
        // unsigned subtraction that could wrap.
        EXPECT_LE(GetUsedBytesOfLabel(label) + records, bound) << i;
        ASSERT_TRUE(animator->CreateRuntimeState());
        EXPECT_EQ(GetUsedBytesOfLabel(label), bound) << i;
    }
    // Without a controller the binding stops after the evaluation records; the next one frees them.
    animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator->IsInitialized());
    animator->SetRuntimeAnimatorController(controller);
    ASSERT_TRUE(animator->IsInitialized());
    // If the records of the stopped binding had been kept, the use would now lie above the
    // baseline by their size.
    EXPECT_EQ(GetUsedBytesOfLabel(label), bound);
}

TEST(Animator, ReferencesResolveOnlyToTheirClassAndTheFuzzCorpusReadsStably)
{
    AnimatorScene scene;
    Avatar* avatar = scene.BuildAvatar();
    AnimatorController* controller = scene.Controller({scene.HipsClip()});
    Animator* animator = scene.Keep(FuzzObjects::New<Animator>());
    // In memory the references are bare instance IDs: the avatar's names the controller, the
    // controller's the avatar.
    const Layout crossed = Layout().I32(0).I32(0).U8(1).Align().I32(controller->GetInstanceID()).I32(0).I32(avatar->GetInstanceID()).I32(0).I32(1).U8(1).U8(0).Align();
    ASSERT_EQ(Read(crossed.bytes, *animator), crossed.bytes.size());
    // The read keeps the ID whatever class it names; the class is checked when the reference is
    // resolved. This check makes sure that the null results below come from the wrong class and
    // not from an ID that was never read.
    ASSERT_EQ(animator->GetAvatarInstanceID(), controller->GetInstanceID());
    {
        ConsoleOutput console;
        EXPECT_EQ(animator->GetAvatar(), nullptr);
        EXPECT_EQ(animator->GetRuntimeAnimatorController(), nullptr);
    }
    const Layout straight = Layout().I32(0).I32(0).U8(1).Align().I32(avatar->GetInstanceID()).I32(0).I32(controller->GetInstanceID()).I32(0).I32(1).U8(1).U8(0).Align();
    // The same animator is read again, so the earlier null results must not stick once the IDs
    // name objects of the right class.
    ASSERT_EQ(Read(straight.bytes, *animator), straight.bytes.size());
    EXPECT_EQ(animator->GetAvatar(), avatar);
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), controller);

    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("animator_read", &AnimatorFuzz::FuzzAnimatorRead);
    // Without this minimum an empty corpus would pass unnoticed, and the mutation run below would
    // have nothing to start from.
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &AnimatorFuzz::FuzzAnimatorRead, 95, 500);
}

TEST(Animator, AGenericClipOnHumanBonesWarnsAndAnAdditiveLayerKeepsItsReferencePose)
{
    AnimatorScene scene;
    AnimatorFixture::HumanHero human;
    ASSERT_NE(human.avatar, nullptr);
    // "joint1" is the hips: a human bone.
    AnimationClip* generic = scene.Keep(MakeClip("sway", {{"joint1", kPositionXValueName, {3, 4}}}));
    generic->SetName("sway");
    {
        ConsoleOutput console;
        // The third argument puts the animator on the human hierarchy instead of the scene's own
        // generic hero.
        Animator* animator = scene.AddAnimator(human.avatar, scene.Controller({generic}), human.hero);
        EXPECT_TRUE(animator->IsInitialized());
        // The text is matched as a substring, so the comma and the two spaces after the clip name
        // have to stay exactly as the animator logs them.
        EXPECT_TRUE(console.Contains("Human Animator [Hero], has a generic AnimationClip [sway],  with animation on human transforms, animation on those "
                                     "transforms will be discarded"))
            << console.Text();
    }
    // On a generic avatar, an additive layer's clip memory holds the pose at the clip's start.
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.Keep(MakeClip("reach", {{"hips", kPositionXValueName, {3, 4}}}))},
                                                                                 {{}, {}}, {kLayerOverride, kLayerAdditive}));
    ASSERT_TRUE(animator->IsInitialized());
    const ClipMemory* overriding = animator->GetLayerClipMemoryTable()->m_Layers[0].m_Memories[0];
    // Both layers play the same clip, so the layer's blending mode alone decides whether a
    // reference pose is made.
    const ClipMemory* additive = animator->GetLayerClipMemoryTable()->m_Layers[1].m_Memories[0];
    EXPECT_EQ(overriding->m_ReferenceSkeletonPose, nullptr);
    ASSERT_NE(additive->m_ReferenceSkeletonPose, nullptr);
    const int32_t hips = FindSkeletonNode(*animator->GetAvatarConstant()->m_Skeleton, NameID("hips"));
    // The clip runs from 3 to 4, so a value of 3 shows that the pose was taken at the start and
    // not at the end. The pose is indexed by skeleton node, not by curve.
    EXPECT_NEAR(additive->m_ReferenceSkeletonPose->m_X[hips].t.x, 3, 1e-5);
}

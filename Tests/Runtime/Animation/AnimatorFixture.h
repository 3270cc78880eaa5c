/*
 * Builds small animated scenes in code and hands back raw object pointers for a test to drive.
 * Curve lists become clips, clips become a controller, and an avatar is read off the transform
 * hierarchy; an animator component then ties avatar and controller together. The hierarchy has to
 * exist before the avatar is built from it. The scene owns what goes through its keeping list and
 * destroys it after the hero, so an animator goes before the assets it refers to. The humanoid
 * hero follows the same order with an avatar of its own, and the worker scope swaps the global job
 * scheduler around any of this.
 */
#pragma once

// An animated hierarchy made in code for the animator's tests: "Hero" with "hips" (and "leg" below
// it), "arm" (with a second "leg" below it) and "tail"; a generic avatar built from it, a clip
// moving "hips" along x from 0 to 1 in a second, and a controller of one layer whose one state
// plays that clip (further layers and masks on request).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarBuilder.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/NameHashTable.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace AnimatorFixture
{
using namespace dadarir;

// The table exists only because the hashing function wants one to enter the name in. It is dropped
// on return, so the ID comes back but the name cannot be looked up from it later.
inline uint32_t NameID(const std::string& name)
{
    NameHashTable table;
    return HashNameIntoTable(table, name);
}

// A generic clip of dense curves at one frame per second, each driving channel value name
// (kPositionXValueName + k) of the node named path.
struct CurveSpec
{
    // Hashed as it stands into the binding's ID, so it has to be spelled as the avatar's paths
    // are, such as "hips" or "hips/leg".
    std::string path;
    uint32_t valueName;
    // At least one sample is needed, since the first and last are read, and no fewer than the
    // first curve has, since that one sets the frame count for them all.
    std::vector<float> samples;
};

// Fills a muscle clip by hand and wraps it in an AnimationClip. The caller owns the result, which
// AnimatorScene::Keep can take over. The optional tweak gets the finished constant just before the
// clip takes it, so it can override anything set here.
inline AnimationClip* MakeClip(const char* name, const std::vector<CurveSpec>& curves, const std::function<void(ClipMuscleConstant&)>& tweak = {})
{
    auto muscle = std::make_unique<ClipMuscleConstant>();
    DenseClip& dense = muscle->m_DenseClip;
    const size_t frames = curves.empty() ? 0 : curves[0].samples.size();
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = uint32_t(curves.size());
    dense.m_SampleRate = 1;
    // Samples are stored frame by frame, not curve by curve: curves {0, 1} and {0.25, 0.75} become
    // 0, 0.25, 1, 0.75. Swapping the two loops would mix up the curves' values.
    for (size_t f = 0; f < frames; ++f)
        for (const CurveSpec& curve : curves)
            dense.m_SampleArray.push_back(curve.samples[f]);
    // With -1 throughout, no entry of the index array points at one of the curves below; they are
    // reached through the value bindings alone.
    std::fill(muscle->m_IndexArray, muscle->m_IndexArray + ClipMuscleConstant::kIndexCount, -1);
    for (uint32_t i = 0; i < curves.size(); ++i)
    {
        // The binding's index is the curve's column within a frame, so bindings have to be added
        // in the same order as the samples above.
        ValueConstant binding;
        binding.m_ID = NameID(curves[i].path);
        binding.m_TypeID = ValueNameID(curves[i].valueName);
        binding.m_Type = kFloatType;
        binding.m_Index = i;
        muscle->m_ValueArray.push_back(binding);
        // The value at the clip's start and at its end: 0 and 1 for the samples {0, 1}.
        muscle->m_ValueArrayDelta.push_back({curves[i].samples.front(), curves[i].samples.back()});
    }
    muscle->m_StartTime = 0;
    // At one frame per second the last of n samples lies at n - 1 seconds, so two samples last 1
    // s. A clip of one sample or none also gets 1 s, which keeps its length from being zero.
    muscle->m_StopTime = frames > 1 ? float(frames - 1) : 1.0f;
    if (tweak)
        tweak(*muscle);
    AnimationClip* clip = FuzzObjects::New<AnimationClip>();
    clip->SetName(name);
    clip->SetMuscleClip(std::move(muscle));
    return clip;
}

// Owns the hierarchy and the objects in made. Tests derive from it or use it directly, and it has
// to outlive the pointers it gives out.
struct AnimatorScene
{
    // A test that destroys the hero itself has to set this to null, or the destructor destroys it
    // again.
    GameObject* hero;
    // Objects to destroy with the scene, in the order they were made. Adding one twice would
    // destroy it twice.
    std::vector<Object*> made;

    // The object model has to be running before the first game object is created. The two nodes
    // named "leg" differ only by their parents, which lets tests tell a lookup by path from one by
    // name.
    explicit AnimatorScene(const char* heroName = "Hero")
    {
        StartObjectModelForTests();
        hero = &CreateGameObjectWithComponents(heroName, "Transform", nullptr);
        Transform* hips = Child(*hero, "hips");
        Child(hips->GetGameObject(), "leg");
        Transform* arm = Child(*hero, "arm");
        Child(arm->GetGameObject(), "leg");
        Child(*hero, "tail");
    }
    ~AnimatorScene()
    {
        // The hero goes first because its animator refers to the avatar and controller. The rest
        // goes in reverse order, so a controller is destroyed before the clips that were kept
        // ahead of it.
        if (hero != nullptr)
            DestroyObjectChecked(hero);
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            FuzzObjects::Destroy(*it);
    }
    static Transform* TransformOf(GameObject& object) { return GetComponent<Transform>(object); }
    Transform* Child(GameObject& parent, const char* name)
    {
        GameObject& object = CreateGameObjectWithComponents(name, "Transform", nullptr);
        Transform* transform = TransformOf(object);
        transform->SetParent(TransformOf(parent), false);
        return transform;
    }
    // The transform at path ("hips/leg") below the hero.
    Transform* Find(const std::string& path) const
    {
        // Goes down one name at a time and takes the first child that matches. For "hips/leg" the
        // first round reads "hips" and moves from to 5, the second reads "leg" and ends at the
        // missing slash. A name that is not found gives null, and the hero itself is never the
        // result of a name.
        Transform* at = TransformOf(*hero);
        size_t from = 0;
        while (at != nullptr && from <= path.size())
        {
            const size_t slash = path.find('/', from);
            const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            Transform* next = nullptr;
            for (int i = 0; i < at->GetChildrenCount() && next == nullptr; ++i)
                if (part == at->GetChild(i)->GetGameObject().GetName())
                    next = at->GetChild(i);
            at = next;
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        return at;
    }

    // Reads the hierarchy as it is at the time of the call, so nodes added later are not part of
    // this avatar. A second call makes a second avatar, also kept.
    Avatar* BuildAvatar()
    {
        Avatar* avatar = AvatarBuilder::BuildGenericAvatar(*hero, "");
        made.push_back(avatar);
        return avatar;
    }
    // Hands the object over to the scene and returns it, so that a creation can be wrapped in
    // place.
    template<class T>
    T* Keep(T* object)
    {
        made.push_back(object);
        return object;
    }
    AnimationClip* HipsClip() { return Keep(MakeClip("slide", {{"hips", kPositionXValueName, {0, 1}}})); }

    // One layer, one state playing the clips (a 1D blend over Speed for two); more layers play
    // the same machine, each with its own mask.
    AnimatorController* Controller(const std::vector<AnimationClip*>& clips, const std::vector<std::vector<SkeletonMaskElement>>& layerMasks = {{}},
                                   const std::vector<int32_t>& blending = {}, const std::vector<bool>& ikPass = {})
    {
        ControllerTest::ControllerMaker maker;
        maker.Parameters({{ControllerTest::kSpeed, kFloatType}, {ControllerTest::kWave, kBoolType}});
        // The state's motions are numbers, 0 for the first clip, 1 for the second, and so on; the
        // clips themselves go in references.
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < clips.size(); ++i)
            ids.push_back(i);
        maker.Machine({ids});
        // The clip list is repeated for each layer, even though the layers share one machine: two
        // layers over one clip give two references to the same clip.
        std::vector<PPtr<AnimationClip>> references;
        for (size_t l = 0; l < layerMasks.size(); ++l)
        {
            // Layers beyond the end of blending override, and those beyond the end of ikPass have
            // the pass switched on, so the short default lists fit any number of layers.
            maker.Layer(0, 0, 1, l < blending.size() ? blending[l] : kLayerOverride, layerMasks[l])->m_IKPass = l >= ikPass.size() || ikPass[l];
            for (AnimationClip* clip : clips)
                references.push_back(PPtr<AnimationClip>(clip));
        }
        AnimatorController* controller = Keep(FuzzObjects::New<AnimatorController>());
        controller->SetName("Moves");
        NameHashTable tos;
        controller->ReplaceConstant(maker.Finish(), tos, references);
        return controller;
    }

    // Without a given object the animator goes on the hero. Avatar and controller stay the
    // caller's to keep alive, and either may be null for an animator that is not to be
    // initialized.
    Animator* AddAnimator(Avatar* avatar, RuntimeAnimatorController* controller, GameObject* on = nullptr)
    {
        auto* animator = static_cast<Animator*>(AddComponentToGameObject(on != nullptr ? *on : *hero, kClassAnimator));
        // The scenes have no renderers, and an animator culled by them would be evaluated but
        // neither posed nor recorded.
        animator->SetCullingMode(Animator::kCullAlwaysAnimate);
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }
};
// The engine's job scheduler with this many workers (0: none at all) for a scope; the one before
// comes back.
class ScopedWorkers
{
public:
    // The old worker count has to be read before the scheduler is destroyed.
    explicit ScopedWorkers(int workers) : m_Had(HasJobScheduler()), m_Before(m_Had ? GetJobScheduler().GetWorkerCount() : 0)
    {
        DestroyJobScheduler();
        if (workers > 0)
            CreateJobScheduler(workers);
    }
    ~ScopedWorkers()
    {
        // The scope's own scheduler has to go before another is created. What comes back is a new
        // scheduler with the old worker count, so references to the earlier one do not survive the
        // scope.
        DestroyJobScheduler();
        if (m_Had)
            CreateJobScheduler(m_Before);
    }
    ScopedWorkers(const ScopedWorkers&) = delete;
    ScopedWorkers& operator=(const ScopedWorkers&) = delete;

private:
    // Declared before m_Before because members are initialized in this order and m_Before reads
    // it.
    bool m_Had;
    int m_Before;
};

// The core's T-pose humanoid as game objects "Hero", "joint1" ... and its human avatar, every body
// and finger bone mapped.
struct HumanHero
{
    GameObject* hero = nullptr;
    Avatar* avatar = nullptr;
    // In the order of the pose's nodes, so a node's parent index also finds its transform here.
    // That needs parents to come before their children.
    std::vector<Transform*> transforms;

    HumanHero()
    {
        StartObjectModelForTests();
        const auto& nodes = HumanFixture::TPose();
        AvatarBuildDescription description;
        const auto& names = HumanTrait::BoneNames();
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            const std::string name = i == 0 ? "Hero" : "joint" + std::to_string(i);
            GameObject& object = CreateGameObjectWithComponents(name.c_str(), "Transform", nullptr);
            Transform* transform = GetComponent<Transform>(object);
            if (nodes[i].parent >= 0)
            {
                const HumanFixture::BoneSpec& parent = nodes[size_t(nodes[i].parent)];
                transform->SetParent(transforms[size_t(nodes[i].parent)], false);
                // The nodes' positions are all measured from one origin, while a transform wants
                // its offset from the parent: a node at height 1.5 under one at 1.2 gets 0.3. The
                // plain difference is enough as no rotation is set.
                transform->SetLocalPosition(Vector3f(nodes[i].x - parent.x, nodes[i].y - parent.y, nodes[i].z - parent.z));
            }
            transforms.push_back(transform);
            const int32_t bone = nodes[i].bone;
            // Turns the fixture's bone code into an index of the bone names. Codes below 100 stay
            // as they are, 100 and up continue at 24, and 200 and up at 39: 103 gives 27 and 202
            // gives 41. A negative code stays -1 and gets no human bone.
            const int32_t script = bone < 0 ? -1 : bone < 100 ? bone : bone < 200 ? 24 + bone - 100 : 39 + bone - 200;
            if (script >= 0)
            {
                HumanBone entry;
                entry.m_BoneName = name;
                entry.m_HumanName = names[size_t(script)];
                description.m_Human.push_back(entry);
            }
            // Nodes without a human bone are listed too, so the skeleton describes the whole
            // hierarchy. The position is read back after it was set and is therefore relative to
            // the parent.
            SkeletonBone skeleton;
            skeleton.m_Name = name;
            const Vector3f& p = transform->GetLocalPosition();
            skeleton.m_Position[0] = p.x, skeleton.m_Position[1] = p.y, skeleton.m_Position[2] = p.z;
            description.m_Skeleton.push_back(skeleton);
        }
        hero = &transforms[0]->GetGameObject();
        avatar = AvatarBuilder::BuildHumanAvatar(*hero, description);
    }
    ~HumanHero()
    {
        // As in AnimatorScene, the hero and any animator on it go before the avatar.
        DestroyObjectChecked(hero);
        FuzzObjects::Destroy(avatar);
    }
};
} // namespace AnimatorFixture

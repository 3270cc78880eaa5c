// The animator frame update: the manager's lists and passes, the same transforms with and without
// workers (nested animators included), delta time 0, root motion to a script, a body or the
// transform, culling by renderer events with posing on becoming visible, scripts destroying
// objects during the callbacks, "OnAnimatorIK" per IK layer in order, and target matching.
#include "Runtime/Animation/AnimatorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "Common/ConsoleOutput.h"
#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/Animation/ScopedTestManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
using AnimatorFixture::AnimatorScene;
using AnimatorFixture::HumanHero;
using AnimatorFixture::MakeClip;
using AnimatorFixture::NameID;
using AnimatorFixture::ScopedWorkers;

// A component answering the animator's callbacks as a script would: it wants "OnAnimatorMove" and
// "OnAnimatorIK" as the flags say, takes "OnAnimatorMoveBuiltin" when asked, and logs each call;
// an action may run inside the call.
class AnimatorCallbackProbe : public Component
{
public:
    static constexpr int kClassID = 217; // no engine or other test class has it
    AnimatorCallbackProbe(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    uint32_t GetWantedMessageFlags() override { return s_WantedFlags; }

    static inline uint32_t s_WantedFlags = 0;
    static inline bool s_TakeBuiltin = false;
    static inline std::string s_Log;
    static inline std::function<void()> s_Action;
    static inline RootMotion s_LastMotion;
};

void ProbeMove(Object*, int, MessageData&)
{
    AnimatorCallbackProbe::s_Log += "move ";
    if (AnimatorCallbackProbe::s_Action)
        AnimatorCallbackProbe::s_Action();
}
void ProbeIK(Object*, int, MessageData& data)
{
    AnimatorCallbackProbe::s_Log += "ik" + std::to_string(data.GetInt()) + " ";
    if (AnimatorCallbackProbe::s_Action)
        AnimatorCallbackProbe::s_Action();
}
void ProbeBuiltin(Object*, int, MessageData& data)
{
    auto* motion = data.GetPointer<RootMotion>();
    AnimatorCallbackProbe::s_Log += "builtin ";
    AnimatorCallbackProbe::s_LastMotion = *motion;
    if (AnimatorCallbackProbe::s_TakeBuiltin)
        motion->applied |= 1;
}

// Registered before any test starts the object model, whichever starts it.
const bool kProbeRegistered = [] {
    RegisterClassCallbacks(
        AnimatorCallbackProbe::kClassID,
        [] {
            RegisterObjectClass(AnimatorCallbackProbe::kClassID, kClassComponent, "AnimatorCallbackProbe", int(sizeof(AnimatorCallbackProbe)),
                                &ProduceObject<AnimatorCallbackProbe>, false);
        },
        [] {
            RegisterMessageHandler(AnimatorCallbackProbe::kClassID, kOnAnimatorMove, ProbeMove, kMessageParamNone);
            RegisterMessageHandler(AnimatorCallbackProbe::kClassID, kOnAnimatorIK, ProbeIK, kMessageParamInt);
            RegisterMessageHandler(AnimatorCallbackProbe::kClassID, kOnAnimatorMoveBuiltin, ProbeBuiltin, kMessageParamRootMotion);
        },
        nullptr, nullptr);
    return true;
}();

struct ProbeReset
{
    ProbeReset(uint32_t flags = 0, bool takeBuiltin = false)
    {
        AnimatorCallbackProbe::s_WantedFlags = flags;
        AnimatorCallbackProbe::s_TakeBuiltin = takeBuiltin;
        AnimatorCallbackProbe::s_Log.clear();
        AnimatorCallbackProbe::s_Action = nullptr;
    }
    ~ProbeReset() { AnimatorCallbackProbe::s_Action = nullptr; }
};

void AddProbe(GameObject& gameObject) { AddComponentToGameObject(gameObject, AnimatorCallbackProbe::kClassID); }

// A clip moving the root along x from 0 to 1 in a second and "hips" along x; the root's curve is
// the clip's motion too (the frame's delta).
AnimationClip* WalkClip(AnimatorScene& scene)
{
    return scene.Keep(MakeClip("walk", {{"hips", dadarir::kPositionXValueName, {0, 1}}, {"", dadarir::kPositionXValueName, {0, 1}}}, [](dadarir::ClipMuscleConstant& muscle) {
        muscle.m_IndexArray[dadarir::ClipMuscleConstant::kMotionSlot] = 1;
        muscle.m_MotionStopX.t = {1, 0, 0, 0};
        muscle.m_KeepOriginalPositionY = false;
    }));
}

float HipsX(AnimatorScene& scene) { return scene.Find("hips")->GetLocalPosition().x; }

class AnimatorUpdateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        m_Time = std::make_unique<ScopedTestManager<TimeManager>>(kTimeManagerSlot);
        (*m_Time)->SetTime(0.0);
    }
    // The frame's delta time becomes dt.
    void Advance(float dt)
    {
        m_Now += dt;
        (*m_Time)->SetTime(m_Now);
    }
    std::unique_ptr<ScopedTestManager<TimeManager>> m_Time;
    double m_Now = 0;
};
} // namespace

TEST_F(AnimatorUpdateTest, ThePassesAdvanceTheirListOnlyWithTime)
{
    AnimatorScene scene;
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip()}));
    ASSERT_TRUE(animator->IsInManager());
    EXPECT_EQ(animator->GetSpeed(), 1);
    scene.Find("hips")->SetLocalPosition(Vector3f(7, 0, 0));
    // Delta time 0: nothing evaluates or poses.
    AnimatorEvaluatePass();
    AnimatorPosePass();
    EXPECT_EQ(HipsX(scene), 7);
    Advance(0.25f);
    ASSERT_FLOAT_EQ((*m_Time)->GetDeltaTime(), 0.25f);
    AnimatorEvaluatePass();
    EXPECT_EQ(HipsX(scene), 7) << "evaluation writes no transform";
    AnimatorPosePass();
    EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5);
    // The fixed passes take the other list.
    AnimatorFixedEvaluatePass();
    AnimatorFixedPosePass();
    EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5);
    animator->SetAnimatePhysics(true);
    EXPECT_EQ(GetAnimatorManagerPtr()->GetPhysicsAnimators().size(), 1u);
    EXPECT_TRUE(GetAnimatorManagerPtr()->GetAnimators().empty());
    AnimatorEvaluatePass();
    AnimatorPosePass();
    EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5);
    (*m_Time)->SetFixedDeltaTime(0.5f);
    AnimatorFixedEvaluatePass();
    AnimatorFixedPosePass();
    EXPECT_NEAR(HipsX(scene), 0.75f, 1e-5);
    // Disabled: out of both lists.
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->IsInManager());
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInManager());
    // The script update with 0 evaluates and poses, and leaves the first evaluation as it was.
    scene.Find("hips")->SetLocalPosition(Vector3f(7, 0, 0));
    const bool first = animator->GetEvaluationMemory()->m_FirstEval;
    UpdateAnimators(&animator, 1, 0, true, true);
    EXPECT_NEAR(HipsX(scene), 0.75f, 1e-5);
    EXPECT_EQ(animator->GetEvaluationMemory()->m_FirstEval, first);
}

TEST_F(AnimatorUpdateTest, NoWorkerAndThreeWorkersWriteTheSameTransforms)
{
    // Heroes side by side, and an animator nested below each hero's own (its "arm").
    auto run = [&](int workers) {
        ScopedWorkers scheduler(workers);
        std::vector<std::unique_ptr<AnimatorScene>> scenes;
        std::vector<Animator*> animators;
        for (int i = 0; i < 4; ++i)
        {
            scenes.push_back(std::make_unique<AnimatorScene>());
            AnimatorScene& scene = *scenes.back();
            AnimationClip* slide = scene.HipsClip();
            AnimationClip* lift = scene.Keep(MakeClip("lift", {{"leg", dadarir::kPositionXValueName + 1, {0, 2}}}));
            Animator* hero = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({slide, lift}));
            hero->GetControllerMemory()->m_Values->m_FloatValues[0] = 0.25f * float(i);
            Animator* arm = scene.AddAnimator(AvatarBuilder::BuildGenericAvatar(scene.Find("arm")->GetGameObject(), ""), scene.Controller({lift}),
                                              &scene.Find("arm")->GetGameObject());
            scene.made.push_back(arm->GetAvatar());
            EXPECT_TRUE(hero->SharesHierarchy() && arm->SharesHierarchy());
            animators.push_back(hero);
            animators.push_back(arm);
        }
        std::vector<float> written;
        for (int frame = 0; frame < 5; ++frame)
        {
            UpdateAnimators(animators.data(), animators.size(), 0.1f, true, true);
            for (auto& scene : scenes)
                for (const char* path : {"hips", "hips/leg", "arm/leg"})
                {
                    const Vector3f p = scene->Find(path)->GetLocalPosition();
                    written.insert(written.end(), {p.x, p.y, p.z});
                }
        }
        return written;
    };
    const std::vector<float> alone = run(0);
    const std::vector<float> workers = run(3);
    EXPECT_EQ(alone, workers);
    ASSERT_FALSE(alone.empty());
    EXPECT_NE(alone[0], 0.0f) << "the transforms were written";
}

TEST_F(AnimatorUpdateTest, RootMotionGoesToAScriptABodyOrTheTransform)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool probe, takeBuiltin, applyRootMotion;
        const char* log;
        float heroX; // after 0.5 s of walking
    };
    const Case cases[] = {
        {"the transform", 0, false, false, true, "", 0.5f},
        {"root motion off", 0, false, false, false, "", 0},
        {"a body that takes it", 0, true, true, true, "builtin ", 0},
        {"a component that does not take it", 0, true, false, true, "builtin ", 0.5f},
        {"a script's OnAnimatorMove, whatever the setting", kWantsAnimatorMove, true, true, true, "move ", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeReset reset(c.flags, c.takeBuiltin);
        AnimatorScene scene;
        if (c.probe)
            AddProbe(*scene.hero);
        Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({WalkClip(scene)}));
        animator->SetApplyRootMotion(c.applyRootMotion);
        UpdateAnimators(&animator, 1, 0.5f, true, true);
        EXPECT_EQ(AnimatorCallbackProbe::s_Log, c.log);
        EXPECT_NEAR(AnimatorScene::TransformOf(*scene.hero)->GetPosition().x, c.heroX, 1e-4);
        EXPECT_NEAR(animator->GetDeltaPosition().x, 0.5f, 1e-4);
        if (std::string(c.log) == "builtin ")
            EXPECT_NEAR(AnimatorCallbackProbe::s_LastMotion.deltaPosition.x, 0.5f, 1e-4);
        // The root is what the transform holds afterwards.
        EXPECT_NEAR(animator->GetEvaluationMemory()->m_AvatarX.t.x, c.heroX, 1e-4);
    }
}

TEST_F(AnimatorUpdateTest, RenderersDecideThePoseAndOneComingIntoViewIsPosedAtOnce)
{
    AnimatorScene scene;
    GameObject& tail = scene.Find("tail")->GetGameObject();
    auto* renderer = static_cast<Renderer*>(AddComponentToGameObject(tail, kClassMeshRenderer));
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({WalkClip(scene)}));
    animator->SetCullingMode(Animator::kCullBasedOnRenderers);
    ASSERT_EQ(animator->GetCullingRenderers().size(), 1u);
    EXPECT_FALSE(animator->IsVisible());
    scene.Find("hips")->SetLocalPosition(Vector3f(7, 0, 0));
    Advance(0.25f);
    AnimatorEvaluatePass();
    AnimatorPosePass();
    EXPECT_EQ(HipsX(scene), 7) << "culled: not posed";
    EXPECT_NEAR(AnimatorScene::TransformOf(*scene.hero)->GetPosition().x, 0.25f, 1e-4) << "the root still moves";
    // Event 0: visible, and posed at once; never posed before, it is evaluated first (by the
    // frame's delta time again).
    InvokeEventCallbacks(renderer, 0);
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_NEAR(HipsX(scene), 0.5f, 1e-4);
    EXPECT_FALSE(animator->GetEvaluationMemory()->m_FirstEval);
    InvokeEventCallbacks(renderer, 1);
    scene.Find("hips")->SetLocalPosition(Vector3f(7, 0, 0));
    InvokeEventCallbacks(renderer, 0);
    EXPECT_NEAR(HipsX(scene), 0.5f, 1e-4) << "posed without another evaluation";
    // Event 1: the listed renderers decide (this one is not visible in any scene).
    InvokeEventCallbacks(renderer, 1);
    EXPECT_FALSE(animator->IsVisible());
    // A renderer added to the animator's game object refreshes the list; its destruction (event
    // 2) takes it out.
    Component* added = AddComponentToGameObject(*scene.hero, kClassMeshRenderer);
    ASSERT_EQ(animator->GetCullingRenderers().size(), 2u);
    EXPECT_EQ(animator->GetCullingRenderers()[0], added) << "depth first: the animator's own game object first";
    DestroyObjectChecked(added);
    ASSERT_EQ(animator->GetCullingRenderers().size(), 1u);
    EXPECT_EQ(animator->GetCullingRenderers()[0], renderer);
    // Always animate: visible without renderers.
    animator->SetCullingMode(Animator::kCullAlwaysAnimate);
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_TRUE(animator->GetCullingRenderers().empty());
}

TEST_F(AnimatorUpdateTest, ABoundTransformDestroyedBetweenFramesIsNoLongerWrittenAndTheRestAnimate)
{
    // The bound transforms are looked up again only once an object entered or left the registry:
    // the pass after a destroy must not write the gone one.
    AnimatorScene scene;
    AnimationClip* clip = scene.Keep(MakeClip("both", {{"hips", dadarir::kPositionXValueName, {0, 1}}, {"tail", dadarir::kPositionXValueName, {0, 2}}}));
    scene.AddAnimator(scene.BuildAvatar(), scene.Controller({clip}));
    Transform* tail = scene.Find("tail");
    for (int frame = 1; frame <= 3; ++frame)
    {
        if (frame == 2)
            DestroyObjectChecked(&scene.Find("hips")->GetGameObject());
        Advance(0.25f);
        AnimatorEvaluatePass();
        AnimatorPosePass();
        EXPECT_EQ(scene.Find("hips") == nullptr, frame >= 2);
        if (frame == 1)
            EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5);
        EXPECT_NEAR(tail->GetLocalPosition().x, 0.5f * float(frame), 1e-5) << "frame " << frame;
    }
}

TEST_F(AnimatorUpdateTest, ScriptsDestroyingObjectsInTheCallbacksDoNotCrashTheUpdate)
{
    // The bound transforms destroyed from "OnAnimatorMove" of an update that a renderer coming
    // into view started; another animator of the batch destroyed.
    ProbeReset reset(kWantsAnimatorMove);
    AnimatorScene scene, other;
    AddProbe(*scene.hero);
    auto* renderer = static_cast<Renderer*>(AddComponentToGameObject(scene.Find("tail")->GetGameObject(), kClassMeshRenderer));
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({WalkClip(scene)}));
    Animator* second = other.AddAnimator(other.BuildAvatar(), other.Controller({other.HipsClip()}));
    animator->SetCullingMode(Animator::kCullBasedOnRenderers);
    AnimatorCallbackProbe::s_Action = [&] { DestroyObjectChecked(&scene.Find("hips")->GetGameObject()); };
    InvokeEventCallbacks(renderer, 0);
    EXPECT_EQ(AnimatorCallbackProbe::s_Log, "move ");
    EXPECT_EQ(scene.Find("hips"), nullptr);

    std::vector<Animator*> batch = {animator, second};
    const int secondID = second->GetInstanceID();
    AnimatorCallbackProbe::s_Action = [&] {
        if (Object* found = FindObjectByInstanceID(secondID))
            DestroyObjectChecked(&static_cast<Animator*>(found)->GetGameObject());
        other.hero = nullptr;
    };
    UpdateAnimators(batch.data(), batch.size(), 0.1f, true, true);
    EXPECT_EQ(FindObjectByInstanceID(secondID), nullptr);

    // The animator unbound by its own callback, then destroyed by it. (A game object destroyed at
    // once from inside its own message is beyond what message delivery allows: scripts' destruction
    // is deferred.)
    AnimatorCallbackProbe::s_Action = [&] { animator->SetRuntimeAnimatorController(nullptr); };
    batch = {animator};
    UpdateAnimators(batch.data(), batch.size(), 0.1f, true, true);
    EXPECT_FALSE(animator->IsInitialized());
    animator->SetRuntimeAnimatorController(scene.Controller({scene.HipsClip()}));
    const int id = animator->GetInstanceID();
    AnimatorCallbackProbe::s_Action = [&] { DestroyObjectChecked(animator); };
    UpdateAnimators(batch.data(), batch.size(), 0.1f, true, true);
    EXPECT_EQ(FindObjectByInstanceID(id), nullptr);
}

TEST_F(AnimatorUpdateTest, OneOnAnimatorIKPerIKLayerInLayerOrderForHumansOnly)
{
    ProbeReset reset(kWantsAnimatorIK);
    AnimatorScene scene;
    HumanHero human;
    ASSERT_NE(human.avatar, nullptr);
    AddProbe(*human.hero);
    AddProbe(*scene.hero);
    AnimatorController* controller = scene.Controller({}, {{}, {}, {}}, {}, {true, false, true});
    Animator* hero = scene.AddAnimator(human.avatar, controller, human.hero);
    Animator* generic = scene.AddAnimator(scene.BuildAvatar(), controller);
    ASSERT_TRUE(hero->IsHuman());
    ASSERT_FALSE(generic->IsHuman());
    hero->SetApplyRootMotion(false);
    generic->SetApplyRootMotion(false);
    // Each call is followed by an IK job and a write: the hips a call moves away are posed again by
    // the next call.
    std::vector<Animator*> batch = {generic, hero};
    std::string seen;
    Transform* hips = human.transforms[1];
    AnimatorCallbackProbe::s_Action = [&] {
        seen += hips->GetLocalPosition().x == 9 ? "moved " : "posed ";
        hips->SetLocalPosition(Vector3f(9, 9, 9));
    };
    UpdateAnimators(batch.data(), batch.size(), 0.1f, true, true);
    EXPECT_EQ(AnimatorCallbackProbe::s_Log, "ik0 ik2 ");
    EXPECT_EQ(seen, "posed posed ");
    EXPECT_NE(hips->GetLocalPosition().x, 9) << "written after the last call too";
    EXPECT_FALSE(hero->GetWriteBackActive());
}

TEST_F(AnimatorUpdateTest, TargetMatchingMovesTheRootOntoTheTargetAndEnds)
{
    AnimatorScene scene;
    HumanHero human;
    Animator* hero = scene.AddAnimator(human.avatar, scene.Controller({}), human.hero);
    ASSERT_TRUE(hero->IsInitialized());
    // Not begun while the state's time is before the start.
    hero->StartTargetMatching(Vector3f(0, 0, 1), Quaternionf(0, 0, 0, 1), 0, Vector3f(1, 1, 1), 1, 5, 6);
    UpdateAnimators(&hero, 1, 0.1f, true, true);
    EXPECT_TRUE(hero->IsMatchingTarget());
    EXPECT_NEAR(AnimatorScene::TransformOf(*human.hero)->GetPosition().z, 0, 1e-5);
    hero->InterruptTargetMatching(false);
    EXPECT_FALSE(hero->IsMatchingTarget());
    // The target time already reached: done in one frame.
    hero->StartTargetMatching(Vector3f(0.5f, 0, 1), Quaternionf(0, 0, 0, 1), 0, Vector3f(1, 1, 1), 1, 0, 0);
    UpdateAnimators(&hero, 1, 0.1f, true, true);
    EXPECT_FALSE(hero->IsMatchingTarget());
    const Vector3f at = AnimatorScene::TransformOf(*human.hero)->GetPosition();
    EXPECT_NEAR(at.x, 0.5f, 1e-4);
    EXPECT_NEAR(at.z, 1, 1e-4);
    EXPECT_TRUE(std::isfinite(hero->GetTargetPosition().x));
}

TEST_F(AnimatorUpdateTest, AParameterSetInTheCompactedMemoryDrivesTheEvaluation)
{
    AnimatorScene scene;
    AnimationClip* still = scene.Keep(MakeClip("still", {{"hips", dadarir::kPositionXValueName, {5, 5}}}));
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip(), still}));
    dadarir::ControllerMemory* memory = animator->GetControllerMemory();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(static_cast<void*>(memory), static_cast<void*>(animator->GetEvaluationMemory()->m_ControllerMemory.Get()));
    // Speed (the blend's parameter) inside the block: the second clip alone.
    memory->m_Values->m_FloatValues[0] = 1;
    UpdateAnimators(&animator, 1, 0.5f, true, true);
    EXPECT_NEAR(HipsX(scene), 5, 1e-4);
    memory->m_Values->m_FloatValues[0] = 0;
    UpdateAnimators(&animator, 1, 0.25f, true, true);
    EXPECT_NEAR(HipsX(scene), 0.75f, 1e-4);
}

// A constant put in place of the controller's (its blocks given back and filled again) reaches the
// animator's next frame, whose blend tree weighs the clips by the new thresholds.
TEST_F(AnimatorUpdateTest, AReplacedControllerConstantBlendsByItsOwnThresholds)
{
    AnimatorScene scene;
    AnimationClip* slide = scene.HipsClip();
    AnimationClip* still = scene.Keep(MakeClip("still", {{"hips", dadarir::kPositionXValueName, {5, 5}}}));
    AnimatorController* controller = scene.Controller({slide, still});
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), controller);
    UpdateAnimators(&animator, 1, 0.25f, true, true);
    EXPECT_NEAR(HipsX(scene), 0.5f * 0.25f + 0.5f * 5, 1e-4) << "Speed 0.5 (its default) halfway between thresholds 0 and 1";
    ControllerTest::ControllerMaker maker;
    maker.Parameters({{ControllerTest::kSpeed, kFloatType}, {ControllerTest::kWave, kBoolType}});
    maker.Machine({{0, 1}});
    maker.Layer(0, 0, 1);
    dadarir::BlendTreeConstant& tree = *maker.machines[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0];
    tree.m_NodeArray[0]->m_Blend1dData->m_ChildThresholdArray[1] = 2;
    controller->ReplaceConstant(maker.Finish(), NameHashTable(), {PPtr<AnimationClip>(slide), PPtr<AnimationClip>(still)});
    Advance(0.25f);
    AnimatorEvaluatePass();
    ASSERT_TRUE(animator->IsInitialized());
    AnimatorPosePass();
    EXPECT_NEAR(HipsX(scene), 0.75f * 0.25f + 0.25f * 5, 1e-4) << "a quarter of the way to threshold 2";
}

TEST_F(AnimatorUpdateTest, AModifiedAssetIsBoundAgainByTheNextFrame)
{
    AnimatorScene scene;
    Avatar* avatar = scene.BuildAvatar();
    Animator* animator = scene.AddAnimator(avatar, scene.Controller({scene.HipsClip()}));
    avatar->GetUsers().SendMessageToAll(kOnDidModifyAvatar);
    ASSERT_FALSE(animator->IsInitialized());
    Advance(0.25f);
    AnimatorEvaluatePass();
    EXPECT_TRUE(animator->IsInitialized());
    AnimatorPosePass();
    EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5);
}

TEST_F(AnimatorUpdateTest, AnUpdateFromTheAnimatorsOwnCallbackIsIgnored)
{
    ProbeReset reset(kWantsAnimatorMove);
    AnimatorScene scene;
    AddProbe(*scene.hero);
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip()}));
    AnimatorCallbackProbe::s_Action = [&] { animator->UpdateNow(0.25f); };
    ConsoleOutput console;
    animator->UpdateNow(0.25f);
    EXPECT_EQ(AnimatorCallbackProbe::s_Log, "move ");
    EXPECT_TRUE(console.Contains("Animator.Update is ignored inside the animator's own OnAnimatorMove or OnAnimatorIK")) << console.Text();
    EXPECT_FALSE(animator->IsInScriptCallback());
    EXPECT_NEAR(HipsX(scene), 0.25f, 1e-5) << "one update";
}

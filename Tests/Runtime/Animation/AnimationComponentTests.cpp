// The Animation component over time: fades that land on their target, culling by renderers and by
// bounds with the catch-up when seen again, the manager's two lists, the component's stored form
// and its fuzz corpus, and the name hash table.
#include "Runtime/Animation/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/AnimationComponentFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/NameHashTable.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Animation/ScopedTestManager.h"

namespace
{
class AnimationComponentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        m_TimeSlot = std::make_unique<ScopedTestManager<TimeManager>>(kTimeManagerSlot);
        m_ManagerSlot = std::make_unique<ScopedTestManager<AnimationManager>>(kAnimationManagerSlot);
        m_Time = m_TimeSlot->get();
        m_Manager = m_ManagerSlot->get();
        m_Time->SetTime(0.0);
    }
    void TearDown() override
    {
        if (m_Holder != nullptr)
            DestroyObjectChecked(m_Holder);
        for (Object* object : m_Made)
            FuzzObjects::Destroy(object);
        m_ManagerSlot.reset();
        m_TimeSlot.reset();
    }

    // A clip whose root moves along x from 0 to 1 in `length` seconds, with the event "Mark" at
    // markTime and the given bounds.
    AnimationClip& Clip(const char* name, float length, int wrapMode, float markTime, const AABB& bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)))
    {
        auto* clip = FuzzObjects::New<AnimationClip>();
        m_Made.push_back(clip);
        clip->SetName(name);
        clip->SetWrapMode(wrapMode);
        clip->SetBounds(bounds);
        AnimationCurve x;
        x.AddCurveKey(Keyframe{0.0f, 0.0f, 1.0f / length, 1.0f / length});
        x.AddCurveKey(Keyframe{length, 1.0f, 1.0f / length, 1.0f / length});
        clip->SetCurve("", kClassTransform, 0, "m_LocalPosition.x", &x);
        AnimationEvent mark;
        mark.time = markTime;
        mark.functionName = "Mark";
        clip->AddEvent(mark);
        return *clip;
    }
    // "Mover" with an Animation holding the clips and a child "Body" with a mesh renderer.
    Animation& Mover(std::initializer_list<AnimationClip*> clips)
    {
        m_Holder = &CreateGameObjectWithComponents("Mover", "Transform", "Animation", nullptr);
        GameObject& body = CreateGameObjectWithComponents("Body", "Transform", "MeshRenderer", nullptr);
        GetComponent<Transform>(body)->SetParent(GetComponent<Transform>(*m_Holder));
        m_Body = GetComponent<Renderer>(body);
        auto* animation = GetComponent<Animation>(*m_Holder);
        for (AnimationClip* clip : clips)
            animation->AddClip(clip, clip->GetName(), INT_MIN, INT_MAX, false);
        return *animation;
    }
    // The clock set to the time and the manager's frame pass run.
    void Frame(double time)
    {
        m_Time->SetTime(time);
        m_Manager->Update();
    }

    std::vector<Object*> m_Made;
    GameObject* m_Holder = nullptr;
    Renderer* m_Body = nullptr;
    std::unique_ptr<ScopedTestManager<TimeManager>> m_TimeSlot;
    std::unique_ptr<ScopedTestManager<AnimationManager>> m_ManagerSlot;
    TimeManager* m_Time = nullptr;
    AnimationManager* m_Manager = nullptr;
};
} // namespace

// A fade whose steps land exactly on its target ends in that step: the faded-out state stops
// there and the faded-in one stops fading.
TEST_F(AnimationComponentTest, AFadeThatLandsOnItsTargetEndsInThatStep)
{
    AnimationClip& walk = Clip("walk", 1.0f, kWrapLoop, 0.9f);
    AnimationClip& run = Clip("run", 1.0f, kWrapLoop, 0.9f);
    Animation& animation = Mover({&walk, &run});
    animation.Play("walk", Animation::kStopSameLayer);
    Frame(0.25);
    animation.CrossFade("run", 0.5f, Animation::kStopSameLayer);
    Frame(0.5);
    EXPECT_EQ(animation.GetState("walk")->GetWeight(), 0.5f);
    Frame(0.75);
    EXPECT_FALSE(animation.GetState("walk")->GetEnabled()) << "weight " << animation.GetState("walk")->GetWeight();
    EXPECT_FALSE(animation.IsPlaying("walk"));
    EXPECT_EQ(animation.GetState("run")->GetWeight(), 1.0f);
    EXPECT_FALSE(animation.GetState("run")->IsFading());
}

// Culling by renderers: hidden, the states keep their times; seen again, the component joins its
// list and catches up at once on the whole time (a once-state that should have ended stops). A
// destroyed renderer leaves the watched list.
TEST_F(AnimationComponentTest, CullingByRenderersWaitsWhileHiddenAndCatchesUpWhenSeen)
{
    AnimationClip& walk = Clip("walk", 1.0f, kWrapOnce, 0.5f);
    Animation& animation = Mover({&walk});
    animation.SetCullingType(Animation::kCulling_BasedOnRenderers);
    animation.Play("walk", Animation::kStopSameLayer);
    AnimationState* state = animation.GetState("walk");
    ASSERT_EQ(animation.GetCullingRenderers().size(), 1u);
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    Frame(0.3);
    EXPECT_EQ(state->GetTime(), 0.0);

    m_Time->SetTime(0.6);
    m_Body->BecameVisible();
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    EXPECT_NEAR(state->GetTime(), 0.6, 1e-6);
    EXPECT_NEAR(GetComponent<Transform>(*m_Holder)->GetLocalPosition().x, 0.6f, 1e-4f);

    m_Body->BecameInvisible();
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    Frame(1.4);
    EXPECT_NEAR(state->GetTime(), 0.6, 1e-6);
    m_Body->BecameVisible();
    EXPECT_FALSE(state->GetEnabled()) << "the once-state ended while hidden";
    EXPECT_FALSE(animation.GetIsPlaying());

    DestroyObjectChecked(&m_Body->GetGameObject());
    EXPECT_TRUE(animation.GetCullingRenderers().empty());
}

// Switching the culling type: away from 0 while nothing is seen leaves the list, back to 0 joins
// it; by clip bounds the box is the union of the clips' bounds, by user bounds the box set (the
// local-bounds setter switches to 3), each placed by the transform; the renderer scene's cull
// makes the component visible (with its catch-up) and the frame's end hidden again.
TEST_F(AnimationComponentTest, CullingTypesSwitchListsAndTheSceneDecidesForBoundsCulling)
{
    CreateRendererScene();
    AnimationClip& near = Clip("near", 1.0f, kWrapLoop, 0.9f, AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    AnimationClip& wide = Clip("wide", 1.0f, kWrapLoop, 0.9f, AABB(Vector3f(3, 0, 0), Vector3f(1, 2, 1)));
    Animation& animation = Mover({&near, &wide});
    animation.Play("near", Animation::kStopSameLayer);
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    animation.SetCullingType(Animation::kCulling_BasedOnRenderers);
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    animation.SetCullingType(Animation::kCulling_AlwaysAnimate);
    EXPECT_TRUE(animation.GetManagerNode().IsInList());

    animation.SetCullingType(Animation::kCulling_BasedOnClipBounds);
    EXPECT_TRUE(animation.IsRegisteredForCulling());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    const AABB& clipBounds = animation.GetClipBounds();
    EXPECT_EQ(clipBounds.m_Center, Vector3f(1.5f, 0, 0));
    EXPECT_EQ(clipBounds.m_Extent, Vector3f(2.5f, 2, 1));
    GetComponent<Transform>(*m_Holder)->SetLocalPosition(Vector3f(0, 0, -5));
    EXPECT_EQ(animation.GetWorldCullingBounds().m_Center, Vector3f(1.5f, 0, -5));

    CullingParameters parameters;
    Matrix4x4f ortho;
    ortho.SetOrtho(-10.0f, 10.0f, -10.0f, 10.0f, -100.0f, 100.0f);
    ExtractProjectionPlanes(ortho, parameters.planes);
    parameters.planeCount = 6;
    parameters.worldToClip = ortho;
    m_Time->SetTime(0.4);
    GetRendererScene().CullRenderers(parameters, [](void*, const SceneNode&, const AABB&) { return true; }, nullptr, nullptr);
    EXPECT_TRUE(animation.GetVisible());
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    EXPECT_NEAR(animation.GetState("near")->GetTime(), 0.4, 1e-6) << "caught up when seen";
    GetRendererScene().EndFrame();
    EXPECT_TRUE(animation.GetVisible()) << "seen in this frame";
    GetRendererScene().EndFrame();
    EXPECT_FALSE(animation.GetVisible());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());

    // Out of every view: not seen.
    GetComponent<Transform>(*m_Holder)->SetLocalPosition(Vector3f(50, 0, 0));
    GetRendererScene().CullRenderers(parameters, [](void*, const SceneNode&, const AABB&) { return true; }, nullptr, nullptr);
    EXPECT_FALSE(animation.GetVisible());

    // User bounds: the local-bounds setter's switch.
    animation.SetUserAABB(AABB(Vector3f(0, 0.5f, 0), Vector3f(0.5f, 0.5f, 0.5f)));
    animation.SetCullingType(Animation::kCulling_BasedOnUserBounds);
    EXPECT_TRUE(animation.IsRegisteredForCulling());
    EXPECT_EQ(animation.GetWorldCullingBounds().m_Center, Vector3f(50, 0.5f, 0));
    animation.SetCullingType(Animation::kCulling_AlwaysAnimate);
    EXPECT_FALSE(animation.IsRegisteredForCulling());
    EXPECT_EQ(animation.GetWorldCullingBounds().m_Extent, Vector3f(0, 0, 0)) << "the empty box";
    EXPECT_TRUE(animation.GetManagerNode().IsInList());

    // No clip resolves: the empty box, at the object's position.
    animation.RemoveClip(&near);
    animation.RemoveClip(&wide);
    animation.SetCullingType(Animation::kCulling_BasedOnClipBounds);
    EXPECT_EQ(animation.GetWorldCullingBounds().m_Center, Vector3f(50, 0, 0));
    EXPECT_EQ(animation.GetWorldCullingBounds().m_Extent, Vector3f(0, 0, 0));
    DestroyObjectChecked(m_Holder);
    m_Holder = nullptr;
    DestroyRendererScene();
}

// The name table: CRC-32 hashes (the empty name 0), one entry per hash, the first name kept when
// another name has the same hash, the empty string for an unknown hash.
TEST(NameHashTable, HashesNamesAndRecoversThem)
{
    NameHashTable table;
    const struct
    {
        const char* name;
        uint32_t hash;
    } rows[] = {{"", 0u}, {"Hips", 0xDED10611u}, {"Base Layer.Run", 0xCEA82859u}, {"plumless", 0x4DDB0C25u}, {"buckeroo", 0x4DDB0C25u}};
    for (const auto& row : rows)
        EXPECT_EQ(HashNameIntoTable(table, row.name), row.hash) << row.name;
    EXPECT_EQ(HashNameIntoTable(table, "Hips"), 0xDED10611u);
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(NameOfHash(table, 0x4DDB0C25u), "plumless");
    EXPECT_EQ(NameOfHash(table, 0xDED10611u), "Hips");
    EXPECT_EQ(NameOfHash(table, 0), "");
    EXPECT_EQ(NameOfHash(table, 12345u), "");
    // The bytes up to the first zero byte.
    EXPECT_EQ(HashNameIntoTable(table, std::string("Hips\0tail", 9)), 0xDED10611u);
}

// Every kind of target one clip binds on a hierarchy, from the clip's checked-in stored form:
// a transform, a native float and a native bool, a material colour component and a texture
// offset component; a missing path, component, attribute or blend shape stays unbound, and the
// others still play.
TEST_F(AnimationComponentTest, OneClipBindsEveryKindOfTargetAndLeavesTheMissingOnesOut)
{
    auto* clip = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(clip);
    clip->SetName("kinds");
    clip->SetWrapMode(kWrapClampForever);
    auto line = [](float from, float to) {
        AnimationCurve curve;
        curve.AddCurveKey(Keyframe{0.0f, from, to - from, to - from});
        curve.AddCurveKey(Keyframe{1.0f, to, to - from, to - from});
        return curve;
    };
    const struct
    {
        const char* path;
        int classID;
        const char* attribute;
        float from, to;
    } curves[] = {
        {"", kClassTransform, "m_LocalPosition.y", 0, 2},
        {"Lamp", kClassLight, "m_Intensity", 0, 4},
        {"Lamp", kClassLight, "m_Enabled", 1, 0},
        {"Body", kClassMaterial, "_Color.g", 1, 0},
        {"Body", kClassMaterial, "_MainTex.offset.x", 0, 0.5f},
        {"Nobody", kClassLight, "m_Intensity", 0, 1},
        {"Body", kClassLight, "m_Intensity", 0, 1},
        {"Lamp", kClassLight, "m_Nope", 0, 1},
        {"Body", kClassSkinnedMeshRenderer, "blendShapeWeights[0]", 0, 100},
    };
    for (const auto& c : curves)
    {
        const AnimationCurve curve = line(c.from, c.to);
        clip->SetCurve(c.path, c.classID, 0, c.attribute, &curve);
    }
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(*clip);
    const std::string fixture = FuzzReplay::CorpusFolder("animation_clip_read") + "/kinds";
    if (const char* rewrite = std::getenv("VEZER_REWRITE_FIXTURES"); rewrite != nullptr && std::string(rewrite) == "1")
        std::ofstream(fixture, std::ios::binary).write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    EXPECT_EQ(FuzzReplay::ReadFile(fixture), written);
    auto* stored = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(stored);
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *stored);
    ASSERT_EQ(stored->GetFloatCurves().size(), 8u);

    Animation& animation = Mover({stored});
    GameObject& lamp = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
    GetComponent<Transform>(lamp)->SetParent(GetComponent<Transform>(*m_Holder));
    auto* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    m_Made.push_back(material);
    m_Body->SetMaterialCount(1);
    m_Body->SetMaterialPPtr(0, MaterialPPtr(material->GetInstanceID()));

    animation.Play("kinds", Animation::kStopSameLayer);
    Frame(0.5);
    std::vector<uint32_t> kinds;
    for (const BoundCurve& bound : animation.GetBoundCurves())
        kinds.push_back(bound.GetKind());
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<uint32_t>{kBindFloat, kBindPosition, kBindBool, kBindMaterialVectorComponent, kBindMaterialTexEnvComponent}));
    EXPECT_NEAR(GetComponent<Transform>(*m_Holder)->GetLocalPosition().y, 1.0f, 1e-5f);
    auto* light = GetComponent<Light>(lamp);
    EXPECT_NEAR(light->GetIntensity(), 2.0f, 1e-5f);
    EXPECT_TRUE(light->GetEnabled());
    Material* instance = m_Body->GetMaterialCount() > 0 ? dynamic_cast<Material*>(m_Body->GetMaterialPPtr(0).Get()) : nullptr;
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, material) << "the renderer's own instance is animated";
    m_Made.push_back(instance);
    EXPECT_NEAR(instance->GetColor(FastPropertyName("_Color")).g, 0.5f, 1e-5f);
    EXPECT_NEAR(instance->GetTextureOffset(FastPropertyName("_MainTex")).x, 0.25f, 1e-5f);
    Frame(1.0);
    EXPECT_FALSE(light->GetEnabled());
}

// The manager's two lists: a component that animates physics is updated in the fixed steps only,
// the others in the frame pass only; switching the flag moves a listed component over.
TEST_F(AnimationComponentTest, TheFixedListAnimatesPhysicsAndTheUpdateListTheRest)
{
    AnimationClip& walk = Clip("walk", 2.0f, kWrapLoop, 1.9f);
    Animation& physical = Mover({&walk});
    GameObject* first = m_Holder;
    physical.SetAnimatePhysics(true);
    physical.Play("walk", Animation::kStopSameLayer);
    Animation& plain = Mover({&walk});
    plain.Play("walk", Animation::kStopSameLayer);

    m_Time->SetFixedDeltaTime(0.1f);
    m_Time->SetTime(0.25);
    int fixedSteps = 0;
    while (m_Time->StepFixedTime())
    {
        m_Manager->Update();
        ++fixedSteps;
    }
    EXPECT_EQ(fixedSteps, 3);  // 0 (the first after the reset), 0.1, 0.2
    EXPECT_NEAR(physical.GetState("walk")->GetTime(), 0.2, 1e-6);
    EXPECT_EQ(plain.GetState("walk")->GetTime(), 0.0);
    m_Manager->Update();
    EXPECT_NEAR(plain.GetState("walk")->GetTime(), 0.25, 1e-6);
    EXPECT_NEAR(physical.GetState("walk")->GetTime(), 0.2, 1e-6);

    physical.SetAnimatePhysics(false);
    m_Time->SetTime(0.5);
    m_Manager->Update();
    EXPECT_NEAR(physical.GetState("walk")->GetTime(), 0.5, 1e-6);
    DestroyObjectChecked(first);
}

// The component's stored form (version 3) against bytes written out by hand, read back, and
// written again to the same bytes; the manager's (empty); the corpus of the component's fuzz
// target reads, wakes and writes stably.
TEST_F(AnimationComponentTest, TheStoredFormIsTheHandWrittenFixture)
{
    const std::vector<uint8_t> fixture = {
        0, 0, 0, 0, 0, 0, 0, 0,              // m_GameObject (no file, no object)
        1, 0, 0, 0,                          // m_Enabled, aligned
        0, 0, 0, 0, 0, 0, 0, 0,              // m_Animation
        0, 0, 0, 0,                          // m_Animations: none
        4, 0, 0, 0,                          // m_WrapMode: ping-pong
        0, 1, 0, 0,                          // m_PlayAutomatically, m_AnimatePhysics, aligned
        3, 0, 0, 0,                          // m_CullingType: user bounds
        0, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0,           // m_UserAABB centre (0, 1, 0)
        0, 0, 0, 0x3f, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x3f,     // extent (0.5, 1, 0.5)
    };
    auto* animation = static_cast<Animation*>(ProduceObject<Animation>(kMemDefault, kCreateObjectDefault));
    animation->SetWrapMode(kWrapPingPong);
    animation->SetPlayAutomatically(false);
    animation->SetAnimatePhysics(true);
    animation->SetUserAABB(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
    animation->SetCullingType(Animation::kCulling_BasedOnUserBounds);
    EXPECT_EQ(RecordTransferTest::WriteObjectToBytes(*animation), fixture);
    DeleteObjectWithLabel(animation);

    auto* again = static_cast<Animation*>(ProduceObject<Animation>(kMemDefault, kCreateObjectDefault));
    EXPECT_EQ(RecordTransferTest::ReadObjectFromBytes(fixture.data(), fixture.size(), *again), fixture.size());
    EXPECT_EQ(again->GetWrapMode(), kWrapPingPong);
    EXPECT_FALSE(again->GetPlayAutomatically());
    EXPECT_TRUE(again->GetAnimatePhysics());
    EXPECT_EQ(again->GetCullingType(), Animation::kCulling_BasedOnUserBounds);
    EXPECT_EQ(again->GetUserAABB().m_Extent, Vector3f(0.5f, 1, 0.5f));
    EXPECT_EQ(RecordTransferTest::WriteObjectToBytes(*again), fixture);
    DeleteObjectWithLabel(again);

    // The manager keeps no fields: its stored form is empty.
    EXPECT_TRUE(RecordTransferTest::WriteObjectToBytes(*m_Manager).empty());

    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("animation_read", &AnimationComponentFuzz::FuzzAnimationRead);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &AnimationComponentFuzz::FuzzAnimationRead, 111, 500);
}

// Each bone bound by a position and a rotation curve is one target: when one bone goes between
// frames the next frame binds again without it and keeps animating the other.
TEST_F(AnimationComponentTest, ABoundBoneDestroyedBetweenFramesIsDroppedAndTheRestAnimate)
{
    auto* clip = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(clip);
    clip->SetName("sway");
    clip->SetWrapMode(kWrapLoop);
    for (const char* bone : {"Arm", "Leg"})
    {
        AnimationCurve x, w;
        x.AddCurveKey(Keyframe{0.0f, 0.0f, 1.0f, 1.0f});
        x.AddCurveKey(Keyframe{1.0f, 1.0f, 1.0f, 1.0f});
        w.AddCurveKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
        w.AddCurveKey(Keyframe{1.0f, 1.0f, 0.0f, 0.0f});
        clip->SetCurve(bone, kClassTransform, 0, "m_LocalPosition.x", &x);
        clip->SetCurve(bone, kClassTransform, 0, "m_LocalRotation.w", &w);
    }
    m_Holder = &CreateGameObjectWithComponents("Rig", "Transform", "Animation", nullptr);
    auto bone = [&](const char* name) {
        GameObject& object = CreateGameObjectWithComponents(name, "Transform", nullptr);
        GetComponent<Transform>(object)->SetParent(GetComponent<Transform>(*m_Holder));
        return GetComponent<Transform>(object);
    };
    Transform* arm = bone("Arm");
    Transform* leg = bone("Leg");
    auto* animation = GetComponent<Animation>(*m_Holder);
    animation->AddClip(clip, "sway", INT_MIN, INT_MAX, false);
    animation->Play("sway", Animation::kStopSameLayer);
    Frame(0.25);
    EXPECT_NEAR(arm->GetLocalPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(leg->GetLocalPosition().x, 0.25f, 1e-4f);
    EXPECT_EQ(animation->GetBoundCurves().size(), 4u);

    DestroyObjectChecked(&arm->GetGameObject());
    Frame(0.5);
    EXPECT_NEAR(leg->GetLocalPosition().x, 0.5f, 1e-4f);
    for (const BoundCurve& bound : animation->GetBoundCurves())
        EXPECT_NE(bound.targetObject, static_cast<Object*>(arm)) << "no curve writes the destroyed bone";
    Frame(0.75);
    EXPECT_NEAR(leg->GetLocalPosition().x, 0.75f, 1e-4f);
}

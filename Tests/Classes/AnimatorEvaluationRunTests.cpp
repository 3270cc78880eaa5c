// The animator scenario level (Tools/DataBuilder/animator/AnimatorScenario.json) run by the headless shell,
// its hero driven between ticks by HeroController through the evaluation core as the animator
// component will drive it: the records and clip tables made from the controller and the avatar,
// Speed 0.5 set at frame 1 and Wave by its ID at frame 60, then each frame the state machines, the
// controller's evaluation, the root motion, retargeting, IK and the human skeleton written into the
// hero's flagged transforms. Frame 30 (half a walk, the left arm half pointing) and frame 68 (halfway
// through the 0.25 s ... 0.5 s cross-fade to Wave) must match Tests/Classes/data/AnimatorBlend.png
// and AnimatorCrossFade.png within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites them);
// the hero's root advances at the walk's root speed times its blend weight within 1 %.
#include "AppTestSupport.h"
#include "ShellScenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Screenshot.h"
#include "Common/ReferenceImages.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/ControllerPasses.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/NameHashTable.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
using namespace dadarir;

constexpr float kDeltaTime = 1.0f / 32; // the cross-fade's half, 0.25 s, is 8 frames
constexpr int kBlendFrame = 30, kWaveFrame = 60, kCrossFadeFrame = 68;
// The root's speed is measured over frames of the steady blend.
constexpr int kSpeedFrom = 10, kSpeedTo = 30;

template<class T>
T* FirstObject(int classID)
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(classID, &objects, false);
    return objects.empty() ? nullptr : static_cast<T*>(objects[0]);
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The transform of the hero's node: the game object of the node's name, the hero itself for the
// root (named "").
std::vector<Transform*> NodeTransforms(const Skeleton& skeleton, const NameHashTable& tos)
{
    std::vector<Object*> all;
    FindAllObjectsOfClassAsObjects(kClassTransform, &all, false);
    std::vector<Transform*> nodes(skeleton.m_Count, nullptr);
    for (uint32_t n = 0; n < skeleton.m_Count; ++n)
    {
        std::string name = LastPart(NameOfHash(tos, skeleton.m_ID[n]));
        name = name.empty() ? "Hero" : name;
        for (Object* object : all)
            if (static_cast<Transform*>(object)->GetGameObject().GetName() == name)
                nodes[n] = static_cast<Transform*>(object);
    }
    return nodes;
}

// What the animator component makes for a controller and an avatar, and frees in its order.
struct AnimatorRecords
{
    memory::DadarirAllocator allocator{kMemAnimation};
    const ControllerConstant& controller;
    const AvatarConstant& avatar;
    EvaluationMemory* memory = MakeEvaluationMemory(allocator);
    EvaluationInput* input = MakeEvaluationInput(allocator);
    EvaluationWorkspace* workspace = MakeEvaluationWorkspace(avatar, allocator);
    EvaluationOutput* output = MakeEvaluationOutput(avatar, allocator);
    ControllerWorkspace* controllerWorkspace = MakeControllerWorkspace(controller, avatar, allocator);
    LayerClipTable* clips = MakeLayerClipTable(controller, allocator);
    LayerClipMemoryTable* clipMemories = MakeLayerClipMemoryTable(controller, allocator);
    ControllerMemory* controllerMemory = MakeControllerMemory(controller, avatar, allocator);
    std::vector<SkeletonMask*> masks;

    // The clips in the controller's binding order: layer by layer, each layer's leaves in order.
    AnimatorRecords(const AnimatorController& asset, const AvatarConstant& avatarConstant, const NameHashTable& tos)
        : controller(*asset.GetControllerConstant()), avatar(avatarConstant)
    {
        memory->m_ControllerMemory.Set(controllerMemory);
        workspace->m_ControllerWorkspace = controllerWorkspace;
        const auto& list = asset.GetAnimationClips();
        size_t next = 0;
        const Skeleton& skeleton = *avatar.m_Skeleton;
        for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
        {
            const HumanLayerConstant& layer = controller.Layer(l);
            controllerMemory->m_LayerWeights[l] = layer.m_DefaultWeight;
            // The mask's names become the avatar's nodes of those names.
            if (const SkeletonMask* named = layer.m_SkeletonMask.Get())
            {
                std::vector<SkeletonMaskElement> nodes;
                for (uint32_t e = 0; e < named->m_Count; ++e)
                    for (uint32_t n = 0; n < skeleton.m_Count; ++n)
                        if (HashValueName(LastPart(NameOfHash(tos, skeleton.m_ID[n])).c_str()) == named->m_Data[e].m_Index)
                            nodes.push_back({n, named->m_Data[e].m_Weight});
                masks.push_back(CreateSkeletonMask(uint32_t(nodes.size()), nodes.data(), allocator));
                controllerMemory->m_LayerSkeletonMask[l].Set(masks.back());
            }
            LayerClips& table = clips->m_Layers[l];
            for (uint32_t k = 0; k < table.m_Count; ++k, ++next)
            {
                const AnimationClip* clip = next < list.size() ? list[next].Get() : nullptr;
                const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeMuscleClip() : nullptr;
                if (muscle == nullptr)
                    continue;
                table.m_Clips[k] = {muscle, clip->GetMuscleClipSize()};
                controllerWorkspace->m_LayerClipOutputs[l].m_Outputs[k] = CreateClipOutput(*muscle, allocator);
                clipMemories->m_Layers[l].m_Memories[k] = CreateClipMemory(*muscle, false, &skeleton, allocator);
            }
        }
        input->m_DeltaTime = kDeltaTime;
    }
    ~AnimatorRecords()
    {
        for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
            for (uint32_t k = 0; k < clips->m_Layers[l].m_Count; ++k)
            {
                DestroyClipOutput(controllerWorkspace->m_LayerClipOutputs[l].m_Outputs[k], allocator);
                DestroyClipMemory(clipMemories->m_Layers[l].m_Memories[k], allocator);
            }
        FreeLayerClipTable(clips, allocator);
        FreeLayerClipMemoryTable(clipMemories, allocator);
        FreeEvaluationMemory(memory, allocator);
        FreeControllerMemory(controllerMemory, allocator);
        for (SkeletonMask* mask : masks)
            DestroySkeletonMask(mask, allocator);
        FreeEvaluationInput(input, allocator);
        FreeEvaluationOutput(output, allocator);
        FreeControllerWorkspace(controllerWorkspace, allocator);
        FreeEvaluationWorkspace(workspace, allocator);
    }
    bool All() const { return memory && input && workspace && output && controllerWorkspace && clips && clipMemories && controllerMemory; }

    // The parameter's slot in the controller's values, by its ID.
    const ValueConstant* Parameter(const char* name) const
    {
        const ValueArrayConstantView values(controller.m_Values.Get());
        for (uint32_t i = 0; i < values.m_Count; ++i)
            if (values[i].m_ID == HashValueName(name))
                return &values[i];
        return nullptr;
    }

    void Evaluate()
    {
        EvaluateStateMachines(&controller, *input, *memory, *workspace);
        EvaluateController(avatar, *input, *output, *memory, *workspace, controller, *clips, *clipMemories);
        AccumulateRootMotion(avatar, *input, *output, *memory, *workspace);
        RetargetPass(avatar, *input, *output, *memory, *workspace, &controller);
        IKPass(avatar, *input, *output, *memory, *workspace, &controller);
        WriteHumanToSkeleton(avatar, *input, *output, *memory, *workspace, &controller);
    }
};

void Shoot(ShellRun& shell, const char* name)
{
    RequestScreenshot(name, 0);
    shell.Tick();
    shell.Tick();
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(ScenarioFolder(), "xdg")), name);
    for (int wait = 0; wait < 200 && (IsScreenshotPending() || !IsRegularFile(shot)); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Note("%s %d", name, IsRegularFile(shot));
}

void DriveTheHero()
{
    ShellRun shell(ShellRun::kPreparedData);
    setenv("VEZER_SCREEN_SIZE", "160x240", 1);
    shell.Launch();
    shell.RunStart();
    shell.Tick();
    shell.Tick();
    Avatar* avatar = FirstObject<Avatar>(kClassAvatar);
    AnimatorController* asset = FirstObject<AnimatorController>(kClassAnimatorController);
    const bool ready = avatar != nullptr && avatar->IsHuman() && asset != nullptr && asset->GetControllerConstant() != nullptr;
    Note("hero %d", ready);
    if (!ready)
        EndScenario();
    const AvatarConstant& constant = *avatar->GetValidConstant();
    AnimatorRecords records(*asset, constant, avatar->GetTOS());
    Note("records %d", records.All());
    if (!records.All())
        EndScenario();
    const ValueConstant* speed = records.Parameter("Speed");
    const ValueConstant* wave = records.Parameter("Wave");
    const Skeleton& skeleton = *constant.m_Skeleton;
    const std::vector<Transform*> transforms = NodeTransforms(skeleton, avatar->GetTOS());
    ValueArray& values = *records.controllerMemory->m_Values;
    float rootFrom = 0;
    for (int frame = 1; frame <= kCrossFadeFrame; ++frame)
    {
        if (frame == 1)
            values.m_FloatValues[speed->m_Index] = 0.5f;
        if (frame == kWaveFrame)
            values.m_BoolValues[wave->m_Index] = true;
        records.Evaluate();
        // The flagged nodes into the hero's transforms: positions where a translation was
        // written, rotations where a rotation was.
        const SkeletonPose& pose = *records.output->m_SkeletonPose;
        for (uint32_t n = 0; n < skeleton.m_Count; ++n)
        {
            const uint32_t flags = records.workspace->m_NodeFlags[n] >> kNodeAccumulatedShift;
            if (transforms[n] == nullptr)
                continue;
            const xform& x = pose.m_X[n];
            if ((flags & 0x7) != 0)
                transforms[n]->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
            if ((flags & 0xF0) != 0)
                transforms[n]->SetLocalRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
        }
        if (frame == kSpeedFrom)
            rootFrom = records.memory->m_AvatarX.t.z;
        if (frame == kSpeedTo)
        {
            // The walk's root speed (human space, scaled to the hero) at its blend weight 0.5.
            const float walkSpeed = asset->GetAnimationClips()[1]->GetRuntimeMuscleClip()->m_AverageSpeed.z * constant.m_Human->m_Scale;
            const float measured = (records.memory->m_AvatarX.t.z - rootFrom) / (float(kSpeedTo - kSpeedFrom) * kDeltaTime);
            Note("root speed %.4f m/s, %s the walk's times 0.5", measured, std::fabs(measured / (0.5f * walkSpeed) - 1) < 0.01f ? "is" : "is not");
        }
        shell.Tick();
        if (frame == kBlendFrame)
            Shoot(shell, "blend.png");
    }
    Shoot(shell, "crossfade.png");
    EndScenario();
}

class AnimatorEvaluationRunTest : public BuiltLevelScenarioTest
{
protected:
    AnimatorEvaluationRunTest() : BuiltLevelScenarioTest("Tools/DataBuilder/animator/AnimatorScenario.json") {}
};
} // namespace

TEST_F(AnimatorEvaluationRunTest, HeroControllerWalksAndCrossFadesToTheWave)
{
    EXPECT_EXIT(DriveTheHero(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "hero 1\n"
                              "records 1\n"
                              "root speed 0.5299 m/s, is the walk's times 0.5\n"
                              "blend.png 1\n"
                              "crossfade.png 1\n")
        << Console();
    const std::string folder = PlayerDocumentsFolder(JoinPath(ScenarioFolder(), "xdg"));
    for (const auto& [shot, reference] : {std::pair<const char*, const char*>{"blend.png", "AnimatorBlend.png"}, {"crossfade.png", "AnimatorCrossFade.png"}})
    {
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(JoinPath(folder, shot), image)) << Console();
        EXPECT_EQ(ShotAgainstReference(JoinPath(folder, shot), image, std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/" + reference, 3), "");
    }
}

/*
 * Assembles a whole evaluation by hand and runs it pass by pass. The constructor builds from the
 * bottom up: the avatar from the hero, the controller from the maker, records for the two, then
 * each clip with its output and memory hung into those records. Evaluate sends the same records
 * through five passes, so what one evaluation leaves in them is there for the next. The destructor
 * hands the clip objects back before the records, and the records before the allocators.
 */
#pragma once

// A controller evaluated on the T-posed humanoid, with the records an animator makes: a base
// layer blending muscle clips 0 and 1 over Speed (0.5 by default: half each), an override layer
// playing clip 2 at weight 0.5, each clip dense curves made by hand. Shared by the core's tests
// and benchmarks.

#include <functional>
#include <memory>
#include <vector>

#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/HumanFixture.h"

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/ControllerPasses.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace HumanControllerFixture
{
using namespace dadarir;
using namespace ControllerTest;

constexpr uint32_t kClips = 3;
// Clip k plays at layer kLayerOf[k], leaf kLeafOf[k]: clip 1 at layer 0, leaf 1, clip 2 at layer
// 1, leaf 0. This has to agree with the clip lists given to maker.Machine below.
constexpr uint32_t kLayerOf[kClips] = {0, 0, 1}, kLeafOf[kClips] = {0, 1, 0};

struct Rig
{
    HumanFixture::Hero hero;
    memory::ChainedAllocator avatarAllocator{16384};
    AvatarConstant* avatar = nullptr;
    ControllerMaker maker;
    ControllerConstant* controller = nullptr;
    ClipMuscleConstant clips[kClips];
    memory::ChainedAllocator allocator{1 << 20};
    std::unique_ptr<Records> records;

    // curves(k): the curves of clip k; deltaTime each evaluation's.
    Rig(const std::function<std::vector<ClipFixture::Curve>(uint32_t)>& curves, float deltaTime)
    {
        SkeletonPose* pose = CreateSkeletonPose(*hero.skeleton, avatarAllocator);
        CopySkeletonPose(*hero.human->m_SkeletonPose, *pose);
        avatar = MakeAvatarConstant(hero.skeleton, pose, hero.human, avatarAllocator);
        // The avatar and the human share one skeleton, so human node i is avatar node i.
        for (uint32_t i = 0; i < avatar->m_HumanSkeletonIndexCount; ++i)
            avatar->m_HumanSkeletonIndexArray[i] = int32_t(i);
        maker.Parameters({{kSpeed, kFloatType}}); // its default 0.5
        maker.Machine({{0, 1}});
        maker.Machine({{2}});
        maker.Layer(0, 0, 1);
        maker.Layer(1, 0, 0.5f, kLayerOverride);
        controller = &maker.Finish();
        for (uint32_t k = 0; k < kClips; ++k)
            ClipFixture::SetDenseCurves(clips[k], curves(k));
        records = std::make_unique<Records>(*controller, *avatar, allocator);
        records->memory->m_ControllerMemory.Set(records->controllerMemory);
        records->workspace->m_ControllerWorkspace = records->controllerWorkspace;
        // Over base muscles 0.2 and 0.6 and an override of 0.8 these weights give 0.4, then 0.4 +
        // 0.5 * (0.8 - 0.4) = 0.6.
        records->controllerMemory->m_LayerWeights[0] = 1;
        records->controllerMemory->m_LayerWeights[1] = 0.5f;
        for (uint32_t k = 0; k < kClips; ++k)
        {
            // The records keep the address of the rig's own clip, so the clips must live as long
            // as the records.
            records->clips->m_Layers[kLayerOf[k]].m_Clips[kLeafOf[k]].m_Clip = &clips[k];
            records->controllerWorkspace->m_LayerClipOutputs[kLayerOf[k]].m_Outputs[kLeafOf[k]] = CreateClipOutput(clips[k], allocator);
            records->clipMemories->m_Layers[kLayerOf[k]].m_Memories[kLeafOf[k]] =
                CreateClipMemory(clips[k], false, avatar->m_Skeleton.Get(), allocator, controller->m_Values.Get());
        }
        records->input->m_DeltaTime = deltaTime;
    }
    ~Rig()
    {
        for (uint32_t k = 0; k < kClips; ++k)
        {
            // Found through the records, so this loop must run before records->Free.
            DestroyClipOutput(records->controllerWorkspace->m_LayerClipOutputs[kLayerOf[k]].m_Outputs[kLeafOf[k]], allocator);
            DestroyClipMemory(records->clipMemories->m_Layers[kLayerOf[k]].m_Memories[kLeafOf[k]], allocator);
        }
        records->Free(allocator);
        allocator.ReleaseAll();
        avatarAllocator.ReleaseAll();
    }
    // The state machines, the layers, the root motion, retargeting and the write to the skeleton.
    void Evaluate()
    {
        Records& r = *records;
        // The order matters: the layers' human pose must exist before it is retargeted, and the
        // retargeted pose before it is written to the skeleton.
        EvaluateStateMachines(controller, *r.input, *r.memory, *r.workspace);
        EvaluateController(*avatar, *r.input, *r.output, *r.memory, *r.workspace, *controller, *r.clips, *r.clipMemories);
        AccumulateRootMotion(*avatar, *r.input, *r.output, *r.memory, *r.workspace);
        RetargetPass(*avatar, *r.input, *r.output, *r.memory, *r.workspace, controller);
        WriteHumanToSkeleton(*avatar, *r.input, *r.output, *r.memory, *r.workspace, controller);
    }
};
} // namespace HumanControllerFixture

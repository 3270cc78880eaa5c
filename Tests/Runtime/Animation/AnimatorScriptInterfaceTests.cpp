// The animator's script interface: parameter statuses and their warnings, damped floats, layers,
// state, transition and clip queries after a step of the state machines, IK goals, look-at, target
// matching, bones, the controlled transforms, and the script's reference setters.
#include "Runtime/Animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"

namespace
{
using AnimatorFixture::AnimatorScene;
using AnimatorFixture::MakeClip;
using namespace dadarir;
using namespace ControllerTest;

constexpr uint32_t kAim = 0xA005;                // a vector parameter
// The three IDs differ from each other, so a query that returns the wrong field is noticed.
constexpr uint32_t kTransitionID = 0x6001, kTransitionUserID = 0x6002, kLocomotionTag = 0x6003;

// The fixture's hero with a controller of three layers: the base layer's machine blends clips 0
// and 1 over Speed in "Locomotion" (looping, tagged) and goes to "Wave" (clip 2) on Wave within
// 0.5 of Locomotion's length; a synced layer plays its second motion set; an override layer plays
// clip 3 on a second machine. Clip 3 also drives the parameter Curve.
struct InterfaceScene : AnimatorScene
{
    // 0 is walk, 1 run, 2 wave and 3 curve. The scene's made list owns them, and tests compare
    // instance IDs against these entries.
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;

    InterfaceScene()
    {
        // The three clips have the same curve and length. Queries tell them apart by instance ID,
        // and blending them does not change the state's length.
        for (const char* name : {"walk", "run", "wave"})
            clips.push_back(Keep(MakeClip(name, {{"hips", kPositionXValueName, {0, 1}}})));
        // The second curve is made like a transform curve only to get its samples in; its binding
        // is pointed at the parameter below.
        AnimationClip* curve = Keep(MakeClip("curve", {{"tail", kPositionXValueName, {0, 1}}, {"Curve", kPositionXValueName, {0.25f, 0.75f}}}));
        // Edits a copy and sets it again. Binding 1 is the second curve: it gets the parameter's
        // ID and is listed as an additional curve, which makes kCurve a parameter that scripts
        // cannot set.
        auto muscle = std::make_unique<ClipMuscleConstant>(*curve->GetMuscleClip());
        muscle->m_ValueArray[1].m_ID = kCurve;
        muscle->m_AdditionalCurveIndexArray.push_back(1);
        curve->SetMuscleClip(std::move(muscle));
        clips.push_back(curve);

        ControllerMaker maker;
        maker.Parameters({{kSpeed, kFloatType}, {kWave, kBoolType}, {kCount, kIntType}, {kCurve, kFloatType}, {kAim, kVectorType}});
        // State 0 blends clips 0 and 1, state 1 plays clip 2. The final 2 is the number of motion
        // sets, needed because the synced layer below plays the second one.
        StateMachineConstant* locomotion = maker.Machine({{0, 1}, {2}}, 2);
        maker.Transition(*locomotion, 0, 1, kWave, 0.5f);
        StateConstant& walk = *locomotion->m_StateConstantArray[0];
        walk.m_Loop = true;
        walk.m_TagID = kLocomotionTag;
        // Index 0 is the transition added above, so that call has to come first.
        walk.m_TransitionConstantArray[0]->m_ID = kTransitionID;
        walk.m_TransitionConstantArray[0]->m_UserID = kTransitionUserID;
        maker.Machine({{3}});
        // The arguments are the machine, its motion set and the layer's weight. Layers 0 and 1
        // share the first machine, layer 2 has the second, and tests rely on the 0.5 of layer 1.
        maker.Layer(0, 0, 1);
        maker.Layer(0, 1, 0.5f)->m_SyncedLayerAffectsTiming = true;
        maker.Layer(1, 0, 0.5f);
        // One reference for each leaf, layer by layer: 0 to 2 for the base layer, 3 to 5 for the
        // synced one and 6 for the last. Leaving out the synced layer's copies would make the last
        // layer find the wrong clip.
        std::vector<PPtr<AnimationClip>> references;
        for (int layer = 0; layer < 2; ++layer)
            for (int c = 0; c < 3; ++c)
                references.push_back(PPtr<AnimationClip>(clips[size_t(c)]));
        references.push_back(PPtr<AnimationClip>(clips[3]));
        controller = Keep(FuzzObjects::New<AnimatorController>());
        // Layer names are looked up here from the layers' binding IDs, so the three names have to
        // be entered and the bindings below set to the same hashes.
        NameHashTable tos;
        for (const char* layer : {"Base", "Synced", "Upper"})
            HashNameIntoTable(tos, layer);
        // The bindings are set on the finished constant and before the controller takes it.
        ControllerConstant& constant = maker.Finish();
        for (uint32_t l = 0; l < constant.m_LayerCount; ++l)
            constant.m_HumanLayerArray[l]->m_Binding = AnimatorFixture::NameID(l == 0 ? "Base" : l == 1 ? "Synced" : "Upper");
        controller->ReplaceConstant(constant, tos, references);
        // Comes last, since the animator binds to the controller as it is now.
        animator = AddAnimator(BuildAvatar(), controller);
    }

    // One step of the state machines, as the frame update's evaluation starts.
    void Step(float deltaTime)
    {
        // Runs the state machines alone, without posing any transform, so hips does not move. The
        // step stays in the input afterwards. The animator must be initialized, as its input,
        // memory and workspace are used directly.
        animator->GetEvaluationInput()->m_DeltaTime = deltaTime;
        EvaluateStateMachines(animator->GetControllerConstant(), *animator->GetEvaluationInput(), *animator->GetEvaluationMemory(),
                              *animator->GetEvaluationWorkspace());
    }
};

// Needs a quaternion that is not all zero. The comparison by dot product further down only works
// for unit length.
Quaternionf Normalized(const Quaternionf& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}
} // namespace

// Makes one call for each way a parameter access can end, then passes its status to the reporting
// function. 0 is success, 1 a wrong type, 2 a missing parameter, 3 no initialization, 4 a
// parameter driven by a curve, and 5 a setter refused during playback or rewinding.
TEST(AnimatorScriptInterface, ParameterStatusesAndTheirWarnings)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    // Without avatar and controller this animator stays uninitialized. It sits on tail because the
    // hero already has one.
    Animator& bare = *scene.AddAnimator(nullptr, nullptr, &scene.Find("tail")->GetGameObject());
    // Written only by the "float read" case, and compared again after the loop.
    float value = 0;
    struct Case
    {
        const char* what;
        // Runs when the loop reaches the case, so the order counts: the float is set before it is
        // read. The failing getters start from a non-zero value and turn the status into -1 if
        // that was not cleared.
        std::function<int()> call;
        int status;
        const char* warning; // of ReportParameterError with the name "Speed"
    };
    const Case cases[] = {
        {"float set", [&] { return animator.SetFloat(kSpeed, 0.75f); }, 0, nullptr},
        {"float read", [&] { return animator.GetFloat(kSpeed, value); }, 0, nullptr},
        {"bool on a float", [&] { return animator.SetBool(kSpeed, true); }, 1, "Parameter type 'Speed' does not match."},
        {"int read of a float", [&] { int32_t i = 7; const int s = animator.GetInteger(kSpeed, i); return i == 0 ? s : -1; }, 1, "Parameter type 'Speed' does not match."},
        {"missing", [&] { return animator.SetFloat(0xBEEF, 1); }, 2, "Parameter 'Speed' does not exist."},
        {"missing read", [&] { float f = 3; const int s = animator.GetFloat(0xBEEF, f); return f == 0 ? s : -1; }, 2, "Parameter 'Speed' does not exist."},
        {"uninitialized", [&] { return bare.SetInteger(kCount, 1); }, 3, "Animator has not been initialized."},
        {"uninitialized read", [&] { bool b = true; const int s = bare.GetBool(kWave, b); return b ? -1 : s; }, 3, "Animator has not been initialized."},
        {"curve set", [&] { return animator.SetFloat(kCurve, 9); }, 4, "Parameter 'Speed' is controlled by a curve."},
        {"curve test", [&] { return animator.IsParameterControlledByCurve(kCurve); }, 4, "Parameter 'Speed' is controlled by a curve."},
        {"no curve", [&] { return animator.IsParameterControlledByCurve(kSpeed); }, 0, nullptr},
        {"playing back", [&] { animator.StartPlayback(); const int s = animator.SetFloat(kSpeed, 3); animator.StopPlayback(); return s; }, 5, nullptr},
        {"rewinding", [&] {
             animator.StartRecording(0);
             // Negative speed while recording means rewinding, and then setters are refused. The
             // status is kept until speed and mode are restored, so the scene is left as it was
             // found.
             animator.SetSpeed(-1);
             const int s = animator.SetBool(kWave, true);
             animator.SetSpeed(1);
             animator.StopRecording();
             return s;
         }, 5, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.call(), c.status) << c.what;
        // Opened after the call, so it catches only what the report prints.
        ConsoleOutput console;
        // The name is always "Speed", even where the call used another parameter: the report
        // prints the name it is given and does not look it up.
        animator.ReportParameterError(c.status, "Speed");
        if (c.warning != nullptr)
            EXPECT_NE(console.Text().find(c.warning), std::string::npos) << c.what << ": " << console.Text();
        else
            EXPECT_EQ(console.Text().find("Parameter"), std::string::npos) << c.what;
    }
    EXPECT_EQ(value, 0.75f);
    // Read afresh from the animator: neither the bool set on it nor the 3 set during playback has
    // changed the float.
    EXPECT_EQ(animator.GetFloat(kSpeed, value), 0);
    EXPECT_EQ(value, 0.75f) << "nothing changed while playing back";
    float curve = 0;
    EXPECT_EQ(animator.GetFloat(kCurve, curve), 0) << "getters read a curve's parameter";
    EXPECT_NE(curve, 9.0f);

    // One console for all four reports. Only the first may leave text: status 5 is silent in
    // itself, and the last is silenced by switching warnings off.
    ConsoleOutput byID;
    animator.ReportParameterErrorById(2, 123);
    animator.ReportParameterError(5, "Speed");
    animator.SetLogWarnings(false);
    animator.ReportParameterError(2, "Quiet");
    EXPECT_NE(byID.Text().find("Parameter 'Hash 123' does not exist."), std::string::npos) << byID.Text();
    EXPECT_EQ(byID.Text().find("Quiet"), std::string::npos);
    EXPECT_EQ(byID.Text().find("Speed"), std::string::npos) << "status 5 is never reported";
}

// Checks first where values are stored, then the damping numbers, then a round trip for each
// remaining type.
TEST(AnimatorScriptInterface, ValuesLandInTheBlockAndDampTowardsTheTarget)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    // The controller memory in use is the one inside the compact block: a setter shows there.
    ASSERT_EQ(animator.SetFloat(kSpeed, 0), 0);
    // Compares addresses as bytes: the values must lie within the block's size. A recorded frame
    // is a copy of that block, so values outside it would not be restored.
    const auto* block = reinterpret_cast<const uint8_t*>(animator.GetEvaluationMemory());
    const auto* values = reinterpret_cast<const uint8_t*>(animator.GetControllerMemory()->m_Values.Get());
    EXPECT_GT(values, block);
    EXPECT_LT(values, block + animator.GetEvaluationMemorySize());

    float speed = -1;
    // With damping time and step both 0.1 the value covers half of what is left: 0 to 0.5, and in
    // the next call 0.5 to 0.75.
    EXPECT_EQ(animator.SetFloatDamp(kSpeed, 1, 0.1f, 0.1f), 0);
    animator.GetFloat(kSpeed, speed);
    EXPECT_FLOAT_EQ(speed, 0.5f);
    // The negative step has to move the value towards the target; taken with its sign, it would
    // not give 0.75.
    EXPECT_EQ(animator.SetFloatDamp(kSpeed, 1, 0.1f, -0.1f), 0) << "the step counts by its size";
    animator.GetFloat(kSpeed, speed);
    EXPECT_FLOAT_EQ(speed, 0.75f);
    // Without a damping time the value lands on the target at once.
    EXPECT_EQ(animator.SetFloatDamp(kSpeed, 0.2f, 0, 0.1f), 0);
    animator.GetFloat(kSpeed, speed);
    EXPECT_FLOAT_EQ(speed, 0.2f);
    EXPECT_EQ(animator.SetFloatDamp(0xBEEF, 1, 0.1f, 0.1f), 2);

    bool wave = false;
    int32_t count = 0;
    // The start values differ from those expected, so a getter that writes nothing would be
    // noticed.
    Vector3f aim(9, 9, 9);
    Quaternionf turn(0, 0, 0, 0);
    EXPECT_EQ(animator.SetBool(kWave, true), 0);
    EXPECT_EQ(animator.SetInteger(kCount, -4), 0);
    // A quaternion shares the vector type's storage and comes back at unit length: 3 and 4 divided
    // by the length 5 give 0.6 and 0.8.
    EXPECT_EQ(animator.SetQuaternion(kAim, Quaternionf(0, 3, 0, 4)), 0);
    EXPECT_EQ(animator.GetQuaternion(kAim, turn), 0);
    EXPECT_FLOAT_EQ(turn.y, 0.6f);
    EXPECT_FLOAT_EQ(turn.w, 0.8f);
    // Overwrites the quaternion in the same slot, whose w was not 0, so the check of w below shows
    // that the vector cleared it.
    EXPECT_EQ(animator.SetVector(kAim, Vector3f(1, 2, 3)), 0);
    EXPECT_EQ(animator.GetVector(kAim, aim), 0);
    EXPECT_EQ(aim.z, 3.0f);
    EXPECT_EQ(animator.GetControllerMemory()->m_Values->m_VectorValues[0].w, 0.0f) << "a vector is stored with w 0";
    animator.GetBool(kWave, wave);
    animator.GetInteger(kCount, count);
    EXPECT_TRUE(wave);
    EXPECT_EQ(count, -4);
}

// Looks at the layers first, then steps the machines by hand and reads state and clips before and
// during the transition to "Wave".
TEST(AnimatorScriptInterface, LayersStatesTransitionsAndClips)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    Animator& bare = *scene.AddAnimator(nullptr, nullptr, &scene.Find("tail")->GetGameObject());
    {
        ConsoleOutput quiet;
        // Before initialization layer 0 answers 1 and the others 0, without an error, although no
        // layer exists yet.
        EXPECT_EQ(bare.GetLayerWeight(0), 1.0f);
        EXPECT_EQ(bare.GetLayerWeight(1), 0.0f);
        EXPECT_EQ(bare.GetLayerCountForScripts(), 0);
        EXPECT_FALSE(bare.IsInTransition(0));
        EXPECT_EQ(quiet.Text().find("Invalid"), std::string::npos) << "no error before initialization";
    }
    EXPECT_EQ(animator.GetLayerCountForScripts(), 3);
    EXPECT_EQ(animator.GetLayerName(2), "Upper");
    EXPECT_EQ(animator.GetLayerWeight(1), 0.5f);
    animator.SetLayerWeight(1, 0.25f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.25f);
    // The indices right outside the valid 0 to 2. The three getters below give empty answers and
    // print one error each.
    for (int layer : {-1, 3})
    {
        ConsoleOutput console;
        AnimatorStateInfo info{};
        EXPECT_EQ(animator.GetLayerName(layer), "");
        EXPECT_EQ(animator.GetLayerWeight(layer), 0.0f);
        EXPECT_FALSE(animator.GetAnimatorStateInfo(layer, true, info));
        EXPECT_EQ(console.Count("Invalid Layer Index"), 3) << layer;
    }

    // A speed between the two clips' positions lets both take part in the blend.
    animator.SetFloat(kSpeed, 0.25f);
    scene.Step(0.25f);
    AnimatorStateInfo current{}, next{};
    AnimatorTransitionInfo transition{};
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, current));
    // The first state's ID; the second one, seen as the next state below, has 0x5001.
    EXPECT_EQ(uint32_t(current.nameHash), 0x5000u);
    EXPECT_EQ(uint32_t(current.tagHash), kLocomotionTag);
    EXPECT_EQ(current.loop, 1);
    EXPECT_GT(current.normalizedTime, 0.0f);
    EXPECT_GT(current.length, 0.0f);
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, false, next)) << "no next state outside a transition";
    EXPECT_EQ(next.nameHash, 0);
    EXPECT_FALSE(animator.GetAnimatorTransitionInfo(0, transition));
    std::vector<AnimatorClipWeight> playing;
    ASSERT_TRUE(animator.GetAnimationClipState(0, true, playing));
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clipInstanceID, scene.clips[0]->GetInstanceID());
    EXPECT_EQ(playing[1].clipInstanceID, scene.clips[1]->GetInstanceID());
    EXPECT_FLOAT_EQ(playing[0].weight + playing[1].weight, 1.0f);
    // Outside a transition the call still succeeds and empties the list, which held two entries
    // from the call before.
    EXPECT_TRUE(animator.GetAnimationClipState(0, false, playing));
    EXPECT_TRUE(playing.empty());
    ASSERT_TRUE(animator.GetAnimationClipState(2, true, playing));
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clipInstanceID, scene.clips[3]->GetInstanceID()) << "a later layer's clips follow the earlier layers' leaves";

    animator.SetBool(kWave, true);
    // Wave was set before these steps, so the transition begins here. It lasts half the state's
    // one second, so 0.02 s leaves it under way with some progress to read.
    scene.Step(0.01f);
    scene.Step(0.01f);
    ASSERT_TRUE(animator.IsInTransition(0));
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, false, next));
    EXPECT_EQ(uint32_t(next.nameHash), 0x5001u);
    ASSERT_TRUE(animator.GetAnimatorTransitionInfo(0, transition));
    EXPECT_EQ(uint32_t(transition.nameHash), kTransitionID);
    EXPECT_EQ(uint32_t(transition.userNameHash), kTransitionUserID);
    EXPECT_GT(transition.normalizedTime, 0.0f);
    std::vector<AnimatorClipWeight> leaving, arriving;
    ASSERT_TRUE(animator.GetAnimationClipState(0, true, leaving));
    ASSERT_TRUE(animator.GetAnimationClipState(0, false, arriving));
    ASSERT_EQ(arriving.size(), 1u);
    EXPECT_EQ(arriving[0].clipInstanceID, scene.clips[2]->GetInstanceID());
    // During the transition the weights are shared between both states: the two blended clips of
    // the one and the single clip of the other add up to 1.
    EXPECT_FLOAT_EQ(leaving[0].weight + leaving[1].weight + arriving[0].weight, 1.0f);
}

// Uses the indices just below and above each range and counts the errors, so a call that skips its
// check or reports twice is noticed.
TEST(AnimatorScriptInterface, GoalTargetAndBoneRangesAreChecked)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    // Goals are 0 to 3. The setters do nothing, and the getters give zero, the identity rotation
    // and weight 0; five calls make five errors.
    for (int goal : {-1, 4})
    {
        ConsoleOutput console;
        animator.SetIKPosition(goal, Vector3f(1, 1, 1));
        animator.SetIKRotationWeight(goal, 1);
        EXPECT_EQ(animator.GetIKPosition(goal).x, 0.0f);
        EXPECT_EQ(animator.GetIKRotation(goal).w, 1.0f);
        EXPECT_EQ(animator.GetIKPositionWeight(goal), 0.0f);
        EXPECT_EQ(console.Count("Invalid Goal Index"), 5) << goal;
    }
    // Targets are 0 to 5. A match with a bad target must not start at all.
    for (int target : {-1, 6})
    {
        ConsoleOutput console;
        animator.SetTarget(target, 0.5f);
        animator.MatchTarget(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), target, Vector3f(1, 1, 1), 1, 0, 1);
        EXPECT_EQ(console.Count("Invalid Target Index"), 2) << target;
        EXPECT_FALSE(animator.IsMatchingTarget());
    }
    for (int bone : {-1, 0, 53, 54})
        EXPECT_EQ(animator.GetBoneTransform(bone), nullptr) << bone << ": a generic avatar has no human bones";
}

// Reads back what the setters write, partly through the getters and partly from the evaluation's
// own input and output.
TEST(AnimatorScriptInterface, GoalsLookAtAndTargetMatching)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    // A reference into the evaluation output, so later setter calls show in it without fetching it
    // again.
    const HumanPose& pose = animator.GetEvaluationOutput()->m_HumanPose;
    // Rotations go through the goal's frame and come back as given.
    const Quaternionf turn = Normalized(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f));
    for (int goal = 0; goal < 4; ++goal)
    {
        animator.SetIKPosition(goal, Vector3f(float(goal), 2, 3));
        animator.SetIKRotation(goal, turn);
        // A different weight for each goal, 0 to 0.75, so values stored under the wrong goal would
        // show.
        animator.SetIKPositionWeight(goal, 0.25f * float(goal));
        animator.SetIKRotationWeight(goal, 1);
        EXPECT_EQ(pose.m_GoalArray[goal].m_X.t.x, float(goal));
        const Quaternionf back = animator.GetIKRotation(goal);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared: 1 means equal for unit quaternions.
        EXPECT_NEAR(std::fabs(back.x * turn.x + back.y * turn.y + back.z * turn.z + back.w * turn.w), 1.0f, 1e-5f) << goal;
        EXPECT_EQ(animator.GetIKPositionWeight(goal), 0.25f * float(goal));
    }
    // Both goals were given the same rotation, so a difference in storage can only come from their
    // frames.
    EXPECT_NE(pose.m_GoalArray[0].m_X.q.w, pose.m_GoalArray[2].m_X.q.w) << "each goal has its own frame";
    animator.SetLookAtPosition(Vector3f(4, 5, 6));
    // The first argument scales the weights after it: 0.8 * 1 ends up in z, and the zeros stay 0.
    // The last one goes to x unscaled; scaled it would be 0.4.
    animator.SetLookAtWeight(0.8f, 0, 1, 0, 0.5f);
    EXPECT_EQ(pose.m_LookAtPosition.z, 6.0f);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.x, 0.5f);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.y, 0.0f);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.z, 0.8f);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.w, 0.0f);

    // Layer 0 plays the looping Locomotion at 1.25 cycles: a match from 0.1 to 0.2 starts at 1.25
    // and ends at 2.2, one cycle on, since 1.2 lies before the start.
    animator.SetFloat(kSpeed, 0);
    // The two steps of 0.25 s and 1 s add up to the 1.25 cycles, as the clip lasts one second. A
    // different clip length would move the times expected below.
    scene.Step(0.25f);
    scene.Step(1);
    AnimatorStateInfo state{};
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    ASSERT_NEAR(state.normalizedTime, 1.25f, 1e-4f) << "a one-second walk";
    animator.MatchTarget(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 0), 4, Vector3f(1, 0, 1), 0.5f, 0.1f, 0.2f);
    ASSERT_TRUE(animator.IsMatchingTarget());
    EXPECT_NEAR(animator.GetEvaluationInput()->m_TargetNormalizedTime, 2.2f, 1e-4f);
    EXPECT_EQ(animator.GetEvaluationInput()->m_TargetIndex, 4);
    {
        ConsoleOutput console;
        // A match is running, so the target of 4 has to survive both calls, and the first of them
        // says why in a warning.
        animator.SetTarget(2, 0.5f);
        animator.MatchTarget(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), 2, Vector3f(1, 1, 1), 1, 0, 1);
        EXPECT_NE(console.Text().find("Calling Animator::SetTarget while already Matching Target does not have any effect"), std::string::npos);
        EXPECT_EQ(animator.GetEvaluationInput()->m_TargetIndex, 4) << "neither call changes a running match";
    }
    // Only after the running match has been ended does SetTarget take effect again.
    animator.InterruptTargetMatching(false);
    EXPECT_FALSE(animator.IsMatchingTarget());
    animator.SetTarget(3, 0.75f);
    EXPECT_EQ(animator.GetEvaluationInput()->m_TargetIndex, 3);
    EXPECT_EQ(animator.GetEvaluationInput()->m_TargetNormalizedTime, 0.75f);
}

// Checks which transforms the avatar binds, then changes controller and avatar, using the address
// of the evaluation memory as a sign of whether the animator was rebuilt.
TEST(AnimatorScriptInterface, ControlledTransformsAndReferenceSetters)
{
    InterfaceScene scene;
    Animator& animator = *scene.animator;
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_TRUE(animator.IsControlled(*AnimatorScene::TransformOf(*scene.hero)));
    EXPECT_TRUE(animator.IsControlled(*scene.Find("hips/leg")));
    EXPECT_FALSE(animator.IsControlled(*scene.Find("arm/leg"))) << "the second of two names is not bound";
    // Stands outside the hero's hierarchy, so neither the animator nor the scene's destructor
    // reaches it and the test destroys it itself.
    GameObject& outside = CreateGameObjectWithComponents("Outside", "Transform", nullptr);
    EXPECT_FALSE(animator.IsControlled(*AnimatorScene::TransformOf(outside)));
    DestroyObjectChecked(&outside);

    // None and an object that is no animator controller leave the controller; the same one keeps
    // the runtime state; another one is taken.
    const dadarir::EvaluationMemory* memory = animator.GetEvaluationMemory();
    animator.SetRuntimeAnimatorControllerFromScript(nullptr);
    // The avatar stands in for any object of the wrong type.
    animator.SetRuntimeAnimatorControllerFromScript(animator.GetAvatar());
    animator.SetRuntimeAnimatorControllerFromScript(scene.controller);
    animator.SetAvatar(animator.GetAvatar());
    EXPECT_EQ(animator.GetRuntimeAnimatorController(), scene.controller);
    EXPECT_EQ(animator.GetEvaluationMemory(), memory) << "setting the same references rebuilds nothing";
    // Has one layer instead of three, so the layer count shows that the animator really works with
    // the new controller.
    AnimatorController* other = scene.Controller({scene.HipsClip()});
    animator.SetRuntimeAnimatorControllerFromScript(other);
    EXPECT_EQ(animator.GetRuntimeAnimatorController(), other);
    EXPECT_EQ(animator.GetLayerCountForScripts(), 1);
    animator.SetAvatar(nullptr);
    EXPECT_EQ(animator.GetAvatar(), nullptr);
    EXPECT_FALSE(animator.IsInitialized());
    // Without an avatar the getters answer with neutral values: scale 1 and a position of zero.
    EXPECT_EQ(animator.GetHumanScale(), 1.0f);
    EXPECT_EQ(animator.GetBodyPosition().x, 0.0f);
}

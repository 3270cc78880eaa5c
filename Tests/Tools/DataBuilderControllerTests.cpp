// Animator controllers the data builder writes: parameters with defaults, layers with their
// masks and weights, states with clips and blend trees, transitions and their conditions, a
// synced layer, the clip list in binding order, read back by the engine; refused descriptions name
// the field.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DataBuilderTestSupport.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
using namespace dadarir;

// Clips of 1 s ("idle", "wave", "point") and 1.5 s ("walk").
const char* const kClips = R"(
  { "class": "AnimationClip", "id": "idle", "name": "idle", "animation": { "curves": [ { "path": "", "class": "Transform", "property": "m_LocalPosition.y", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]] } ] } },
  { "class": "AnimationClip", "id": "walk", "name": "walk", "animation": { "wrapMode": 2, "curves": [ { "path": "", "class": "Transform", "property": "m_LocalPosition.z", "keys": [[0, 0, 0, 0], [1.5, 1, 0, 0]] } ] } },
  { "class": "AnimationClip", "id": "wave", "name": "wave", "animation": { "curves": [ { "path": "", "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]] } ] } },
  { "class": "AnimationClip", "id": "point", "name": "point", "animation": { "curves": [ { "path": "", "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]] } ] } })";

// Three layers over two state machines: "Upper" is synced to "Locomotion" and replaces only the
// motion of "Wave", while "Point" has a machine of its own. Motions are the ids of the clips in
// kClips. The counts, indices and clip order checked below follow from this text, so a change here
// moves them.
const char* const kHero = R"({
  "parameters": [ { "name": "Speed", "type": "float", "default": 0.25 }, { "name": "Wave", "type": "bool" }, { "name": "Count", "type": "int", "default": 3 } ],
  "layers": [
    { "name": "Locomotion", "stateMachine": {
        "states": [
          { "name": "Move", "motion": { "blend": "1D", "parameter": "Speed", "children": [ { "motion": "idle", "threshold": 0 }, { "motion": "walk", "threshold": 1 } ] },
            "transitions": [ { "to": "Wave", "duration": 0.5, "conditions": [ { "if": "Wave" } ] } ] },
          { "name": "Wave", "motion": "wave", "tag": "Gesture",
            "transitions": [ { "to": "Move", "duration": 0.25, "conditions": [ { "exitTime": 0.9 } ] } ] } ],
        "anyState": [ { "to": "Move", "conditions": [ { "equals": "Count", "value": 7 } ] } ] } },
    { "name": "Upper", "syncedTo": "Locomotion", "timing": true, "weight": 0.75, "motions": { "Wave": "point" } },
    { "name": "Point", "weight": 0.5, "blending": "additive", "ikPass": false, "bodyMask": [ "LeftArm" ], "skeletonMask": [ "arm_l" ],
      "stateMachine": { "states": [ { "name": "Point", "motion": "point", "speed": 2 } ] } } ] })";

class DataBuilderControllerTest : public DataBuilderFolderTest
{
protected:
    DataBuilderControllerTest() : DataBuilderFolderTest("databuilder_controller_") {}
    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }
    void TearDown() override
    {
        // The table is reached through a global accessor, so it is emptied here and nothing in it
        // carries over to the next test.
        GetBuiltinResourceTable().Clear();
        DataBuilderFolderTest::TearDown();
    }
    bool Build(const std::string& controller)
    {
        // Starts from an empty result, so errors and files of an earlier build don't mix with this
        // one.
        m_Result = DataBuildResult();
        // The controller is listed before the clips it refers to, so its labels point forward in
        // the asset list. The controller text goes in as raw JSON.
        return BuildDataFolder(std::string(R"({ "levels": [ { "gameObjects": [], "assets": [ { "class": "AnimatorController", "id": "c", "name": "Hero", "controller": )") +
                                   controller + " }, " + kClips + " ] } ] }",
                               m_Folder, m_Result);
    }
    AnimatorController* LoadController() { return LoadSharedAsset<AnimatorController>(m_Result.files); }

    DataBuildResult m_Result;
};

// A reference that doesn't resolve gives "-", so a comparison fails with a readable text instead
// of reading through null.
std::string ClipName(const PPtr<AnimationClip>& clip) { return clip.Get() != nullptr ? clip->GetName() : "-"; }
} // namespace

TEST_F(DataBuilderControllerTest, BuildsTheControllerTheEngineReadsBack)
{
    ASSERT_TRUE(Build(kHero)) << testing::PrintToString(m_Result.errors);
    AnimatorController* asset = LoadController();
    ASSERT_NE(asset, nullptr);
    const ControllerConstant* controller = asset->GetControllerConstant();
    ASSERT_NE(controller, nullptr);
    // Checks the controller as a whole before the code below indexes into its arrays.
    ASSERT_EQ(FindControllerFault(*controller), "");

    // Parameters: slots by type, defaults, names.
    const ValueArrayConstant& values = *controller->m_Values;
    ASSERT_EQ(values.m_Count, 3u);
    // The controller stores ids in place of names, and the asset turns an id back into its text.
    EXPECT_EQ(asset->NameOfID(values.m_ValueArray[1].m_ID), "Wave");
    EXPECT_EQ(values.m_ValueArray[2].m_Type, uint32_t(kIntType));
    // Defaults are kept in one array per type, so the index counts within the type: Speed is the
    // first float and Count the first int. Both are at 0, although Count is the third parameter.
    EXPECT_EQ(controller->m_DefaultValues->m_FloatValues[0], 0.25f);
    EXPECT_EQ(controller->m_DefaultValues->m_IntValues[0], 3);

    // Layers.
    ASSERT_EQ(controller->m_LayerCount, 3u);
    // One fewer than the layers, because the synced layer adds no machine.
    ASSERT_EQ(controller->m_StateMachineCount, 2u);
    const HumanLayerConstant& base = controller->Layer(0);
    const HumanLayerConstant& upper = controller->Layer(1);
    const HumanLayerConstant& point = controller->Layer(2);
    EXPECT_EQ(asset->NameOfID(base.m_Binding), "Locomotion");
    // The first layer gives neither weight nor masks, so these three checks show the defaults:
    // full weight, the whole body and every node.
    EXPECT_EQ(base.m_DefaultWeight, 1.0f);
    EXPECT_EQ(base.m_BodyMask, HumanPoseMask::Full());
    EXPECT_TRUE(base.m_SkeletonMask.IsNull() || base.m_SkeletonMask->m_Count == 0) << "every node (a stream never lacks the record)";
    // The synced layer points at its source's machine and picks its own motions there by motion
    // set: set 0 is Locomotion's, set 1 is Upper's.
    EXPECT_EQ(upper.m_StateMachineIndex, 0u);
    EXPECT_EQ(upper.m_StateMachineMotionSetIndex, 1u);
    EXPECT_TRUE(upper.m_SyncedLayerAffectsTiming);
    EXPECT_EQ(upper.m_DefaultWeight, 0.75f);
    // The third layer but the second machine, since Upper shares machine 0.
    EXPECT_EQ(point.m_StateMachineIndex, 1u);
    EXPECT_EQ(point.m_LayerBlendingMode, int32_t(kLayerAdditive));
    EXPECT_FALSE(point.m_IKPass);
    // The left arm: shoulder, upper arm, lower arm and hand muscles only.
    EXPECT_TRUE(point.m_BodyMask.Test(1 + 37)) << "left arm down-up";
    EXPECT_FALSE(point.m_BodyMask.Test(1 + 46)) << "right arm";
    EXPECT_FALSE(point.m_BodyMask.Test(HumanPoseMask::kRootBit));
    ASSERT_FALSE(point.m_SkeletonMask.IsNull());
    EXPECT_EQ(asset->NameOfID(point.m_SkeletonMask->m_Data[0].m_Index), "arm_l");

    // States, trees and transitions.
    const StateMachineConstant& machine = controller->StateMachine(0);
    ASSERT_EQ(machine.m_StateConstantCount, 2u);
    // One set for the layer that owns the machine and one for the layer synced to it. The
    // per-state arrays checked below are indexed by set.
    EXPECT_EQ(machine.m_MotionSetCount, 2u);
    const StateConstant& move = *machine.m_StateConstantArray[0];
    const StateConstant& wave = *machine.m_StateConstantArray[1];
    EXPECT_EQ(asset->NameOfID(move.m_ID), "Locomotion.Move");
    EXPECT_EQ(asset->NameOfID(wave.m_TagID), "Gesture");
    EXPECT_EQ(move.m_BlendTreeConstantIndexArray[1], -1) << "the synced layer plays nothing in Move";
    // In Upper's set, Wave plays the single clip "point" that the layer's "motions" names for it.
    EXPECT_EQ(wave.m_LeafInfoArray[1].m_Count, 1u);
    const BlendTreeConstant& tree = *move.m_BlendTreeConstantArray[0];
    // The blend itself is node 0, followed by its children in the order of the description: idle
    // is node 1 and walk node 2.
    ASSERT_EQ(tree.m_NodeCount, 3u);
    EXPECT_EQ(tree.Node(0).m_ChildCount, 2u);
    EXPECT_EQ(tree.Node(0).m_Blend1dData->m_ChildThresholdArray[1], 1.0f);
    // The length isn't written in the controller's description. It comes from the clip, whose last
    // key is at 1.5 s.
    EXPECT_FLOAT_EQ(tree.Node(2).m_Duration, 1.5f) << "walk's length";
    EXPECT_EQ(move.m_LeafInfoArray[0].m_Count, 2u);
    // The offset counts the leaves of the states before it in the same set: Move takes places 0
    // and 1 with idle and walk, so Wave starts at 2.
    EXPECT_EQ(wave.m_LeafInfoArray[0].m_IndexOffset, 2u);
    const TransitionConstant& toWave = *move.m_TransitionConstantArray[0];
    // Destinations are positions in the machine's state list, and Wave is the second state.
    EXPECT_EQ(toWave.m_DestinationState, 1u);
    EXPECT_EQ(toWave.m_TransitionDuration, 0.5f);
    EXPECT_EQ(toWave.m_ConditionConstantArray[0]->m_ConditionMode, uint32_t(kConditionIf));
    // The id of a transition is made from the full names of both states, each with its layer in
    // front.
    EXPECT_EQ(asset->NameOfID(toWave.m_ID), "Locomotion.Move -> Locomotion.Wave");
    EXPECT_EQ(wave.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ExitTime, 0.9f);
    ASSERT_EQ(machine.m_AnyStateTransitionConstantCount, 1u);
    // The "value" of an "equals" condition is stored as a float, even for the int parameter Count.
    EXPECT_EQ(machine.m_AnyStateTransitionConstantArray[0]->m_ConditionConstantArray[0]->m_EventThreshold, 7.0f);
    EXPECT_EQ(controller->StateMachine(1).m_StateConstantArray[0]->m_Speed, 2.0f);

    // The clips, layer by layer, state by state, leaf by leaf.
    const auto& clips = asset->GetAnimationClips();
    // Locomotion's set gives idle, walk and wave, Upper's set gives point, and the Point layer
    // gives point again. A clip used twice keeps both places, since leaves find their clip by
    // position.
    ASSERT_EQ(clips.size(), 5u);
    const char* const order[] = {"idle", "walk", "wave", "point", "point"};
    for (size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(ClipName(clips[i]), order[i]) << i;
    // Four, the number of distinct clips, as point fills two of the five places above.
    EXPECT_EQ(asset->GetClipLinks().size(), 4u);
}

TEST_F(DataBuilderControllerTest, RefusalsNameTheField)
{
    // The messages add the path inside the controller to this, with indices from zero.
    const std::string at = "levels[0].assets[0].controller";
    // State B asks for "Wav", which neither state is called. B is the second state, hence
    // states[1] in the expected message.
    const std::string states = R"("states": [ { "name": "A", "motion": "idle" }, { "name": "B", "transitions": [ { "to": "Wav" } ] } ])";
    const struct
    {
        // The clip labels "idle" and "walk" are real, since Build adds the clips to every case, so
        // those motions don't cause errors of their own. For thresholds that go 1, 0 the message
        // names the second child, where the order breaks.
        std::string controller, error;
    } cases[] = {
        {R"({ "layers": [ { "name": "L", "stateMachine": { )" + states + " } } ] }", at + ".layers[0].stateMachine.states[1].transitions[0].to: no state 'Wav'"},
        {R"({ "layers": 3 })", at + ".layers: a list of layers"},
        {R"({ "layers": [], "colour": 1 })", at + ": unknown key 'colour'"},
        {R"({ "parameters": [ { "name": "S", "type": "double" } ], "layers": [] })", at + ".parameters[0].type: \"float\", \"int\" or \"bool\""},
        {R"({ "parameters": [ { "name": "S", "type": "int" }, { "name": "S", "type": "int" } ], "layers": [] })", at + ".parameters[1].name: a second parameter 'S'"},
        {R"({ "parameters": [ { "name": "S", "type": "int" } ], "layers": [ { "name": "L", "stateMachine": { "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "if": "S" } ] } ] } ] } } ] })",
         at + ".layers[0].stateMachine.states[0].transitions[0].conditions[0].if: \"if\" holds on a bool parameter"},
        {R"({ "layers": [ { "name": "L", "stateMachine": { "states": [ { "name": "A", "motion": "nobody" } ] } } ] })",
         at + ".layers[0].stateMachine.states[0].motion: no object has the label 'nobody'"},
        {R"({ "parameters": [ { "name": "S", "type": "bool" } ], "layers": [ { "name": "L", "stateMachine": { "states": [ { "name": "A", "motion": { "blend": "1D", "parameter": "S", "children": [ { "motion": "idle", "threshold": 0 } ] } } ] } } ] })",
         at + ".layers[0].stateMachine.states[0].motion.parameter: 'S' is no float parameter"},
        {R"({ "parameters": [ { "name": "S", "type": "float" } ], "layers": [ { "name": "L", "stateMachine": { "states": [ { "name": "A", "motion": { "blend": "1D", "parameter": "S", "children": [ { "motion": "idle", "threshold": 1 }, { "motion": "walk", "threshold": 0 } ] } } ] } } ] })",
         at + ".layers[0].stateMachine.states[0].motion.children[1].threshold: the thresholds ascend"},
        {R"({ "layers": [ { "name": "L", "syncedTo": "M" } ] })", at + ".layers[0].syncedTo: no earlier layer 'M' with a state machine"},
        {R"({ "layers": [ { "name": "L", "stateMachine": { "states": [ { "name": "A" } ] } }, { "name": "U", "syncedTo": "L", "motions": { "Z": "idle" } } ] })",
         at + ".layers[1].motions: no state 'Z' in layer 'L'"},
        {R"({ "layers": [ { "name": "L", "bodyMask": [ "Tail" ], "stateMachine": { "states": [] } } ] })",
         at + ".layers[0].bodyMask: 'Tail' is no body part (Root, Body, Head, LeftLeg, RightLeg, LeftArm, RightArm, LeftFingers, RightFingers, LeftFootIK, RightFootIK, LeftHandIK, RightHandIK)"},
        {R"({ "layers": [ { "name": "L", "stateMachine": { "defaultState": "Q", "states": [ { "name": "A" } ] } } ] })",
         at + ".layers[0].stateMachine.defaultState: no state 'Q'"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(Build(c.controller)) << c.controller;
        // Ends the test before errors[0] is read from an empty list.
        ASSERT_FALSE(m_Result.errors.empty()) << c.controller;
        // Only the first error is compared, and in full, so both the path and the wording are
        // fixed here.
        EXPECT_EQ(m_Result.errors[0], c.error);
    }
}

// The animator scenario's hero controller: two layers over the four human muscle clips, in binding order.
TEST_F(DataBuilderControllerTest, TheDemoHeroControllerIsBuilt)
{
    // Reads the scenario from the source tree, so an edit to that file's layers, states or clips
    // has to agree with the numbers below.
    std::ifstream file(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/animator/AnimatorScenario.json");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty text, which stops the test here instead of
    // surfacing as a puzzling build error.
    ASSERT_FALSE(text.empty());
    m_Result = DataBuildResult();
    // Build isn't used because the file is already a complete description, not just a controller.
    ASSERT_TRUE(BuildDataFolder(text, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    AnimatorController* hero = LoadController();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetName(), std::string("HeroController"));
    const ControllerConstant* controller = hero->GetControllerConstant();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->m_LayerCount, 2u);
    EXPECT_EQ(hero->NameOfID(controller->Layer(1).m_Binding), "Point");
    EXPECT_EQ(controller->Layer(1).m_DefaultWeight, 0.5f);
    EXPECT_EQ(controller->Layer(1).m_SkeletonMask->m_Count, 4u);
    // Taken by position, so Wave has to stay the second state of the first layer. The name check
    // on the next line catches a reorder.
    const StateConstant& wave = *controller->StateMachine(0).m_StateConstantArray[1];
    EXPECT_EQ(hero->NameOfID(wave.m_ID), "Locomotion.Wave");
    EXPECT_EQ(wave.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ExitTime, 0.9f);
    const auto& clips = hero->GetAnimationClips();
    ASSERT_EQ(clips.size(), 4u);
    const char* const order[] = {"idle", "walk", "wave", "point"};
    for (size_t i = 0; i < clips.size(); ++i)
    {
        EXPECT_EQ(ClipName(clips[i]), order[i]) << i;
        // ClipName copes with a null reference, but the two checks after this read through it.
        ASSERT_NE(clips[i].Get(), nullptr);
        EXPECT_TRUE(clips[i]->IsHumanClip()) << i;
        EXPECT_NE(clips[i]->GetRuntimeMuscleClip(), nullptr) << i;
    }
}

// An Animator component's fields come from the description through the field patcher, its
// controller a reference to the level's controller asset.
TEST_F(DataBuilderControllerTest, WritesTheAnimatorComponentsFields)
{
    m_Result = DataBuildResult();
    // "m_Controller" holds the label "c", which the builder has to turn into a reference to the
    // asset further on in the same level.
    const std::string description =
        std::string(R"({ "levels": [ { "gameObjects": [ { "name": "Hero", "components": [ { "class": "Transform" }, { "class": "Animator", "fields": )"
                    R"({ "m_Controller": "c", "m_CullingMode": 0, "m_ApplyRootMotion": false, "m_AnimatePhysics": true } } ] } ],)"
                    R"( "assets": [ { "class": "AnimatorController", "id": "c", "name": "Hero", "controller": )") +
        kHero + " }, " + kClips + " ] } ] }";
    ASSERT_TRUE(BuildDataFolder(description, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    InitPersistentManager(2);
    // Each built file is reachable under its own name only after it has been mapped to the test
    // folder. This has to happen before the level is opened.
    for (const std::string& name : m_Result.files)
        GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    // The default resources are asked for under a "library/" prefix, which the file in the folder
    // doesn't have, so they need a mapping of their own.
    GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    SerializedFile* level = GetPersistentManager().GetStreamByName("mainData");
    ASSERT_NE(level, nullptr);
    Animator* animator = nullptr;
    // The object's id in the file isn't known here, so every object in the table is loaded and
    // tested by type. The level has one Animator, so it doesn't matter that the last match wins.
    for (const ObjectTableEntry& entry : level->GetObjectTable())
        if (auto* object = dynamic_cast<Animator*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", entry.pathId))))
            animator = object;
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCullingMode(), 0);
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_TRUE(animator->GetAnimatePhysics());
    // The description sets no avatar, so the reference stays at 0.
    EXPECT_EQ(animator->GetAvatarInstanceID(), 0);
    // A non-null result shows that the label was resolved and that the controller loads through
    // the component, not only when it is asked for directly.
    RuntimeAnimatorController* controller = animator->GetRuntimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->GetName(), "Hero");
}

// Muscle clips the data builder writes: dense samples of muscle, body-root and generic curves, the
// index array, the cycle's start, stop and average speed, read back by the engine; refused
// descriptions name the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataBuilderTestSupport.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
using namespace dadarir;

// Each test splices a muscle description, as JSON text, into a data folder with one level and one
// AnimationClip, builds it and looks at what comes out. Build leaves its outcome in m_Result: a
// good build's files are loaded back through the engine and the clip's arrays compared with
// hand-worked values, while a refused build's first error is compared word for word. The engine
// has to be initialised before the first build, which the suite set-up does once for all the
// tests.
class DataBuilderMuscleClipTest : public DataBuilderFolderTest
{
protected:
    DataBuilderMuscleClipTest() : DataBuilderFolderTest("databuilder_muscle_") {}
    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }
    void TearDown() override
    {
        // The table is reached through a global accessor and outlives the fixture, so entries left
        // in it would still be there for the next test.
        GetBuiltinResourceTable().Clear();
        DataBuilderFolderTest::TearDown();
    }
    bool Build(const std::string& muscle)
    {
        // One test calls Build many times and reads errors[0], so nothing of an earlier build may
        // remain.
        m_Result = DataBuildResult();
        // The text goes in unquoted, so it can be any JSON value: the first refusal case passes
        // the bare number 3.
        return BuildDataFolder(std::string(R"({ "levels": [ { "gameObjects": [], "assets": [ { "class": "AnimationClip", "id": "c", "name": "walk", "muscle": )") +
                                   muscle + " } ] } ] }",
                               m_Folder, m_Result);
    }

    DataBuildResult m_Result;
};
} // namespace

// The curves are listed with T.z before T.y on purpose: a curve's column in the samples follows
// its place in the description, not the order of the root's components.
TEST_F(DataBuilderMuscleClipTest, BuildsTheDenseClipTheEngineReadsBack)
{
    // 2 s at 4 samples a second: the arm muscle linear 0 to 1 over the first second then held,
    // the root moving forward 1 m/s, the hips' x position a generic value.
    ASSERT_TRUE(Build(R"({ "human": true, "sampleRate": 4, "loop": true, "flags": { "mirror": true, "loopBlendPositionY": true }, "curves": [
        { "muscle": "Left Arm Down-Up", "keys": [[0, 0, 1, 1], [1, 1, 1, 0], [2, 1, 0, 0]] },
        { "root": "T.z", "keys": [[0, 0, 1, 1], [2, 2, 1, 1]] },
        { "root": "T.y", "keys": [[0, 1, 0, 0], [2, 1, 0, 0]] },
        { "path": "pelvis", "attribute": "PositionX", "keys": [[0, 0.5, 0, 0], [2, 0.5, 0, 0]] } ] })"))
        << testing::PrintToString(m_Result.errors);
    AnimationClip* clip = LoadSharedAsset<AnimationClip>(m_Result.files);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsHumanClip());
    const ClipMuscleConstant* muscle = clip->GetRuntimeMuscleClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_TRUE(muscle->m_Mirror);
    EXPECT_TRUE(muscle->m_LoopBlend);
    EXPECT_TRUE(muscle->m_LoopBlendPositionY);
    // A flag the description leaves out reads as false.
    EXPECT_FALSE(muscle->m_LoopBlendPositionXZ);
    const DenseClip& dense = muscle->m_DenseClip;
    // Both ends are sampled: 2 s at 4 samples a second is 8 steps and so 9 frames.
    ASSERT_EQ(dense.m_FrameCount, 9);
    ASSERT_EQ(dense.m_CurveCount, 4u);
    EXPECT_EQ(dense.m_SampleRate, 4.0f);
    EXPECT_EQ(muscle->m_StopTime, 2.0f);
    // Frame 2 (0.5 s): the muscle halfway, the root at 0.5 m.
    EXPECT_NEAR(dense.m_SampleArray[2 * 4 + 0], 0.5f, 1e-5f);
    // Samples lie frame by frame, so a value is at frame * curve count + curve: 2 * 4 + 1 = 9 is
    // the T.z curve at 0.5 s.
    EXPECT_NEAR(dense.m_SampleArray[2 * 4 + 1], 0.5f, 1e-5f);
    // The last frame, at 2 s, where the muscle still holds the 1 it reached at 1 s.
    EXPECT_NEAR(dense.m_SampleArray[8 * 4 + 0], 1.0f, 1e-5f);
    const auto& names = HumanTrait::MuscleNames();
    // The muscle's place in the name list is its offset both among the index array's muscle slots
    // and in m_DoFArray.
    const int leftArmDownUp = int(std::find(names.begin(), names.end(), "Left Arm Down-Up") - names.begin());
    EXPECT_EQ(muscle->m_IndexArray[ClipMuscleConstant::kFirstMuscleSlot + leftArmDownUp], 0);
    // T.z is the root's third component but the description's second curve, so slot 2 holds 1; T.y
    // below is the reverse, slot 1 holding 2.
    EXPECT_EQ(muscle->m_IndexArray[ClipMuscleConstant::kRootSlot + 2], 1);
    EXPECT_EQ(muscle->m_IndexArray[ClipMuscleConstant::kRootSlot + 1], 2);
    // No curve drives T.x, and -1 marks such a slot; 0 could not, being the arm muscle's curve.
    EXPECT_EQ(muscle->m_IndexArray[ClipMuscleConstant::kRootSlot + 0], -1);
    ASSERT_EQ(muscle->m_ValueArray.size(), 4u);
    // The generic curve has no fixed slot, so it is found by the hash of its path and the id of
    // its channel, with m_Index giving its sample column.
    EXPECT_EQ(muscle->m_ValueArray[3].m_ID, HashValueName("pelvis"));
    EXPECT_EQ(muscle->m_ValueArray[3].m_TypeID, ValueNameID(kPositionXValueName));
    EXPECT_EQ(muscle->m_ValueArray[3].m_Index, 3u);
    // The start and the stop the evaluation derives, start x inverse(delta).
    EXPECT_EQ(muscle->m_StartX.t.z, 0.0f);
    EXPECT_EQ(muscle->m_StartX.t.y, 1.0f);
    // The delta is the start seen from the stop, so its inverse leads back to the stop: z starts
    // at 0 with a delta of -2, giving 2, and y starts at 1 with a delta of 0, giving 1.
    const xform stop = XFormMul(muscle->m_StartX, XFormInverse(muscle->m_DeltaPose.m_RootX));
    EXPECT_NEAR(stop.t.z, 2.0f, 1e-5f);
    EXPECT_NEAR(stop.t.y, 1.0f, 1e-5f);
    // 2 m covered in 2 s.
    EXPECT_NEAR(muscle->m_AverageSpeed.z, 1.0f, 1e-5f);
    // Start minus stop, 0 - 1, the same direction as the root's delta.
    EXPECT_NEAR(muscle->m_DeltaPose.m_DoFArray[leftArmDownUp], -1.0f, 1e-5f);
    EXPECT_EQ(muscle->m_ValueArrayDelta[0].m_Start, 0.0f);
    EXPECT_NEAR(muscle->m_ValueArrayDelta[0].m_Stop, 1.0f, 1e-5f);
}

TEST_F(DataBuilderMuscleClipTest, RefusalsNameTheField)
{
    const std::string at = "levels[0].assets[0].muscle";
    // Keys without slopes are a valid form, so the cases that use these fail only for the field
    // they are about.
    const std::string keys = R"("keys": [[0, 0], [1, 1]])";
    const struct
    {
        std::string muscle, error;
    } cases[] = {
        {"3", at + ": expected an object with \"curves\""},
        {R"({ "streamed": true, "curves": [] })", at + ".streamed: only dense clips are made: give \"sampleRate\""},
        {R"({ "curves": [] })", at + ".curves: expected a list of curves"},
        {R"({ "sampleRate": 0, "curves": [ { "root": "T.x", )" + keys + " } ] }", at + ".sampleRate: expected samples per second above 0, at most 1000"},
        {R"({ "curves": [ { "muscle": "Tail Wag", )" + keys + " } ] }", at + ".curves[0].muscle: no muscle \"Tail Wag\""},
        {R"({ "curves": [ { "root": "T.w", )" + keys + " } ] }", at + ".curves[0].root: expected one of T.x, T.y, T.z, Q.x, Q.y, Q.z, Q.w"},
        {R"({ "curves": [ { "path": "a", "attribute": "Colour", )" + keys + " } ] }", at + ".curves[0].attribute: expected a transform channel, PositionX ... ScaleZ"},
        {R"({ "curves": [ { "root": "T.x", "muscle": "Jaw Close", )" + keys + " } ] }", at + ".curves[0]: a curve drives one of \"muscle\", \"root\" or \"path\""},
        {R"({ "curves": [ { "root": "T.x", "keys": [[0, 0], [0, 1]] } ] })", at + ".curves[0].keys[1]: another key of the curve is at the time 0"},
        {R"({ "curves": [ { "root": "T.x", "keys": [[0]] } ] })", at + ".curves[0].keys[0]: expected [time, value] or [time, value, inSlope, outSlope]"},
        {R"({ "curves": [ { "root": "T.x", )" + keys + R"( }, { "root": "T.x", )" + keys + " } ] }", at + ".curves[1]: another curve drives the same part"},
        {R"({ "flags": { "loop": true }, "curves": [ { "root": "T.x", )" + keys + " } ] }",
         at + ".flags.loop: the flags are the booleans mirror, loopBlendOrientation, loopBlendPositionY, loopBlendPositionXZ, keepOriginalOrientation, keepOriginalPositionY, keepOriginalPositionXZ and heightFromFeet"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(Build(c.muscle)) << c.muscle;
        // Stops the test here if the build failed without a message, since errors[0] of an empty
        // list is undefined.
        ASSERT_FALSE(m_Result.errors.empty()) << c.muscle;
        EXPECT_EQ(m_Result.errors[0], c.error);
    }
}

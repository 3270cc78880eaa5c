// The animator from scripts: the name hash against the parameters' IDs, the parameter warnings by
// name and by "Hash %d", the overloads' defaults as the engine stores them, queries after an update
// from script, and the NullReferenceException cases.
#include "Runtime/ExportGenerated/AnimatorBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/Crc32.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
using namespace dadarir;

// The CRC runs over the bytes of the name without a terminator. The fixture uses the result as the
// ID of its parameters, state and layer, so a script that hashes the same text reaches them.
uint32_t Hash(const std::string& name) { return Crc32Finish(Crc32Update(Crc32Begin(), name.data(), name.size())); }

// The fixture's hero playing "Idle" (the hips clip) on the layer "Base", with the parameters
// Speed (float) and Wave (bool) named by their hashes.
class ScriptAnimatorTest : public ScriptHostTest
{
protected:
    // The machine and its layer are filled in before Finish() turns the maker's parts into the
    // constant the controller takes, and the animator comes last because it needs that controller.
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        scene = std::make_unique<AnimatorFixture::AnimatorScene>();
        ControllerTest::ControllerMaker maker;
        maker.Parameters({{Hash("Speed"), kFloatType}, {Hash("Wave"), kBoolType}});
        StateMachineConstant* machine = maker.Machine({{0}});
        machine->m_StateConstantArray[0]->m_ID = Hash("Idle");
        maker.Layer(0, 0, 1)->m_Binding = Hash("Base");
        // Only "Base" enters the name table. The parameters and the state reach the controller as
        // hashes alone.
        NameHashTable tos;
        HashNameIntoTable(tos, "Base");
        AnimatorController* controller = scene->Keep(FuzzObjects::New<AnimatorController>());
        controller->ReplaceConstant(maker.Finish(), tos, {PPtr<AnimationClip>(scene->HipsClip())});
        animator = scene->AddAnimator(scene->BuildAvatar(), controller);
        ASSERT_TRUE(animator->IsInitialized());
    }
    void TearDown() override
    {
        // The scene goes first, while the script host its objects were used with is still up.
        scene.reset();
        ScriptHostTest::TearDown();
    }
    std::string Call(const char* method, std::string& log, bool* flag = nullptr)
    {
        // The object argument is passed as the reference itself, the bool by address, as Mono's
        // invoke expects. The second entry is there on each call; a method with one parameter does
        // not read it.
        ManagedBoolean value = flag != nullptr && *flag ? 1 : 0;
        void* args[] = {ObjectToManagedWrapper(animator), &value};
        return CallQuietly(std::string("VezerTests.AnimatorCalls:") + method, args, log);
    }

    std::unique_ptr<AnimatorFixture::AnimatorScene> scene;
    Animator* animator = nullptr;
};
} // namespace

TEST_F(ScriptAnimatorTest, NameHashIsTheParametersID)
{
    std::string log;
    // Script integers are signed, so the hash is cast to int32_t before printing: 0x80000000 would
    // read as -2147483648 on both sides.
    EXPECT_EQ(Call("Hashes(VezerEngine.Animator)", log), "0,0," + std::to_string(int32_t(Hash("Speed"))) + ",0.25,0.5") << log;
}

TEST_F(ScriptAnimatorTest, ParameterErrorsWarnByNameOrHashAndAnswerNeutrally)
{
    std::string log;
    bool warn = true;
    EXPECT_EQ(Call("ParameterErrors(VezerEngine.Animator,bool)", log, &warn), "0,0,False,0,False") << log;
    // The counts add up to 2 + 1 + 2 = 5, as many as the neutral answers in the string above.
    const std::pair<const char*, size_t> warnings[] = {
        {"Parameter 'Missing' does not exist.", 2}, {"Parameter 'Hash 123' does not exist.", 1}, {"Parameter type 'Speed' does not match.", 2}};
    for (const auto& [warning, count] : warnings)
        EXPECT_EQ(CountInText(log, warning), count) << warning << "\n" << log;
    warn = false;
    EXPECT_EQ(Call("ParameterErrors(VezerEngine.Animator,bool)", log, &warn), "0,0,False,0,False");
    // The same log string held warnings a moment ago, so this check relies on the call replacing
    // its text.
    EXPECT_EQ(log.find("Parameter"), std::string::npos) << log;
}

TEST_F(ScriptAnimatorTest, OverloadsFillTheirDefaults)
{
    std::string log;
    EXPECT_EQ(Call("Defaults(VezerEngine.Animator)", log), "True,True,False") << log;
    const float4& lookAt = animator->GetEvaluationOutput()->m_HumanPose.m_LookAtWeight;
    // (clamp, body, head, eyes): SetLookAtWeight(0.8) is (0.8, 0, 1, 0, 0.5).
    EXPECT_FLOAT_EQ(lookAt.x, 0.5f);
    // The clamp is stored unscaled (0.5, not 0.4), while the other three fit a product with the
    // weight 0.8: body 0.8 * 0 = 0, head 0.8 * 1 = 0.8, eyes 0.8 * 0 = 0.
    EXPECT_FLOAT_EQ(lookAt.y, 0.0f);
    EXPECT_FLOAT_EQ(lookAt.z, 0.8f);
    EXPECT_FLOAT_EQ(lookAt.w, 0.0f);
    EXPECT_EQ(animator->GetEvaluationInput()->m_TargetNormalizedTime, 1.0f) << "five-argument MatchTarget ends at 1";
}

TEST_F(ScriptAnimatorTest, QueriesAfterAnUpdateFromScript)
{
    std::string log;
    // "Base" can be answered as text because the fixture put that name in the controller's table.
    EXPECT_EQ(Call("Queries(VezerEngine.Animator)", log), "True,0.25,1,slide,1,0,0,1,Base,True,True,True,True,True") << log;
    EXPECT_EQ(CountInText(log, "Invalid Layer Index"), 2u) << log;
}

TEST_F(ScriptAnimatorTest, MissingAnimatorsAndTransformsRaise)
{
    std::string log;
    EXPECT_EQ(Call("NullReferences(VezerEngine.Animator)", log),
              "NullReferenceException|,NullReferenceException|,NullReferenceException|,NullReferenceException|,NullReferenceException|")
        << log;
    animator = nullptr;
}

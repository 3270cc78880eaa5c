// The animator scenario level (Tools/DataBuilder/animator/AnimatorScenario.json) run by the headless shell
// and posed through the evaluation core between ticks: a table of muscle values (left arm raised,
// left knee bent, spine turned), the look-at on the ball (head and eyes), the right hand's position
// and rotation goals on the ball at weight 1, then retargeting onto the hero's avatar, the IK, the
// twist distribution and the human skeleton written into the hero's transforms. The frame after
// must match Tests/Classes/data/AnimatorPose.png within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1
// rewrites it); the right hand is on the ball within 1 mm, the eyes' frames point at it, and the
// left limbs' muscles read back from the transforms equal the table's within 1e-4.
#include "AppTestSupport.h"
#include "ShellScenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Screenshot.h"
#include "Common/ReferenceImages.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/HumanIK.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Retargeting.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/TwistDistribution.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
using namespace dadarir;

// Muscle, value: no twist among them, so the twist distribution leaves them as they are.
const std::pair<int32_t, float> kMuscles[] = {{36, 0.7f}, {37, 0.3f}, {21, -0.6f}, {18, 0.4f}, {2, 0.5f}, {0, 0.2f}};
constexpr int32_t kLeftLimbMuscles[] = {36, 37, 21, 18};

std::map<std::string, Transform*> TransformsByName()
{
    std::vector<Object*> transforms;
    FindAllObjectsOfClassAsObjects(kClassTransform, &transforms, false);
    std::map<std::string, Transform*> byName;
    for (Object* object : transforms)
    {
        Transform* transform = static_cast<Transform*>(object);
        byName[transform->GetGameObject().GetName()] = transform;
    }
    return byName;
}

float4 Float4Of(const Vector3f& v) { return {v.x, v.y, v.z, 0}; }

void PoseTheHero()
{
    ShellRun shell(ShellRun::kPreparedData);
    // A screen large enough to see the limbs by.
    setenv("VEZER_SCREEN_SIZE", "160x240", 1);
    shell.Launch();
    shell.RunStart();
    shell.Tick();
    shell.Tick();
    std::vector<Object*> avatars;
    FindAllObjectsOfClassAsObjects(kClassAvatar, &avatars, false);
    Avatar* avatar = avatars.empty() ? nullptr : static_cast<Avatar*>(avatars[0]);
    Note("avatar %s human %d", avatar != nullptr ? avatar->GetName() : "none", avatar != nullptr && avatar->IsHuman());
    if (avatar == nullptr || !avatar->IsHuman())
        EndScenario();
    const AvatarConstant& constant = *avatar->GetValidConstant();
    const Human& human = *constant.m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    std::map<std::string, Transform*> transforms = TransformsByName();
    auto transformOf = [&](int32_t humanNode) { return transforms[avatar->GetTOS().at(skeleton.m_ID[humanNode])]; };
    const float4 ball = Float4Of(transforms["Ball"]->GetPosition());

    memory::DadarirAllocator allocator(kMemAnimation);
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* scratch = CreateSkeletonPose(skeleton, allocator);
    HumanPose pose, out;
    pose.m_RootX.t = human.m_RootX.t * (1 / human.m_Scale); // the body where the T-pose has it
    for (const auto& [muscle, value] : kMuscles)
        pose.m_DoFArray[muscle] = value;
    RetargetHumanPose(human, pose, nullptr, xform(), out, *local, *global);
    out.m_LookAtPosition = ball;
    out.m_LookAtWeight = {0, 0, 1, 1};
    HumanGoal& hand = out.m_GoalArray[kRightHandGoal];
    hand.m_X.t = ball;
    hand.m_X.q = QuatNormalize({0.2f, -0.3f, 0.1f, 1});
    hand.m_WeightT = hand.m_WeightR = 1;
    LocalToGlobalPose(skeleton, *local, *global);
    SolveHumanIK(human, out, *local, *global, *scratch);
    DistributeLimbTwists(human, *local, *scratch);
    // The human skeleton into the transforms. Node 0 stands for the hero's root, which stays: it
    // holds the body root, about which the hips were placed, so the hips take both.
    for (uint32_t node = 1; node < skeleton.m_Count; ++node)
    {
        Transform* transform = transformOf(int32_t(node));
        const bool hips = int32_t(node) == human.m_HumanBoneIndex[kHips];
        const xform x = hips ? XFormMul(local->m_X[0], local->m_X[node]) : local->m_X[node];
        transform->SetLocalRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
        if (hips)
            transform->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
    }
    shell.Tick();

    const float4 palm = Float4Of(transformOf(human.m_HumanBoneIndex[kRightHand])->GetPosition());
    Note("right hand to ball %.4f mm", Length3(palm - ball) * 1000 < 1 ? 0.0 : double(Length3(palm - ball) * 1000));
    for (int32_t eye : {kLeftEye, kRightEye})
    {
        const int32_t node = human.m_HumanBoneIndex[eye];
        Transform* transform = transformOf(node);
        const Quaternionf r = transform->GetRotation();
        const float4 frame = QuatMul({r.x, r.y, r.z, r.w}, skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId].m_PostQ);
        const float4 look = QuatRotate(QuatNormalize(frame), Vector3(1, 0, 0));
        const float along = Dot3(look, Normalize3(ball - Float4Of(transform->GetPosition())));
        Note("%s looks at the ball %d", HumanBoneName(eye), along > 0.9999f);
    }
    // The left limbs' muscles, read back from the transforms' local rotations.
    SkeletonPose* readBack = CreateSkeletonPose(skeleton, allocator);
    for (uint32_t node = 1; node < skeleton.m_Count; ++node)
    {
        const Quaternionf q = transformOf(int32_t(node))->GetLocalRotation();
        readBack->m_X[node].q = {q.x, q.y, q.z, q.w};
    }
    for (int32_t muscle : kLeftLimbMuscles)
    {
        float4 values;
        RotationToAxes(values, skeleton, *readBack, human.m_HumanBoneIndex[BodyBoneFromMuscle(muscle)]);
        const float read = (&values.x)[BodyAxisFromMuscle(muscle)];
        float wanted = 0;
        for (const auto& [m, value] : kMuscles)
            if (m == muscle)
                wanted = value;
        Note("muscle %d %s", muscle, std::fabs(read - wanted) < 1e-4f ? "as set" : std::to_string(read).c_str());
    }
    for (SkeletonPose* p : {local, global, scratch, readBack})
        DestroySkeletonPose(p, allocator);

    RequestScreenshot("pose.png", 0);
    shell.Tick();
    shell.Tick();
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(ScenarioFolder(), "xdg")), "pose.png");
    for (int wait = 0; wait < 200 && (IsScreenshotPending() || !IsRegularFile(shot)); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Note("shot %d", IsRegularFile(shot));
    EndScenario();
}

class AnimatorPoseRunTest : public BuiltLevelScenarioTest
{
protected:
    AnimatorPoseRunTest() : BuiltLevelScenarioTest("Tools/DataBuilder/animator/AnimatorScenario.json") {}
};
} // namespace

TEST_F(AnimatorPoseRunTest, TheCorePosesTheHeroOnTheBall)
{
    EXPECT_EXIT(PoseTheHero(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "avatar Hero human 1\n"
                              "right hand to ball 0.0000 mm\n"
                              "LeftEye looks at the ball 1\n"
                              "RightEye looks at the ball 1\n"
                              "muscle 36 as set\n"
                              "muscle 37 as set\n"
                              "muscle 21 as set\n"
                              "muscle 18 as set\n"
                              "shot 1\n")
        << Console();
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(ScenarioFolder(), "xdg")), "pose.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << Console();
    EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/AnimatorPose.png", 3), "");
}

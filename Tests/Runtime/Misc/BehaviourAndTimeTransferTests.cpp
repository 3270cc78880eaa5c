#include "MiscTestSupport.h"
#include "Common/TransferTestSupport.h"

#include <limits>

using namespace RecordTransferTest;

namespace
{
class BehaviourAndTimeTransferTest : public PlayerFixture
{
};
}

TEST_F(BehaviourAndTimeTransferTest, TheTimeManagerStoresItsThreeFloats)
{
    Time().SetFixedDeltaTime(0.05f);
    Time().SetMaximumDeltaTime(0.5f);
    Time().SetTimeScale(2.0f);
    EXPECT_EQ(Layout().F32(0.05f).F32(0.5f).F32(2.0f).bytes, Write(Time()));

    EXPECT_EQ("TimeManager Base 12 0x0\n"
              "  float Fixed Timestep 4 0x800\n"
              "  float Maximum Allowed Timestep 4 0x800\n"
              "  float m_TimeScale 4 0x800\n",
              DescribeTypeTree(Time(), sizeof(TimeManager)));

    // The defaults, as a new manager writes them: 0.02, 1/3 (0x3EAAAAAB), 1.
    auto* fresh = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemManager, kCreateObjectDefault));
    EXPECT_EQ(Layout().F32(0.02f).U32(0x3EAAAAABu).F32(1.0f).bytes, Write(*fresh));
    DestroyObjectNow(fresh);
}

TEST_F(BehaviourAndTimeTransferTest, ALoadedTimeManagerIsRepairedAndItsFixedRecordRebuilt)
{
    ASSERT_EQ(12u, Read(Layout().F32(0.04f).F32(0.5f).F32(0.5f).bytes, Time()));
    Time().CheckConsistency();
    Time().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(0.04f, Time().GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(25.0f, Time().GetFixedTimeHolder().m_InvDeltaTime);
    EXPECT_FLOAT_EQ(0.04f, Time().GetFixedTimeHolder().m_SmoothDeltaTime);
    EXPECT_FLOAT_EQ(0.5f, Time().GetMaximumDeltaTime());
    EXPECT_FLOAT_EQ(0.5f, Time().GetTimeScale());

    // A broken time step is clamped and the maximum raised to it, without a message.
    ConsoleOutput console;
    Read(Layout().F32(0.0f).F32(0.0f).F32(1.0f).bytes, Time());
    Time().CheckConsistency();
    EXPECT_FLOAT_EQ(1e-4f, Time().GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(1e-4f, Time().GetMaximumDeltaTime());
    Read(Layout().F32(50.0f).F32(1.0f).F32(1.0f).bytes, Time());
    Time().CheckConsistency();
    EXPECT_FLOAT_EQ(10.0f, Time().GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(10.0f, Time().GetMaximumDeltaTime());
    // A step and a maximum that are not numbers: the default step, the maximum raised to it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Read(Layout().F32(nan).F32(nan).F32(1.0f).bytes, Time());
    Time().CheckConsistency();
    EXPECT_FLOAT_EQ(0.02f, Time().GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(0.02f, Time().GetMaximumDeltaTime());
    EXPECT_EQ("", console.Text());
    // A stored time scale the setter would refuse runs at 1, with one error naming it.
    for (float scale : {nan, -1.0f, 100.5f, 1e30f})
    {
        ConsoleOutput refused;
        Read(Layout().F32(0.02f).F32(0.25f).F32(scale).bytes, Time());
        Time().CheckConsistency();
        EXPECT_FLOAT_EQ(1.0f, Time().GetTimeScale()) << scale;
        EXPECT_TRUE(refused.Contains("stored time scale")) << scale;
    }
    Read(Layout().F32(0.02f).F32(0.25f).F32(100.0f).bytes, Time());
    Time().CheckConsistency();
    EXPECT_FLOAT_EQ(100.0f, Time().GetTimeScale());
}

TEST_F(BehaviourAndTimeTransferTest, ABehaviourStoresItsEnabledFlagAfterTheComponentPart)
{
    GameObject* gameObject = MakeGameObject("Holder");
    TestBehaviour* behaviour = AddBehaviour(*gameObject, "b");
    TestReceiver* plain = AddReceiver(*gameObject, "r");
    const Bytes componentPart = Write(*plain);

    behaviour->SetEnabled(false);
    Bytes expected = componentPart;
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(expected, Write(*behaviour));
    behaviour->SetEnabled(true);
    expected[componentPart.size()] = 1;
    EXPECT_EQ(expected, Write(*behaviour)) << "one byte, then zero padding to 4";

    const std::string tree = DescribeTypeTree(*behaviour, sizeof(TestBehaviour));
    EXPECT_NE(std::string::npos, tree.find("\n  UInt8 m_Enabled 1 0x4101\n")) << tree;

    // Reading sets the stored flag only; the loader's awake applies it.
    expected[componentPart.size()] = 0;
    Read(expected, *behaviour);
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_TRUE(behaviour->IsAddedToManager());
    behaviour->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_FALSE(behaviour->IsAddedToManager());
}

/*
 * Checks how a remote notification's payload becomes RemoteNotificationData, and when
 * LocalNotificationCenter delivers scheduled notifications. The payload tests build property lists
 * by hand, then replay a corpus folder through the fuzz entry. The local tests share a fixture
 * that puts a manual clock under the main run loop and ties wall time to it; a test schedules,
 * steps the clock, and compares the bodies the receive handler collected. Both the centre and the
 * loop are process-wide, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fuzz/PlatformFuzzTargets.h"

#include "Platform/LocalNotificationCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/RemoteNotificationData.h"

namespace
{
typedef PropertyListValue P;

P Dict(P::Dictionary entries) { return P::MakeDictionary(std::move(entries)); }
} // namespace

TEST(RemoteNotificationTest, PayloadTable)
{
    struct Case
    {
        const char* what;
        P payload;
        std::string body;
        // True unless the alert is a dictionary whose show-view is false; a payload with no alert
        // at all still expects true.
        bool hasAction;
        int badge;
        std::string sound;
        // The payload's top-level keys apart from aps, in the order the dictionary iterates them.
        std::vector<std::string> userInfoKeys;
    };
    const Case cases[] = {
        {"plain alert", Dict({{"aps", Dict({{"alert", P::MakeString("Hi")}, {"badge", P::MakeInt32(3)}, {"sound", P::MakeString("ding")}})}}),
         "Hi", true, 3, "ding", {}},
        {"dictionary alert, no action",
         Dict({{"aps", Dict({{"alert", Dict({{"body", P::MakeString("Body")}, {"show-view", P::MakeBool(false)}})}})}}), "Body", false, 0, "",
         {}},
        {"dictionary alert without show-view", Dict({{"aps", Dict({{"alert", Dict({{"body", P::MakeString("B")}})}})}}), "B", true, 0, "", {}},
        {"no aps", Dict({{"level", P::MakeInt32(4)}, {"who", P::MakeString("x")}}), "", true, 0, "", {"level", "who"}},
        {"aps and extras", Dict({{"aps", Dict({{"badge", P::MakeInt64(7)}})}, {"id", P::MakeString("42")}}), "", true, 7, "", {"id"}},
        {"empty", Dict({}), "", true, 0, "", {}},
    };
    for (const Case& c : cases)
    {
        const RemoteNotificationData data = RemoteNotificationData::FromPayload(c.payload);
        EXPECT_EQ(c.body, data.alertBody) << c.what;
        EXPECT_EQ(c.hasAction, data.hasAction) << c.what;
        EXPECT_EQ(c.badge, data.badgeNumber) << c.what;
        EXPECT_EQ(c.sound, data.soundName) << c.what;
        std::vector<std::string> keys;
        for (const auto& [key, value] : data.userInfo.GetDictionary())
        {
            keys.push_back(key);
            // Extras must come through with their values unchanged, not just their keys.
            EXPECT_EQ(value, *c.payload.Find(key)) << c.what;
        }
        EXPECT_EQ(c.userInfoKeys, keys) << c.what;
        // Without extras userInfo is a null value, not an empty dictionary, so the loop above also
        // relies on GetDictionary working on null.
        EXPECT_EQ(c.userInfoKeys.empty(), data.userInfo.IsNull()) << c.what;
    }
}

// Values of the wrong kind give no text (not a number's type code), and numbers far outside the
// badge's range read saturated rather than undefined.
TEST(RemoteNotificationTest, WrongKindsAndOutOfRangeNumbers)
{
    const RemoteNotificationData numbers =
        RemoteNotificationData::FromPayload(Dict({{"aps", Dict({{"alert", P::MakeInt32(5)}, {"sound", P::MakeInt64(7)}, {"badge", P::MakeDouble(1e300)}})}}));
    EXPECT_EQ("", numbers.alertBody);
    EXPECT_EQ("", numbers.soundName);
    // 1e300 stops at the top of the 32-bit range.
    EXPECT_EQ(INT32_MAX, numbers.badgeNumber);
    const RemoteNotificationData body =
        RemoteNotificationData::FromPayload(Dict({{"aps", Dict({{"alert", Dict({{"body", P::MakeDate(3.0)}})}, {"badge", P::MakeDouble(std::nan(""))}})}}));
    EXPECT_EQ("", body.alertBody);
    // NaN has no nearest end of the range, so it reads as 0.
    EXPECT_EQ(0, body.badgeNumber);
    // 1e19 lies above INT64_MAX, which is about 9.22e18.
    EXPECT_EQ(INT64_MAX, P::MakeDouble(1e19).GetInt64());
    EXPECT_EQ(INT64_MIN, P::MakeDouble(-1e300).GetInt64());
    // The fraction is cut towards zero: -3.75 gives -3, not -4.
    EXPECT_EQ(-3, P::MakeFloat(-3.75f).GetInt64());
    // Plain narrowing would wrap -5000000000 to -705032704; the getter must stop at the lower
    // limit instead.
    EXPECT_EQ(INT32_MIN, P::MakeInt64(-5000000000).GetInt32());
}

// The payload reader's fuzz corpus keeps the target's invariants.
TEST(RemoteNotificationTest, FuzzCorpusReplays)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/remote_notification_payload"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Runs every prefix, from no bytes up to the whole file, so a file of n bytes gives n + 1
        // runs.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
            FuzzRemoteNotificationPayload(reinterpret_cast<const uint8_t*>(bytes.data()), cut);
        ++files;
    }
    // An empty corpus folder would otherwise pass without testing anything.
    EXPECT_GT(files, 0u);
}

namespace
{
class LocalNotificationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PlatformRunLoop::Main().SetClock(&m_Clock);
        LocalNotificationCenter::Main().Reset();
        // Pairs wall time 1000 with loop time 50, so wall time is 1000 + (clock - 50). The manual
        // clock has to be installed before work is scheduled against this anchor.
        LocalNotificationCenter::Main().SetWallClockAnchor(1000.0, m_Clock.Now());
        LocalNotificationCenter::Main().SetReceiveHandler(
            [this](const PlatformLocalNotification& n) { m_Received.push_back(n.alertBody.value_or("<none>")); });
    }
    void TearDown() override
    {
        LocalNotificationCenter::Main().Reset();
        PlatformRunLoop::Main().Reset();
        // The clock is a member of the fixture and dies with it, so the shared loop must let go of
        // its address here.
        PlatformRunLoop::Main().SetClock(nullptr);
    }
    // Moves the clock on and runs what became due.
    void Step(double seconds)
    {
        m_Clock.Advance(seconds);
        // A zero time limit runs what is already due without waiting, and false keeps the run from
        // returning after the first source.
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    }
    static PlatformLocalNotification Make(const char* body, double fireDate, int repeat = kCalendarUnitNone)
    {
        PlatformLocalNotification n = PlatformLocalNotification::Make();
        n.alertBody = body;
        n.fireDate = fireDate;
        n.repeatInterval = repeat;
        return n;
    }

    ManualClock m_Clock{50.0};
    std::vector<std::string> m_Received;
};
} // namespace

TEST_F(LocalNotificationTest, DeliveredWhenTheClockPassesTheFireDate)
{
    LocalNotificationCenter& center = LocalNotificationCenter::Main();
    EXPECT_DOUBLE_EQ(1000.0, center.WallNow());
    const PlatformLocalNotification late = Make("late", 1010.0);
    center.Schedule(late);
    center.Schedule(Make("soon", 1002.0));
    center.Schedule(Make("past", 900.0)); // due at once
    const PlatformLocalNotification cancelled = Make("cancelled", 1005.0);
    center.Schedule(cancelled);
    center.Cancel(cancelled);
    // Late, soon and past remain: even a notification already due waits for a turn of the loop,
    // and is not delivered inside Schedule.
    EXPECT_EQ(3u, center.GetScheduled().size());

    Step(0.0);
    EXPECT_EQ(std::vector<std::string>({"past"}), m_Received);
    // Wall time is now 1001.9, just short of 1002; the next step takes it to 1002.1.
    Step(1.9);
    EXPECT_EQ(1u, m_Received.size());
    Step(0.2);
    EXPECT_EQ(std::vector<std::string>({"past", "soon"}), m_Received);
    Step(10.0);
    EXPECT_EQ(std::vector<std::string>({"past", "soon", "late"}), m_Received);
    EXPECT_TRUE(center.GetScheduled().empty());
}

TEST_F(LocalNotificationTest, RepeatsPresentNowAndCancelAll)
{
    LocalNotificationCenter& center = LocalNotificationCenter::Main();
    center.Schedule(Make("minutely", 1030.0, kCalendarUnitMinute));
    // The fire date of 5000 lies far ahead, yet PresentNow must deliver on the next turn.
    center.PresentNow(Make("now", 5000.0));
    Step(0.0);
    EXPECT_EQ(std::vector<std::string>({"now"}), m_Received);
    Step(30.0);
    Step(60.0);
    EXPECT_EQ(std::vector<std::string>({"now", "minutely", "minutely"}), m_Received);
    ASSERT_EQ(1u, center.GetScheduled().size());
    // Deliveries at 1030 and 1090 move the single entry's fire date on by 60 s each time, to 1150.
    EXPECT_DOUBLE_EQ(1150.0, center.GetScheduled()[0].fireDate);
    center.CancelAll();
    // Takes wall time to 1210, past the 1150 delivery that CancelAll must have removed.
    Step(120.0);
    EXPECT_EQ(3u, m_Received.size());
}

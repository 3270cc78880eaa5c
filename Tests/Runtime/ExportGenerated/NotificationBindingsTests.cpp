// The notification natives: scripts that convert user-info values, schedule, receive and register
// on the manual run-loop clock.
#include "Runtime/ExportGenerated/NotificationBindings.h"

#include <gtest/gtest.h>

#include "Platform/LocalNotificationCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Puts the main run loop and the notification centre on a clock the test moves by hand, so the
// test itself decides when something falls due. Both are shared by the whole process, as is the
// received state the scripts read, which is why they are reset before and after each test.
class NotificationBindingsTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        PlatformRunLoop::Main().SetClock(&m_Clock);
        LocalNotificationCenter::Main().Reset();
        // Ties wall time 1000 to the clock's present reading of 20. A fire date of 1010 therefore
        // falls due when the clock reads 30, after ten seconds of Step.
        LocalNotificationCenter::Main().SetWallClockAnchor(1000.0, m_Clock.Now());
        LocalNotificationCenter::Main().SetReceiveHandler(&AddReceivedLocalNotification);
        ResetNotificationServicesState();
    }
    void TearDown() override
    {
        ResetNotificationServicesState();
        LocalNotificationCenter::Main().Reset();
        PlatformRunLoop::Main().Reset();
        // The clock is a member of the fixture and dies with it, so the run loop must let go of
        // the pointer first.
        PlatformRunLoop::Main().SetClock(nullptr);
    }
    void Step(double seconds)
    {
        m_Clock.Advance(seconds);
        // One turn with no waiting handles whatever has come due at the new time. Step(0.0) leaves
        // the time alone but still gives queued work its turn.
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    }
    ManualClock m_Clock{20.0};
};

PropertyListValue Dictionary(PropertyListValue::Dictionary entries) { return PropertyListValue::MakeDictionary(std::move(entries)); }
} // namespace

TEST_F(NotificationBindingsTest, ScriptUserInfoAndPropertiesConvert)
{
    const std::string table = InvokeForString("VezerTests.NotificationCalls:UserInfoTable()", nullptr);
    // The long is 2 to the 40th, so a conversion through 32 bits would lose it. In the "int key"
    // row the refused dictionary leaves the one set before it in place, hence the same list of 4
    // and 5 after "kept".
    EXPECT_EQ("text: String:hello\n"
              "int: Int32:42\n"
              "long: Int64:1099511627776\n"
              "float: Single:1.5\n"
              "double: Double:0.25\n"
              "bool: Boolean:True\n"
              "reference date: DateTime:631139040000000000:Unspecified\n"
              "bytes: [Byte:1 Byte:2 Byte:255 ]\n"
              "empty list: []\n"
              "nested: {inner=[String:a Int32:1 ] }\n"
              "local date ticks: True\n"
              "generic: {list=[Int32:4 Int32:5 ] }\n"
              "int key: VezerException: Invalid key/value type. kept {list=[Int32:4 Int32:5 ] }\n"
              "object value: VezerException: Invalid key/value type.\n",
              table);

    EXPECT_EQ("True True GregorianCalendar 0\n"
              "True Unspecified\n"
              "True s Europe/Budapest Day IndianCalendar 9 False\n"
              "NullReferenceException: (null)\n",
              InvokeForString("VezerTests.NotificationCalls:Properties()", nullptr));
}

TEST_F(NotificationBindingsTest, ScriptSeesLocalNotificationOnceTheClockPassesItsFireDate)
{
    // Mono takes a string argument as the object itself but a double by address, so fireDate has
    // to stay alive until the call has returned.
    void* args[] = {NewManagedString("wake up"), nullptr};
    double fireDate = 1010.0;
    args[1] = &fireDate;
    EXPECT_EQ("scheduled 1", InvokeForString("VezerTests.NotificationCalls:Schedule(string,double)", args));

    Step(9.5);
    // The clock reads 29.5, wall time 1009.5, half a second short of the fire date. Both counts
    // are 0, and indexing either empty list raises.
    EXPECT_EQ("0 |0 |VezerException: Index out of bounds. |VezerException: Index out of bounds.",
              InvokeForString("VezerTests.NotificationCalls:Received()", nullptr));
    Step(1.0);
    // The local notification has come through the run loop at wall time 1010.5. The remote one is
    // put straight into the received state, so it needs no turn.
    AddReceivedRemoteNotification(Dictionary({{"aps", Dictionary({{"alert", PropertyListValue::MakeString("pushed")},
                                                                  {"badge", PropertyListValue::MakeInt32(4)}})},
                                              {"extra", PropertyListValue::MakeString("x")}}));
    EXPECT_EQ("1;wake up@1010 level=3 |1;pushed,True,4,,1 |VezerException: Index out of bounds. |VezerException: Index out of bounds.",
              InvokeForString("VezerTests.NotificationCalls:Received()", nullptr));
    EXPECT_EQ(1, NotificationServicesGetLocalNotificationCount());
    // Delivery moves the notification from the schedule to the received list, so it can't fire a
    // second time.
    EXPECT_TRUE(LocalNotificationCenter::Main().GetScheduled().empty());

    NotificationServicesClearLocalNotifications();
    NotificationServicesClearRemoteNotifications();
    EXPECT_EQ("0 |0 |VezerException: Index out of bounds. |VezerException: Index out of bounds.",
              InvokeForString("VezerTests.NotificationCalls:Received()", nullptr));
}

TEST_F(NotificationBindingsTest, RemoteRegistrationFailsOnTheNextTurnAndClearsTheToken)
{
    SetRemoteNotificationDeviceToken({0xAB, 0x01});
    EXPECT_EQ("AB-01 / no error", InvokeForString("VezerTests.NotificationCalls:Registration()", nullptr));
    InvokeStatic("VezerTests.NotificationCalls:Register()", nullptr);
    // Registering drops the old token at once, while the failure waits for the next turn. Until
    // then a script sees neither a token nor an error.
    EXPECT_EQ("no token / no error", InvokeForString("VezerTests.NotificationCalls:Registration()", nullptr));
    Step(0.0);
    EXPECT_EQ("no token / remote notifications are not available on this system",
              InvokeForString("VezerTests.NotificationCalls:Registration()", nullptr));

    // A failure without a description, and one answered after unregistering, which is dropped.
    SetRemoteNotificationRegistrationError(nullptr);
    // A null description still counts as an error and reads as a fixed text, so it can be told
    // apart from "no error".
    EXPECT_EQ("no token / unknown error", InvokeForString("VezerTests.NotificationCalls:Registration()", nullptr));
    InvokeStatic("VezerTests.NotificationCalls:Register()", nullptr);
    NotificationServicesUnregisterForRemoteNotifications();
    Step(0.0);
    // If the pending answer still arrived, this would read "remote notifications are not available
    // on this system". The earlier unknown error is gone too.
    EXPECT_EQ("no token / no error", InvokeForString("VezerTests.NotificationCalls:Registration()", nullptr));
}

// The fire date is the UTC instant of the local time set, in any zone the process runs in: zones
// east and west of UTC, with half and three-quarter hour offsets and the date line between them.
// Local and unspecified times are local; a UTC time stays; the value read back has no kind.
TEST_F(NotificationBindingsTest, FireDateIsTheUtcInstantInAnyTimeZone)
{
    struct Case
    {
        const char* zone;
        const char* utc; // 2030-01-02 03:04:05 local
    };
    // UTC is the local time minus the offset: 03:04:05 at -3:30 gives 06:34:05, and at +5:45 gives
    // 21:19:05 the day before. The last two zones lie 25 hours apart, so the same local time falls
    // on different UTC days.
    const Case cases[] = {
        {"UTC", "2030-01-02 03:04:05"},
        {"America/St_Johns", "2030-01-02 06:34:05"},  // -3:30
        {"Asia/Kathmandu", "2030-01-01 21:19:05"},    // +5:45
        {"Pacific/Kiritimati", "2030-01-01 13:04:05"}, // +14
        {"Pacific/Pago_Pago", "2030-01-02 14:04:05"},  // -11
    };
    for (const Case& c : cases)
    {
        void* args[] = {NewManagedString(c.zone)};
        const std::string utc = c.utc;
        // The first two readings are shifted to UTC, the second keeping its fraction of .900. The
        // third was set as UTC and reads 03:04:05 in every zone.
        EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:FireDateInZone(string)", args),
                  utc + ".000 Unspecified; " + utc + ".900 Unspecified; 2030-01-02 03:04:05.000 Unspecified; ")
            << c.zone;
    }
}

/*
 * Checks when, in what order and how often the delayed call manager runs its entries, by comparing
 * the shared event log with an expected list. Schedule() stores a Call in the fixture and passes
 * its address as the entry's user data; the callbacks turn that address back into a name and
 * record it. Tests then drive the manager either with a single Calls().Update(mask) or with
 * Frame(), which moves the clocks and makes a whole frame's runs with marker lines between them.
 * The log is usually cleared after scheduling, so that it holds just the lines of the runs under
 * test.
 */
#include "MiscTestSupport.h"

namespace
{
using Events_t = std::vector<std::string>;

// The user data of a test entry: its name, recorded when it runs and when it is cleaned up.
struct Call
{
    std::string name;
    // Optional extra work inside the callback, such as scheduling or cancelling from within a run.
    // Left empty, the entry just records its name.
    std::function<void()> onRun;
};

void RecordCall(Object*, void* userData)
{
    // The name is recorded before onRun, so whatever onRun records, for example the clean-up of a
    // cancelled entry, comes after it in the log.
    Call* call = static_cast<Call*>(userData);
    Record(call->name);
    if (call->onRun)
        call->onRun();
}

// A second callback with its own address and suffix, so that tests can tell matching by callback
// from matching by object.
void OtherCallback(Object*, void* userData) { Record(static_cast<Call*>(userData)->name + " (other)"); }

void RecordCleanup(void* userData) { Record(static_cast<Call*>(userData)->name + " cleaned"); }

class DelayedCallTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        m_Owner = MakeGameObject("Owner");
        // Entries hold pointers into this vector, so it must not reallocate while they are pending
        // or while a callback is scheduling another one. A test that needs more than 64 calls has
        // to raise this number.
        m_Calls.reserve(64);
    }

    // Returns the stored Call so that a test can set onRun after scheduling but before the run. A
    // null owner means m_Owner, and clean-up is recorded just for entries that ask for it.
    Call* Schedule(const char* name, float delay, int mode, float repeatRate = 0.0f, bool withCleanup = false, Object* owner = nullptr)
    {
        m_Calls.push_back(Call{name, nullptr});
        Call* call = &m_Calls.back();
        Calls().CallDelayed(RecordCall, owner != nullptr ? owner : m_Owner, delay, call, repeatRate, withCleanup ? RecordCleanup : nullptr, mode);
        return call;
    }

    // Advances the device clock and the frame clock; the fixed loop with its mask-1 runs, then the
    // runs of a frame around its (empty) passes, as the player loop orders them.
    void Frame(double realSeconds)
    {
        // The device clock has to move before the time manager updates, or the runs below would
        // still see the previous frame's time.
        Advance(realSeconds);
        Time().Update();
        Calls().Update(kRunStartupFrame);
        // One run per fixed step, so a single frame can make several: 0.05 s gives two in the
        // repeating test.
        while (Time().StepFixedTime())
            Calls().Update(kRunFixedFrameRate);
        Record("-- Update");
        Calls().Update(kRunDynamicFrameRate);
        Record("-- LateUpdate");
        // The same mask runs twice per frame, once after each marker. An entry with the dynamic
        // bit that misses the first run can therefore still run in this one.
        Calls().Update(kRunDynamicFrameRate);
        Calls().Update(kEndOfFrame);
        Record("-- end");
    }

    GameObject* m_Owner = nullptr;
    std::vector<Call> m_Calls;
};
}

TEST_F(DelayedCallTest, EachModeRunsInTheRunsOfItsBits)
{
    Frame(0.0);
    Frame(0.0);
    Schedule("fixed", 0.0f, kRunFixedFrameRate);
    Schedule("dynamic", 0.0f, kRunDynamicFrameRate);
    Schedule("startup", 0.0f, kRunStartupFrame);
    Schedule("end", 0.0f, kEndOfFrame);
    // Three bits are set, yet it runs once: the startup run comes first and uses up the entry. Its
    // time of -10 also puts it ahead of "startup", which was scheduled earlier.
    Schedule("start", -10.0f, kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame);
    Events().clear();
    Frame(0.03);
    EXPECT_EQ((Events_t{"start", "startup", "fixed", "-- Update", "dynamic", "-- LateUpdate", "end", "-- end"}), Events());
}

TEST_F(DelayedCallTest, EqualTimesRunInSchedulingOrderAndDelayZeroSortsBeforeNow)
{
    Frame(0.0);
    Frame(0.0);
    Schedule("small delay", 0.001f, kRunDynamicFrameRate);
    Schedule("same 1", 0.0f, kRunDynamicFrameRate);
    Schedule("same 2", 0.0f, kRunDynamicFrameRate);
    Schedule("start", -10.0f, 7);
    Events().clear();
    // The clock has not moved since scheduling, so entries with a delay of zero or less are due
    // and the one at 0.001 is not, although it was scheduled first.
    Calls().Update(kRunDynamicFrameRate);
    EXPECT_EQ((Events_t{"start", "same 1", "same 2"}), Events()) << "the small delay is not due yet";
    Frame(0.01);
    // Index 4 because the direct run left three lines (0 to 2) and the frame added "-- Update" at
    // 3.
    EXPECT_EQ("small delay", Events()[4]);
}

TEST_F(DelayedCallTest, AnEntryScheduledDuringARunWaitsForTheNextMatchingRun)
{
    Frame(0.0);
    Frame(0.0);
    // The negative delay places "outer" before "tail", so "inner" is added while the run still has
    // entries ahead of it.
    Call* outer = Schedule("outer", -2.0f, kRunDynamicFrameRate);
    Schedule("tail", 0.0f, kRunDynamicFrameRate);
    // Due after "tail", so the run reaches it, but it was scheduled during the run.
    outer->onRun = [this] { Schedule("inner", 0.0f, kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame); };
    Events().clear();
    Frame(0.02);
    EXPECT_EQ((Events_t{"-- Update", "outer", "tail", "-- LateUpdate", "inner", "-- end"}), Events());
}

TEST_F(DelayedCallTest, WaitForNextFrameHoldsAnEntryUntilTheNextFrame)
{
    Frame(0.0);
    Frame(0.0);
    // A coroutine that yields during Update resumes after the next frame's Update; one that yields
    // during LateUpdate does not resume after this frame's LateUpdate.
    Schedule("yielded in Update", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
    Events().clear();
    Calls().Update(kRunDynamicFrameRate);
    Schedule("yielded in LateUpdate", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
    Calls().Update(kRunDynamicFrameRate);
    // Neither entry may run yet: the frame is still the one they were scheduled in, even though
    // two dynamic runs have passed.
    EXPECT_TRUE(Events().empty());
    Frame(0.02);
    EXPECT_EQ((Events_t{"-- Update", "yielded in Update", "yielded in LateUpdate", "-- LateUpdate", "-- end"}), Events());
}

TEST_F(DelayedCallTest, ARepeatingEntryRunsAtMostOncePerRun)
{
    Frame(0.0);
    Frame(0.0);
    // The period is far shorter than a frame; catching up on 0.05 s would mean hundreds of calls.
    // The expected list has four, one for each of the two fixed and two dynamic runs.
    Schedule("repeat", 0.0f, kRunFixedFrameRate | kRunDynamicFrameRate, 0.0001f);
    Events().clear();
    Frame(0.05);  // two fixed steps
    EXPECT_EQ((Events_t{"repeat", "repeat", "-- Update", "repeat", "-- LateUpdate", "repeat", "-- end"}), Events());
}

TEST_F(DelayedCallTest, ADownloadWaitRunsOncePerFrameUntilItCancelsItself)
{
    Frame(0.0);
    Frame(0.0);
    int runs = 0;
    // With the wait bit, the repeat rate of -1 gives one call per frame although each frame has
    // two dynamic runs. Five frames would give five calls, but the third one cancels the entry.
    Call* wait = Schedule("wait", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame, -1.0f, true);
    wait->onRun = [&] {
        if (++runs == 3)
            Calls().CancelCallDelayed(m_Owner->GetInstanceID(), RecordCall, nullptr, nullptr);
    };
    Events().clear();
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02);
    EXPECT_EQ(3, CountOf(Events(), "wait"));
    EXPECT_EQ(1, CountOf(Events(), "wait cleaned")) << "cancelling cleans up";
    EXPECT_EQ(0u, Calls().GetEntryCount());
}

TEST_F(DelayedCallTest, CancellingInsideACallbackStopsEntriesDueLaterInTheSameRun)
{
    Frame(0.0);
    Frame(0.0);
    GameObject* other = MakeGameObject("Other");
    // The delays fix the order as first, next, later, stays. The cancelled pair covers both the
    // entry directly behind the running one and one further on; they belong to another object, so
    // cancelling by its ID spares "stays".
    Call* first = Schedule("first", -2.0f, kRunDynamicFrameRate);
    Schedule("next (cancelled)", -1.5f, kRunDynamicFrameRate, 0.0f, false, other);
    Schedule("later (cancelled)", -1.0f, kRunDynamicFrameRate, 0.0f, false, other);
    Schedule("stays", 0.0f, kRunDynamicFrameRate);
    first->onRun = [&] { Calls().CancelCallDelayed(other->GetInstanceID(), RecordCall, nullptr, nullptr); };
    Events().clear();
    Calls().Update(kRunDynamicFrameRate);
    EXPECT_EQ((Events_t{"first", "stays"}), Events());
}

TEST_F(DelayedCallTest, AnEntryOfADestroyedObjectIsDroppedWithItsCleanUp)
{
    Frame(0.0);
    Frame(0.0);
    GameObject* doomed = MakeGameObject("Doomed");
    Schedule("doomed", 0.1f, kRunDynamicFrameRate, 0.0f, true, doomed);
    Schedule("survivor", 0.1f, kRunDynamicFrameRate, 0.0f, true);
    DestroyGameObject(doomed);
    // Clearing after the destruction shows when the clean-up happens: "doomed cleaned" is expected
    // inside the later run, where the entry comes due, and without a "doomed" line before it.
    Events().clear();
    Frame(0.2);
    EXPECT_EQ((Events_t{"-- Update", "doomed cleaned", "survivor", "survivor cleaned", "-- LateUpdate", "-- end"}), Events());
    EXPECT_EQ(0u, Calls().GetEntryCount());
}

TEST_F(DelayedCallTest, CancelAndQueryMatchTheObjectTheCallbackAndTheUserData)
{
    Schedule("a", 5.0f, kRunDynamicFrameRate, 0.0f, true);
    Schedule("b", 5.0f, kRunDynamicFrameRate, 0.0f, true);
    // Added by hand because Schedule() always passes RecordCall, and this entry needs the other
    // callback.
    m_Calls.push_back(Call{"c", nullptr});
    Calls().CallDelayed(OtherCallback, m_Owner, 5.0f, &m_Calls.back(), 0.0f, RecordCleanup, kRunDynamicFrameRate);
    const int owner = m_Owner->GetInstanceID();
    // Compares the entry's name with the text given as the last argument. The text is just read,
    // so casting away const in the calls below changes nothing.
    auto named = [](void* userData, void* name) { return static_cast<Call*>(userData)->name == static_cast<const char*>(name); };

    EXPECT_TRUE(Calls().HasDelayedCall(owner, RecordCall, named, const_cast<char*>("b")));
    EXPECT_FALSE(Calls().HasDelayedCall(owner, RecordCall, named, const_cast<char*>("c")));
    // The ID differs from the owner's, so the query fails even though the callback matches and no
    // user data test is given.
    EXPECT_FALSE(Calls().HasDelayedCall(owner + 2, RecordCall, nullptr, nullptr));

    Calls().CancelCallDelayed(owner, RecordCall, named, const_cast<char*>("b"));
    EXPECT_EQ((Events_t{"b cleaned"}), Events());
    // Without a user data test, both remaining entries match, one through each callback.
    Calls().CancelCallDelayedBoth(owner, RecordCall, OtherCallback);
    EXPECT_EQ((Events_t{"b cleaned", "a cleaned", "c cleaned"}), Events());
    EXPECT_EQ(0u, Calls().GetEntryCount());
}

TEST_F(DelayedCallTest, DestroyingTheManagerCleansUpEveryEntryWithUserData)
{
    Schedule("pending", 5.0f, kRunDynamicFrameRate, 0.0f, true);
    Calls().CallDelayed(RecordCall, m_Owner, 5.0f, nullptr, 0.0f, RecordCleanup, kRunDynamicFrameRate);  // no user data: no clean-up
    DestroyObjectNow(&Calls());
    EXPECT_EQ((Events_t{"pending cleaned"}), Events());
    // The slot must be empty as well, because the fixture's TearDown destroys whatever object it
    // still finds in a manager slot.
    EXPECT_EQ(nullptr, GetManagerInSlot(kDelayedCallManagerSlot));
}

// The Game Center platform of scripts over a local service in a temporary folder: which results
// arrive at once and which through the per-frame queue, one per frame, and the progress cache.
#include "Runtime/ExportGenerated/GameCenterBindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Common/TemporaryFolder.h"
#include "Platform/GameCenterCallbackQueue.h"
#include "Platform/GameCenterPlatformState.h"
#include "Platform/PlatformGameCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// The local service reads this as its data. G:me has stored progress for "first" alone and no
// score on "big", and 3000000000 is too large for a signed 32-bit integer, so a missing local
// score or a cut value shows in the results.
const char kStore[] = R"({
    "players": [{"playerID": "G:f1", "alias": "Fern"}, {"playerID": "G:f2", "alias": "Fox"}, {"playerID": "G:o", "alias": "Other"}],
    "friends": ["G:f1", "G:f2"],
    "achievementDescriptions": [
        {"identifier": "first", "title": "First", "maximumPoints": 10},
        {"identifier": "secret", "title": "Secret", "hidden": true, "maximumPoints": 5}],
    "achievements": {"G:me": [{"identifier": "first", "percentComplete": 50.0, "lastReportedDate": 1700000000}]},
    "leaderboards": {"big": {"title": "Big", "scores": [
        {"playerID": "G:o", "value": 3000000000, "date": 1700000000},
        {"playerID": "G:f1", "value": 20, "date": 1700000000}]}}
})";

// Each test gets its own folder and service. The platform state is given only a raw pointer to the
// service; m_Service owns it, so the two have to be kept in step.
class GameCenterBindingsTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Start builds a service over it.
        std::ofstream(m_Folder.Path() + "/GameCenter.json") << kStore;
        Start(true);
        InvokeStatic("VezerTests.GameCenterCalls:UseGameCenter()", nullptr);
        // Drops whatever the set-up logged, so that a test's first read holds only its own lines.
        TakeLog();
    }
    void TearDown() override
    {
        // A request may still be running on the service's thread; it has to end before the state
        // it reports to is taken down.
        if (m_Service != nullptr)
            m_Service->WaitUntilIdle();
        Call("ReleaseBoards()");
        // The raw pointer is cleared before m_Service is reset, or the state would be left
        // pointing at a destroyed service.
        GameCenterPlatformState::Get().SetServiceForTests(nullptr);
        ResetGameCenterPlatformState();
        m_Service.reset();
    }

    // Puts a new service in place. SetUp passes true; a test can call it again with false to go on
    // with an unavailable service over the same store.
    void Start(bool available)
    {
        if (m_Service != nullptr)
            m_Service->WaitUntilIdle();
        ResetGameCenterPlatformState();
        GameCenterSettings settings;
        settings.available = available;
        settings.playerID = "G:me";
        settings.alias = "Me";
        // The assignment destroys the earlier service, which is why it was made idle above.
        m_Service = std::make_unique<PlatformGameCenter>(settings, m_Folder.Path() + "/GameCenter.json");
        GameCenterPlatformState::Get().SetServiceForTests(m_Service.get());
    }

    // Reading the log also empties it, so each expectation covers only the lines since the
    // previous read.
    static std::string TakeLog() { return InvokeForString("VezerTests.GameCenterCalls:TakeLog()", nullptr); }
    static void Call(const char* method) { InvokeStatic((std::string("VezerTests.GameCenterCalls:") + method).c_str(), nullptr); }

    // Lets the service finish, then runs one frame's pump and answers what the scripts logged.
    std::string Frame()
    {
        // The wait makes the frame repeatable: a result that goes through the queue is in it
        // before the pump looks.
        m_Service->WaitUntilIdle();
        GameCenterCallbackPump();
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        return TakeLog();
    }
    // Frames until the queue is empty, the log of all of them.
    std::string Drain()
    {
        std::string log;
        // Runs at least one frame, even with an empty queue, since the service may add its result
        // only during the wait in Frame. The limit of 20 turns a queue that never empties into a
        // failed expectation instead of a hang.
        for (int i = 0; i < 20; ++i)
        {
            log += Frame();
            if (GameCenterCallbackQueue::Get().Size() == 0)
                break;
        }
        return log;
    }
    // Brings the queue back to empty as well, so the tests that start with it can count their own
    // results from zero.
    void SignIn()
    {
        Call("Authenticate()");
        ASSERT_EQ("auth True\n", Drain());
    }
    static MonoArray* Strings(std::initializer_list<const char*> items)
    {
        // The array is made at its final length; mono_array_setref then stores each reference with
        // the collector's write barrier.
        MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), items.size());
        int i = 0;
        for (const char* item : items)
            mono_array_setref(array, i++, NewManagedString(item));
        return array;
    }

    // Declared before m_Service and so destroyed after it: the folder outlives the service that
    // works in it.
    TemporaryFolder m_Folder{"gcbindings"};
    std::unique_ptr<PlatformGameCenter> m_Service;
};
} // namespace

TEST_F(GameCenterBindingsTest, WithoutTheServiceEverythingAnswersAtOnce)
{
    Start(false);
    Call("Authenticate()");
    EXPECT_EQ("auth False\n", TakeLog()); // no frame needed
    Call("LoadFriends()");
    EXPECT_EQ("friends False 0\n", TakeLog());
}

TEST_F(GameCenterBindingsTest, SignInIsQueuedAndFillsTheLocalUser)
{
    // Until sign-in the user has the placeholder id 0 and name. Afterwards the id and alias are
    // those of the settings in Start, and the third field turns True.
    EXPECT_EQ("0|Uninitialized|False|False", InvokeForString("VezerTests.GameCenterCalls:LocalUser()", nullptr));
    Call("LoadFriends()");
    EXPECT_EQ("friends False 0\n", TakeLog()); // before sign-in, at once
    Call("Authenticate()");
    // The request is finished here and still nothing is logged: finishing only queues the result,
    // and the pump in Frame delivers it.
    m_Service->WaitUntilIdle();
    EXPECT_EQ("", TakeLog()); // the result waits for the frame
    EXPECT_EQ("auth True\n", Frame());
    EXPECT_EQ("G:me|Me|True|False", InvokeForString("VezerTests.GameCenterCalls:LocalUser()", nullptr));
    // Signed in already: at once.
    Call("Authenticate()");
    EXPECT_EQ("auth True\n", TakeLog());
}

TEST_F(GameCenterBindingsTest, QueuedResultsArriveOnePerFrameInOrder)
{
    SignIn();
    Call("LoadAchievements()"); // fills the progress cache, so that each report is one request
    m_Service->WaitUntilIdle();
    // No frame was run: loaded achievements reach the script straight from the service, unlike the
    // three results queued below.
    EXPECT_EQ("achievements 1 first=50\n", TakeLog());
    // The invoke takes a string as the object itself and a long or double by address, so value and
    // percent must live until their calls return.
    void* score[] = {nullptr, NewManagedString("big")};
    int64_t value = 99;
    score[0] = &value;
    InvokeStatic("VezerTests.GameCenterCalls:ReportScore(long,string)", score);
    void* progress[] = {NewManagedString("second"), nullptr};
    double percent = 30.0;
    progress[1] = &percent;
    InvokeStatic("VezerTests.GameCenterCalls:ReportProgress(string,double)", progress);
    Call("ResetAchievements()");
    m_Service->WaitUntilIdle();
    // All three requests are done, yet each frame hands out one result, in the order of the
    // requests. The fourth frame finds nothing left.
    EXPECT_EQ(3u, GameCenterCallbackQueue::Get().Size());
    EXPECT_EQ("score True\n", Frame());
    EXPECT_EQ("progress True\n", Frame());
    EXPECT_EQ("reset True\n", Frame());
    EXPECT_EQ("", Frame());
}

TEST_F(GameCenterBindingsTest, ProgressGoesThroughTheCache)
{
    SignIn();
    struct Case
    {
        const char* id;
        double percent;
        const char* log;
    };
    // The order of the rows matters, as each builds on the cache left by the one before. "first"
    // goes from the stored 50 to 80 and then 100; a value that does not raise it, such as the
    // second 80, answers False.
    const Case cases[] = {
        {"first", 50.0, "progress False\n"}, // the stored 50 fills the cache first; not raised: no report
        {"first", 80.0, "progress True\n"},
        {"first", 80.0, "progress False\n"},
        {"fresh", 10.0, "progress True\n"}, // not in the cache: a new achievement
        {"first", 100.0, "progress True\n"},
        {"first", 120.0, "progress False\n"}, // completed already
    };
    for (const Case& c : cases)
    {
        void* arguments[] = {NewManagedString(c.id), const_cast<double*>(&c.percent)};
        InvokeStatic("VezerTests.GameCenterCalls:ReportProgress(string,double)", arguments);
        EXPECT_EQ(c.log, Drain()) << c.id << " " << c.percent;
    }
    // Reads back what the service kept: "first" stands at 100, so the refused 120 changed nothing,
    // and "fresh" was added with its 10.
    Call("LoadAchievements()");
    m_Service->WaitUntilIdle();
    EXPECT_EQ("achievements 2 first=100! fresh=10\n", TakeLog()); // at once, from the service's thread
}

TEST_F(GameCenterBindingsTest, UsersFriendsAndDescriptions)
{
    SignIn();
    void* none[] = {Strings({})};
    InvokeStatic("VezerTests.GameCenterCalls:LoadUsers(string[])", none);
    EXPECT_EQ("users 0\n", Drain());
    // G:missing is not in the store and is left out without an error, so three ids give two users.
    // The asterisk appears on G:f2, which is in the friends list, and not on G:o.
    void* some[] = {Strings({"G:o", "G:f2", "G:missing"})};
    InvokeStatic("VezerTests.GameCenterCalls:LoadUsers(string[])", some);
    EXPECT_EQ("users 2 G:o=Other G:f2=Fox*\n", Drain());
    Call("LoadFriends()");
    EXPECT_EQ("friends True 2\n", Drain());
    // The trailing h appears only on "secret", the description stored as hidden.
    Call("LoadAchievementDescriptions()");
    EXPECT_EQ("descriptions 2 first/First/10 secret/Secret/5h\n", Drain());
}

TEST_F(GameCenterBindingsTest, LeaderboardsFillAtOnceAndSignalInTheNextFrame)
{
    SignIn();
    // Value types go in by address, so from and count are filled in after the array is made. The
    // null filter asks for all players.
    void* board[] = {NewManagedString("big"), nullptr, nullptr, nullptr};
    int from = 1, count = 10;
    board[1] = &from;
    board[2] = &count;
    InvokeStatic("VezerTests.GameCenterCalls:LoadBoard(string,int,int,string[])", board);
    m_Service->WaitUntilIdle();
    // A value above 2^31 survives the two 32-bit words of the record.
    EXPECT_EQ("Big|2|-1:0|False|1:G:o=3000000000 2:G:f1=20",
              InvokeForString("VezerTests.GameCenterCalls:Board()", nullptr)); // no local score: the default one
    EXPECT_EQ("board True\n", Frame());

    // With the filter only G:f1 is left, and its rank is counted within the filtered list: 1 here,
    // 2 on the full board.
    void* filtered[] = {NewManagedString("big"), &from, &count, Strings({"G:f1"})};
    InvokeStatic("VezerTests.GameCenterCalls:LoadBoard(string,int,int,string[])", filtered);
    EXPECT_EQ("board True\n", Drain());
    EXPECT_EQ("Big|1|-1:0|False|1:G:f1=20", InvokeForString("VezerTests.GameCenterCalls:Board()", nullptr));

    void* byID[] = {NewManagedString("big")};
    InvokeStatic("VezerTests.GameCenterCalls:LoadScoresByID(string)", byID);
    m_Service->WaitUntilIdle();
    EXPECT_EQ("loaded 1:G:o=3000000000\n", TakeLog()); // range (1, 1), at once
}

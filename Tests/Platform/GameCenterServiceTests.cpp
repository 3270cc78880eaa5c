/*
 * Drives PlatformGameCenter through its asynchronous requests and checks both the answers and the
 * JSON store it leaves on disk. Requests are queued with a completion that writes into the test's
 * local variables, and WaitUntilIdle has to return before those variables are read or go out of
 * scope. Most tests sign in first, since requests made without it fail. Restarts are played by
 * destroying one service and building another on the same path, while damaged or hand-edited
 * stores are written before the service is constructed. The last test replays a folder of stored
 * inputs through the store's fuzz target.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Common/ConsoleOutput.h"
#include "Common/ScopedEnv.h"
#include "Common/TemporaryFolder.h"
#include "Fuzz/PlatformFuzzTargets.h"
#include "Platform/PlatformGameCenter.h"

namespace
{
// A file that cannot be opened yields an empty string, so callers cannot tell a missing file from
// an empty one.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is flushed and closed at the end of the statement, so a service built on
// the next line finds the whole text.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs one request and waits for its completion; answers the completion's error.
std::string Authenticate(PlatformGameCenter& service)
{
    // The starting text is not empty, so a completion that never runs cannot pass for success,
    // which is the empty string.
    std::string error = "not called";
    service.Authenticate([&](const std::string& e) { error = e; });
    // The completion holds a reference to the local error and runs on another thread; returning
    // before it has run would leave that reference dangling.
    service.WaitUntilIdle();
    return error;
}

class GameCenterServiceTest : public testing::Test
{
protected:
    // Services built with this path within one test share one file, which is how a second service
    // sees what the first one stored.
    std::string StorePath() const { return m_Folder.Path() + "/GameCenter.json"; }
    TemporaryFolder m_Folder{"gamecenter"};
};
} // namespace

TEST_F(GameCenterServiceTest, ReportedScoresAndAchievementsSurviveARestartAndCompleteOnTheServiceThread)
{
    GameCenterSettings settings;
    settings.playerID = "G:1";
    settings.alias = "Ann";
    {
        // The inner scope ends this service before the next one opens the same store, which plays
        // the restart.
        PlatformGameCenter service(settings, StorePath());
        ASSERT_EQ("", Authenticate(service));
        EXPECT_TRUE(service.IsAuthenticated());
        std::thread::id completionThread;
        // The three errors start as "x" because success is the empty string: a completion that is
        // never called leaves "x" and fails the checks.
        std::string scoreError = "x", progressError = "x", lowerError = "x";
        service.ReportScore("high", 120, [&](const std::string& e) {
            scoreError = e;
            // Taken inside the completion, to be compared with the test's own thread once the
            // service is idle.
            completionThread = std::this_thread::get_id();
        });
        service.ReportAchievement("first", 50.0, [&](const std::string& e) { progressError = e; });
        // A lower report never lowers the stored progress.
        service.ReportAchievement("first", 20.0, [&](const std::string& e) { lowerError = e; });
        service.WaitUntilIdle();
        EXPECT_EQ("", scoreError);
        EXPECT_EQ("", progressError);
        EXPECT_EQ("", lowerError);
        EXPECT_NE(std::this_thread::get_id(), completionThread);
    }
    PlatformGameCenter again(settings, StorePath());
    EXPECT_FALSE(again.IsAuthenticated()); // sign-in is per process
    ASSERT_EQ("", Authenticate(again));
    std::vector<GameCenterAchievement> achievements;
    GameCenterScoreResult scores;
    std::vector<GameCenterPlayer> players;
    again.LoadAchievements([&](const std::vector<GameCenterAchievement>& list, const std::string&) { achievements = list; });
    again.LoadScores(GameCenterScoreQuery{"high"}, [&](const GameCenterScoreResult& r, const std::string&) { scores = r; });
    // One of the two identifiers is unknown. It is left out of the answer instead of failing the
    // request, so a single player is expected.
    again.LoadPlayers({"G:1", "G:unknown"}, [&](const std::vector<GameCenterPlayer>& list, const std::string&) { players = list; });
    again.WaitUntilIdle();
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("first", achievements[0].identifier);
    EXPECT_DOUBLE_EQ(50.0, achievements[0].percentComplete);
    // The test passes no date with its report; the service sets it, so only its being positive can
    // be checked.
    EXPECT_GT(achievements[0].lastReportedDate, 0);
    ASSERT_EQ(1u, scores.scores.size());
    EXPECT_EQ(120, scores.scores[0].value);
    EXPECT_EQ("120", scores.scores[0].formattedValue);
    EXPECT_EQ(1, scores.scores[0].rank);
    EXPECT_TRUE(scores.hasLocalPlayerScore);
    ASSERT_EQ(1u, players.size());
    EXPECT_EQ("Ann", players[0].alias);
}

TEST_F(GameCenterServiceTest, RequestsFailWithoutSignInOrService)
{
    struct Case
    {
        bool available;
        bool signInAccepted;
        bool authenticate;
        bool authenticated;
    };
    const Case cases[] = {
        {false, true, true, false}, // no service: sign-in fails too
        {true, false, true, false}, // the player declines
        {true, true, false, false}, // never asked to sign in
    };
    for (const Case& c : cases)
    {
        GameCenterSettings settings;
        settings.available = c.available;
        settings.signInAccepted = c.signInAccepted;
        PlatformGameCenter service(settings, StorePath());
        if (c.authenticate)
        {
            EXPECT_NE("", Authenticate(service));
        }
        EXPECT_EQ(c.authenticated, service.IsAuthenticated());
        // These start empty, the reverse of the "x" used where success is expected: here an error
        // must arrive, and a completion that never runs leaves "" and fails the check.
        std::string scoreError, friendsError;
        service.ReportScore("high", 1, [&](const std::string& e) { scoreError = e; });
        service.LoadFriendIDs([&](const std::vector<std::string>&, const std::string& e) { friendsError = e; });
        service.WaitUntilIdle();
        EXPECT_NE("", scoreError);
        EXPECT_NE("", friendsError);
    }
    // Nothing was stored by the failed requests.
    EXPECT_EQ("", ReadText(StorePath()));
}

TEST_F(GameCenterServiceTest, DamagedStoreIsKeptAsideAndNeverOverwritten)
{
    const std::string damaged = "{\"players\": [ not json";
    WriteText(StorePath(), damaged);
    WriteText(StorePath() + ".damaged", "an older damaged store");
    {
        PlatformGameCenter service(GameCenterSettings(), StorePath());
        // The name ending in .damaged is already taken by the older file, so the new damaged store
        // gets the suffix -2. The path is known as soon as the constructor returns.
        EXPECT_EQ(StorePath() + ".damaged-2", service.GetDamagedStorePath());
        ASSERT_EQ("", Authenticate(service));
        std::string error = "x";
        service.ReportScore("high", 7, [&](const std::string& e) { error = e; });
        service.WaitUntilIdle();
        EXPECT_EQ("", error);
    }
    // The files are compared after the service is gone, so its last write is included: the damaged
    // bytes are unchanged, the older copy is untouched, and a fresh store with the new score
    // stands at the original path.
    EXPECT_EQ(damaged, ReadText(StorePath() + ".damaged-2"));
    EXPECT_EQ("an older damaged store", ReadText(StorePath() + ".damaged"));
    EXPECT_NE(std::string::npos, ReadText(StorePath()).find("\"high\""));
}

// With HOME and XDG_DATA_HOME both relative no data folder is known: the store has no file, the
// service answers from what it holds, says so once, and nothing lands in the working folder.
TEST_F(GameCenterServiceTest, WithoutADataFolderTheStoreIsKeptForTheRunAndToldOnce)
{
    ScopedEnv home("HOME", "relative-home");
    ScopedEnv data("XDG_DATA_HOME", "relative-data");
    ASSERT_EQ(PlatformGameCenter::DefaultStorePath(), "");
    const std::filesystem::path working = std::filesystem::current_path();
    // Moves into the empty temporary folder so that a stray write to a relative path would show in
    // the is_empty check below. The working folder belongs to the whole process and is put back
    // before the results are checked. The block in between uses EXPECT only, since a failing
    // ASSERT would return with the folder still changed.
    std::filesystem::current_path(m_Folder.Path());
    GameCenterSettings settings;
    settings.playerID = "G:1";
    ConsoleOutput console;
    std::vector<GameCenterAchievement> achievements;
    std::string reported = "not called", scored = "not called";
    {
        PlatformGameCenter service(settings, PlatformGameCenter::DefaultStorePath());
        EXPECT_EQ("", Authenticate(service));
        service.ReportAchievement("first", 50.0, [&](const std::string& e) { reported = e; });
        service.ReportScore("high", 7, [&](const std::string& e) { scored = e; });
        service.LoadAchievements([&](const std::vector<GameCenterAchievement>& list, const std::string&) { achievements = list; });
        service.WaitUntilIdle();
    }
    std::filesystem::current_path(working);
    EXPECT_EQ("", reported);
    EXPECT_EQ("", scored);
    ASSERT_EQ(1u, achievements.size());
    // Two reports were made after sign-in, yet the message must appear once for the service, not
    // once for each change it could not write.
    EXPECT_EQ(console.Count("No data folder is known (HOME and XDG_DATA_HOME name no absolute folder); the Game Center store is kept for this run "
                            "only and not written."),
              1)
        << console.Text();
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path()));
}

TEST_F(GameCenterServiceTest, LeaderboardsRankScopeAndRange)
{
    // G:old is ranked although "players" does not list it, and its date of 1 keeps it out of
    // today's scores. G:f is the only friend.
    WriteText(StorePath(), R"({
        "players": [{"playerID": "G:f", "alias": "Friend"}, {"playerID": "G:s", "alias": "Stranger"}],
        "friends": ["G:f"],
        "leaderboards": {"high": {"title": "High scores", "scores": [
            {"playerID": "G:f", "value": 300, "date": 100},
            {"playerID": "G:s", "value": 500, "date": 100},
            {"playerID": "G:old", "value": 900, "date": 1}]}}
    })");
    GameCenterSettings settings;
    settings.playerID = "G:me";
    PlatformGameCenter service(settings, StorePath());
    ASSERT_EQ("", Authenticate(service));
    // The completion is empty and nothing waits here: the report is queued ahead of the first
    // LoadScores, so its 400 is counted in every case.
    service.ReportScore("high", 400, [](const std::string&) {});
    struct Case
    {
        // The values are the category, the first rank, the number of ranks, the player scope (1
        // for friends), the time scope (0 for today, 2 for all time) and a list of player
        // identifiers that replaces the wider selection when filled.
        GameCenterScoreQuery query;
        std::vector<std::string> players; // in rank order
        // Counts all scores that match the query, not just those in the range: the second case
        // returns 2 players but expects 4.
        int maxRange;
        // The rank is taken among the matching scores. All time, 400 stands behind 900 and 500 and
        // is third; among friends it only meets 300 and is first.
        int localRank; // 0: no local score
    };
    const Case cases[] = {
        {{"high", 1, 10, 0, 2, {}}, {"G:old", "G:s", "G:me", "G:f"}, 4, 3},
        {{"high", 2, 2, 0, 2, {}}, {"G:s", "G:me"}, 4, 3},
        {{"high", 1, 10, 1, 2, {}}, {"G:me", "G:f"}, 2, 1},      // friends and the local player
        {{"high", 1, 10, 0, 0, {}}, {"G:me"}, 1, 1},             // today: only the fresh report
        {{"high", 1, 10, 0, 2, {"G:f", "G:s"}}, {"G:s", "G:f"}, 2, 0},
        {{"none", 1, 10, 0, 2, {}}, {}, 0, 0},
        {{"high", 2, INT_MAX, 0, 2, {}}, {"G:s", "G:me", "G:f"}, 4, 3}, // the range's end past the largest int
    };
    for (const Case& c : cases)
    {
        GameCenterScoreResult result;
        // An unknown leaderboard such as "none" is no error either: it answers an empty list, so
        // each case expects "".
        std::string error = "x";
        service.LoadScores(c.query, [&](const GameCenterScoreResult& r, const std::string& e) {
            result = r;
            error = e;
        });
        service.WaitUntilIdle();
        EXPECT_EQ("", error);
        std::vector<std::string> players;
        for (const GameCenterScore& s : result.scores)
            players.push_back(s.playerID);
        EXPECT_EQ(c.players, players) << c.query.category << " from " << c.query.rangeLocation;
        EXPECT_EQ(c.maxRange, result.maxRange);
        EXPECT_EQ(c.localRank != 0, result.hasLocalPlayerScore);
        if (c.localRank != 0)
        {
            EXPECT_EQ(c.localRank, result.localPlayerScore.rank);
        }
        // The title comes from the store, which knows only "high"; the case for "none" has no
        // title to compare.
        if (c.query.category == "high")
        {
            EXPECT_EQ("High scores", result.title);
        }
    }
}

// A store edited by hand: a player listed twice in a leaderboard keeps the better score, as the
// service itself keeps them, and dates at the ends of the 64-bit range rank without overflow.
TEST_F(GameCenterServiceTest, HandEditedStoresKeepOneScorePerPlayerAndExtremeDates)
{
    WriteText(StorePath(), R"({"leaderboards": {"high": {"scores": [
        {"playerID": "G:a", "value": 10, "date": 9223372036854775807},
        {"playerID": "G:a", "value": 70, "date": -9223372036854775808},
        {"playerID": "G:a", "value": 20, "date": 5},
        {"playerID": "G:b", "value": 30, "date": 9223372036854775807}]}}})");
    GameCenterSettings settings;
    settings.playerID = "G:me";
    PlatformGameCenter service(settings, StorePath());
    ASSERT_EQ("", Authenticate(service));
    // The better score is chosen before the date is looked at. G:a is reduced to 70, whose date is
    // the far past, so today it is missing altogether, although its 10 has a far future date that
    // would have passed.
    for (int timeScope : {2, 0})
    {
        GameCenterScoreResult result;
        GameCenterScoreQuery query{"high"};
        query.timeScope = timeScope;
        service.LoadScores(query, [&](const GameCenterScoreResult& r, const std::string&) { result = r; });
        service.WaitUntilIdle();
        std::vector<std::string> scores;
        for (const GameCenterScore& s : result.scores)
            scores.push_back(s.playerID + " " + std::to_string(s.value));
        // All time: G:a once with its best; today: the far past is left out, the far future kept.
        EXPECT_EQ(timeScope == 2 ? std::vector<std::string>({"G:a 70", "G:b 30"}) : std::vector<std::string>({"G:b 30"}), scores) << timeScope;
    }
}

// Names that are not UTF-8 (here the local player's alias from the settings) are stored with
// U+FFFD for their bad bytes; the save neither fails nor throws.
TEST_F(GameCenterServiceTest, TextsThatAreNotUTF8AreStoredWithReplacementCharacters)
{
    GameCenterSettings settings;
    settings.alias = "Ann\xff\xfe";
    {
        PlatformGameCenter service(settings, StorePath());
        // Signing in is enough to have the local player's name written; no score is reported here.
        ASSERT_EQ("", Authenticate(service));
    }
    std::string stored;
    ASSERT_TRUE(PlatformGameCenter::ReadStoreText(ReadText(StorePath()), stored));
    // The bytes ef bf bd are U+FFFD in UTF-8. They appear twice because each of the two bad bytes
    // is replaced by itself.
    EXPECT_NE(std::string::npos, stored.find("Ann\xef\xbf\xbd\xef\xbf\xbd")) << stored;
}

// The store reader's fuzz corpus keeps the target's invariants.
TEST(GameCenterStoreFuzz, CorpusReplays)
{
    // Counted so that an empty corpus folder fails the test instead of passing with nothing
    // replayed.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/game_center_store"))
    {
        const std::string bytes = ReadText(entry.path());
        FuzzGameCenterStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0u);
}

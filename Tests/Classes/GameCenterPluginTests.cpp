// The native Game Center plug-in's 25 entry points over a local service in a temporary folder: the
// answers they queue for "GameCenterManager", the failed score kept and reported again after the
// next authentication, the texts they return, and the photo file's name.
#include "Classes/Plugins/GameCenterPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "Classes/SendMessageQueue.h"
#include "Common/TemporaryFolder.h"
#include "Platform/GameCenterPlatformState.h"
#include "Platform/PlatformGameCenter.h"
#include "Runtime/ExportGenerated/GameCenterBindings.h"
#include "Runtime/Utilities/File.h"

namespace
{
// The store each test starts from. The score 1000000000000000 does not fit in 32 bits, so finding
// all its digits in the JSON answer later shows that no step on the way narrowed it.
const char kStore[] = R"({
    "players": [{"playerID": "G:f1", "alias": "Fern"}],
    "friends": ["G:f1"],
    "achievementDescriptions": [{"identifier": "first", "title": "First", "maximumPoints": 10}],
    "leaderboards": {"board": {"title": "Board", "scores": [{"playerID": "G:f1", "value": 1000000000000000, "date": 1700000000}]}}
})";

// Gives each test its own service over a fresh store file. The platform state is reached through a
// static Get() and outlives a test, so it is reset both before and after.
class GameCenterPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the service below is given its path.
        std::ofstream(m_Folder.Path() + "/GameCenter.json") << kStore;
        ResetGameCenterPlatformState();
        GameCenterSettings settings;
        settings.playerID = "G:me";
        settings.alias = "Me";
        m_Service = std::make_unique<PlatformGameCenter>(settings, m_Folder.Path() + "/GameCenter.json");
        // The state gets a raw pointer while the fixture keeps ownership, so TearDown must
        // withdraw the pointer before it destroys the service.
        GameCenterPlatformState::Get().SetServiceForTests(m_Service.get());
        // Drops whatever is already queued, so the first Take() in a test body returns only what
        // that body caused.
        Take();
    }
    void TearDown() override
    {
        // The order matters: pending work ends first, then its messages are dropped, then the
        // state lets go of the service, and only then is the service destroyed.
        m_Service->WaitUntilIdle();
        Take();
        GameCenterPlatformState::Get().SetServiceForTests(nullptr);
        ResetGameCenterPlatformState();
        m_Service.reset();
    }

    // The messages queued since the last call, one "method(argument)" a line, after the service
    // has finished what was asked.
    std::string Take()
    {
        // Waits before locking: with the queue's mutex held here, an answer that needs it to be
        // queued could never arrive.
        if (m_Service != nullptr)
            m_Service->WaitUntilIdle();
        SendMessageQueue& queue = QueuedSendMessages();
        Mutex::AutoLock lock(queue.GetMutex());
        std::string lines;
        for (const QueuedMessage& message : queue.GetMessages())
        {
            // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns
            // void.
            EXPECT_STREQ(message.objectName.c_str(), "GameCenterManager");
            // A null argument prints as nothing between the parentheses, so it looks the same as
            // an empty text.
            lines += std::string(message.methodName.c_str()) + "(" + (message.argument.text != nullptr ? message.argument.text : "") + ")\n";
        }
        // Cleared under the same lock as the reading, so no message can slip in between and be
        // lost unread.
        queue.GetMessages().clear();
        return lines;
    }

    // Takes ownership of a text an entry point returned: copies it, then releases it with free, so
    // the text must come from malloc or be null. Null becomes "(null)", which keeps it apart from
    // an empty text.
    static std::string Returned(char* text)
    {
        std::string copy = text != nullptr ? text : "(null)";
        std::free(text);
        return copy;
    }

    // Declared before the service, so it is destroyed after it and the folder outlasts its user.
    TemporaryFolder m_Folder{"gcplugin"};
    std::unique_ptr<PlatformGameCenter> m_Service;
};
} // namespace

TEST_F(GameCenterPluginTest, BeforeSignInQueriesAreNeutralAndAFailedScoreIsReportedAgainAfterAuthentication)
{
    EXPECT_TRUE(_gameCenterIsGameCenterAvailable());
    EXPECT_FALSE(_gameCenterIsPlayerAuthenticated());
    EXPECT_EQ(Returned(_gameCenterPlayerAlias()), "(null)");
    EXPECT_EQ(Returned(_gameCenterPlayerIdentifier()), "(null)");
    // Reported while signed out: the failure is announced and the score goes to a file beside the
    // store.
    _gameCenterReportScore(1500, 0, "board");
    EXPECT_EQ(Take(), "reportScoreDidFail(board)\n");
    EXPECT_TRUE(IsRegularFile(m_Service->GetStorePath() + ".pendingScores"));

    _gameCenterAuthenticateLocalPlayer();
    // One call brings three messages: the sign-in, the achievements, and the kept score sent
    // again, after which its file is gone.
    EXPECT_EQ(Take(), "playerDidAuthenticate(Me)\nachievementsDidLoad([])\nreportScoreDidFinish(board)\n");
    EXPECT_FALSE(IsRegularFile(m_Service->GetStorePath() + ".pendingScores"));
    EXPECT_TRUE(_gameCenterIsPlayerAuthenticated());
    EXPECT_EQ(Returned(_gameCenterPlayerAlias()), "Me");
    EXPECT_EQ(Returned(_gameCenterPlayerIdentifier()), "G:me");
    EXPECT_FALSE(_gameCenterIsUnderage());
    // Signed in already: no second authentication message.
    _gameCenterAuthenticateLocalPlayer();
    EXPECT_EQ(Take(), "achievementsDidLoad([])\n");
}

TEST_F(GameCenterPluginTest, EveryAsynchronousEntryAnswersWithItsMessageAndJson)
{
    _gameCenterAuthenticateLocalPlayer();
    Take();
    // 42.5 is exact in a float, so the JSON below can be searched for those very digits; being
    // under 100, it leaves the achievement not completed.
    _gameCenterReportAchievement("first", 42.5f);
    // Without an identifier the failure message carries a reason instead.
    _gameCenterReportAchievement(nullptr, 10.0f);
    EXPECT_EQ(Take(), "reportAchievementDidFinish(first)\nreportAchievementDidFail(An achievement needs an identifier.)\n");
    _gameCenterGetAchievements();
    const std::string achievements = Take();
    EXPECT_NE(achievements.find("achievementsDidLoad([{"), std::string::npos) << achievements;
    EXPECT_NE(achievements.find("\"identifier\":\"first\""), std::string::npos) << achievements;
    EXPECT_NE(achievements.find("\"percentComplete\":42.5"), std::string::npos) << achievements;
    EXPECT_NE(achievements.find("\"completed\":false"), std::string::npos) << achievements;

    _gameCenterRetrieveAchievementMetadata();
    const std::string metadata = Take();
    EXPECT_NE(metadata.find("achievementMetadataDidLoad([{"), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("\"maximumPoints\":10"), std::string::npos) << metadata;

    _gameCenterLoadLeaderboardLeaderboardTitles();
    // The title is the key and the leaderboard's identifier the value.
    EXPECT_EQ(Take(), "categoriesDidLoad({\"Board\":\"board\"})\n");

    _gameCenterRetrieveScoresForLeaderboard(false, 2, 1, 25, "board");
    const std::string scores = Take();
    EXPECT_NE(scores.find("retrieveScoresDidLoad([{"), std::string::npos) << scores;
    EXPECT_NE(scores.find("\"value\":1000000000000000"), std::string::npos) << scores;
    EXPECT_NE(scores.find("\"alias\":\"Fern\""), std::string::npos) << scores;
    EXPECT_NE(scores.find("\"isFriend\":true"), std::string::npos) << scores;
    // Only the query for one player on one leaderboard, next, puts a "context" in its answer.
    EXPECT_EQ(scores.find("context"), std::string::npos) << scores;
    _gameCenterRetrieveScoresForPlayerIdAndLeaderboard("G:f1", "board");
    const std::string forPlayer = Take();
    EXPECT_NE(forPlayer.find("retrieveScoresForPlayerIdDidLoad([{"), std::string::npos) << forPlayer;
    EXPECT_NE(forPlayer.find("\"context\":0"), std::string::npos) << forPlayer;
    // An unknown player is answered with an empty list, not a failure.
    _gameCenterRetrieveScoresForPlayerId("G:nobody");
    EXPECT_EQ(Take(), "retrieveScoresForPlayerIdDidLoad([])\n");
    _gameCenterRetrieveScores(true, 0, 1, 10);
    EXPECT_EQ(Take(), "retrieveScoresDidLoad([])\n");

    // The identifiers come as one text separated by commas; the unknown one is left out of the
    // answer without an error.
    _gameCenterLoadPlayerData("G:f1,G:unknown", false);
    EXPECT_EQ(Take(), "loadPlayerDataDidLoad([{\"alias\":\"Fern\",\"isFriend\":true,\"playerId\":\"G:f1\"}])\n");
    // With true, a photo is also tried for the friend, and its failure comes as a second message
    // after the player data.
    _gameCenterRetrieveFriends(true);
    EXPECT_EQ(Take(), "loadPlayerDataDidLoad([{\"alias\":\"Fern\",\"isFriend\":true,\"playerId\":\"G:f1\"}])\n"
                      "loadProfilePhotoDidFail(The player G:f1 has no profile photo.)\n");
    _gameCenterLoadProfilePhotoForLocalPlayer();
    EXPECT_EQ(Take(), "loadProfilePhotoDidFail(The player G:me has no profile photo.)\n");

    _gameCenterResetAchievements();
    EXPECT_EQ(Take(), "resetAchievementsDidFinish()\n");
}

TEST_F(GameCenterPluginTest, TheSystemViewsAreAskedForAndChallengesAndTheBannerAreKept)
{
    _gameCenterShowAchievements();
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().screen, "achievements");
    _gameCenterShowLeaderboardWithTimeScope(1);
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().timeScope, 1);
    _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(0, "board");
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().category, "board");
    _gameCenterIssueScoreChallenge(5, 0, "board", "G:f1", "beat this");
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().screen, "scoreChallenge");
    _gameCenterIssueAchievementChallenge("first", nullptr, nullptr);
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().screen, "achievementChallenge");
    // Calls so far: one for achievements, two for leaderboards and two for challenges, five in
    // all.
    EXPECT_EQ(GameCenterPlatformState::Get().GetLastScreenRequest().count, 5);
    _gameCenterShowCompletionBannerForAchievements();
    EXPECT_TRUE(GameCenterPlatformState::Get().GetShowsDefaultAchievementBanner());
    // None of the calls above queues a message.
    EXPECT_EQ(Take(), "");
}

TEST(GameCenterPluginPhoto, APhotoFileIsNamedByAHashOfThePlayerIdNeverByTheId)
{
    // The slashes make a pasted-in identifier show: "GameCenterPhoto-../../etc/passwd.png" cut
    // after its last slash would leave "passwd.png", 10 characters instead of 20 + 40 = 60.
    const std::string path = GameCenterPhotoPath("../../etc/passwd");
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(name.size(), std::string("GameCenterPhoto-.png").size() + 40) << name;
    EXPECT_EQ(name.find(".."), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(name.rfind("GameCenterPhoto-", 0), 0u);
    EXPECT_NE(GameCenterPhotoPath("G:1"), GameCenterPhotoPath("G:2"));
}

#pragma once

// The local social service: the local player, friends, other players, achievements and
// leaderboards, kept in one JSON file in the Library folder ("GameCenter.json"). Every request
// is answered asynchronously: its completion runs on the service's own worker thread, one request
// at a time, in the order the requests were made. The store is rewritten atomically after each
// change; a store that cannot be read is moved aside (never overwritten) and the service starts
// empty.
//
// Settings (the information dictionary): "GameCenterAvailable" (default true) says whether the
// service exists at all; "GameCenterSignIn" (default true) whether the local player accepts to
// sign in; "GameCenterPlayerID" (default "G:0000000001"), "GameCenterPlayerAlias" (default
// "Player") and "GameCenterUnderage" (default false) describe the local player.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct GameCenterPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
};

struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
};

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    int64_t lastReportedDate = 0; // seconds since 1970-01-01
    bool IsCompleted() const { return percentComplete >= 100.0; }
};

struct GameCenterScore
{
    std::string category;
    std::string playerID;
    int64_t value = 0;
    int64_t date = 0; // seconds since 1970-01-01
    std::string formattedValue;
    int rank = 0; // 1 for the best
};

// What a leaderboard load asks for. Ranges count from 1.
struct GameCenterScoreQuery
{
    std::string category;
    int rangeLocation = 1;
    int rangeLength = 10;
    int playerScope = 0;  // 0 everyone, 1 friends only
    int timeScope = 2;    // 0 today, 1 this week, 2 all time
    std::vector<std::string> playerIDs; // when not empty, only these players
};

struct GameCenterScoreResult
{
    std::vector<GameCenterScore> scores;
    bool hasLocalPlayerScore = false;
    GameCenterScore localPlayerScore;
    int maxRange = 0;    // the number of scores that match the query
    std::string title;   // the leaderboard's title, empty when it has none
};

struct GameCenterSettings
{
    bool available = true;
    bool signInAccepted = true;
    std::string playerID = "G:0000000001";
    std::string alias = "Player";
    bool underage = false;
};

class PlatformGameCenter
{
public:
    // The completions' error is empty on success.
    typedef std::function<void(const std::string& error)> Completion;

    // The service of the application: settings from the main information dictionary, the store
    // in the user's Library folder.
    static PlatformGameCenter& Default();

    PlatformGameCenter(const GameCenterSettings& settings, const std::string& storePath);
    ~PlatformGameCenter(); // finishes the queued requests first
    PlatformGameCenter(const PlatformGameCenter&) = delete;
    PlatformGameCenter& operator=(const PlatformGameCenter&) = delete;

    static GameCenterSettings SettingsFromInfoDictionary();
    // The store file in the user's library folder; empty when no data folder is known.
    static std::string DefaultStorePath();

    bool IsAvailable() const { return m_Settings.available; }
    bool IsAuthenticated() const;
    const GameCenterSettings& GetSettings() const { return m_Settings; }
    const std::string& GetStorePath() const { return m_StorePath; }
    // Where a damaged store was moved, empty when none was.
    std::string GetDamagedStorePath() const;
    // Reads a store's text as the service does at start: false for text it would move aside,
    // otherwise `stored` is the text the service writes back for what it read.
    static bool ReadStoreText(const std::string& text, std::string& stored);

    void Authenticate(Completion completion);
    void LoadFriendIDs(std::function<void(const std::vector<std::string>& ids, const std::string& error)> completion);
    // Unknown identifiers are left out of the answer.
    void LoadPlayers(const std::vector<std::string>& ids,
                     std::function<void(const std::vector<GameCenterPlayer>& players, const std::string& error)> completion);
    void LoadAchievementDescriptions(
        std::function<void(const std::vector<GameCenterAchievementDescription>& descriptions, const std::string& error)> completion);
    void LoadAchievements(std::function<void(const std::vector<GameCenterAchievement>& achievements, const std::string& error)> completion);
    // Stores the achievement's progress for the local player (never lowering it).
    void ReportAchievement(const std::string& identifier, double percent, Completion completion);
    void ResetAchievements(Completion completion);
    void ReportScore(const std::string& category, int64_t value, Completion completion);
    // The leaderboards that hold scores: (title, category) pairs by category; a leaderboard
    // without a title of its own is titled by its category.
    void LoadLeaderboardTitles(
        std::function<void(const std::vector<std::pair<std::string, std::string>>& titles, const std::string& error)> completion);
    void LoadScores(const GameCenterScoreQuery& query,
                    std::function<void(const GameCenterScoreResult& result, const std::string& error)> completion);

    // The player's photo; the service keeps none, so this always fails with "no profile photo".
    void LoadPhoto(const std::string& playerID, Completion completion);

    // Blocks until every request made so far has completed (not from a completion).
    void WaitUntilIdle();

private:
    void Post(std::function<void()> work);
    void Run();
    void LoadStore();
    bool SaveStore(std::string& error);
    std::string RequireSignedIn() const;

    GameCenterSettings m_Settings;
    // Empty when no data folder is known: nothing is read or written.
    std::string m_StorePath;
    std::string m_DamagedStorePath;
    std::atomic<bool> m_ToldNoStoreFolder{false};
    struct Store;
    Store* m_Store;
    bool m_Authenticated = false;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Queue;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

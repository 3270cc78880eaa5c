#include "Classes/Plugins/GameCenterPlugin.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/SendMessageQueue.h"
#include "Platform/GameCenterPlatformState.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Sha1.h"

const char kGameCenterManagerObject[] = "GameCenterManager";

namespace
{
using nlohmann::json;

GameCenterPlatformState& State() { return GameCenterPlatformState::Get(); }
PlatformGameCenter& Service() { return State().Service(); }

std::string Text(const char* text) { return text != nullptr ? text : ""; }

char* Copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void Answer(const char* method, const std::string& argument) { QueueSendMessage(kGameCenterManagerObject, method, argument.c_str()); }

std::vector<std::string> SplitIDs(const std::string& ids)
{
    std::vector<std::string> result;
    std::string id;
    std::istringstream in(ids);
    while (std::getline(in, id, ','))
        if (!id.empty())
            result.push_back(id);
    return result;
}

// Compact JSON; invalid UTF-8 in a stored text is replaced rather than refused.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Scores whose report failed, kept beside the service's store until they are reported.
struct PendingScore
{
    std::string category;
    int64_t value = 0;
    int64_t context = 0;
};

std::mutex& PendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string PendingPath() { return Service().GetStorePath() + ".pendingScores"; }

std::vector<PendingScore> ReadPending()
{
    std::vector<PendingScore> scores;
    std::ifstream in(PendingPath(), std::ios::binary);
    if (!in)
        return scores;
    const json root = json::parse(in, nullptr, false);
    if (!root.is_array())
        return scores;
    for (const json& entry : root)
        if (entry.is_object() && entry.value("category", json()).is_string() && entry.value("value", json()).is_number_integer())
            scores.push_back({entry["category"].get<std::string>(), entry["value"].get<int64_t>(), entry.value("context", int64_t(0))});
    return scores;
}

void WritePending(const std::vector<PendingScore>& scores)
{
    if (scores.empty())
    {
        std::remove(PendingPath().c_str());
        return;
    }
    json root = json::array();
    for (const PendingScore& s : scores)
        root.push_back({{"category", s.category}, {"value", s.value}, {"context", s.context}});
    std::string error;
    if (!WriteFileAtomically(PendingPath(), Dump(root), error))
        ConsolePrintf("Game Center: the scores to report again could not be kept: %s\n", error.c_str());
}

void KeepPending(const PendingScore& score)
{
    std::lock_guard<std::mutex> lock(PendingMutex());
    std::vector<PendingScore> scores = ReadPending();
    scores.push_back(score);
    WritePending(scores);
}

void ReportScore(const PendingScore& score, bool keepOnFailure)
{
    Service().ReportScore(score.category, score.value, [score, keepOnFailure](const std::string& error) {
        if (error.empty())
        {
            Answer("reportScoreDidFinish", score.category);
            return;
        }
        if (keepOnFailure)
            KeepPending(score);
        Answer("reportScoreDidFail", score.category);
    });
}

void ResendPending()
{
    std::vector<PendingScore> scores;
    {
        std::lock_guard<std::mutex> lock(PendingMutex());
        scores = ReadPending();
        WritePending({});
    }
    for (const PendingScore& score : scores)
        ReportScore(score, true);
}

json AchievementsJson(const std::vector<GameCenterAchievement>& achievements)
{
    json list = json::array();
    for (const GameCenterAchievement& a : achievements)
        list.push_back({{"identifier", a.identifier},
                        {"completed", a.IsCompleted()},
                        {"hidden", a.hidden},
                        {"lastReportedDate", static_cast<double>(a.lastReportedDate)},
                        {"percentComplete", a.percentComplete}});
    return list;
}

void LoadAchievements()
{
    Service().LoadAchievements([](const std::vector<GameCenterAchievement>& achievements, const std::string& error) {
        if (error.empty())
            Answer("achievementsDidLoad", Dump(AchievementsJson(achievements)));
        else
            Answer("loadAchievementsDidFail", error);
    });
}

void LoadPhoto(const std::string& playerID)
{
    Service().LoadPhoto(playerID, [playerID](const std::string& error) {
        if (error.empty())
            Answer("loadProfilePhotoDidLoad", GameCenterPhotoPath(playerID));
        else
            Answer("loadProfilePhotoDidFail", error);
    });
}

void LoadPlayers(const std::vector<std::string>& ids, bool loadProfileImages)
{
    Service().LoadPlayers(ids, [loadProfileImages](const std::vector<GameCenterPlayer>& players, const std::string& error) {
        if (!error.empty())
        {
            Answer("loadPlayerDataDidFail", error);
            return;
        }
        json list = json::array();
        for (const GameCenterPlayer& p : players)
            list.push_back({{"alias", p.alias}, {"isFriend", p.isFriend}, {"playerId", p.playerID}});
        Answer("loadPlayerDataDidLoad", Dump(list));
        if (loadProfileImages)
            for (const GameCenterPlayer& p : players)
                LoadPhoto(p.playerID);
    });
}

// The scores of a query, then the players behind them for their aliases and friend flags.
void RetrieveScores(const GameCenterScoreQuery& query, bool withContext, const char* loaded, const char* failed)
{
    Service().LoadScores(query, [withContext, loaded, failed](const GameCenterScoreResult& result, const std::string& error) {
        if (!error.empty())
        {
            Answer(failed, error);
            return;
        }
        json list = json::array();
        std::vector<std::string> ids;
        for (const GameCenterScore& s : result.scores)
        {
            json entry = {{"category", s.category},
                          {"date", static_cast<double>(s.date)},
                          {"formattedValue", s.formattedValue},
                          {"playerId", s.playerID},
                          {"rank", s.rank},
                          {"value", s.value},
                          {"maxRange", result.maxRange}};
            if (withContext)
                entry["context"] = 0;
            list.push_back(entry);
            ids.push_back(s.playerID);
        }
        if (ids.empty())
        {
            Answer(loaded, Dump(list));
            return;
        }
        Service().LoadPlayers(ids, [list, loaded](const std::vector<GameCenterPlayer>& players, const std::string& lookupError) mutable {
            if (lookupError.empty())
                for (json& entry : list)
                    for (const GameCenterPlayer& p : players)
                        if (p.playerID == entry["playerId"].get<std::string>())
                        {
                            entry["alias"] = p.alias;
                            entry["isFriend"] = p.isFriend;
                        }
            Answer(loaded, Dump(list));
        });
    });
}

GameCenterScoreQuery ScoreQuery(bool friendsOnly, int timeScope, int rangeStart, int rangeLength, const char* leaderboardId)
{
    GameCenterScoreQuery query;
    query.category = Text(leaderboardId);
    query.playerScope = friendsOnly ? 1 : 0;
    query.timeScope = timeScope;
    query.rangeLocation = rangeStart;
    query.rangeLength = rangeLength;
    return query;
}
} // namespace

std::string GameCenterPhotoPath(const std::string& playerID)
{
    return JoinPath(PlatformGetUserDocumentsPath(), "GameCenterPhoto-" + Sha1Hex(playerID) + ".png");
}

extern "C"
{
bool _gameCenterIsGameCenterAvailable() { return State().IsAvailable(); }

void _gameCenterAuthenticateLocalPlayer()
{
    const bool wasAuthenticated = Service().IsAuthenticated();
    Service().Authenticate([wasAuthenticated](const std::string& error) {
        if (!error.empty())
        {
            Answer("playerAuthenticationFailed", error);
            return;
        }
        if (!wasAuthenticated)
            Answer("playerDidAuthenticate", Service().GetSettings().alias);
        LoadAchievements();
        ResendPending();
    });
}

bool _gameCenterIsPlayerAuthenticated() { return State().IsAuthenticated(); }

char* _gameCenterPlayerAlias() { return State().IsAuthenticated() ? Copy(Service().GetSettings().alias) : nullptr; }

char* _gameCenterPlayerIdentifier() { return State().IsAuthenticated() ? Copy(Service().GetSettings().playerID) : nullptr; }

bool _gameCenterIsUnderage() { return State().IsAuthenticated() && Service().GetSettings().underage; }

void _gameCenterRetrieveFriends(bool loadProfileImages)
{
    Service().LoadFriendIDs([loadProfileImages](const std::vector<std::string>& ids, const std::string& error) {
        if (!error.empty())
            Answer("loadPlayerDataDidFail", error);
        else if (ids.empty())
            Answer("loadPlayerDataDidLoad", "[]");
        else
            LoadPlayers(ids, loadProfileImages);
    });
}

void _gameCenterLoadPlayerData(const char* playerIds, bool loadProfileImages) { LoadPlayers(SplitIDs(Text(playerIds)), loadProfileImages); }

void _gameCenterLoadProfilePhotoForLocalPlayer() { LoadPhoto(Service().GetSettings().playerID); }

void _gameCenterLoadLeaderboardLeaderboardTitles()
{
    Service().LoadLeaderboardTitles([](const std::vector<std::pair<std::string, std::string>>& titles, const std::string& error) {
        if (!error.empty())
        {
            Answer("loadCategoryTitlesDidFail", error);
            return;
        }
        json object = json::object();
        for (const auto& [title, category] : titles)
            object[title] = category;
        Answer("categoriesDidLoad", Dump(object));
    });
}

void _gameCenterReportScore(int64_t score, int64_t context, const char* leaderboardId) { ReportScore({Text(leaderboardId), score, context}, true); }

void _gameCenterIssueScoreChallenge(int64_t, int64_t, const char* leaderboardId, const char*, const char*)
{
    State().RequestScreen("scoreChallenge", Text(leaderboardId), 0);
}

void _gameCenterShowLeaderboardWithTimeScope(int timeScope) { State().RequestScreen("leaderboard", std::string(), timeScope); }

void _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, const char* leaderboardId)
{
    State().RequestScreen("leaderboard", Text(leaderboardId), timeScope);
}

void _gameCenterRetrieveScores(bool friendsOnly, int timeScope, int rangeStart, int rangeLength)
{
    RetrieveScores(ScoreQuery(friendsOnly, timeScope, rangeStart, rangeLength, nullptr), false, "retrieveScoresDidLoad", "retrieveScoresDidFail");
}

void _gameCenterRetrieveScoresForLeaderboard(bool friendsOnly, int timeScope, int rangeStart, int rangeLength, const char* leaderboardId)
{
    RetrieveScores(ScoreQuery(friendsOnly, timeScope, rangeStart, rangeLength, leaderboardId), false, "retrieveScoresDidLoad",
                   "retrieveScoresDidFail");
}

void _gameCenterRetrieveScoresForPlayerId(const char* playerId) { _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(playerId, nullptr); }

void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(const char* playerId, const char* leaderboardId)
{
    GameCenterScoreQuery query = ScoreQuery(false, 2, 1, 100, leaderboardId);
    query.playerIDs = {Text(playerId)};
    RetrieveScores(query, true, "retrieveScoresForPlayerIdDidLoad", "retrieveScoresForPlayerIdDidFail");
}

void _gameCenterReportAchievement(const char* identifier, float percentComplete)
{
    const std::string id = Text(identifier);
    Service().ReportAchievement(id, percentComplete, [id](const std::string& error) {
        if (error.empty())
            Answer("reportAchievementDidFinish", id);
        else
            Answer("reportAchievementDidFail", error);
    });
}

void _gameCenterIssueAchievementChallenge(const char* identifier, const char*, const char*)
{
    State().RequestScreen("achievementChallenge", Text(identifier), 0);
}

void _gameCenterGetAchievements() { LoadAchievements(); }

void _gameCenterResetAchievements()
{
    Service().ResetAchievements([](const std::string& error) {
        if (error.empty())
            Answer("resetAchievementsDidFinish", "");
        else
            Answer("resetAchievementsDidFail", error);
    });
}

void _gameCenterShowAchievements() { State().RequestScreen("achievements", std::string(), 0); }

void _gameCenterRetrieveAchievementMetadata()
{
    Service().LoadAchievementDescriptions([](const std::vector<GameCenterAchievementDescription>& descriptions, const std::string& error) {
        if (!error.empty())
        {
            Answer("retrieveAchievementsMetaDataDidFail", error);
            return;
        }
        json list = json::array();
        for (const GameCenterAchievementDescription& d : descriptions)
            list.push_back({{"achievedDescription", d.achievedDescription},
                            {"identifier", d.identifier},
                            {"hidden", d.hidden},
                            {"maximumPoints", d.maximumPoints},
                            {"title", d.title},
                            {"unachievedDescription", d.unachievedDescription}});
        Answer("achievementMetadataDidLoad", Dump(list));
    });
}

void _gameCenterShowCompletionBannerForAchievements() { State().SetShowsDefaultAchievementBanner(true); }
}

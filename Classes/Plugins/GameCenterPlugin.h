#pragma once

// The native Game Center plug-in of the scripts' binding: 25 C entry points, which the scripting
// host registers under their names for P/Invoke to "__Internal", over the local Game Center (the
// service the Social API uses too). Each asynchronous call answers with a message to the game
// object "GameCenterManager" through QueueSendMessage: a method name and one text, JSON for the
// result lists. Texts arrive as UTF-8 (null counts as empty); texts returned are malloc'd copies,
// which the caller frees.
//
// Scores that could not be reported are kept in "<store>.pendingScores" beside the service's store
// and reported again after the next authentication. Profile photos are written to the documents
// folder under a name made from a hash of the player's id, never from the id itself.

#include <cstdint>
#include <string>

// The object the plug-in's messages go to.
extern const char kGameCenterManagerObject[];

// The documents-folder file a player's photo goes to: "GameCenterPhoto-<SHA-1 of the id>.png".
std::string GameCenterPhotoPath(const std::string& playerID);

extern "C"
{
bool _gameCenterIsGameCenterAvailable();
void _gameCenterAuthenticateLocalPlayer();
bool _gameCenterIsPlayerAuthenticated();
char* _gameCenterPlayerAlias();
char* _gameCenterPlayerIdentifier();
bool _gameCenterIsUnderage();
void _gameCenterRetrieveFriends(bool loadProfileImages);
void _gameCenterLoadPlayerData(const char* playerIds, bool loadProfileImages);
void _gameCenterLoadProfilePhotoForLocalPlayer();
void _gameCenterLoadLeaderboardLeaderboardTitles();
void _gameCenterReportScore(int64_t score, int64_t context, const char* leaderboardId);
void _gameCenterIssueScoreChallenge(int64_t score, int64_t context, const char* leaderboardId, const char* playerIds, const char* message);
void _gameCenterShowLeaderboardWithTimeScope(int timeScope);
void _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, const char* leaderboardId);
void _gameCenterRetrieveScores(bool friendsOnly, int timeScope, int rangeStart, int rangeLength);
void _gameCenterRetrieveScoresForLeaderboard(bool friendsOnly, int timeScope, int rangeStart, int rangeLength, const char* leaderboardId);
void _gameCenterRetrieveScoresForPlayerId(const char* playerId);
void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(const char* playerId, const char* leaderboardId);
void _gameCenterReportAchievement(const char* identifier, float percentComplete);
void _gameCenterIssueAchievementChallenge(const char* identifier, const char* playerIds, const char* message);
void _gameCenterGetAchievements();
void _gameCenterResetAchievements();
void _gameCenterShowAchievements();
void _gameCenterRetrieveAchievementMetadata();
void _gameCenterShowCompletionBannerForAchievements();
}

#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The natives of GameCenterPlatform and GcLeaderboard over the local social service. Results come
// back to scripts through static methods of GameCenterPlatform, called by name: bulk data at once
// on the service's thread (attached to the runtime for the call), the final signal of most
// requests through GameCenterCallbackQueue, one per frame on the main thread. What the natives keep
// between requests lives in GameCenterPlatformState (Platform/).

void GameCenterPlatformAuthenticate();
bool GameCenterPlatformAuthenticated();
MonoString* GameCenterPlatformUserName();
MonoString* GameCenterPlatformUserID();
bool GameCenterPlatformUnderage();
MonoObject* GameCenterPlatformUserImage();
void GameCenterPlatformLoadFriends();
void GameCenterPlatformLoadUsers(MonoArray* userIDs);
void GameCenterPlatformLoadAchievementDescriptions();
void GameCenterPlatformLoadAchievements();
void GameCenterPlatformReportProgress(MonoString* identifier, double percent);
void GameCenterPlatformResetAllAchievements();
void GameCenterPlatformShowDefaultAchievementBanner(bool value);
void GameCenterPlatformReportScore(int64_t score, MonoString* category);
void GameCenterPlatformLoadScores(MonoString* category);
void GameCenterPlatformShowAchievementsUI();
void GameCenterPlatformShowLeaderboardUI();
void GameCenterPlatformShowSpecificLeaderboardUI(MonoString* category, int timeScope);
void GcLeaderboardLoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope, int timeScope);
void GcLeaderboardLoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope, MonoArray* userIDs);
bool GcLeaderboardLoading(MonoObject* self);
void GcLeaderboardDispose(MonoObject* self);

// Per frame, main thread: delivers at most one queued result.
void GameCenterCallbackPump();

// Tests: a fresh start of the process-wide state (the managed references, the platform state of
// GameCenterPlatformState and the callback queue).
void ResetGameCenterPlatformState();

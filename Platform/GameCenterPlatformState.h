#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/PlatformGameCenter.h"

// The system screens draw nothing here; the last one asked for is kept: "achievements" or
// "leaderboard", with the category (empty for none) and time scope.
struct GameCenterScreenRequest
{
    std::string screen;
    std::string category;
    int timeScope = 0;
    int count = 0; // screens asked for so far
};

// What the Game Center natives keep between requests besides managed objects: the service they
// use, whether it is available, the achievement cache, the banner flag and the last system screen
// asked for. One per process. The cache is reached from the service's thread and the main thread
// under its own lock; availability is settled once under another; the rest is main thread.
class GameCenterPlatformState
{
public:
    static GameCenterPlatformState& Get();

    // The service the natives use: the application's, or the one a test set (null: the application's).
    PlatformGameCenter& Service();
    void SetServiceForTests(PlatformGameCenter* service) { m_ServiceForTests = service; }

    // Whether the system is at least that version ("5.0").
    static bool SystemVersionAtLeast(const char* version);
    // The service exists and the system is at least 4.1; settled on the first call, which logs a
    // warning when it is not available. Any thread.
    bool IsAvailable();
    bool IsAuthenticated() { return IsAvailable() && Service().IsAuthenticated(); }

    // The achievement cache (identifier to progress), absent until the first load.
    bool HasAchievementCache() const;
    // The cache becomes the achievements (loaded for scripts).
    void ReplaceAchievementCache(const std::vector<GameCenterAchievement>& achievements);
    // The cache is made from the achievements unless another load made it meanwhile.
    void FillAchievementCacheIfAbsent(const std::vector<GameCenterAchievement>& achievements);
    // A script's report against the cache: false (nothing changes) when the achievement is
    // completed or the report does not raise its progress; otherwise the cache takes the new
    // progress (a new entry for an identifier it lacks). The cache must exist.
    bool UpdateAchievementCache(const std::string& identifier, double percent);

    bool GetShowsDefaultAchievementBanner() const { return m_ShowsDefaultAchievementBanner; }
    void SetShowsDefaultAchievementBanner(bool value) { m_ShowsDefaultAchievementBanner = value; }

    // Counts the request and keeps it as the last one.
    void RequestScreen(const std::string& screen, const std::string& category, int timeScope);
    const GameCenterScreenRequest& GetLastScreenRequest() const { return m_LastScreen; }

    // A fresh start: availability asked again, no cache, banner off, no screen asked for (the
    // service a test set stays).
    void Reset();

private:
    PlatformGameCenter* m_ServiceForTests = nullptr;
    std::mutex m_AvailabilityMutex;
    bool m_AvailabilitySettled = false;
    bool m_Available = false;
    mutable std::mutex m_CacheMutex;
    std::unique_ptr<std::map<std::string, GameCenterAchievement>> m_AchievementCache;
    bool m_ShowsDefaultAchievementBanner = false;
    GameCenterScreenRequest m_LastScreen;
};

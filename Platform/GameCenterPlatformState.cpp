/*
 * Holds the process-wide Game Center state: whether the service can be used, a cache of
 * achievement progress and the last screen asked for. Availability and the cache each have a mutex
 * of their own, and no method holds both at once. A replace or a fill has to make the cache before
 * progress can be checked against it.
 */
#include "Platform/GameCenterPlatformState.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/Utilities/LogAssert.h"

GameCenterPlatformState& GameCenterPlatformState::Get()
{
    static GameCenterPlatformState state;
    return state;
}

PlatformGameCenter& GameCenterPlatformState::Service()
{
    return m_ServiceForTests != nullptr ? *m_ServiceForTests : PlatformGameCenter::Default();
}

bool GameCenterPlatformState::SystemVersionAtLeast(const char* version)
{
    // Runs of digits count as numbers, so "10.0" passes a check for "4.1" although it sorts
    // earlier as plain text.
    return CompareVersionTexts(iPhoneSettingsGetSystemVersion(), version) >= 0;
}

bool GameCenterPlatformState::IsAvailable()
{
    std::lock_guard<std::mutex> lock(m_AvailabilityMutex);
    if (!m_AvailabilitySettled)
    {
        // Settled whatever the answer, so the question is asked and the warning printed once until
        // Reset.
        m_AvailabilitySettled = true;
        m_Available = Service().IsAvailable() && SystemVersionAtLeast("4.1");
        if (!m_Available)
            ConsolePrintf("Warning, GameCenter is not supported on this device\n");
    }
    return m_Available;
}

bool GameCenterPlatformState::HasAchievementCache() const
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    return m_AchievementCache != nullptr;
}

void GameCenterPlatformState::ReplaceAchievementCache(const std::vector<GameCenterAchievement>& achievements)
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    // A new map drops entries missing from the list; where an identifier occurs twice, the last
    // one stays.
    m_AchievementCache = std::make_unique<std::map<std::string, GameCenterAchievement>>();
    for (const GameCenterAchievement& a : achievements)
        (*m_AchievementCache)[a.identifier] = a;
}

void GameCenterPlatformState::FillAchievementCacheIfAbsent(const std::vector<GameCenterAchievement>& achievements)
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    if (m_AchievementCache != nullptr)
        return;
    // An empty list makes a cache too, and later fills then change nothing.
    m_AchievementCache = std::make_unique<std::map<std::string, GameCenterAchievement>>();
    for (const GameCenterAchievement& a : achievements)
    {
        ConsolePrintf("Adding to cache %s - %f\n", a.identifier.c_str(), a.percentComplete);
        (*m_AchievementCache)[a.identifier] = a;
    }
}

bool GameCenterPlatformState::UpdateAchievementCache(const std::string& identifier, double percent)
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    ConsolePrintf("Looking for %s, cache count is %d\n", identifier.c_str(), static_cast<int>(m_AchievementCache->size()));
    auto found = m_AchievementCache->find(identifier);
    if (found == m_AchievementCache->end())
    {
        GameCenterAchievement achievement;
        achievement.identifier = identifier;
        achievement.percentComplete = percent;
        (*m_AchievementCache)[identifier] = achievement;
        return true;
    }
    // Only a rise counts: with 50 stored, 40 or 50 is refused, while 75 is stored and returns
    // true. Once 100 is reached nothing more is accepted.
    if (found->second.percentComplete >= 100.0 || !(percent > found->second.percentComplete))
    {
        ConsolePrintf("Already reported %s\n", identifier.c_str());
        return false;
    }
    found->second.percentComplete = percent;
    return true;
}

void GameCenterPlatformState::RequestScreen(const std::string& screen, const std::string& category, int timeScope)
{
    m_LastScreen.screen = screen;
    m_LastScreen.category = category;
    m_LastScreen.timeScope = timeScope;
    // Rises even when the same screen is asked for again, so repeated requests can be told apart.
    ++m_LastScreen.count;
}

void GameCenterPlatformState::Reset()
{
    {
        std::lock_guard<std::mutex> lock(m_AvailabilityMutex);
        m_AvailabilitySettled = false;
        m_Available = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_CacheMutex);
        m_AchievementCache.reset();
    }
    m_ShowsDefaultAchievementBanner = false;
    m_LastScreen = GameCenterScreenRequest();
}

#include "Platform/GameCenterPlatformState.h"

#include <gtest/gtest.h>

// A script's report changes the cached progress only when it raises it on an achievement not yet
// completed; an identifier the cache lacks is taken as reported. A later load does not replace a
// cache made meanwhile, and a reset forgets it.
TEST(GameCenterPlatformState, AReportRaisesCachedProgressOnly)
{
    GameCenterPlatformState& state = GameCenterPlatformState::Get();
    state.Reset();
    EXPECT_FALSE(state.HasAchievementCache());
    GameCenterAchievement done;
    done.identifier = "done";
    done.percentComplete = 100.0;
    GameCenterAchievement half;
    half.identifier = "half";
    half.percentComplete = 50.0;
    state.FillAchievementCacheIfAbsent({done, half});
    state.FillAchievementCacheIfAbsent({});
    ASSERT_TRUE(state.HasAchievementCache());

    const struct
    {
        const char* identifier;
        double percent;
        bool reported;
    } cases[] = {
        {"done", 100.0, false}, {"half", 50.0, false}, {"half", 40.0, false}, {"half", 75.0, true},
        {"half", 75.0, false},  {"new", 10.0, true},   {"new", 10.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reported, state.UpdateAchievementCache(c.identifier, c.percent)) << c.identifier << " " << c.percent;

    state.Reset();
    EXPECT_FALSE(state.HasAchievementCache());
}

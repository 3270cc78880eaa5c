/*
 * Prepares the scripting runtime before it starts: script calls are sent through the runtime's
 * invoke, the mode and module names are handed to the adapter, and linked plug-in functions go
 * into its native symbol table. One macro list of names is expanded three times, into weak
 * declarations, name strings and addresses. All three therefore keep one order, and index i means
 * the same function in the name table and in the address table.
 */
#include "Runtime/Mono/ManagedModules.h"

#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"

// The plug-in's functions, when a plug-in is linked into this program; weak, so that a player
// built without one registers none of them.
#define VEZER_GAME_CENTER_PLUGIN_SYMBOLS(X) \
    X(_gameCenterIsGameCenterAvailable) \
    X(_gameCenterAuthenticateLocalPlayer) \
    X(_gameCenterIsPlayerAuthenticated) \
    X(_gameCenterPlayerAlias) \
    X(_gameCenterPlayerIdentifier) \
    X(_gameCenterIsUnderage) \
    X(_gameCenterRetrieveFriends) \
    X(_gameCenterLoadPlayerData) \
    X(_gameCenterLoadProfilePhotoForLocalPlayer) \
    X(_gameCenterLoadLeaderboardLeaderboardTitles) \
    X(_gameCenterReportScore) \
    X(_gameCenterIssueScoreChallenge) \
    X(_gameCenterShowLeaderboardWithTimeScope) \
    X(_gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId) \
    X(_gameCenterRetrieveScores) \
    X(_gameCenterRetrieveScoresForLeaderboard) \
    X(_gameCenterRetrieveScoresForPlayerId) \
    X(_gameCenterRetrieveScoresForPlayerIdAndLeaderboard) \
    X(_gameCenterReportAchievement) \
    X(_gameCenterIssueAchievementChallenge) \
    X(_gameCenterGetAchievements) \
    X(_gameCenterResetAchievements) \
    X(_gameCenterShowAchievements) \
    X(_gameCenterRetrieveAchievementMetadata) \
    X(_gameCenterShowCompletionBannerForAchievements)

extern "C"
{
// Declared as void name() whatever the real parameters are, because only the address is taken
// here. A weak function that nothing defines has a null address instead of failing the link.
#define VEZER_DECLARE_PLUGIN_SYMBOL(name) void name() __attribute__((weak));
VEZER_GAME_CENTER_PLUGIN_SYMBOLS(VEZER_DECLARE_PLUGIN_SYMBOL)
#undef VEZER_DECLARE_PLUGIN_SYMBOL
}

const char* const kManagedModuleNames[9] = {
    "GameScripts-firstpass", "GameScripts", "Mono.Security", "PluginRestKit", "VuvovidIzuze",
    "System.Core", "System", "VezerEngine", "mscorlib",
};

// A 26th name in the list would not compile here. With only 24 the last entry would be null, and
// the static_assert in RegisterManagedModules stops that, since the address array takes its length
// from the list.
const char* const kGameCenterPluginSymbolNames[25] = {
#define VEZER_PLUGIN_SYMBOL_NAME(name) #name,
    VEZER_GAME_CENTER_PLUGIN_SYMBOLS(VEZER_PLUGIN_SYMBOL_NAME)
#undef VEZER_PLUGIN_SYMBOL_NAME
};

void RegisterManagedModules()
{
    SetScriptingDirectCallEnabled(false);
    MonoSetAheadOfTimeOnly(true);

    for (const char* module : kManagedModuleNames)
        MonoRegisterAheadOfTimeModule(module);

    const void* const addresses[] = {
#define VEZER_PLUGIN_SYMBOL_ADDRESS(name) reinterpret_cast<const void*>(&name),
        VEZER_GAME_CENTER_PLUGIN_SYMBOLS(VEZER_PLUGIN_SYMBOL_ADDRESS)
#undef VEZER_PLUGIN_SYMBOL_ADDRESS
    };
    static_assert(sizeof(addresses) / sizeof(addresses[0]) == sizeof(kGameCenterPluginSymbolNames) / sizeof(kGameCenterPluginSymbolNames[0]));
    for (size_t i = 0; i < sizeof(addresses) / sizeof(addresses[0]); ++i)
    {
        // A null address means the function is not linked in, so its name stays out of the table.
        if (addresses[i] != nullptr)
            MonoRegisterNativeSymbol(kGameCenterPluginSymbolNames[i], addresses[i]);
    }
}

/*
 * Stands in for the native Game Center functions so that managed code can be tested without the
 * service. RegisterGameCenterRecorder ties each native name to a function here; the ones that
 * would act on the service only add a line to a shared log, while the queries give fixed answers
 * or the availability flag. A test sets the flag, runs the managed code, then fetches the log as
 * one text, which also empties it. Log and flag are process-wide, so they carry over from one test
 * to the next unless they are read or set again.
 */
#include "GameCenterRecorder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Runtime/Mono/MonoAdapter.h"

namespace
{
// Guards g_Calls only. It is not recursive, so a function that holds it must not call Record.
std::mutex g_Mutex;
std::string g_Calls;
// Answers both the availability and the signed-in query, so a test can't have one true and the
// other false.
bool g_Available = false;

// Building a std::string from a null pointer is undefined, so null is turned into a visible word
// first. An empty text stays empty, which keeps the two apart in the log.
std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

void Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // The separator goes before every entry but the first, so two calls read
    // "GetAchievements|ShowAchievements" with no bar at either end.
    if (!g_Calls.empty())
        g_Calls += "|";
    g_Calls += line;
}

// Mono frees the pointer that a native function returns for a managed string, so each returned
// text must be a heap block of its own, never a literal or the inside of g_Calls. The extra byte
// takes the terminating zero: "abc" needs 4.
char* Copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Nine significant digits are enough to tell any two floats apart. 12.5 gives "12.5", while 0.1f,
// widened to double, gives "0.100000001", so expected texts must allow for the float's real value.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// C linkage rules out overloading, which is why the variants with a board or player have names of
// their own.
extern "C"
{
bool RecIsGameCenterAvailable() { return g_Available; }
void RecAuthenticateLocalPlayer() { Record("AuthenticateLocalPlayer"); }
bool RecIsPlayerAuthenticated() { return g_Available; }
// The first letter of the second word takes two bytes in UTF-8, so the alias arrives intact only
// if the text is converted as UTF-8.
char* RecPlayerAlias() { return Copy("Recorded Ålias"); }
// Null reaches managed code as a null string, not an empty one, so callers are run against a
// missing identifier.
char* RecPlayerIdentifier() { return nullptr; }
bool RecIsUnderage() { return false; }
// A bool goes through the int form of to_string and is logged as 1 or 0: "RetrieveFriends 1".
void RecRetrieveFriends(bool images) { Record("RetrieveFriends " + std::to_string(images)); }
void RecLoadPlayerData(const char* ids, bool images) { Record("LoadPlayerData " + Text(ids) + " " + std::to_string(images)); }
void RecLoadProfilePhotoForLocalPlayer() { Record("LoadProfilePhotoForLocalPlayer"); }
void RecLoadLeaderboardTitles() { Record("LoadLeaderboardTitles"); }
void RecReportScore(int64_t score, int64_t context, const char* board)
{
    Record("ReportScore " + std::to_string(score) + " " + std::to_string(context) + " " + Text(board));
}
void RecIssueScoreChallenge(int64_t score, int64_t context, const char* board, const char* ids, const char* message)
{
    Record("IssueScoreChallenge " + std::to_string(score) + " " + std::to_string(context) + " " + Text(board) + " " + Text(ids) + " " + Text(message));
}
void RecShowLeaderboard(int scope) { Record("ShowLeaderboard " + std::to_string(scope)); }
// Logged under the same word as the form without a board; only the extra field tells them apart,
// as in "ShowLeaderboard 2 main" against "ShowLeaderboard 2".
void RecShowLeaderboardFor(int scope, const char* board) { Record("ShowLeaderboard " + std::to_string(scope) + " " + Text(board)); }
void RecRetrieveScores(bool friends, int scope, int start, int length)
{
    Record("RetrieveScores " + std::to_string(friends) + " " + std::to_string(scope) + " " + std::to_string(start) + " " + std::to_string(length));
}
void RecRetrieveScoresFor(bool friends, int scope, int start, int length, const char* board)
{
    Record("RetrieveScores " + std::to_string(friends) + " " + std::to_string(scope) + " " + std::to_string(start) + " " + std::to_string(length) +
           " " + Text(board));
}
void RecRetrieveScoresForPlayer(const char* player) { Record("RetrieveScoresForPlayerId " + Text(player)); }
void RecRetrieveScoresForPlayerAndBoard(const char* player, const char* board)
{
    Record("RetrieveScoresForPlayerId " + Text(player) + " " + Text(board));
}
void RecReportAchievement(const char* id, float percent) { Record("ReportAchievement " + Text(id) + " " + Number(percent)); }
void RecIssueAchievementChallenge(const char* id, const char* ids, const char* message)
{
    Record("IssueAchievementChallenge " + Text(id) + " " + Text(ids) + " " + Text(message));
}
void RecGetAchievements() { Record("GetAchievements"); }
void RecResetAchievements() { Record("ResetAchievements"); }
void RecShowAchievements() { Record("ShowAchievements"); }
void RecRetrieveAchievementMetadata() { Record("RetrieveAchievementMetadata"); }
void RecShowCompletionBanner() { Record("ShowCompletionBannerForAchievements"); }

// The copy is made before the clear and both under one lock, so no call is lost or reported twice.
// With nothing recorded the result is an empty text, not null.
char* RecCalls()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    char* calls = Copy(g_Calls);
    g_Calls.clear();
    return calls;
}
void RecSetAvailable(bool available) { g_Available = available; }
}
} // namespace

// Has to run before managed code calls any of the listed names.
void RegisterGameCenterRecorder()
{
    struct Entry
    {
        const char* name;
        const void* address;
    };
    // The cast to a plain address drops the parameter types, so the compiler can't check a
    // function against its managed declaration; the two must be kept in step by hand. The names
    // must match the managed entry points letter for letter. The last two entries are not Game
    // Center functions but the test's own way to read the log and set the flag.
    const Entry entries[] = {
        {"_gameCenterIsGameCenterAvailable", reinterpret_cast<const void*>(&RecIsGameCenterAvailable)},
        {"_gameCenterAuthenticateLocalPlayer", reinterpret_cast<const void*>(&RecAuthenticateLocalPlayer)},
        {"_gameCenterIsPlayerAuthenticated", reinterpret_cast<const void*>(&RecIsPlayerAuthenticated)},
        {"_gameCenterPlayerAlias", reinterpret_cast<const void*>(&RecPlayerAlias)},
        {"_gameCenterPlayerIdentifier", reinterpret_cast<const void*>(&RecPlayerIdentifier)},
        {"_gameCenterIsUnderage", reinterpret_cast<const void*>(&RecIsUnderage)},
        {"_gameCenterRetrieveFriends", reinterpret_cast<const void*>(&RecRetrieveFriends)},
        {"_gameCenterLoadPlayerData", reinterpret_cast<const void*>(&RecLoadPlayerData)},
        {"_gameCenterLoadProfilePhotoForLocalPlayer", reinterpret_cast<const void*>(&RecLoadProfilePhotoForLocalPlayer)},
        {"_gameCenterLoadLeaderboardLeaderboardTitles", reinterpret_cast<const void*>(&RecLoadLeaderboardTitles)},
        {"_gameCenterReportScore", reinterpret_cast<const void*>(&RecReportScore)},
        {"_gameCenterIssueScoreChallenge", reinterpret_cast<const void*>(&RecIssueScoreChallenge)},
        {"_gameCenterShowLeaderboardWithTimeScope", reinterpret_cast<const void*>(&RecShowLeaderboard)},
        {"_gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId", reinterpret_cast<const void*>(&RecShowLeaderboardFor)},
        {"_gameCenterRetrieveScores", reinterpret_cast<const void*>(&RecRetrieveScores)},
        {"_gameCenterRetrieveScoresForLeaderboard", reinterpret_cast<const void*>(&RecRetrieveScoresFor)},
        {"_gameCenterRetrieveScoresForPlayerId", reinterpret_cast<const void*>(&RecRetrieveScoresForPlayer)},
        {"_gameCenterRetrieveScoresForPlayerIdAndLeaderboard", reinterpret_cast<const void*>(&RecRetrieveScoresForPlayerAndBoard)},
        {"_gameCenterReportAchievement", reinterpret_cast<const void*>(&RecReportAchievement)},
        {"_gameCenterIssueAchievementChallenge", reinterpret_cast<const void*>(&RecIssueAchievementChallenge)},
        {"_gameCenterGetAchievements", reinterpret_cast<const void*>(&RecGetAchievements)},
        {"_gameCenterResetAchievements", reinterpret_cast<const void*>(&RecResetAchievements)},
        {"_gameCenterShowAchievements", reinterpret_cast<const void*>(&RecShowAchievements)},
        {"_gameCenterRetrieveAchievementMetadata", reinterpret_cast<const void*>(&RecRetrieveAchievementMetadata)},
        {"_gameCenterShowCompletionBannerForAchievements", reinterpret_cast<const void*>(&RecShowCompletionBanner)},
        {"_vezerTestGameCenterCalls", reinterpret_cast<const void*>(&RecCalls)},
        {"_vezerTestGameCenterSetAvailable", reinterpret_cast<const void*>(&RecSetAvailable)},
    };
    for (const Entry& entry : entries)
        MonoRegisterNativeSymbol(entry.name, entry.address);
}

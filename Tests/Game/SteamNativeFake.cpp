/*
 * Answers the Steam binding's native calls from a script, so that its tables run without a Steam
 * client. RegisterSteamNativeFake hands the functions to Mono by name, and they share one global
 * state: the scripted answers, the reports waiting for a pump and a text log of calls. A table
 * sets the answers through the SteamFake_ entries, calls the binding, and takes the log to see
 * which arguments arrived. Reports travel the other way: they are queued, and a pump passes them
 * to the entry points the binding registered. Registration has to come before the pump, since a
 * report without its entry point is dropped, and a reset clears everything, registrations
 * included.
 */
#include "SteamNativeFake.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Mono/MonoAdapter.h"

namespace
{
using ManagedCallback = void (*)(int32_t id, const void* data, int32_t size);
using ManagedResultCallback = void (*)(int32_t id, const void* data, int32_t size, bool ioFailure);

// One report of a batched pump, as the binding reads it: the id, the record's size, the flags
// (kResultReport, kIoFailure) and a word left zero, then the record.
struct BatchedReport
{
    // The order and widths of the fields are a contract with the reader on the managed side. Four
    // 32-bit words take 16 bytes, so on a 64-bit platform the pointer lies at offset 16 without
    // padding and a record takes 24 bytes.
    int32_t id;
    int32_t size;
    int32_t flags;
    int32_t reserved;
    // Borrowed from the report's own bytes and valid only during the batch call; null when the
    // report has none.
    const void* data;
};
// The flags are bits and are combined with or: a call result that failed in transport carries 1 |
// 2 = 3.
constexpr int32_t kResultReport = 1;
constexpr int32_t kIoFailure = 2;
using ManagedReportBatch = void (*)(const BatchedReport* reports, int32_t count);

// One report waiting for the next native pump.
struct Report
{
    // Chooses the entry point: true goes to the result callback, false to the plain one.
    bool result;
    int32_t id;
    // An own copy of the bytes, so the caller's block may be released as soon as the report is
    // queued.
    std::vector<uint8_t> data;
    // Kept as it was given and not taken from data: a report queued with a null block and size 12
    // still announces 12 bytes.
    int32_t size;
    bool ioFailure;
};

// The scripted answers and the record of calls; the binding runs on one thread.
struct FakeState
{
    // Becomes 1 when FakeStartup succeeds and 0 again at FakeShutdown; FakeScript can set it to
    // another value beforehand.
    int32_t loadStatus = 0;
    // Shared by the client's and the game server's start-up.
    bool startupResult = true;
    int32_t errorCode = 0;
    // Only reported. FakeStartup logs the version it is given and does not compare it with this
    // one.
    int32_t interfaceVersion = 786;
    uint64_t appId = 0;
    // Null until the binding registers, and again after removal or a reset.
    ManagedCallback callback = nullptr;
    ManagedResultCallback resultCallback = nullptr;
    // The client's queue, filled by Queue and emptied by a pump unless keepReports is set.
    std::vector<Report> reports;
    // The batched pump's reports as handed over (kept for the next pump, not to allocate each time).
    std::vector<BatchedReport> batch;
    // The game-server service's entry points and the reports its next pump delivers.
    ManagedCallback gameServerCallback = nullptr;
    ManagedResultCallback gameServerResultCallback = nullptr;
    // A queue of its own, so that the client's pump cannot deliver a game-server report. The
    // keepReports switch has no effect on it.
    std::vector<Report> gameServerReports;
    // Whether a pump leaves the reports queued, so that the next pump delivers them again.
    bool keepReports = false;
    // Holds only what passes through Record. Simple getters such as FakeGetErrorCode leave no
    // trace, which keeps them out of the expected texts.
    std::string calls;
    // The answer of the recorded entry points, and the bytes they write into the buffers given.
    bool answer = true;
    // Not used up by a write: each buffer filled gets the same bytes from the start until
    // FakeAnswer replaces them or a reset clears them.
    std::vector<uint8_t> bytes;
    // The answer of the entry points that return a count.
    int32_t number = 0;
    // The user stats by name, integer and float ones apart.
    std::map<std::string, int32_t> intStats;
    // A name stored as a float is not found by the integer getter, and the other way round.
    std::map<std::string, float> floatStats;
    // The server browser's eleven answer entries, in their registrations' order, and the last
    // response object id made.
    std::vector<const void*> serverAnswers = std::vector<const void*>(11, nullptr);
    // Raised before use, so the first object gets 1 and 0 is not given out before the counter
    // wraps.
    uint32_t lastObject = 0;
};

// Plain functions registered by address carry no context pointer, so whatever they share has to be
// global. It outlives a single table, which is why FakeReset exists.
FakeState g_State;

// Appends one call to the log.
void Record(const std::string& call)
{
    // The separator goes between calls only: "StoreStats" followed by "Shutdown" reads
    // "StoreStats|Shutdown", with no bar at either end.
    if (!g_State.calls.empty())
        g_State.calls += "|";
    g_State.calls += call;
}

// Makes a copy that the C++ side gives up. It comes from malloc, so whoever receives it has to
// release it with the matching free.
char* Copy(const std::string& text)
{
    // One byte more than the text, for the terminating zero that c_str supplies and the copy below
    // includes.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Lower-case digits without prefix or leading zeros: 0x0110000100000007 becomes "110000100000007",
// and 0 becomes "0".
std::string Hex(uint64_t value)
{
    // The widest value takes 16 digits and a zero, well within 32 bytes.
    char text[32];
    // The cast matches %llx on platforms where uint64_t is unsigned long rather than unsigned long
    // long.
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// Keeps a null pointer apart from an empty text in the log, and keeps null away from std::string's
// constructor, which does not accept it.
std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

// The text's bytes in hexadecimal, each after a space, its terminating zero included.
std::string Bytes(const char* text)
{
    // "å" in UTF-8 gives " c3 a5 0". A null pointer gives nothing at all, while an empty text
    // gives " 0", so the two can be told apart.
    std::string bytes;
    // There is no length limit: the loop ends at the zero byte, so the text has to be terminated.
    for (size_t i = 0; text != nullptr; ++i)
    {
        // char may be signed. Without the cast, byte c3 would be widened with its sign and print
        // as ffffffffffffffc3.
        bytes += " " + Hex(static_cast<uint8_t>(text[i]));
        if (text[i] == 0)
            break;
    }
    return bytes;
}

// Writes the scripted bytes into a buffer of size bytes, no further.
void Fill(void* buffer, int64_t size)
{
    // The smaller of the room and the script counts. Ten scripted bytes into a buffer of 4 write
    // 4, and three into a buffer of 8 write 3 and leave the other five as they were. A negative
    // size is raised to 0 first, since as a size_t it would become enormous.
    size_t count = std::min(static_cast<size_t>(std::max<int64_t>(size, 0)), g_State.bytes.size());
    // No terminating zero is added, so a script meant as text has to bring its own. A null buffer
    // is skipped, which lets callers pass one on purpose.
    if (buffer != nullptr && count > 0)
        std::memcpy(buffer, g_State.bytes.data(), count);
}

// Shared by the two client queue controls, which differ in the result flag and in whether a
// transport failure can be given.
void Queue(bool result, int32_t id, const uint8_t* data, int32_t size, bool ioFailure)
{
    // The size goes in unchecked; only the copy below depends on it being positive.
    Report report{result, id, {}, size, ioFailure};
    if (data != nullptr && size > 0)
        report.data.assign(data, data + size);
    // May run in the middle of a pump when a handler queues a further report; both client pumps
    // are written to allow for that.
    g_State.reports.push_back(std::move(report));
}

// The binding reaches these functions by address through the table in RegisterSteamNativeFake, so
// a new one also needs its entry there.
extern "C"
{
// Not logged, so the binding may ask as often as it likes without changing the expected calls.
int32_t FakeGetSteamLoadStatus() { return g_State.loadStatus; }
bool FakeStartup(int32_t version)
{
    // Logged before the result is looked at, so a refused start shows up as well.
    Record("Startup " + std::to_string(version));
    // A refused start leaves the load status as it was; the reason is the separately scripted
    // error code.
    if (g_State.startupResult)
        g_State.loadStatus = 1;
    return g_State.startupResult;
}
int32_t FakeGetErrorCode() { return g_State.errorCode; }
int32_t FakeGetInterfaceVersion() { return g_State.interfaceVersion; }
uint64_t FakeGetAppID() { return g_State.appId; }
void FakeRegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback)
{
    // The log shows when registration happened relative to start-up and shutdown, an order the
    // tables can then compare.
    Record("RegisterManagedCallbacks");
    g_State.callback = callback;
    g_State.resultCallback = resultCallback;
}
// Reports queued afterwards are still taken by the next ordinary pump, but reach nobody.
void FakeRemoveManagedCallbacks()
{
    Record("RemoveManagedCallbacks");
    g_State.callback = nullptr;
    g_State.resultCallback = nullptr;
}
// Touches the load status only. Callbacks and queued reports stay, so removing the callbacks is a
// separate call that the log shows by itself.
void FakeShutdown()
{
    Record("Shutdown");
    g_State.loadStatus = 0;
}
// One report through its registered entry point; a report without data passes a null block.
void Deliver(const Report& report)
{
    // Points into the report's own storage without copying. The arguments are read before the call
    // and the report is not touched after it, so a handler that queues another report may make the
    // vector move.
    const void* data = report.data.empty() ? nullptr : report.data.data();
    // A result report without a result entry point is dropped and not passed to the plain one,
    // because the second branch tests the flag again.
    if (report.result && g_State.resultCallback != nullptr)
        g_State.resultCallback(report.id, data, report.size, report.ioFailure);
    else if (!report.result && g_State.callback != nullptr)
        g_State.callback(report.id, data, report.size);
}

// Delivers every queued report through the registered entry points, in queue order, on the
// calling thread.
void FakeHandleCallbacks()
{
    // Kept reports are delivered where they lie (those queued during the pump wait for the next
    // one): a copy of them all at every pump would be the fake's cost, not the binding's.
    if (g_State.keepReports)
    {
        // Fixed before the first delivery: with three reports waiting, a fourth queued by a
        // handler is left for the next pump.
        const size_t count = g_State.reports.size();
        // The second test guards against a queue that shrinks during the pump, as when a handler
        // calls FakeReset.
        for (size_t i = 0; i < count && i < g_State.reports.size(); ++i)
            Deliver(g_State.reports[i]);
        // Nothing has been removed, so the next pump starts again with the same reports.
        return;
    }
    // The queue is emptied before the first delivery. A handler that queues a report then adds to
    // the fresh queue, and the loop below runs over a list nobody else can change.
    std::vector<Report> reports;
    reports.swap(g_State.reports);
    for (const Report& report : reports)
        Deliver(report);
}

// The same delivery in one call: every queued report, in queue order, in one array handed to the
// binding's batch entry point. Kept reports are handed where they lie, as above; each record's
// bytes stay put while the queue grows (a vector's storage moves with it).
void FakeHandleCallbacksBatched(ManagedReportBatch batch)
{
    // Has to live until the batch call returns, since the records handed over point into its
    // reports.
    std::vector<Report> taken;
    if (!g_State.keepReports)
        taken.swap(g_State.reports);
    // Both sides are vectors of the same type, so the reference binds to one of them and no report
    // is copied.
    const std::vector<Report>& reports = g_State.keepReports ? g_State.reports : taken;
    // Clearing keeps the storage, so a later pump of no more reports than before needs no new
    // allocation.
    g_State.batch.clear();
    // Unlike the pump above, this one does not ask for the registered callbacks; result and plain
    // reports share one array and differ by their flags, 0 for a plain report without failure.
    for (const Report& report : reports)
        g_State.batch.push_back({report.id, report.size, (report.result ? kResultReport : 0) | (report.ioFailure ? kIoFailure : 0), 0,
                                 report.data.empty() ? nullptr : report.data.data()});
    // With nothing queued the binding is not called at all. Reports not marked to be kept have
    // left the queue by this point, even when batch is null.
    if (batch != nullptr && !g_State.batch.empty())
        batch(g_State.batch.data(), static_cast<int32_t>(g_State.batch.size()));
}

// One recorded entry point per argument shape: outs, buffers, text in and out, 64-bit ids and
// returned records.
bool FakeUtilsGetImageSize(int32_t image, uint32_t* width, uint32_t* height)
{
    // The image is 2 by 2 whatever its number, so four bytes a pixel make 16. When the answer is
    // false the outs stay untouched, and the caller's own starting values show through.
    Record("GetImageSize " + std::to_string(image));
    if (!g_State.answer)
        return false;
    *width = 2;
    *height = 2;
    return true;
}
bool FakeUtilsGetImageRGBA(int32_t image, uint8_t* destination, int32_t size)
{
    // The size is logged as it arrived, which shows how large a buffer the binding claims to have.
    Record("GetImageRGBA " + std::to_string(image) + " " + std::to_string(size));
    // The bytes are written even when the answer is false, so a table can see what the binding
    // does with a buffer from a failed call.
    Fill(destination, size);
    return g_State.answer;
}
const char* FakeUtilsGetIPCountry() { return "NO"; }
bool FakeUtilsGetEnteredGamepadTextInput(char* text, uint32_t size)
{
    // The log holds the size only, since the buffer has nothing of interest before the write.
    Record("GetEnteredGamepadTextInput " + std::to_string(size));
    Fill(text, size);
    return g_State.answer;
}
bool FakeUtilsIsAPICallCompleted(uint64_t call, bool* failed)
{
    // The flag set after this is true whatever the answer, so a binding that mixes up the out and
    // the return value shows it when the answer is false.
    Record("IsAPICallCompleted " + Hex(call));
    *failed = true;
    return g_State.answer;
}
bool FakeUtilsGetAPICallResult(uint64_t call, void* result, int32_t size, int32_t expected, bool* failed)
{
    // The call goes in as hexadecimal, the size and the expected id as decimal.
    Record("GetAPICallResult " + Hex(call) + " " + std::to_string(size) + " " + std::to_string(expected));
    // Here the failure flag written next is the opposite of the answer, unlike in
    // FakeUtilsIsAPICallCompleted, where it is fixed.
    Fill(result, size);
    *failed = !g_State.answer;
    return g_State.answer;
}
bool FakeUtilsShowGamepadTextInput(int32_t inputMode, int32_t lineMode, const char* description, uint32_t maxCharacters)
{
    // A null description is logged as "(null)" and so differs from an empty one.
    Record("ShowGamepadTextInput " + std::to_string(inputMode) + " " + std::to_string(lineMode) + " " + Text(description) + " " +
           std::to_string(maxCharacters));
    return g_State.answer;
}
bool FakeScreenshotsTagUser(uint32_t screenshot, uint64_t user)
{
    // 64-bit ids are logged in hexadecimal: a lost upper half would show at once, 110000100000007
    // shrinking to 7.
    Record("TagUser " + std::to_string(screenshot) + " " + Hex(user));
    return g_State.answer;
}
bool FakeScreenshotsSetLocation(uint32_t screenshot, const char* location)
{
    Record("SetLocation " + std::to_string(screenshot) + " " + Text(location));
    return g_State.answer;
}
uint32_t FakeScreenshotsAddScreenshotToLibrary(const char* file, const char* thumbnail, int32_t width, int32_t height)
{
    Record("AddScreenshotToLibrary " + Text(file) + " " + Text(thumbnail) + " " + std::to_string(width) + "x" + std::to_string(height));
    // A fixed handle; the scripted answer plays no part, so this call cannot be made to fail.
    return 9;
}

// The user stats: a store of named values, and one recorded entry point per shape.
bool FakeStatsRequestCurrentStats()
{
    // Only the answer comes back. A report that the stats have arrived has to be queued by the
    // table itself.
    Record("RequestCurrentStats");
    return g_State.answer;
}
bool FakeStatsGetStatInt(const char* name, int32_t* value)
{
    // Logged before the look-up, so a name that is not stored still leaves its call.
    Record("GetStatInt " + Text(name));
    auto found = g_State.intStats.find(Text(name));
    // A scripted refusal and an unknown name look the same to the caller: false, with the value
    // left as it was.
    if (!g_State.answer || found == g_State.intStats.end())
        return false;
    *value = found->second;
    return true;
}
bool FakeStatsGetStatFloat(const char* name, float* value)
{
    Record("GetStatFloat " + Text(name));
    // The map's key goes through Text as in the setter, so a null name is stored and found as
    // "(null)".
    auto found = g_State.floatStats.find(Text(name));
    if (!g_State.answer || found == g_State.floatStats.end())
        return false;
    *value = found->second;
    return true;
}
bool FakeStatsSetStatInt(const char* name, int32_t value)
{
    Record("SetStatInt " + Text(name) + " " + std::to_string(value));
    // A refused set stores nothing, so a later get gives the earlier value or fails.
    if (g_State.answer)
        g_State.intStats[Text(name)] = value;
    return g_State.answer;
}
bool FakeStatsSetStatFloat(const char* name, float value)
{
    char text[32];
    // %g keeps the log short, 2.5 as "2.5" and 1 as "1", where std::to_string would add zeros. It
    // shows six significant digits, while the map keeps the float itself.
    std::snprintf(text, sizeof text, "%g", double(value));
    Record("SetStatFloat " + Text(name) + " " + text);
    if (g_State.answer)
        g_State.floatStats[Text(name)] = value;
    return g_State.answer;
}
bool FakeStatsStoreStats()
{
    // Nothing moves between stores here: a value set is readable at once, with or without this
    // call.
    Record("StoreStats");
    return g_State.answer;
}
bool FakeStatsGetUserStatFloat(uint64_t user, const char* name, float* value)
{
    // The value is fixed and does not come from floatStats; it is written even when the answer is
    // false.
    Record("GetUserStatFloat " + Hex(user) + " " + Text(name));
    *value = 2.5f;
    return g_State.answer;
}
bool FakeStatsGetUserAchievementAndUnlockTime(uint64_t user, const char* name, bool* achieved, uint32_t* unlockTime)
{
    // Both outs are written whatever the answer, so clearing them after a refusal is left to the
    // caller.
    Record("GetUserAchievementAndUnlockTime " + Hex(user) + " " + Text(name));
    *achieved = true;
    *unlockTime = 1700000000u;
    return g_State.answer;
}
bool FakeStatsResetAllStats(bool achievementsToo)
{
    // Recorded only: values in intStats and floatStats survive it.
    Record(std::string("ResetAllStats ") + (achievementsToo ? "1" : "0"));
    return g_State.answer;
}
const char* FakeStatsGetLeaderboardName(uint64_t leaderboard)
{
    Record("GetLeaderboardName " + Hex(leaderboard));
    // The name is a string literal, which the caller may read but must not free; null is the
    // answer for a leaderboard without a name.
    return g_State.answer ? "Dragon hunts" : nullptr;
}
void FakeStatsDownloadLeaderboardEntriesForUsers(uint64_t leaderboard, const uint64_t* users, int32_t count)
{
    // The ids follow one by one, so their number can be read from the log. With count 0 the array
    // is not touched, and users may be null.
    std::string call = "DownloadLeaderboardEntriesForUsers " + Hex(leaderboard);
    for (int32_t i = 0; i < count; ++i)
        call += " " + Hex(users[i]);
    Record(call);
}
// The scripted bytes fill the entry first, then the details.
bool FakeStatsGetDownloadedLeaderboardEntry(uint64_t entries, int32_t index, uint8_t* entry, int32_t* details, int32_t count)
{
    // Tells a null details array from a real one, because count alone would not show which the
    // binding passed.
    Record("GetDownloadedLeaderboardEntry " + Hex(entries) + " " + std::to_string(index) + " " + (details != nullptr ? "details " : "null ") +
           std::to_string(count));
    // The entry's native size in bytes, where the details begin in the script.
    const size_t entrySize = 28;
    size_t have = g_State.bytes.size();
    // No size comes with the entry, so its buffer must hold 28 bytes; a shorter script writes only
    // what it has.
    if (have > 0)
        std::memcpy(entry, g_State.bytes.data(), std::min(have, entrySize));
    // Each detail is four bytes. With 36 scripted bytes and count 1, the entry takes 28 and the
    // details min(8, 4) = 4. A negative count is treated as 0.
    if (have > entrySize && details != nullptr)
        std::memcpy(details, g_State.bytes.data() + entrySize, std::min(have - entrySize, size_t(std::max(count, 0)) * 4));
    return g_State.answer;
}
void FakeStatsUploadLeaderboardScore(uint64_t leaderboard, int32_t method, int32_t score, const int32_t* details, int32_t count)
{
    // The details are appended in array order after the score; a count of 0 leaves the call ending
    // with the score.
    std::string call = "UploadLeaderboardScore " + Hex(leaderboard) + " " + std::to_string(method) + " " + std::to_string(score);
    for (int32_t i = 0; i < count; ++i)
        call += " " + std::to_string(details[i]);
    Record(call);
}
int32_t FakeStatsGetMostAchievedAchievementInfo(char* name, uint32_t size, float* percent, bool* achieved)
{
    Record("GetMostAchievedAchievementInfo " + std::to_string(size));
    Fill(name, size);
    // Only the two outs depend on the answer. The name is written and the scripted number returned
    // in either case.
    if (g_State.answer)
    {
        *percent = 12.5f;
        *achieved = true;
    }
    return g_State.number;
}
// Writes the scripted bytes and answers the scripted count of values.
int32_t FakeStatsGetGlobalStatHistoryInt(const char* name, void* history, uint32_t count)
{
    Record("GetGlobalStatHistoryInt " + Text(name) + " " + std::to_string(count));
    // Values are eight bytes each. The product is formed in 64 bits, since a 32-bit one would wrap
    // for counts from 536870912 on.
    Fill(history, int64_t(count) * 8);
    return g_State.number;
}

// The user.
uint64_t FakeUserGetSteamID() { return 0x0110000100000007ull; }
int32_t FakeUserInitiateGameConnection(void* blob, int32_t maxBytes, uint64_t server, uint32_t ip, uint16_t port, bool secure)
{
    // The first piece is made a std::string so that + joins texts and does not add pointers. The
    // address is hexadecimal and the port decimal: 0x0A000001 with 27015 reads "a000001:27015".
    Record("InitiateGameConnection " + std::string(blob != nullptr ? "blob " : "null ") + std::to_string(maxBytes) + " " + Hex(server) + " " +
           Hex(ip) + ":" + std::to_string(port) + " " + (secure ? "1" : "0"));
    Fill(blob, maxBytes);
    // The returned length is scripted apart from the bytes, so it may be larger or smaller than
    // what was written.
    return g_State.number;
}
bool FakeUserGetUserDataFolder(char* folder, int32_t size)
{
    Record("GetUserDataFolder " + std::to_string(size));
    Fill(folder, size);
    return g_State.answer;
}
// The two unnamed outs are left unwritten, so whatever the caller put there is what it reads back.
int32_t FakeUserGetAvailableVoice(uint32_t*, uint32_t*, uint32_t rate)
{
    Record("GetAvailableVoice " + std::to_string(rate));
    return g_State.number;
}
uint32_t FakeUserGetAuthSessionTicket(void* ticket, int32_t maxBytes, uint32_t* size)
{
    Record("GetAuthSessionTicket " + std::to_string(maxBytes));
    // The size set next is the number of bytes really written: ten scripted bytes into a buffer of
    // 4 report 4. The game server's ticket call differs and reports the scripted number.
    Fill(ticket, maxBytes);
    *size = uint32_t(std::min<size_t>(g_State.bytes.size(), size_t(std::max(maxBytes, 0))));
    // The highest bit is set, so a handle turned into a signed number would come out negative;
    // passed on correctly, it is logged as "a5a5a5a5" when cancelled.
    return 0xA5A5A5A5u;
}
void FakeUserCancelAuthTicket(uint32_t ticket) { Record("CancelAuthTicket " + Hex(ticket)); }

// The friends.
const char* FakeFriendsGetPersonaName() { return g_State.answer ? "Ylva" : nullptr; }
// Scripted, so that the binding can be given a record size other than its own.
int32_t FakeFriendsGetFriendGameInfoSize() { return g_State.number; }
bool FakeFriendsGetFriendGamePlayed(uint64_t user, void* info)
{
    Record("GetFriendGamePlayed " + Hex(user));
    // The record arrives without a size, so the caller's block must hold at least 24 bytes.
    Fill(info, 24);
    return g_State.answer;
}
bool FakeFriendsGetClanActivityCounts(uint64_t clan, int32_t*, int32_t*, int32_t*)
{
    // The three counts are not written, whatever the answer.
    Record("GetClanActivityCounts " + Hex(clan));
    return g_State.answer;
}
int32_t FakeFriendsGetClanChatMessage(uint64_t chat, int32_t index, char* text, int32_t size, int32_t* type, uint64_t* chatter)
{
    Record("GetClanChatMessage " + Hex(chat) + " " + std::to_string(index) + " " + (text != nullptr ? "buffer " : "null ") + std::to_string(size));
    // Does nothing for a null text, so a call that only asks for the length is answered with the
    // scripted number alone.
    Fill(text, size);
    *type = 1;
    *chatter = 0x0110000100000009ull;
    return g_State.number;
}
bool FakeFriendsSetRichPresence(const char* key, const char* value)
{
    // The value is logged byte by byte, which shows its encoding and its terminator; the key goes
    // in as plain text.
    Record("SetRichPresence " + Text(key) + Bytes(value));
    return g_State.answer;
}
int32_t FakeFriendsGetMediumFriendAvatar(uint64_t user)
{
    Record("GetMediumFriendAvatar " + Hex(user));
    // A fixed image number, the same for each user.
    return 7;
}

// The application settings.
const char* FakeAppsGetCurrentGameLanguage() { return g_State.answer ? "norwegian" : nullptr; }
bool FakeAppsGetCurrentBetaName(char* name, int32_t size)
{
    Record("GetCurrentBetaName " + std::to_string(size));
    // The name has to carry its own zero byte in the script, and a script longer than the buffer
    // is cut without one.
    Fill(name, size);
    return g_State.answer;
}
bool FakeAppsMarkContentCorrupt(bool missingFilesOnly)
{
    Record(std::string("MarkContentCorrupt ") + (missingFilesOnly ? "1" : "0"));
    return g_State.answer;
}

// The lobbies; a favourite server's flags and last play are left unwritten.
bool FakeMatchMakingGetFavoriteGame(int32_t index, uint32_t* app, uint32_t* ip, uint16_t* connectionPort, uint16_t* queryPort, uint32_t*,
                                    uint32_t*)
{
    // The two ports written next differ by one, 27015 and 27016, so swapped outs cannot go
    // unnoticed.
    Record("GetFavoriteGame " + std::to_string(index));
    *app = 480;
    *ip = 0x0A000001u;
    *connectionPort = 27015;
    *queryPort = 27016;
    return g_State.answer;
}
// Writes the scripted bytes as the key and "v" as the value.
bool FakeMatchMakingGetLobbyDataByIndex(uint64_t lobby, int32_t index, char* key, int32_t keySize, char* value, int32_t valueSize)
{
    // Both sizes are logged, since the key and the value have buffers of their own.
    Record("GetLobbyDataByIndex " + Hex(lobby) + " " + std::to_string(index) + " " + std::to_string(keySize) + " " + std::to_string(valueSize));
    Fill(key, keySize);
    // "v" and its zero need two bytes; a smaller value buffer is left untouched, not given a text
    // without an end.
    if (valueSize >= 2)
        std::memcpy(value, "v", 2);
    return g_State.answer;
}
bool FakeMatchMakingSendLobbyChatMsg(uint64_t lobby, const uint8_t* message, int32_t size)
{
    // The message is data and not text: it is read by size, so a zero in the middle is logged as
    // "0" and does not end it.
    std::string call = "SendLobbyChatMsg " + Hex(lobby);
    for (int32_t i = 0; i < size; ++i)
        call += " " + Hex(message[i]);
    Record(call);
    return g_State.answer;
}
int32_t FakeMatchMakingGetLobbyChatEntry(uint64_t lobby, int32_t chat, uint64_t* user, void* data, int32_t size, int32_t* type)
{
    Record("GetLobbyChatEntry " + Hex(lobby) + " " + std::to_string(chat) + " " + std::to_string(size));
    *user = 0x0110000100000009ull;
    // Bounded by the buffer's size, while the returned count is the scripted number and may exceed
    // it. The binding has to keep its own copy within the array.
    Fill(data, size);
    *type = 1;
    return g_State.number;
}

// Peer-to-peer packets: a read packet's size is the scripted number, its bytes the scripted ones.
bool FakeNetworkingSendP2PPacket(uint64_t remote, const uint8_t* data, uint32_t size, int32_t sendType, int32_t channel)
{
    // The payload comes before the send type and the channel. Bytes are hexadecimal and those two
    // decimal, so the last two words of the call belong to them.
    std::string call = "SendP2PPacket " + Hex(remote);
    for (uint32_t i = 0; i < size; ++i)
        call += " " + Hex(data[i]);
    Record(call + " " + std::to_string(sendType) + " " + std::to_string(channel));
    return g_State.answer;
}
bool FakeNetworkingReadP2PPacket(void* data, uint32_t size, uint32_t* messageSize, uint64_t* remote, int32_t channel)
{
    // The message size is scripted without regard to the buffer. With number 100 and a buffer of
    // 4, the call reports 100 but writes at most 4 bytes, the case in which a reader has to limit
    // itself.
    Record("ReadP2PPacket " + std::to_string(size) + " " + std::to_string(channel));
    *messageSize = static_cast<uint32_t>(g_State.number);
    *remote = 0x0110000100000009ull;
    Fill(data, size);
    return g_State.answer;
}
// Asked for separately from the state, so a table can make it disagree with the managed record.
int32_t FakeNetworkingGetP2PSessionStateSize() { return g_State.number; }
bool FakeNetworkingGetP2PSessionState(uint64_t remote, void* state)
{
    Record("GetP2PSessionState " + Hex(remote));
    // Up to 20 bytes are written without the caller stating a size, so the block must be at least
    // that large.
    Fill(state, 20);
    return g_State.answer;
}
bool FakeNetworkingRetrieveData(uint32_t listenSocket, void* data, uint32_t size, uint32_t* messageSize, uint32_t* socket)
{
    // The message size that follows is the scripted number here too, independent of what Fill
    // writes.
    Record("RetrieveData " + Hex(listenSocket) + " " + std::to_string(size));
    *messageSize = static_cast<uint32_t>(g_State.number);
    *socket = 0x77u;
    Fill(data, size);
    return g_State.answer;
}

// The game-server service: started with the client's scripted result and error, its reports apart.
int32_t FakeGameServerGetSteamLoadStatus() { return 0; }
bool FakeGameServerStartup(int32_t version, uint32_t ip, uint16_t steamPort, uint16_t gamePort, uint16_t queryPort, int32_t mode, const char* text)
{
    // The text is logged through Text, so a null one stays visible.
    Record("GameServerStartup " + std::to_string(version) + " " + Hex(ip) + " " + std::to_string(steamPort) + " " + std::to_string(gamePort) + " " +
           std::to_string(queryPort) + " " + std::to_string(mode) + " " + Text(text));
    // loadStatus is left alone, so starting the game server does not make the client look started.
    return g_State.startupResult;
}
void FakeGameServerRegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback)
{
    // Stored apart from the client's pair, so both services can be registered at once and removing
    // one leaves the other working.
    Record("GameServerRegisterManagedCallbacks");
    g_State.gameServerCallback = callback;
    g_State.gameServerResultCallback = resultCallback;
}
void FakeGameServerRemoveManagedCallbacks()
{
    Record("GameServerRemoveManagedCallbacks");
    g_State.gameServerCallback = nullptr;
    g_State.gameServerResultCallback = nullptr;
}
void FakeGameServerHandleCallbacks()
{
    // Emptied before delivery as in the client's pump, so a report queued by a handler waits for
    // the next one. Each report is delivered at most once here.
    std::vector<Report> reports;
    reports.swap(g_State.gameServerReports);
    for (const Report& report : reports)
    {
        const void* data = report.data.empty() ? nullptr : report.data.data();
        // The routing repeats that of Deliver because Deliver uses the client's entry points.
        if (report.result && g_State.gameServerResultCallback != nullptr)
            g_State.gameServerResultCallback(report.id, data, report.size, report.ioFailure);
        else if (!report.result && g_State.gameServerCallback != nullptr)
            g_State.gameServerCallback(report.id, data, report.size);
    }
}
// Changes no state; that the call was made, and when, is all there is to see.
void FakeGameServerShutdown() { Record("GameServerShutdown"); }
// The game server's logon records the password's bytes, to show they arrived whole.
void FakeGameServerLogOn(const char* account, const char* password) { Record("LogOn " + Text(account) + Bytes(password)); }
bool FakeGameServerSendUserConnectAndAuthenticate(uint32_t ip, const void*, uint32_t size, uint64_t* user)
{
    // The blob itself is not read, only its size is logged. The user id written next is set even
    // when the answer is false.
    Record("SendUserConnectAndAuthenticate " + Hex(ip) + " " + std::to_string(size));
    *user = 0x0110000100000009ull;
    return g_State.answer;
}
uint32_t FakeGameServerGetAuthSessionTicket(void* ticket, int32_t size, uint32_t* ticketSize)
{
    // The log text is the same as for the user's ticket call; the returned handle, 0x31 here,
    // tells the two apart.
    Record("GetAuthSessionTicket " + std::to_string(size));
    *ticketSize = static_cast<uint32_t>(g_State.number);
    Fill(ticket, size);
    return 0x31u;
}
int32_t FakeGameServerGetNextOutgoingPacket(void* buffer, int32_t size, uint32_t*, uint16_t*)
{
    // The address and port outs are left unwritten, so only the buffer and the returned length
    // carry a result.
    Record("GetNextOutgoingPacket " + std::to_string(size));
    Fill(buffer, size);
    return g_State.number;
}
bool FakeGameServerStatsGetUserStatInt(uint64_t user, const char* name, int32_t*)
{
    // The value is not written even when the answer is true, so a caller reads back what it had
    // put there.
    Record("GetUserStatInt " + Hex(user) + " " + Text(name));
    return g_State.answer;
}

// The remote storage.
// A native string list: the address of the strings' addresses and their count.
struct StringList
{
    // The list and its strings belong to the caller and are read only during the call. On a 64-bit
    // platform the count follows at offset 8.
    const char* const* strings;
    int32_t count;
};
// Writes a list as "[a,b]", an empty one as "[]" and a null one as "(null)", so that the three
// stay distinct in the log.
std::string Strings(const StringList* list)
{
    if (list == nullptr)
        return "(null)";
    std::string text = "[";
    for (int32_t i = 0; i < list->count; ++i)
        text += (i > 0 ? "," : "") + Text(list->strings[i]);
    return text + "]";
}
const char* FakeCloudGetFileNameAndSize(int32_t index, int32_t* size)
{
    Record("GetFileNameAndSize " + std::to_string(index));
    *size = g_State.number;
    // The literal is split because a hexadecimal escape takes in each hex digit that follows:
    // unsplit, the d of "d.sav" would join \xa5. The bytes c3 a5 are "å" in UTF-8, so the name
    // tests more than ASCII.
    return g_State.answer ? "r\xc3\xa5" "d.sav" : nullptr;
}
bool FakeCloudGetUGCDetails(uint64_t content, uint32_t* app, const char** name, int32_t* size, uint64_t* owner)
{
    // With a false answer the name becomes null while the other outs are still written.
    Record("GetUGCDetails " + Hex(content));
    *app = 480;
    *name = g_State.answer ? "kart.png" : nullptr;
    *size = g_State.number;
    *owner = 0x0110000100000009ull;
    return g_State.answer;
}
int32_t FakeCloudUGCRead(uint64_t content, void* data, int32_t size, uint32_t offset)
{
    // The offset is logged but does not move the start: each read gives the scripted bytes from
    // the first one.
    Record("UGCRead " + Hex(content) + " " + std::to_string(size) + " " + std::to_string(offset));
    Fill(data, size);
    return g_State.number;
}
void FakeCloudEnumeratePublishedWorkshopFiles(int32_t type, uint32_t start, uint32_t count, uint32_t days, const StringList* tags,
                                              const StringList* userTags)
{
    // Tags and user tags are logged side by side, so swapped lists or a null in place of an empty
    // list would show.
    Record("EnumeratePublishedWorkshopFiles " + std::to_string(type) + " " + std::to_string(start) + " " + std::to_string(count) + " " +
           std::to_string(days) + " " + Strings(tags) + " " + Strings(userTags));
}

// The server browser: response objects numbered from 1, the answer entries kept, a request
// recording its filters, a server's details from the scripted bytes and its size from the number.
uint32_t CreateObject(const char* kind)
{
    // The counter is raised inside the log text and returned afterwards, so both show the same id.
    // All four kinds share it: a server list made first is 1 and a ping after it is 2.
    Record(std::string("Create") + kind + " " + std::to_string(++g_State.lastObject));
    return g_State.lastObject;
}
uint32_t FakeServerListCreateObject() { return CreateObject("ServerList"); }
uint32_t FakePingCreateObject() { return CreateObject("Ping"); }
uint32_t FakePlayersCreateObject() { return CreateObject("Players"); }
uint32_t FakeRulesCreateObject() { return CreateObject("Rules"); }
// The id is not checked against those created, so a second destroy of the same object appears in
// the log as a second call.
void FakeDestroyObject(uint32_t object) { Record("Destroy " + std::to_string(object)); }
void FakeServerListRegisterCallbacks(const void* responded, const void* failed, const void* complete)
{
    // The index is the kind that FakeServerAnswer takes, 0 to 2 for this group. Registering is not
    // logged, and a later registration replaces the earlier entries.
    g_State.serverAnswers[0] = responded;
    g_State.serverAnswers[1] = failed;
    g_State.serverAnswers[2] = complete;
}
void FakePingRegisterCallbacks(const void* responded, const void* failed)
{
    // Kinds 3 and 4; the server list's three entries come before them.
    g_State.serverAnswers[3] = responded;
    g_State.serverAnswers[4] = failed;
}
void FakePlayersRegisterCallbacks(const void* added, const void* failed, const void* complete)
{
    // Kinds 5 to 7.
    g_State.serverAnswers[5] = added;
    g_State.serverAnswers[6] = failed;
    g_State.serverAnswers[7] = complete;
}
void FakeRulesRegisterCallbacks(const void* responded, const void* failed, const void* complete)
{
    // Kinds 8 to 10, the last of the eleven places.
    g_State.serverAnswers[8] = responded;
    g_State.serverAnswers[9] = failed;
    g_State.serverAnswers[10] = complete;
}
// Each filter is a 256-byte key and a 256-byte value.
uint32_t FakeRequestInternetServerList(uint32_t app, const char* const* filters, uint32_t count, uint32_t response)
{
    // Tells a null filter array from an array with count 0.
    std::string call = "RequestInternetServerList " + std::to_string(app) + " " + (filters == nullptr ? "null" : "filters") + " " +
                       std::to_string(count) + " " + std::to_string(response);
    // Each pointer leads to 512 bytes, the value starting at 256. Bytes 255 and 511 are the last
    // of the two fields; if either is not zero, " unterminated" is added. A text of 255 characters
    // therefore just fits.
    for (uint32_t i = 0; i < count; ++i)
        call += " " + Text(filters[i]) + "=" + Text(filters[i] + 256) + (filters[i][255] == 0 && filters[i][511] == 0 ? "" : " unterminated");
    Record(call);
    return 0x55u;
}
const void* FakeGetServerDetails(uint32_t request, int32_t server)
{
    Record("GetServerDetails " + Hex(request) + " " + std::to_string(server));
    // Points straight into the scripted bytes, so the record is valid only until FakeAnswer or a
    // reset replaces them.
    return g_State.answer ? g_State.bytes.data() : nullptr;
}
int32_t FakeGetGameServerItemSize() { return g_State.number; }
// The address as "a.b.c.d:connection port".
const char* FakeGetConnectionString(const uint8_t* address)
{
    // Static so that the text outlives the call; the next call overwrites it. The longest text, 15
    // characters of address, a colon and 5 of port, takes 22 bytes with its zero.
    static char text[32];
    uint16_t port;
    uint32_t ip;
    // Copied byte by byte because the address need not be aligned. The port lies at offset 0 and
    // the IP at 4; the two bytes between are not read.
    std::memcpy(&port, address, 2);
    std::memcpy(&ip, address + 4, 4);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255, port);
    return text;
}
// Calls answer entry kind (in registration order) for the object, with the arguments it takes.
void FakeServerAnswer(int32_t kind, uint32_t object, int32_t a, int32_t b, const uint8_t* bytes, int32_t size, const char* first,
                      const char* second, float time)
{
    // A kind outside 0 to 10 makes at() throw. The entry must have been registered before, since
    // the call below does not test it for null.
    const void* entry = g_State.serverAnswers.at(static_cast<size_t>(kind));
    // The stored pointers have lost their types, so each case has to cast back to the exact
    // signature the binding registered; a wrong one would pass garbage without a compiler error.
    switch (kind)
    {
    case 0:
    case 1:
    case 2:
        // The three server list entries share one shape: a goes as the unsigned second argument, b
        // as the signed third.
        reinterpret_cast<void (*)(uint32_t, uint32_t, int32_t)>(entry)(object, static_cast<uint32_t>(a), b);
        break;
    case 3:
        // The bytes are passed on without a copy, so the receiver has to read them before it
        // returns.
        reinterpret_cast<void (*)(uint32_t, const uint8_t*, int32_t)>(entry)(object, bytes, size);
        break;
    case 5:
        reinterpret_cast<void (*)(uint32_t, const char*, int32_t, float)>(entry)(object, first, a, time);
        break;
    case 8:
        reinterpret_cast<void (*)(uint32_t, const char*, const char*)>(entry)(object, first, second);
        break;
    // Kinds 4, 6, 7, 9 and 10 carry nothing but the object's id.
    default:
        reinterpret_cast<void (*)(uint32_t)>(entry)(object);
        break;
    }
}

// The client's HTTP requests.
uint32_t FakeHTTPCreateHTTPRequest(int32_t method, const char* url)
{
    Record("CreateHTTPRequest " + std::to_string(method) + " " + Text(url));
    // Shown as "1234" in the later calls on this request, which log it in hexadecimal.
    return 0x1234u;
}
bool FakeHTTPSetHTTPRequestHeaderValue(uint32_t request, const char* name, const char* value)
{
    // A slash separates the two byte lists: "A" and "B" give "1234 41 0 / 42 0".
    Record("SetHTTPRequestHeaderValue " + Hex(request) + Bytes(name) + " /" + Bytes(value));
    return g_State.answer;
}
bool FakeHTTPSendHTTPRequest(uint32_t request, uint64_t* call)
{
    // The call id written next needs 33 bits: 0x100000007 cut to 32 bits would read as 7.
    Record("SendHTTPRequest " + Hex(request));
    *call = 0x100000007ull;
    return g_State.answer;
}
bool FakeHTTPGetHTTPResponseBodySize(uint32_t request, uint32_t* size)
{
    Record("GetHTTPResponseBodySize " + Hex(request));
    // Only a successful answer writes the size, so a refusal leaves the caller's value in place.
    if (g_State.answer)
        *size = 42;
    return g_State.answer;
}

// The tables' controls.
void FakeAnswer(bool answer, const uint8_t* bytes, int32_t size)
{
    // One answer serves the following calls until it is set again, not just the next one.
    g_State.answer = answer;
    // The old bytes are replaced as a whole. A size of 0 or less leaves none, and bytes may then
    // be null.
    g_State.bytes.assign(bytes, bytes + std::max(size, 0));
}
// Switching it off drops nothing: the next pump delivers the kept reports once more and takes them
// out.
void FakeKeepReports(bool keep) { g_State.keepReports = keep; }
void FakeNumber(int32_t number) { g_State.number = number; }
// Sets the start-up values only; the answer, the number, the log and the queues stay as they are.
void FakeScript(int32_t loadStatus, bool startupResult, int32_t errorCode, int32_t interfaceVersion, uint64_t appId)
{
    g_State.loadStatus = loadStatus;
    g_State.startupResult = startupResult;
    g_State.errorCode = errorCode;
    g_State.interfaceVersion = interfaceVersion;
    g_State.appId = appId;
}
// A plain report has no transport failure to tell, so the flag is fixed to false.
void FakeQueueCallback(int32_t id, const uint8_t* data, int32_t size) { Queue(false, id, data, size, false); }
void FakeQueueResult(int32_t id, const uint8_t* data, int32_t size, bool ioFailure) { Queue(true, id, data, size, ioFailure); }
// Looks at the client's pair alone, and both have to be set.
bool FakeIsRegistered() { return g_State.callback != nullptr && g_State.resultCallback != nullptr; }
// The calls since the last take, "|"-separated; taking clears them.
char* FakeTakeCalls()
{
    // Copied before the log is cleared; the receiver owns the copy.
    char* calls = Copy(g_State.calls);
    g_State.calls.clear();
    return calls;
}
void FakeQueueGameServerReport(bool result, int32_t id, const uint8_t* data, int32_t size, bool ioFailure)
{
    // Does the same as Queue, but for the game server's list. A failure flag on a plain report is
    // stored and then ignored by the pump.
    Report report{result, id, {}, size, ioFailure};
    if (data != nullptr && size > 0)
        report.data.assign(data, data + size);
    g_State.gameServerReports.push_back(std::move(report));
}
void FakeReset()
{
    // Replacing the whole state also forgets the registered entry points, so a service still
    // running gets no more reports from the unbatched pumps until it registers again. Object ids
    // start again from 1.
    g_State = FakeState();
}
}
} // namespace

// Makes the functions known to Mono. Names with the SteamFake_ prefix are the tables' controls;
// the others are native entry points of the binding.
void RegisterSteamNativeFake()
{
    struct Entry
    {
        const char* name;
        const void* address;
    };
    // The casts drop the signatures, so nothing checks a function here against its managed
    // declaration; both have to be changed together. One function may serve several names, as
    // FakeDestroyObject does for the four response kinds and FakeGetErrorCode for both services.
    const Entry entries[] = {
        {"Services_GetSteamLoadStatus", reinterpret_cast<const void*>(&FakeGetSteamLoadStatus)},
        {"Services_Startup", reinterpret_cast<const void*>(&FakeStartup)},
        {"Services_GetErrorCode", reinterpret_cast<const void*>(&FakeGetErrorCode)},
        {"Services_GetInterfaceVersion", reinterpret_cast<const void*>(&FakeGetInterfaceVersion)},
        {"Services_GetAppID", reinterpret_cast<const void*>(&FakeGetAppID)},
        {"Services_HandleCallbacks", reinterpret_cast<const void*>(&FakeHandleCallbacks)},
        {"Services_HandleCallbacksBatched", reinterpret_cast<const void*>(&FakeHandleCallbacksBatched)},
        {"Services_RegisterManagedCallbacks", reinterpret_cast<const void*>(&FakeRegisterManagedCallbacks)},
        {"Services_RemoveManagedCallbacks", reinterpret_cast<const void*>(&FakeRemoveManagedCallbacks)},
        {"Services_Shutdown", reinterpret_cast<const void*>(&FakeShutdown)},
        {"Utils_GetImageSize", reinterpret_cast<const void*>(&FakeUtilsGetImageSize)},
        {"Utils_GetImageRGBA", reinterpret_cast<const void*>(&FakeUtilsGetImageRGBA)},
        {"Utils_GetIPCountry", reinterpret_cast<const void*>(&FakeUtilsGetIPCountry)},
        {"Utils_GetEnteredGamepadTextInput", reinterpret_cast<const void*>(&FakeUtilsGetEnteredGamepadTextInput)},
        {"Utils_IsAPICallCompleted", reinterpret_cast<const void*>(&FakeUtilsIsAPICallCompleted)},
        {"Utils_GetAPICallResult", reinterpret_cast<const void*>(&FakeUtilsGetAPICallResult)},
        {"Utils_ShowGamepadTextInput", reinterpret_cast<const void*>(&FakeUtilsShowGamepadTextInput)},
        {"Screenshots_TagUser", reinterpret_cast<const void*>(&FakeScreenshotsTagUser)},
        {"Screenshots_SetLocation", reinterpret_cast<const void*>(&FakeScreenshotsSetLocation)},
        {"Screenshots_AddScreenshotToLibrary", reinterpret_cast<const void*>(&FakeScreenshotsAddScreenshotToLibrary)},
        {"Stats_RequestCurrentStats", reinterpret_cast<const void*>(&FakeStatsRequestCurrentStats)},
        {"Stats_GetStatInt", reinterpret_cast<const void*>(&FakeStatsGetStatInt)},
        {"Stats_GetStatFloat", reinterpret_cast<const void*>(&FakeStatsGetStatFloat)},
        {"Stats_SetStatInt", reinterpret_cast<const void*>(&FakeStatsSetStatInt)},
        {"Stats_SetStatFloat", reinterpret_cast<const void*>(&FakeStatsSetStatFloat)},
        {"Stats_StoreStats", reinterpret_cast<const void*>(&FakeStatsStoreStats)},
        {"Stats_GetUserStatFloat", reinterpret_cast<const void*>(&FakeStatsGetUserStatFloat)},
        {"Stats_GetUserAchievementAndUnlockTime", reinterpret_cast<const void*>(&FakeStatsGetUserAchievementAndUnlockTime)},
        {"Stats_ResetAllStats", reinterpret_cast<const void*>(&FakeStatsResetAllStats)},
        {"Stats_GetLeaderboardName", reinterpret_cast<const void*>(&FakeStatsGetLeaderboardName)},
        {"Stats_DownloadLeaderboardEntriesForUsers", reinterpret_cast<const void*>(&FakeStatsDownloadLeaderboardEntriesForUsers)},
        {"Stats_GetDownloadedLeaderboardEntry", reinterpret_cast<const void*>(&FakeStatsGetDownloadedLeaderboardEntry)},
        {"Stats_UploadLeaderboardScore", reinterpret_cast<const void*>(&FakeStatsUploadLeaderboardScore)},
        {"Stats_GetMostAchievedAchievementInfo", reinterpret_cast<const void*>(&FakeStatsGetMostAchievedAchievementInfo)},
        {"Stats_GetGlobalStatHistoryInt", reinterpret_cast<const void*>(&FakeStatsGetGlobalStatHistoryInt)},
        {"SteamFake_Number", reinterpret_cast<const void*>(&FakeNumber)},
        {"User_GetSteamID", reinterpret_cast<const void*>(&FakeUserGetSteamID)},
        {"User_InitiateGameConnection", reinterpret_cast<const void*>(&FakeUserInitiateGameConnection)},
        {"User_GetUserDataFolder", reinterpret_cast<const void*>(&FakeUserGetUserDataFolder)},
        {"User_GetAvailableVoice", reinterpret_cast<const void*>(&FakeUserGetAvailableVoice)},
        {"User_GetAuthSessionTicket", reinterpret_cast<const void*>(&FakeUserGetAuthSessionTicket)},
        {"User_CancelAuthTicket", reinterpret_cast<const void*>(&FakeUserCancelAuthTicket)},
        {"Friends_GetPersonaName", reinterpret_cast<const void*>(&FakeFriendsGetPersonaName)},
        {"Friends_GetFriendGameInfoSize", reinterpret_cast<const void*>(&FakeFriendsGetFriendGameInfoSize)},
        {"Friends_GetFriendGamePlayed", reinterpret_cast<const void*>(&FakeFriendsGetFriendGamePlayed)},
        {"Friends_GetClanActivityCounts", reinterpret_cast<const void*>(&FakeFriendsGetClanActivityCounts)},
        {"Friends_GetClanChatMessage", reinterpret_cast<const void*>(&FakeFriendsGetClanChatMessage)},
        {"Friends_SetRichPresence", reinterpret_cast<const void*>(&FakeFriendsSetRichPresence)},
        {"Friends_GetMediumFriendAvatar", reinterpret_cast<const void*>(&FakeFriendsGetMediumFriendAvatar)},
        {"Apps_GetCurrentGameLanguage", reinterpret_cast<const void*>(&FakeAppsGetCurrentGameLanguage)},
        {"Apps_GetCurrentBetaName", reinterpret_cast<const void*>(&FakeAppsGetCurrentBetaName)},
        {"Apps_MarkContentCorrupt", reinterpret_cast<const void*>(&FakeAppsMarkContentCorrupt)},
        {"MatchMaking_GetFavoriteGame", reinterpret_cast<const void*>(&FakeMatchMakingGetFavoriteGame)},
        {"MatchMaking_GetLobbyDataByIndex", reinterpret_cast<const void*>(&FakeMatchMakingGetLobbyDataByIndex)},
        {"MatchMaking_SendLobbyChatMsg", reinterpret_cast<const void*>(&FakeMatchMakingSendLobbyChatMsg)},
        {"MatchMaking_GetLobbyChatEntry", reinterpret_cast<const void*>(&FakeMatchMakingGetLobbyChatEntry)},
        {"MatchmakingServerListResponse_CreateObject", reinterpret_cast<const void*>(&FakeServerListCreateObject)},
        {"MatchmakingPingResponse_CreateObject", reinterpret_cast<const void*>(&FakePingCreateObject)},
        {"MatchmakingPlayersResponse_CreateObject", reinterpret_cast<const void*>(&FakePlayersCreateObject)},
        {"MatchmakingRulesResponse_CreateObject", reinterpret_cast<const void*>(&FakeRulesCreateObject)},
        {"MatchmakingServerListResponse_DestroyObject", reinterpret_cast<const void*>(&FakeDestroyObject)},
        {"MatchmakingPingResponse_DestroyObject", reinterpret_cast<const void*>(&FakeDestroyObject)},
        {"MatchmakingPlayersResponse_DestroyObject", reinterpret_cast<const void*>(&FakeDestroyObject)},
        {"MatchmakingRulesResponse_DestroyObject", reinterpret_cast<const void*>(&FakeDestroyObject)},
        {"MatchmakingServerListResponse_RegisterCallbacks", reinterpret_cast<const void*>(&FakeServerListRegisterCallbacks)},
        {"MatchmakingPingResponse_RegisterCallbacks", reinterpret_cast<const void*>(&FakePingRegisterCallbacks)},
        {"MatchmakingPlayersResponse_RegisterCallbacks", reinterpret_cast<const void*>(&FakePlayersRegisterCallbacks)},
        {"MatchmakingRulesResponse_RegisterCallbacks", reinterpret_cast<const void*>(&FakeRulesRegisterCallbacks)},
        {"MatchmakingServers_RequestInternetServerList", reinterpret_cast<const void*>(&FakeRequestInternetServerList)},
        {"MatchmakingServers_GetServerDetails", reinterpret_cast<const void*>(&FakeGetServerDetails)},
        {"MatchmakingServers_GetGameServerItemSize", reinterpret_cast<const void*>(&FakeGetGameServerItemSize)},
        {"MatchmakingServerNetworkAddress_GetConnectionString", reinterpret_cast<const void*>(&FakeGetConnectionString)},
        {"SteamFake_ServerAnswer", reinterpret_cast<const void*>(&FakeServerAnswer)},
        {"Networking_SendP2PPacket", reinterpret_cast<const void*>(&FakeNetworkingSendP2PPacket)},
        {"Networking_ReadP2PPacket", reinterpret_cast<const void*>(&FakeNetworkingReadP2PPacket)},
        {"Networking_GetP2PSessionStateSize", reinterpret_cast<const void*>(&FakeNetworkingGetP2PSessionStateSize)},
        {"Networking_GetP2PSessionState", reinterpret_cast<const void*>(&FakeNetworkingGetP2PSessionState)},
        {"Networking_RetrieveData", reinterpret_cast<const void*>(&FakeNetworkingRetrieveData)},
        {"ServicesGameServer_GetSteamLoadStatus", reinterpret_cast<const void*>(&FakeGameServerGetSteamLoadStatus)},
        {"ServicesGameServer_Startup", reinterpret_cast<const void*>(&FakeGameServerStartup)},
        {"ServicesGameServer_GetErrorCode", reinterpret_cast<const void*>(&FakeGetErrorCode)},
        {"ServicesGameServer_GetInterfaceVersion", reinterpret_cast<const void*>(&FakeGetInterfaceVersion)},
        {"ServicesGameServer_RegisterManagedCallbacks", reinterpret_cast<const void*>(&FakeGameServerRegisterManagedCallbacks)},
        {"ServicesGameServer_RemoveManagedCallbacks", reinterpret_cast<const void*>(&FakeGameServerRemoveManagedCallbacks)},
        {"ServicesGameServer_HandleCallbacks", reinterpret_cast<const void*>(&FakeGameServerHandleCallbacks)},
        {"ServicesGameServer_Shutdown", reinterpret_cast<const void*>(&FakeGameServerShutdown)},
        {"GameServer_LogOn", reinterpret_cast<const void*>(&FakeGameServerLogOn)},
        {"GameServer_SendUserConnectAndAuthenticate", reinterpret_cast<const void*>(&FakeGameServerSendUserConnectAndAuthenticate)},
        {"GameServer_GetAuthSessionTicket", reinterpret_cast<const void*>(&FakeGameServerGetAuthSessionTicket)},
        {"GameServer_GetNextOutgoingPacket", reinterpret_cast<const void*>(&FakeGameServerGetNextOutgoingPacket)},
        {"GameServerStats_GetUserStatInt", reinterpret_cast<const void*>(&FakeGameServerStatsGetUserStatInt)},
        {"SteamFake_QueueGameServerReport", reinterpret_cast<const void*>(&FakeQueueGameServerReport)},
        {"Cloud_GetFileNameAndSize", reinterpret_cast<const void*>(&FakeCloudGetFileNameAndSize)},
        {"Cloud_GetUGCDetails", reinterpret_cast<const void*>(&FakeCloudGetUGCDetails)},
        {"Cloud_UGCRead", reinterpret_cast<const void*>(&FakeCloudUGCRead)},
        {"Cloud_EnumeratePublishedWorkshopFiles", reinterpret_cast<const void*>(&FakeCloudEnumeratePublishedWorkshopFiles)},
        {"HTTP_CreateHTTPRequest", reinterpret_cast<const void*>(&FakeHTTPCreateHTTPRequest)},
        {"HTTP_SetHTTPRequestHeaderValue", reinterpret_cast<const void*>(&FakeHTTPSetHTTPRequestHeaderValue)},
        {"HTTP_SendHTTPRequest", reinterpret_cast<const void*>(&FakeHTTPSendHTTPRequest)},
        {"HTTP_GetHTTPResponseBodySize", reinterpret_cast<const void*>(&FakeHTTPGetHTTPResponseBodySize)},
        {"SteamFake_KeepReports", reinterpret_cast<const void*>(&FakeKeepReports)},
        {"SteamFake_Answer", reinterpret_cast<const void*>(&FakeAnswer)},
        {"SteamFake_Script", reinterpret_cast<const void*>(&FakeScript)},
        {"SteamFake_QueueCallback", reinterpret_cast<const void*>(&FakeQueueCallback)},
        {"SteamFake_QueueResult", reinterpret_cast<const void*>(&FakeQueueResult)},
        {"SteamFake_IsRegistered", reinterpret_cast<const void*>(&FakeIsRegistered)},
        {"SteamFake_TakeCalls", reinterpret_cast<const void*>(&FakeTakeCalls)},
        {"SteamFake_Reset", reinterpret_cast<const void*>(&FakeReset)},
    };
    // The array is gone when this returns, but the names are literals and the addresses those of
    // functions, so both stay valid for the whole run.
    for (const Entry& entry : entries)
        MonoRegisterNativeSymbol(entry.name, entry.address);
}

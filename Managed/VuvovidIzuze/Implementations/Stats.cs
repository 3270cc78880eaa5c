using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's user stats: the local user's stats and achievements, other users' ones,
// leaderboards, the number of current players, and the global achievement percentages and stats.
// Every operation checks that the client service runs and passes the native result unchanged.
public class Stats : SteamService
{
    private const int HistoryValueSize = 8;

    private Queue<UserStatsReceived> userStatsReceivedQueue = new Queue<UserStatsReceived>();
    private Queue<UserStatsStored> userStatsStoredQueue = new Queue<UserStatsStored>();
    private Queue<UserAchievementStored> userAchievementStoredQueue = new Queue<UserAchievementStored>();
    private Queue<Result<LeaderboardFindResult>> leaderboardFindResultQueue = new Queue<Result<LeaderboardFindResult>>();
    private Queue<Result<LeaderboardScoresDownloaded>> leaderboardScoresDownloadedQueue = new Queue<Result<LeaderboardScoresDownloaded>>();
    private Queue<Result<LeaderboardScoreUploaded>> leaderboardScoreUploadedQueue = new Queue<Result<LeaderboardScoreUploaded>>();
    private Queue<Result<LeaderboardUGCSet>> leaderboardUGCSetQueue = new Queue<Result<LeaderboardUGCSet>>();
    private Queue<Result<NumberOfCurrentPlayers>> numberOfCurrentPlayersQueue = new Queue<Result<NumberOfCurrentPlayers>>();
    private Queue<UserStatsUnloaded> userStatsUnloadedQueue = new Queue<UserStatsUnloaded>();
    private Queue<UserAchievementIconFetched> userAchievementIconFetchedQueue = new Queue<UserAchievementIconFetched>();
    private Queue<Result<GlobalAchievementPercentagesReady>> globalAchievementPercentagesReadyQueue = new Queue<Result<GlobalAchievementPercentagesReady>>();
    private Queue<Result<GlobalStatsReceived>> globalStatsReceivedQueue = new Queue<Result<GlobalStatsReceived>>();

    public event CallbackHandler<UserStatsReceived> UserStatsReceived;
    public event CallbackHandler<UserStatsStored> UserStatsStored;
    public event CallbackHandler<UserAchievementStored> UserAchievementStored;
    public event ResultHandler<LeaderboardFindResult> LeaderboardFindResult;
    public event ResultHandler<LeaderboardScoresDownloaded> LeaderboardScoresDownloaded;
    public event ResultHandler<LeaderboardScoreUploaded> LeaderboardScoreUploaded;
    public event ResultHandler<LeaderboardUGCSet> LeaderboardUGCSet;
    public event ResultHandler<NumberOfCurrentPlayers> NumberOfCurrentPlayers;
    public event CallbackHandler<UserStatsUnloaded> UserStatsUnloaded;
    public event CallbackHandler<UserAchievementIconFetched> UserAchievementIconFetched;
    public event ResultHandler<GlobalAchievementPercentagesReady> GlobalAchievementPercentagesReady;
    public event ResultHandler<GlobalStatsReceived> GlobalStatsReceived;

    public Stats()
    {
        CallbackRegistry.Add(CallbackID.UserStatsReceived, (data, size) => userStatsReceivedQueue.Enqueue(CallbackStructures.UserStatsReceived.Create(data, size)));
        CallbackRegistry.Add(CallbackID.UserStatsStored, (data, size) => userStatsStoredQueue.Enqueue(CallbackStructures.UserStatsStored.Create(data, size)));
        CallbackRegistry.Add(CallbackID.UserAchievementStored, (data, size) => userAchievementStoredQueue.Enqueue(CallbackStructures.UserAchievementStored.Create(data, size)));
        AddResult(ResultID.LeaderboardFindResult, leaderboardFindResultQueue, CallbackStructures.LeaderboardFindResult.Create);
        AddResult(ResultID.LeaderboardScoresDownloaded, leaderboardScoresDownloadedQueue, CallbackStructures.LeaderboardScoresDownloaded.Create);
        AddResult(ResultID.LeaderboardScoreUploaded, leaderboardScoreUploadedQueue, CallbackStructures.LeaderboardScoreUploaded.Create);
        AddResult(ResultID.LeaderboardUGCSet, leaderboardUGCSetQueue, CallbackStructures.LeaderboardUGCSet.Create);
        AddResult(ResultID.NumberOfCurrentPlayers, numberOfCurrentPlayersQueue, CallbackStructures.NumberOfCurrentPlayers.Create);
        CallbackRegistry.Add(CallbackID.UserStatsUnloaded, (data, size) => userStatsUnloadedQueue.Enqueue(CallbackStructures.UserStatsUnloaded.Create(data, size)));
        CallbackRegistry.Add(CallbackID.UserAchievementIconFetched,
                             (data, size) => userAchievementIconFetchedQueue.Enqueue(CallbackStructures.UserAchievementIconFetched.Create(data, size)));
        AddResult(ResultID.GlobalAchievementPercentagesReady, globalAchievementPercentagesReadyQueue, CallbackStructures.GlobalAchievementPercentagesReady.Create);
        AddResult(ResultID.GlobalStatsReceived, globalStatsReceivedQueue, CallbackStructures.GlobalStatsReceived.Create);
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(userStatsReceivedQueue, UserStatsReceived);
        RaiseCallbackEvents(userStatsStoredQueue, UserStatsStored);
        RaiseCallbackEvents(userAchievementStoredQueue, UserAchievementStored);
        RaiseResultEvents(leaderboardFindResultQueue, LeaderboardFindResult);
        RaiseResultEvents(leaderboardScoresDownloadedQueue, LeaderboardScoresDownloaded);
        RaiseResultEvents(leaderboardScoreUploadedQueue, LeaderboardScoreUploaded);
        RaiseResultEvents(leaderboardUGCSetQueue, LeaderboardUGCSet);
        RaiseResultEvents(numberOfCurrentPlayersQueue, NumberOfCurrentPlayers);
        RaiseCallbackEvents(userStatsUnloadedQueue, UserStatsUnloaded);
        RaiseCallbackEvents(userAchievementIconFetchedQueue, UserAchievementIconFetched);
        RaiseResultEvents(globalAchievementPercentagesReadyQueue, GlobalAchievementPercentagesReady);
        RaiseResultEvents(globalStatsReceivedQueue, GlobalStatsReceived);
    }

    public override void ReleaseCallbackState()
    {
        userStatsReceivedQueue = null;
        userStatsStoredQueue = null;
        userAchievementStoredQueue = null;
        leaderboardFindResultQueue = null;
        leaderboardScoresDownloadedQueue = null;
        leaderboardScoreUploadedQueue = null;
        leaderboardUGCSetQueue = null;
        numberOfCurrentPlayersQueue = null;
        userStatsUnloadedQueue = null;
        userAchievementIconFetchedQueue = null;
        globalAchievementPercentagesReadyQueue = null;
        globalStatsReceivedQueue = null;
        UserStatsReceived = null;
        UserStatsStored = null;
        UserAchievementStored = null;
        LeaderboardFindResult = null;
        LeaderboardScoresDownloaded = null;
        LeaderboardScoreUploaded = null;
        LeaderboardUGCSet = null;
        NumberOfCurrentPlayers = null;
        UserStatsUnloaded = null;
        UserAchievementIconFetched = null;
        GlobalAchievementPercentagesReady = null;
        GlobalStatsReceived = null;
    }

    public override void CheckInterfaceState() {}

    public bool RequestCurrentStats()
    {
        CheckIfUsable();
        return NativeMethods.Stats_RequestCurrentStats();
    }

    public bool GetStatInt(string name, out int value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetStatInt(text.GetUtf8Pointer(), ref value);
    }

    public StatsGetStatIntResult GetStatInt(string name)
    {
        var result = new StatsGetStatIntResult();
        result.Success = GetStatInt(name, out result.Value);
        return result;
    }

    public bool GetStatFloat(string name, out float value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetStatFloat(text.GetUtf8Pointer(), ref value);
    }

    public StatsGetStatFloatResult GetStatFloat(string name)
    {
        var result = new StatsGetStatFloatResult();
        result.Success = GetStatFloat(name, out result.Value);
        return result;
    }

    public bool SetStatInt(string name, int value)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_SetStatInt(text.GetUtf8Pointer(), value);
    }

    public bool SetStatFloat(string name, float value)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_SetStatFloat(text.GetUtf8Pointer(), value);
    }

    public bool UpdateAverageRateStat(string name, float count, double duration)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_UpdateAverageRateStat(text.GetUtf8Pointer(), count, duration);
    }

    public bool GetAchievement(string name, out bool achieved)
    {
        CheckIfUsable();
        achieved = false;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetAchievement(text.GetUtf8Pointer(), ref achieved);
    }

    public StatsGetAchievementResult GetAchievement(string name)
    {
        var result = new StatsGetAchievementResult();
        result.Success = GetAchievement(name, out result.Achieved);
        return result;
    }

    public bool SetAchievement(string name)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_SetAchievement(text.GetUtf8Pointer());
    }

    public bool ClearAchievement(string name)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_ClearAchievement(text.GetUtf8Pointer());
    }

    public bool GetAchievementAndUnlockTime(string name, out bool achieved, out uint unlockTime)
    {
        CheckIfUsable();
        achieved = false;
        unlockTime = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetAchievementAndUnlockTime(text.GetUtf8Pointer(), ref achieved, ref unlockTime);
    }

    // The record form reads through the user form, for the given user.
    public StatsGetAchievementAndUnlockTimeResult GetAchievementAndUnlockTime(SteamID user, string name)
    {
        var result = new StatsGetAchievementAndUnlockTimeResult();
        result.Success = GetUserAchievementAndUnlockTime(user, name, out result.Achieved, out result.UnlockTime);
        return result;
    }

    public bool StoreStats()
    {
        CheckIfUsable();
        return NativeMethods.Stats_StoreStats();
    }

    public string GetAchievementDisplayAttribute(string name, string key)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
        using (var keyText = new NativeText(key))
            return NativeAccess.ReadUtf8StringOrNull(NativeMethods.Stats_GetAchievementDisplayAttribute(nameText.GetUtf8Pointer(), keyText.GetUtf8Pointer()));
    }

    public bool IndicateAchievementProgress(string name, uint currentProgress, uint maxProgress)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            return NativeMethods.Stats_IndicateAchievementProgress(text.GetUtf8Pointer(), currentProgress, maxProgress);
    }

    public void RequestUserStats(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.Stats_RequestUserStats(user.Value);
    }

    public bool GetUserStatInt(SteamID user, string name, out int value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetUserStatInt(user.Value, text.GetUtf8Pointer(), ref value);
    }

    public StatsGetUserStatResult GetUserStatInt(SteamID user, string name)
    {
        var result = new StatsGetUserStatResult();
        result.Success = GetUserStatInt(user, name, out result.IntValue);
        return result;
    }

    public bool GetUserStatFloat(SteamID user, string name, out float value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetUserStatFloat(user.Value, text.GetUtf8Pointer(), ref value);
    }

    public StatsGetUserStatResult GetUserStatFloat(SteamID user, string name)
    {
        var result = new StatsGetUserStatResult();
        result.Success = GetUserStatFloat(user, name, out result.FloatValue);
        return result;
    }

    public bool GetUserAchievement(SteamID user, string name, out bool achieved)
    {
        CheckIfUsable();
        achieved = false;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetUserAchievement(user.Value, text.GetUtf8Pointer(), ref achieved);
    }

    public StatsGetUserAchievementResult GetUserAchievement(SteamID user, string name)
    {
        var result = new StatsGetUserAchievementResult();
        result.Success = GetUserAchievement(user, name, out result.Achieved);
        return result;
    }

    public bool GetUserAchievementAndUnlockTime(SteamID user, string name, out bool achieved, out uint unlockTime)
    {
        CheckIfUsable();
        achieved = false;
        unlockTime = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetUserAchievementAndUnlockTime(user.Value, text.GetUtf8Pointer(), ref achieved, ref unlockTime);
    }

    public StatsGetUserAchievementAndUnlockTimeResult GetUserAchievementAndUnlockTime(SteamID user, string name)
    {
        var result = new StatsGetUserAchievementAndUnlockTimeResult();
        result.Success = GetUserAchievementAndUnlockTime(user, name, out result.Achieved, out result.UnlockTime);
        return result;
    }

    public bool ResetAllStats(bool achievementsToo)
    {
        CheckIfUsable();
        return NativeMethods.Stats_ResetAllStats(achievementsToo);
    }

    public void FindOrCreateLeaderboard(string name, int sortMethod, int displayType)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            NativeMethods.Stats_FindOrCreateLeaderboard(text.GetUtf8Pointer(), sortMethod, displayType);
    }

    public void FindLeaderboard(string name)
    {
        CheckIfUsable();
        using (var text = new NativeText(name))
            NativeMethods.Stats_FindLeaderboard(text.GetUtf8Pointer());
    }

    public string GetLeaderboardName(LeaderboardHandle leaderboard)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8StringOrNull(NativeMethods.Stats_GetLeaderboardName(leaderboard.Value));
    }

    public int GetLeaderboardEntryCount(LeaderboardHandle leaderboard)
    {
        CheckIfUsable();
        return NativeMethods.Stats_GetLeaderboardEntryCount(leaderboard.Value);
    }

    public int GetLeaderboardSortMethod(LeaderboardHandle leaderboard)
    {
        CheckIfUsable();
        return NativeMethods.Stats_GetLeaderboardSortMethod(leaderboard.Value);
    }

    public int GetLeaderboardDisplayType(LeaderboardHandle leaderboard)
    {
        CheckIfUsable();
        return NativeMethods.Stats_GetLeaderboardDisplayType(leaderboard.Value);
    }

    public void DownloadLeaderboardEntries(LeaderboardHandle leaderboard, int dataRequest, int rangeStart, int rangeEnd)
    {
        CheckIfUsable();
        NativeMethods.Stats_DownloadLeaderboardEntries(leaderboard.Value, dataRequest, rangeStart, rangeEnd);
    }

    // The users go as their 64-bit values, little-endian; an empty list is refused by the buffer.
    public void DownloadLeaderboardEntriesForUsers(LeaderboardHandle leaderboard, SteamID[] users)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(NativeBuffer.SteamIDsToBytes(users)))
        {
            buffer.CopyToNative();
            NativeMethods.Stats_DownloadLeaderboardEntriesForUsers(leaderboard.Value, buffer.Pointer, users.Length);
        }
    }

    // The entry and the details come from zero-filled buffers, so an entry the native side does not
    // fill reads as zeros; only the native result tells whether they are valid.
    public bool GetDownloadedLeaderboardEntry(LeaderboardEntriesHandle entries, int index, out LeaderboardEntry entry, int[] details)
    {
        CheckIfUsable();
        int count = details == null ? 0 : details.Length;
        using (var entryBuffer = new NativeBuffer(Marshal.SizeOf(typeof(LeaderboardEntry))))
        using (var detailsBuffer = new NativeBuffer(count * 4))
        {
            bool ok = NativeMethods.Stats_GetDownloadedLeaderboardEntry(entries.Value, index, entryBuffer.Pointer, detailsBuffer.Pointer, count);
            entry = LeaderboardEntry.Create(entryBuffer.Pointer, entryBuffer.Size);
            for (int i = 0; i < count; i++)
                details[i] = Marshal.ReadInt32(detailsBuffer.Pointer, 4 * i);
            return ok;
        }
    }

    // At least one detail value must be given; they go as little-endian 32-bit values.
    public void UploadLeaderboardScore(LeaderboardHandle leaderboard, int uploadMethod, int score, int[] details)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(NativeBuffer.IntsToBytes(details)))
        {
            buffer.CopyToNative();
            NativeMethods.Stats_UploadLeaderboardScore(leaderboard.Value, uploadMethod, score, buffer.Pointer, details.Length);
        }
    }

    public void AttachLeaderboardUGC(LeaderboardHandle leaderboard, UGCHandle ugc)
    {
        CheckIfUsable();
        NativeMethods.Stats_AttachLeaderboardUGC(leaderboard.Value, ugc.Value);
    }

    public void GetNumberOfCurrentPlayers()
    {
        CheckIfUsable();
        NativeMethods.Stats_GetNumberOfCurrentPlayers();
    }

    public void RequestGlobalAchievementPercentages()
    {
        CheckIfUsable();
        NativeMethods.Stats_RequestGlobalAchievementPercentages();
    }

    // The name is read from the buffer whatever the native result is; the result passes unchanged.
    public int GetMostAchievedAchievementInfo(out string name, out float percent, out bool achieved)
    {
        CheckIfUsable();
        percent = 0;
        achieved = false;
        using (var buffer = new NativeBuffer(NativeAccess.InlineTextSize))
        {
            int result = NativeMethods.Stats_GetMostAchievedAchievementInfo(buffer.Pointer, (uint)buffer.Size, ref percent, ref achieved);
            name = buffer.ReadUtf8Text();
            return result;
        }
    }

    public StatsGetMostAchievedAchievementInfo GetMostAchievedAchievementInfo()
    {
        var result = new StatsGetMostAchievedAchievementInfo();
        result.Iterator = GetMostAchievedAchievementInfo(out result.Name, out result.Percent, out result.Achieved);
        return result;
    }

    public int GetNextMostAchievedAchievementInfo(int previous, out string name, out float percent, out bool achieved)
    {
        CheckIfUsable();
        percent = 0;
        achieved = false;
        using (var buffer = new NativeBuffer(NativeAccess.InlineTextSize))
        {
            int result = NativeMethods.Stats_GetNextMostAchievedAchievementInfo(previous, buffer.Pointer, (uint)buffer.Size, ref percent, ref achieved);
            name = buffer.ReadUtf8Text();
            return result;
        }
    }

    public StatsGetNextMostAchievedAchievementInfo GetNextMostAchievedAchievementInfo(int previous)
    {
        var result = new StatsGetNextMostAchievedAchievementInfo();
        result.Iterator = GetNextMostAchievedAchievementInfo(previous, out result.Name, out result.Percent, out result.Achieved);
        return result;
    }

    public bool GetAchievementAchievedPercent(string name, out float percent)
    {
        CheckIfUsable();
        percent = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetAchievementAchievedPercent(text.GetUtf8Pointer(), ref percent);
    }

    public StatsGetAchievmentAchievedPercent GetAchievementAchievedPercent(string name)
    {
        var result = new StatsGetAchievmentAchievedPercent();
        result.Success = GetAchievementAchievedPercent(name, out result.Percent);
        return result;
    }

    public void RequestGlobalStats(int historyDays)
    {
        CheckIfUsable();
        NativeMethods.Stats_RequestGlobalStats(historyDays);
    }

    public bool GetGlobalStatInt(string name, out long value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetGlobalStatInt(text.GetUtf8Pointer(), ref value);
    }

    public StatsGetGlobalStat GetGlobalStatInt(string name)
    {
        var result = new StatsGetGlobalStat();
        result.Success = GetGlobalStatInt(name, out result.IntValue);
        return result;
    }

    public bool GetGlobalStatDouble(string name, out double value)
    {
        CheckIfUsable();
        value = 0;
        using (var text = new NativeText(name))
            return NativeMethods.Stats_GetGlobalStatDouble(text.GetUtf8Pointer(), ref value);
    }

    public StatsGetGlobalStat GetGlobalStatDouble(string name)
    {
        var result = new StatsGetGlobalStat();
        result.Success = GetGlobalStatDouble(name, out result.DoubleValue);
        return result;
    }

    // The history's native result is the number of values written (at most count); their 8 bytes
    // each are copied back, the rest stays 0. A negative or larger result fails with an
    // argument-out-of-range exception and history is not set.
    private static int GetGlobalStatHistory(string name, uint count, bool doubles, out byte[] history)
    {
        history = null;
        var bytes = new byte[count * HistoryValueSize];
        using (var text = new NativeText(name))
        using (var buffer = new NativeBuffer(bytes))
        {
            IntPtr nameText = text.GetUtf8Pointer();
            int written = doubles ? NativeMethods.Stats_GetGlobalStatHistoryDouble(nameText, buffer.Pointer, count)
                                  : NativeMethods.Stats_GetGlobalStatHistoryInt(nameText, buffer.Pointer, count);
            if (written < 0 || written > count)
                throw new ArgumentOutOfRangeException("count", "The native history holds more values than were asked for.");
            buffer.CopyToManaged(written * HistoryValueSize);
            history = bytes;
            return written;
        }
    }

    public int GetGlobalStatHistoryInt(string name, out long[] history, uint count)
    {
        CheckIfUsable();
        byte[] bytes;
        history = null;
        int written = GetGlobalStatHistory(name, count, false, out bytes);
        history = NativeBuffer.BytesToLongs(bytes);
        return written;
    }

    public StatsGetGlobalStatHistoryResult GetGlobalStatHistoryInt(string name, uint count)
    {
        var result = new StatsGetGlobalStatHistoryResult();
        result.Count = GetGlobalStatHistoryInt(name, out result.IntHistory, count);
        return result;
    }

    public int GetGlobalStatHistoryDouble(string name, out double[] history, uint count)
    {
        CheckIfUsable();
        byte[] bytes;
        history = null;
        int written = GetGlobalStatHistory(name, count, true, out bytes);
        history = NativeBuffer.BytesToDoubles(bytes);
        return written;
    }

    public StatsGetGlobalStatHistoryResult GetGlobalStatHistoryDouble(string name, uint count)
    {
        var result = new StatsGetGlobalStatHistoryResult();
        result.Count = GetGlobalStatHistoryDouble(name, out result.DoubleHistory, count);
        return result;
    }
}
}

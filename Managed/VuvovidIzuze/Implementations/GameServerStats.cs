using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// A game server's view of its connected users' stats and achievements: loaded, read, changed and
// stored per user. Its reports arrive through the game-server service; its operations check that
// service.
public class GameServerStats : GameServerSteamService
{
    private Queue<Result<GSStatsReceived>> gSStatsReceivedQueue = new Queue<Result<GSStatsReceived>>();
    private Queue<Result<GSStatsStored>> gSStatsStoredQueue = new Queue<Result<GSStatsStored>>();
    private Queue<GSStatsUnloaded> gSStatsUnloadedQueue = new Queue<GSStatsUnloaded>();

    public event ResultHandler<GSStatsReceived> GSStatsReceived;
    public event ResultHandler<GSStatsStored> GSStatsStored;
    public event CallbackHandler<GSStatsUnloaded> GSStatsUnloaded;

    public GameServerStats()
    {
        AddResult(ResultID.GSStatsReceived, gSStatsReceivedQueue, CallbackStructures.GSStatsReceived.Create);
        AddResult(ResultID.GSStatsStored, gSStatsStoredQueue, CallbackStructures.GSStatsStored.Create);
        CallbackRegistry.Add(CallbackID.GSStatsUnloaded, (data, size) => gSStatsUnloadedQueue.Enqueue(CallbackStructures.GSStatsUnloaded.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseResultEvents(gSStatsReceivedQueue, GSStatsReceived);
        RaiseResultEvents(gSStatsStoredQueue, GSStatsStored);
        RaiseCallbackEvents(gSStatsUnloadedQueue, GSStatsUnloaded);
    }

    public override void ReleaseCallbackState()
    {
        gSStatsReceivedQueue = null;
        gSStatsStoredQueue = null;
        gSStatsUnloadedQueue = null;
        GSStatsReceived = null;
        GSStatsStored = null;
        GSStatsUnloaded = null;
    }

    public override void CheckInterfaceState() {}

    public void RequestUserStats(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.GameServerStats_RequestUserStats(user.Value);
    }

    public bool SetUserStatInt(SteamID user, string name, int value)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_SetUserStatInt(user.Value, nameText.GetUtf8Pointer(), value);
    }

    public bool SetUserStatFloat(SteamID user, string name, float value)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_SetUserStatFloat(user.Value, nameText.GetUtf8Pointer(), value);
    }

    public bool UpdateUserAvgRateStat(SteamID user, string name, float count, double duration)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_UpdateUserAvgRateStat(user.Value, nameText.GetUtf8Pointer(), count, duration);
    }

    public bool SetUserAchievement(SteamID user, string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_SetUserAchievement(user.Value, nameText.GetUtf8Pointer());
    }

    public bool ClearUserAchievement(SteamID user, string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_ClearUserAchievement(user.Value, nameText.GetUtf8Pointer());
    }

    public void StoreUserStats(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.GameServerStats_StoreUserStats(user.Value);
    }

    public bool GetUserStatInt(SteamID user, string name, out int value)
    {
        CheckIfUsable();
        value = 0;
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_GetUserStatInt(user.Value, nameText.GetUtf8Pointer(), ref value);
    }

    public GameServerStatsGetUserStatIntResult GetUserStatInt(SteamID user, string name)
    {
        var result = new GameServerStatsGetUserStatIntResult();
        result.Success = GetUserStatInt(user, name, out result.Value);
        return result;
    }

    public bool GetUserStatFloat(SteamID user, string name, out float value)
    {
        CheckIfUsable();
        value = 0;
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_GetUserStatFloat(user.Value, nameText.GetUtf8Pointer(), ref value);
    }

    public GameServerStatsGetUserStatFloatResult GetUserStatFloat(SteamID user, string name)
    {
        var result = new GameServerStatsGetUserStatFloatResult();
        result.Success = GetUserStatFloat(user, name, out result.Value);
        return result;
    }

    public bool GetUserAchievement(SteamID user, string name, out bool achieved)
    {
        CheckIfUsable();
        achieved = false;
        using (var nameText = new NativeText(name))
            return NativeMethods.GameServerStats_GetUserAchievement(user.Value, nameText.GetUtf8Pointer(), ref achieved);
    }

    public GameServerGetUserAchievementResult GetUserAchievement(SteamID user, string name)
    {
        var result = new GameServerGetUserAchievementResult();
        result.Success = GetUserAchievement(user, name, out result.Achieved);
        return result;
    }
}
}

using System;
using System.Collections.Generic;

namespace VuvovidIzuze.Implementations
{
// The base of the game-server interface objects: the game-server service's registries, and the
// running check of that service (not the client's) that their operations make first.
public abstract class GameServerSteamService : SteamService
{
    protected GameServerSteamService() {}

    public static new Dictionary<CallbackID, NativeCallback> CallbackRegistry
    {
        get { return ServicesGameServer.RunningInstance().CallbackRegistry; }
    }

    public static new Dictionary<ResultID, NativeResultCallback> ResultRegistry
    {
        get { return ServicesGameServer.RunningInstance().ResultRegistry; }
    }

    protected static new void AddResult<T>(ResultID id, Queue<Result<T>> queue, Func<IntPtr, int, T> create) { AddResult(ResultRegistry, id, queue, create); }

    protected override void CheckServiceRunning() { ServicesGameServer.RunningInstance(); }
}
}

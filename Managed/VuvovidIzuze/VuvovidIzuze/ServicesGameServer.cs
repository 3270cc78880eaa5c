using System;
using System.Collections.Generic;
using System.Globalization;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze
{
// The game-server service: starts the native library's game-server side with the server's address,
// ports, mode and version, owns the registries of the game-server interfaces, pumps their callbacks
// once per frame and shuts the server side down. Independent of the client service; both may run.
public class ServicesGameServer : IServiceRegistries
{
    private static ServicesGameServer instance;

    private JobList jobs;
    private readonly ServiceCallbacks callbacks;
    private GameServer gameServer;
    private GameServerStats gameServerStats;

    public event Action<Exception> ExceptionThrown;

    public GameServer GameServer { get { return gameServer; } }
    public GameServerStats GameServerStats { get { return gameServerStats; } }

    public Dictionary<CallbackID, NativeCallback> CallbackRegistry { get; set; }
    public Dictionary<ResultID, NativeResultCallback> ResultRegistry { get; set; }
    public IFormatProvider FormatProvider { get; set; }

    protected ServicesGameServer(IFormatProvider formatProvider)
    {
        FormatProvider = formatProvider;
        callbacks = new ServiceCallbacks(this, () => instance != null ? instance.callbacks : null);
    }

    public static ServicesGameServer GameServerServiceStartup(uint ip, ushort steamPort, ushort gamePort, ushort queryPort, int serverMode, string version)
    {
        return GameServerServiceStartup(CultureInfo.InvariantCulture, ip, steamPort, gamePort, queryPort, serverMode, version);
    }

    // Any failure leaves no instance behind and undoes the jobs that ran.
    public static ServicesGameServer GameServerServiceStartup(IFormatProvider formatProvider, uint ip, ushort steamPort, ushort gamePort, ushort queryPort,
                                                              int serverMode, string version)
    {
        return ServiceCallbacks.Start(ref instance, formatProvider, () => new ServicesGameServer(formatProvider),
                                      service => service.InitializeService(ip, steamPort, gamePort, queryPort, serverMode, version));
    }

    public static ServicesGameServer GetGameServerServiceInstance() { return instance; }
    public static bool IsGameServerServiceRunning() { return instance != null; }

    // The running instance; fails with the 5002 text when there is none.
    internal static ServicesGameServer RunningInstance()
    {
        if (instance == null)
            throw new InvalidOperationException(ErrorText.Format(ErrorCodes.ServiceNotStarted));
        return instance;
    }

    private void InitializeService(uint ip, ushort steamPort, ushort gamePort, ushort queryPort, int serverMode, string version)
    {
        if (NativeMethods.ServicesGameServer_GetSteamLoadStatus() == 0)
        {
            bool started;
            using (var versionText = new NativeText(version))
                started = NativeMethods.ServicesGameServer_Startup(Services.InterfaceVersion, ip, steamPort, gamePort, queryPort, serverMode,
                                                                   versionText.GetUtf8Pointer());
            if (!started)
                ServiceCallbacks.RaiseStartupError(NativeMethods.ServicesGameServer_GetErrorCode(), NativeMethods.ServicesGameServer_GetInterfaceVersion);
        }
        jobs = new JobList();
        jobs.Add(new Job(() => callbacks.Register(NativeMethods.ServicesGameServer_RegisterManagedCallbacks),
                         () => callbacks.Remove(NativeMethods.ServicesGameServer_RemoveManagedCallbacks)));
        jobs.Add(new Job(() => gameServer = new GameServer(), () => gameServer.ReleaseCallbackState()));
        jobs.Add(new Job(() => gameServerStats = new GameServerStats(), () => gameServerStats.ReleaseCallbackState()));
        jobs.RunAll();
    }

    public void CheckIsRunning() { RunningInstance(); }

    public void GameServerServiceHandleCallbacks()
    {
        CheckIsRunning();
        NativeMethods.ServicesGameServer_HandleCallbacks();
        callbacks.RaisePendingExceptions(ExceptionThrown);
        gameServer.RaiseQueuedEvents();
        gameServerStats.RaiseQueuedEvents();
    }

    public void ReleaseGameServerService()
    {
        CheckIsRunning();
        jobs.UndoAll();
        instance = null;
        ServiceCallbacks.InstanceReleased();
    }

    public void GameServerServiceShutdown()
    {
        CheckIsRunning();
        ReleaseGameServerService();
        NativeMethods.ServicesGameServer_Shutdown();
    }
}
}

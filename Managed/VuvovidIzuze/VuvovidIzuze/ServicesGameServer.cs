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
public class ServicesGameServer
{
    private static ServicesGameServer instance;

    private JobList jobs;
    private Queue<Exception> pendingExceptions;
    // The entry points handed to the native library, kept referenced for the service's life.
    private ManagedCallback callbackEntry;
    private ManagedResultCallback resultEntry;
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
    }

    public static ServicesGameServer GameServerServiceStartup(uint ip, ushort steamPort, ushort gamePort, ushort queryPort, int serverMode, string version)
    {
        return GameServerServiceStartup(CultureInfo.InvariantCulture, ip, steamPort, gamePort, queryPort, serverMode, version);
    }

    // Any failure leaves no instance behind and undoes the jobs that ran.
    public static ServicesGameServer GameServerServiceStartup(IFormatProvider formatProvider, uint ip, ushort steamPort, ushort gamePort, ushort queryPort,
                                                              int serverMode, string version)
    {
        if (formatProvider == null)
            throw new ArgumentNullException("formatProvider", "A format provider is needed to start the Steam service.");
        if (instance != null)
            throw new InvalidOperationException(ErrorText.Format(StringID.ServiceAlreadyStarted, typeof(ServicesGameServer).Name));
        instance = new ServicesGameServer(formatProvider);
        try
        {
            instance.InitializeService(ip, steamPort, gamePort, queryPort, serverMode, version);
        }
        catch
        {
            instance = null;
            throw;
        }
        return instance;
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
            {
                instance = null;
                int code = NativeMethods.ServicesGameServer_GetErrorCode();
                if (code == (int)ErrorCodes.InterfaceVersionMismatch)
                    ErrorText.RaiseError(ErrorCodes.InterfaceVersionMismatch, NativeMethods.ServicesGameServer_GetInterfaceVersion(), Services.InterfaceVersion);
                ErrorText.RaiseError((ErrorCodes)code);
            }
        }
        jobs = new JobList();
        jobs.Add(new Job(RegisterManagedCallbacks, RemoveManagedCallbacks));
        jobs.Add(new Job(() => gameServer = new GameServer(), () => gameServer.ReleaseCallbackState()));
        jobs.Add(new Job(() => gameServerStats = new GameServerStats(), () => gameServerStats.ReleaseCallbackState()));
        jobs.RunAll();
    }

    public void CheckIsRunning() { RunningInstance(); }

    public void GameServerServiceHandleCallbacks()
    {
        CheckIsRunning();
        NativeMethods.ServicesGameServer_HandleCallbacks();
        RaisePendingExceptions();
        gameServer.RaiseQueuedEvents();
        gameServerStats.RaiseQueuedEvents();
    }

    public void ReleaseGameServerService()
    {
        CheckIsRunning();
        jobs.UndoAll();
        instance = null;
    }

    public void GameServerServiceShutdown()
    {
        CheckIsRunning();
        ReleaseGameServerService();
        NativeMethods.ServicesGameServer_Shutdown();
    }

    private void RegisterManagedCallbacks()
    {
        CallbackRegistry = new Dictionary<CallbackID, NativeCallback>(16);
        ResultRegistry = new Dictionary<ResultID, NativeResultCallback>(16);
        pendingExceptions = new Queue<Exception>();
        callbackEntry = OnNativeCallback;
        resultEntry = OnNativeResultCallback;
        NativeMethods.ServicesGameServer_RegisterManagedCallbacks(callbackEntry, resultEntry);
    }

    private void RemoveManagedCallbacks()
    {
        NativeMethods.ServicesGameServer_RemoveManagedCallbacks();
        CallbackRegistry = null;
        ResultRegistry = null;
    }

    // Raises ExceptionThrown for each exception collected during the native pump, oldest first.
    private void RaisePendingExceptions()
    {
        Action<Exception> handler = ExceptionThrown;
        SteamService.RaiseCallbackEvents(pendingExceptions, handler == null ? null : new CallbackHandler<Exception>(handler));
    }

    // The entry points look numbers up in this service's registries only; nothing leaves them.
    private static void OnNativeCallback(CallbackID id, IntPtr data, int dataSize)
    {
        try
        {
            SteamService.Dispatch(RunningInstance().CallbackRegistry, id, data, dataSize);
        }
        catch (Exception exception)
        {
            KeepException(exception);
        }
    }

    private static void OnNativeResultCallback(ResultID id, IntPtr data, int dataSize, bool ioFailure)
    {
        try
        {
            SteamService.Dispatch(RunningInstance().ResultRegistry, id, data, dataSize, ioFailure);
        }
        catch (Exception exception)
        {
            KeepException(exception);
        }
    }

    private static void KeepException(Exception exception)
    {
        if (instance != null && instance.pendingExceptions != null)
            instance.pendingExceptions.Enqueue(exception);
    }
}
}

using System;
using System.Collections.Generic;
using System.Globalization;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze
{
// The client service: starts the native binding library, owns the registries through which the
// native callbacks reach the interface objects, pumps the callbacks once per frame and shuts the
// library down. At most one instance lives at a time; the game calls it from its main thread.
public class Services
{
    // The interface version the binding is built for.
    public const int InterfaceVersion = 786;

    private static Services instance;

    private JobList jobs;
    // The interface objects in pump order.
    private readonly List<SteamService> interfaces = new List<SteamService>();
    private Queue<Exception> pendingExceptions;
    // The entry points handed to the native library, kept referenced for the service's life.
    private ManagedCallback callbackEntry;
    private ManagedResultCallback resultEntry;

    private Cloud cloud;
    private Stats stats;
    private User user;
    private Friends friends;
    private MatchMaking matchMaking;
    private MatchmakingServers matchmakingServers;
    private Networking networking;
    private Utils utils;
    private Apps apps;
    private HTTP http;
    private Screenshots screenshots;

    public event Action<Exception> ExceptionThrown;

    public Cloud Cloud { get { return cloud; } }
    public Stats Stats { get { return stats; } }
    public User User { get { return user; } }
    public Friends Friends { get { return friends; } }
    public MatchMaking MatchMaking { get { return matchMaking; } }
    public MatchmakingServers MatchmakingServers { get { return matchmakingServers; } }
    public Networking Networking { get { return networking; } }
    public Utils Utils { get { return utils; } }
    public Apps Apps { get { return apps; } }
    public HTTP HTTP { get { return http; } }
    public Screenshots Screenshots { get { return screenshots; } }

    public Dictionary<CallbackID, NativeCallback> CallbackRegistry { get; set; }
    public Dictionary<ResultID, NativeResultCallback> ResultRegistry { get; set; }
    public IFormatProvider FormatProvider { get; set; }
    public AppID AppID { get; set; }

    protected Services(IFormatProvider formatProvider)
    {
        FormatProvider = formatProvider;
    }

    public static Services ClientServiceStartup() { return ClientServiceStartup(CultureInfo.InvariantCulture); }

    public static Services ClientServiceStartup(IFormatProvider formatProvider)
    {
        if (formatProvider == null)
            throw new ArgumentNullException("formatProvider", "A format provider is needed to start the Steam service.");
        if (instance != null)
            throw new InvalidOperationException(ErrorText.Format(StringID.ServiceAlreadyStarted, typeof(Services).Name));
        instance = new Services(formatProvider);
        try
        {
            instance.InitializeService();
        }
        catch
        {
            instance = null;
            throw;
        }
        return instance;
    }

    public static Services GetClientServiceInstance() { return instance; }
    public static bool IsClientServiceRunning() { return instance != null; }

    // The running instance; fails with the 5002 text when there is none.
    internal static Services RunningInstance()
    {
        if (instance == null)
            throw new InvalidOperationException(ErrorText.Format(ErrorCodes.ServiceNotStarted));
        return instance;
    }

    // Any failure leaves no instance behind and undoes the jobs that ran (JobList.RunAll).
    private void InitializeService()
    {
        if (NativeAccess.GetSteamLoadStatus() == 0 && !NativeMethods.Services_Startup(InterfaceVersion))
        {
            instance = null;
            int code = NativeAccess.GetErrorCode();
            if (code == (int)ErrorCodes.InterfaceVersionMismatch)
                ErrorText.RaiseError(ErrorCodes.InterfaceVersionMismatch, NativeMethods.Services_GetInterfaceVersion(), InterfaceVersion);
            ErrorText.RaiseError((ErrorCodes)code);
        }
        AppID = new AppID(NativeMethods.Services_GetAppID());
        jobs = new JobList();
        jobs.Add(new Job(RegisterManagedCallbacks, RemoveManagedCallbacks));
        AddInterfaceJob(() => cloud = new Cloud());
        AddInterfaceJob(() => stats = new Stats());
        AddInterfaceJob(() => user = new User());
        AddInterfaceJob(() => friends = new Friends());
        AddInterfaceJob(() => matchMaking = new MatchMaking());
        AddInterfaceJob(() => matchmakingServers = new MatchmakingServers());
        AddInterfaceJob(() => networking = new Networking());
        AddInterfaceJob(() => utils = new Utils());
        AddInterfaceJob(() => apps = new Apps());
        AddInterfaceJob(() => http = new HTTP());
        AddInterfaceJob(() => screenshots = new Screenshots());
        jobs.RunAll();
    }

    // The job that creates one interface object, in pump order, and releases its callback state.
    private void AddInterfaceJob(Func<SteamService> create)
    {
        SteamService made = null;
        jobs.Add(new Job(() =>
        {
            made = create();
            interfaces.Add(made);
        }, () =>
        {
            interfaces.Remove(made);
            made.ReleaseCallbackState();
        }));
    }

    public void CheckIsRunning() { RunningInstance(); }

    public void ClientServiceHandleCallbacks()
    {
        CheckIsRunning();
        NativeMethods.Services_HandleCallbacks();
        RaisePendingExceptions();
        if (matchmakingServers != null)
            matchmakingServers.FlushExceptions();
        foreach (SteamService face in interfaces)
            face.RaiseQueuedEvents();
    }

    // Releases the managed side; the native library stays up.
    public void ReleaseClientService()
    {
        CheckIsRunning();
        jobs.UndoAll();
        instance = null;
    }

    public void ClientServiceShutdown()
    {
        CheckIsRunning();
        ReleaseClientService();
        NativeMethods.Services_Shutdown();
    }

    public void ReportException(Exception exception)
    {
        Action<Exception> handler = ExceptionThrown;
        if (handler != null && exception != null)
            handler(exception);
    }

    private void RegisterManagedCallbacks()
    {
        CallbackRegistry = new Dictionary<CallbackID, NativeCallback>(16);
        ResultRegistry = new Dictionary<ResultID, NativeResultCallback>(16);
        pendingExceptions = new Queue<Exception>();
        callbackEntry = OnNativeCallback;
        resultEntry = OnNativeResultCallback;
        NativeMethods.Services_RegisterManagedCallbacks(callbackEntry, resultEntry);
    }

    private void RemoveManagedCallbacks()
    {
        NativeMethods.Services_RemoveManagedCallbacks();
        CallbackRegistry = null;
        ResultRegistry = null;
    }

    // Raises ExceptionThrown for each exception collected during the native pump, oldest first;
    // each leaves the list before it is raised. Without subscribers they are dropped.
    private void RaisePendingExceptions()
    {
        Action<Exception> handler = ExceptionThrown;
        SteamService.RaiseCallbackEvents(pendingExceptions, handler == null ? null : new CallbackHandler<Exception>(handler));
    }

    // The callback entry point. Nothing leaves it: a failure is kept for ExceptionThrown, or
    // dropped when no service runs any more.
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
        // Without a service to report to, the report is dropped.
        if (instance != null && instance.pendingExceptions != null)
            instance.pendingExceptions.Enqueue(exception);
    }
}
}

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
public class Services : IServiceRegistries
{
    // The interface version the binding is built for.
    public const int InterfaceVersion = 786;

    private static Services instance;

    private JobList jobs;
    // The interface objects in pump order.
    private readonly List<SteamService> interfaces = new List<SteamService>();
    private readonly ServiceCallbacks callbacks;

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
        callbacks = new ServiceCallbacks(this, () => instance != null ? instance.callbacks : null);
    }

    public static Services ClientServiceStartup() { return ClientServiceStartup(CultureInfo.InvariantCulture); }

    public static Services ClientServiceStartup(IFormatProvider formatProvider)
    {
        return ServiceCallbacks.Start(ref instance, formatProvider, () => new Services(formatProvider), service => service.InitializeService());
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

    // A failure undoes the jobs that ran (JobList.RunAll).
    private void InitializeService()
    {
        if (NativeAccess.GetSteamLoadStatus() == 0 && !NativeMethods.Services_Startup(InterfaceVersion))
            ServiceCallbacks.RaiseStartupError(NativeAccess.GetErrorCode(), NativeMethods.Services_GetInterfaceVersion);
        AppID = new AppID(NativeMethods.Services_GetAppID());
        jobs = new JobList();
        jobs.Add(new Job(() => callbacks.Register(NativeMethods.Services_RegisterManagedCallbacks),
                         () => callbacks.Remove(NativeMethods.Services_RemoveManagedCallbacks)));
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

    // The native pump's two forms (ServiceCallbacks.Pump), made once.
    private static readonly Action<ManagedReportBatch> BatchedPump = NativeMethods.Services_HandleCallbacksBatched;
    private static readonly Action SinglePump = NativeMethods.Services_HandleCallbacks;

    public void ClientServiceHandleCallbacks()
    {
        CheckIsRunning();
        callbacks.Pump(BatchedPump, SinglePump);
        callbacks.RaisePendingExceptions(ExceptionThrown);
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
        ServiceCallbacks.InstanceReleased();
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
}
}

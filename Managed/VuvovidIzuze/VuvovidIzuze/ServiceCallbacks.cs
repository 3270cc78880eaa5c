using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.Implementations;

namespace VuvovidIzuze
{
// What the client and the game-server services share: their start-up as one instance of each kind
// at most, the making of a service's registries, the entry points handed to the native library that
// dispatch into them, and the exceptions those reports raised, kept for the service's
// ExceptionThrown. Each service owns one while it lives.
internal sealed class ServiceCallbacks
{
    private readonly IServiceRegistries owner;
    // The callbacks of the running service of the owner's kind, or null: an entry point dispatches
    // into that service's registries, not its own.
    private readonly Func<ServiceCallbacks> running;
    private Queue<Exception> pendingExceptions;
    // The entry points handed to the native library, kept referenced for the service's life.
    private ManagedCallback callbackEntry;
    private ManagedResultCallback resultEntry;
    private ManagedReportBatch batchEntry;

    // Whether pumps hand the reports over in one batch (the native library's batched pump); false
    // once the library is found without it, and then every pump delivers report by report. The
    // tests turn it off to drive the per-report pump.
    internal static bool batchedPump = true;

    // Counts the changes of either kind's instance (a start, a failed start, a release): a batch
    // asks which service runs again only after one.
    private static int instanceChanges;

    // A record of a batch, in 32-bit words: the id, the record's size, the flags, a word left zero,
    // then the record's address (one word or two); one after the other.
    private const int BatchedSizeWord = 1;
    private const int BatchedFlagsWord = 2;
    private const int BatchedDataWord = 4;
    private static readonly int BatchedReportWords = BatchedDataWord + IntPtr.Size / 4;
    private const int ResultReportFlag = 1;
    private const int IOFailureFlag = 2;
    // The batch's words, copied out in one go; kept for the next pump.
    private int[] batchWords;

    public ServiceCallbacks(IServiceRegistries owner, Func<ServiceCallbacks> running)
    {
        this.owner = owner;
        this.running = running;
    }

    // Makes the service into instance and runs its initialisation. Any failure leaves no instance
    // behind (the initialisation undoes the jobs that ran).
    public static T Start<T>(ref T instance, IFormatProvider formatProvider, Func<T> create, Action<T> initialize) where T : class
    {
        if (formatProvider == null)
            throw new ArgumentNullException("formatProvider", "A format provider is needed to start the Steam service.");
        if (instance != null)
            throw new InvalidOperationException(ErrorText.Format(StringID.ServiceAlreadyStarted, typeof(T).Name));
        instance = create();
        ++instanceChanges;
        try
        {
            initialize(instance);
        }
        catch
        {
            instance = null;
            ++instanceChanges;
            throw;
        }
        return instance;
    }

    // Called as a service's instance is released.
    public static void InstanceReleased() { ++instanceChanges; }

    // The exception of a native start-up that failed with the code.
    public static void RaiseStartupError(int code, Func<int> nativeInterfaceVersion)
    {
        if (code == (int)ErrorCodes.InterfaceVersionMismatch)
            ErrorText.RaiseError(ErrorCodes.InterfaceVersionMismatch, nativeInterfaceVersion(), Services.InterfaceVersion);
        ErrorText.RaiseError((ErrorCodes)code);
    }

    // New registries and exception list; the entry points go to the native library through register.
    public void Register(Action<ManagedCallback, ManagedResultCallback> register)
    {
        owner.CallbackRegistry = new Dictionary<CallbackID, NativeCallback>(16);
        owner.ResultRegistry = new Dictionary<ResultID, NativeResultCallback>(16);
        pendingExceptions = new Queue<Exception>();
        callbackEntry = OnNativeCallback;
        resultEntry = OnNativeResultCallback;
        batchEntry = OnNativeReports;
        register(callbackEntry, resultEntry);
    }

    // One native pump: batched where the library has it, else one entry-point call per report.
    // Either way every report reaches the same dispatch, in the library's order.
    public void Pump(Action<ManagedReportBatch> batched, Action single)
    {
        if (batchedPump)
        {
            try
            {
                batched(batchEntry);
                return;
            }
            catch (EntryPointNotFoundException)
            {
                batchedPump = false;
            }
        }
        single();
    }

    public void Remove(Action remove)
    {
        remove();
        owner.CallbackRegistry = null;
        owner.ResultRegistry = null;
    }

    // Raises the handler for each exception collected during the native pump, oldest first; each
    // leaves the list before it is raised. Without a handler they are dropped.
    public void RaisePendingExceptions(Action<Exception> handler)
    {
        SteamService.RaiseCallbackEvents(pendingExceptions, handler == null ? null : new CallbackHandler<Exception>(handler));
    }

    // The entry points. Nothing leaves them: a failure is kept for ExceptionThrown, or dropped when
    // no service of the kind runs any more.
    private void OnNativeCallback(CallbackID id, IntPtr data, int dataSize)
    {
        try
        {
            SteamService.Dispatch(Running().owner.CallbackRegistry, id, data, dataSize);
        }
        catch (Exception exception)
        {
            KeepException(exception);
        }
    }

    private void OnNativeResultCallback(ResultID id, IntPtr data, int dataSize, bool ioFailure)
    {
        try
        {
            SteamService.Dispatch(Running().owner.ResultRegistry, id, data, dataSize, ioFailure);
        }
        catch (Exception exception)
        {
            KeepException(exception);
        }
    }

    // Each record of the batch as the two entry points above would have taken it, in turn: a
    // record's failure is kept and the next record goes on. The records are read in one loop
    // entered again after each failure rather than through an entry point each.
    private void OnNativeReports(IntPtr reports, int count)
    {
        if (count <= 0)
            return;
        int words = count * BatchedReportWords;
        if (batchWords == null || batchWords.Length < words)
            batchWords = new int[Math.Max(words, 2 * (batchWords == null ? 0 : batchWords.Length))];
        int[] copied = batchWords;
        Marshal.Copy(reports, copied, 0, words);
        bool narrow = IntPtr.Size == 4;
        // A 64-bit address's two words in memory order: the low one first on a little-endian machine.
        int lowWord = BitConverter.IsLittleEndian ? 0 : 1;
        // The running service's callbacks as last asked, and the instance changes counted then.
        ServiceCallbacks found = null;
        int seen = 0;
        for (int next = 0; next < count;)
        {
            try
            {
                while (next < count)
                {
                    int word = next * BatchedReportWords;
                    ++next;
                    int id = copied[word];
                    int size = copied[word + BatchedSizeWord];
                    int flags = copied[word + BatchedFlagsWord];
                    int address = word + BatchedDataWord;
                    IntPtr data = narrow ? new IntPtr(copied[address])
                                         : new IntPtr((long)(uint)copied[address + lowWord] | ((long)(uint)copied[address + 1 - lowWord] << 32));
                    if (found == null || seen != instanceChanges)
                    {
                        seen = instanceChanges;
                        found = running();
                    }
                    ServiceCallbacks target = Checked(found);
                    if ((flags & ResultReportFlag) != 0)
                        SteamService.Dispatch(target.owner.ResultRegistry, (ResultID)id, data, size, (flags & IOFailureFlag) != 0);
                    else
                        SteamService.Dispatch(target.owner.CallbackRegistry, (CallbackID)id, data, size);
                }
            }
            catch (Exception exception)
            {
                KeepException(exception);
            }
        }
    }

    // Fails with the 5002 text when no service of the kind runs.
    private ServiceCallbacks Running() { return Checked(running()); }

    private static ServiceCallbacks Checked(ServiceCallbacks callbacks)
    {
        if (callbacks == null)
            throw new InvalidOperationException(ErrorText.Format(ErrorCodes.ServiceNotStarted));
        return callbacks;
    }

    private void KeepException(Exception exception)
    {
        ServiceCallbacks callbacks = running();
        if (callbacks != null && callbacks.pendingExceptions != null)
            callbacks.pendingExceptions.Enqueue(exception);
    }
}
}

using System;
using System.Collections.Generic;

namespace VuvovidIzuze.Implementations
{
// The base of every client interface object: the client service's registries, the running check
// that guarded operations make first, and the per-frame delivery of queued records to events.
public abstract class SteamService
{
    // One call result as queued: the record and the native library's I/O-failure flag.
    public struct Result<T>
    {
        public readonly T Value;
        public readonly bool IOFailure;

        public Result(T value, bool ioFailure)
        {
            Value = value;
            IOFailure = ioFailure;
        }
    }

    protected SteamService() {}

    public static Dictionary<CallbackID, NativeCallback> CallbackRegistry
    {
        get { return Services.RunningInstance().CallbackRegistry; }
    }

    public static Dictionary<ResultID, NativeResultCallback> ResultRegistry
    {
        get { return Services.RunningInstance().ResultRegistry; }
    }

    // Registers the handler that queues a call result of T with its I/O-failure flag.
    protected static void AddResult<T>(ResultID id, Queue<Result<T>> queue, Func<IntPtr, int, T> create) { AddResult(ResultRegistry, id, queue, create); }

    protected static void AddResult<T>(Dictionary<ResultID, NativeResultCallback> registry, ResultID id, Queue<Result<T>> queue, Func<IntPtr, int, T> create)
    {
        registry.Add(id, (data, size, ioFailure) => queue.Enqueue(new Result<T>(create(data, size), ioFailure)));
    }

    // Fails with the 5002 text unless the interface's service runs.
    public void CheckIfUsable()
    {
        CheckServiceRunning();
        CheckInterfaceState();
    }

    // The client interfaces' check: the client service runs.
    protected virtual void CheckServiceRunning() { Services.RunningInstance(); }

    // Hands a native report to the handler registered for its number; an unregistered number fails
    // with error 5005 (callbacks) or 5006 (call results).
    internal static void Dispatch(Dictionary<CallbackID, NativeCallback> registry, CallbackID id, IntPtr data, int dataSize)
    {
        NativeCallback handler;
        if (!registry.TryGetValue(id, out handler))
            throw new BindingErrorException(ErrorCodes.CallbackNotRegistered, new object[] { (int)id });
        handler(data, dataSize);
    }

    internal static void Dispatch(Dictionary<ResultID, NativeResultCallback> registry, ResultID id, IntPtr data, int dataSize, bool ioFailure)
    {
        NativeResultCallback handler;
        if (!registry.TryGetValue(id, out handler))
            throw new BindingErrorException(ErrorCodes.ResultNotRegistered, new object[] { (int)id });
        handler(data, dataSize, ioFailure);
    }

    public abstract void RaiseQueuedEvents();
    public abstract void ReleaseCallbackState();
    public abstract void CheckInterfaceState();

    // Raises the handler with each queued record, oldest first. A record leaves the queue before it
    // is raised: when a subscriber throws, the exception ends the pump, the records not yet raised
    // wait for the next frame, and none is raised twice. Without a handler the queue is emptied.
    public static void RaiseCallbackEvents<T>(Queue<T> queue, CallbackHandler<T> handler)
    {
        if (queue == null)
            return;
        if (handler == null)
        {
            queue.Clear();
            return;
        }
        while (queue.Count > 0)
            handler(queue.Dequeue());
    }

    public static void RaiseResultEvents<T>(Queue<Result<T>> queue, ResultHandler<T> handler)
    {
        RaiseCallbackEvents(queue, handler == null ? null : new CallbackHandler<Result<T>>(result => handler(result.Value, result.IOFailure)));
    }
}
}

using System;
using VuvovidIzuze.Implementations;

namespace VuvovidIzuze
{
// What the server browser's four response kinds share: the native counterpart made on construction
// and destroyed on disposal or finalisation, the object's place in the server browser, and the
// frame's delivery of its queued answers to the overridden notifications.
public abstract class MatchmakingResponse : IDisposable
{
    private readonly Action<uint> destroyObject;

    public uint ObjectId { get; private set; }
    public bool IsDisposed { get; private set; }

    // Fails with the 5008 text without a service and the 5009 text without its server browser;
    // then nothing native is made.
    protected MatchmakingResponse(Func<uint> createObject, Action<uint> destroyObject)
    {
        MatchmakingServers servers;
        try
        {
            servers = RunningServers();
        }
        catch
        {
            // Nothing native was made, so the finaliser has nothing to destroy.
            GC.SuppressFinalize(this);
            throw;
        }
        this.destroyObject = destroyObject;
        ObjectId = createObject();
        servers.Add(this);
        IsDisposed = false;
    }

    ~MatchmakingResponse() { Dispose(false); }

    public virtual void Dispose()
    {
        Dispose(true);
        GC.SuppressFinalize(this);
    }

    protected void Dispose(bool disposing)
    {
        if (IsDisposed)
            return;
        if (disposing)
        {
            DropAnswers();
            Services service = Services.GetClientServiceInstance();
            if (service != null && service.MatchmakingServers != null)
                service.MatchmakingServers.Remove(this);
        }
        DestroyNativeObject();
        IsDisposed = true;
    }

    internal void DestroyNativeObject()
    {
        if (destroyObject != null)
            destroyObject(ObjectId);
        ObjectId = 0;
        IsDisposed = true;
    }

    internal static MatchmakingServers RunningServers()
    {
        Services service = Services.GetClientServiceInstance();
        if (service == null)
            throw new InvalidOperationException(ErrorText.Format(ErrorCodes.NoServiceForResponse));
        if (service.MatchmakingServers == null)
            throw new InvalidOperationException(ErrorText.Format(ErrorCodes.NoMatchmakingServersForResponse));
        return service.MatchmakingServers;
    }

    // Raises the queued answers, grouped by kind; each group leaves the object before it is raised,
    // and delivery stops once a notification disposes the object.
    internal abstract void Deliver();
    protected abstract void DropAnswers();
}
}

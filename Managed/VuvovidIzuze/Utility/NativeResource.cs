using System;

namespace VuvovidIzuze.Utility
{
// An owner of unmanaged memory used for one native call. Dispose frees it; the finalizer frees it
// when nobody disposed. Each override clears every address it frees, so a second release frees
// nothing.
public abstract class NativeResource : IDisposable
{
    protected NativeResource() {}

    ~NativeResource()
    {
        ReleaseNativeResources();
    }

    public void Dispose()
    {
        ReleaseManagedResources();
        ReleaseNativeResources();
        GC.SuppressFinalize(this);
    }

    protected virtual void ReleaseNativeResources() {}
    protected virtual void ReleaseManagedResources() {}
}
}

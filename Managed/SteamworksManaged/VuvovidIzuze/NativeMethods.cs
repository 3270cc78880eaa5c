using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The entry points of the native Steam binding library, one per operation, named after the binding
// class and the operation. They are resolved in the process itself; where nothing registers them
// the first call fails with the runtime's EntryPointNotFoundException. Every bool is one byte.
internal static class NativeMethods
{
    private const string Library = "__Internal";

    [DllImport(Library)]
    public static extern int Services_GetSteamLoadStatus();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Services_Startup(int interfaceVersion);
    [DllImport(Library)]
    public static extern int Services_GetErrorCode();
    [DllImport(Library)]
    public static extern int Services_GetInterfaceVersion();
    [DllImport(Library)]
    public static extern ulong Services_GetAppID();
    [DllImport(Library)]
    public static extern void Services_HandleCallbacks();
    [DllImport(Library)]
    public static extern void Services_RegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback);
    [DllImport(Library)]
    public static extern void Services_RemoveManagedCallbacks();
    [DllImport(Library)]
    public static extern void Services_Shutdown();
}
}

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

    [DllImport(Library)]
    public static extern uint Utils_GetSecondsSinceAppActive();
    [DllImport(Library)]
    public static extern uint Utils_GetSecondsSinceComputerActive();
    [DllImport(Library)]
    public static extern int Utils_GetConnectedUniverse();
    [DllImport(Library)]
    public static extern uint Utils_GetServerRealTime();
    [DllImport(Library)]
    public static extern IntPtr Utils_GetIPCountry();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetImageSize(int image, ref uint width, ref uint height);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetImageRGBA(int image, IntPtr destination, int destinationSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetCSERIPPort(ref uint address, ref ushort port);
    [DllImport(Library)]
    public static extern byte Utils_GetCurrentBatteryPower();
    [DllImport(Library)]
    public static extern void Utils_SetOverlayNotificationPosition(int position);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_IsAPICallCompleted(ulong call, [MarshalAs(UnmanagedType.I1)] ref bool failed);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetAPICallResult(ulong call, IntPtr result, int resultSize, int expectedCallback, [MarshalAs(UnmanagedType.I1)] ref bool failed);
    [DllImport(Library)]
    public static extern void Utils_RunFrame();
    [DllImport(Library)]
    public static extern uint Utils_GetIPCCallCount();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_IsOverlayEnabled();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_OverlayNeedsPresent();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_ShowGamepadTextInput(int inputMode, int lineMode, IntPtr description, uint maxCharacters);
    [DllImport(Library)]
    public static extern uint Utils_GetEnteredGamepadTextLength();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetEnteredGamepadTextInput(IntPtr text, uint textSize);

    [DllImport(Library)]
    public static extern uint Screenshots_WriteScreenshot(IntPtr rgb, uint rgbSize, int width, int height);
    [DllImport(Library)]
    public static extern uint Screenshots_AddScreenshotToLibrary(IntPtr fileName, IntPtr thumbnailFileName, int width, int height);
    [DllImport(Library)]
    public static extern void Screenshots_TriggerScreenshot();
    [DllImport(Library)]
    public static extern void Screenshots_HookScreenshots([MarshalAs(UnmanagedType.I1)] bool hook);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_SetLocation(uint screenshot, IntPtr location);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_TagUser(uint screenshot, ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_TagPublishedFile(uint screenshot, ulong file);
}
}

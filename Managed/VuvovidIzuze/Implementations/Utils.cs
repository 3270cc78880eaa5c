using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's utilities: activity times, universe, server time, IP country, the image cache,
// battery, overlay, asynchronous-call queries and the gamepad text dialog.
public class Utils : SteamService
{
    // The expected-callback number passed with every call-result query; the result's own size
    // tells the native side what to write.
    private const int AnyCallback = 0;
    // The gamepad text dialog's buffer.
    private const int EnteredTextSize = 256;

    private Queue<IPCountry> ipCountryQueue = new Queue<IPCountry>();
    private Queue<LowBatteryPower> lowBatteryPowerQueue = new Queue<LowBatteryPower>();
    // No callback number feeds this queue.
    private Queue<SteamAPICallCompleted> steamAPICallCompletedQueue = new Queue<SteamAPICallCompleted>();
    private Queue<SteamShutdown> steamShutdownQueue = new Queue<SteamShutdown>();
    private Queue<GamepadTextInputDismissed> gamepadTextInputDismissedQueue = new Queue<GamepadTextInputDismissed>();

    public event CallbackHandler<IPCountry> IPCountry;
    public event CallbackHandler<LowBatteryPower> LowBatteryPower;
    public event CallbackHandler<SteamAPICallCompleted> SteamAPICallCompleted;
    public event CallbackHandler<SteamShutdown> SteamShutdown;
    public event CallbackHandler<GamepadTextInputDismissed> GamepadTextInputDismissed;

    public Utils()
    {
        CallbackRegistry.Add(CallbackID.IPCountry, (data, size) => ipCountryQueue.Enqueue(CallbackStructures.IPCountry.Create(data, size)));
        CallbackRegistry.Add(CallbackID.LowBatteryPower, (data, size) => lowBatteryPowerQueue.Enqueue(CallbackStructures.LowBatteryPower.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SteamShutdown, (data, size) => steamShutdownQueue.Enqueue(CallbackStructures.SteamShutdown.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GamepadTextInputDismissed,
                             (data, size) => gamepadTextInputDismissedQueue.Enqueue(CallbackStructures.GamepadTextInputDismissed.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(ipCountryQueue, IPCountry);
        RaiseCallbackEvents(lowBatteryPowerQueue, LowBatteryPower);
        RaiseCallbackEvents(steamAPICallCompletedQueue, SteamAPICallCompleted);
        RaiseCallbackEvents(steamShutdownQueue, SteamShutdown);
        RaiseCallbackEvents(gamepadTextInputDismissedQueue, GamepadTextInputDismissed);
    }

    public override void ReleaseCallbackState()
    {
        ipCountryQueue = null;
        lowBatteryPowerQueue = null;
        steamAPICallCompletedQueue = null;
        steamShutdownQueue = null;
        gamepadTextInputDismissedQueue = null;
        IPCountry = null;
        LowBatteryPower = null;
        SteamAPICallCompleted = null;
        SteamShutdown = null;
        GamepadTextInputDismissed = null;
    }

    public override void CheckInterfaceState() {}

    public uint GetSecondsSinceAppActive()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetSecondsSinceAppActive();
    }

    public uint GetSecondsSinceComputerActive()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetSecondsSinceComputerActive();
    }

    public int GetConnectedUniverse() { return NativeMethods.Utils_GetConnectedUniverse(); }

    public uint GetServerRealTime()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetServerRealTime();
    }

    public string GetIPCountry()
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Utils_GetIPCountry());
    }

    public bool GetImageSize(ImageHandle image, out uint width, out uint height)
    {
        CheckIfUsable();
        width = 0;
        height = 0;
        return NativeMethods.Utils_GetImageSize(image.Value, ref width, ref height);
    }

    public UtilsGetImageSizeResult GetImageSize(ImageHandle image)
    {
        var result = new UtilsGetImageSizeResult();
        result.Result = GetImageSize(image, out result.Width, out result.Height);
        return result;
    }

    public bool GetImageRGBA(ImageHandle image, IntPtr destination, int destinationSize)
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetImageRGBA(image.Value, destination, destinationSize);
    }

    public bool GetCSERIPPort(out uint address, out ushort port)
    {
        CheckIfUsable();
        address = 0;
        port = 0;
        return NativeMethods.Utils_GetCSERIPPort(ref address, ref port);
    }

    public UtilsGetCSERIPPortResult GetCSERIPPort()
    {
        var result = new UtilsGetCSERIPPortResult();
        result.Result = GetCSERIPPort(out result.Address, out result.Port);
        return result;
    }

    public byte GetCurrentBatteryPower()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetCurrentBatteryPower();
    }

    public void SetOverlayNotificationPosition(int position) { NativeMethods.Utils_SetOverlayNotificationPosition(position); }

    public bool IsAPICallCompleted(SteamAPICall call, out bool failed)
    {
        failed = false;
        return NativeMethods.Utils_IsAPICallCompleted(call.ToUInt64(), ref failed);
    }

    // The result record of a completed call, in a zeroed block of T's native size; T is read only
    // when the native side reports success, else it is the default.
    public bool GetAPICallResult<T>(SteamAPICall call, out T result, out bool failed) where T : struct
    {
        failed = false;
        result = default(T);
        using (var buffer = new NativeBuffer(Marshal.SizeOf(typeof(T))))
        {
            bool ok = NativeMethods.Utils_GetAPICallResult(call.ToUInt64(), buffer.Pointer, buffer.Size, AnyCallback, ref failed);
            if (ok)
                result = (T)Marshal.PtrToStructure(buffer.Pointer, typeof(T));
            return ok;
        }
    }

    public void RunFrame()
    {
        CheckIfUsable();
        NativeMethods.Utils_RunFrame();
    }

    public uint GetIPCCallCount()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetIPCCallCount();
    }

    public bool IsOverlayEnabled()
    {
        CheckIfUsable();
        return NativeMethods.Utils_IsOverlayEnabled();
    }

    public bool OverlayNeedsPresent()
    {
        CheckIfUsable();
        return NativeMethods.Utils_OverlayNeedsPresent();
    }

    public bool ShowGamepadTextInput(int inputMode, int lineMode, string description, uint maxCharacters)
    {
        CheckIfUsable();
        using (var text = new NativeText(description))
            return NativeMethods.Utils_ShowGamepadTextInput(inputMode, lineMode, text.GetUtf8Pointer(), maxCharacters);
    }

    public uint GetEnteredGamepadTextLength()
    {
        CheckIfUsable();
        return NativeMethods.Utils_GetEnteredGamepadTextLength();
    }

    // The entered text, read whatever the native side answers.
    public bool GetEnteredGamepadTextInput(out string text)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(EnteredTextSize))
        {
            bool result = NativeMethods.Utils_GetEnteredGamepadTextInput(buffer.Pointer, (uint)buffer.Size);
            text = buffer.ReadUtf8Text();
            return result;
        }
    }

    public UtilsGetEnteredGamepadTextInputResult GetEnteredGamepadTextInput()
    {
        var result = new UtilsGetEnteredGamepadTextInputResult();
        result.Result = GetEnteredGamepadTextInput(out result.Text);
        return result;
    }
}
}

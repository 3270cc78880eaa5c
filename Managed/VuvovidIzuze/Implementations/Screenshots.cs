using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's screenshot library: hands it pixels or image files, triggers and hooks screenshots
// and tags them. No operation needs a running service; the native results tell failures.
public class Screenshots : SteamService
{
    private Queue<ScreenshotReady> screenshotReadyQueue = new Queue<ScreenshotReady>();
    private Queue<ScreenshotRequested> screenshotRequestedQueue = new Queue<ScreenshotRequested>();

    public event CallbackHandler<ScreenshotReady> ScreenshotReady;
    public event CallbackHandler<ScreenshotRequested> ScreenshotRequested;

    public Screenshots()
    {
        CallbackRegistry.Add(CallbackID.ScreenshotReady, (data, size) => screenshotReadyQueue.Enqueue(CallbackStructures.ScreenshotReady.Create(data, size)));
        CallbackRegistry.Add(CallbackID.ScreenshotRequested,
                             (data, size) => screenshotRequestedQueue.Enqueue(CallbackStructures.ScreenshotRequested.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(screenshotReadyQueue, ScreenshotReady);
        RaiseCallbackEvents(screenshotRequestedQueue, ScreenshotRequested);
    }

    public override void ReleaseCallbackState()
    {
        screenshotReadyQueue = null;
        screenshotRequestedQueue = null;
        ScreenshotReady = null;
        ScreenshotRequested = null;
    }

    public override void CheckInterfaceState() {}

    public ScreenshotHandle WriteScreenshot(IntPtr rgb, uint rgbSize, int width, int height)
    {
        return new ScreenshotHandle(NativeMethods.Screenshots_WriteScreenshot(rgb, rgbSize, width, height));
    }

    public ScreenshotHandle AddScreenshotToLibrary(string fileName, string thumbnailFileName, int width, int height)
    {
        using (var file = new NativeText(fileName))
        using (var thumbnail = new NativeText(thumbnailFileName))
            return new ScreenshotHandle(NativeMethods.Screenshots_AddScreenshotToLibrary(file.GetUtf8Pointer(), thumbnail.GetUtf8Pointer(), width, height));
    }

    public void TriggerScreenshot() { NativeMethods.Screenshots_TriggerScreenshot(); }
    public void HookScreenshots(bool hook) { NativeMethods.Screenshots_HookScreenshots(hook); }

    public bool SetLocation(ScreenshotHandle screenshot, string location)
    {
        using (var text = new NativeText(location))
            return NativeMethods.Screenshots_SetLocation(screenshot.Value, text.GetUtf8Pointer());
    }

    public bool TagUser(ScreenshotHandle screenshot, SteamID user) { return NativeMethods.Screenshots_TagUser(screenshot.Value, user.Value); }

    public bool TagPublishedFile(ScreenshotHandle screenshot, PublishedFileId file)
    {
        return NativeMethods.Screenshots_TagPublishedFile(screenshot.Value, file.Value);
    }
}
}

// The holder of the Steam client service for every scene: pumps its callbacks once per frame and
// shuts it down when the game ends. Nothing in this build assigns the service (there is no Steam
// client), so the pump does nothing and every glue component finds the service missing.
using System;
using System.Runtime.InteropServices;
using VezerEngine;

public class SteamHost : MonoBehaviour
{
    // The line each glue component logs once at its start when no service is assigned.
    public const string MissingServiceLine = "Steam: no Steam service is running; the Steam glue stays inert.";

    // Compared when a host is destroyed; nothing in this build assigns it.
    private static SteamHost instance;

    // The binding's client service, assigned before the glue components start; none at first.
    public static VuvovidIzuze.Services Services { get; set; }

    public void Update()
    {
        if (Services != null)
            Services.ClientServiceHandleCallbacks();
    }

    public void OnDestroy()
    {
        if (instance != this)
            return;
        instance = null;
        Shutdown();
    }

    public void OnApplicationQuit() { Shutdown(); }

    // In the editor the service is released and the client keeps running; elsewhere the client is
    // shut down too.
    private static void Shutdown()
    {
        if (Services == null)
            return;
        if (Application.isEditor)
            Services.ReleaseClientService();
        else
            Services.ClientServiceShutdown();
        Services = null;
    }

    // For a report that starts with a flag; nothing registers it.
    public static void OnStatusCallback(IntPtr data, int dataSize)
    {
        bool set = data != IntPtr.Zero && dataSize > 0 && Marshal.ReadByte(data) != 0;
        Debug.Log(set ? "Steam: the status is set." : "Steam: the status is clear.");
    }

    // Nothing calls it.
    public static void LogServiceError(Exception error)
    {
        Debug.LogError(error.GetType().Name + ": " + error.Message + "\n" + error.StackTrace);
    }
}

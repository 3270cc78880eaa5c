using System;
using VezerEngine;
using VuvovidIzuze;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

// Calls the Steam binding as a script would where no Steam client exists and logs each outcome on a
// line of its own: the service is absent, starting it fails at the first native call and leaves no
// instance (a second start fails the same way), and what needs no native library still works.
public class SteamProbe : MonoBehaviour
{
    private const string Prefix = "SteamProbe: ";

    void Start()
    {
        Log("instance " + (Services.GetClientServiceInstance() == null ? "none" : "present") + ", running " + Services.IsClientServiceRunning());
        Log("the host holds " + (SteamHost.Services == null ? "no service" : "a service"));
        for (int attempt = 1; attempt <= 2; attempt++)
        {
            Log("start-up " + attempt + ": " + Outcome(() => Services.ClientServiceStartup()));
            Log("after start-up " + attempt + ": instance " + (Services.GetClientServiceInstance() == null ? "none" : "present") +
                ", running " + Services.IsClientServiceRunning());
        }
        Log("the registries: " + Outcome(() => { object registry = VuvovidIzuze.Implementations.SteamService.CallbackRegistry; }));
        Log("a user " + new SteamID(480) + " and an application " + new AppID(480) + " of one number are " +
            (new SteamID(480).Equals(new AppID(480)) ? "equal" : "different"));
        Log("error 5002 reads: " + ErrorText.Format(ErrorCodes.ServiceNotStarted));
        using (var text = new NativeText("abc"))
            Log("a native text of abc is " + (text.GetUtf8Pointer() != IntPtr.Zero ? "allocated" : "missing"));
        Log("an empty native buffer: " + Outcome(() => new NativeBuffer(new byte[0])));
    }

    void Update()
    {
        if (Time.frameCount == 3)
            Log("frame 3 runs");
    }

    private static string Outcome(Action action)
    {
        try
        {
            action();
            return "done";
        }
        catch (Exception exception)
        {
            return "failed with " + exception.GetType().Name;
        }
    }

    private static void Log(string line) { Debug.Log(Prefix + line); }
}

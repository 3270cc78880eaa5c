// Records the Steam user's data folder at start.
using VezerEngine;
using VuvovidIzuze.Implementations;

public class SteamUserFolder : MonoBehaviour
{
    private User user;

    public static string UserDataFolder { get; set; }

    public void Start()
    {
        VuvovidIzuze.Services services = SteamHost.Services;
        if (services == null)
        {
            Debug.LogError(SteamHost.MissingServiceLine);
            return;
        }
        user = services.User;
        string folder;
        user.GetUserDataFolder(out folder);
        UserDataFolder = folder;
    }
}

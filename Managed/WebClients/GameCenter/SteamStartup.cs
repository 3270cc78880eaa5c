// Requests the current user's stats at start; when they arrive for this game it adds one battle and
// half an hour played, and stores them.
using VezerEngine;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;

public class SteamStartup : MonoBehaviour
{
    public const string BattlesStat = "Battles";
    public const string HoursStat = "HoursPlayed";

    public void Start()
    {
        VuvovidIzuze.Services services = SteamHost.Services;
        if (services == null)
        {
            Debug.LogError(SteamHost.MissingServiceLine);
            return;
        }
        services.Stats.UserStatsReceived += OnUserStatsReceived;
        services.Stats.UserStatsStored += OnUserStatsStored;
        services.Stats.RequestCurrentStats();
    }

    public void OnUserStatsReceived(UserStatsReceived data)
    {
        VuvovidIzuze.Services services = SteamHost.Services;
        Debug.Log("Steam: stats arrived for game " + data.Game + "; this game is " + services.AppID);
        Debug.Log("Steam: the stats' result is " + data.Result);
        if (data.Game != services.AppID)
            return;
        if (data.Result != 1)
        {
            Debug.LogError("Steam: the stats could not be read.");
            return;
        }
        Stats stats = services.Stats;
        int battles = 0;
        float hours = 0;
        if (!stats.GetStatInt(BattlesStat, out battles))
            Debug.LogWarning("Steam: the stat " + BattlesStat + " could not be read.");
        if (!stats.GetStatFloat(HoursStat, out hours))
            Debug.LogWarning("Steam: the stat " + HoursStat + " could not be read.");
        Debug.Log("Steam: " + BattlesStat + " " + battles + ", " + HoursStat + " " + hours);
        if (!stats.SetStatInt(BattlesStat, battles + 1))
            Debug.LogWarning("Steam: the stat " + BattlesStat + " could not be written.");
        if (!stats.SetStatFloat(HoursStat, hours + 0.5f))
            Debug.LogWarning("Steam: the stat " + HoursStat + " could not be written.");
        stats.StoreStats();
    }

    public void OnUserStatsStored(UserStatsStored data)
    {
        if (data.Game != SteamHost.Services.AppID)
            return;
        if (data.Result == 1)
            Debug.Log("Steam: the stats were stored.");
        else
            Debug.LogWarning("Steam: the stats were not stored (result " + data.Result + ").");
    }
}

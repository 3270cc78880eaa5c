// Stand-in for the sound player (game services and managers): effect prefabs load through Resources
// under a fixed prefix; sounds and music go to their outputs, not to a speaker.
using VezerEngine;

public static class SoundPlayer
{
    public const string EffectPrefix = "Effects/";
    // Each sound played and each music asked for, by name.
    public static IStandInOutput soundOutput;
    public static IStandInOutput musicOutput;
    // The marker popup a quest shows when it has news.
    public static GameObject markerPrefab;

    public static void PlayMusic(string name, bool fade)
    {
        if (musicOutput != null)
            musicOutput.Write(name);
    }

    // The current place's music again.
    public static void PlayPlaceMusic(bool fade)
    {
        Place place = GameHub.instance != null ? GameHub.instance.currentPlace : null;
        if (place != null && !string.IsNullOrEmpty(place.musicName))
            PlayMusic(place.musicName, fade);
    }

    public static void PlaySound(string name)
    {
        if (soundOutput != null)
            soundOutput.Write(name);
    }

    // The effect prefab of that name, or null (logged).
    public static Object LoadPrefab(string name)
    {
        Object prefab = Resources.Load(EffectPrefix + name);
        if (prefab == null)
            Debug.Log("SoundPlayer: no effect prefab " + name);
        return prefab;
    }
}

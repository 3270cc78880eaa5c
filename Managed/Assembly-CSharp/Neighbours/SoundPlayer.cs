// Stand-in for the sound player (game services and managers): effect prefabs load through Resources
// under a fixed prefix; sounds are recorded, not played.
using System.Collections.Generic;
using VezerEngine;

public static class SoundPlayer
{
    public const string EffectPrefix = "Effects/";
    public static readonly List<string> played = new List<string>();
    // The marker popup a quest shows when it has news.
    public static GameObject markerPrefab;
    public static readonly List<string> music = new List<string>();

    public static void PlayMusic(string name, bool fade)
    {
        if (music.Count == 0 || music[music.Count - 1] != name)
            music.Add(name);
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
        played.Add(name);
    }

    // The effect prefab of that name, or null (logged).
    public static Object LoadPrefab(string name)
    {
        Object prefab = Resources.Load(EffectPrefix + name);
        if (prefab == null)
            Debug.Log("SoundPlayer: no effect prefab " + name);
        return prefab;
    }

    internal static void ResetForTests()
    {
        played.Clear();
        music.Clear();
        markerPrefab = null;
    }
}

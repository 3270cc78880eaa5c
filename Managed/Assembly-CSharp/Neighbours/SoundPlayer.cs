// Stand-in for the sound player (game services and managers), grown in place by that subsystem:
// effect prefabs load through Resources under a fixed prefix; sounds are recorded, not played.
using System.Collections.Generic;
using VezerEngine;

public static class SoundPlayer
{
    public const string EffectPrefix = "Effects/";
    public static readonly List<string> played = new List<string>();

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
    }
}

// Stand-in for the sound player (game services and managers): effect prefabs load through Resources
// under a fixed prefix; a sound goes to its output and plays its clip from Resources "Sounds/" (the
// audio subsystem is there); music goes to its output only.
using VezerEngine;

public static class SoundPlayer
{
    public const string EffectPrefix = "Effects/";
    // Where the sounds' clips lie under Resources.
    public const string SoundPrefix = "Sounds/";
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

    public static void PlayMusicFade(string name)
    {
        PlayMusic(name, true);
    }

    // The current place's music again.
    public static void PlayPlaceMusic(bool fade)
    {
        Place place = GameHub.instance != null ? GameHub.instance.currentPlace : null;
        if (place != null && !string.IsNullOrEmpty(place.musicName))
            PlayMusic(place.musicName, fade);
    }

    // Plays the clip of that name once: an object of its own with an audio source, removed after
    // the clip's length. A name without a clip plays nothing.
    public static void PlaySound(string name)
    {
        if (soundOutput != null)
            soundOutput.Write(name);
        AudioClip clip = Resources.Load(SoundPrefix + name, typeof(AudioClip)) as AudioClip;
        if (clip == null)
            return;
        GameObject effect = new GameObject("Sound " + name);
        AudioSource source = effect.AddComponent<AudioSource>();
        source.clip = clip;
        source.Play();
        Object.Destroy(effect, clip.length);
        Debug.Log("SoundPlayer: playing " + name);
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

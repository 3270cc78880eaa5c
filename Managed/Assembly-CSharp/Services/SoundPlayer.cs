// Plays the game's sound effects and its one music track. Clips load by name from the resources
// under the sound prefix; each effect gets a short-lived object of its own with an audio source;
// the music is one object, replaced with a 0.25 s fade out and a fade in through the tween
// library. The two volumes are player preferences. It also loads effect prefabs by name and holds
// the prefabs of the goodie markers, popups and chat lines.
//
// The game model calls the static operations; they act on the player of the scene, or on one made
// on first use when the scene has none.
using VezerEngine;

[AddedAtRunTime]
public class SoundPlayer : MonoBehaviour
{
    public const string SoundPrefix = "Sounds/";
    public const string PrefabFolder = "Effects/";
    public const string MusicVolumeKey = "musicVolume";
    public const string SoundVolumeKey = "soundVolume";
    public const float FadeSeconds = 0.25f;
    public const string SpecialTrack = "goal";
    public const string PlayingLog = "SoundPlayer: playing ";
    public const string MissingClipError = "SoundPlayer: no clip ";
    public const string MissingPrefabError = "SoundPlayer: no effect prefab ";
    public const string MusicLog = "SoundPlayer: music ";
    public const string MissingMusicError = "SoundPlayer: no music clip ";
    private const string StartMusicMethod = "StartMusic";

    public static SoundPlayer instance;

    public GameObject musicObject;
    public GameObject markerPrefab;
    // The goodie screen's preview of the goodie tapped.
    public GameObject goodiePreviewPrefab;
    public float musicVolume = 1f;
    public float soundVolume = 1f;
    public GameObject noticePrefab;
    public GameObject shortNoticePrefab;
    public GameObject spriteNoticePrefab;
    public GameObject confirmPopupPrefab;
    public GameObject chatBubblePrefab;
    public GameObject dialoguePrefabA;
    public GameObject dialoguePrefabB;

    // The scene's player, or a new one.
    public static SoundPlayer Instance
    {
        get
        {
            if (instance == null)
                new GameObject("Sound Player").AddComponent<SoundPlayer>();
            return instance;
        }
    }

    public void Awake()
    {
        instance = this;
        musicVolume = PlayerPrefs.GetFloat(MusicVolumeKey, 1f);
        soundVolume = PlayerPrefs.GetFloat(SoundVolumeKey, 1f);
    }

    public void Start()
    {
        musicVolume = PlayerPrefs.GetFloat(MusicVolumeKey, 1f);
        soundVolume = PlayerPrefs.GetFloat(SoundVolumeKey, 1f);
        Resources.LoadAll(PrefabFolder);
    }

    public static AudioClip LoadClip(string name)
    {
        return Resources.Load(SoundPrefix + name, typeof(AudioClip)) as AudioClip;
    }

    public static Object LoadPrefab(string name)
    {
        Object prefab = Resources.Load(PrefabFolder + name, typeof(GameObject));
        if (prefab == null)
            Debug.LogError(MissingPrefabError + name);
        return prefab;
    }

    private static AudioClip LoadLogged(string name)
    {
        AudioClip clip = LoadClip(name);
        if (clip == null)
            Debug.LogError(MissingClipError + name);
        return clip;
    }

    // A new object named after the clip, its audio source holding the clip at the effect volume.
    private AudioSource EffectSource(string name, AudioClip clip)
    {
        var effect = new GameObject(name);
        AudioSource source = effect.AddComponent<AudioSource>();
        source.clip = clip;
        source.volume = soundVolume;
        return source;
    }

    public static void PlaySound(string name)
    {
        if (string.IsNullOrEmpty(name))
            return;
        AudioClip clip = LoadLogged(name);
        if (clip != null)
            Instance.Play(name, clip, clip.length, 1f);
    }

    public static void PlaySoundFor(string name, float seconds)
    {
        if (string.IsNullOrEmpty(name))
            return;
        AudioClip clip = LoadLogged(name);
        if (clip != null)
            Instance.Play(name, clip, seconds, 1f);
    }

    public static void PlaySoundWithPitch(string name, float pitch)
    {
        if (string.IsNullOrEmpty(name))
            return;
        AudioClip clip = LoadLogged(name);
        if (clip != null)
            Instance.Play(name, clip, clip.length, pitch);
    }

    // Plays the clip for the time given (looping when it is shorter), then the object goes.
    private void Play(string name, AudioClip clip, float seconds, float pitch)
    {
        AudioSource source = EffectSource(name, clip);
        source.loop = clip.length < seconds;
        source.pitch = pitch;
        source.Play();
        Destroy(source.gameObject, seconds);
        Debug.Log(PlayingLog + name);
    }

    // A looping effect; the caller stops it. None for an empty name or a missing clip.
    public static AudioSource PlayLoop(string name)
    {
        if (string.IsNullOrEmpty(name))
            return null;
        AudioClip clip = LoadLogged(name);
        if (clip == null)
            return null;
        AudioSource source = Instance.EffectSource(name, clip);
        source.loop = true;
        source.Play();
        Debug.Log(PlayingLog + name);
        return source;
    }

    private static AudioSource MusicSource(GameObject holder)
    {
        return holder != null ? holder.GetComponent<AudioSource>() : null;
    }

    // Changes the music: the old track fades out over 0.25 s and goes, the new one starts silent
    // after 0.25 s and fades in. The music already playing is never restarted; a missing clip
    // leaves silence.
    public static void PlayMusic(string name, bool loop)
    {
        Instance.ChangeMusic(name, loop);
    }

    private void ChangeMusic(string name, bool loop)
    {
        AudioSource current = MusicSource(musicObject);
        if (current != null && current.clip != null && current.clip.name == name)
            return;
        if (musicObject != null)
        {
            TweenEngine.TweenAudio(musicObject, TweenEngine.MakeArgs(TweenConstants.Volume, 0f, TweenConstants.Duration, FadeSeconds));
            Destroy(musicObject, FadeSeconds);
            musicObject = null;
        }
        AudioClip clip = LoadClip(name);
        if (clip == null)
        {
            Debug.LogError(MissingMusicError + name);
            return;
        }
        musicObject = new GameObject(name);
        AudioSource source = musicObject.AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        source.volume = 0f;
        source.playOnAwake = false;
        Debug.Log(MusicLog + name);
        Invoke(StartMusicMethod, FadeSeconds);
    }

    public static void PlayMusicFade(string name)
    {
        PlayMusic(name, true);
    }

    // Plays whatever music object is current and fades it in.
    public void StartMusic()
    {
        AudioSource source = MusicSource(musicObject);
        if (source == null)
            return;
        source.Play();
        TweenEngine.TweenAudio(musicObject, TweenEngine.MakeArgs(TweenConstants.Volume, musicVolume, TweenConstants.Duration, FadeSeconds));
    }

    // The track the hub's current place names; unless forced, not while the special track plays.
    public static void PlayPlaceMusic(bool force)
    {
        SoundPlayer player = Instance;
        AudioSource current = MusicSource(player.musicObject);
        if (!force && current != null && current.clip != null && current.clip.name == SpecialTrack)
            return;
        Place place = GameHub.instance != null ? GameHub.instance.currentPlace : null;
        if (place != null && !string.IsNullOrEmpty(place.musicName))
            PlayMusicFade(place.musicName);
    }

    public static void PlayPlaceMusicIfIdle()
    {
        PlayPlaceMusic(false);
    }

    // The player's music setting: heard at once and stored.
    public void SetMusicVolume(float value)
    {
        SetMusicLevel(value);
        PlayerPrefs.SetFloat(MusicVolumeKey, value);
    }

    // The music's volume for a while (a rest turns it down and back up): heard at once, while the
    // stored setting stays, so that a game left in the middle comes back at the player's volume.
    public void SetMusicLevel(float value)
    {
        musicVolume = value;
        AudioSource source = MusicSource(musicObject);
        if (source != null)
            source.volume = value;
    }

    public void SetSoundVolume(float value)
    {
        soundVolume = value;
        PlayerPrefs.SetFloat(SoundVolumeKey, value);
    }
}

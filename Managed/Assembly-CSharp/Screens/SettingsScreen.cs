using VezerEngine;

// The options panel: the music and sound volumes on two sliders, the display language (a change
// is confirmed, saved, and the game starts again from its first level), and the account button,
// which signs the player out or leads to the account form. Closing it comments on a volume
// change through the chat feed.
public class SettingsScreen : MonoBehaviour
{
    public UIProgressSlider musicSlider;
    public UIProgressSlider soundSlider;
    // Shown only outside the guide.
    public GameObject inGameOnlyObject;
    public Transform languageFlagDefault;
    public Transform languageFlag16;
    public Transform languageFlag27;
    public Transform languageFlag53;
    public Transform languageFlag22;
    public Transform languageMarker;
    public UILabel accountLabel;
    public GameObject hiddenObjectA;
    public GameObject hiddenObjectB;

    // The code text of the language chosen; the default language's when it is none of the others.
    public string languageChoice = "";
    public float soundVolumeAtOpen;
    public float musicVolumeAtOpen;

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
    }

    private static float MusicVolume
    {
        get { return SoundPlayer.instance != null ? SoundPlayer.instance.musicVolume : 1f; }
    }

    private static float SoundVolume
    {
        get { return SoundPlayer.instance != null ? SoundPlayer.instance.soundVolume : 1f; }
    }

    // The known languages' code texts by their language; null for the default.
    private static string CodeText(LanguageCode language)
    {
        for (int i = 0; i < ServiceTexts.LanguageChoices.Length; ++i)
            if (ServiceTexts.LanguageChoices[i] == language)
                return ServiceTexts.LanguageTexts[i];
        return null;
    }

    // The language of a code text; any text but the known ones is the default language.
    public static LanguageCode LanguageOf(string code)
    {
        for (int i = 0; i < ServiceTexts.LanguageTexts.Length; ++i)
            if (ServiceTexts.LanguageTexts[i] == code)
                return ServiceTexts.LanguageChoices[i];
        return ServiceTexts.DefaultLanguage;
    }

    private Transform FlagOf(LanguageCode language)
    {
        Transform[] flags = { languageFlag16, languageFlag27, languageFlag53, languageFlag22 };
        for (int i = 0; i < ServiceTexts.LanguageChoices.Length && i < flags.Length; ++i)
            if (ServiceTexts.LanguageChoices[i] == language)
                return flags[i];
        return languageFlagDefault;
    }

    private static void SetSlider(UIProgressSlider slider, float value)
    {
        if (slider == null)
            return;
        slider.SetValue(value);
        slider.Refresh();
    }

    // --- Engine messages ---

    // The stored choice. Nothing stored (a first run, which the first opening's OnEnable ran
    // before this) is the current language: choosing it again asks nothing.
    // The first opening runs OnEnable before Start: the choice it made from the current language
    // stands, so that a tap on the language shown as chosen asks nothing. The stored text fills
    // the choice only when no opening has made one.
    public void Start()
    {
        if (!string.IsNullOrEmpty(languageChoice))
            return;
        SaveLocation store = SaveLocation.instance;
        languageChoice = store != null ? store.GetString(GameSaverKeys.LanguageKey) : "";
        if (string.IsNullOrEmpty(languageChoice))
            languageChoice = CodeText(LanguageTables.GetCurrentLanguage()) ?? ServiceTexts.DefaultLanguage.ToString();
    }

    public void OnEnable()
    {
        soundVolumeAtOpen = SoundVolume;
        musicVolumeAtOpen = MusicVolume;
        if (inGameOnlyObject != null)
            inGameOnlyObject.SetActiveRecursively(GameHub.instance == null || !GameHub.instance.guideFlag);
        SetSlider(musicSlider, musicVolumeAtOpen);
        SetSlider(soundSlider, soundVolumeAtOpen);
        LanguageCode current = LanguageTables.GetCurrentLanguage();
        string code = CodeText(current);
        languageChoice = code ?? ServiceTexts.DefaultLanguage.ToString();
        Transform flag = code != null ? FlagOf(current) : languageFlagDefault;
        if (languageMarker != null && flag != null)
            languageMarker.position = flag.position;
        if (hiddenObjectA != null)
            hiddenObjectA.SetActive(false);
        if (hiddenObjectB != null)
            hiddenObjectB.SetActiveRecursively(false);
    }

    // --- Handlers ---

    public void OnMusicSlider(float value)
    {
        if (SoundPlayer.instance != null)
            SoundPlayer.instance.SetMusicVolume(value);
    }

    public void OnSoundSlider(float value)
    {
        if (SoundPlayer.instance != null)
            SoundPlayer.instance.SetSoundVolume(value);
    }

    public void RequestLanguage(string code)
    {
        if (code == languageChoice)
            return;
        languageChoice = code;
        string message = Text(ScreenTexts.LanguageQuestionKey).Replace(ScreenTexts.LanguageToken,
                                                                     ScreenTexts.LanguageNamePrefix + LanguageName(code) + ScreenTexts.LanguageNameSuffix);
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.LanguageTitleKey), message, gameObject, ScreenTexts.ApplyLanguageMethod, null);
    }

    // The language's own name ("Deutsch") for its code text; the code itself where the table names
    // none.
    public static string LanguageName(string code)
    {
        string name = Text(ScreenTexts.LanguageNameKeyPrefix + code);
        return string.IsNullOrEmpty(name) || name.Contains(LanguageTables.MissingKeyPrefix) ? code : name;
    }

    // A language without tables leaves the current one (the language tables log it); the choice
    // is stored and the game starts again either way.
    public void ApplyLanguage()
    {
        LanguageTables.SetLanguage(LanguageOf(languageChoice));
        SaveLocation store = SaveLocation.instance;
        if (store != null)
        {
            store.SetString(GameSaverKeys.LanguageKey, languageChoice);
            // Written through before the first level loads: the next level's store reads the
            // file, and the hub reads the choice from it when it wakes.
            store.Save();
        }
        LevelLoader.Load(0);
    }

    // Signing out forgets the account's name, its session token and every other account key.
    public void AccountAction()
    {
        if (PlayerPrefs.HasKey(AccountSession.AccountNameKey))
        {
            AccountSession.End(true);
            PlayerPrefs.DeleteKey(ScreenTexts.PasswordDigestKey);
            PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
            if (accountLabel != null)
                accountLabel.SetText(Text(ScreenTexts.SignedOutCaptionKey));
            GameUtil.ShowNotice(Text(ScreenTexts.SignOutTitleKey), Text(ScreenTexts.SignedOutTextKey));
            return;
        }
        PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
        if (GameHub.instance != null)
            GameHub.instance.ShowMainPanel();
        LevelLoader.Load(ScreenTexts.TitleLevel);
    }

    public void Unused()
    {
    }

    public void Close()
    {
        float music = MusicVolume;
        float sound = SoundVolume;
        if (music > musicVolumeAtOpen)
            ChatFeed.ShowLine(ChatCategory.MusicUp, 1f);
        else if (music < musicVolumeAtOpen)
            ChatFeed.ShowLine(music <= 0f ? ChatCategory.MusicOff : ChatCategory.MusicDown, 1f);
        else if (sound > soundVolumeAtOpen)
            ChatFeed.ShowLine(ChatCategory.SoundUp, 1f);
        else if (sound < soundVolumeAtOpen)
            ChatFeed.ShowLine(sound <= 0f ? ChatCategory.SoundOff : ChatCategory.SoundDown, 1f);
        gameObject.SetActiveRecursively(false);
    }
}

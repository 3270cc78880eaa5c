using VezerEngine;

// The title menu: drops a header and four entries onto the screen whenever it is shown and sends
// them off when hidden, always from the positions it captured at wake-up; keeps the entry variants
// of the running platform; hides the first entry without a stored game; and carries the menu's
// fixed actions (three links, each followed by a notice naming its address, the achievements,
// quitting). The entries' own actions are wired in the scene; this behaviour only animates them
// and switches their tap behaviours.
public class MainMenuScreen : MonoBehaviour
{
    private static readonly Vector3 s_HeaderAway = new Vector3(0f, 5f, 0f);
    private static readonly Vector3 s_EntryAway = new Vector3(0f, -5f, 0f);
    private static readonly float[] s_EntryDelays = { 0.75f, 1.0f, 1.25f };
    private const float ShowTime = 0.3f;
    private const float ShowDelay = 0.5f;
    private const float HeaderStayTime = 1f;
    private const float HeaderStayDelay = 3.5f;
    private const float HideTime = 0.5f;
    private const TweenEngine.Ease HeaderInEase = TweenEngine.Ease.Spring;
    private const TweenEngine.Ease EntryInEase = TweenEngine.Ease.OutExpo;
    private const TweenEngine.Ease OutEase = TweenEngine.Ease.InExpo;

    public GameObject header;
    public GameObject entry1;
    public GameObject entry2;
    public GameObject entry3;
    public GameObject entry4;

    public UISprite headerSprite;
    public Vector3[] startPositions;

    private GameObject[] Objects
    {
        get { return new[] { header, entry1, entry2, entry3, entry4 }; }
    }

    private void Awake()
    {
        GameObject[] objects = Objects;
        startPositions = new Vector3[objects.Length];
        for (int i = 0; i < objects.Length; ++i)
            startPositions[i] = objects[i] != null ? objects[i].transform.position : Vector3.zero;
        foreach (string variant in VariantsToRemove((int)Application.platform))
            RemoveVariant(variant);
    }

    // The names of the two variant children that the platform does not keep: the desktop players
    // (1, 2, 13) keep entry 3's desktop variant, the iPhone player (8) entry 4's iPhone variant.
    public static string[] VariantsToRemove(int platform)
    {
        bool desktop = platform == 1 || platform == 2 || platform == 13;
        bool phone = platform == 8;
        return new[]
        {
            desktop ? ScreenTexts.MenuOtherVariant : ScreenTexts.MenuDesktopVariant,
            phone ? ScreenTexts.MenuOtherPlatformVariant : ScreenTexts.MenuPhoneVariant,
        };
    }

    private void RemoveVariant(string childName)
    {
        GameObject entry = childName == ScreenTexts.MenuOtherVariant || childName == ScreenTexts.MenuDesktopVariant ? entry3 : entry4;
        Transform child = entry != null ? entry.transform.Find(childName) : null;
        if (child != null)
            Destroy(child.gameObject);
    }

    private void Start()
    {
        if (headerSprite != null)
            headerSprite.SetSpriteName(ScreenTexts.MenuHeaderSprite);
    }

    private static void Move(GameObject target, bool from, Vector3 position, float time, float delay, TweenEngine.Ease ease)
    {
        if (target == null)
            return;
        var args = TweenEngine.MakeArgs(TweenConstants.Position, position, TweenConstants.Duration, time, TweenConstants.Delay, delay,
                                        TweenConstants.Easing, ease);
        if (from)
            TweenEngine.LaunchMoveFrom(target, args);
        else
            TweenEngine.LaunchTransformTween(target, args);
    }

    private void Restore(int index)
    {
        GameObject target = Objects[index];
        if (target != null && startPositions != null && index < startPositions.Length)
            target.transform.position = startPositions[index];
    }

    private void OnEnable()
    {
        SetEntriesEnabled(true);
        Restore(0);
        Move(header, true, s_HeaderAway, ShowTime, ShowDelay, HeaderInEase);
        Move(header, false, s_HeaderAway, HeaderStayTime, HeaderStayDelay, OutEase);
        Restore(1);
        Move(entry1, true, s_EntryAway, ShowTime, ShowDelay, EntryInEase);
        GameHub hub = GameHub.instance;
        if (entry1 != null && (hub == null || !hub.hasSavedGame))
            entry1.SetActiveRecursively(false);
        GameObject[] later = { entry2, entry3, entry4 };
        for (int i = 0; i < later.Length; ++i)
        {
            Restore(i + 2);
            Move(later[i], true, s_EntryAway, ShowTime, s_EntryDelays[i], EntryInEase);
        }
        headerSprite = header != null ? header.GetComponent<UISprite>() : null;
    }

    public void SetEntriesEnabled(bool on)
    {
        foreach (GameObject entry in new[] { entry1, entry2 })
        {
            UIClickMessage tap = entry != null ? entry.GetComponent<UIClickMessage>() : null;
            if (tap != null)
                tap.enabled = on;
        }
    }

    public void EnableEntries()
    {
        SetEntriesEnabled(true);
    }

    public void HideMenu()
    {
        SetEntriesEnabled(false);
        TweenEngine.StopTweens(gameObject);
        Move(header, false, s_HeaderAway, HideTime, 0f, OutEase);
        foreach (GameObject entry in new[] { entry1, entry2, entry3, entry4 })
            Move(entry, false, s_EntryAway, HideTime, 0f, OutEase);
        Invoke(ScreenTexts.MenuDeactivateHandler, HideTime);
    }

    public void RaiseHeader()
    {
        Move(header, false, s_HeaderAway, HideTime, 0f, OutEase);
    }

    public void Deactivate()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void OpenFirstLink() { OpenLink(ScreenTexts.MenuFirstLink); }

    public void OpenSecondLink() { OpenLink(ScreenTexts.MenuSecondLink); }

    public void OpenThirdLink() { OpenLink(ScreenTexts.MenuThirdLink); }

    // Hands the address to the system's URL opener and names it in a notice. The opener gives no
    // word back, so the notice says the link is being opened, not that a browser shows it.
    private static void OpenLink(string address)
    {
        Application.OpenURL(address);
        GameUtil.ShowNotice(MenuText(ScreenTexts.LinkOpenedTitleKey), MenuText(ScreenTexts.LinkOpenedKey).Replace(ScreenTexts.LinkAddressToken, address));
    }

    private static string MenuText(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
    }

    public void ShowAchievements()
    {
        AchievementReporter.ShowAchievements();
    }

    public void QuitGame()
    {
        Application.Quit();
    }
}

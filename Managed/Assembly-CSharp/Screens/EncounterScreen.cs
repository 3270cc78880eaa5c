using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The panel on which the player puts the foes of the next fight together at the current place. It
// pages through the place's characters (by level), shows the one in view (name, level, attack range,
// health, portrait), adds it to the fight's opponents through the fight controller, and shows a
// difficulty meter: the present opponents and the opponents with the one in view added, each
// against twice the party's strength. The start button hands the opponents to the fight.
//
// The model's names: a character's base level is `level`, its sprite base `spritePrefix`; the stat
// range is the class's base attack and the growth its base health, both for an opponent with its
// boss flag (what the fight will use).
public class EncounterScreen : MonoBehaviour
{
    public const int EncounterLimit = 5;
    public const int EncounterBonusLimit = 7;
    public const float MeterSeconds = 0.2f;
    public const TweenEngine.Ease MeterEase = TweenEngine.Ease.Spring;
    public const float PortraitScale = 3f;
    public const float EliteWeight = 1.4f;
    public const float EliteExtraWeight = 0.4f;
    public const float PositionWeight = 0.1f;
    public const float LowEndFactor = 0.8f;
    public const float HighEndFactor = 1.2f;
    public const float EasyThreshold = 0.3f;
    public const ChatCategory EasyChatCategory = ChatCategory.PartyWorn;
    public const ChatCategory HardChatCategory = ChatCategory.PartyWell;
    public static readonly Color HardColour = new Color(0.84f, 0.16f, 0.1f, 1f);
    public static readonly Color GreyedColour = Color.white * 0.5f;
    public static readonly Color GreyedLabelColour = new Color(1f, 1f, 1f, 0.3f);

    public UILabel nameLabel;
    public UILabel levelLabel;
    public Component eliteMarker;
    public UILabel statRangeLabel;
    public UILabel growthLabel;
    public UISprite portrait;
    public UIProgressSlider predictedBar;
    public UIProgressSlider currentBar;
    // The start button: its own widget is the tint, the widget of its child (the label) the second
    // one; its first behaviour other than a widget is the button.
    public Component startButton;
    public GameObject encounterMarker;
    public GameObject previousButton;
    public GameObject nextButton;
    public UILabel addLabel;
    // How many foes the fight holds, of how many it may: each add shows there.
    public UILabel countLabel;

    private List<Character> candidates = new List<Character>();
    private int index;
    private Color startButtonColor = Color.white;
    private bool uniqueAdded;
    private static System.Comparison<Character> s_ByLevel;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static FightController Fight
    {
        get { return FightController.instance; }
    }

    public List<Character> Candidates
    {
        get { return candidates; }
    }

    public int Index
    {
        get { return index; }
    }

    private static Dictionary<int, Character> Opponents
    {
        get { return Hub != null ? Hub.opponents : new Dictionary<int, Character>(); }
    }

    public static int Limit()
    {
        return PanelController.HasActiveGoodieB() ? EncounterBonusLimit : EncounterLimit;
    }

    private UIWidget[] StartWidgets()
    {
        return startButton != null ? startButton.GetComponentsInChildren<UIWidget>(true) : new UIWidget[0];
    }

    private static Behaviour ButtonBehaviour(GameObject holder)
    {
        if (holder == null)
            return null;
        foreach (Behaviour behaviour in holder.GetComponents<Behaviour>())
            if (!(behaviour is UIWidget) && !(behaviour is UIProgressSlider))
                return behaviour;
        return null;
    }

    private void Awake()
    {
        UIWidget[] widgets = StartWidgets();
        if (widgets.Length > 0)
            startButtonColor = widgets[0].GetColor();
    }

    private void OnEnable()
    {
        uniqueAdded = false;
        GameHub hub = Hub;
        ContentRegistry registry = ContentRegistry.instance;
        Place place = hub != null && registry != null ? registry.FindByName(hub.currentPlaceName) : null;
        candidates = place != null ? place.GetEnemies() : new List<Character>();
        if (s_ByLevel == null)
            s_ByLevel = (a, b) => a.level.CompareTo(b.level);
        candidates.Sort(s_ByLevel);
        if (candidates.Count == 0)
        {
            Cancel();
            return;
        }
        index = 0;
        Quest quest = hub.activeQuest;
        Character target = quest != null ? quest.GetTargetFighter() : null;
        if (target != null && candidates.Contains(target))
            index = candidates.FindIndex(c => c.name == target.name);
        if (candidates.Count == 1)
        {
            if (previousButton != null)
                previousButton.SetActiveRecursively(false);
            if (nextButton != null)
                nextButton.SetActiveRecursively(false);
        }
        ShowCandidate();
    }

    public void Refresh(bool reset)
    {
        if (reset)
            uniqueAdded = false;
        ShowCandidate();
    }

    private void Page(int step)
    {
        if (candidates.Count == 0)
            return;
        index = Mathf.RoundToInt(Mathf.Repeat(index + step, candidates.Count));
        ShowCandidate();
    }

    public void NextCandidate()
    {
        Page(1);
    }

    public void PreviousCandidate()
    {
        Page(-1);
    }

    // The meter's two ratios for the present opponents and the character in view added: S over the
    // range 2P, and T likewise. A party of strength 0 has no range: both bars are empty.
    public static void MeterRatios(int partyStrength, IEnumerable<Character> opponents, Character inView, out float current, out float predicted)
    {
        current = 0f;
        predicted = 0f;
        double m = 2.0 * partyStrength;
        int s = 0;
        int n = 0;
        foreach (Character e in opponents)
        {
            if (e == null)
                continue;
            int level = e.GetLevel();
            n += 1;
            s += level + Mathf.FloorToInt((float)(level * (double)PositionWeight * n));
            if (e.isElite)
                s += (int)(float)(level * (double)EliteExtraWeight);
        }
        if (m <= 0.0)
            return;
        double v = s == 0 ? 0.0 : System.Math.Min(System.Math.Max(s, 0.0), m);
        current = Mathf.Clamp01((float)(v / m));
        if (inView == null)
            return;
        int viewLevel = inView.GetLevel();
        int t = s + (int)(float)(viewLevel * (double)(inView.isElite ? EliteWeight : 1.0f)) + Mathf.FloorToInt((float)(viewLevel * (double)PositionWeight * (n + 1)));
        predicted = Mathf.Clamp01((float)(System.Math.Min(System.Math.Max(t, 0.0), m) / m));
    }

    // The current bar's tint for a difficulty ratio: green to yellow up to 0.5, yellow to red above.
    public static Color MeterTint(float r)
    {
        Color yellow = new Color(1f, 0.92156863f, 0.015686275f, 1f);
        if (r > 0.5f)
            return Color.Lerp(yellow, HardColour, (r - 0.5f) / 0.5f);
        return Color.Lerp(Color.green, yellow, r / 0.5f);
    }

    public static int PartyStrength()
    {
        int p = 0;
        if (Hub != null)
            foreach (Character member in Hub.party.Values)
                if (member != null)
                    p += member.level;
        return p;
    }

    private void StartMeterTween(UIProgressSlider bar, float to, string callback)
    {
        if (bar == null)
            return;
        TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(TweenConstants.FromValue, bar.GetValue(), TweenConstants.ToValue, to,
                                                                      TweenConstants.Duration, MeterSeconds, TweenConstants.UpdateCallback, callback,
                                                                      TweenConstants.Easing, MeterEase));
    }

    private void UpdateMeter()
    {
        float r, r2;
        MeterRatios(PartyStrength(), Opponents.Values, candidates[index], out r, out r2);
        StartMeterTween(currentBar, r, ScreenTexts.EncounterCurrentBarMethod);
        UISprite tint = currentBar != null && currentBar.barForeground != null ? currentBar.barForeground.GetComponent<UISprite>() : null;
        if (tint != null)
            tint.SetColor(MeterTint(r));
        StartMeterTween(predictedBar, r2, ScreenTexts.EncounterPredictedBarMethod);
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text);
    }

    private void ShowCandidate()
    {
        if (candidates.Count == 0)
            return;
        Character c = candidates[index];
        int level = c.GetLevel();
        UpdateMeter();
        SetText(nameLabel, c.GetDisplayName());
        SetText(levelLabel, GameUtil.FormatLevel(level));
        if (eliteMarker != null)
            eliteMarker.gameObject.SetActiveRecursively(c.isElite);
        CharacterClass characterClass = c.characterClass;
        if (characterClass != null)
        {
            SetText(growthLabel, characterClass.GetBaseHealth(level, c.isBoss, true).ToString(CultureInfo.InvariantCulture));
            int b = characterClass.GetBaseAttack(level, c.isBoss, true);
            SetText(statRangeLabel, Mathf.Max(b * LowEndFactor, 1f).ToString(ScreenTexts.NumberFormat, CultureInfo.InvariantCulture) + ScreenTexts.RangeSeparator +
                                        (b * HighEndFactor).ToString(ScreenTexts.NumberFormat, CultureInfo.InvariantCulture));
        }
        ShowPortrait(c);
        ShowAddButton(c);
        ShowStartButton();
        bool any = Opponents.Count > 0;
        if (encounterMarker != null && encounterMarker.activeSelf != any)
            encounterMarker.SetActiveRecursively(any);
        SetText(countLabel, Opponents.Count.ToString(CultureInfo.InvariantCulture) + ScreenTexts.EncounterCountSeparator +
                                Limit().ToString(CultureInfo.InvariantCulture));
    }

    private void ShowPortrait(Character c)
    {
        if (portrait == null)
            return;
        Transform picture = c.transform.Find(GameConstants.PictureChildName);
        UISprite source = picture != null ? picture.GetComponent<UISprite>() : null;
        if (source != null)
            portrait.SetAtlas(source.GetAtlas());
        portrait.SetSpriteName(c.spritePrefix + ScreenTexts.PortraitSuffix);
        portrait.MakePixelPerfect();
        portrait.transform.localScale = portrait.transform.localScale * PortraitScale;
    }

    private void ShowAddButton(Character c)
    {
        if (addLabel == null)
            return;
        Transform parent = addLabel.transform.parent;
        GameObject holder = parent != null ? parent.gameObject : null;
        Behaviour button = ButtonBehaviour(holder);
        UIWidget background = holder != null ? holder.GetComponent<UIWidget>() : null;
        bool greyed = c.isUnique && uniqueAdded;
        if (button != null)
            button.enabled = !greyed;
        if (background != null)
            background.SetColor(greyed ? GreyedColour : Color.black);
        addLabel.SetColor(greyed ? GreyedLabelColour : Color.white);
    }

    private bool CanStart()
    {
        return Opponents.Count > 0 && Hub != null && Hub.CountLivingPartyMembers() > 0;
    }

    private void ShowStartButton()
    {
        UIWidget[] widgets = StartWidgets();
        bool usable = CanStart();
        if (widgets.Length > 0)
            widgets[0].SetColor(usable ? startButtonColor : Color.white);
        if (widgets.Length > 1)
            widgets[1].SetColor(usable ? Color.black : GreyedColour);
        Behaviour button = startButton != null ? ButtonBehaviour(startButton.gameObject) : null;
        if (button != null)
            button.enabled = usable;
    }

    public void AddCandidate()
    {
        if (candidates.Count == 0)
            return;
        Character c = candidates[index];
        if (c.isUnique)
        {
            if (uniqueAdded)
                return;
            if (Opponents.Count < Limit())
                uniqueAdded = true;
        }
        if (Fight != null)
            Fight.AddOpponentAtFreeSlot(c);
        ShowCandidate();
    }

    public void StartEncounter()
    {
        if (!CanStart())
            return;
        ChatFeed.ShowLine(currentBar != null && currentBar.GetValue() <= EasyThreshold ? EasyChatCategory : HardChatCategory, 1.0f);
        if (Fight != null)
            Fight.StartFight();
        gameObject.SetActiveRecursively(false);
    }

    public void CancelIfAllowed()
    {
        PanelController panels = PanelController.instance;
        if (panels == null || !panels.combatBusy)
            Cancel();
    }

    public void Cancel()
    {
        if (Fight != null)
            Fight.ClearOpponents();
        if (gameObject.activeSelf)
            gameObject.SetActiveRecursively(false);
    }

    public void SetCurrentBar(float value)
    {
        if (currentBar != null)
            currentBar.SetValue(value);
    }

    public void SetPredictedBar(float value)
    {
        if (predictedBar != null)
            predictedBar.SetValue(value);
    }
}

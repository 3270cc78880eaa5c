using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The heads-up display of the party and of a fight's foes: five party slots and eight foe slots
// (the row of seven and one large slot, entry 7, for a lone elite foe). Every frame it mirrors the
// model into them: visibility, level, health, energy and experience bars, the down and unviewed
// markers and the frame colour. It reads the model only and handles no input.
//
// The model's names: a member's unviewed flag is `levelledUp`, its highlight flag `acting` (the
// action coroutine runs), its down flag `dead`.
//
// Objects are switched only when their own active flag differs from the wanted one, except the foe
// slots' unconditional hiding; child look-ups by name happen once, in Start.
public class CharacterBarsScreen : MonoBehaviour
{
    public const int PartySlotCount = 5;
    public const int FoeRowSlotCount = 7;
    public const int BossSlot = 7;
    public const int FoeSlotCount = 8;
    public const float ExperienceHideSeconds = 2.0f;
    public static readonly Color DownFrameColour = new Color(0.7f, 0.7f, 0.7f, 1f);
    public static readonly Color HighlightFrameColour = new Color(1f, 0.9254902f, 0.35686275f, 1f);

    // Indexed by slot number: party slots 0 to 4, foe slots 0 to 7.
    public List<GameObject> partySlotRoots = new List<GameObject>();
    public List<GameObject> expContainers = new List<GameObject>();
    public List<GameObject> foeSlots = new List<GameObject>();

    private List<UIWidget> frameWidgets;
    private List<UILabel> levelLabels;
    private List<UIProgressSlider> healthBars;
    private List<UIProgressSlider> energyBars;
    private List<GameObject> downMarkers;
    private List<GameObject> unviewedMarkers;
    private List<UIProgressSlider> expBars;
    private List<UIProgressSlider> foeHealthBars;
    private List<UIProgressSlider> foeSecondBars;
    private List<UISprite> foeFrames;
    private int partySlots;
    private int foeSlotCount;

    private static System.Action<GameObject> s_HideSlot;

    // Hides the object it is given, children and all.
    public static System.Action<GameObject> HideSlot
    {
        get
        {
            if (s_HideSlot == null)
                s_HideSlot = slot =>
                {
                    if (slot != null)
                        slot.SetActiveRecursively(false);
                };
            return s_HideSlot;
        }
    }

    private static bool FightRunning
    {
        get { return PanelController.instance != null && PanelController.instance.fightRunning; }
    }

    // The foes' row is up: a fight runs and its interface is shown (the fight hides it when the
    // fighting is over, before the results or the game-over window).
    private static bool FoesShown
    {
        get
        {
            if (!FightRunning)
                return false;
            GameObject row = SceneObjectRegistry.Lookup(ServiceTexts.FightInterfaceObject);
            return row == null || row.activeSelf;
        }
    }

    // A direct child of the slot by name; a missing one is logged with the slot.
    private GameObject ChildObject(GameObject root, string childName, int slot)
    {
        Transform child = root != null ? root.transform.Find(childName) : null;
        if (child == null)
            Debug.LogError(ScreenTexts.BarsMissingPart + childName + ScreenTexts.BarsInSlot + slot.ToString(CultureInfo.InvariantCulture) + " (" + name + ")");
        return child != null ? child.gameObject : null;
    }

    private T ChildComponent<T>(GameObject root, string childName, int slot) where T : Component
    {
        GameObject child = ChildObject(root, childName, slot);
        T found = child != null ? child.GetComponent<T>() : null;
        if (child != null && found == null)
            Debug.LogError(ScreenTexts.BarsMissingPart + typeof(T).Name + " on " + childName + ScreenTexts.BarsInSlot + slot.ToString(CultureInfo.InvariantCulture) + " (" + name + ")");
        return found;
    }

    private void Start()
    {
        frameWidgets = new List<UIWidget>();
        levelLabels = new List<UILabel>();
        healthBars = new List<UIProgressSlider>();
        energyBars = new List<UIProgressSlider>();
        downMarkers = new List<GameObject>();
        unviewedMarkers = new List<GameObject>();
        for (int u = 0; u < partySlotRoots.Count; ++u)
        {
            GameObject root = partySlotRoots[u];
            frameWidgets.Add(ChildComponent<UIWidget>(root, ScreenTexts.BarsFrameChild, u));
            levelLabels.Add(root != null ? root.GetComponent<UILabel>() : null);
            healthBars.Add(ChildComponent<UIProgressSlider>(root, ScreenTexts.BarsHealthChild, u));
            energyBars.Add(ChildComponent<UIProgressSlider>(root, ScreenTexts.BarsEnergyChild, u));
            downMarkers.Add(ChildObject(root, ScreenTexts.BarsDownMarkerChild, u));
            unviewedMarkers.Add(ChildObject(root, ScreenTexts.BarsUnviewedMarkerChild, u));
        }
        expBars = new List<UIProgressSlider>();
        foreach (GameObject container in expContainers)
        {
            expBars.Add(container != null ? container.GetComponent<UIProgressSlider>() : null);
            if (container != null)
                container.SetActiveRecursively(false);
        }
        foeHealthBars = new List<UIProgressSlider>();
        foeSecondBars = new List<UIProgressSlider>();
        foeFrames = new List<UISprite>();
        for (int j = 0; j < foeSlots.Count; ++j)
        {
            GameObject slot = foeSlots[j];
            foeHealthBars.Add(ChildComponent<UIProgressSlider>(slot, ScreenTexts.BarsHealthChild, j));
            foeSecondBars.Add(ChildComponent<UIProgressSlider>(slot, ScreenTexts.BarsSecondBarChild, j));
            foeFrames.Add(slot != null ? slot.GetComponent<UISprite>() : null);
        }
        partySlots = Mathf.Min(partySlotRoots.Count, PartySlotCount);
        foeSlotCount = Mathf.Min(foeSlots.Count, FoeSlotCount);
        if (partySlotRoots.Count < PartySlotCount || foeSlots.Count < FoeSlotCount)
            Debug.LogError(ScreenTexts.BarsTooFewSlots + partySlotRoots.Count.ToString(CultureInfo.InvariantCulture) + " + " + foeSlots.Count.ToString(CultureInfo.InvariantCulture) + " (" + name + ")");
    }

    private static void Show(GameObject target, bool shown)
    {
        if (target != null && target.activeSelf != shown)
            target.SetActiveRecursively(shown);
    }

    private static void ShowAlways(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActiveRecursively(shown);
    }

    private static GameObject ObjectOf(Component component)
    {
        return component != null ? component.gameObject : null;
    }

    private static bool IsShown(GameObject target)
    {
        return target != null && target.activeSelf;
    }

    // A value over its maximum as a bar's fill; a maximum of 0 or less gives an empty bar.
    public static float Ratio(int value, int maximum)
    {
        if (maximum <= 0)
            return 0f;
        return (float)value / (float)maximum;
    }

    private static void SetBar(UIProgressSlider bar, float value)
    {
        if (bar == null)
            return;
        bar.SetValue(value);
        bar.Refresh();
    }

    private static void SetFrame(UIWidget frame, Color colour)
    {
        if (frame != null)
            frame.SetColor(colour);
    }

    private void Update()
    {
        GameHub hub = GameHub.instance;
        if (hub == null || frameWidgets == null)
            return;
        for (int u = 0; u < partySlots; ++u)
            UpdatePartySlot(hub, u);
        UpdateFoes(hub);
    }

    private void UpdatePartySlot(GameHub hub, int u)
    {
        Character m;
        if (!hub.party.TryGetValue(u, out m) || m == null)
        {
            Show(partySlotRoots[u], false);
            return;
        }
        Show(partySlotRoots[u], true);
        GameObject down = downMarkers[u];
        GameObject health = ObjectOf(healthBars[u]);
        GameObject energy = ObjectOf(energyBars[u]);
        if (m.dead)
        {
            if (!IsShown(down) || IsShown(health))
            {
                Show(down, true);
                Show(health, false);
                Show(energy, false);
                Show(unviewedMarkers[u], false);
                SetFrame(frameWidgets[u], DownFrameColour);
            }
        }
        else if (IsShown(down))
        {
            Show(down, false);
            Show(health, true);
            Show(energy, true);
            SetFrame(frameWidgets[u], Color.white);
        }
        if (m.revived && !IsShown(down))
            Show(down, true);
        if (levelLabels[u] != null)
            levelLabels[u].SetText(GameUtil.FormatLevel(m.level));
        if (m.dead)
            return;
        Show(unviewedMarkers[u], m.levelledUp);
        SetFrame(frameWidgets[u], m.acting ? HighlightFrameColour : Color.white);
        SetBar(healthBars[u], Ratio(m.displayedHealth, m.GetMaxHealth()));
        SetBar(energyBars[u], Ratio(m.displayedEnergy, m.GetMaxEnergy()));
        GameObject container = u < expContainers.Count ? expContainers[u] : null;
        if (m.displayedExperience != m.experience)
        {
            Show(container, true);
            UIProgressSlider bar = expBars[u];
            if (bar != null)
                bar.SetValue(Mathf.Min(Ratio(m.displayedExperience, Character.ExperienceForNextLevel(m.level)), 1f));
        }
        else if (IsShown(container))
        {
            StartCoroutine(HideExperienceRoutine());
        }
    }

    public IEnumerator HideExperienceRoutine()
    {
        yield return new WaitForSeconds(ExperienceHideSeconds);
        foreach (GameObject container in expContainers)
            if (container != null)
                container.SetActiveRecursively(false);
    }

    private static Character FoeAt(GameHub hub, int slot)
    {
        Character foe;
        return hub.opponents.TryGetValue(slot, out foe) ? foe : null;
    }

    private void UpdateFoes(GameHub hub)
    {
        if (!FoesShown)
        {
            System.Action<GameObject> hide = HideSlot;
            foreach (GameObject slot in foeSlots)
                hide(slot);
            return;
        }
        if (foeSlotCount < FoeSlotCount)
            return;
        Character lead = FoeAt(hub, 0);
        if (lead != null && lead.isElite && FoeAt(hub, 1) == null && FoeAt(hub, 2) == null)
        {
            for (int j = 0; j < FoeRowSlotCount; ++j)
                Show(foeSlots[j], false);
            GameObject boss = foeSlots[BossSlot];
            if (!lead.dead && !IsShown(boss))
                Show(boss, true);
            else if (lead.displayedHealth <= 0 && IsShown(boss))
                Show(boss, false);
            int max = lead.GetMaxHealth();
            SetBar(foeHealthBars[BossSlot], Ratio(lead.displayedHealth, max));
            SetBar(foeSecondBars[BossSlot], Ratio(lead.health, max));
            for (int i = 3; i < FoeRowSlotCount; ++i)
                UpdateFoeSlot(hub, i);
        }
        else
        {
            for (int i = 0; i < FoeRowSlotCount; ++i)
                UpdateFoeSlot(hub, i);
            Show(foeSlots[BossSlot], false);
        }
        for (int j = 0; j < FoeRowSlotCount; ++j)
        {
            Character foe = FoeAt(hub, j);
            if (foe != null && !foe.isElite && IsShown(foeSlots[j]) && foeFrames[j] != null)
                foeFrames[j].SetSpriteName(foe.acting ? ScreenTexts.FoeFrameMarkedSprite : ScreenTexts.FoeFrameSprite);
        }
    }

    private void UpdateFoeSlot(GameHub hub, int i)
    {
        GameObject slot = foeSlots[i];
        Character foe = FoeAt(hub, i);
        if (foe == null || foe.displayedHealth <= 0)
        {
            ShowAlways(slot, false);
            return;
        }
        if (!IsShown(slot))
        {
            Show(slot, true);
            if (foeFrames[i] != null)
                foeFrames[i].SetSpriteName(foe.isElite ? ScreenTexts.FoeFrameMarkedSprite : ScreenTexts.FoeFrameSprite);
        }
        int max = foe.GetMaxHealth();
        SetBar(foeHealthBars[i], Ratio(foe.displayedHealth, max));
        SetBar(foeSecondBars[i], Ratio(foe.health, max));
    }
}

// The game scripts' toolbox: popups, floating texts, number formats, input and screen
// conversions, slot arithmetic over the party and the opponents of a fight, party sums and the
// timed title banner. As a scene behaviour it shows the day countdown on its label.
//
// Popups and floating texts are copies of prefabs placed under the interface root (the scene
// object registry's object). Prefabs are kept inactive so that they stay out of the scene; each
// copy is activated once it is filled.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;
using Object = VezerEngine.Object;

[AddedAtRunTime]
public class GameUtil : MonoBehaviour
{
    public const int PartySlots = 5;
    public const int OpponentSlots = 7;
    public const string AmountFormat = "#,##0";
    public const string LargeDecimalFormat = "#,##0.00";
    public const string SmallDecimalFormat = "0.00";
    public const string CreatedObjectName = "Created";
    public const string BannerObject = "TitleBanner";
    public const float BannerSeconds = 3.3f;
    public const string FloatingTextPrefab = "FloatingText";
    public const string MissingPopupPrefabError = "GameUtil: the sound player holds no popup prefab ";
    public const string MissingPopupComponentError = "GameUtil: the popup prefab has no ";
    public const float PopupBaseDepth = 20f;
    public static readonly Vector3 FloatingTextScale = new Vector3(30f, 30f, 0f);
    public static readonly Vector3 FloatingTextMotion = new Vector3(0f, 0.7f, 0f);
    // The countdown's day: 25 March 2013, local time.
    public static readonly DateTime CountdownDay = new DateTime(2013, 3, 25, 0, 0, 0, DateTimeKind.Local);
    public const string CountdownSuffix = " days";
    public const string CountdownArrivalText = "Out now!";
    public static readonly string[] CountdownBadgeSprites = { "badgeSoon", "badgeWeeks", "badgeLater" };
    private static readonly int[] s_FreePartyOrder = { 2, 3, 1, 4, 0 };
    // The opponent row from left to right.
    private static readonly int[] s_OpponentRow = { 6, 4, 2, 0, 1, 3, 5 };

    public UILabel countdownLabel;
    public UISprite countdownBadge;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    // --- The day countdown ---

    public void Awake()
    {
        countdownLabel = GetComponent<UILabel>();
    }

    public void Start()
    {
        RefreshCountdown(DateTime.Now);
    }

    // The whole days left until the countdown's day (negative once it has passed) on the label,
    // and the badge for that distance; the arrival text from the day itself.
    public void RefreshCountdown(DateTime now)
    {
        int days = (int)(CountdownDay - now).TotalDays;
        if (countdownLabel != null)
            countdownLabel.SetText(days <= 0 ? CountdownArrivalText : days.ToString(CultureInfo.InvariantCulture) + CountdownSuffix);
        if (countdownBadge != null)
            countdownBadge.SetSpriteName(CountdownBadgeSprites[days <= 21 ? 0 : days <= 42 ? 1 : 2]);
    }

    // --- Popups ---

    // A copy of the prefab under the interface root, nearer the camera than the popups below it
    // (the open count, raised first, sets its depth), with its popup component of type T. Null,
    // logged, without a prefab or a component; the count is then as before.
    private static T OpenPopup<T>(GameObject prefab, string prefabName, ref int openCount) where T : Component
    {
        ++openCount;
        GameObject popup = prefab != null ? Object.Instantiate(prefab) as GameObject : null;
        T component = popup != null ? popup.GetComponent<T>() : null;
        if (component == null)
        {
            --openCount;
            if (popup != null)
                Object.DestroyImmediate(popup);
            Debug.LogError(popup == null ? MissingPopupPrefabError + prefabName : MissingPopupComponentError + typeof(T).Name);
            return null;
        }
        UnderInterfaceRoot(popup.transform);
        popup.transform.localPosition = new Vector3(0f, 0f, -(openCount + PopupBaseDepth));
        popup.transform.localScale = Vector3.one;
        return component;
    }

    private static void UnderInterfaceRoot(Transform copy)
    {
        SceneObjectRegistry root = SceneObjectRegistry.instance;
        if (root != null)
            copy.parent = root.transform;
    }

    private static GameObject Prefab(Func<SoundPlayer, GameObject> field)
    {
        return SoundPlayer.instance != null ? field(SoundPlayer.instance) : null;
    }

    private static NoticePopup OpenNotice(GameObject prefab, string prefabName, string title, string text)
    {
        NoticePopup notice = OpenPopup<NoticePopup>(prefab, prefabName, ref NoticePopup.openCount);
        if (notice == null)
            return null;
        notice.titleText = title;
        notice.bodyText = text;
        return notice;
    }

    private static GameObject Shown(Component popup)
    {
        if (popup == null)
            return null;
        popup.gameObject.SetActive(true);
        return popup.gameObject;
    }

    public static void ShowNotice(string title, string text)
    {
        Shown(OpenNotice(Prefab(p => p.noticePrefab), "noticePrefab", title, text));
    }

    // A notice without its button, for a wait the caller ends by destroying the returned object
    // (null when no notice could be made).
    public static GameObject ShowNoticeNoButton(string title, string text)
    {
        NoticePopup notice = OpenNotice(Prefab(p => p.noticePrefab), "noticePrefab", title, text);
        if (notice != null && notice.buttonObject != null)
            notice.buttonObject.SetActive(false);
        return Shown(notice);
    }

    public static void ShowNoticeWithSprite(string title, string text, string spriteName)
    {
        NoticePopup notice = OpenNotice(Prefab(p => p.spriteNoticePrefab), "spriteNoticePrefab", title, text);
        if (notice != null)
            notice.spriteName = spriteName;
        Shown(notice);
    }

    public static void ShowNoticeShort(string title, string text)
    {
        Shown(OpenNotice(Prefab(p => p.shortNoticePrefab), "shortNoticePrefab", title, text));
    }

    public static void ShowConfirmPopup(string title, string text, GameObject target, string confirmMessage, string cancelMessage)
    {
        ConfirmPopup popup = OpenPopup<ConfirmPopup>(Prefab(p => p.confirmPopupPrefab), "confirmPopupPrefab", ref ConfirmPopup.openCount);
        if (popup == null)
            return;
        popup.titleText = title;
        popup.bodyText = text;
        popup.target = target;
        popup.confirmMessage = confirmMessage;
        popup.cancelMessage = cancelMessage;
        Shown(popup);
    }

    // --- Floating texts ---

    // A label under the interface root at the world position (a little nearer the camera) that
    // fades out while it moves by the motion; a clear colour keeps the prefab's. Null (logged by
    // the prefab loader) without the prefab.
    public static GameObject ShowFloatingText(string text, Vector3 position, Vector3 motion, Color colour)
    {
        Object prefab = SoundPlayer.LoadPrefab(FloatingTextPrefab);
        GameObject copy = prefab != null ? Object.Instantiate(prefab) as GameObject : null;
        if (copy == null)
            return null;
        UnderInterfaceRoot(copy.transform);
        FadeAndDestroy fade = copy.GetComponent<FadeAndDestroy>();
        if (fade != null)
            fade.motion = motion;
        UILabel label = copy.GetComponent<UILabel>();
        if (label != null)
            label.SetText(text);
        copy.transform.localScale = FloatingTextScale;
        copy.transform.position = position + new Vector3(0f, 0f, -1f);
        if (colour != Color.clear && label != null)
            label.SetColor(colour);
        copy.SetActive(true);
        return copy;
    }

    public static GameObject ShowFloatingTextAt(string text, Vector3 position)
    {
        return ShowFloatingText(text, position, FloatingTextMotion, Color.clear);
    }

    // --- Formats and input ---

    // A level as the screens show it: the level prefix of the player's language, a space and the
    // number ("Lv 3").
    public static string FormatLevel(int level)
    {
        return LanguageTables.GetText(ScreenTexts.LevelPrefixKey, ScreenTexts.InterfaceTable) + ScreenTexts.LevelNumberSeparator +
               level.ToString(CultureInfo.InvariantCulture);
    }

    public static string FormatAmount(int value)
    {
        if (value < 1000)
            return value.ToString(CultureInfo.InvariantCulture);
        return value.ToString(AmountFormat, CultureInfo.InvariantCulture);
    }

    public static string FormatDecimal(float value)
    {
        return value.ToString(value > 999f ? LargeDecimalFormat : SmallDecimalFormat, CultureInfo.InvariantCulture);
    }

    // The frame's scroll: the touches' vertical movement and the scroll axis.
    public static float ReadAxisInput()
    {
        // The touches one by one: the array of them all would be made anew every call (each hero
        // reads this every frame).
        double sum = 0.0;
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
            sum += (double)Input.GetTouch(i).deltaPosition.y * (double)0.0001f;
        return (float)(sum - (double)Input.GetAxis(GameConstants.ScrollAxisName) * (double)0.05f);
    }

    public static Rect ScreenRect(float x, float y, float width, float height)
    {
        return new Rect(Screen.width * x, Screen.height * y, Screen.width * width, Screen.height * height);
    }

    public static int LevelCost(int level)
    {
        return level * level * 30 + 30;
    }

    public static float FifthOf(int n)
    {
        return 0.2f * n;
    }

    public static string TextOrFallback(string key, string fallback)
    {
        string text = LanguageTables.GetTextFromDefault(key);
        return string.IsNullOrEmpty(text) || text.Contains(LanguageTables.MissingKeyPrefix) ? fallback : text;
    }

    public static string DefaultText(string key)
    {
        return LanguageTables.GetTextFromDefault(key);
    }

    public static GameObject CreateObjectWithComponent(System.Type type)
    {
        var created = new GameObject(CreatedObjectName);
        created.AddComponent(type);
        return created;
    }

    // --- Slots ---

    // The slot beside the slot in the opponent row 6 4 2 0 1 3 5; -1 past either end or for a
    // slot outside the row.
    public static int NeighbourSlot(int slot, bool leftward)
    {
        int position = System.Array.IndexOf(s_OpponentRow, slot);
        if (position < 0)
            return -1;
        position += leftward ? -1 : 1;
        return position >= 0 && position < s_OpponentRow.Length ? s_OpponentRow[position] : -1;
    }

    // The slot's place in the row as fractions of the view.
    public static Vector2 SlotLayoutPosition(int slot)
    {
        float x = slot % 2 == 0 ? 0.3f - 0.12f * (slot / 2) : 0.3f + 0.12f * ((slot + 1) / 2);
        float y = slot == 1 || slot == 2 || slot == 5 || slot == 6 ? 0.16f : 0.1f;
        return new Vector2(x, y);
    }

    private static int Step(int slot, bool forward, int count)
    {
        return Mathf.RoundToInt(Mathf.Repeat((float)(slot + (forward ? 1 : -1)), (float)count));
    }

    // The next occupied party slot after the slot, cyclic; the start slot itself only after a
    // full cycle; -1 when the party is empty.
    public static int NextPartySlot(int slot, bool forward)
    {
        if (Hub == null)
            return -1;
        int i = slot;
        for (int tries = 0; tries < PartySlots; ++tries)
        {
            i = Step(i, forward, PartySlots);
            if (Hub.party.ContainsKey(i))
                return i;
        }
        return -1;
    }

    public static int FirstFreePartySlot()
    {
        foreach (int slot in s_FreePartyOrder)
            if (Hub == null || !Hub.party.ContainsKey(slot))
                return slot;
        return -1;
    }

    public static int FirstFreeOpponentSlot()
    {
        for (int i = 0; i < OpponentSlots; ++i)
            if (Hub == null || !Hub.opponents.ContainsKey(i))
                return i;
        return 0;
    }

    // The next opponent slot after the slot whose opponent is neither defeated nor done; -1 when
    // there is none.
    public static int NextReadyOpponentSlot(int slot, bool forward)
    {
        if (Hub == null)
            return -1;
        int i = slot;
        for (int tries = 0; tries < OpponentSlots; ++tries)
        {
            i = Step(i, forward, OpponentSlots);
            Character opponent;
            if (Hub.opponents.TryGetValue(i, out opponent) && opponent != null && !opponent.dead && !opponent.hidden)
                return i;
        }
        return -1;
    }

    // --- Party sums ---

    public static float ShareOfPartyStat(int value, bool include)
    {
        int total = include ? value : 0;
        if (Hub != null)
            foreach (Character member in Hub.party.Values)
                if (member != null)
                    total += member.GetThreat();
        return (float)((double)value / Mathf.Max(total, value));
    }

    public static int PartyBonusTotal()
    {
        int total = 0;
        if (Hub == null)
            return total;
        foreach (Character member in Hub.party.Values)
            if (member != null)
                total += member.GetFleeBonus();
        return total + Hub.totals.fleeBonus;
    }

    // Shows the dice roll panel with the roll, its target and the bonus, and waits 3.3 seconds (the
    // panel pops out on its own). A missing panel is logged.
    public static IEnumerator ShowTitleBanner(int value, int target, int bonus)
    {
        GameObject banner = SceneObjectRegistry.Lookup(BannerObject);
        if (banner == null)
        {
            Debug.LogError("GameUtil: no " + BannerObject + " is registered for the title banner");
            yield break;
        }
        banner.SetActiveRecursively(true);
        DiceRollPanel panel = banner.GetComponent<DiceRollPanel>();
        if (panel != null)
            panel.ShowRoll(value, target, bonus);
        else
            Debug.LogError("GameUtil: " + BannerObject + " has no DiceRollPanel");
        yield return new WaitForSeconds(BannerSeconds);
    }
}

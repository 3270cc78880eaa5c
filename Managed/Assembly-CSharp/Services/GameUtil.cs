// The game scripts' toolbox: popups, floating texts, number formats, input and screen
// conversions, slot arithmetic over the party and the opponents of a fight, party sums and the
// timed title banner.
//
// The popups and floating texts are still drawn by nothing: each goes to the popup or the floating
// text output (see Neighbours/README.md) until the widget toolkit's labels and sprites are there.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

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
    private static readonly int[] s_FreePartyOrder = { 2, 3, 1, 4, 0 };
    // The opponent row from left to right.
    private static readonly int[] s_OpponentRow = { 6, 4, 2, 0, 1, 3, 5 };

    // One line per popup shown: "Notice <title>: <text>", "NoticeNoButton <title>: <text>",
    // "SpriteNotice <title>: <text> <sprite>", "ShortNotice <title>: <text>", "Confirm <title>: <text>".
    public static IStandInOutput popupOutput;
    public static IFloatingTextOutput floatingTextOutput;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    // --- Popups ---

    private static void ShowPopup(string line)
    {
        if (popupOutput != null)
            popupOutput.Write(line);
    }

    // The open two-choice popup, until a choice is sent.
    private static GameObject s_ChoiceTarget;
    private static string s_ConfirmMessage;
    private static string s_CancelMessage;

    public static void ShowNotice(string title, string text)
    {
        ++NoticePopup.openCount;
        ShowPopup("Notice " + title + ": " + text);
    }

    public static GameObject ShowNoticeNoButton(string title, string text)
    {
        ++NoticePopup.openCount;
        ShowPopup("NoticeNoButton " + title + ": " + text);
        return new GameObject(NoticePopup.NoButtonObjectName);
    }

    public static void ShowNoticeWithSprite(string title, string text, string spriteName)
    {
        ++NoticePopup.openCount;
        ShowPopup("SpriteNotice " + title + ": " + text + " " + spriteName);
    }

    public static void ShowNoticeShort(string title, string text)
    {
        ++NoticePopup.openCount;
        ShowPopup("ShortNotice " + title + ": " + text);
    }

    public static void ShowConfirmPopup(string title, string text, GameObject target, string confirmMessage, string cancelMessage)
    {
        ShowPopup("Confirm " + title + ": " + text);
        s_ChoiceTarget = target;
        s_ConfirmMessage = confirmMessage;
        s_CancelMessage = cancelMessage;
    }

    // The player closes every open notice.
    public static void CloseNotices()
    {
        NoticePopup.openCount = 0;
    }

    public static bool HasOpenChoice
    {
        get { return s_ChoiceTarget != null; }
    }

    // The player's answer to the open two-choice popup: its confirm or cancel message goes to the
    // target. False when none is open.
    public static bool Choose(bool confirm)
    {
        GameObject target = s_ChoiceTarget;
        if (target == null)
            return false;
        string message = confirm ? s_ConfirmMessage : s_CancelMessage;
        s_ChoiceTarget = null;
        if (!string.IsNullOrEmpty(message))
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        return true;
    }

    // Floating texts, one line each: the text, then " <colour>" unless the prefab's colour (clear)
    // is kept.
    public static void ShowFloatingText(string text, Vector3 position, Vector3 motion, Color colour)
    {
        string line = text;
        if (colour != Color.clear)
            line += " " + colour.ToString();
        if (floatingTextOutput != null)
            floatingTextOutput.Show(line, position);
    }

    public static void ShowFloatingTextAt(string text, Vector3 position)
    {
        ShowFloatingText(text, position, new Vector3(0f, 0.7f, 0f), Color.clear);
    }

    // --- Formats and input ---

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
        double sum = 0.0;
        foreach (Touch touch in Input.touches)
            sum += (double)touch.deltaPosition.y * (double)0.0001f;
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

    // Shows the banner with its three values for 3.3 seconds (it stays up afterwards). A missing
    // banner is logged.
    public static IEnumerator ShowTitleBanner(int value, int target, int bonus)
    {
        GameObject banner = SceneObjectRegistry.Lookup(BannerObject);
        if (banner == null)
        {
            Debug.LogError("GameUtil: no " + BannerObject + " is registered for the title banner");
            yield break;
        }
        banner.SetActiveRecursively(true);
        TitleLabelScreen screen = banner.GetComponent<TitleLabelScreen>();
        if (screen != null)
            screen.Show(value, target, bonus);
        yield return new WaitForSeconds(BannerSeconds);
    }
}

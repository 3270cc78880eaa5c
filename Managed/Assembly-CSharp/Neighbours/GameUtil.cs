// Stand-in for the game's helpers (game services and managers). The popups are not drawn yet: each
// goes to the popup output, and a wait notice is a bare game object that its caller destroys. The
// timed popup keeps its receiver and messages so that a choice can be sent to it.
using System.Collections.Generic;
using VezerEngine;

public static class GameUtil
{
    // One line per popup shown: "Notice <title>: <text>", "WaitNotice <title>: <text>",
    // "TimedPopup <title>: <text>".
    public static IStandInOutput popupOutput;
    public static IFloatingTextOutput floatingTextOutput;
    // One line per dice animation: "<value> <target> <bonus>".
    public static IStandInOutput diceOutput;

    private static void ShowPopup(string line)
    {
        if (popupOutput != null)
            popupOutput.Write(line);
    }

    // The open timed popup, until a choice is sent.
    private static GameObject s_ChoiceReceiver;
    private static string s_FirstMessage;
    private static string s_SecondMessage;

    public const string WaitNoticeObjectName = "WaitNotice";

    public static void ShowNotice(string title, string text)
    {
        ShowPopup("Notice " + title + ": " + text);
        ++NoticePopup.openCount;
    }

    // The player closes every open notice.
    public static void CloseNotices()
    {
        NoticePopup.openCount = 0;
    }

    public static GameObject ShowWaitNotice(string title, string text)
    {
        ShowPopup("WaitNotice " + title + ": " + text);
        return new GameObject(WaitNoticeObjectName);
    }

    public static void ShowTimedPopup(string title, string text, GameObject receiver, string firstMessage, string secondMessage)
    {
        ShowPopup("TimedPopup " + title + ": " + text);
        s_ChoiceReceiver = receiver;
        s_FirstMessage = firstMessage;
        s_SecondMessage = secondMessage;
    }

    public static bool HasOpenChoice
    {
        get { return s_ChoiceReceiver != null; }
    }

    // The player's answer to the open timed popup: the first or the second choice's message goes to
    // its receiver. False when no popup is open.
    public static bool Choose(bool first)
    {
        GameObject receiver = s_ChoiceReceiver;
        if (receiver == null)
            return false;
        string message = first ? s_FirstMessage : s_SecondMessage;
        s_ChoiceReceiver = null;
        receiver.SendMessage(message);
        return true;
    }

    // Floating texts, one line each: "<text> <size>", then " <colour>" unless the prefab's colour
    // (clear) is kept.
    public static void ShowFloatingText(string text, Vector3 position, float size, Vector3 drift, Color colour)
    {
        string line = text + " " + size.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
        if (colour != Color.clear)
            line += " " + colour.ToString();
        if (floatingTextOutput != null)
            floatingTextOutput.Show(line, position);
    }

    public static void ShowFloatingTextAt(string text, Vector3 position, float size)
    {
        ShowFloatingText(text, position, size, new Vector3(0f, 0.7f, 0f), Color.clear);
    }

    // threat over the larger of the party's threat total (plus threat when includeSelf) and threat.
    public static float GetThreatShare(int threat, bool includeSelf)
    {
        int total = includeSelf ? threat : 0;
        if (GameHub.instance != null)
            foreach (Character member in GameHub.instance.partyTable.Values)
                if (member != null)
                    total += member.GetThreat();
        return (float)((double)threat / Mathf.Max(total, threat));
    }

    public const int PartySlots = 5;
    public const int EnemySlots = 7;
    private static readonly int[] s_EnemyRow = { 5, 3, 1, 0, 2, 4, 6 };

    // The next party slot after slot (cyclic over the five) that the party table holds; -1 when it
    // holds none, so that no walk can run forever.
    public static int NextPartySlot(int slot, bool forward)
    {
        if (GameHub.instance == null)
            return -1;
        for (int step = 1; step <= PartySlots; ++step)
        {
            int next = Mathf.RoundToInt(Mathf.Repeat((float)(slot + (forward ? step : -step)), (float)PartySlots));
            if (GameHub.instance.partyTable.ContainsKey(next) && GameHub.instance.partyTable[next] != null)
                return next;
        }
        return -1;
    }

    // The next enemy slot after slot (cyclic over the seven) whose enemy is present, living and not
    // hidden; -1 when there is none.
    public static int NextEnemySlot(int slot, bool forward)
    {
        if (GameHub.instance == null)
            return -1;
        for (int step = 1; step <= EnemySlots; ++step)
        {
            int next = Mathf.RoundToInt(Mathf.Repeat((float)(slot + (forward ? step : -step)), (float)EnemySlots));
            Character enemy;
            if (GameHub.instance.enemyTable.TryGetValue(next, out enemy) && enemy != null && !enemy.dead && !enemy.hidden)
                return next;
        }
        return -1;
    }

    // The slot beside slot in the enemy row 5 3 1 0 2 4 6 (right: towards 6); -1 past either end or
    // for a slot outside the row.
    public static int EnemyRowNeighbour(int slot, bool right)
    {
        int position = System.Array.IndexOf(s_EnemyRow, slot);
        if (position < 0)
            return -1;
        position += right ? 1 : -1;
        return position >= 0 && position < s_EnemyRow.Length ? s_EnemyRow[position] : -1;
    }

    // The sum of the party members' flee bonuses.
    public static int GetPartyFleeBonus()
    {
        int total = 0;
        if (GameHub.instance != null)
            foreach (Character member in GameHub.instance.partyTable.Values)
                if (member != null)
                    total += member.GetFleeBonus();
        return total;
    }

    // The dice animation, shown on the dice output; it lasts DiceRollSeconds.
    public const float DiceRollSeconds = 1.5f;

    public static System.Collections.IEnumerator StartDiceRoll(int value, int target, int bonus)
    {
        if (diceOutput != null)
            diceOutput.Write(value.ToString(System.Globalization.CultureInfo.InvariantCulture) + " " +
                             target.ToString(System.Globalization.CultureInfo.InvariantCulture) + " " +
                             bonus.ToString(System.Globalization.CultureInfo.InvariantCulture));
        yield return new WaitForSeconds(DiceRollSeconds);
    }

    // The frame's scroll input: the scroll axis.
    public static float ReadAxisInput()
    {
        return Input.GetAxis(GameConstants.ScrollAxisName);
    }
}

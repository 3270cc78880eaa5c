// Shows short chat lines on screen, one at a time from a queue: remarks of the party and the
// opponents, a narrator's lines, and a quest's dialogue. Table lines come from the chat table,
// grouped by category, and are asked for with a chance; a quest hands over its own lines, which
// wait for the player's tap (Advance) before the next one. Each line is a copy of the bubble or a
// dialogue panel prefab under the interface root, held 1.5 s (2.2 s past 25 characters) or until
// the tap, then destroyed.
//
// The feed draws from a generator of its own, seeded once, and leaves the shared one alone. The
// game's scripts call the static operations; they act on the scene's feed (none: nothing shows,
// and a quest's chat ends at once).
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

[AddedAtRunTime]
public class ChatFeed : MonoBehaviour
{
    public const string KeyPrefix = "line.";
    public const string KeySeparator = "_";
    public const string TableName = "Chat";
    // The column of the chat table that marks the lines a party member speaks, and its marker.
    public const string KindColumn = "speaks";
    public const string MemberMarker = "member";
    public const string HintObject = "ChatHint";
    public const string ProgressMessage = "OnChatLine";
    public const float HoldSeconds = 1.5f;
    public const float LongTextExtraSeconds = 0.7f;
    public const int LongTextLength = 25;
    public const float OpponentAnchorHeight = 267f;
    public static readonly Vector3 SpeakerOffset = new Vector3(0f, 0.5f, 0f);
    public const string MissingPrefabError = "ChatFeed: the sound player holds no prefab for a line of kind ";
    public const string NoFeedWarning = "ChatFeed: there is no chat feed; the quest's chat ends at once";

    public static ChatFeed instance;

    public Dictionary<ChatCategory, List<Chat>> linesByCategory = new Dictionary<ChatCategory, List<Chat>>();
    public GameObject questObject;
    public Queue<Chat> pendingLines = new Queue<Chat>();
    public int questLinesLeft;
    public int lastSpeakerSlot;
    public bool advanceRequested;
    public bool isShowing;

    private System.Random m_Random;

    // The registered categories in the order they are registered (43 and 60 are not).
    public static List<ChatCategory> RegisteredCategories()
    {
        var categories = new List<ChatCategory>();
        foreach (int c in new[] { 1, 0, 2, 9, 7, 8, 3, 4, 5, 6 })
            categories.Add((ChatCategory)c);
        for (int c = 10; c <= 64; ++c)
            if (c != 43 && c != 60)
                categories.Add((ChatCategory)c);
        return categories;
    }

    public static string LineKey(ChatCategory category, int number)
    {
        return KeyPrefix + category + KeySeparator + number.ToString(CultureInfo.InvariantCulture);
    }

    public void Awake()
    {
        instance = this;
        // Seeded from the shared generator's state without a draw, so a run with a fixed seed
        // repeats its chat.
        m_Random = new System.Random(Random.seed);
        pendingLines = new Queue<Chat>();
        linesByCategory = new Dictionary<ChatCategory, List<Chat>>();
        foreach (ChatCategory category in RegisteredCategories())
            linesByCategory[category] = new List<Chat>();
        LoadLines();
    }

    private static bool HasChatTable()
    {
        return LanguageTables.tables != null && LanguageTables.tables.ContainsKey(TableName);
    }

    // Each category's lines from number 1 up to the first missing key; a line is a member's when
    // the kind column holds the marker for its key. Without a chat table there are none.
    private void LoadLines()
    {
        if (!HasChatTable())
            return;
        foreach (KeyValuePair<ChatCategory, List<Chat>> entry in linesByCategory)
            for (int number = 1; ; ++number)
            {
                string text = LanguageTables.GetText(LineKey(entry.Key, number), TableName);
                if (text.Contains(LanguageTables.MissingKeyPrefix))
                    break;
                entry.Value.Add(new Chat { text = text, category = entry.Key, kind = ChatKind.Narrator });
            }
        string remembered = LanguageTables.GetCurrentLanguage().ToString();
        if (LanguageTables.SwitchColumn(KindColumn) && HasChatTable())
            foreach (KeyValuePair<ChatCategory, List<Chat>> entry in linesByCategory)
                for (int i = 0; i < entry.Value.Count; ++i)
                    if (LanguageTables.GetText(LineKey(entry.Key, i + 1), TableName) == MemberMarker)
                        entry.Value[i].kind = ChatKind.PartyMember;
        LanguageTables.SwitchColumn(remembered);
    }

    // --- The game's calls ---

    public static void ShowLine(ChatCategory category, float chance)
    {
        ShowRandomLine(category, chance, -1);
    }

    // With the chance, a random line of the category for the speaker's party slot joins the queue
    // (unless it waits there already).
    public static void ShowRandomLine(ChatCategory category, float chance, int speakerSlot)
    {
        if (instance != null)
            instance.QueueRandomLine(category, chance, speakerSlot);
    }

    public static void PlayQuestChat(List<Chat> lines, GameObject quest)
    {
        if (instance != null)
        {
            instance.QueueQuestLines(lines, quest);
            return;
        }
        Debug.LogWarning(NoFeedWarning);
        Quest component = quest != null ? quest.GetComponent<Quest>() : null;
        if (component != null)
            component.StartCoroutine(component.AfterChat());
    }

    // The player's tap on a quest line.
    public static void Advance()
    {
        if (instance != null)
            instance.advanceRequested = true;
    }

    public static void SyncPanelInput()
    {
        if (instance != null)
            SetMenuAvailable(!instance.isShowing);
    }

    private void QueueRandomLine(ChatCategory category, float chance, int speakerSlot)
    {
        List<Chat> lines;
        if (!linesByCategory.TryGetValue(category, out lines) || lines.Count == 0)
            return;
        if (m_Random.NextDouble() >= chance)
            return;
        Chat line = lines[m_Random.Next(lines.Count)];
        line.speakerSlot = speakerSlot;
        if (pendingLines.Contains(line))
            return;
        pendingLines.Enqueue(line);
        if (!isShowing)
            ShowNext();
    }

    private void QueueQuestLines(List<Chat> lines, GameObject quest)
    {
        foreach (Chat line in lines)
        {
            line.speakerSlot = -1;
            pendingLines.Enqueue(line);
            line.isQuestLine = true;
        }
        questObject = quest;
        questLinesLeft = lines.Count;
        if (!isShowing)
            ShowNext();
    }

    private void ShowNext()
    {
        StartCoroutine(ShowRoutine(pendingLines.Dequeue()));
    }

    // --- Showing a line ---

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private IEnumerator ShowRoutine(Chat line)
    {
        UpdateIndicator(false);
        if (line.isQuestLine)
        {
            SetMenuAvailable(false);
            CloseWindows();
        }
        isShowing = true;
        GameObject copy = line.kind == ChatKind.DialogueA || line.kind == ChatKind.DialogueB ? ShowDialogue(line) : ShowBubble(line);
        if (copy != null)
        {
            SceneObjectRegistry root = SceneObjectRegistry.instance;
            if (root != null)
                copy.transform.parent = root.transform;
            copy.transform.localPosition = Vector3.zero;
            copy.transform.localScale = Vector3.one;
            copy.SetActive(true);
        }
        if (line.isQuestLine)
        {
            advanceRequested = false;
            while (!advanceRequested)
                yield return null;
            GameObject hint = SceneObjectRegistry.Lookup(HintObject);
            if (hint != null)
                hint.SetActiveRecursively(false);
        }
        else
        {
            yield return new WaitForSeconds(HoldSeconds);
            if (line.text.Length > LongTextLength)
                yield return new WaitForSeconds(LongTextExtraSeconds);
        }
        if (line.isQuestLine)
            EndQuestLine();
        if (copy != null)
            Destroy(copy);
        isShowing = false;
        if (pendingLines.Count > 0)
            ShowNext();
        UpdateIndicator(false);
    }

    // The panel controller's indicator and menu flag, when there is one.
    private static void UpdateIndicator(bool on)
    {
        if (PanelController.instance != null)
            PanelController.instance.UpdateIndicator(on);
    }

    private static void SetMenuAvailable(bool available)
    {
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(available);
    }

    private static void CloseWindows()
    {
        SceneObjectRegistry root = SceneObjectRegistry.instance;
        if (root == null)
            return;
        foreach (Window window in root.GetComponentsInChildren<Window>(true))
            window.gameObject.SetActiveRecursively(false);
    }

    private void EndQuestLine()
    {
        if (questObject != null)
            questObject.SendMessage(ProgressMessage, questLinesLeft);
        --questLinesLeft;
        SetMenuAvailable(true);
        if (questLinesLeft != 0)
            return;
        Quest quest = questObject != null ? questObject.GetComponent<Quest>() : null;
        if (quest != null)
            quest.StartCoroutine(quest.AfterChat());
        questLinesLeft = pendingLines.Count;
    }

    // A copy of the prefab, or null (logged) without one.
    private static GameObject Copy(GameObject prefab, ChatKind kind)
    {
        GameObject copy = prefab != null ? Instantiate(prefab) as GameObject : null;
        if (copy == null)
            Debug.LogError(MissingPrefabError + kind);
        return copy;
    }

    private static GameObject ShowDialogue(Chat line)
    {
        SoundPlayer sounds = SoundPlayer.instance;
        GameObject prefab = sounds == null ? null : line.kind == ChatKind.DialogueA ? sounds.dialoguePrefabA : sounds.dialoguePrefabB;
        GameObject copy = Copy(prefab, line.kind);
        ScreenToggle200 panel = copy != null ? copy.GetComponent<ScreenToggle200>() : null;
        if (panel == null)
            return copy;
        if (panel.textLabel != null)
            panel.textLabel.SetText(line.text);
        if (panel.portrait != null)
        {
            panel.portrait.SetSpriteName(line.portraitSprite);
            panel.portrait.MakePixelPerfect();
        }
        panel.isQuestLine = line.isQuestLine;
        return copy;
    }

    private GameObject ShowBubble(Chat line)
    {
        GameObject copy = Copy(SoundPlayer.instance != null ? SoundPlayer.instance.chatBubblePrefab : null, line.kind);
        ScreenLayout199 bubble = copy != null ? copy.GetComponent<ScreenLayout199>() : null;
        if (bubble == null)
            return copy;
        if (bubble.textLabel != null)
            bubble.textLabel.SetText(line.text);
        bubble.isQuestLine = line.isQuestLine;
        switch (line.kind)
        {
            case ChatKind.Narrator:
                if (Hub != null && Hub.atMainMenu)
                {
                    bubble.bubblePosition = Vector3.zero;
                    bubble.slot = -1;
                    UpdateIndicator(true);
                }
                break;
            case ChatKind.Opponent:
                bubble.bubblePosition = new Vector3(OpponentMarkerX(RandomOpponentSlot()), OpponentAnchorHeight, 0f);
                bubble.slot = -1;
                break;
            case ChatKind.PartyMember:
                // Without a party there is nobody to speak: the bubble keeps its own place.
                int slot = SpeakerSlot(line.speakerSlot);
                if (slot < 0 || Hub.party[slot] == null)
                    break;
                lastSpeakerSlot = slot;
                bubble.bubblePosition = Hub.party[slot].transform.position + SpeakerOffset;
                bubble.slot = slot;
                break;
        }
        return copy;
    }

    private int RandomOpponentSlot()
    {
        if (Hub == null || Hub.opponents.Count == 0)
            return 0;
        var slots = new List<int>(Hub.opponents.Keys);
        return slots[m_Random.Next(slots.Count)];
    }

    private static float OpponentMarkerX(int slot)
    {
        List<Component> markers = Hub != null ? Hub.opponentSlotMarkers : null;
        Component marker = markers != null && slot < markers.Count ? markers[slot] : null;
        return marker != null ? marker.transform.position.x : 0f;
    }

    // The named speaker when the party holds that slot; otherwise a member picked at random, moved
    // on to the next member while it is the last speaker (the only member may speak twice); -1
    // without a party.
    private int SpeakerSlot(int asked)
    {
        if (Hub == null || Hub.party.Count == 0)
            return -1;
        if (asked != -1 && Hub.party.ContainsKey(asked))
            return asked;
        var slots = new List<int>(Hub.party.Keys);
        int slot = slots[m_Random.Next(slots.Count)];
        for (int tries = 0; tries < GameUtil.PartySlots && slot == lastSpeakerSlot; ++tries)
            slot = GameUtil.NextPartySlot(slot, true);
        return slot;
    }
}

using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// One task of the game: its kind, where it starts, where it is done and where it is handed in, the
// texts and chat scenes of its stages and its progress. The screens drive it; every change of stage
// or count is saved at once. Texts come from the quest table (or the current campaign's), chat
// lines with three extra columns: base text, speaker code and travel target.
public class Quest : MonoBehaviour
{
    public const string QuestTable = "Quests";
    public const string UiTable = "UI";
    public const string StatsTable = GameConstants.StatsLabelTable;
    public const string TitleSuffix = ".title";
    public const string KeySeparator = ".";
    public const string ActiveChatSuffix = "active";
    public const string TurnInChatSuffix = "turnIn";
    public const string CompletedChatSuffix = "completed";
    public const string FailedChatSuffix = "failed";
    public const string ChatHeaderSuffix = ".chat";
    public const string ActiveTextSuffix = ".activeText";
    public const string TurnInTextSuffix = ".turnInText";
    public const string CompletedTextSuffix = ".completedText";
    public const string FailedTextSuffix = ".failedText";
    public const string KindTextPrefix = "questKind_";
    // Every text the language tables give for a missing key holds it.
    public const string MissingTextMarker = LanguageTables.MissingKeyPrefix;
    public const string QuestTextPlaceholder = "...";
    public const string BaseLanguageColumn = "en";
    public const string SpeakerColumn = "speaker";
    public const string ActionColumn = "action";
    public static readonly string[] SpeakerCodes = { "A", "B", "C", "D" };
    public const string QuestMarkerSound = "questMarker";
    public const string RewardPanelObject = "RewardPanel";
    // The quest log's window: shown after each stage's chat, closed before a quest's battle.
    public const string QuestMenuObject = "QuestWindow";
    public const string QuestCloseTarget = QuestMenuObject;
    public const string QuestCloseMessage = "Close";
    public const string QuestNoticeTitle = "questBattleTitle";
    public const string BossNoticeText = "questBossBattle";
    public const string FightNoticeText = "questFightBattle";
    public const string ClearNoticeText = "questClearBattle";
    public const string TargetPlaceholder = "{target}";
    public const string CountPlaceholder = "{count}";
    public const float MarkerSeconds = 2f;
    public static readonly Vector3 MarkerPosition = new Vector3(0f, 50f, 2f);

    public Quest linkedQuest;
    public string title = "";
    public string activeText = "";
    public string activeTextBase = QuestTextPlaceholder;
    public string turnInText = "";
    public string turnInTextBase = QuestTextPlaceholder;
    public string completedText = "";
    public string completedTextBase = QuestTextPlaceholder;
    public string failedText = "";
    public string failedTextBase = QuestTextPlaceholder;
    public string targetName = "";
    public List<Chat> activeChat = new List<Chat>();
    public List<Chat> turnInChat = new List<Chat>();
    public List<Chat> completedChat = new List<Chat>();
    public List<Chat> failedChat = new List<Chat>();
    public string questPlaceName = "";
    public string destinationName = "";
    public string turnInName = "";
    public string activeTravelTarget = "";
    public string completedTravelTarget = "";
    public string failedTravelTarget = "";
    public List<Character> enemies = new List<Character>();
    public List<Quest> prerequisites = new List<Quest>();
    public Object completionObject;
    public Object screenObjectA;
    public int screenValueB;
    public Object rewardObject;
    public GameObject markerObject;
    public Character targetFighter;
    public Place questPlace;
    public Place destination;
    public Place turnInPlace;
    public bool hasNews;
    public bool chatPlayed;
    public QuestKind kind;
    public bool chainFlag;
    public bool useCampaignTable;
    public int requiredCount;
    public int activeActionLine;
    public int completedActionLine;
    public int failedActionLine;
    public bool finished;
    // Read by the quest log and the reward screen.
    public bool autoStart;
    public string nextPlaceName = "";
    public Quest followUpQuest;
    public Item fixedRewardItem;
    public string rewardText = "";
    public bool abandonKeeps;
    public QuestState stage;
    public int count;
    // Names of characters of the fighter table the quest concerns (the board shows the weakest's
    // level for item quests).
    public List<string> characterNames = new List<string>();

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static ContentRegistry Registry()
    {
        ContentRegistry registry = ContentRegistry.instance;
        if (registry == null)
            Debug.LogError("Quest: no content registry in the scene");
        return registry;
    }

    private static Place FindPlace(string placeName)
    {
        ContentRegistry registry = Registry();
        return registry != null ? registry.FindByName(placeName) as Place : null;
    }

    private static bool Missing(string text)
    {
        return text == null || text.Contains(MissingTextMarker);
    }

    // Without its table every text is empty and none is missing: a chat would never end.
    private static bool TableLoaded(string table)
    {
        return LanguageTables.tables != null && table != null && LanguageTables.tables.ContainsKey(table);
    }

    // ---- Queries ----

    public bool HasNews() { return hasNews; }
    public QuestState GetStage() { return stage; }
    public int GetCount() { return count; }

    public string GetKey()
    {
        string key = name;
        if (key.EndsWith(GameConstants.CloneSuffix) && key.Length >= GameConstants.CloneSuffix.Length)
            key = key.Substring(0, key.Length - GameConstants.CloneSuffix.Length);
        return key;
    }

    public string GetTargetDisplayName()
    {
        string text = LanguageTables.GetText(targetName, StatsTable);
        return Missing(text) ? targetName : text;
    }

    public Character GetTargetFighter()
    {
        if (targetFighter != null)
            return targetFighter;
        if (!string.IsNullOrEmpty(targetName) && kind == QuestKind.Hunt)
        {
            ContentRegistry registry = Registry();
            targetFighter = registry != null ? registry.GetCharacter(targetName) : null;
            return targetFighter;
        }
        return null;
    }

    public void SetTargetFighter(Character fighter) { targetFighter = fighter; }

    public Item GetRequiredItem()
    {
        ContentRegistry registry = Registry();
        return registry != null ? registry.GetItem(targetName) : null;
    }

    public string GetStageText()
    {
        switch (stage)
        {
            case QuestState.Active: return activeText;
            case QuestState.TurnIn: return string.IsNullOrEmpty(turnInText) ? activeText : turnInText;
            case QuestState.Completed: return completedText;
            default: return failedText;
        }
    }

    public string GetStageTextBase()
    {
        switch (stage)
        {
            case QuestState.Active: return activeTextBase;
            case QuestState.TurnIn: return string.IsNullOrEmpty(turnInTextBase) ? activeTextBase : turnInTextBase;
            case QuestState.Completed: return completedTextBase;
            default: return failedTextBase;
        }
    }

    public string GetKindText() { return LanguageTables.GetText(KindTextPrefix + kind.ToString(), StatsTable); }
    public float GetHuntBonus() { return kind == QuestKind.Hunt ? 0.5f : 0f; }
    public float GetCollectBonus() { return kind == QuestKind.Collect ? 0.5f : 0f; }
    public float IsRewardA() { return kind == QuestKind.ClearPlace || kind == QuestKind.FightB ? 1f : 0f; }
    public float IsRewardB() { return kind == QuestKind.FightA ? 1f : 0f; }
    public bool IsBossKind() { return kind == QuestKind.Boss; }
    public bool IsHuntKind() { return kind == QuestKind.Hunt; }
    public bool IsCollectKind() { return kind == QuestKind.Collect; }
    public bool IsCountingKind() { return kind == QuestKind.Hunt || kind == QuestKind.Collect; }
    public bool IsPlaceKind() { return kind == QuestKind.ClearPlace || kind == QuestKind.FightA || kind == QuestKind.FightB; }

    public static int ComputeRewardMoney()
    {
        int level = Hub != null ? Hub.GetPartyLevel() : 1;
        int money = level * level * 15 + 60;
        double bonus = Hub != null ? (double)Hub.totals.questMoneyBonus : 0.0;
        return Mathf.RoundToInt((float)(money * (1.0 + bonus)));
    }

    public static int ComputeRewardExperience()
    {
        int level = Hub != null ? Hub.GetPartyLevel() : 1;
        return Mathf.RoundToInt((float)(level * (double)1.5f));
    }

    // ---- Commands ----

    private void FindPlaces()
    {
        destination = FindPlace(destinationName);
        turnInPlace = FindPlace(turnInName);
        questPlace = FindPlace(questPlaceName);
    }

    public void Setup()
    {
        LoadTexts();
        FindPlaces();
        SaveState(0);
        Advance(QuestState.Active);
        CheckItems();
    }

    public void Refresh()
    {
        LoadTexts();
        FindPlaces();
    }

    public void StartChat(bool show)
    {
        if (show)
            StartCoroutine(ShowMarker());
        hasNews = show;
    }

    public void Advance(QuestState newStage)
    {
        stage = newStage;
        StartChat(true);
        if (newStage == QuestState.Active)
        {
            chatPlayed = false;
            ShowStage();
        }
        GameSaver.SaveActiveQuest();
    }

    public void ShowStage()
    {
        List<Chat> lines;
        switch (stage)
        {
            case QuestState.Active:
                if (chatPlayed)
                {
                    StartCoroutine(AfterChat());
                    return;
                }
                EnterQuestPlace(questPlaceName);
                lines = activeChat;
                break;
            case QuestState.TurnIn: lines = turnInChat; break;
            case QuestState.Completed: lines = completedChat; break;
            case QuestState.Failed: lines = failedChat; break;
            default: return;
        }
        if (lines == null || lines.Count == 0)
            StartCoroutine(AfterChat());
        else
            ChatFeed.PlayQuestChat(lines, gameObject);
    }

    public void SaveState(int value)
    {
        count = Mathf.Min(value, requiredCount);
        GameSaver.SaveActiveQuest();
    }

    public void CheckItems()
    {
        if (kind != QuestKind.Collect || Hub == null)
            return;
        SaveState(0);
        Item required = GetRequiredItem();
        foreach (KeyValuePair<Item, int> entry in new List<KeyValuePair<Item, int>>(Hub.inventory))
            if (required != null && entry.Key == required)
                SaveState(count + entry.Value);
    }

    private bool AtTurnInWithCompletion(string placeName)
    {
        return placeName == turnInName && completionObject != null;
    }

    public void CheckCountComplete()
    {
        if (!IsCountingKind() || stage != QuestState.Active || count < requiredCount)
            return;
        Place current = Hub != null ? Hub.currentPlace : null;
        if (turnInPlace != null && current != null && turnInPlace.name == current.name && completionObject != null)
            Finish();
        else
            Advance(QuestState.TurnIn);
    }

    public void Finish()
    {
        finished = true;
        Advance(QuestState.Completed);
        if (kind == QuestKind.Collect && Hub != null)
        {
            Item required = GetRequiredItem();
            for (int i = 0; i < requiredCount; ++i)
                Hub.RemoveItem(required);
        }
    }

    public bool TryStartEncounter(string placeName)
    {
        if (stage != QuestState.Active)
            return false;
        bool starts = (kind == QuestKind.Boss && placeName == destinationName) || kind == QuestKind.FightA || kind == QuestKind.FightB ||
                      (kind == QuestKind.ClearPlace && placeName == destinationName);
        if (starts)
            StartCoroutine(Encounter(placeName));
        return starts;
    }

    public bool TryComplete(string placeName)
    {
        if (stage != QuestState.Active)
            return false;
        switch (kind)
        {
            case QuestKind.Visit:
                if (placeName == destinationName)
                {
                    if (AtTurnInWithCompletion(placeName))
                        Finish();
                    else
                        Advance(QuestState.TurnIn);
                    return true;
                }
                if (AtTurnInWithCompletion(placeName))
                {
                    Finish();
                    return true;
                }
                return false;
            case QuestKind.Hunt:
            case QuestKind.Collect:
                if (placeName == destinationName)
                    StartChat(true);
                return false;
            case QuestKind.FightA:
            case QuestKind.FightB:
                StartCoroutine(Encounter(placeName));
                return true;
            case QuestKind.ClearPlace:
            case QuestKind.Boss:
                if (placeName != destinationName)
                    return false;
                StartCoroutine(Encounter(placeName));
                return true;
            default:
                return false;
        }
    }

    public void EnterQuestPlace(string placeName)
    {
        if (Hub == null)
            return;
        Hub.EnterPlace(placeName);
        Hub.AddSteps(1);
    }

    // The chat feed's call for each delivered line: the party moves to the stage's travel target
    // while the line that names it is shown.
    public void OnChatLine(int countdown)
    {
        string target;
        List<Chat> lines;
        int actionLine;
        switch (stage)
        {
            case QuestState.Active: target = activeTravelTarget; lines = activeChat; actionLine = activeActionLine; break;
            case QuestState.Completed: target = completedTravelTarget; lines = completedChat; actionLine = completedActionLine; break;
            case QuestState.Failed: target = failedTravelTarget; lines = failedChat; actionLine = failedActionLine; break;
            default: return;
        }
        if (string.IsNullOrEmpty(target))
            return;
        ContentRegistry registry = Registry();
        if (registry == null || registry.FindPlaceInAnyCampaign(target) == null)
            return;
        if (countdown == lines.Count - actionLine)
            EnterQuestPlace(target);
    }

    public void OnDestroy()
    {
        if (markerObject != null)
            Destroy(markerObject);
    }

    // ---- Texts ----

    private string TextTable()
    {
        if (useCampaignTable)
        {
            Campaign campaign = Hub != null ? Hub.currentCampaign : null;
            if (campaign != null)
                return campaign.name;
            Debug.LogError("Quest " + name + ": no current campaign for its texts; using " + QuestTable);
        }
        return QuestTable;
    }

    // The text and its base-language form under the key, when the table has it.
    private void LoadStageText(string suffix, ref string text, ref string baseText, string table, LanguageCode remembered)
    {
        string key = GetKey() + suffix;
        string read = LanguageTables.GetText(key, table);
        if (Missing(read))
            return;
        text = read;
        LanguageTables.SwitchColumn(BaseLanguageColumn);
        baseText = LanguageTables.GetText(key, table);
        LanguageTables.SwitchColumn(remembered.ToString());
    }

    public void LoadTexts()
    {
        string table = TextTable();
        LanguageCode remembered = LanguageTables.GetCurrentLanguage();
        string key = GetKey();
        string read = LanguageTables.GetText(key + TitleSuffix, table);
        if (!Missing(read))
            title = read;
        LoadChat(activeChat, ActiveChatSuffix, ref activeTravelTarget, ref activeActionLine);
        LoadStageText(ActiveTextSuffix, ref activeText, ref activeTextBase, table, remembered);
        string ignoredTarget = "";
        int ignoredLine = 0;
        LoadChat(turnInChat, TurnInChatSuffix, ref ignoredTarget, ref ignoredLine);
        LoadStageText(TurnInTextSuffix, ref turnInText, ref turnInTextBase, table, remembered);
        LoadChat(completedChat, CompletedChatSuffix, ref completedTravelTarget, ref completedActionLine);
        LoadStageText(CompletedTextSuffix, ref completedText, ref completedTextBase, table, remembered);
        LoadChat(failedChat, FailedChatSuffix, ref failedTravelTarget, ref failedActionLine);
        LoadStageText(FailedTextSuffix, ref failedText, ref failedTextBase, table, remembered);
        LanguageTables.SwitchColumn(remembered.ToString());
    }

    public static int SpeakerNumber(string code)
    {
        for (int i = 0; i < SpeakerCodes.Length; ++i)
            if (code == SpeakerCodes[i])
                return i;
        return SpeakerCodes.Length;
    }

    // The chat of a stage, line by line until the first missing one; the list stays as it was when
    // the stage has no chat, or when its table is not loaded.
    public void LoadChat(List<Chat> lines, string suffix, ref string travelTarget, ref int actionLine)
    {
        string table = TextTable();
        string remembered = LanguageTables.GetCurrentLanguage().ToString();
        string stem = GetKey() + KeySeparator + suffix;
        if (!TableLoaded(table) || Missing(LanguageTables.GetText(stem + ChatHeaderSuffix, table)))
        {
            LanguageTables.SwitchColumn(remembered);
            return;
        }
        lines.Clear();
        for (int n = 1; ; ++n)
        {
            string lineKey = stem + KeySeparator + n.ToString(CultureInfo.InvariantCulture);
            if (Missing(LanguageTables.GetText(lineKey, table)))
            {
                LanguageTables.SwitchColumn(remembered);
                return;
            }
            LanguageTables.SwitchColumn(SpeakerColumn);
            int speaker = SpeakerNumber(LanguageTables.GetText(lineKey, table));
            LanguageTables.SwitchColumn(ActionColumn);
            string action = LanguageTables.GetText(lineKey, table);
            if (!Missing(action) && action.Length > 0)
            {
                travelTarget = action;
                actionLine = n - 1;
            }
            LanguageTables.SwitchColumn(remembered);
            // The speaker code's number is the way the line is shown.
            lines.Add(new Chat { text = LanguageTables.GetText(lineKey, table), kind = (ChatKind)speaker });
        }
    }

    // ---- Routines ----

    public IEnumerator AfterChat()
    {
        StartChat(false);
        chatPlayed = true;
        GameSaver.SaveActiveQuest();
        if (stage == QuestState.Completed && rewardObject != null)
        {
            GameObject panel = SceneObjectRegistry.Lookup(RewardPanelObject);
            TweenScreen201 screen = panel != null ? panel.GetComponent<TweenScreen201>() : null;
            if (panel != null)
                panel.SetActiveRecursively(true);
            if (screen != null)
                yield return StartCoroutine(screen.PlayOverlay(rewardObject as GameObject));
        }
        GameObject menu = SceneObjectRegistry.Lookup(QuestMenuObject);
        if (menu != null)
            menu.SetActiveRecursively(true);
    }

    public IEnumerator ShowMarker()
    {
        while (!MenuAvailable())
            yield return null;
        if (DetailView())
            yield break;
        SoundPlayer.PlaySound(QuestMarkerSound);
        GameObject prefab = SoundPlayer.instance != null ? SoundPlayer.instance.markerPrefab : null;
        markerObject = prefab != null ? Instantiate(prefab) as GameObject : null;
        if (markerObject != null)
        {
            markerObject.SetActive(true);
            Transform registryTransform = SceneObjectRegistry.instance.transform;
            markerObject.transform.parent = registryTransform;
            UISprite sprite = markerObject.GetComponentInChildren<UISprite>();
            if (sprite != null)
                sprite.MakePixelPerfect();
            markerObject.transform.localScale = Vector3.one;
            markerObject.transform.localPosition = MarkerPosition;
        }
        float end = (float)((double)Time.realtimeSinceStartup + (double)MarkerSeconds);
        while (Time.realtimeSinceStartup < end)
        {
            if (DetailView() || !MenuAvailable())
                break;
            yield return null;
        }
        if (markerObject != null)
            Destroy(markerObject);
        markerObject = null;
    }

    private static bool DetailView()
    {
        return PanelController.instance != null && PanelController.instance.detailView;
    }

    private static bool MenuAvailable()
    {
        return PanelController.instance != null && PanelController.instance.IsMenuAvailable();
    }

    private static void SetMenuAvailable(bool available)
    {
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(available);
    }


    private string Replace(string text, string placeholder, string value)
    {
        return text != null ? text.Replace(placeholder, value) : "";
    }

    public IEnumerator Encounter(string placeName)
    {
        if (kind == QuestKind.ClearPlace && placeName != destinationName)
            yield break;
        if (kind != QuestKind.Boss && kind != QuestKind.FightA && kind != QuestKind.FightB && kind != QuestKind.ClearPlace)
            yield break;
        GameObject closeTarget = SceneObjectRegistry.Lookup(QuestCloseTarget);
        if (closeTarget != null)
            closeTarget.SendMessage(QuestCloseMessage, SendMessageOptions.DontRequireReceiver);
        GameObject menu = SceneObjectRegistry.Lookup(QuestMenuObject);
        if (menu != null)
            menu.SetActiveRecursively(false);
        FightController fights = FightController.instance;
        if (fights == null)
        {
            Debug.LogError("Quest " + name + ": no fight controller for the encounter");
            yield break;
        }
        SetMenuAvailable(false);
        string noticeTitle = LanguageTables.GetText(QuestNoticeTitle, UiTable);
        switch (kind)
        {
            case QuestKind.Boss:
                GameUtil.ShowNotice(noticeTitle, LanguageTables.GetText(BossNoticeText, UiTable));
                while (NoticePopup.openCount > 0)
                    yield return null;
                fights.ClearOpponents();
                for (int i = 0; i < enemies.Count; ++i)
                    if (enemies[i] != null)
                        fights.AddOpponent(enemies[i], i);
                yield return fights.StartFight();
                if (FightController.WonWithoutFleeing())
                    Finish();
                else
                    Advance(QuestState.Failed);
                SetMenuAvailable(true);
                break;
            case QuestKind.FightA:
            case QuestKind.FightB:
                GameUtil.ShowNotice(noticeTitle, Replace(LanguageTables.GetText(FightNoticeText, UiTable), TargetPlaceholder, GetTargetDisplayName()));
                while (NoticePopup.openCount > 0)
                    yield return null;
                yield return fights.StartEncounter("");
                if (FightController.WonWithoutFleeing())
                {
                    if (placeName == destinationName)
                    {
                        if (AtTurnInWithCompletion(placeName))
                            Finish();
                        else
                            Advance(QuestState.TurnIn);
                    }
                }
                else
                    Advance(QuestState.Failed);
                SetMenuAvailable(true);
                break;
            case QuestKind.ClearPlace:
            {
                Place place = FindPlace(placeName);
                List<Character> placeEnemies = place != null ? place.GetEnemies() : new List<Character>();
                string text = LanguageTables.GetText(ClearNoticeText, UiTable);
                text = Replace(text, CountPlaceholder, placeEnemies.Count.ToString(CultureInfo.InvariantCulture));
                GameUtil.ShowNotice(noticeTitle, Replace(text, TargetPlaceholder, GetTargetDisplayName()));
                while (NoticePopup.openCount > 0)
                    yield return null;
                SetMenuAvailable(true);
                foreach (Character enemy in placeEnemies)
                {
                    fights.ClearOpponents();
                    int copies = enemy.isBoss ? 1 : Random.Range(2, 4);
                    for (int i = 0; i < copies; ++i)
                        fights.AddOpponentAtFreeSlot(enemy);
                    yield return fights.StartFight();
                    yield return null;
                    if (!FightController.WonWithoutFleeing())
                    {
                        Advance(QuestState.Failed);
                        yield break;
                    }
                }
                Finish();
                break;
            }
        }
    }
}

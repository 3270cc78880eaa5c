using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The board on which the player picks the next quest at the party's place: the offered quests
// grouped by kind, each kind's targets (characters, items, places or target names) paged through,
// a one-line summary with a level, and one quest started at random among those that fit the kind
// and target shown. The campaign's own quest is offered like any other, at the place that gives it,
// marked as the campaign's: nothing starts without the player's "Take".
public class QuestBoardScreen : MonoBehaviour
{
    public UILabel kindDescriptionLabel;
    public UILabel targetLabel;
    public GameObject previousTargetButton;
    public GameObject nextTargetButton;
    public UILabel kindTitleLabel;
    public GameObject previousKindButton;
    public GameObject nextKindButton;
    public GameObject campaignQuestMarker;
    public GameObject plainQuestMarker;
    public GameObject characterTargetPanel;
    public GameObject itemTargetPanel;
    public GameObject otherTargetPanel;

    public List<Quest> kinds = new List<Quest>();
    public List<Quest> candidates = new List<Quest>();
    public List<Character> characterTargets = new List<Character>();
    public List<string> nameTargets = new List<string>();
    public List<Item> itemTargets = new List<Item>();
    public List<Place> placeTargets = new List<Place>();
    public List<Character> groupTargets = new List<Character>();
    public int kindIndex;
    public int targetIndex;

    private static System.Comparison<Character> s_ByLevel;
    private static System.Comparison<Character> s_ByLevelDescending;
    private static System.Predicate<Character> s_IsNull;
    private static System.Predicate<Quest> s_InCampaignTable;

    private static System.Comparison<Character> ByLevel
    {
        get { return s_ByLevel ?? (s_ByLevel = (a, b) => a.level.CompareTo(b.level)); }
    }

    private static System.Comparison<Character> ByLevelDescending
    {
        get { return s_ByLevelDescending ?? (s_ByLevelDescending = (a, b) => b.level.CompareTo(a.level)); }
    }

    private static System.Predicate<Character> IsNull
    {
        get { return s_IsNull ?? (s_IsNull = character => character == null); }
    }

    private static System.Predicate<Quest> InCampaignTable
    {
        get { return s_InCampaignTable ?? (s_InCampaignTable = quest => quest.useCampaignTable); }
    }

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static ContentRegistry Registry
    {
        get { return ContentRegistry.instance; }
    }

    // The quests the party's place offers now.
    private static List<Quest> Offered()
    {
        Place here = Hub != null ? Hub.currentPlace : null;
        return here != null ? here.GetAvailableQuests() : new List<Quest>();
    }

    private Quest CurrentKind
    {
        get { return kinds[kindIndex]; }
    }

    private static void Show(GameObject target, bool on)
    {
        if (target != null && target.active != on)
            target.SetActiveRecursively(on);
    }

    private static void AddOnce<T>(List<T> list, T entry)
    {
        if (!list.Contains(entry))
            list.Add(entry);
    }

    private void OnEnable()
    {
        kindIndex = 0;
        kinds = new List<Quest>();
        foreach (Quest quest in Offered())
            if (!kinds.Exists(kind => kind.kind == quest.kind))
                kinds.Add(quest);
        if (kinds.Count == 0)
        {
            Close();
            return;
        }
        if (kinds.Count == 1)
        {
            Show(previousKindButton, false);
            Show(nextKindButton, false);
        }
        targetIndex = 0;
        BuildCharacterTargets();
        BuildItemTargets();
        BuildNameTargets();
        BuildPlaceTargets();
        BuildGroupTargets();
        ShowCurrentTarget();
        ShowKindPanel();
        BuildCandidates();
    }

    // ---- Target lists ----

    public void BuildCharacterTargets()
    {
        characterTargets = new List<Character>();
        List<Quest> offered = Offered();
        foreach (Quest quest in offered)
            if (quest.kind == QuestKind.Hunt && string.IsNullOrEmpty(quest.targetName))
            {
                Place place = Registry != null ? Registry.FindByName(quest.destinationName) : null;
                if (place != null)
                    foreach (Character character in place.GetEnemies())
                        AddOnce(characterTargets, character);
            }
        foreach (Quest quest in offered)
            if (quest.kind == QuestKind.Hunt && !string.IsNullOrEmpty(quest.targetName) && Registry != null)
                AddOnce(characterTargets, Registry.GetCharacter(quest.targetName));
        characterTargets.RemoveAll(IsNull);
        characterTargets.Sort(ByLevel);
    }

    // The group's strongest member, or none when the group holds nobody.
    private static Character Leader(Quest quest)
    {
        var group = new List<Character>(quest.enemies);
        group.RemoveAll(IsNull);
        group.Sort(ByLevelDescending);
        return group.Count > 0 ? group[0] : null;
    }

    public void BuildGroupTargets()
    {
        groupTargets = new List<Character>();
        foreach (Quest quest in Offered())
        {
            Character leader = quest.kind == QuestKind.Boss ? Leader(quest) : null;
            if (leader != null)
                groupTargets.Add(leader);
        }
        groupTargets.Sort(ByLevel);
    }

    public void BuildNameTargets()
    {
        nameTargets = new List<string>();
        foreach (Quest quest in Offered())
            if (quest.kind == CurrentKind.kind && !string.IsNullOrEmpty(quest.targetName))
                AddOnce(nameTargets, quest.targetName);
    }

    public void BuildPlaceTargets()
    {
        placeTargets = new List<Place>();
        foreach (Quest quest in Offered())
            if (quest.kind == CurrentKind.kind && Registry != null)
                AddOnce(placeTargets, Registry.FindByName(quest.destinationName));
    }

    public void BuildItemTargets()
    {
        itemTargets = new List<Item>();
        foreach (Quest quest in Offered())
            if (quest.kind == QuestKind.Collect && Registry != null)
                itemTargets.Add(Registry.GetItem(quest.targetName));
    }

    // The size of the current kind's target list.
    private int TargetCount()
    {
        switch (CurrentKind.kind)
        {
            case QuestKind.Hunt: return characterTargets.Count;
            case QuestKind.Collect: return itemTargets.Count;
            case QuestKind.Visit: return placeTargets.Count;
            case QuestKind.Boss: return groupTargets.Count;
            default: return nameTargets.Count;
        }
    }

    private static string Line(string name, int level)
    {
        return name + ScreenTexts.BoardTargetSeparator + level.ToString(CultureInfo.InvariantCulture) + ScreenTexts.BoardTargetClosing;
    }

    private static bool IsListedKind(QuestKind kind)
    {
        return kind >= QuestKind.Hunt && kind <= QuestKind.Boss;
    }

    // The target line of the current target, or null when there is none to show.
    private string TargetLine()
    {
        Quest shown = CurrentKind;
        switch (shown.kind)
        {
            case QuestKind.Boss:
            {
                Character leader = Leader(shown);
                return leader != null && groupTargets.Count > 0 ? Line(leader.GetDisplayName(), leader.GetLevel()) : null;
            }
            case QuestKind.Hunt:
            {
                Character target = targetIndex < characterTargets.Count ? characterTargets[targetIndex] : null;
                return target != null ? Line(target.GetDisplayName(), target.GetLevel()) : null;
            }
            case QuestKind.Collect:
            {
                if (targetIndex >= itemTargets.Count)
                    return null;
                Item item = itemTargets[targetIndex];
                string name = item != null ? item.GetDisplayName() : "";
                Character weakest = WeakestNamedCharacter(shown.kind);
                return weakest != null ? Line(name, weakest.GetLevel()) : name;
            }
            case QuestKind.Visit:
            {
                Place place = targetIndex < placeTargets.Count ? placeTargets[targetIndex] : null;
                return place != null ? Line(place.GetDisplayName(), place.GetLevel()) : null;
            }
            default:
            {
                if (!shown.IsPlaceKind() || targetIndex >= nameTargets.Count)
                    return null;
                string target = nameTargets[targetIndex];
                List<Quest> named = Offered().FindAll(quest => quest.targetName == target);
                named.Sort((a, b) => DisplayLevel(b).CompareTo(DisplayLevel(a)));
                string text = LanguageTables.GetText(target, ScreenTexts.BoardTable);
                string name = text.Contains(Quest.MissingTextMarker) ? target : text;
                return named.Count > 0 ? Line(name, DisplayLevel(named[0])) : null;
            }
        }
    }

    private static int DisplayLevel(Quest quest)
    {
        Place place = Registry != null ? Registry.FindByName(quest.destinationName) : null;
        return place != null ? place.GetTopEnemyLevel() : 0;
    }

    // The weakest character that the name lists of the offered quests of the kind name.
    private static Character WeakestNamedCharacter(QuestKind kind)
    {
        var named = new List<Character>();
        foreach (Quest quest in Offered())
            if (quest.kind == kind && Registry != null)
                foreach (string characterName in quest.characterNames)
                    named.Add(Registry.GetCharacter(characterName));
        named.RemoveAll(IsNull);
        named.Sort(ByLevel);
        return named.Count > 0 ? named[0] : null;
    }

    public void ShowCurrentTarget()
    {
        Quest shown = CurrentKind;
        if (kindTitleLabel != null)
            kindTitleLabel.SetText(LanguageTables.GetText(ScreenTexts.BoardKindTitlePrefix + shown.kind.ToString(), ScreenTexts.BoardTable));
        string line = TargetLine();
        if (targetLabel != null && IsListedKind(shown.kind))
            targetLabel.SetText(line ?? "");
        if (kindDescriptionLabel != null)
            kindDescriptionLabel.SetText(shown.GetKindText());
        // Paging needs two targets; a kind without one to show pages nothing.
        bool paging = (line != null || !IsListedKind(shown.kind)) && TargetCount() > 1;
        Show(previousTargetButton, paging);
        Show(nextTargetButton, paging);
    }

    public void ShowKindPanel()
    {
        Show(characterTargetPanel, false);
        Show(itemTargetPanel, false);
        Show(otherTargetPanel, false);
        QuestKind kind = CurrentKind.kind;
        Show(kind == QuestKind.Boss || kind == QuestKind.Hunt ? characterTargetPanel : kind == QuestKind.Collect ? itemTargetPanel : otherTargetPanel, true);
    }

    private static T At<T>(List<T> list, int index) where T : class
    {
        return index >= 0 && index < list.Count ? list[index] : null;
    }

    public void BuildCandidates()
    {
        candidates = new List<Quest>();
        QuestKind kind = CurrentKind.kind;
        List<Quest> offered = Offered();
        switch (kind)
        {
            case QuestKind.Hunt:
            {
                Character target = At(characterTargets, targetIndex);
                foreach (Quest quest in offered)
                    if (target != null && quest.kind == kind && (quest.targetName == target.name || string.IsNullOrEmpty(quest.targetName) && PlaceHolds(quest, target)))
                        candidates.Add(quest);
                break;
            }
            case QuestKind.Collect:
            {
                Item target = At(itemTargets, targetIndex);
                foreach (Quest quest in offered)
                    if (target != null && quest.kind == kind && quest.targetName == target.name)
                        candidates.Add(quest);
                break;
            }
            case QuestKind.Visit:
            {
                Place target = At(placeTargets, targetIndex);
                candidates = offered.FindAll(quest => target != null && quest.kind == kind && quest.destinationName == target.name);
                break;
            }
            case QuestKind.Boss:
            {
                Character target = At(groupTargets, targetIndex);
                candidates = offered.FindAll(quest => target != null && quest.kind == kind && quest.enemies.Contains(target));
                break;
            }
            default:
            {
                string target = At(nameTargets, targetIndex);
                candidates = offered.FindAll(quest => target != null && quest.kind == kind && quest.targetName == target);
                break;
            }
        }
        bool campaign = candidates.Exists(InCampaignTable);
        Show(campaignQuestMarker, campaign);
        Show(plainQuestMarker, !campaign);
    }

    private static bool PlaceHolds(Quest quest, Character character)
    {
        Place place = Registry != null ? Registry.FindByName(quest.destinationName) : null;
        return place != null && place.GetEnemies().Contains(character);
    }

    // ---- Paging ----

    private static int Step(int index, int count, int by)
    {
        return Mathf.RoundToInt(Mathf.Repeat(index + by, count));
    }

    private void StepKind(int by)
    {
        if (kinds.Count <= 1)
            return;
        kindIndex = Step(kindIndex, kinds.Count, by);
        targetIndex = 0;
        BuildNameTargets();
        BuildPlaceTargets();
        ShowCurrentTarget();
        ShowKindPanel();
        BuildCandidates();
    }

    private void StepTarget(int by)
    {
        int count = TargetCount();
        if (kinds.Count == 0 || count == 0)
            return;
        targetIndex = Step(targetIndex, count, by);
        ShowCurrentTarget();
        BuildCandidates();
    }

    public void NextKind() { StepKind(1); }

    public void PreviousKind() { StepKind(-1); }

    public void NextTarget() { StepTarget(1); }

    public void PreviousTarget() { StepTarget(-1); }

    // ---- Starting ----

    public void StartQuest()
    {
        if (candidates.Count == 0)
        {
            Debug.Log(ScreenTexts.BoardNoCandidateLog);
            return;
        }
        Quest drawn = candidates[Random.Range(0, candidates.Count)];
        Character target = drawn.kind == QuestKind.Hunt ? At(characterTargets, targetIndex) : null;
        if (StartCopy(drawn, target))
            Close();
    }

    // Makes a live copy of the quest the hub's active quest, sets it up and saves the quests;
    // false (logged) when its copy is no quest object.
    private static bool StartCopy(Quest template, Character target)
    {
        GameObject copy = Object.Instantiate(template.gameObject) as GameObject;
        Quest quest = copy != null ? copy.GetComponent<Quest>() : null;
        if (quest == null)
        {
            Debug.LogError(ScreenTexts.BoardNotAQuestError + template.name);
            if (copy != null)
                Destroy(copy);
            return false;
        }
        copy.name = template.name;
        if (target != null)
            quest.SetTargetFighter(target);
        if (Hub != null)
            Hub.activeQuest = quest;
        quest.Setup();
        GameSaver.SaveActiveQuest();
        GameSaver.SaveCompletedQuests();
        return true;
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}

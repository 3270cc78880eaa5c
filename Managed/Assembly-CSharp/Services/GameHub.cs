// The one behaviour that holds the game in play: where the party is, the party and its roster, the
// opponents of the running fight, the money, the inventory, the campaign and quest bookkeeping, the
// hub's own level record and the summed goodie bonuses. It switches between the main menu and the
// game, resets for a new game, advances the level counter once a frame and answers Escape. It writes
// only a few keys itself; the saver writes the rest after each change.
using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

[AddedAtRunTime]
public class GameHub : MonoBehaviour
{
    public const int InventoryKeyLimit = 20;
    public const int StartingMoney = 5;
    public const int ExcludedKind = Item.ConsumableKind;
    private static readonly Vector3 s_MoneyTextOffset = new Vector3(-0.15f, 0f, -0.15f);
    private static readonly Vector3 s_MoneyTextMotion = new Vector3(0f, -1f, 0f);
    private static readonly Color s_GainColour = new Color(1f, 0.9f, 0.4f, 1f);
    private static readonly Color s_SpendColour = new Color(0.8f, 0.7f, 0.2f, 1f);
    private static readonly Vector3 s_SlotOffset = new Vector3(0f, -20f, 0.1f);
    private static readonly Vector3 s_MemberScale = new Vector3(3f, 3f, 3f);

    public static GameHub instance;

    public string currentPlaceName;
    public Place currentPlace;
    public Dictionary<Item, int> inventory = new Dictionary<Item, int>();
    public Campaign currentCampaign;
    public Quest activeQuest;
    public List<string> completedQuests = new List<string>();
    public List<string> everCompletedQuests = new List<string>();
    public ProfileData progress = new ProfileData();
    public List<string> visitedPlaces = new List<string>();
    public Dictionary<int, Character> party = new Dictionary<int, Character>();
    public List<Character> roster = new List<Character>();
    public Dictionary<int, Character> opponents = new Dictionary<int, Character>();
    public List<GameObject> partySlotAnchors = new List<GameObject>();
    public List<Component> opponentSlotMarkers = new List<Component>();
    // The battle slot widget shown for each opponent slot; entries may be missing.
    public Dictionary<int, GameObject> slotWidgets = new Dictionary<int, GameObject>();
    public GameObject mainMenuObject;
    public List<GameObject> goodieMarkers;
    public List<Goodie> goodies = new List<Goodie>();
    public int stepCount;
    public DateTime lastPlayTime = DateTime.Now;
    public int money;
    public int progressTier;
    public GoodieBonusTotals totals = new GoodieBonusTotals();
    public int saveSlot = -1;
    public bool hasSavedGame;
    public bool returnFlag;
    // Set while the guide runs; screens hide what belongs to the game proper.
    public bool guideFlag;
    // Set while the game restarts at the start place; the scene's search spots stay hidden then.
    public bool restarting;
    public bool atMainMenu;

    private static SaveLocation Store
    {
        get { return SaveLocation.instance; }
    }

    private string SlotKey(string text)
    {
        return GameSaverKeys.SlotKey(saveSlot, text);
    }

    private static string Number(int value)
    {
        return GameSaverKeys.Number(value);
    }

    // --- Lifecycle ---

    public void Awake()
    {
        instance = this;
        SaveLocation store = Store;
        if (store == null)
            return;
        store.SetString(GameSaverKeys.LaunchKey, GameSaverKeys.TrueText);
        string language = store.GetString(GameSaverKeys.LanguageKey);
        LanguageCode choice = ServiceTexts.DefaultLanguage;
        for (int i = 0; i < ServiceTexts.LanguageTexts.Length; ++i)
            if (language == ServiceTexts.LanguageTexts[i])
            {
                choice = ServiceTexts.LanguageChoices[i];
                break;
            }
        LanguageTables.SetLanguage(choice);
    }

    public void Start()
    {
        party = new Dictionary<int, Character>();
        opponents = new Dictionary<int, Character>();
        roster = new List<Character>();
        SoundPlayer.PlayMusicFade(ServiceTexts.MenuMusic);
        atMainMenu = true;
        mainMenuObject = SceneObjectRegistry.instance.GetObject(ServiceTexts.MainMenuObject);
        mainMenuObject.SetActiveRecursively(true);
        SaveLocation store = Store;
        hasSavedGame = store != null && store.HasKey(GameSaverKeys.SavedGameKey);
        ShowContinue();
        if (store != null && store.HasKey(GameSaverKeys.MoneyKey))
            money = store.GetInt(GameSaverKeys.MoneyKey);
        else
        {
            money = StartingMoney;
            if (store != null)
                store.SetString(GameSaverKeys.MoneyKey, Number(StartingMoney));
        }
        visitedPlaces = new List<string>();
        EnterPlace(ServiceTexts.StartPlaceName);
        goodieMarkers = null;
        goodies = null;
        RecomputeGoodieBonuses();
        ShowStartGoodieMarkers();
        GameSaver.LoadEverCompletedQuests();
    }

    private void ShowContinue()
    {
        Transform child = mainMenuObject.transform.Find(ServiceTexts.ContinueChildName);
        if (child != null)
            child.gameObject.SetActiveRecursively(hasSavedGame);
    }

    public void Update()
    {
        HandleKeys();
        FrameUpdate();
    }

    public void HandleKeys()
    {
        // A popup's Escape answers the popup only.
        if (!Input.GetKeyDown(KeyCode.Escape) || NoticePopup.EscapeIsTaken())
            return;
        if (atMainMenu)
            Application.Quit();
        else if (PanelController.instance != null && PanelController.instance.IsMenuAvailable())
            ShowMainPanel();
        else if (SceneObjectRegistry.instance != null)
            foreach (Window window in SceneObjectRegistry.instance.windows)
                if (window != null && window.closeOnBack)
                    window.gameObject.SetActiveRecursively(false);
    }

    public void FrameUpdate()
    {
        if (goodies != null)
            foreach (Goodie goodie in goodies.ToArray())
                if (goodie != null)
                    goodie.CheckExpiry();
        ShowGoodieMarkers();
        if (atMainMenu)
            return;
        AdvanceCounter();
    }

    // One step of the animated level counter, or the level-up once it has caught up.
    public void AdvanceCounter()
    {
        ProfileData record = progress;
        if (record.shownPoints != record.points)
        {
            int step = (record.points - record.shownPoints) / 20;
            step = record.points > record.shownPoints ? Math.Max(step, 1) : Math.Min(step, -1);
            record.shownPoints += step;
            return;
        }
        while (record.shownPoints >= GameUtil.LevelCost(record.level))
        {
            record.points -= GameUtil.LevelCost(record.level);
            record.shownPoints = 0;
            record.level += 1;
            GameObject display = SceneObjectRegistry.Lookup(ServiceTexts.LevelUpDisplayObject);
            if (display != null && display.activeSelf)
                display.SendMessage(ServiceTexts.LevelUpMessage);
            SoundPlayer.PlaySound(ServiceTexts.CoinSound);
            GameSaver.SaveCounter();
            AchievementReporter.IncrementProgress(ServiceTexts.LevelUpAchievementA);
            AchievementReporter.IncrementProgress(ServiceTexts.LevelUpAchievementB);
        }
    }

    // --- Places ---

    public string GetCurrentPlaceName()
    {
        return currentPlaceName;
    }

    public void EnterPlace(string name)
    {
        currentPlaceName = name;
        MarkPlaceVisited(name);
        if (currentPlace != null)
            Destroy(currentPlace.gameObject);
        currentPlace = null;
        ContentRegistry registry = ContentRegistry.instance;
        Place template = registry != null ? registry.FindByName(name) : null;
        if (template == null)
            return;
        var copy = (GameObject)Instantiate(template.gameObject);
        currentPlace = copy.GetComponent<Place>();
        copy.name = currentPlaceName;
    }

    public void MarkPlaceVisited(string name)
    {
        if (atMainMenu || visitedPlaces.Contains(name))
            return;
        visitedPlaces.Add(name);
        if (Store != null)
            Store.SetString(SlotKey(GameSaverKeys.VisitedPlacesKey), string.Join(GameSaverKeys.ListSeparator.ToString(), visitedPlaces.ToArray()));
        if (name == ServiceTexts.SpecialPlaceName)
            AchievementReporter.IncrementProgress(ServiceTexts.SpecialPlaceAchievement);
        if (currentCampaign != null && currentCampaign.places.TrueForAll(IsPlaceNameVisited))
            AchievementReporter.IncrementProgress(ServiceTexts.AllPlacesAchievement);
        EventTracker.TrackEvent(ServiceTexts.PlaceEvent, name);
    }

    public bool IsPlaceVisited(string name)
    {
        return visitedPlaces.Contains(name);
    }

    public bool IsPlaceNameVisited(Place place)
    {
        return place != null && visitedPlaces.Contains(place.name);
    }

    // --- Money ---

    private Vector3 MoneyTextPosition()
    {
        GameObject display = SceneObjectRegistry.Lookup(ServiceTexts.MoneyDisplayObject);
        return (display != null ? display.transform.position : Vector3.zero) + s_MoneyTextOffset;
    }

    public void AddMoney(int amount)
    {
        money += amount;
        SoundPlayer.PlaySound(ServiceTexts.CoinSound);
        if (amount != 0)
            GameUtil.ShowFloatingText(ServiceTexts.GainPrefix + Number(amount), MoneyTextPosition(), s_MoneyTextMotion, s_GainColour);
        GameSaver.SaveMoney();
        AchievementReporter.AddProgress(ServiceTexts.MoneyEarnedAchievement, amount);
        LeaderboardReporter.ReportTotal(ServiceTexts.MoneyLeaderboard, amount);
        EventTracker.TrackEvent(ServiceTexts.MoneyEarnedEvent, Number(money));
    }

    // False, changing nothing, when the money does not reach the amount.
    public bool SpendMoney(int amount)
    {
        if (money < amount)
            return false;
        money -= amount;
        SoundPlayer.PlaySound(ServiceTexts.SpendSound);
        if (amount != 0)
            GameUtil.ShowFloatingText(ServiceTexts.SpendPrefix + Number(amount), MoneyTextPosition(), s_MoneyTextMotion, s_SpendColour);
        GameSaver.SaveMoney();
        AchievementReporter.AddProgress(ServiceTexts.MoneySpentAchievement, amount);
        EventTracker.TrackEvent(ServiceTexts.MoneySpentEvent, Number(amount));
        return true;
    }

    // --- Inventory ---

    private void ShowInventoryFull()
    {
        GameUtil.ShowNotice(LanguageTables.GetText(ServiceTexts.InventoryFullTitleKey, ServiceTexts.NoticeTable),
                            LanguageTables.GetText(ServiceTexts.InventoryFullTextKey, ServiceTexts.NoticeTable));
    }

    // One more piece of the item; equipment becomes a random variant of itself. A new key beyond
    // the twentieth is refused with a notice.
    public void AddItem(Item item)
    {
        if (item == null)
            return;
        if (item.IsRandomTemplate())
            item = item.Reroll();
        AddPiece(item);
    }

    // Adds the very item, as it is (no variant): what goes back from a slot keeps its own values.
    public bool AddPiece(Item item)
    {
        return AddPiece(item, inventory.Count);
    }

    // Takes one piece of the item going into a slot and puts back, as it is, the one the slot
    // held. The full notice is for the inventory filling: it shows when the exchange ends with
    // more keys than it began with, at the limit; an exchange that needs a key beyond the limit
    // is refused with the notice, changing nothing.
    public bool ExchangePiece(Item taken, Item back)
    {
        if (back == null)
        {
            RemoveItem(taken);
            return true;
        }
        int keysBefore = inventory.Count;
        int keysAfterTaking = keysBefore - (GetItemCount(taken) == 1 && taken != back ? 1 : 0);
        if (!inventory.ContainsKey(back) && keysAfterTaking >= InventoryKeyLimit)
        {
            RefuseNewKey();
            return false;
        }
        RemoveItem(taken);
        return AddPiece(back, keysBefore);
    }

    private void RefuseNewKey()
    {
        ShowInventoryFull();
        EventTracker.TrackEvent(ServiceTexts.InventoryFullEvent, GameSaverKeys.TrueText);
    }

    // keysBefore: the key count the full notice measures the filling from.
    private bool AddPiece(Item item, int keysBefore)
    {
        if (item == null)
            return false;
        int count;
        if (inventory.TryGetValue(item, out count))
            inventory[item] = count + 1;
        else if (inventory.Count >= InventoryKeyLimit)
        {
            RefuseNewKey();
            return false;
        }
        else
        {
            inventory[item] = 1;
            if (inventory.Count == InventoryKeyLimit && keysBefore < InventoryKeyLimit)
                ShowInventoryFull();
        }
        if (activeQuest != null)
            activeQuest.CheckItems();
        GameSaver.SaveInventory();
        EventTracker.TrackEvent(ServiceTexts.ItemEvent, item.GetDisplayName());
        return true;
    }

    public bool HasRoomFor(Item item)
    {
        return item != null && (inventory.ContainsKey(item) || inventory.Count < InventoryKeyLimit);
    }

    public void RemoveItem(Item item)
    {
        int count;
        if (item != null && inventory.TryGetValue(item, out count))
        {
            if (count <= 1)
                inventory.Remove(item);
            else
                inventory[item] = count - 1;
        }
        GameSaver.SaveInventory();
    }

    public int GetItemCount(Item item)
    {
        int count;
        return item != null && inventory.TryGetValue(item, out count) ? count : 0;
    }

    public int CountConsumables()
    {
        return CountConsumables(false);
    }

    public int CountReadyConsumables()
    {
        return CountConsumables(true);
    }

    private int CountConsumables(bool readyOnly)
    {
        int count = 0;
        foreach (Item item in inventory.Keys)
            if (item != null && item.kind == Item.ConsumableKind && item.name != ServiceTexts.ExcludedConsumableName &&
                (!readyOnly || item.duration <= 0))
                ++count;
        return count;
    }

    public Item GrantRandomItem(int kind)
    {
        return GrantRandomItemAtLevel(kind, GetPartyLevel());
    }

    // A random item template of the kind whose level doubled is below the level, added to the
    // inventory; none when no template qualifies.
    public Item GrantRandomItemAtLevel(int kind, int level)
    {
        ContentRegistry registry = ContentRegistry.instance;
        var candidates = new List<Item>();
        if (registry != null)
            foreach (Item template in registry.itemTemplates)
                if (template != null && template.kind == kind && template.level * 2 < level)
                    candidates.Add(template);
        if (candidates.Count == 0)
            return null;
        Item item = candidates[VezerEngine.Random.Range(0, candidates.Count)];
        AddItem(item);
        return item;
    }

    // --- Quests ---

    public void RecordQuestCompleted(string name)
    {
        if (completedQuests.Contains(name))
            Debug.LogError(ServiceTexts.RepeatedQuestError + name);
        else
        {
            completedQuests.Add(name);
            GameSaver.SaveCompletedQuests();
            if (!everCompletedQuests.Contains(name))
            {
                everCompletedQuests.Add(name);
                if (Store != null)
                    Store.SetString(GameSaverKeys.EverCompletedKey, Store.GetString(GameSaverKeys.EverCompletedKey) + GameSaverKeys.ListSeparator + name);
            }
            for (int i = 0; i < ServiceTexts.SpecialQuestNames.Length; ++i)
                if (ServiceTexts.SpecialQuestNames[i] == name)
                    AchievementReporter.IncrementProgress(ServiceTexts.SpecialQuestAchievements[i]);
        }
        if (Store != null && Store.HasKey(SlotKey(GameSaverKeys.CampaignRunningKey)) && currentCampaign != null &&
            currentCampaign.finalQuest != null && currentCampaign.finalQuest.name == name)
            Store.DeleteKey(SlotKey(GameSaverKeys.CampaignRunningKey));
        EventTracker.TrackEvent(ServiceTexts.QuestEvent, name);
        if (currentCampaign != null && completedQuests.Count >= currentCampaign.quests.Count)
        {
            GameUtil.ShowNotice(LanguageTables.GetText(ServiceTexts.CampaignFinishedTitleKey, ServiceTexts.NoticeTable),
                                LanguageTables.GetText(ServiceTexts.CampaignFinishedTextKey, ServiceTexts.NoticeTable));
            EventTracker.TrackEvent(ServiceTexts.CampaignFinishedEvent, GameSaverKeys.TrueText);
        }
    }

    public void ForgetCompletedQuest(string name)
    {
        completedQuests.Remove(name);
        GameSaver.SaveCompletedQuests();
    }

    public bool IsQuestCompleted(string name)
    {
        return completedQuests.Contains(name);
    }

    public bool IsClassUnlocked(string name)
    {
        return everCompletedQuests.Contains(name);
    }

    public bool HasSlotKey()
    {
        return Store != null && Store.HasKey(SlotKey(GameSaverKeys.CampaignRunningKey));
    }

    public void AddSteps(int amount)
    {
        stepCount += amount;
        NotifyPartySteps(amount);
        GameSaver.SaveCurrentPlace();
    }

    // --- New game and main menu ---

    public void StartNewGame()
    {
        StartCoroutine(NewGameRoutine());
    }

    public IEnumerator NewGameRoutine()
    {
        atMainMenu = false;
        if (mainMenuObject != null)
            mainMenuObject.SendMessage(ServiceTexts.NewGameMessage, SendMessageOptions.DontRequireReceiver);
        ContentRegistry registry = ContentRegistry.instance;
        currentCampaign = registry != null && registry.campaigns.Count > 0 ? registry.campaigns[0] : null;
        visitedPlaces = new List<string>();
        SaveLocation store = Store;
        if (store != null)
            store.SetString(SlotKey(GameSaverKeys.VisitedPlacesKey), "");
        EnterPlace(currentCampaign != null ? currentCampaign.startPlaceName : ServiceTexts.StartPlaceName);
        inventory = new Dictionary<Item, int>();
        activeQuest = null;
        completedQuests = new List<string>();
        if (store != null)
        {
            store.SetString(SlotKey(GameSaverKeys.CompletedQuestsKey), "");
            store.SetString(SlotKey(GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
        }
        progress = new ProfileData { level = 1 };
        if (registry != null)
            foreach (string itemName in ServiceTexts.StartingItemNames)
                AddItem(registry.GetItem(itemName));
        stepCount = 1;
        progressTier = 0;
        GameSaver.SaveFlags();
        GameSaver.SaveActiveQuest();
        GameSaver.SaveInventory();
        GameSaver.SaveCounter();
        GameSaver.SaveCharacter();
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(true);
        SoundPlayer.PlayPlaceMusic(false);
        EventTracker.TrackEvent(ServiceTexts.NewGameEvent, ServiceTexts.NewGameEventValue);
        yield break;
    }

    public void ShowMainPanel()
    {
        ReturnToMainMenu(false);
    }

    public void ReturnToMainMenu(bool flag)
    {
        if (atMainMenu)
            return;
        returnFlag = flag;
        if (PanelController.instance != null && PanelController.instance.fightRunning)
        {
            if (FightController.instance != null)
                FightController.instance.StopAllCoroutines();
            foreach (Character opponent in opponents.Values)
                if (opponent != null)
                    Destroy(opponent.gameObject);
            opponents.Clear();
            PanelController.instance.fightRunning = false;
        }
        if (SceneObjectRegistry.instance != null)
            foreach (Window window in SceneObjectRegistry.instance.windows)
                if (window != null)
                    window.gameObject.SetActiveRecursively(false);
        GameSaver.SaveFlags();
        saveSlot = -1;
        hasSavedGame = Store != null && Store.HasKey(GameSaverKeys.SavedGameKey);
        visitedPlaces.Clear();
        EnterPlace(ServiceTexts.StartPlaceName);
        SoundPlayer.PlayMusicFade(ServiceTexts.MenuMusic);
        currentCampaign = null;
        if (activeQuest != null)
            Destroy(activeQuest.gameObject);
        foreach (Character member in party.Values)
            if (member != null)
                Destroy(member.gameObject);
        party.Clear();
        foreach (Character hero in roster)
            if (hero != null)
                Destroy(hero.gameObject);
        roster.Clear();
        atMainMenu = true;
        if (mainMenuObject != null)
        {
            mainMenuObject.SetActiveRecursively(true);
            ShowContinue();
        }
        GC.Collect();
        if (Store != null)
            Store.Save();
    }

    public void ShowWindowA()
    {
        SceneObjectRegistry.instance.GetObject(ServiceTexts.WindowA).SetActiveRecursively(true);
    }

    public void ShowWindowB()
    {
        SceneObjectRegistry.instance.GetObject(ServiceTexts.WindowB).SetActiveRecursively(true);
    }

    // --- The party ---

    // The mean stored level of the party, truncated; 1 for an empty party.
    public int GetPartyLevel()
    {
        if (party.Count == 0)
            return 1;
        int sum = 0;
        foreach (Character member in party.Values)
            if (member != null)
                sum += member.level;
        return sum / party.Count;
    }

    public int GetHighestPartyLevel()
    {
        int highest = 1;
        foreach (Character member in party.Values)
            if (member != null && member.level > highest)
                highest = member.level;
        return highest;
    }

    public List<Character> GetPartyCopy()
    {
        var copy = new List<Character>(party.Values);
        copy.AddRange(roster);
        return copy;
    }

    public int CountLivingPartyMembers()
    {
        int count = 0;
        foreach (Character member in party.Values)
            if (member != null && !member.dead)
                ++count;
        return count;
    }

    public int CountLivingOpponents()
    {
        int count = 0;
        foreach (Character opponent in opponents.Values)
            if (opponent != null && !opponent.dead)
                ++count;
        return count;
    }

    public int CountReadyOpponents()
    {
        int count = 0;
        foreach (Character opponent in opponents.Values)
            if (opponent != null && !opponent.dead && !opponent.hidden)
                ++count;
        return count;
    }

    // True when every party member is done; true for an empty party.
    public bool AllPartyMembersDone()
    {
        foreach (Character member in party.Values)
            if (member != null && !member.hidden)
                return false;
        return true;
    }

    public void ShareExperience(int amount)
    {
        foreach (Character member in new List<Character>(party.Values))
        {
            int living = CountLivingPartyMembers();
            if (member != null && !member.dead && living > 0)
                member.AddExperience(amount / living);
        }
        GameSaver.SaveCharacter();
    }

    public static int GetReviveCost(int level)
    {
        return Math.Max(2 * level - 5, 0);
    }

    public bool CanAffordAnyRevive()
    {
        foreach (Character member in party.Values)
            if (member != null && money >= GetReviveCost(member.level))
                return true;
        return false;
    }

    public void NotifyPartySteps(int amount)
    {
        foreach (Character member in new List<Character>(party.Values))
            if (member != null)
                member.SendMessage(ServiceTexts.StepsMessage, amount, SendMessageOptions.DontRequireReceiver);
    }

    // Places a member at its party slot's anchor, with its class icon.
    public void PlaceAtAnchor(Character member, int anchorIndex)
    {
        if (anchorIndex < 0 || anchorIndex >= partySlotAnchors.Count || partySlotAnchors[anchorIndex] == null)
            return;
        Transform anchor = partySlotAnchors[anchorIndex].transform;
        member.transform.parent = anchor.parent;
        RefreshSprite(member.gameObject, null);
        member.transform.localScale = s_MemberScale;
        member.transform.localPosition = anchor.localPosition + s_SlotOffset;
        Transform icon = member.transform.Find(ServiceTexts.ClassIconChildName);
        if (icon != null && member.characterClass != null)
            RefreshSprite(icon.gameObject, member.characterClass.iconPrefix);
    }

    // Shows the named sprite (none keeps the sprite) and refreshes the widget so that it redraws.
    public static void RefreshSprite(GameObject holder, string spriteName)
    {
        UISprite sprite = holder.GetComponent<UISprite>();
        if (sprite == null)
            return;
        if (spriteName != null)
            sprite.SetSpriteName(spriteName);
        sprite.MakePixelPerfect();
    }

    // A new hero of the class at the party slot. A slot already taken refuses before anything is
    // made.
    public Character RecruitCharacter(Character prefab, CharacterClass characterClass, int slot)
    {
        if (prefab == null || characterClass == null)
            return null;
        if (party.ContainsKey(slot))
        {
            Debug.LogError("GameHub: party slot " + slot + " is taken; " + prefab.name + " was not recruited");
            return null;
        }
        var copy = (GameObject)Instantiate(prefab.gameObject);
        copy.name = prefab.name;
        Character hero = copy.GetComponent<Character>();
        hero.characterClass = characterClass;
        hero.level = 1;
        hero.equipment = new Item[Character.EquipmentSlots];
        hero.classItemIndexA = 0;
        hero.classItemIndexB = 0;
        hero.usePartyLevel = false;
        hero.skills = new List<Skill>();
        AddClassSkills(hero);
        hero.slot = slot;
        hero.isPartyMember = true;
        // The recruit joins with full health and energy, shown at once: its template's values are
        // the bare class's at level 1, which the class items it now carries raise.
        hero.health = hero.displayedHealth = hero.GetMaxHealth();
        hero.energy = hero.displayedEnergy = hero.GetMaxEnergy();
        PlaceAtAnchor(hero, slot);
        party[slot] = hero;
        hero.SendMessage(ServiceTexts.RecruitedMessage, SendMessageOptions.DontRequireReceiver);
        hero.SpawnEffect(ServiceTexts.RecruitEffectName, false);
        GameSaver.SaveCharacter();
        SaveLocation store = Store;
        if (store != null)
        {
            store.SetString(characterClass.name, GameSaverKeys.FlagValue);
            store.SetString(prefab.name, GameSaverKeys.FlagValue);
            if (Array.TrueForAll(ServiceTexts.HeroTypeNames, store.HasKey))
                AchievementReporter.IncrementProgress(ServiceTexts.AllHeroTypesAchievement);
            if (Array.TrueForAll(ServiceTexts.ClassNames, store.HasKey))
                AchievementReporter.IncrementProgress(ServiceTexts.AllClassesAchievement);
        }
        for (int i = 0; i < ServiceTexts.CombinationHeroes.Length; ++i)
            if (ServiceTexts.CombinationHeroes[i] == prefab.name && ServiceTexts.CombinationClasses[i] == characterClass.name)
                AchievementReporter.IncrementProgress(ServiceTexts.CombinationAchievement);
        EventTracker.TrackEvent(ServiceTexts.RecruitEvent, Number(party.Count));
        return hero;
    }

    // Copies of the class's skill prefabs under the hero, owned by it.
    public static void AddClassSkills(Character hero)
    {
        foreach (Skill prefab in hero.characterClass.skillPrefabs)
        {
            if (prefab == null)
                continue;
            var copy = (GameObject)Instantiate(prefab.gameObject);
            copy.transform.parent = hero.transform;
            Skill skill = copy.GetComponent<Skill>();
            hero.skills.Add(skill);
            skill.owner = hero;
            copy.name = prefab.name;
        }
    }

    // --- Goodies ---

    private static string TrimFrameSuffix(string spriteName)
    {
        return (spriteName ?? "").TrimEnd(ServiceTexts.FrameSuffixCharacters.ToCharArray());
    }

    private void BuildGoodieMarkers()
    {
        GameSaver.LoadGoodies();
        goodieMarkers = new List<GameObject>();
        GameObject parent = SceneObjectRegistry.Lookup(ServiceTexts.GoodieMarkerParentObject);
        GameObject prefab = SoundPlayer.instance != null ? SoundPlayer.instance.markerPrefab : null;
        if (parent == null || prefab == null || goodies == null)
            return;
        foreach (Goodie goodie in goodies)
        {
            var marker = (GameObject)Instantiate(prefab, parent.transform.position, Quaternion.identity);
            marker.transform.parent = parent.transform;
            marker.transform.localPosition = goodie.mapPosition;
            marker.transform.localScale = Vector3.one;
            UISprite sprite = marker.GetComponent<UISprite>();
            if (sprite != null)
                sprite.SetSpriteName(goodie.iconSpriteName);
            UIFlipbook flipbook = marker.GetComponent<UIFlipbook>();
            if (flipbook != null)
                flipbook.SetNamePrefix(TrimFrameSuffix(goodie.iconSpriteName));
            RefreshSprite(marker, null);
            marker.name = goodie.goodieType.ToString();
            goodieMarkers.Add(marker);
            marker.SetActiveRecursively(false);
        }
    }

    public void RecomputeGoodieBonuses()
    {
        if (goodieMarkers == null)
            BuildGoodieMarkers();
        totals.Clear();
        if (goodies != null)
            foreach (Goodie goodie in goodies)
                if (goodie != null && goodie.active)
                    totals.Add(goodie);
        GameSaver.SaveGoodies();
    }

    public void ShowGoodieMarkers()
    {
        ShowMarkers(false);
    }

    public void ShowStartGoodieMarkers()
    {
        ShowMarkers(true);
    }

    private void ShowMarkers(bool startPlaceGoodies)
    {
        if (goodies == null || goodieMarkers == null)
            return;
        ContentRegistry registry = ContentRegistry.instance;
        for (int i = 0; i < goodies.Count && i < goodieMarkers.Count; ++i)
        {
            Goodie goodie = goodies[i];
            GameObject marker = goodieMarkers[i];
            if (goodie == null || marker == null || goodie.atStartPlace != startPlaceGoodies)
                continue;
            bool shown = goodie.active && (!startPlaceGoodies || currentPlaceName == ServiceTexts.StartPlaceName);
            if (shown && !marker.activeSelf)
            {
                marker.SetActiveRecursively(true);
                if (!startPlaceGoodies)
                {
                    if (registry != null && i < registry.goodieTemplates.Count && registry.goodieTemplates[i] != null)
                        marker.transform.localPosition = registry.goodieTemplates[i].mapPosition;
                    if ((int)goodie.goodieType == 4 && PanelController.instance != null)
                        PanelController.instance.UpdateIndicator(false);
                }
            }
            else if (!shown && marker.activeSelf)
                marker.SetActiveRecursively(false);
        }
    }
}

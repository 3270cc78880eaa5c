// The behaviour behind the in-game menu: it decides when the menu may be used, shows or hides the
// menu panel, answers taps on the party slots (details, revive, recruit) and holds the handlers the
// menu's buttons call by message to open the game's windows, which it finds by name in the scene
// object registry.
//
// slotDetailsEnabled doubles as the fight's early-end flag: a fight clears it when it starts, a
// successful flee sets it, and the fight ends at the next turn; the fight records its outcome and
// sets the flag again when it is over, so that the slots open the details after any fight.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

[AddedAtRunTime]
public class PanelController : MonoBehaviour
{
    public const int MenuKey = 319;
    public const int LetterMKey = 109;
    public const float MenuButtonPause = 1.5f;

    public static PanelController instance;

    public GameObject menuPanel;
    public Component menuButton;
    public bool menuAvailable;
    public bool fightRunning;
    public bool combatBusy;
    public bool slotDetailsEnabled;
    public bool menuShown;
    // Set while the place's facilities panel is open: the quest marker stays away then.
    public bool detailView;
    public int pendingReviveSlot = -1;
    public int pendingReviveCost = -1;

    private static System.Predicate<Goodie> s_HasGoodieA;
    private static System.Predicate<Goodie> s_HasGoodieB;
    private static System.Predicate<GameObject> s_IsIndicator;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public void Awake()
    {
        instance = this;
    }

    public void Start()
    {
        menuAvailable = true;
        menuShown = false;
        slotDetailsEnabled = true;
        EnableMenuButton();
        menuPanel = SceneObjectRegistry.Lookup(ServiceTexts.MenuPanelObject);
        if (menuPanel == null)
            Debug.LogError(ServiceTexts.MissingObjectError + ServiceTexts.MenuPanelObject);
    }

    public void Update()
    {
        HandleKeys();
        FrameUpdate();
    }

    // The menu may be used: allowed, no registry window open and no fight running.
    public bool IsMenuAvailable()
    {
        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        return menuAvailable && (registry == null || registry.GetOpenWindow() == null) && !fightRunning;
    }

    public void SetMenuAvailable(bool available)
    {
        menuAvailable = available;
    }

    private static bool AnyActiveGoodie(System.Predicate<Goodie> test)
    {
        return Hub != null && Hub.goodies != null && Hub.goodies.Exists(test);
    }

    public static bool HasActiveGoodieA()
    {
        if (s_HasGoodieA == null)
            s_HasGoodieA = goodie => goodie != null && goodie.active && goodie.displayedFlag;
        return AnyActiveGoodie(s_HasGoodieA);
    }

    // Some active goodie lets seven opponents into a fight.
    public static bool HasActiveGoodieB()
    {
        if (s_HasGoodieB == null)
            s_HasGoodieB = goodie => goodie != null && goodie.active && goodie.partyFlag;
        return AnyActiveGoodie(s_HasGoodieB);
    }

    // --- The menu panel ---

    private bool AtMainMenu()
    {
        return Hub == null || Hub.atMainMenu;
    }

    public void FrameUpdate()
    {
        if (menuPanel == null)
            return;
        // Something else closed the panel (a window's opening, a button that hides it): it no
        // longer counts as shown, so that the next toggle opens it rather than closing it again.
        if (menuShown && !menuPanel.activeSelf)
            menuShown = false;
        bool available = IsMenuAvailable();
        if (!available && menuPanel.activeSelf)
        {
            menuPanel.SetActiveRecursively(false);
            menuShown = false;
        }
        if (available && !menuPanel.activeSelf && !AtMainMenu() && (Hub.party.Count <= 1 || Hub.HasSlotKey()))
            menuPanel.SetActiveRecursively(true);
    }

    public void HandleKeys()
    {
        if (Input.GetKeyDown((KeyCode)MenuKey) || Input.GetKeyDown((KeyCode)LetterMKey))
            ToggleMenuPanel();
    }

    // The game's menu belongs to a game: at the main menu neither the key nor the button opens it
    // (as the frame never shows it there).
    public void ToggleMenuPanel()
    {
        if (AtMainMenu() || Hub.HasSlotKey())
            return;
        if (!IsMenuAvailable() || menuPanel == null)
            return;
        // From what is on the screen: the frame may have shown the panel without the key.
        menuShown = !menuPanel.activeSelf;
        menuPanel.SetActiveRecursively(menuShown);
    }

    // Shows the menu panel as the menu key opens it, so that the next press closes it: a window
    // that hands back to the menu returns through here.
    public void ShowMenuPanel()
    {
        if (menuPanel == null)
            return;
        menuShown = true;
        menuPanel.SetActiveRecursively(true);
    }

    public void EnableMenuButton()
    {
        SetMenuButtonCollider(true);
    }

    private void SetMenuButtonCollider(bool enabled)
    {
        Collider buttonCollider = menuButton != null ? menuButton.collider : null;
        if (buttonCollider != null)
            buttonCollider.enabled = enabled;
    }

    // --- Party slots ---

    // The component of type T on the registry object of the name; null, logged, when either is
    // missing.
    private static T Screen<T>(string objectName) where T : Component
    {
        GameObject holder = SceneObjectRegistry.Lookup(objectName);
        T screen = holder != null ? holder.GetComponent<T>() : null;
        if (screen == null)
            Debug.LogError("PanelController: no " + typeof(T).Name + " on " + objectName);
        return screen;
    }

    private static bool IsActive(string objectName)
    {
        GameObject holder = SceneObjectRegistry.Lookup(objectName);
        return holder != null && holder.activeSelf;
    }

    // The revive price of a member: the hub's cost of its level, less its discount fraction.
    public static int ReviveCost(Character member)
    {
        int cost = GameHub.GetReviveCost(member.level);
        return Mathf.Max(0, Mathf.RoundToInt((float)(cost - (double)cost * member.GetBonusD())));
    }

    public void OnSlotPressed(int slot)
    {
        if (AtMainMenu())
            return;
        GameHub hub = Hub;
        Character member;
        if (hub.party.TryGetValue(slot, out member) && member != null)
        {
            bool available = IsMenuAvailable();
            if (member.dead && available)
            {
                if (hub.CountLivingPartyMembers() == 0 && !hub.CanAffordAnyRevive())
                    Show(ServiceTexts.GameOverWindowObject);
                else
                    OfferRevive(member, slot);
            }
            else if (slotDetailsEnabled && (available || fightRunning))
            {
                SlotPanel panel = Screen<SlotPanel>(ServiceTexts.SlotPanelObject);
                if (panel != null)
                {
                    panel.slotIndex = slot;
                    panel.gameObject.SetActiveRecursively(true);
                    // The member's first page, as the menu's entry opens the panel.
                    panel.SelectSlot(SlotPanel.InventoryPage);
                }
            }
            new MessageCall(slot);
            return;
        }
        // An empty slot recruits while the menu is available or the roster is open.
        if (IsMenuAvailable() || IsActive(ServiceTexts.PartyWindowObject))
        {
            RecruitScreen recruit = Screen<RecruitScreen>(ServiceTexts.RecruitPanelObject);
            if (recruit != null)
            {
                recruit.targetPartySlot = slot;
                recruit.gameObject.SetActiveRecursively(true);
            }
        }
    }

    private void OfferRevive(Character member, int slot)
    {
        pendingReviveCost = ReviveCost(member);
        pendingReviveSlot = slot;
        // Below level 3 the price is nothing (and every revive affordable, so the tap never shows
        // the game-over window): the question says so rather than asking "for 0g".
        string question = pendingReviveCost == 0
            ? LanguageTables.GetText(ServiceTexts.ReviveFreeQuestionKey, ServiceTexts.NoticeTable)
            : LanguageTables.GetText(ServiceTexts.ReviveQuestionKey, ServiceTexts.NoticeTable) + ServiceTexts.ReviveCostSeparator +
                  pendingReviveCost.ToString(CultureInfo.InvariantCulture) + ServiceTexts.ReviveCostSuffix;
        GameUtil.ShowConfirmPopup(LanguageTables.GetText(ServiceTexts.ReviveTitleKey, ServiceTexts.NoticeTable), question, gameObject,
                                  ServiceTexts.ConfirmReviveMethod, "");
    }

    public void ConfirmRevive()
    {
        GameHub hub = Hub;
        Character member;
        if (hub != null && pendingReviveCost >= 0 && hub.SpendMoney(pendingReviveCost))
        {
            if (hub.party.TryGetValue(pendingReviveSlot, out member) && member != null)
            {
                member.dead = false;
                member.Heal(1);
            }
            GameSaver.SaveCharacter();
        }
        else
            GameUtil.ShowNoticeShort(LanguageTables.GetText(ServiceTexts.NotEnoughMoneyKey, ServiceTexts.NoticeTable), ServiceTexts.NotEnoughMoneyText);
        pendingReviveSlot = -1;
        pendingReviveCost = -1;
    }

    // Drops the active quest; a chained quest's earlier quests count as not completed again.
    public void AbandonQuest()
    {
        GameHub hub = Hub;
        Quest quest = hub != null ? hub.activeQuest : null;
        if (quest == null)
            return;
        if (quest.chainFlag)
        {
            var seen = new HashSet<Quest>();
            for (Quest before = quest.linkedQuest; before != null && seen.Add(before); before = before.linkedQuest)
                hub.ForgetCompletedQuest(before.name);
        }
        Destroy(quest.gameObject);
        hub.activeQuest = null;
        GameSaver.SaveActiveQuest();
        GameSaver.SaveCompletedQuests();
    }

    public void ReturnToMenu()
    {
        GameHub hub = Hub;
        if (hub == null || !(IsMenuAvailable() || hub.atMainMenu))
            return;
        hub.ReturnToMainMenu(true);
        GameObject title = SceneObjectRegistry.Lookup(ServiceTexts.TitleWindowObject);
        if (title != null)
        {
            if (!title.activeSelf)
                title.SetActiveRecursively(true);
            else
                title.SendMessage(ServiceTexts.NewGameMessage, SendMessageOptions.DontRequireReceiver);
        }
        SetMenuButtonCollider(false);
        Invoke(ServiceTexts.EnableMenuButtonMethod, MenuButtonPause);
    }

    // Starts or stops the indicator goodie's marker animation.
    public void UpdateIndicator(bool on)
    {
        GameHub hub = Hub;
        if (hub == null || hub.goodieMarkers == null)
            return;
        if (s_IsIndicator == null)
            s_IsIndicator = marker => marker != null && marker.activeSelf && marker.name == ServiceTexts.IndicatorGoodieType.ToString();
        GameObject found = hub.goodieMarkers.Find(s_IsIndicator);
        UIFlipbook flipbook = found != null ? found.GetComponent<UIFlipbook>() : null;
        if (flipbook == null)
            return;
        flipbook.enabled = on;
        UISprite sprite = found.GetComponent<UISprite>();
        if (sprite != null)
            sprite.SetSpriteName(flipbook.GetNamePrefix() + GameSaverKeys.FlagValue);
    }

    // --- Window handlers ---

    private static void Show(string objectName)
    {
        GameObject window = SceneObjectRegistry.Lookup(objectName);
        if (window == null)
            Debug.LogError(ServiceTexts.MissingObjectError + objectName);
        else
            window.SetActiveRecursively(true);
    }

    private void ToggleAndShow(string objectName)
    {
        ToggleMenuPanel();
        Show(objectName);
    }

    public void OpenWindow1() { ToggleAndShow(ServiceTexts.MenuWindowNames[0]); }

    public void OpenWindow2()
    {
        ToggleMenuPanel();
        GameObject holder = SceneObjectRegistry.Lookup(ServiceTexts.MenuWindowNames[1]);
        Window window = holder != null ? holder.GetComponent<Window>() : null;
        if (window == null)
            Debug.LogError("PanelController: no window on " + ServiceTexts.MenuWindowNames[1]);
        else
            window.gameObject.SetActiveRecursively(true);
    }

    public void OpenWindow3() { OpenWindow2(); }
    public void OpenLevelWindow() { ToggleAndShow(ServiceTexts.LevelUpDisplayObject); }
    public void OpenWindow4() { ToggleAndShow(ServiceTexts.MenuWindowNames[3]); }
    public void OpenWindow5() { ToggleAndShow(ServiceTexts.MenuWindowNames[4]); }
    public void OpenWindow6() { ToggleAndShow(ServiceTexts.MenuWindowNames[5]); }
    public void OpenWindow7() { Show(ServiceTexts.MenuWindowNames[6]); }
    public void OpenWindow9() { ToggleAndShow(ServiceTexts.MenuWindowNames[8]); }
    public void OpenPartyWindow() { ToggleAndShow(ServiceTexts.PartyWindowObject); }

    public void OpenSlotPanel()
    {
        ToggleMenuPanel();
        SlotPanel panel = Screen<SlotPanel>(ServiceTexts.SlotPanelObject);
        if (panel == null)
            return;
        panel.slotIndex = GameUtil.NextPartySlot(-1, true);
        panel.gameObject.SetActiveRecursively(true);
        panel.SelectSlot(SlotPanel.InventoryPage);
    }

    public void ToggleWindow8()
    {
        if (fightRunning)
            return;
        GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.MenuWindowNames[7]);
        if (window != null)
            window.SetActiveRecursively(!window.activeSelf);
    }

    public void OpenQuestWindow()
    {
        ToggleAndShow(Hub != null && Hub.activeQuest != null ? ServiceTexts.QuestWindowObject : ServiceTexts.NoQuestWindowObject);
    }

    public void CloseWindow9()
    {
        GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.MenuWindowNames[8]);
        if (window != null)
            window.SetActiveRecursively(false);
        if (Hub != null)
            Hub.ShowMainPanel();
    }
}

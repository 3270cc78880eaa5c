// The character panel: which party slot is looked at (0 to 4 a party member, 5 and above the
// roster entry at slot - 5), its tab pages (one open at a time; a second press on the open tab
// closes it), stepping through the occupied party slots, and the current character for the other
// screens. The one panel of the scene is SlotPanel.instance.
using System.Collections.Generic;
using VezerEngine;

public class SlotPanel : MonoBehaviour
{
    public const int RosterSlotBase = 5;
    // The tab pages, in the order of the panel's sub-panels.
    public const int InventoryPage = 0;
    public const int SheetPage = 1;
    public static readonly Color TabEnabledColour = new Color(1f, 1f, 1f, 1f);
    public static readonly Color TabDimmedColour = new Color(1f, 1f, 1f, 0.5f);

    public static SlotPanel instance;

    public List<GameObject> subPanels = new List<GameObject>();
    public GameObject backdrop;
    public GameObject firstTab;
    public GameObject itemsTab;
    // The character shown; set by whoever opens the panel, changed by stepping.
    public int slotIndex;
    public int openSubPanel = -1;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public void Awake()
    {
        instance = this;
    }

    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    // The party member in the slot; for a roster slot, the roster entry while the roster is open;
    // else null.
    public Character GetSelectedCharacter()
    {
        GameHub hub = Hub;
        if (hub == null)
            return null;
        Character member;
        if (hub.party.TryGetValue(slotIndex, out member) && member != null)
            return member;
        GameObject roster = SceneObjectRegistry.Lookup(ServiceTexts.PartyWindowObject);
        int entry = slotIndex - RosterSlotBase;
        if (roster != null && roster.activeSelf && entry >= 0 && entry < hub.roster.Count)
            return hub.roster[entry];
        return null;
    }

    public void OnEnable()
    {
        // The panel opens with no page: a recursive activation of the panel has just turned every
        // page on.
        openSubPanel = -1;
        HideSubPanels();
        if (backdrop != null)
            backdrop.SetActive(true);
        bool inFight = PanelController.instance != null && PanelController.instance.fightRunning;
        if (itemsTab != null)
        {
            bool usable = Hub != null && Hub.CountReadyConsumables() > 0;
            Transform frame = itemsTab.transform.Find(ScreenTexts.SlotPanelTabFrameChild);
            UISprite sprite = frame != null ? frame.GetComponent<UISprite>() : null;
            if (sprite != null)
                sprite.SetColor(usable ? TabEnabledColour : TabDimmedColour);
            if (itemsTab.collider != null)
                itemsTab.collider.enabled = usable;
            SetShown(itemsTab, !inFight);
        }
        SetShown(firstTab, !inFight);
        if (slotIndex < RosterSlotBase)
            ClearUnviewed(slotIndex);
    }

    private static void SetShown(GameObject target, bool shown)
    {
        if (target != null && target.activeSelf != shown)
            target.SetActiveRecursively(shown);
    }

    private static void ClearUnviewed(int slot)
    {
        Character member;
        if (Hub != null && Hub.party.TryGetValue(slot, out member) && member != null)
            member.levelledUp = false;
    }

    public void Update()
    {
        if (openSubPanel >= 0 && openSubPanel < subPanels.Count && subPanels[openSubPanel] != null && !subPanels[openSubPanel].activeSelf)
            SelectSlot(openSubPanel);
    }

    public void SelectSlot(int index)
    {
        HideSubPanels();
        if (index == openSubPanel)
        {
            openSubPanel = -1;
            return;
        }
        openSubPanel = index;
        if (index >= 0 && index < subPanels.Count && subPanels[index] != null)
            subPanels[index].SetActiveRecursively(true);
    }

    private void HideSubPanels()
    {
        foreach (GameObject page in subPanels)
            if (page != null && page.activeSelf)
                page.SetActiveRecursively(false);
    }

    public void NextMember() { Step(true); }
    public void PreviousMember() { Step(false); }

    private void Step(bool forward)
    {
        int next = GameUtil.NextPartySlot(slotIndex, forward);
        if (next >= 0)
            slotIndex = next;
        GameObject display = SceneObjectRegistry.Lookup(ServiceTexts.CharacterDisplayObject);
        if (display != null)
            display.SendMessage(ServiceTexts.CharacterChangedMessage, 0, SendMessageOptions.RequireReceiver);
        ClearUnviewed(slotIndex);
    }

    public void Back()
    {
        bool noneOpen = openSubPanel < 0;
        HideSubPanels();
        if (noneOpen)
        {
            if (backdrop != null)
                backdrop.SetActive(false);
            gameObject.SetActiveRecursively(false);
        }
        else
            openSubPanel = -1;
    }
}

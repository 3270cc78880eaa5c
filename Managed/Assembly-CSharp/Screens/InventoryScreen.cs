// The party's inventory as a grid of 20 slots and, while the character panel is open, the current
// character's four equipment slots (slot numbers 20 to 23) and its two class items. A tap selects
// a slot and shows its item; a tap on the selected slot arms the double-tap window, and a tap
// inside it equips the item (grid) or unequips it (equipment). Items dropped on the sell button
// are offered for half their value. The item drag handler on each slot calls Refresh, BuildGrid,
// ShowDetails, ShowSlot and ShowPrice.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class InventoryScreen : MonoBehaviour
{
    public const int GridSlots = 20;
    public const int FirstEquipmentSlot = 20;
    public const float DoubleTapSeconds = 0.5f;
    public static readonly Vector3 OpenPosition = new Vector3(0f, 0f, 268f);
    public static readonly Vector3 WidePosition = new Vector3(175f, 0f, 268f);
    public static readonly Color SelectedEquipmentColour = new Color(1f, 0.85f, 0.3f, 1f);

    public UISprite firstClassItemIcon;
    public UISprite secondClassItemIcon;
    public List<GameObject> equipmentSlots = new List<GameObject>();
    public List<GameObject> inventorySlots = new List<GameObject>();
    public UILabel detailLabel;
    // The item of each filled grid slot, in slot order (at most GridSlots).
    public List<Item> gridItems = new List<Item>();
    public GameObject equipmentArea;
    public UISprite sellButtonIcon;
    public Item pendingSale;
    public int selectedSlot = -1;
    public bool panelOpen;
    public int shownPartySlot;
    public float doubleTapTimer;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static SlotPanel Panel
    {
        get { return SlotPanel.instance; }
    }

    private static int PanelSlot
    {
        get { return Panel != null ? Panel.slotIndex : -1; }
    }

    private static Character CurrentCharacter
    {
        get { return Panel != null ? Panel.GetSelectedCharacter() : null; }
    }

    // Whether the current place buys goods: sales pay only there.
    public static bool PlaceBuysGoods()
    {
        return Hub != null && Hub.currentPlace != null && Hub.currentPlace.flags != null && Hub.currentPlace.flags.buysGoods;
    }

    // What a sale of the item offers: half its value, rounded down, at least 1.
    public static int SalePrice(Item item)
    {
        return item != null ? Mathf.Max(item.price / 2, 1) : 0;
    }

    // What a confirmed sale pays: half its value rounded to the nearest whole (halves to even), at
    // least 1. For an odd value this is the offer or one more (7 offers 3 and pays 4).
    public static int SalePayment(Item item)
    {
        return item != null ? Mathf.RoundToInt(Mathf.Max(item.price * 0.5f, 1.0f)) : 0;
    }

    public void OnEnable()
    {
        doubleTapTimer = 0f;
        GameObject panel = SceneObjectRegistry.Lookup(ServiceTexts.SlotPanelObject);
        panelOpen = panel != null && panel.activeSelf;
        if (panelOpen)
        {
            shownPartySlot = PanelSlot;
            ShowDetails();
            transform.localPosition = OpenPosition;
        }
        else
        {
            if (equipmentArea != null)
                equipmentArea.SetActiveRecursively(false);
            bool wide = Screen.height > 0 && (float)Screen.width / Screen.height > ScreenTexts.WideAspect;
            transform.localPosition = wide ? WidePosition : OpenPosition;
        }
        if (sellButtonIcon != null)
            sellButtonIcon.SetSpriteName(PlaceBuysGoods() ? ScreenTexts.InventorySellSprite : ScreenTexts.InventoryNoBuyerSprite);
        BuildGrid();
    }

    public void Update()
    {
        if (panelOpen && PanelSlot != shownPartySlot)
        {
            shownPartySlot = PanelSlot;
            BuildGrid();
            ShowDetails();
        }
        doubleTapTimer = Mathf.Max(doubleTapTimer - Time.deltaTime, 0f);
    }

    public void Deselect()
    {
        ShowSlot();
    }

    private static T Part<T>(GameObject slot, string child) where T : Component
    {
        if (slot == null)
            return null;
        Transform found = slot.transform.Find(child);
        return found != null ? found.GetComponent<T>() : null;
    }

    private static void ShowIcon(UISprite icon, string spriteName, bool shown)
    {
        if (icon == null)
            return;
        icon.enabled = shown;
        if (shown)
        {
            icon.SetSpriteName(spriteName);
            icon.MakePixelPerfect();
        }
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.text = text;
    }

    public virtual void BuildGrid()
    {
        selectedSlot = -1;
        SetText(detailLabel, "");
        gridItems = new List<Item>();
        if (Hub != null)
            foreach (KeyValuePair<Item, int> entry in Hub.inventory)
            {
                // A slot for each of the first GridSlots items; the grid has no room for more.
                if (gridItems.Count >= Mathf.Min(GridSlots, inventorySlots.Count))
                    break;
                GameObject slot = inventorySlots[gridItems.Count];
                UISprite icon = Part<UISprite>(slot, ScreenTexts.InventoryIconChild);
                ShowIcon(icon, entry.Key.iconSpriteName, true);
                if (icon != null)
                    icon.transform.localPosition = new Vector3(0f, 0f, -1f);
                SetText(Part<UILabel>(slot, ScreenTexts.InventoryCountChild),
                        entry.Value > 1 ? ScreenTexts.InventoryCountPrefix + entry.Value.ToString(CultureInfo.InvariantCulture) : "");
                UISprite frame = Part<UISprite>(slot, ScreenTexts.InventoryFrameChild);
                if (frame != null)
                    frame.SetSpriteName(ScreenTexts.InventoryFrameSprite);
                gridItems.Add(entry.Key);
            }
        for (int i = gridItems.Count; i < GridSlots && i < inventorySlots.Count; ++i)
        {
            UISprite icon = Part<UISprite>(inventorySlots[i], ScreenTexts.InventoryIconChild);
            if (icon != null)
            {
                icon.enabled = false;
                icon.transform.localPosition = Vector3.zero;
            }
            SetText(Part<UILabel>(inventorySlots[i], ScreenTexts.InventoryCountChild), "");
        }
    }

    public virtual void ShowDetails()
    {
        selectedSlot = -1;
        SetText(detailLabel, "");
        Character member = CurrentCharacter;
        if (member == null)
        {
            gameObject.SetActiveRecursively(false);
            return;
        }
        for (int k = 0; k < member.equipment.Length && k < equipmentSlots.Count; ++k)
        {
            Item worn = member.equipment[k];
            UISprite icon = Part<UISprite>(equipmentSlots[k], ScreenTexts.InventoryIconChild);
            ShowIcon(icon, worn != null ? worn.iconSpriteName : null, worn != null);
            if (icon != null)
                icon.transform.localPosition = new Vector3(0f, 0f, -1f);
            UISprite frame = Part<UISprite>(equipmentSlots[k], ScreenTexts.InventoryFrameChild);
            if (frame != null)
                frame.SetColor(Color.white);
        }
        ShowIcon(firstClassItemIcon, IconOf(ClassItem(member, true)), true);
        ShowIcon(secondClassItemIcon, IconOf(ClassItem(member, false)), true);
    }

    private static string IconOf(Item item)
    {
        return item != null ? item.iconSpriteName : "";
    }

    // The character's first or second class item: its index into its class's item list.
    public static Item ClassItem(Character member, bool first)
    {
        if (member == null || member.characterClass == null)
            return null;
        List<Item> items = first ? member.characterClass.defaultItemsA : member.characterClass.defaultItemsB;
        int index = first ? member.classItemIndexA : member.classItemIndexB;
        return items != null && index >= 0 && index < items.Count ? items[index] : null;
    }

    public static string DetailText(Item item)
    {
        string text = ScreenTexts.InventoryDetailPrefix + item.GetDisplayName() + ScreenTexts.InventoryDetailSeparator + item.GetDescription();
        if (item.kind == 0)
            text += ScreenTexts.InventoryLevelSeparator + GameUtil.FormatLevel(item.level) + ScreenTexts.InventoryLevelClosing;
        return text;
    }

    public virtual void ShowSlot()
    {
        if (selectedSlot >= FirstEquipmentSlot)
        {
            UISprite frame = selectedSlot - FirstEquipmentSlot < equipmentSlots.Count ? Part<UISprite>(equipmentSlots[selectedSlot - FirstEquipmentSlot], ScreenTexts.InventoryFrameChild) : null;
            if (frame != null)
                frame.SetColor(Color.white);
        }
        else if (selectedSlot >= 0 && selectedSlot < inventorySlots.Count)
        {
            UISprite frame = Part<UISprite>(inventorySlots[selectedSlot], ScreenTexts.InventoryFrameChild);
            if (frame != null)
                frame.SetSpriteName(ScreenTexts.InventoryFrameSprite);
        }
        selectedSlot = -1;
        SetText(detailLabel, "");
    }

    // The tap on slot n: select, arm the double-tap window, or equip/unequip inside it.
    public virtual void Refresh(int n)
    {
        if (n != selectedSlot)
        {
            doubleTapTimer = 0f;
            ShowSlot();
            Character member = CurrentCharacter;
            int k = n - FirstEquipmentSlot;
            if (panelOpen && k >= 0 && member != null && k < member.equipment.Length && member.equipment[k] != null)
            {
                selectedSlot = n;
                UISprite frame = k < equipmentSlots.Count ? Part<UISprite>(equipmentSlots[k], ScreenTexts.InventoryFrameChild) : null;
                if (frame != null)
                    frame.SetColor(SelectedEquipmentColour);
                SetText(detailLabel, DetailText(member.equipment[k]));
            }
            else if (n >= 0 && n < gridItems.Count)
            {
                selectedSlot = n;
                UISprite frame = n < inventorySlots.Count ? Part<UISprite>(inventorySlots[n], ScreenTexts.InventoryFrameChild) : null;
                if (frame != null)
                    frame.SetSpriteName(ScreenTexts.InventoryFrameSelectedSprite);
                SetText(detailLabel, DetailText(gridItems[n]));
            }
            return;
        }
        if (doubleTapTimer <= 0f)
        {
            doubleTapTimer = DoubleTapSeconds;
            return;
        }
        Character target;
        if (PanelSlot < 0 || Hub == null || !Hub.party.TryGetValue(PanelSlot, out target) || target == null)
            return;
        if (selectedSlot >= FirstEquipmentSlot)
        {
            int k = selectedSlot - FirstEquipmentSlot;
            Item worn = k < target.equipment.Length ? target.equipment[k] : null;
            if (worn == null)
                return;
            if (!Hub.HasRoomFor(worn))
            {
                Notice(ServiceTexts.InventoryFullTitleKey, ServiceTexts.InventoryFullTextKey);
                return;
            }
            target.UnequipItem(worn, k);
        }
        else
        {
            Item item = selectedSlot >= 0 && selectedSlot < gridItems.Count ? gridItems[selectedSlot] : null;
            if (item == null)
                return;
            if (item.level > target.level)
            {
                Notice(ServiceTexts.LevelTooLowTitleKey, ServiceTexts.LevelTooLowTextKey);
                return;
            }
            int free = System.Array.IndexOf(target.equipment, null);
            if (free < 0)
                return;
            target.EquipItem(item, free);
        }
        ShowSlot();
        BuildGrid();
        ShowDetails();
        GameObject display = SceneObjectRegistry.Lookup(ServiceTexts.CharacterDisplayObject);
        if (display != null)
            display.SendMessage(ServiceTexts.CharacterChangedMessage, 0, SendMessageOptions.DontRequireReceiver);
    }

    private static void Notice(string titleKey, string textKey)
    {
        GameUtil.ShowNotice(LanguageTables.GetText(titleKey, ServiceTexts.NoticeTable), LanguageTables.GetText(textKey, ServiceTexts.NoticeTable));
    }

    public void ShowFirstClassItem() { ShowClassItem(true); }
    public void ShowSecondClassItem() { ShowClassItem(false); }

    private void ShowClassItem(bool first)
    {
        ShowSlot();
        Character member = CurrentCharacter;
        if (member == null)
        {
            gameObject.SetActiveRecursively(false);
            return;
        }
        Item item = ClassItem(member, first);
        if (item != null)
            SetText(detailLabel, ScreenTexts.InventoryDetailPrefix + item.GetDisplayName() + ScreenTexts.InventoryClassItemSeparator + item.GetDescription());
    }

    public void ShowSellInfo()
    {
        bool buys = PlaceBuysGoods();
        GameUtil.ShowNotice(Text(buys ? ScreenTexts.InventorySellInfoTitleKey : ScreenTexts.InventoryNoBuyerInfoTitleKey),
                            Text(buys ? ScreenTexts.InventorySellInfoKey : ScreenTexts.InventoryNoBuyerInfoKey));
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }

    public virtual void ShowPrice(Item item)
    {
        if (PlaceBuysGoods())
            GameUtil.ShowConfirmPopup(Text(ScreenTexts.InventorySaleTitleKey),
                                      Text(ScreenTexts.InventorySaleKey) + ScreenTexts.InventoryPriceSeparator + SalePrice(item).ToString(CultureInfo.InvariantCulture) +
                                          ScreenTexts.InventorySaleQuestionEnd,
                                      gameObject, ScreenTexts.InventoryConfirmSaleHandler, ScreenTexts.InventoryCancelSaleHandler);
        else
            GameUtil.ShowConfirmPopup(Text(ScreenTexts.InventoryNoBuyerTitleKey), Text(ScreenTexts.InventoryNoBuyerKey), gameObject,
                                      ScreenTexts.InventoryConfirmSaleHandler, ScreenTexts.InventoryCancelSaleHandler);
        pendingSale = item;
    }

    // The sale of one unit of the pending item; paid where the place buys.
    public void ConfirmSale()
    {
        Item sold = pendingSale;
        pendingSale = null;
        if (sold == null || Hub == null)
            return;
        Hub.RemoveItem(sold);
        SoundPlayer.PlaySound(ScreenTexts.InventorySaleSound);
        GameObject effect = SoundPlayer.LoadPrefab(ScreenTexts.InventorySaleEffect) as GameObject;
        if (effect != null)
        {
            GameObject copy = (GameObject)Instantiate(effect, transform.position, Quaternion.identity);
            if (SceneObjectRegistry.instance != null)
                copy.transform.parent = SceneObjectRegistry.instance.transform;
            UIWidget widget = copy.GetComponent<UIWidget>();
            if (widget != null)
                widget.MakePixelPerfect();
        }
        if (PlaceBuysGoods())
            Hub.AddMoney(SalePayment(sold));
        // The grid shows what is left: the last unit's slot empties, the next items move up.
        BuildGrid();
        GameObject listener = SceneObjectRegistry.Lookup(ScreenTexts.InventorySaleListenerObject);
        if (listener != null)
            listener.SendMessage(ScreenTexts.InventorySaleMessage, SendMessageOptions.DontRequireReceiver);
    }

    public void CancelSale()
    {
        pendingSale = null;
    }
}

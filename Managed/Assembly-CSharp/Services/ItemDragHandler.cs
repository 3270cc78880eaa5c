// The behaviour on each slot of the inventory screen: slots 0 to 19 show the page's items, slots 20
// and above the equipment of the member selected in the slot panel. The player drags an item from
// one slot onto another; the slot under the pointer when the drag ends decides: equip, swap
// equipment, unequip, or offer the item for sale. The event camera finds slots by ray casts, so a
// dragged slot gives up its collider until the drag is over.
using System.Collections.Generic;
using VezerEngine;

public class ItemDragHandler : MonoBehaviour
{
    public const int InventorySlots = 20;
    public const float RestDepth = -1f;
    public const float DragDepth = -5f;
    public static readonly Vector3 ColliderSize = new Vector3(50f, 50f, 1f);

    // From the first drag event of an item until its release or drop; one for all slots.
    public static bool isDragging;

    public InventoryScreen owner;
    public int slotIndex;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public void Start()
    {
        EnsureCollider();
    }

    public void Update()
    {
        if (!isDragging)
            EnsureCollider();
    }

    private void EnsureCollider()
    {
        if (collider != null)
            return;
        BoxCollider box = gameObject.AddComponent<BoxCollider>();
        box.size = ColliderSize;
    }

    private static Character MemberInSlot(int slot)
    {
        Character member;
        return Hub != null && Hub.party.TryGetValue(slot, out member) ? member : null;
    }

    // The member the drops act on: the one selected in the slot panel, when there is a panel.
    private static Character SelectedMember()
    {
        return SlotPanel.instance != null ? MemberInSlot(SlotPanel.instance.slotIndex) : null;
    }

    public Item GetItem()
    {
        if (slotIndex < InventorySlots)
        {
            List<Item> items = owner != null ? owner.gridItems : null;
            return items != null && slotIndex >= 0 && items.Count > slotIndex ? items[slotIndex] : null;
        }
        Character member = SelectedMember();
        int slot = slotIndex - InventorySlots;
        return member != null && member.equipment != null && slot < member.equipment.Length ? member.equipment[slot] : null;
    }

    public void OnPointerClick()
    {
        if (!isDragging && owner != null)
            owner.Refresh(slotIndex);
    }

    public void OnPointerDrag(Vector2 delta)
    {
        if (GetItem() == null)
            return;
        isDragging = true;
        if (collider != null)
            Destroy(collider);
        Camera view = Camera.main;
        if (view != null)
            transform.position = view.ScreenToWorldPoint(Input.mousePosition);
        SetDepth(DragDepth);
        if (owner != null && owner.selectedSlot != slotIndex)
            owner.Refresh(slotIndex);
    }

    public void OnPointerPress(bool pressed)
    {
        if (pressed || GetItem() == null)
            return;
        transform.localPosition = new Vector3(0f, 0f, RestDepth);
        isDragging = false;
        EnsureCollider();
    }

    private void SetDepth(float z)
    {
        Vector3 local = transform.localPosition;
        transform.localPosition = new Vector3(local.x, local.y, z);
    }

    public void OnPointerDrop(GameObject dropped)
    {
        ItemDragHandler from = dropped != null ? dropped.GetComponent<ItemDragHandler>() : null;
        Character member = SelectedMember();
        if (from != null)
        {
            Item item = from.GetItem();
            bool fromInventory = from.slotIndex < InventorySlots, toInventory = slotIndex < InventorySlots;
            if (item != null && member != null && fromInventory && !toInventory)
                Equip(item, member);
            else if (item != null && member != null && !fromInventory && !toInventory)
            {
                ShowSlot();
                member.SwapItem(from.slotIndex - InventorySlots, slotIndex - InventorySlots);
            }
            else if (item != null && member != null && !fromInventory && toInventory)
                Unequip(item, member, from.slotIndex - InventorySlots);
            else if (item != null && gameObject.name == ServiceTexts.SellTargetName && owner != null)
            {
                owner.ShowPrice(item);
                owner.ShowSlot();
            }
        }
        if (owner != null)
        {
            owner.BuildGrid();
            if (member != null)
                owner.ShowDetails();
        }
        transform.localPosition = new Vector3(0f, 0f, RestDepth);
        isDragging = false;
        EnsureCollider();
    }

    private void Equip(Item item, Character member)
    {
        int slot = slotIndex - InventorySlots;
        if (item.kind != 0)
        {
            Notice(ServiceTexts.CannotEquipTitleKey, ServiceTexts.CannotEquipTextKey);
            return;
        }
        if (item.level > member.level)
        {
            Notice(ServiceTexts.LevelTooLowTitleKey, ServiceTexts.LevelTooLowTextKey);
            return;
        }
        // The worn item goes back as it is; without room for it once the new one has left,
        // nothing changes.
        if (!member.TryEquipItem(item, slot))
            return;
        ShowSlot();
        NotifyPartyChanged();
    }

    private void Unequip(Item item, Character member, int slot)
    {
        if (!Hub.HasRoomFor(item))
        {
            Notice(ServiceTexts.InventoryFullTitleKey, ServiceTexts.InventoryFullTextKey);
            return;
        }
        ShowSlot();
        member.UnequipItem(item, slot);
        NotifyPartyChanged();
    }

    private void ShowSlot()
    {
        if (owner != null)
            owner.ShowSlot();
    }

    private static void Notice(string titleKey, string textKey)
    {
        GameUtil.ShowNotice(LanguageTables.GetText(titleKey, ServiceTexts.NoticeTable), LanguageTables.GetText(textKey, ServiceTexts.NoticeTable));
    }

    private static void NotifyPartyChanged()
    {
        if (SceneObjectRegistry.instance != null)
            SceneObjectRegistry.instance.GetObject(ServiceTexts.CharacterDisplayObject)
                .SendMessage(ServiceTexts.CharacterChangedMessage, 0, SendMessageOptions.DontRequireReceiver);
    }
}

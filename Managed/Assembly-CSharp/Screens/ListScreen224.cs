using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The item list: the usable items of the inventory, lowest entry first, scrolled by the axis input.
// A tapped entry asks to confirm the use with the item's stats; the use sequence then lets the
// player pick the member when the item asks for one (a reviving item takes only knocked-out
// members, any other only standing ones), uses the item, marks the acting member as having acted,
// refreshes the character display, saves outside battle and closes the list. Outside battle it
// serves the character panel's member, in battle the party slot the item action set; the battle
// item action runs the use sequence itself.
public class ListScreen224 : MonoBehaviour
{
    public const float FirstEntryY = -180f;
    public const float EntryStep = 59f;
    public const float EntryZ = -1f;
    public const float ScrollSpeed = 15f;
    // The scroll bound counts 60 per entry beyond the seventh (entries stand 59 apart).
    public const float ScrollBoundStep = 60f;
    public const int EntriesWithoutScrolling = 7;

    public GameObject entryPrefab;
    public GameObject entryContainer;
    public List<Item> items = new List<Item>();
    public Character target;
    public GameObject listBody;
    public int partySlot;
    public int chosenIndex = -1;
    public bool chosen;

    public void OnEnable()
    {
        Transform body = transform.Find(ScreenTexts.ListBodyChild);
        listBody = body != null ? body.gameObject : null;
        if (CharacterPanelOpen())
            partySlot = SlotPanel.instance.slotIndex;
        if (entryContainer == null)
        {
            Debug.LogError(ScreenTexts.ListNoContainer + name);
            return;
        }
        DestroyEntries(entryContainer.transform);
        Vector3 at = entryContainer.transform.localPosition;
        entryContainer.transform.localPosition = new Vector3(at.x, 0f, at.z);
        items = new List<Item>();
        if (GameHub.instance == null)
            return;
        float y = FirstEntryY;
        int index = -1;
        foreach (KeyValuePair<Item, int> held in GameHub.instance.inventory)
        {
            Item item = held.Key;
            if (item == null || item.kind != Item.ConsumableKind || item.name == ServiceTexts.ExcludedConsumableName || (item.duration > 0 && !InBattle()))
                continue;
            items.Add(item);
            ++index;
            GameObject entry = NewEntry(this, entryPrefab, entryContainer, y);
            if (entry == null)
                break;
            ParentFinder button = entry.GetComponent<ParentFinder>();
            if (button != null)
            {
                button.numericValue = index;
                button.targetName = name;
                button.methodName = ScreenTexts.ListShowPopupHandler;
            }
            SetIcon(entry, item.iconSpriteName);
            UILabel label = entry.GetComponentInChildren<UILabel>();
            if (label != null)
                label.SetText(item.GetDisplayName() + ScreenTexts.ListCountSeparator + held.Value.ToString(CultureInfo.InvariantCulture) +
                              ScreenTexts.ListCountClosing);
            y += EntryStep;
        }
    }

    // The use question goes with the list: confirmed after the list closed it would use nothing.
    public void OnDisable()
    {
        ConfirmPopup.CloseAskedBy(gameObject);
    }

    public void Update()
    {
        if (entryContainer == null)
            return;
        Transform container = entryContainer.transform;
        float a = GameUtil.ReadAxisInput();
        if (a != 0f)
            container.Translate(Vector3.up * a * ScrollSpeed);
        float lowest = -ScrollBoundStep * Mathf.Max(0, container.childCount - EntriesWithoutScrolling);
        Vector3 at = container.localPosition;
        container.localPosition = new Vector3(at.x, Mathf.Clamp(at.y, lowest, 0f), at.z);
    }

    // An entry's message button sends its index as a float holding a whole number.
    public void ShowItemPopup(float entryIndex)
    {
        int index = (int)entryIndex;
        if (index < 0 || index >= items.Count)
        {
            Debug.LogError(ScreenTexts.ListNoEntry + index);
            return;
        }
        chosenIndex = index;
        Item item = items[index];
        GameUtil.ShowConfirmPopup(LanguageTables.GetText(ScreenTexts.ListUseTitleKey, ScreenTexts.InterfaceTable),
                                  LanguageTables.GetText(ScreenTexts.ListUseQuestionKey, ScreenTexts.InterfaceTable) + ScreenTexts.ListUseSeparator +
                                      item.GetDisplayName() + ScreenTexts.ListUseClosing + item.BuildStats(),
                                  gameObject, ScreenTexts.ListConfirmHandler, "");
    }

    public void ConfirmUse()
    {
        if (CharacterPanelOpen())
            StartCoroutine(ItemUseSequence());
        chosen = true;
        if (listBody != null)
            listBody.SetActiveRecursively(false);
    }

    public IEnumerator ItemUseSequence()
    {
        return UseRoutine(this);
    }

    private static IEnumerator UseRoutine(ListScreen224 list)
    {
        list.chosen = false;
        while (true)
        {
            if (list == null || !list.gameObject.activeSelf)
                yield break;
            if (list.chosen)
                break;
            yield return null;
        }
        if (list.chosenIndex < 0 || list.chosenIndex >= list.items.Count)
            yield break;
        Item item = list.items[list.chosenIndex];
        list.target = Member(list.partySlot);
        if (item.kind == Item.ConsumableKind && item.picksTarget)
        {
            list.target = null;
            MessageSender.Register(MessageCall.Channel, list.gameObject);
            bool panelOnTap = SetPanelOnTap(false);
            Debug.Log(ScreenTexts.ListPickLog);
            Hide(ScreenTexts.CharacterPanelObject);
            Hide(ScreenTexts.CharacterDisplayObject);
            GameObject prompt = SceneObjectRegistry.Lookup(GameConstants.PromptPanelObject);
            TargetPrompt texts = prompt != null ? prompt.GetComponent<TargetPrompt>() : null;
            if (texts != null)
                texts.SetTexts(item.revives ? ScreenTexts.ListPickDownMemberText : ScreenTexts.ListPickMemberText, "");
            Debug.Log(ScreenTexts.ListPromptLog);
            if (prompt != null)
                prompt.SetActiveRecursively(true);
            while (prompt != null && prompt.activeSelf && !Fits(list.target, item))
                yield return null;
            if (prompt != null)
                prompt.SetActiveRecursively(false);
            SetPanelOnTap(panelOnTap);
            MessageSender.Unregister(MessageCall.Channel, list.gameObject);
            if (!Fits(list.target, item))
            {
                list.Close();
                yield break;
            }
        }
        if (list.target == null)
        {
            list.Close();
            yield break;
        }
        item.Use(list.target.slot);
        HeroCharacter acting = Member(list.partySlot) as HeroCharacter;
        if (acting != null)
            acting.itemUsed = true;
        if (CharacterPanelOpen())
        {
            GameObject display = SceneObjectRegistry.Lookup(ScreenTexts.CharacterDisplayObject);
            if (display != null)
                display.SendMessage(ScreenTexts.CharacterChangedMessage, 0, SendMessageOptions.DontRequireReceiver);
        }
        if (!InBattle())
            GameSaver.SaveCharacter();
        list.chosenIndex = -1;
        list.Close();
    }

    // The pick message: the tapped member, or none for the cancel control's -1.
    public void OnCall(MessageCall message)
    {
        target = message != null && message.value >= 0 ? Member(message.value) : null;
    }

    public void Close()
    {
        StopAllCoroutines();
        gameObject.SetActiveRecursively(false);
    }

    // A reviving item needs a knocked-out member, any other a standing one.
    private static bool Fits(Character member, Item item)
    {
        return member != null && member.dead == item.revives;
    }

    private static Character Member(int slot)
    {
        Character member;
        return GameHub.instance != null && GameHub.instance.party.TryGetValue(slot, out member) ? member : null;
    }

    private static bool CharacterPanelOpen()
    {
        return SlotPanel.instance != null && SlotPanel.instance.gameObject.activeSelf;
    }

    private static bool InBattle()
    {
        return PanelController.instance != null && PanelController.instance.fightRunning;
    }

    // Whether a tap on a party member opens the character panel; returns the earlier value. The
    // flag also ends a running fight early when set, so a pick puts back what it found.
    private static bool SetPanelOnTap(bool on)
    {
        PanelController panels = PanelController.instance;
        if (panels == null)
            return on;
        bool before = panels.slotDetailsEnabled;
        panels.slotDetailsEnabled = on;
        return before;
    }

    private static void Hide(string objectName)
    {
        GameObject shown = SceneObjectRegistry.Lookup(objectName);
        if (shown != null)
            shown.SetActiveRecursively(false);
    }

    // ---- Shared with the skill list ----

    // Every object under the container goes, the container stays.
    public static void DestroyEntries(Transform container)
    {
        foreach (Transform part in container.GetComponentsInChildren<Transform>(true))
            if (part != container)
                Destroy(part.gameObject);
    }

    // A clone of the prefab placed under the list at (0, y, -1), then moved into the container
    // keeping its place.
    public static GameObject NewEntry(MonoBehaviour list, GameObject prefab, GameObject container, float y)
    {
        if (prefab == null)
        {
            Debug.LogError(ScreenTexts.ListNoPrefab + list.name);
            return null;
        }
        GameObject entry = (GameObject)Instantiate(prefab);
        entry.SetActiveRecursively(true);
        entry.transform.parent = list.transform;
        entry.transform.localPosition = new Vector3(0f, y, EntryZ);
        entry.transform.localScale = Vector3.one;
        entry.transform.parent = container.transform;
        return entry;
    }

    // The entry's icon gets the sprite at its own pixel size; returns it (null without one).
    public static UISprite SetIcon(GameObject entry, string spriteName)
    {
        Transform holder = entry.transform.Find(ScreenTexts.ListIconChild);
        UISprite icon = holder != null ? holder.GetComponent<UISprite>() : null;
        if (icon == null)
            return null;
        icon.SetSpriteName(spriteName);
        icon.MakePixelPerfect();
        return icon;
    }
}

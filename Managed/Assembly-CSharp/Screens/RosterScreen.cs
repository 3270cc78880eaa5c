// The roster: the characters outside the party (the hub's reserve) in a horizontal strip against
// the five party slots. The player focuses a reserve character, moves characters between the
// reserve and the party, dismisses one or resets its skills for money; closing announces through
// the chat feed whether the party changed.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class RosterScreen : MonoBehaviour
{
    public const float EntrySpacing = 85f;
    public const int PartySlots = 5;
    public const int FirstReserveSlot = SlotPanel.RosterSlotBase;
    public const int SkillResetPrice = 50;
    public const int MinimumParty = 2;
    public const int MinimumForDismissal = 3;

    public GameObject rosterInfoPanel;
    public UILabel rosterInfoLabel;
    public GameObject rosterEntryPrefab;
    public Transform rosterStrip;
    public List<GameObject> partySlotObjects = new List<GameObject>();
    public GameObject emptyRosterNotice;

    public List<string> partyClassNames = new List<string>();
    public int focusIndex;

    private static Predicate<Character> s_NewClass;
    private static List<string> s_OpeningClasses;

    private static GameHub Hub { get { return GameHub.instance; } }
    private static List<Character> Reserve { get { return Hub != null ? Hub.roster : new List<Character>(); } }

    public void OnEnable()
    {
        SoundPlayer.PlayMusicFade(ScreenTexts.RosterMusic);
        if (emptyRosterNotice != null)
            emptyRosterNotice.SetActive(false);
        focusIndex = Reserve.Count / 2;
        partyClassNames = new List<string>();
        for (int slot = 0; slot < PartySlots; ++slot)
            partyClassNames.Add(ClassName(Member(slot)));
        Refresh(false);
    }

    private static Character Member(int slot)
    {
        Character member;
        return Hub != null && Hub.party.TryGetValue(slot, out member) ? member : null;
    }

    private static string ClassName(Character member)
    {
        return member != null && member.characterClass != null ? member.characterClass.name : "";
    }

    // --- Showing ---

    public void Refresh(bool animate)
    {
        for (int slot = 0; slot < PartySlots && slot < partySlotObjects.Count; ++slot)
            if (partySlotObjects[slot] != null)
                partySlotObjects[slot].SetActiveRecursively(Hub != null && Hub.party.ContainsKey(slot));
        StopCoroutine("EmptyNoticeRoutine");
        if (Reserve.Count > 0)
        {
            if (emptyRosterNotice != null)
                emptyRosterNotice.SetActive(false);
        }
        else
            StartCoroutine("EmptyNoticeRoutine");
        if (rosterStrip != null)
        {
            foreach (Transform entry in rosterStrip.GetComponentsInChildren<Transform>())
                if (entry != rosterStrip && entry != null)
                    Destroy(entry.gameObject);
            for (int n = 0; n < Reserve.Count; ++n)
                AddEntry(Reserve[n], n);
        }
        ShowFocused(animate);
    }

    private void AddEntry(Character character, int n)
    {
        if (rosterEntryPrefab == null || character == null)
            return;
        var entry = (GameObject)Instantiate(rosterEntryPrefab);
        entry.SetActive(true);
        entry.transform.parent = rosterStrip;
        entry.transform.localScale = Vector3.one;
        entry.transform.localPosition = new Vector3(EntrySpacing * n, 0f, 0f);
        UISprite figure = ChildSprite(entry, ScreenTexts.RosterCharacterChild);
        if (figure != null)
        {
            figure.SetSpriteName(character.spritePrefix);
            figure.MakePixelPerfect();
            figure.transform.localScale = figure.transform.localScale * 3f;
        }
        UISprite badge = ChildSprite(entry, ScreenTexts.RosterClassChild);
        if (badge != null && character.characterClass != null)
        {
            badge.SetSpriteName(character.characterClass.iconPrefix + ScreenTexts.RosterClassSuffix);
            if (figure != null)
                badge.transform.position = figure.transform.position + character.badgeOffset;
            badge.MakePixelPerfect();
            badge.transform.localScale = badge.transform.localScale * 3f;
        }
        ParentFinder index = entry.GetComponent<ParentFinder>();
        if (index != null)
            index.numericValue = n;
    }

    private static UISprite ChildSprite(GameObject entry, string name)
    {
        Transform child = entry.transform.Find(name);
        return child != null ? child.GetComponent<UISprite>() : null;
    }

    public void ShowFocused(bool animate)
    {
        if (focusIndex < Reserve.Count)
        {
            if (animate)
                Invoke(ScreenTexts.RosterShowInfoMethod, ScreenTexts.RosterInfoDelay);
            else if (rosterInfoPanel != null)
                rosterInfoPanel.SetActive(true);
            Character focused = Reserve[focusIndex];
            if (rosterInfoLabel != null && focused != null)
                rosterInfoLabel.SetText(focused.GetDisplayName() + ScreenTexts.RosterInfoSeparator +
                                        (focused.characterClass != null ? focused.characterClass.GetDisplayName() : "") + ScreenTexts.RosterLevelSeparator +
                                        GameUtil.FormatLevel(focused.level));
        }
        else if (rosterInfoPanel != null)
            rosterInfoPanel.SetActive(false);
        if (rosterStrip != null)
            TweenEngine.LaunchTransformTween(rosterStrip.gameObject, TweenEngine.MakeArgs(TweenConstants.IsLocal, true, TweenConstants.X, (double)(-EntrySpacing * focusIndex),
                                                                                          TweenConstants.Duration, (double)ScreenTexts.RosterStripSeconds));
    }

    public void ShowInfoPanel()
    {
        if (rosterInfoPanel == null)
            return;
        rosterInfoPanel.SetActive(true);
        TweenEngine.TweenVectorShort(rosterInfoPanel, new Vector3(0.3f, 0.3f, 0f), 0.4f);
    }

    public IEnumerator EmptyNoticeRoutine()
    {
        if (emptyRosterNotice == null)
            yield break;
        emptyRosterNotice.transform.localScale = Vector3.one;
        yield return new WaitForSeconds(0.3f);
        emptyRosterNotice.SetActiveRecursively(true);
        TweenEngine.TweenVectorShort(emptyRosterNotice, new Vector3(0.2f, 0.2f, 0f), 0.4f);
        yield return new WaitForSeconds(3f);
        // The shrink before it goes: a scale to 0.9 of its size.
        TweenEngine.QuickScaleTo(emptyRosterNotice, emptyRosterNotice.transform.localScale * 0.9f, 0.15f);
        yield return new WaitForSeconds(0.15f);
        emptyRosterNotice.SetActiveRecursively(false);
    }

    // The strip entry's tap (its index).
    public void FocusEntry(float index)
    {
        focusIndex = Mathf.RoundToInt(index);
        ShowFocused(false);
    }

    // --- Moving ---

    public void AddFocusedToParty()
    {
        GameHub hub = Hub;
        if (hub == null || focusIndex < 0 || focusIndex >= Reserve.Count)
            return;
        if (hub.party.Count > PartySlots - 1)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RosterPartyFullTitleKey), Text(ScreenTexts.RosterPartyFullKey));
            return;
        }
        int slot = GameUtil.FirstFreePartySlot();
        Character focused = Reserve[focusIndex];
        focused.slot = slot;
        focused.isPartyMember = true;
        hub.PlaceAtAnchor(focused, slot);
        hub.party[slot] = focused;
        Reserve.RemoveAt(focusIndex);
        focusIndex = Mathf.Max(Mathf.Min(focusIndex, Reserve.Count - 1), 0);
        RenumberReserve();
        Refresh(false);
    }

    public void MoveToReserve(int slot)
    {
        Character member = Member(slot);
        if (member == null)
            return;
        // Still one of the player's heroes: its sheet keeps its own level, items and skills.
        member.transform.Translate(new Vector3(1000f, 0f, 0f));
        Reserve.Insert(Math.Max(Math.Min(focusIndex, Reserve.Count), 0), member);
        Hub.party.Remove(slot);
        RenumberReserve();
        Refresh(true);
    }

    // The party slot buttons' handlers.
    public void MoveSlot0ToReserve() { MoveToReserve(0); }
    public void MoveSlot1ToReserve() { MoveToReserve(1); }
    public void MoveSlot2ToReserve() { MoveToReserve(2); }
    public void MoveSlot3ToReserve() { MoveToReserve(3); }
    public void MoveSlot4ToReserve() { MoveToReserve(4); }

    private static void RenumberReserve()
    {
        for (int i = 0; i < Reserve.Count; ++i)
            if (Reserve[i] != null)
                Reserve[i].slot = FirstReserveSlot + i;
    }

    // --- Dismissal and skill reset ---

    private Character Focused { get { return focusIndex >= 0 && focusIndex < Reserve.Count ? Reserve[focusIndex] : null; } }

    private void AskAbout(Character focused, string titleKey, string questionKey, string closing, string handler)
    {
        string className = focused.characterClass != null ? focused.characterClass.GetDisplayName() : "";
        GameUtil.ShowConfirmPopup(Text(titleKey), Text(questionKey) + ScreenTexts.RosterQuestionSeparator + focused.GetDisplayName() + ScreenTexts.RosterClassSeparator + className + closing,
                                  gameObject, handler, "");
    }

    public void AskDismissFocused()
    {
        Character focused = Focused;
        if (focused == null)
            return;
        if (Hub.GetPartyCopy().Count < MinimumForDismissal)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RosterTooFewTitleKey), Text(ScreenTexts.RosterTooFewKey));
            return;
        }
        AskAbout(focused, ScreenTexts.RosterDismissTitleKey, ScreenTexts.RosterDismissQuestionKey, ScreenTexts.RosterDismissClosing, ScreenTexts.RosterDismissHandler);
    }

    public void DismissFocused()
    {
        Character focused = Focused;
        if (focused == null)
            return;
        Destroy(focused.gameObject);
        Reserve.RemoveAt(focusIndex);
        focusIndex = Mathf.Max(Mathf.Min(focusIndex, Reserve.Count - 1), 0);
        RenumberReserve();
        GameSaver.SaveCharacter();
        Refresh(false);
        ChatFeed.ShowLine(ChatCategory.Dismissed, 1f);
    }

    public void AskResetSkills()
    {
        Character focused = Focused;
        if (focused != null)
            AskAbout(focused, ScreenTexts.RosterResetTitleKey, ScreenTexts.RosterResetQuestionKey, ScreenTexts.RosterResetClosing, ScreenTexts.RosterResetHandler);
    }

    public void ResetSkills()
    {
        Character focused = Focused;
        if (focused == null || Hub == null)
            return;
        if (!Hub.SpendMoney(SkillResetPrice))
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.RosterNoMoneyTitleKey), Text(ScreenTexts.RosterNoMoneyKey));
            return;
        }
        focused.unspentPoints += MemberActionScreen.TakeBackSkillPoints(focused);
        GameSaver.SaveCharacter();
    }

    public void OpenCharacterPanel()
    {
        SlotPanel panel = SceneObjectRegistry.instance.GetObject(ServiceTexts.SlotPanelObject).GetComponent<SlotPanel>();
        panel.slotIndex = focusIndex + FirstReserveSlot;
        panel.gameObject.SetActiveRecursively(true);
        // The panel opens with no page; the button that opens it here is the sheet's.
        panel.SelectSlot(SlotPanel.SheetPage);
    }

    // --- Closing ---

    // The close button's message. It is named apart from Close because the window component on
    // the same object answers a plain "Close" too, and would close the window whatever Close
    // decides (and without saving the party).
    public void CloseIfAllowed()
    {
        Close();
    }

    public void Close()
    {
        GameHub hub = Hub;
        if (hub == null)
            return;
        // Too small a party stays only while the reserve could fill it: a party still to be
        // hired (nobody waits in the reserve) may leave the roster, or the window would hold the
        // player until two heroes are hired.
        if (hub.party.Count < MinimumParty && hub.roster.Count > 0)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RosterTooFewTitleKey), Text(ScreenTexts.RosterTooFewKey));
            return;
        }
        if (PartyChanged())
        {
            s_OpeningClasses = partyClassNames;
            if (s_NewClass == null)
                s_NewClass = member => member != null && !s_OpeningClasses.Contains(ClassName(member));
            bool newClass = new List<Character>(hub.party.Values).Exists(s_NewClass);
            ChatFeed.ShowLine(newClass ? ChatCategory.PartyChanged : ChatCategory.PartyKept, 1f);
        }
        GameSaver.SaveCharacter();
        gameObject.SetActiveRecursively(false);
    }

    private bool PartyChanged()
    {
        for (int slot = 0; slot < PartySlots; ++slot)
        {
            string opened = slot < partyClassNames.Count ? partyClassNames[slot] : "";
            Character member = Member(slot);
            if (member == null ? opened != "" : opened != ClassName(member))
                return true;
        }
        return false;
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }
}

// The workshop panel: a party member's class items on two tracks, each upgraded one step at a time
// for money and a twenty-sided roll whose target falls as the workshop's success chance rises. The
// workshop's level record is the hub's progress record (its level, the shown points as progress
// and the points still to count in). The panel also turns one kind of inventory item into
// workshop points and plays its animation when the workshop levels up.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class UpgradeWorkshopScreen : MonoBehaviour
{
    public UILabel workshopLevelLabel;
    public UIProgressSlider workshopProgressBar;
    public UILabel chanceLabel;
    public UILabel nextItemNameLabel;
    public UILabel nextItemTextLabel;
    public UILabel currentItemLabel;
    public UISprite nextItemSprite;
    public UILabel memberLabel;
    public UIFlipbook workshopAnimation;
    public UISprite firstTrackSprite;
    public UISprite secondTrackSprite;
    public UILabel buyLabel;
    public GameObject firstTrackObjects;
    public GameObject secondTrackObjects;

    private int shownLevel;
    private bool canBuy;
    private bool firstTrackSelected = true;
    private bool busy;
    private bool frameSoundArmed;
    private int nextIndex;
    private int partySlot;

    private static readonly Color s_Dimmed = new Color(0.5f, 0.5f, 0.5f, 0.5f);

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static void SetLabel(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text);
    }

    private static void SetIcon(UISprite sprite, Item item)
    {
        if (sprite == null)
            return;
        sprite.SetSpriteName(item != null ? item.iconSpriteName : "");
        sprite.MakePixelPerfect();
    }

    // The class-item index the panel shows as next (the present one on a finished track).
    public int GetNextIndex()
    {
        return nextIndex;
    }

    // --- The rules ---

    // Progress points that workshop level L needs to reach the next one.
    public static int Requirement(int level)
    {
        return GameUtil.LevelCost(level);
    }

    // The price of class-item index n for the member, less the hub's and the member's reductions.
    public static int Price(int index, Character member)
    {
        float reduction = (Hub != null ? Hub.totals.priceReduction : 0f) + (member != null ? member.GetBonusC() : 0f);
        return Mathf.RoundToInt(Mathf.Max(index * 150f * (1f - reduction), 0f));
    }

    // The roll an attempt needs at success chance p: (1 − p) × 20, from 2 to 20.
    public static int DiceTarget(float chance)
    {
        return System.Math.Min(System.Math.Max(Mathf.RoundToInt((1f - chance) * 20f), 2), 20);
    }

    private float Chance()
    {
        return Hub != null ? Hub.progress.GetScaledChance(partySlot) : 0f;
    }

    private static float ProgressFraction()
    {
        ProfileData record = Hub != null ? Hub.progress : null;
        return record != null ? (float)record.shownPoints / Requirement(record.level) : 0f;
    }

    private Character Member()
    {
        Character member = null;
        if (Hub != null)
            Hub.party.TryGetValue(partySlot, out member);
        return member;
    }

    private static List<Item> Track(Character member, bool first)
    {
        CharacterClass characterClass = member != null ? member.characterClass : null;
        if (characterClass == null)
            return new List<Item>();
        return first ? characterClass.defaultItemsA : characterClass.defaultItemsB;
    }

    private static int TrackIndex(Character member, bool first)
    {
        return first ? member.classItemIndexA : member.classItemIndexB;
    }

    private static Item ItemAt(List<Item> list, int index)
    {
        return index >= 0 && index < list.Count ? list[index] : null;
    }

    private static Item PresentItem(Character member, bool first)
    {
        return ItemAt(Track(member, first), TrackIndex(member, first));
    }

    // --- Opening and showing ---

    public void OnEnable()
    {
        busy = false;
        firstTrackSelected = true;
        shownLevel = Hub != null ? Hub.progress.level : 0;
        partySlot = GameUtil.NextPartySlot(-1, true);
        ShowWorkshop();
    }

    public void ShowWorkshop()
    {
        if (Hub == null)
            return;
        SetLabel(workshopLevelLabel, GameUtil.FormatLevel(Hub.progress.level));
        if (workshopProgressBar != null)
            workshopProgressBar.SetValue(ProgressFraction());
        SetLabel(chanceLabel, Text(ScreenTexts.WorkshopChanceKey) + ScreenTexts.WorkshopSeparator +
                              (Chance() * 100f).ToString(ScreenTexts.NumberFormat, CultureInfo.InvariantCulture) + ScreenTexts.PercentSuffix);
        ShowMember();
    }

    public void ShowMember()
    {
        Character member = Member();
        if (member == null)
        {
            Debug.Log("UpgradeWorkshopScreen: no party member at slot " + Number(partySlot));
            return;
        }
        if (firstTrackObjects != null)
            firstTrackObjects.SetActiveRecursively(firstTrackSelected);
        if (secondTrackObjects != null)
            secondTrackObjects.SetActiveRecursively(!firstTrackSelected);
        ResetAnimation();
        SetLabel(memberLabel, member.GetDisplayName() + ScreenTexts.WorkshopSeparator +
                              (member.characterClass != null ? member.characterClass.GetDisplayName() : ""));
        SetIcon(secondTrackSprite, PresentItem(member, false));
        SetIcon(firstTrackSprite, PresentItem(member, true));

        List<Item> track = Track(member, firstTrackSelected);
        int present = TrackIndex(member, firstTrackSelected);
        int next = present + 1;
        bool maxed = next >= track.Count;
        int shownIndex = maxed ? present : next;
        Item shown = ItemAt(track, shownIndex);
        Item presentItem = ItemAt(track, present);
        SetLabel(currentItemLabel, ScreenTexts.WorkshopCurrentPrefix + Text(ScreenTexts.WorkshopCurrentKey) + ScreenTexts.WorkshopCurrentSuffix +
                                   (presentItem != null ? presentItem.GetDescription() : ""));
        string buyText = Text(ScreenTexts.WorkshopBuyKey) + ScreenTexts.WorkshopSeparator + GameUtil.FormatAmount(Price(next, member));
        if (maxed)
        {
            SetLabel(nextItemNameLabel, Text(ScreenTexts.WorkshopMaxedTitleKey));
            SetLabel(nextItemTextLabel, Text(ScreenTexts.WorkshopMaxedTextKey));
            SetBuyLabel(s_Dimmed, Text(ScreenTexts.WorkshopMaxedBuyKey));
            canBuy = false;
            AchievementReporter.IncrementProgress(firstTrackSelected ? ScreenTexts.WorkshopFirstTrackAchievement : ScreenTexts.WorkshopSecondTrackAchievement);
        }
        else if (shown != null && Hub.progress.level < shown.level)
        {
            SetLabel(nextItemNameLabel, Text(ScreenTexts.WorkshopLockedTitleKey));
            SetLabel(nextItemTextLabel, Text(ScreenTexts.WorkshopLockedTextKey));
            SetBuyLabel(s_Dimmed, buyText);
            canBuy = false;
        }
        else
        {
            SetLabel(nextItemNameLabel, shown != null ? shown.GetDisplayName() : "");
            SetLabel(nextItemTextLabel, shown != null ? shown.GetDescription() : "");
            SetBuyLabel(Color.black, buyText);
            canBuy = shown != null;
        }
        SetIcon(nextItemSprite, shown);
        nextIndex = shownIndex;
        GameSaver.SaveCounter();
    }

    private void SetBuyLabel(Color colour, string text)
    {
        if (buyLabel == null)
            return;
        buyLabel.SetColor(colour);
        buyLabel.SetText(text);
    }

    // --- Buttons ---

    public void ShowFirstTrack()
    {
        SelectTrack(true);
    }

    public void ShowSecondTrack()
    {
        SelectTrack(false);
    }

    private void SelectTrack(bool first)
    {
        if (busy)
            return;
        firstTrackSelected = first;
        ShowMember();
    }

    public void NextMember()
    {
        PageMember(true);
    }

    public void PreviousMember()
    {
        PageMember(false);
    }

    private void PageMember(bool forward)
    {
        if (busy)
            return;
        partySlot = GameUtil.NextPartySlot(partySlot, forward);
        ShowWorkshop();
    }

    public void Close()
    {
        if (!busy)
            gameObject.SetActiveRecursively(false);
    }

    public void AskUpgrade()
    {
        if (busy || !canBuy)
            return;
        string chance = (Chance() * 100f).ToString(ScreenTexts.NumberFormat, CultureInfo.InvariantCulture);
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.WorkshopAskTitleKey), Text(ScreenTexts.WorkshopAskTextKey).Replace(ScreenTexts.ValuePlaceholder, chance),
                                  gameObject, ScreenTexts.WorkshopUpgradeMessage, "");
    }

    // Pays for the next step of the selected track and starts the attempt; a member whose track is
    // already at its end has nothing to attempt.
    public void Upgrade()
    {
        Character member = Member();
        if (member == null || Hub == null)
            return;
        int next = TrackIndex(member, firstTrackSelected) + 1;
        if (next >= Track(member, firstTrackSelected).Count)
        {
            Debug.Log("UpgradeWorkshopScreen: " + member.name + "'s track has nothing left to upgrade");
            return;
        }
        int price = Price(next, member);
        if (!Hub.SpendMoney(price))
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.WorkshopNoMoneyTitleKey), Text(ScreenTexts.WorkshopNoMoneyTextKey));
            return;
        }
        EventTracker.TrackEvent(ScreenTexts.WorkshopUpgradeEvent, Number(price));
        StartCoroutine(UpgradeRoutine());
    }

    private void StartAnimation(string prefix)
    {
        if (workshopAnimation == null)
            return;
        workshopAnimation.enabled = true;
        workshopAnimation.SetNamePrefix(prefix);
    }

    public IEnumerator UpgradeRoutine()
    {
        StartAnimation(ScreenTexts.WorkshopRollingPrefix);
        busy = true;
        Character member = Member();
        bool first = firstTrackSelected;
        int next = TrackIndex(member, first) + 1;
        Random.seed = (int)Time.realtimeSinceStartup;
        int roll = Random.Range(1, 21);
        int target = DiceTarget(Chance());
        yield return StartCoroutine(GameUtil.ShowTitleBanner(roll, target, GameUtil.PartyBonusTotal()));
        roll += GameUtil.PartyBonusTotal();
        if (roll >= target)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.WorkshopSuccessTitleKey), Text(ScreenTexts.WorkshopSuccessTextKey) + ScreenTexts.WorkshopSeparator + member.GetDisplayName());
            if (first)
                member.classItemIndexA += 1;
            else
                member.classItemIndexB += 1;
            GameSaver.SaveCharacter();
            Hub.progress.points += ScreenTexts.WorkshopUpgradePoints;
        }
        else
            GameUtil.ShowConfirmPopup(Text(ScreenTexts.WorkshopFailTitleKey),
                                      Text(ScreenTexts.WorkshopRetryTextKey).Replace(ScreenTexts.ValuePlaceholder, GameUtil.FormatAmount(Price(next, member))),
                                      gameObject, ScreenTexts.WorkshopUpgradeMessage, "");
        ResetAnimation();
        ShowWorkshop();
        busy = false;
    }

    // The item the workshop melts down; none when the registry does not hold it (its fallback
    // item is not melted in its place).
    private static Item ConversionItem()
    {
        ContentRegistry registry = ContentRegistry.instance;
        Item item = registry != null ? registry.GetItem(ScreenTexts.WorkshopConversionItem) : null;
        return item != null && item.name == ScreenTexts.WorkshopConversionItem ? item : null;
    }

    public void OfferConversion()
    {
        if (busy || Hub == null)
            return;
        Item item = ConversionItem();
        string itemName = ScreenTexts.QuotePrefix + (item != null ? item.GetDisplayName() : ScreenTexts.WorkshopConversionItem) + ScreenTexts.QuoteSuffix;
        int count = Hub.GetItemCount(item);
        if (count < 1)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.WorkshopConvertTitleKey), Text(ScreenTexts.WorkshopConvertNoneKey).Replace(ScreenTexts.NamePlaceholder, itemName));
            return;
        }
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.WorkshopConvertTitleKey),
                                  Text(ScreenTexts.WorkshopConvertAskKey).Replace(ScreenTexts.NamePlaceholder, itemName).Replace(ScreenTexts.CountPlaceholder, Number(count)),
                                  gameObject, ScreenTexts.WorkshopConvertMessage, "");
    }

    public void ConvertItems()
    {
        if (Hub == null)
            return;
        Item item = ConversionItem();
        for (int count = Hub.GetItemCount(item); count > 0; count = Hub.GetItemCount(item))
        {
            Hub.RemoveItem(item);
            Hub.progress.points += ScreenTexts.WorkshopConversionPoints;
            if (Hub.GetItemCount(item) >= count)
                break;
        }
        GameSaver.SaveCounter();
    }

    // --- Frames ---

    public void ResetAnimation()
    {
        if (workshopAnimation == null)
            return;
        workshopAnimation.enabled = false;
        UISprite sprite = workshopAnimation.GetComponent<UISprite>();
        if (sprite == null)
            return;
        sprite.SetSpriteName(ScreenTexts.WorkshopIdleSprite);
        sprite.MakePixelPerfect();
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape) && !busy && !NoticePopup.EscapeIsTaken())
            Close();
        if (workshopAnimation == null || !workshopAnimation.enabled)
            return;
        UISprite sprite = workshopAnimation.GetComponent<UISprite>();
        string frame = sprite != null ? sprite.GetSpriteName() : "";
        if (frame != ScreenTexts.WorkshopKeyFrame)
            frameSoundArmed = true;
        else if (frameSoundArmed)
        {
            SoundPlayer.PlaySound(ScreenTexts.WorkshopFrameSound);
            frameSoundArmed = false;
        }
    }

    // The level watch, once a frame after the hub's counter stepped.
    public void LateUpdate()
    {
        if (Hub == null)
            return;
        if (Hub.progress.level != shownLevel)
        {
            shownLevel = Hub.progress.level;
            ShowWorkshop();
            SoundPlayer.PlaySound(ScreenTexts.WorkshopLevelUpSound);
            StartAnimation(ScreenTexts.WorkshopLevelUpPrefix);
            Invoke(ScreenTexts.WorkshopResetMessage, ScreenTexts.WorkshopLevelUpSeconds);
        }
        if (workshopProgressBar != null)
            workshopProgressBar.SetValue(ProgressFraction());
    }
}

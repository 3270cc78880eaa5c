// The recruit screen: the player pages through the recruitable characters and the classes, sees
// the pair's portrait, badge, stats, skills and price, and hires it into the party slot the panel
// controller set before opening the screen. Characters and classes already hired, or whose
// requirements are not unlocked, are skipped while paging.
using System;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class RecruitScreen : MonoBehaviour
{
    public const int PriceCap = 250;
    public const int PartyLimit = 3;
    public const int IconCount = 5;

    public UILabel nameLabel;
    public UILabel classLabel;
    public UILabel statLabel1;
    public UILabel statLabel2;
    public UILabel statLabel3;
    public UILabel classValueLabel;
    public UILabel classValueLabel2;
    public UILabel classRateLabel;
    public UISprite portrait;
    public UISprite classBadge;
    public List<GameObject> skillIcons = new List<GameObject>();
    public Transform selectionMarker;
    public UILabel skillNameLabel;
    public UILabel skillDescriptionLabel;
    public UILabel priceLabel;
    public List<Skill> skills = new List<Skill>();
    public int characterIndex;
    public int classIndex;
    public int targetPartySlot;
    public int selectedSkill;
    public int price;

    private static Predicate<Character> s_HiredCharacterTest;
    private static string s_TestedName;

    private static GameHub Hub { get { return GameHub.instance; } }
    private static ContentRegistry Registry { get { return ContentRegistry.instance; } }

    private static List<Character> Templates { get { return Registry != null ? Registry.heroPrefabs : new List<Character>(); } }
    private static List<CharacterClass> Classes { get { return Registry != null ? Registry.classes : new List<CharacterClass>(); } }

    public void OnEnable()
    {
        characterIndex = -1;
        if (!NextCharacter())
            return;
        classIndex = -1;
        NextClass();
    }

    // --- The hire price ---

    // With hired characters already in the game: free for the second, then 10 × (n − 1)³ capped
    // at 250, less the template's discount fraction.
    public static int PriceFor(int hiredCount, float discount)
    {
        int basePrice = Math.Min(Mathf.RoundToInt((float)(10.0 * Math.Pow(hiredCount - 1, 3))), PriceCap);
        return Math.Max(Mathf.RoundToInt(basePrice - basePrice * discount), 0);
    }

    private static int HiredCount()
    {
        return Hub != null ? Hub.GetPartyCopy().Count : 0;
    }

    private static bool PartyFull()
    {
        return !PanelController.HasActiveGoodieB() && Hub != null && Hub.party.Count >= PartyLimit;
    }

    // --- Availability ---

    private static bool Unlocked(List<string> requirements)
    {
        if (requirements == null || requirements.Count == 0)
            return true;
        if (Hub == null)
            return false;
        foreach (string name in requirements)
            if (!Hub.IsClassUnlocked(name))
                return false;
        return true;
    }

    private static bool Hired(Predicate<Character> test)
    {
        return Hub != null && Hub.GetPartyCopy().Exists(test);
    }

    private static bool SameName(Character hired)
    {
        return hired != null && hired.name == s_TestedName;
    }

    private static bool SameClassName(Character hired)
    {
        return hired != null && hired.characterClass != null && hired.characterClass.name == s_TestedName;
    }

    public static bool IsAvailable(Character template)
    {
        if (template == null)
            return false;
        if (template.name == ScreenTexts.RecruitSpecialCharacter && (SaveLocation.instance == null || !SaveLocation.instance.HasKey(ScreenTexts.RecruitSpecialUnlockKey)))
            return false;
        if (!Unlocked(template.requirements))
            return false;
        s_TestedName = template.name;
        if (s_HiredCharacterTest == null)
            s_HiredCharacterTest = SameName;
        return !Hired(s_HiredCharacterTest);
    }

    public static bool IsAvailable(CharacterClass characterClass)
    {
        if (characterClass == null || !Unlocked(characterClass.requirements))
            return false;
        s_TestedName = characterClass.name;
        return !Hired(SameClassName);
    }

    // --- Paging ---

    // The next available index stepping by the direction with wrapping; -1 after a full pass.
    private static int Step<T>(List<T> list, int index, int direction, Predicate<T> available)
    {
        int count = list.Count;
        if (count == 0)
            return -1;
        index = Mathf.RoundToInt(Mathf.Repeat(index + direction, count));
        int extra = 0;
        while (!available(list[index]))
        {
            if (++extra >= count)
                return -1;
            index = Mathf.RoundToInt(Mathf.Repeat(index + direction, count));
        }
        return index;
    }

    private bool PageCharacter(int direction)
    {
        int next = Step(Templates, characterIndex, direction, IsAvailable);
        if (next < 0)
            return RunOut();
        characterIndex = next;
        if (classIndex >= 0)
            ShowSelection();
        return true;
    }

    private bool PageClass(int direction)
    {
        int next = Step(Classes, classIndex, direction, IsAvailable);
        if (next < 0)
            return RunOut();
        classIndex = next;
        ShowSelection();
        return true;
    }

    private bool RunOut()
    {
        GameUtil.ShowNotice(Text(ScreenTexts.RecruitNoneLeftTitleKey), Text(ScreenTexts.RecruitNoneLeftKey));
        Close();
        return false;
    }

    public bool NextCharacter() { return PageCharacter(1); }
    public bool PreviousCharacter() { return PageCharacter(-1); }
    public bool NextClass() { return PageClass(1); }
    public bool PreviousClass() { return PageClass(-1); }

    // --- Showing ---

    private Character Template { get { return characterIndex >= 0 && characterIndex < Templates.Count ? Templates[characterIndex] : null; } }
    private CharacterClass Class { get { return classIndex >= 0 && classIndex < Classes.Count ? Classes[classIndex] : null; } }

    public void ShowSelection()
    {
        Character t = Template;
        CharacterClass k = Class;
        if (t == null || k == null)
            return;
        t.fixedLevel = true;
        skills = new List<Skill>();
        if (t.basicSkills != null)
            skills.AddRange(t.basicSkills);
        skills.AddRange(k.skillPrefabs);
        skills.RemoveAll(skill => skill == null);
        for (int i = 0; i < skillIcons.Count && i < IconCount; ++i)
        {
            GameObject icon = skillIcons[i];
            if (icon == null)
                continue;
            bool shown = i < skills.Count;
            icon.SetActive(shown);
            if (!shown)
                continue;
            UIFlipbook flipbook = icon.GetComponent<UIFlipbook>();
            if (flipbook != null)
            {
                flipbook.enabled = false;
                flipbook.namePrefix = skills[i].iconName;
            }
            UISprite sprite = icon.GetComponent<UISprite>();
            if (sprite != null)
            {
                sprite.SetSpriteName(skills[i].iconName);
                sprite.MakePixelPerfect();
            }
        }
        selectedSkill = 0;
        SelectSkill(0);
        SetText(nameLabel, t.GetDisplayName());
        SetText(classLabel, k.GetDisplayName());
        int level = Math.Max(t.level, 1);
        SetText(statLabel1, Number(k.GetBaseHealth(level, t.isElite, false)));
        SetText(statLabel2, Number(k.GetBaseEnergy(level, t.isElite)));
        SetText(statLabel3, Number(k.GetBaseAttack(level, t.isElite, false)));
        SetText(classValueLabel, Number(k.baseSpeed));
        SetText(classValueLabel2, Number(k.baseThreat));
        SetText(classRateLabel, (k.baseCritChance * 100f).ToString(ScreenTexts.RecruitPercentFormat, CultureInfo.InvariantCulture) + ScreenTexts.RecruitPercentText);
        if (portrait != null)
        {
            portrait.SetSpriteName(t.spritePrefix);
            portrait.MakePixelPerfect();
            portrait.transform.localScale = portrait.transform.localScale * 3f;
        }
        if (classBadge != null)
        {
            classBadge.SetSpriteName(k.iconPrefix + ScreenTexts.RecruitBadgeSuffix);
            PlaceBadge();
            classBadge.MakePixelPerfect();
            classBadge.transform.localScale = classBadge.transform.localScale * 3f;
        }
        price = PriceFor(HiredCount(), t.GetBonusE());
        if (PartyFull())
            SetText(priceLabel, Text(ScreenTexts.RecruitPartyFullKey));
        else if (price > 0)
            SetText(priceLabel, Text(ScreenTexts.RecruitPriceKey) + ScreenTexts.RecruitPriceSeparator + GameUtil.FormatAmount(price));
        else
            SetText(priceLabel, Text(ScreenTexts.RecruitFreeKey));
    }

    public void PlaceBadge()
    {
        Character t = Template;
        if (classBadge != null && portrait != null && t != null)
            classBadge.transform.position = portrait.transform.position + t.badgeOffset;
    }

    public void SelectSkill(int index)
    {
        if (index < 0 || index >= skills.Count)
            return;
        Flipbook(selectedSkill, false);
        selectedSkill = index;
        Flipbook(index, true);
        Skill skill = skills[index];
        string title = skill.GetDisplayName();
        if (skill.kind == Skill.PassiveKind)
            title += ScreenTexts.RecruitTagSeparator + Text(ScreenTexts.RecruitPassiveTagKey) + ScreenTexts.RecruitTagClosing;
        SetText(skillNameLabel, title);
        SetText(skillDescriptionLabel, skill.GetDescription());
        if (selectionMarker != null && index < skillIcons.Count && skillIcons[index] != null)
        {
            Vector3 at = selectionMarker.localPosition;
            selectionMarker.localPosition = new Vector3(skillIcons[index].transform.localPosition.x, at.y, at.z);
        }
    }

    private void Flipbook(int index, bool on)
    {
        if (index < 0 || index >= skillIcons.Count || skillIcons[index] == null)
            return;
        UIFlipbook flipbook = skillIcons[index].GetComponent<UIFlipbook>();
        if (flipbook != null)
            flipbook.enabled = on;
    }

    // The icons' tap handlers.
    public void SelectSkill0() { SelectSkill(0); }
    public void SelectSkill1() { SelectSkill(1); }
    public void SelectSkill2() { SelectSkill(2); }
    public void SelectSkill3() { SelectSkill(3); }
    public void SelectSkill4() { SelectSkill(4); }

    // --- Hiring ---

    public void Hire()
    {
        if (PartyFull())
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RecruitPartyFullTitleKey), Text(ScreenTexts.RecruitPartyFullKey));
            return;
        }
        Character t = Template;
        CharacterClass k = Class;
        if (t == null || k == null)
            return;
        string message = Text(ScreenTexts.RecruitQuestionKey)
                             .Replace(ScreenTexts.RecruitCharacterPlaceholder, ScreenTexts.RecruitHighlightPrefix + t.GetDisplayName() + ScreenTexts.RecruitHighlightSuffix)
                             .Replace(ScreenTexts.RecruitClassPlaceholder, ScreenTexts.RecruitHighlightPrefix + k.GetDisplayName() + ScreenTexts.RecruitHighlightSuffix);
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.RecruitQuestionTitleKey), message, gameObject, ScreenTexts.RecruitConfirmHandler, "");
    }

    public void ConfirmHire()
    {
        Character t = Template;
        CharacterClass k = Class;
        GameHub hub = Hub;
        if (t == null || k == null || hub == null)
            return;
        if (!hub.SpendMoney(price))
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.RecruitNoMoneyTitleKey), Text(ScreenTexts.RecruitNoMoneyKey));
            return;
        }
        hub.RecruitCharacter(t, k, targetPartySlot);
        // A template whose name is no chat category says nothing; the hire goes on.
        ChatCategory category;
        if (TryCategory(t.name, out category))
            ChatFeed.ShowRandomLine(category, 1f, targetPartySlot);
        else
            Debug.LogWarning("RecruitScreen: " + t.name + " names no chat category");
        GameObject roster = SceneObjectRegistry.Lookup(ServiceTexts.PartyWindowObject);
        if (roster != null && roster.activeSelf)
            roster.SendMessage(ScreenTexts.RecruitRosterMessage, false, SendMessageOptions.DontRequireReceiver);
        EventTracker.TrackEvent(ScreenTexts.RecruitHireEvent, t.GetDisplayName() + ScreenTexts.RecruitEventSeparator + k.GetDisplayName());
        Close();
    }

    // The chat category named by the text with '-' read as '_'; names only, no numbers.
    public static bool TryCategory(string name, out ChatCategory category)
    {
        category = default(ChatCategory);
        if (string.IsNullOrEmpty(name))
            return false;
        string key = name.Replace('-', '_');
        if (char.IsDigit(key[0]) || key[0] == '-' || key[0] == '+')
            return false;
        return Enum.TryParse(key, false, out category) && Enum.IsDefined(typeof(ChatCategory), category);
    }

    public void Close()
    {
        gameObject.SetActive(false);
    }

    public void CloseQuietly()
    {
    }

    // --- Helpers ---

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text);
    }
}

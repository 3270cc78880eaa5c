// The character sheet inside the character panel: name and class, level, experience, health and
// energy bars, damage range, maximum health and energy, threat with its share, speed, critical
// chance, the portrait with its class badge, five skill icons and the selected skill's details.
// The player spends skill points on a skill, uses a usable skill outside battle, and steps through
// the party. Skill 0 is the character's innate skill, skill i its skill list's entry i - 1.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class CharacterSheetScreen : MonoBehaviour
{
    public const int SkillIcons = 5;
    public const int NameLimit = 24;
    public const int NameKept = 21;
    public const float PortraitScale = 3f;
    public const float BadgeTweenSeconds = 0.6f;
    public const int MasteryLevel = 15;

    public Character character;
    public UILabel nameLabel;
    public UILabel levelLabel;
    public UIProgressSlider experienceBar;
    public UIProgressSlider healthBar;
    public UIProgressSlider energyBar;
    public UILabel damageLabel;
    public UILabel healthLabel;
    public UILabel energyLabel;
    public UILabel threatLabel;
    public UILabel speedLabel;
    public UILabel critLabel;
    public UILabel skillPointsLabel;
    public GameObject skillPointsBadge;
    public GameObject upgradeButton;
    public UILabel skillNameLabel;
    public UILabel skillPowerLabel;
    public UILabel skillDescriptionLabel;
    public List<GameObject> skillIcons = new List<GameObject>();
    public Transform selectionMarker;
    public UISprite portrait;
    public UISprite classBadge;
    public List<Skill> skills = new List<Skill>();
    public GameObject partyOnlyA;
    public GameObject partyOnlyB;
    public int partySlot;
    public int selectedSkill;
    public int shownLevel;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public void OnEnable()
    {
        ShowCharacter(0);
    }

    public void OnDisable()
    {
    }

    // The character panel's member changed: the sheet shows the new one from its first skill.
    public void OnPartyChange(int unused)
    {
        ShowCharacter(0);
    }

    // The bars' values: displayed experience over what completes the level, displayed health and
    // energy over their maxima.
    public static float ExperienceFraction(Character c)
    {
        return (float)c.displayedExperience / (float)Character.ExperienceForNextLevel(c.level);
    }

    public static float Fraction(int shown, int maximum)
    {
        return maximum > 0 ? (float)shown / (float)maximum : 0f;
    }

    // Damage low and high: the attack times 1 -/+ the spread, at least 1.
    public static int DamageBound(Character c, bool high)
    {
        double spread = c.GetDamageSpread();
        return Mathf.Max(Mathf.RoundToInt((float)(c.GetAttack() * (high ? 1.0 + spread : 1.0 - spread))), 1);
    }

    public static string NameText(string name)
    {
        return name.Length >= NameLimit ? name.Substring(0, NameKept) + ScreenTexts.SheetEllipsis : name;
    }

    private static void SetBar(UIProgressSlider bar, float value)
    {
        if (bar == null)
            return;
        bar.SetValue(value);
        bar.Refresh();
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.text = text;
    }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string Percent(float fraction)
    {
        return (fraction * 100f).ToString(ScreenTexts.SheetPercentFormat, CultureInfo.InvariantCulture);
    }

    private void SetBars()
    {
        SetBar(experienceBar, ExperienceFraction(character));
        SetBar(healthBar, Fraction(character.displayedHealth, character.GetMaxHealth()));
        SetBar(energyBar, Fraction(character.displayedEnergy, character.GetMaxEnergy()));
    }

    private Character CharacterInSlot()
    {
        GameHub hub = Hub;
        if (hub == null)
            return null;
        Character member;
        if (partySlot < SlotPanel.RosterSlotBase)
            return hub.party.TryGetValue(partySlot, out member) ? member : null;
        int entry = partySlot - SlotPanel.RosterSlotBase;
        return entry < hub.roster.Count ? hub.roster[entry] : null;
    }

    public void ShowCharacter(int k)
    {
        if (k == -1)
            k = selectedSkill;
        if (SlotPanel.instance != null)
            partySlot = SlotPanel.instance.slotIndex;
        if (partySlot >= SlotPanel.RosterSlotBase)
        {
            if (partyOnlyA != null)
                partyOnlyA.SetActiveRecursively(false);
            if (partyOnlyB != null)
                partyOnlyB.SetActiveRecursively(false);
        }
        character = CharacterInSlot();
        if (character == null)
            return;
        Character c = character;
        shownLevel = c.GetLevel();
        skills = new List<Skill>();
        if (c.innateSkill != null)
            skills.Add(c.innateSkill);
        skills.AddRange(c.skills);
        // Icons for the skills there are; the rest stay hidden.
        for (int i = 0; i < skillIcons.Count; ++i)
        {
            GameObject icon = skillIcons[i];
            if (icon == null)
                continue;
            bool has = i < skills.Count && i < SkillIcons;
            if (icon.activeSelf != has)
                icon.SetActiveRecursively(has);
            if (!has)
                continue;
            string spriteName = skills[i].GetIdentifier();
            UIFlipbook flipbook = icon.GetComponent<UIFlipbook>();
            if (flipbook != null)
            {
                flipbook.enabled = false;
                flipbook.SetNamePrefix(spriteName);
            }
            UISprite sprite = icon.GetComponent<UISprite>();
            if (sprite != null)
            {
                sprite.SetSpriteName(spriteName);
                sprite.MakePixelPerfect();
            }
        }
        SelectSkill(k);

        CharacterClass type = c.characterClass;
        SetText(nameLabel, NameText(c.GetDisplayName() + ScreenTexts.SheetNameSeparator + (type != null ? type.GetDisplayName() : "")));
        SetText(levelLabel, GameUtil.FormatLevel(c.level));
        SetBars();
        SetText(damageLabel, Whole(DamageBound(c, false)) + ScreenTexts.SheetRangeSeparator + Whole(DamageBound(c, true)));
        SetText(healthLabel, Whole(c.GetMaxHealth()));
        SetText(energyLabel, Whole(c.GetMaxEnergy()));
        SetText(threatLabel, Whole(c.GetThreat()) + ScreenTexts.SheetStatSeparator + Percent(c.GetThreatShare()) + ScreenTexts.SheetStatClosing);
        SetText(speedLabel, Whole(c.GetSpeed()));
        SetText(critLabel, Percent(c.GetCritChance()) + ScreenTexts.SheetPercentText);
        if (portrait != null)
        {
            portrait.SetSpriteName(c.spritePrefix + ScreenTexts.PortraitSuffix);
            portrait.MakePixelPerfect();
            portrait.transform.localScale *= PortraitScale;
        }
        if (classBadge != null)
        {
            classBadge.SetSpriteName((type != null ? type.iconPrefix : "") + ScreenTexts.SheetBadgeSuffix);
            if (portrait != null)
                classBadge.transform.position = portrait.transform.position + c.badgeOffset;
            classBadge.MakePixelPerfect();
            classBadge.transform.localScale *= PortraitScale;
        }
        if (skillPointsBadge != null)
        {
            skillPointsBadge.transform.localScale = Vector3.one;
            TweenEngine.TweenVectorShort(skillPointsBadge, skillPointsBadge.transform.localScale * 0.1f, BadgeTweenSeconds);
        }
    }

    private UIFlipbook FlipbookOf(int i)
    {
        return i >= 0 && i < skillIcons.Count && skillIcons[i] != null ? skillIcons[i].GetComponent<UIFlipbook>() : null;
    }

    public void SelectSkill(int i)
    {
        if (character == null)
            return;
        UIFlipbook last = FlipbookOf(selectedSkill);
        if (last != null)
            last.enabled = false;
        // A skill the character lacks selects its first one.
        selectedSkill = i >= 0 && i < skills.Count ? i : 0;
        i = selectedSkill;
        Skill skill = i < skills.Count ? skills[i] : null;
        UIFlipbook now = FlipbookOf(i);
        if (now != null)
            now.enabled = true;
        SetText(skillDescriptionLabel, skill != null ? skill.GetDescription() : "");
        if (selectionMarker != null && i < skillIcons.Count && skillIcons[i] != null)
        {
            Vector3 at = selectionMarker.position;
            selectionMarker.position = new Vector3(skillIcons[i].transform.position.x, at.y, at.z);
        }
        bool pointsLeft = character.unspentPoints > 0;
        if (i == 0)
        {
            SetText(skillNameLabel, skill != null ? Tagged(skill) : "");
            SetText(skillPowerLabel, "");
            if (upgradeButton != null)
                upgradeButton.SetActiveRecursively(false);
        }
        else
        {
            SetText(skillNameLabel, skill.kind == Skill.PassiveKind ? Tagged(skill) : skill.GetDisplayName());
            SetText(skillPowerLabel, GameUtil.FormatLevel(skill.GetPower()));
            if (upgradeButton != null && upgradeButton.activeSelf != pointsLeft)
                upgradeButton.SetActiveRecursively(pointsLeft);
        }
        if (skillPointsBadge != null && skillPointsBadge.activeSelf != pointsLeft)
            skillPointsBadge.SetActiveRecursively(pointsLeft);
        // The count goes with the badge: once the last point is spent it no longer reads "1 skill point".
        SetText(skillPointsLabel, pointsLeft ? Whole(character.unspentPoints) + ScreenTexts.SheetPointsSeparator +
                                                   Text(character.unspentPoints > 1 ? ScreenTexts.SheetPointsPluralKey : ScreenTexts.SheetPointsSingularKey)
                                             : "");
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }

    private static string Tagged(Skill skill)
    {
        return skill.GetDisplayName() + ScreenTexts.SheetTagSeparator + Text(ScreenTexts.SheetTagKey) + ScreenTexts.SheetTagClosing;
    }

    // The selected skill of the skill list (not the innate one), or null.
    private Skill SelectedListSkill()
    {
        return character != null && selectedSkill >= 1 && selectedSkill < skills.Count ? skills[selectedSkill] : null;
    }

    public void UseOrLearnSkill()
    {
        Skill skill = SelectedListSkill();
        if (skill == null)
            return;
        if (skill.GetPower() <= 0)
        {
            UpgradeSkill();
            return;
        }
        string result = skill.Use();
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.SheetUseTitleKey), result, gameObject, ScreenTexts.SheetUseConfirmHandler, "");
    }

    // The use popup's confirmation: nothing more to do.
    public void SkillUsed()
    {
    }

    public void UpgradeSkill()
    {
        Skill skill = SelectedListSkill();
        if (skill != null && character.unspentPoints > 0)
        {
            --character.unspentPoints;
            ++skill.level;
            SoundPlayer.PlaySound(ScreenTexts.SheetUpgradeSound);
            GameSaver.SaveCharacter();
            if (skill.level >= MasteryLevel)
                AchievementReporter.IncrementProgress(ScreenTexts.SheetMasteryAchievement);
        }
        ShowCharacter(-1);
    }

    public void NextMember()
    {
        if (SlotPanel.instance != null)
            SlotPanel.instance.NextMember();
    }

    public void PreviousMember()
    {
        if (SlotPanel.instance != null)
            SlotPanel.instance.PreviousMember();
    }

    public void Update()
    {
        if (character == null)
            return;
        SetBars();
        if (character.GetLevel() != shownLevel)
            ShowCharacter(-1);
    }
}

using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

// A thing the party carries: equipment worn in a slot, or a consumable (kind 1). Its scaled
// bonuses grow with its level through an optional prefix and suffix: base + suffix × level +
// prefix × level, summed over double and narrowed once; integer bonuses round that (halves to
// even), the flee bonus stays in integers throughout.
public class Item : ItemFields
{
    // The stored values; a change invalidates every character's cached stats.
    public new string iconSpriteName { get { return base.iconSpriteName; } set { base.iconSpriteName = value; ++StatSourceVersion.current; } }
    public new string useEffectName { get { return base.useEffectName; } set { base.useEffectName = value; ++StatSourceVersion.current; } }
    public new string boostedSkillName { get { return base.boostedSkillName; } set { base.boostedSkillName = value; ++StatSourceVersion.current; } }
    public new ItemModifier prefix { get { return base.prefix; } set { base.prefix = value; ++StatSourceVersion.current; } }
    public new ItemModifier suffix { get { return base.suffix; } set { base.suffix = value; ++StatSourceVersion.current; } }
    public new int level { get { return base.level; } set { base.level = value; ++StatSourceVersion.current; } }
    public new int price { get { return base.price; } set { base.price = value; ++StatSourceVersion.current; } }
    public new int sortValue { get { return base.sortValue; } set { base.sortValue = value; ++StatSourceVersion.current; } }
    public new int kind { get { return base.kind; } set { base.kind = value; ++StatSourceVersion.current; } }
    public new int duration { get { return base.duration; } set { base.duration = value; ++StatSourceVersion.current; } }
    public new int experienceAmount { get { return base.experienceAmount; } set { base.experienceAmount = value; ++StatSourceVersion.current; } }
    public new bool revives { get { return base.revives; } set { base.revives = value; ++StatSourceVersion.current; } }
    public new bool picksTarget { get { return base.picksTarget; } set { base.picksTarget = value; ++StatSourceVersion.current; } }
    public new bool grantsGuard { get { return base.grantsGuard; } set { base.grantsGuard = value; ++StatSourceVersion.current; } }
    public new bool grantsBerserk { get { return base.grantsBerserk; } set { base.grantsBerserk = value; ++StatSourceVersion.current; } }
    public new int attack { get { return base.attack; } set { base.attack = value; ++StatSourceVersion.current; } }
    public new int maxHealth { get { return base.maxHealth; } set { base.maxHealth = value; ++StatSourceVersion.current; } }
    public new int maxEnergy { get { return base.maxEnergy; } set { base.maxEnergy = value; ++StatSourceVersion.current; } }
    public new int restoreHealth { get { return base.restoreHealth; } set { base.restoreHealth = value; ++StatSourceVersion.current; } }
    public new int restoreEnergy { get { return base.restoreEnergy; } set { base.restoreEnergy = value; ++StatSourceVersion.current; } }
    public new int threat { get { return base.threat; } set { base.threat = value; ++StatSourceVersion.current; } }
    public new int speed { get { return base.speed; } set { base.speed = value; ++StatSourceVersion.current; } }
    public new float critChance { get { return base.critChance; } set { base.critChance = value; ++StatSourceVersion.current; } }
    public new float lifeSteal { get { return base.lifeSteal; } set { base.lifeSteal = value; ++StatSourceVersion.current; } }
    public new float energySteal { get { return base.energySteal; } set { base.energySteal = value; ++StatSourceVersion.current; } }
    public new float resistanceType0 { get { return base.resistanceType0; } set { base.resistanceType0 = value; ++StatSourceVersion.current; } }
    public new float resistanceType1 { get { return base.resistanceType1; } set { base.resistanceType1 = value; ++StatSourceVersion.current; } }
    public new float resistanceType2 { get { return base.resistanceType2; } set { base.resistanceType2 = value; ++StatSourceVersion.current; } }
    public new float resistanceType3 { get { return base.resistanceType3; } set { base.resistanceType3 = value; ++StatSourceVersion.current; } }
    public new float experienceBonus { get { return base.experienceBonus; } set { base.experienceBonus = value; ++StatSourceVersion.current; } }
    public new float itemEffectBonus { get { return base.itemEffectBonus; } set { base.itemEffectBonus = value; ++StatSourceVersion.current; } }
    public new float moneyBonus { get { return base.moneyBonus; } set { base.moneyBonus = value; ++StatSourceVersion.current; } }
    public new float treasureItemChanceBonus { get { return base.treasureItemChanceBonus; } set { base.treasureItemChanceBonus = value; ++StatSourceVersion.current; } }
    public new int fleeBonus { get { return base.fleeBonus; } set { base.fleeBonus = value; ++StatSourceVersion.current; } }
    public new float maxHealthPercent { get { return base.maxHealthPercent; } set { base.maxHealthPercent = value; ++StatSourceVersion.current; } }
    public new float maxEnergyPercent { get { return base.maxEnergyPercent; } set { base.maxEnergyPercent = value; ++StatSourceVersion.current; } }
    public new float bonusD { get { return base.bonusD; } set { base.bonusD = value; ++StatSourceVersion.current; } }
    public new float bonusC { get { return base.bonusC; } set { base.bonusC = value; ++StatSourceVersion.current; } }
    public new float bonusG { get { return base.bonusG; } set { base.bonusG = value; ++StatSourceVersion.current; } }
    public new int goodieMinutesBonus { get { return base.goodieMinutesBonus; } set { base.goodieMinutesBonus = value; ++StatSourceVersion.current; } }
    public new float rewardBonus { get { return base.rewardBonus; } set { base.rewardBonus = value; ++StatSourceVersion.current; } }
    public new float partyModifierA { get { return base.partyModifierA; } set { base.partyModifierA = value; ++StatSourceVersion.current; } }
    public new float partyModifierB { get { return base.partyModifierB; } set { base.partyModifierB = value; ++StatSourceVersion.current; } }
    public new float partyModifierC { get { return base.partyModifierC; } set { base.partyModifierC = value; ++StatSourceVersion.current; } }
    public new float partyModifierD { get { return base.partyModifierD; } set { base.partyModifierD = value; ++StatSourceVersion.current; } }
    public new float partyModifierE { get { return base.partyModifierE; } set { base.partyModifierE = value; ++StatSourceVersion.current; } }
    public new bool partyFlag { get { return base.partyFlag; } set { base.partyFlag = value; ++StatSourceVersion.current; } }
    public new bool displayedFlag { get { return base.displayedFlag; } set { base.displayedFlag = value; ++StatSourceVersion.current; } }
    public new int skillEffectBonus { get { return base.skillEffectBonus; } set { base.skillEffectBonus = value; ++StatSourceVersion.current; } }
    public new float damageSpreadBonus { get { return base.damageSpreadBonus; } set { base.damageSpreadBonus = value; ++StatSourceVersion.current; } }
    public new float questMoneyBonus { get { return base.questMoneyBonus; } set { base.questMoneyBonus = value; ++StatSourceVersion.current; } }
    public new int allSkillsLevelBonus { get { return base.allSkillsLevelBonus; } set { base.allSkillsLevelBonus = value; ++StatSourceVersion.current; } }
    public new int namedSkillLevelBonus { get { return base.namedSkillLevelBonus; } set { base.namedSkillLevelBonus = value; ++StatSourceVersion.current; } }
    public new bool listFlag { get { return base.listFlag; } set { base.listFlag = value; ++StatSourceVersion.current; } }
    public new bool notForSale { get { return base.notForSale; } set { base.notForSale = value; ++StatSourceVersion.current; } }

    public const int ConsumableKind = 1;

    // A destroyed modifier counts as absent.
    private static bool Present(ItemModifier modifier)
    {
        // The engine object's truth test ("!= null"), in the form the runtime's JIT keeps inline.
        return modifier;
    }

    // The scaled sum of one bonus as a float: base, then the suffix's and the prefix's share. The
    // getters read a modifier's coefficient whenever it is referenced; a destroyed one's is left
    // out here.
    private float Scaled(float baseValue, float suffixCoefficient, float prefixCoefficient)
    {
        double sum = (double)baseValue;
        if (Present(suffix))
            sum += (double)suffixCoefficient * level;
        if (Present(prefix))
            sum += (double)prefixCoefficient * level;
        return (float)sum;
    }


    public int GetAttack()
    {
        return Mathf.RoundToInt(Scaled(attack, (object)suffix != null ? suffix.attack : 0f, (object)prefix != null ? prefix.attack : 0f));
    }

    public int GetMaxHealth()
    {
        return Mathf.RoundToInt(Scaled(maxHealth, (object)suffix != null ? suffix.maxHealth : 0f, (object)prefix != null ? prefix.maxHealth : 0f));
    }

    public int GetMaxEnergy()
    {
        return Mathf.RoundToInt(Scaled(maxEnergy, (object)suffix != null ? suffix.maxEnergy : 0f, (object)prefix != null ? prefix.maxEnergy : 0f));
    }

    public int GetRestoreHealth()
    {
        return Mathf.RoundToInt(Scaled(restoreHealth, (object)suffix != null ? suffix.restoreHealth : 0f, (object)prefix != null ? prefix.restoreHealth : 0f));
    }

    public int GetRestoreEnergy()
    {
        return Mathf.RoundToInt(Scaled(restoreEnergy, (object)suffix != null ? suffix.restoreEnergy : 0f, (object)prefix != null ? prefix.restoreEnergy : 0f));
    }

    public int GetThreat()
    {
        return Mathf.RoundToInt(Scaled(threat, (object)suffix != null ? suffix.threat : 0f, (object)prefix != null ? prefix.threat : 0f));
    }

    public int GetSpeed()
    {
        return Mathf.RoundToInt(Scaled(speed, (object)suffix != null ? suffix.speed : 0f, (object)prefix != null ? prefix.speed : 0f));
    }

    public float GetCritChance()
    {
        return Scaled(critChance, (object)suffix != null ? suffix.critChance : 0f, (object)prefix != null ? prefix.critChance : 0f);
    }

    public float GetLifeSteal()
    {
        return Scaled(lifeSteal, (object)suffix != null ? suffix.lifeSteal : 0f, (object)prefix != null ? prefix.lifeSteal : 0f);
    }

    public float GetEnergySteal()
    {
        return Scaled(energySteal, (object)suffix != null ? suffix.energySteal : 0f, (object)prefix != null ? prefix.energySteal : 0f);
    }

    public float GetResistanceType0()
    {
        return Scaled(resistanceType0, (object)suffix != null ? suffix.resistanceType0 : 0f, (object)prefix != null ? prefix.resistanceType0 : 0f);
    }

    public float GetResistanceType1()
    {
        return Scaled(resistanceType1, (object)suffix != null ? suffix.resistanceType1 : 0f, (object)prefix != null ? prefix.resistanceType1 : 0f);
    }

    public float GetResistanceType2()
    {
        return Scaled(resistanceType2, (object)suffix != null ? suffix.resistanceType2 : 0f, (object)prefix != null ? prefix.resistanceType2 : 0f);
    }

    public float GetResistanceType3()
    {
        return Scaled(resistanceType3, (object)suffix != null ? suffix.resistanceType3 : 0f, (object)prefix != null ? prefix.resistanceType3 : 0f);
    }

    public float GetExperienceBonus()
    {
        return Scaled(experienceBonus, (object)suffix != null ? suffix.experienceBonus : 0f, (object)prefix != null ? prefix.experienceBonus : 0f);
    }

    public float GetItemEffectBonus()
    {
        return Scaled(itemEffectBonus, (object)suffix != null ? suffix.itemEffectBonus : 0f, (object)prefix != null ? prefix.itemEffectBonus : 0f);
    }

    public float GetMoneyBonus()
    {
        return Scaled(moneyBonus, (object)suffix != null ? suffix.moneyBonus : 0f, (object)prefix != null ? prefix.moneyBonus : 0f);
    }

    public float GetTreasureItemChanceBonus()
    {
        return Scaled(treasureItemChanceBonus, (object)suffix != null ? suffix.treasureItemChanceBonus : 0f, (object)prefix != null ? prefix.treasureItemChanceBonus : 0f);
    }

    public int GetFleeBonus()
    {
        int value = fleeBonus;
        if (Present(suffix))
            value += suffix.fleeBonus * level;
        if (Present(prefix))
            value += prefix.fleeBonus * level;
        return value;
    }

    public float GetResistance(int damageType)
    {
        switch (damageType)
        {
            case 0: return GetResistanceType0();
            case 1: return GetResistanceType1();
            case 2: return GetResistanceType2();
            case 3: return GetResistanceType3();
            default: return 0f;
        }
    }

    public bool HasModifierChoices()
    {
        return (prefixChoices != null && prefixChoices.Count > 0) || (suffixChoices != null && suffixChoices.Count > 0);
    }

    public bool IsRandomTemplate()
    {
        return HasModifierChoices() && !Present(prefix) && !Present(suffix);
    }
    // ---- Names and the bonus text ----

    public string GetDisplayName()
    {
        string text = LanguageTables.GetText(GameConstants.ItemNameKeyPrefix + name, GameConstants.ItemsTable);
        if (Present(prefix))
            text = prefix.GetDisplayName() + GameConstants.WordSeparator + text;
        if (Present(suffix))
            text = text + GameConstants.WordSeparator + suffix.GetDisplayName();
        return text;
    }

    private string DescriptionText()
    {
        return LanguageTables.GetText(GameConstants.DescriptionKeyPrefix + name, GameConstants.ItemsTable);
    }

    public string GetDescription()
    {
        string description = DescriptionText();
        if (description.Contains(GameConstants.DescriptionMarker))
            return BuildStats();
        // Some stat lines begin with the separator themselves: one separator joins the two.
        return (description + GameConstants.WordSeparator + BuildStats().TrimStart()).Trim();
    }

    public string GetStatLabel(string key)
    {
        return LanguageTables.GetText(key, GameConstants.StatsLabelTable);
    }

    private string Label(string field)
    {
        return GetStatLabel(GameConstants.StatLabelPrefix + field);
    }

    private static string Percent(float value)
    {
        return ((float)((double)value * 100.0)).ToString(GameConstants.PercentFormat, CultureInfo.InvariantCulture);
    }

    private static string Signed(bool positive, string otherPrefix)
    {
        return positive ? GameConstants.PlusPrefix : otherPrefix;
    }

    // An integer line: > 0 with the plus prefix, < 0 with the other one (null: not shown).
    private void IntLine(StringBuilder text, string field, int value, string negativePrefix)
    {
        if (value > 0)
            text.Append(GameConstants.PlusPrefix);
        else if (value < 0 && negativePrefix != null)
            text.Append(negativePrefix);
        else
            return;
        text.Append(value.ToString(CultureInfo.InvariantCulture)).Append(GameConstants.WordSeparator).Append(Label(field)).Append(GameConstants.LineSeparator);
    }

    // An integer line shown whenever the value is not 0, always with one prefix.
    private void NonZeroIntLine(StringBuilder text, string field, int value, string prefixText)
    {
        if (value == 0)
            return;
        text.Append(prefixText).Append(value.ToString(CultureInfo.InvariantCulture)).Append(GameConstants.WordSeparator).Append(Label(field)).Append(GameConstants.LineSeparator);
    }

    private void PercentLine(StringBuilder text, string field, float value, string prefixText)
    {
        text.Append(prefixText).Append(Percent(value)).Append(GameConstants.PercentText).Append(Label(field)).Append(GameConstants.LineSeparator);
    }

    private void SignedPercentLine(StringBuilder text, string field, float value)
    {
        if (value != 0f)
            PercentLine(text, field, value, value > 0f ? GameConstants.PlusPrefix : GameConstants.WordSeparator);
    }

    private void NonZeroPercentLine(StringBuilder text, string field, float value, string prefixText)
    {
        if (value != 0f)
            PercentLine(text, field, value, prefixText);
    }

    private void FlagLine(StringBuilder text, string field, bool set)
    {
        if (set)
            text.Append(GameConstants.WordSeparator).Append(Label(field)).Append(GameConstants.LineSeparator);
    }

    private void RestoreLine(StringBuilder text, string field, int value, string consumableLabel, string unitLabel)
    {
        if (value == 0)
            return;
        string label = kind == ConsumableKind ? GetStatLabel(consumableLabel) : Label(field);
        text.Append(GameConstants.WordSeparator).Append(label).Append(GameConstants.WordSeparator)
            .Append(value.ToString(CultureInfo.InvariantCulture)).Append(GameConstants.WordSeparator)
            .Append(GetStatLabel(unitLabel)).Append(GameConstants.LineSeparator);
    }

    // One line per bonus in the fixed order, each only when its condition holds.
    public string BuildStats()
    {
        var text = new StringBuilder();
        string sep = GameConstants.WordSeparator, plus = GameConstants.PlusPrefix, alt = GameConstants.AlternatePrefix;
        IntLine(text, "attack", GetAttack(), sep);
        NonZeroIntLine(text, "maxHealth", GetMaxHealth(), plus);
        NonZeroIntLine(text, "maxEnergy", GetMaxEnergy(), plus);
        IntLine(text, "speed", GetSpeed(), sep);
        IntLine(text, "threat", GetThreat(), sep);
        SignedPercentLine(text, "critChance", GetCritChance());
        SignedPercentLine(text, "experienceBonus", GetExperienceBonus());
        NonZeroIntLine(text, "experienceAmount", experienceAmount, sep);
        NonZeroPercentLine(text, "bonusD", bonusD, alt);
        IntLine(text, "goodieMinutesBonus", goodieMinutesBonus, sep);
        NonZeroPercentLine(text, "rewardBonus", rewardBonus, alt);
        NonZeroPercentLine(text, "partyModifierA", partyModifierA, plus);
        NonZeroPercentLine(text, "partyModifierB", partyModifierB, plus);
        NonZeroPercentLine(text, "partyModifierC", partyModifierC, plus);
        NonZeroPercentLine(text, "moneyBonus", GetMoneyBonus(), plus);
        FlagLine(text, "partyFlag", partyFlag);
        FlagLine(text, "displayedFlag", displayedFlag);
        NonZeroPercentLine(text, "treasureItemChanceBonus", GetTreasureItemChanceBonus(), plus);
        NonZeroPercentLine(text, "bonusC", bonusC, alt);
        NonZeroPercentLine(text, "bonusG", bonusG, plus);
        NonZeroPercentLine(text, "partyModifierD", partyModifierD, plus);
        NonZeroPercentLine(text, "partyModifierE", partyModifierE, plus);
        NonZeroPercentLine(text, "lifeSteal", GetLifeSteal(), sep);
        NonZeroPercentLine(text, "energySteal", GetEnergySteal(), sep);
        NonZeroPercentLine(text, "maxHealthPercent", maxHealthPercent, plus);
        NonZeroPercentLine(text, "maxEnergyPercent", maxEnergyPercent, plus);
        IntLine(text, "skillEffectBonus", skillEffectBonus, alt);
        NonZeroPercentLine(text, "itemEffectBonus", GetItemEffectBonus(), plus);
        if (GetFleeBonus() > 0)
            NonZeroIntLine(text, "fleeBonus", GetFleeBonus(), plus);
        FlagLine(text, "grantsGuard", grantsGuard);
        FlagLine(text, "grantsBerserk", grantsBerserk);
        FlagLine(text, "revives", revives);
        NonZeroIntLine(text, "allSkillsLevelBonus", allSkillsLevelBonus, plus);
        if (namedSkillLevelBonus != 0)
        {
            ContentRegistry registry = ContentRegistry.instance;
            Skill skill = registry != null ? registry.FindSkill(boostedSkillName) : null;
            text.Append(plus).Append(namedSkillLevelBonus.ToString(CultureInfo.InvariantCulture)).Append(sep).Append(Label("namedSkillLevelBonus"))
                .Append(sep).Append(skill != null ? skill.GetDisplayName() : boostedSkillName).Append(GameConstants.LineSeparator);
        }
        NonZeroPercentLine(text, "damageSpreadBonus", damageSpreadBonus, "");
        NonZeroPercentLine(text, "questMoneyBonus", questMoneyBonus, "");
        float r0 = GetResistanceType0(), r1 = GetResistanceType1(), r2 = GetResistanceType2(), r3 = GetResistanceType3();
        if (r0 == r1 && r1 == r3 && r3 == r2 && r0 != 0f)
        {
            text.Append(plus).Append(((float)((double)r0 * 100.0)).ToString(CultureInfo.InvariantCulture)).Append(GameConstants.PercentText)
                .Append(GetStatLabel(GameConstants.AllResistancesLabel));
        }
        else
        {
            NonZeroPercentLine(text, "resistanceType0", r0, plus);
            NonZeroPercentLine(text, "resistanceType1", r1, plus);
            NonZeroPercentLine(text, "resistanceType2", r2, plus);
            NonZeroPercentLine(text, "resistanceType3", r3, plus);
        }
        if (kind == ConsumableKind && duration > 0)
            text.Append(sep).Append(Label("duration").Replace(GameConstants.DurationPlaceholder, duration.ToString(CultureInfo.InvariantCulture)))
                .Append(GameConstants.LineSeparator);
        RestoreLine(text, "restoreHealth", GetRestoreHealth(), GameConstants.ConsumableHealthLabel, GameConstants.HealthUnitLabel);
        RestoreLine(text, "restoreEnergy", GetRestoreEnergy(), GameConstants.ConsumableEnergyLabel, GameConstants.EnergyUnitLabel);
        if (text.Length < 3 && DescriptionText().Contains(GameConstants.DescriptionMarker) && !HasModifierChoices())
            return sep + GetStatLabel(GameConstants.NoBonusLabel) + GameConstants.LineSeparator;
        return text.ToString();
    }

    // ---- Use ----

    private static int Scaled(int value, float factor)
    {
        return Mathf.RoundToInt((float)((double)value * (double)factor));
    }

    private static float ScaledFloat(float value, float factor)
    {
        return (float)((double)value * (double)factor);
    }

    // Called after a consumable was used: the item, the member, the member's health before.
    public static System.Action<Item, Character, int> usedOn;

    // Applies the item to the party member at the position: equipment and goodies add their
    // restores to the member's pending amounts each turn; a consumable is used up.
    public void Use(int position)
    {
        Character member;
        if (GameHub.instance == null || !GameHub.instance.party.TryGetValue(position, out member) || member == null)
            return;
        if (kind != ConsumableKind)
        {
            member.pendingHeal += GetRestoreHealth();
            member.pendingEnergy += GetRestoreEnergy();
            return;
        }
        int healthBefore = member.health;
        float factor = (float)(1.0 + (double)member.GetItemEffectBonus());
        if (revives)
        {
            member.dead = false;
            member.revived = true;
            member.health = 1;
            if (PanelController.instance != null && PanelController.instance.fightRunning)
            {
                GameObject battle = SceneObjectRegistry.Lookup(GameConstants.ReviveObject);
                if (battle != null)
                    battle.SendMessage(GameConstants.ReviveMessage, member, SendMessageOptions.DontRequireReceiver);
            }
        }
        int restoreHealthValue = GetRestoreHealth(), restoreEnergyValue = GetRestoreEnergy();
        if (restoreHealthValue != 0)
            member.Heal(Scaled(restoreHealthValue, factor));
        if (restoreEnergyValue != 0)
            member.RestoreEnergy(Scaled(restoreEnergyValue, factor));
        if (restoreHealthValue > 0 && member.displayedHealth == member.GetMaxHealth())
            AchievementReporter.IncrementProgress(GameConstants.HealAtFullAchievement);
        if (experienceAmount > 0)
            member.AddExperience(Scaled(experienceAmount, factor));
        if (PanelController.instance != null && PanelController.instance.fightRunning && duration > 0)
        {
            var holder = new GameObject(GameConstants.BuffPrefix + name);
            holder.transform.parent = member.transform;
            Buff buff = holder.AddComponent<Buff>();
            buff.owner = member;
            buff.tickSound = "";
            int turns = Scaled(duration, factor);
            buff.turnsLeft = turns;
            buff.attack = Scaled(GetAttack(), factor);
            buff.maxHealth = Scaled(GetMaxHealth(), factor);
            buff.maxEnergy = Scaled(GetMaxEnergy(), factor);
            buff.threat = Scaled(GetThreat(), factor);
            buff.healthPerTurn = Scaled(restoreHealthValue, factor);
            buff.energyPerTurn = Scaled(restoreEnergyValue, factor);
            buff.critChance = ScaledFloat(GetCritChance(), factor);
            buff.energySteal = ScaledFloat(GetEnergySteal(), factor);
            buff.lifeSteal = ScaledFloat(GetLifeSteal(), factor);
            buff.maxHealthPercent = ScaledFloat(maxHealthPercent, factor);
            buff.maxEnergyPercent = ScaledFloat(maxEnergyPercent, factor);
            if (grantsBerserk)
                member.SetBerserkTurns(turns);
            if (grantsGuard)
                member.SetGuardTurns(turns);
            GameObject effect = member.SpawnEffect(useEffectName, true);
            if (effect != null)
                effect.name = effect.name + GameConstants.EffectSuffix;
            buff.Attach(member, effect);
        }
        if (GameHub.instance != null)
            GameHub.instance.RemoveItem(this);
        SoundPlayer.PlaySound(GameConstants.ItemUseSound);
        if (usedOn != null)
            usedOn(this, member, healthBefore);
    }

    // ---- Random variants ----

    private static ItemModifier FindChoice(List<ItemModifier> choices, string modifierName)
    {
        if (choices == null || modifierName == null)
            return null;
        foreach (ItemModifier choice in choices)
            if (choice != null && string.Equals(choice.name, modifierName, System.StringComparison.Ordinal))
                return choice;
        return null;
    }

    private Item Copy()
    {
        var copy = (GameObject)Instantiate(gameObject);
        copy.name = name;
        return copy.GetComponent<Item>();
    }

    private static int Count(List<ItemModifier> list)
    {
        return list == null ? 0 : list.Count;
    }

    public Item CreateRandom(int newLevel, string prefixName, string suffixName)
    {
        ItemModifier foundPrefix = FindChoice(prefixChoices, prefixName);
        ItemModifier foundSuffix = FindChoice(suffixChoices, suffixName);
        if (foundPrefix != null || foundSuffix != null)
        {
            Item named = Copy();
            named.prefix = foundPrefix;
            named.suffix = foundSuffix;
            named.level = newLevel;
            return named;
        }
        int prefixCount = Count(prefixChoices), suffixCount = Count(suffixChoices);
        if (prefixCount == 0 && suffixCount == 0)
            return this;
        bool prefixFirst = suffixCount == 0 || (prefixCount != 0 && Random.Range(0f, 1f) > 0.5f);
        Item copy = Copy();
        copy.prefix = null;
        copy.suffix = null;
        if (prefixFirst)
            copy.prefix = prefixChoices[Random.Range(0, prefixCount)];
        else
            copy.suffix = suffixChoices[Random.Range(0, suffixCount)];
        if (Random.Range(0f, 1f) < 0.3f)
        {
            if (prefixFirst && suffixCount > 0)
                copy.suffix = suffixChoices[Random.Range(0, suffixCount)];
            else if (!prefixFirst && prefixCount > 0)
                copy.prefix = prefixChoices[Random.Range(0, prefixCount)];
        }
        copy.level = newLevel;
        return copy;
    }

    public Item Reroll()
    {
        int low = Mathf.RoundToInt((float)((double)level * (double)0.8f));
        int high = Mathf.RoundToInt((float)((double)level * (double)1.2f));
        return CreateRandom(Mathf.Max(1, Random.Range(low, high)), null, null);
    }

    // ---- Equality: same name, the same modifier objects and the same level ----

    private static bool Absent(Item item)
    {
        return (VezerEngine.Object)item == null;
    }

    public static bool operator ==(Item a, Item b)
    {
        bool noA = Absent(a), noB = Absent(b);
        if (noA || noB)
            return noA && noB;
        return string.Equals(a.name, b.name, System.StringComparison.Ordinal) && SameModifier(a.prefix, b.prefix) &&
               SameModifier(a.suffix, b.suffix) && a.level == b.level;
    }

    public static bool operator !=(Item a, Item b)
    {
        return !(a == b);
    }

    private static bool SameModifier(ItemModifier a, ItemModifier b)
    {
        bool noA = a == null, noB = b == null;
        if (noA || noB)
            return noA && noB;
        return ReferenceEquals(a, b);
    }

    public override bool Equals(object other)
    {
        return base.Equals(other);
    }

    public override int GetHashCode()
    {
        return base.GetHashCode();
    }
}

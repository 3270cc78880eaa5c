using System.Collections.Generic;
using VezerEngine;

// A thing the party carries: equipment worn in a slot, or a consumable (kind 1). Its scaled
// bonuses grow with its level through an optional prefix and suffix: base + suffix × level +
// prefix × level, summed over double and narrowed once; integer bonuses round that (halves to
// even), the flee bonus stays in integers throughout.
public class Item : MonoBehaviour
{
    public const int ConsumableKind = 1;

    public string iconSpriteName;
    public string useEffectName;
    public string boostedSkillName;
    public ItemModifier prefix;
    public List<ItemModifier> prefixChoices = new List<ItemModifier>();
    public ItemModifier suffix;
    public List<ItemModifier> suffixChoices = new List<ItemModifier>();

    public int level;
    public int price = 1;
    public int kind;
    public int duration;
    public int experienceAmount;
    public bool revives;
    public bool grantsGuard;
    public bool grantsBerserk;
    public int attack;
    public int maxHealth;
    public int maxEnergy;
    public int restoreHealth;
    public int restoreEnergy;
    public int threat;
    public int speed;
    public float critChance;
    public float lifeSteal;
    public float energySteal;
    public float resistanceType0;
    public float resistanceType1;
    public float resistanceType2;
    public float resistanceType3;
    public float experienceBonus;
    public float itemEffectBonus;
    public float moneyBonus;
    public float treasureItemChanceBonus;
    public int fleeBonus;
    public float maxHealthPercent;
    public float maxEnergyPercent;
    public float bonusD;
    public float bonusC;
    public float bonusG;
    public int goodieMinutesBonus;
    public float rewardBonus;
    public float partyModifierA;
    public float partyModifierB;
    public float partyModifierC;
    public float partyModifierD;
    public float partyModifierE;
    public bool partyFlag;
    public bool displayedFlag;
    public int skillEffectBonus;
    public float damageSpreadBonus;
    public float questMoneyBonus;
    public int allSkillsLevelBonus;
    public int namedSkillLevelBonus;
    public bool listFlag;

    // A destroyed modifier counts as absent.
    private static bool Present(ItemModifier modifier)
    {
        return modifier != null;
    }

    // The scaled sum of one bonus as a float: base, then the suffix's and the prefix's share.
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
        return Mathf.RoundToInt(Scaled(attack, Present(suffix) ? suffix.attack : 0f, Present(prefix) ? prefix.attack : 0f));
    }

    public int GetMaxHealth()
    {
        return Mathf.RoundToInt(Scaled(maxHealth, Present(suffix) ? suffix.maxHealth : 0f, Present(prefix) ? prefix.maxHealth : 0f));
    }

    public int GetMaxEnergy()
    {
        return Mathf.RoundToInt(Scaled(maxEnergy, Present(suffix) ? suffix.maxEnergy : 0f, Present(prefix) ? prefix.maxEnergy : 0f));
    }

    public int GetRestoreHealth()
    {
        return Mathf.RoundToInt(Scaled(restoreHealth, Present(suffix) ? suffix.restoreHealth : 0f, Present(prefix) ? prefix.restoreHealth : 0f));
    }

    public int GetRestoreEnergy()
    {
        return Mathf.RoundToInt(Scaled(restoreEnergy, Present(suffix) ? suffix.restoreEnergy : 0f, Present(prefix) ? prefix.restoreEnergy : 0f));
    }

    public int GetThreat()
    {
        return Mathf.RoundToInt(Scaled(threat, Present(suffix) ? suffix.threat : 0f, Present(prefix) ? prefix.threat : 0f));
    }

    public int GetSpeed()
    {
        return Mathf.RoundToInt(Scaled(speed, Present(suffix) ? suffix.speed : 0f, Present(prefix) ? prefix.speed : 0f));
    }

    public float GetCritChance()
    {
        return Scaled(critChance, Present(suffix) ? suffix.critChance : 0f, Present(prefix) ? prefix.critChance : 0f);
    }

    public float GetLifeSteal()
    {
        return Scaled(lifeSteal, Present(suffix) ? suffix.lifeSteal : 0f, Present(prefix) ? prefix.lifeSteal : 0f);
    }

    public float GetEnergySteal()
    {
        return Scaled(energySteal, Present(suffix) ? suffix.energySteal : 0f, Present(prefix) ? prefix.energySteal : 0f);
    }

    public float GetResistanceType0()
    {
        return Scaled(resistanceType0, Present(suffix) ? suffix.resistanceType0 : 0f, Present(prefix) ? prefix.resistanceType0 : 0f);
    }

    public float GetResistanceType1()
    {
        return Scaled(resistanceType1, Present(suffix) ? suffix.resistanceType1 : 0f, Present(prefix) ? prefix.resistanceType1 : 0f);
    }

    public float GetResistanceType2()
    {
        return Scaled(resistanceType2, Present(suffix) ? suffix.resistanceType2 : 0f, Present(prefix) ? prefix.resistanceType2 : 0f);
    }

    public float GetResistanceType3()
    {
        return Scaled(resistanceType3, Present(suffix) ? suffix.resistanceType3 : 0f, Present(prefix) ? prefix.resistanceType3 : 0f);
    }

    public float GetExperienceBonus()
    {
        return Scaled(experienceBonus, Present(suffix) ? suffix.experienceBonus : 0f, Present(prefix) ? prefix.experienceBonus : 0f);
    }

    public float GetItemEffectBonus()
    {
        return Scaled(itemEffectBonus, Present(suffix) ? suffix.itemEffectBonus : 0f, Present(prefix) ? prefix.itemEffectBonus : 0f);
    }

    public float GetMoneyBonus()
    {
        return Scaled(moneyBonus, Present(suffix) ? suffix.moneyBonus : 0f, Present(prefix) ? prefix.moneyBonus : 0f);
    }

    public float GetTreasureItemChanceBonus()
    {
        return Scaled(treasureItemChanceBonus, Present(suffix) ? suffix.treasureItemChanceBonus : 0f, Present(prefix) ? prefix.treasureItemChanceBonus : 0f);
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
}

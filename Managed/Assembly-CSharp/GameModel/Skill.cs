using VezerEngine;

// An ability of a character: cast in battle, or passive (kind 3), counting in its owner's bonus
// sums. Most values are a base and a growth per level; the effective level turns the growth into a
// total in tiers with diminishing returns.
public class Skill : MonoBehaviour
{
    public const int PassiveKind = 3;

    public Character owner;
    public string effectName;
    public string soundName;
    public string tickSound;
    public GameObject followUpSkill;
    public bool effectOnEachTarget;
    public float effectDelay;
    public float attackInterval;
    public bool consumedAfterCast;
    public bool appliesEffects = true;
    public int kind;
    public int damageType;
    public int level;
    public bool diminishingReturns = true;
    public bool usesWeaponAttack;
    public float damageSpread = 0.1f;
    public float itemEffectBonus;
    public float bonusC;
    public float displayedBonus;
    public float bonusD;
    public float bonusE;
    public int fleeBonus;
    public bool transformsTarget;
    public bool summons;
    public bool revivesTarget;

    public int costBase;
    public float costGrowth;
    public float attackMultiplierBase;
    public float attackMultiplierGrowth;
    public int extraAttacksBase;
    public float extraAttacksGrowth;
    public int damageBase;
    public float damageGrowth;
    public int stunTurnsBase;
    public float stunTurnsGrowth;
    public int sleepTurnsBase;
    public float sleepTurnsGrowth;
    public int berserkTurnsBase;
    public float berserkTurnsGrowth;
    public int areaRadiusBase;
    public float areaRadiusGrowth;
    public int buffTurnsBase;
    public float buffTurnsGrowth;
    public float attackBonusBase;
    public float attackBonusGrowth;
    public int maxHealthBonusBase;
    public float maxHealthBonusGrowth;
    public float maxHealthPercentBonusBase;
    public float maxHealthPercentBonusGrowth;
    public int maxEnergyBonusBase;
    public float maxEnergyBonusGrowth;
    public float maxEnergyPercentBonusBase;
    public float maxEnergyPercentBonusGrowth;
    public int displayedAmountBase;
    public float displayedAmountGrowth;
    public int threatBonusBase;
    public float threatBonusGrowth;
    public int speedBonusBase;
    public float speedBonusGrowth;
    public float critChanceBonusBase;
    public float critChanceBonusGrowth;
    public int healBase;
    public float healGrowth;
    public float lifeStealBonusBase;
    public float lifeStealBonusGrowth;
    public int energyRestoreBase;
    public float energyRestoreGrowth;
    public float energyStealBonusBase;
    public float energyStealBonusGrowth;
    public int guardTurnsBase;
    public float guardTurnsGrowth;
    public int skillEffectBonusBase;
    public float skillEffectBonusGrowth;
    public float experienceBase;
    public float experienceGrowth;
    public float resistanceBonus0Base;
    public float resistanceBonus0Growth;
    public float resistanceBonus1Base;
    public float resistanceBonus1Growth;
    public float resistanceBonus2Base;
    public float resistanceBonus2Growth;
    public float resistanceBonus3Base;
    public float resistanceBonus3Growth;

    public string GetDisplayName()
    {
        return LanguageTables.GetText(GameConstants.SkillNameKeyPrefix + name, GameConstants.SkillsTable);
    }

    // The invested level plus the owner's level bonuses for all skills and for this one.
    public int GetPower()
    {
        if (owner == null)
            return level;
        return level + owner.GetAllSkillsLevelBonus() + owner.GetSkillLevelBonus(name);
    }

    public bool IsPassive()
    {
        return kind == PassiveKind && GetPower() > 0;
    }

    private float TierFactor(int tier)
    {
        if (!diminishingReturns || tier < 10)
            return 1f;
        if (tier < 20)
            return 0.75f;
        if (tier < 40)
            return 0.5f;
        return 0.25f;
    }

    // The growth total at the effective level: levels 2 to 10 add the growth whole, later ones in
    // the tiers' shares.
    public float ScaleByLevel(float growth)
    {
        int t = GetPower() - 1;
        double g = (double)growth;
        double total = g * Mathf.Min(t, 9) * (double)TierFactor(1)
                     + g * Mathf.Min(Mathf.Max(t - 9, 0), 5) * (double)TierFactor(10)
                     + g * Mathf.Max(t - 14, 0) * (double)TierFactor(15);
        return (float)total;
    }

    public int GetEnergyScaling()
    {
        if (damageBase == 0 || owner == null)
            return 0;
        return Mathf.RoundToInt((float)((double)owner.GetMaxEnergy() * (double)0.14f));
    }

    public int GetCost()
    {
        return costBase + Mathf.RoundToInt(ScaleByLevel(costGrowth));
    }

    public int GetDamage()
    {
        return damageBase + Mathf.RoundToInt(ScaleByLevel(damageGrowth)) + GetEnergyScaling();
    }

    public int GetHeal()
    {
        int value = healBase + Mathf.RoundToInt(ScaleByLevel(healGrowth));
        return healBase > 0 ? value + GetEnergyScaling() : value;
    }

    public int GetEnergyRestore()
    {
        return energyRestoreBase + Mathf.RoundToInt(ScaleByLevel(energyRestoreGrowth)) + GetEnergyScaling();
    }

    public float GetDamageSpread()
    {
        return (float)((double)damageSpread + (double)(GameHub.instance != null ? GameHub.instance.damageSpreadModifier : 0f));
    }

    public int GetMinDamage()
    {
        return Mathf.RoundToInt((float)(GetDamage() * (1.0 - (double)GetDamageSpread())));
    }

    public int GetMaxDamage()
    {
        return Mathf.RoundToInt((float)(GetDamage() * (1.0 + (double)GetDamageSpread())));
    }

    // The per-turn operation of an innate or passive skill on its owner.
    public void ApplyTo(Character target)
    {
        if (target == null)
            return;
        if (GetDamage() > 0)
            target.TakeDamage(Random.Range(GetMinDamage(), GetMaxDamage()), damageType);
        if (GetGuardTurns() > 0)
            target.SetGuardTurns(GetGuardTurns() + 1);
        if (GetHeal() > 0)
            target.Heal(GetHeal());
        if (GetEnergyRestore() > 0)
            target.RestoreEnergy(GetEnergyRestore());
    }

    public int GetBuffTurns()
    {
        return Mathf.Max(0, buffTurnsBase + Mathf.RoundToInt(ScaleByLevel(buffTurnsGrowth)));
    }

    public float GetAttackMultiplier()
    {
        return (float)((double)attackMultiplierBase + (double)ScaleByLevel(attackMultiplierGrowth));
    }

    public int GetExtraAttacks()
    {
        return extraAttacksBase + Mathf.RoundToInt(ScaleByLevel(extraAttacksGrowth));
    }

    public int GetStunTurns()
    {
        return stunTurnsBase + Mathf.RoundToInt(ScaleByLevel(stunTurnsGrowth));
    }

    public int GetSleepTurns()
    {
        return sleepTurnsBase + Mathf.RoundToInt(ScaleByLevel(sleepTurnsGrowth));
    }

    public int GetBerserkTurns()
    {
        return berserkTurnsBase + Mathf.RoundToInt(ScaleByLevel(berserkTurnsGrowth));
    }

    public int GetAreaRadius()
    {
        return areaRadiusBase + Mathf.RoundToInt(ScaleByLevel(areaRadiusGrowth));
    }

    public int GetAttackBonus()
    {
        return Mathf.RoundToInt((float)((double)attackBonusBase + (double)ScaleByLevel(attackBonusGrowth)));
    }

    public int GetMaxHealthBonus()
    {
        return maxHealthBonusBase + Mathf.RoundToInt(ScaleByLevel(maxHealthBonusGrowth));
    }

    public float GetMaxHealthPercentBonus()
    {
        return Mathf.RoundToInt(maxHealthPercentBonusBase) + Mathf.RoundToInt(ScaleByLevel(maxHealthPercentBonusGrowth));
    }

    public int GetMaxEnergyBonus()
    {
        return maxEnergyBonusBase + Mathf.RoundToInt(ScaleByLevel(maxEnergyBonusGrowth));
    }

    public float GetMaxEnergyPercentBonus()
    {
        return Mathf.RoundToInt(maxEnergyPercentBonusBase) + Mathf.RoundToInt(ScaleByLevel(maxEnergyPercentBonusGrowth));
    }

    public int GetDisplayedAmount()
    {
        return displayedAmountBase + Mathf.RoundToInt(ScaleByLevel(displayedAmountGrowth));
    }

    public int GetThreatBonus()
    {
        return threatBonusBase + Mathf.RoundToInt(ScaleByLevel(threatBonusGrowth));
    }

    public int GetSpeedBonus()
    {
        return speedBonusBase + Mathf.RoundToInt(ScaleByLevel(speedBonusGrowth));
    }

    public float GetCritChanceBonus()
    {
        return (float)((double)critChanceBonusBase + (double)ScaleByLevel(critChanceBonusGrowth));
    }

    public float GetLifeStealBonus()
    {
        return (float)((double)lifeStealBonusBase + (double)ScaleByLevel(lifeStealBonusGrowth));
    }

    public float GetEnergyStealBonus()
    {
        return (float)((double)energyStealBonusBase + (double)ScaleByLevel(energyStealBonusGrowth));
    }

    public int GetGuardTurns()
    {
        return guardTurnsBase + Mathf.RoundToInt(ScaleByLevel(guardTurnsGrowth));
    }

    public int GetSkillEffectBonus()
    {
        return skillEffectBonusBase + Mathf.RoundToInt(ScaleByLevel(skillEffectBonusGrowth));
    }

    public float GetExperience()
    {
        return Mathf.RoundToInt(experienceBase) + Mathf.RoundToInt(ScaleByLevel(experienceGrowth));
    }

    public float GetResistanceBonus0()
    {
        return (float)((double)resistanceBonus0Base + (double)ScaleByLevel(resistanceBonus0Growth));
    }

    public float GetResistanceBonus1()
    {
        return (float)((double)resistanceBonus1Base + (double)ScaleByLevel(resistanceBonus1Growth));
    }

    public float GetResistanceBonus2()
    {
        return (float)((double)resistanceBonus2Base + (double)ScaleByLevel(resistanceBonus2Growth));
    }

    public float GetResistanceBonus3()
    {
        return (float)((double)resistanceBonus3Base + (double)ScaleByLevel(resistanceBonus3Growth));
    }

    public float GetResistanceBonus(int damageType)
    {
        switch (damageType)
        {
            case 0: return GetResistanceBonus0();
            case 1: return GetResistanceBonus1();
            case 2: return GetResistanceBonus2();
            case 3: return GetResistanceBonus3();
            default: return 0f;
        }
    }
}

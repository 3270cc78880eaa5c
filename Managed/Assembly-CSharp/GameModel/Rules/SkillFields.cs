using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The stored fields of Skill, in their stored order. Skill hides each value with a property of the
// same name whose setter counts a change of the sources of the characters' stats.
public class SkillFields : MonoBehaviour
{
    public Character owner;
    // The text a save names the skill by; the object name when none is set.
    public string identifier = "";
    public string effectName;
    public string soundName;
    public string tickSound;
    // The skill's icon sprite, also the prefix of its animation frames.
    public string iconName;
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
}

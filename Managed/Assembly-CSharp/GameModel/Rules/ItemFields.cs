using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

// The stored fields of Item, in their stored order. Item hides each value with a property of the
// same name whose setter counts a change of the sources of the characters' stats.
public class ItemFields : MonoBehaviour
{
    public string iconSpriteName;
    public string useEffectName;
    public string boostedSkillName;
    public ItemModifier prefix;
    public List<ItemModifier> prefixChoices = new List<ItemModifier>();
    public ItemModifier suffix;
    public List<ItemModifier> suffixChoices = new List<ItemModifier>();

    public int level;
    public int price = 1;
    // The content registry's order of the templates.
    public int sortValue;
    public int kind;
    public int duration;
    public int experienceAmount;
    public bool revives;
    // The player picks the member a usable item is used on.
    public bool picksTarget;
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
    // Left out of the shop's catalogue.
    public bool notForSale;
}

// The hub's sums of the bonuses of the active goodies, which the character and place formulas add
// to the party's own. A goodie carries its bonuses as an item does; each total is the sum of one
// item bonus over the active goodies, and a flag total is set when any active goodie sets it.
public class GoodieBonusTotals
{
    // Totals that stay zero, for formulas evaluated without a hub.
    public static readonly GoodieBonusTotals None = new GoodieBonusTotals();

    public int attackModifier;
    public int maxHealthModifier;
    public float maxHealthPercentModifier;
    public int maxEnergyModifier;
    public float maxEnergyPercentModifier;
    public int threatModifier;
    public int speedModifier;
    public float critChanceModifier;
    public float lifeStealModifier;
    public float energyStealModifier;
    public readonly float[] resistanceModifiers = new float[4];
    public int skillEffectModifier;
    public int allSkillsLevelModifier;
    public float damageSpreadModifier;
    public int goodieMinutesTotal;
    public float experienceBonus;
    public float questMoneyBonus;
    public float rewardBonus;
    public float moneyBonus;
    public float treasureItemChanceBonus;
    public float chanceBonus;
    public int fleeBonus;
    // 0 to 1: the share of a travel step's time that the party saves.
    public float travelSpeedBonus;
    // Off every price the party pays (a fraction), and added to search rolls as 20 × it.
    public float priceReduction;
    public float searchBonus;
    // Speeds up what the party recovers while resting: the rate × (1 + it).
    public float restBonus;
    // Set while a goodie makes every berserk counter one turn longer.
    public bool berserkExtension;
    // Set while a goodie lets seven opponents into a fight instead of five.
    public bool extraOpponents;

    public void Clear()
    {
        attackModifier = maxHealthModifier = maxEnergyModifier = threatModifier = speedModifier = 0;
        maxHealthPercentModifier = maxEnergyPercentModifier = critChanceModifier = lifeStealModifier = energyStealModifier = 0f;
        for (int i = 0; i < resistanceModifiers.Length; ++i)
            resistanceModifiers[i] = 0f;
        skillEffectModifier = allSkillsLevelModifier = goodieMinutesTotal = fleeBonus = 0;
        damageSpreadModifier = experienceBonus = questMoneyBonus = rewardBonus = moneyBonus = treasureItemChanceBonus = chanceBonus = travelSpeedBonus = 0f;
        priceReduction = searchBonus = restBonus = 0f;
        berserkExtension = extraOpponents = false;
    }

    // Adds one active goodie's bonuses.
    public void Add(Goodie goodie)
    {
        attackModifier += goodie.attack;
        maxHealthModifier += goodie.maxHealth;
        maxHealthPercentModifier += goodie.maxHealthPercent;
        maxEnergyModifier += goodie.maxEnergy;
        maxEnergyPercentModifier += goodie.maxEnergyPercent;
        threatModifier += goodie.threat;
        speedModifier += goodie.speed;
        critChanceModifier += goodie.critChance;
        lifeStealModifier += goodie.lifeSteal;
        energyStealModifier += goodie.energySteal;
        resistanceModifiers[0] += goodie.resistanceType0;
        resistanceModifiers[1] += goodie.resistanceType1;
        resistanceModifiers[2] += goodie.resistanceType2;
        resistanceModifiers[3] += goodie.resistanceType3;
        skillEffectModifier += goodie.skillEffectBonus;
        allSkillsLevelModifier += goodie.allSkillsLevelBonus;
        damageSpreadModifier += goodie.damageSpreadBonus;
        goodieMinutesTotal += goodie.goodieMinutesBonus;
        experienceBonus += goodie.experienceBonus;
        questMoneyBonus += goodie.questMoneyBonus;
        rewardBonus += goodie.rewardBonus;
        moneyBonus += goodie.moneyBonus;
        treasureItemChanceBonus += goodie.treasureItemChanceBonus;
        chanceBonus += goodie.bonusG;
        fleeBonus += goodie.fleeBonus;
        priceReduction += goodie.bonusC;
        searchBonus += goodie.searchBonus;
        berserkExtension |= goodie.grantsBerserk;
        extraOpponents |= goodie.partyFlag;
    }
}

using VezerEngine;

// A prefix or suffix of an item: one coefficient per scaled bonus, multiplied by the item's level.
// Its object's name is its identity in saves.
public class ItemModifier : ItemModifierFields
{
    // The stored values; a change invalidates every character's cached stats.
    public new float attack { get { return base.attack; } set { base.attack = value; ++StatSourceVersion.current; } }
    public new float maxHealth { get { return base.maxHealth; } set { base.maxHealth = value; ++StatSourceVersion.current; } }
    public new float maxEnergy { get { return base.maxEnergy; } set { base.maxEnergy = value; ++StatSourceVersion.current; } }
    public new float restoreHealth { get { return base.restoreHealth; } set { base.restoreHealth = value; ++StatSourceVersion.current; } }
    public new float restoreEnergy { get { return base.restoreEnergy; } set { base.restoreEnergy = value; ++StatSourceVersion.current; } }
    public new float threat { get { return base.threat; } set { base.threat = value; ++StatSourceVersion.current; } }
    public new float speed { get { return base.speed; } set { base.speed = value; ++StatSourceVersion.current; } }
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


    public string GetDisplayName()
    {
        return LanguageTables.GetText(GameConstants.ModifierNameKeyPrefix + name, GameConstants.ItemsTable);
    }
}

using VezerEngine;

// A prefix or suffix of an item: one coefficient per scaled bonus, multiplied by the item's level.
// Its object's name is its identity in saves.
public class ItemModifier : MonoBehaviour
{
    public float attack;
    public float maxHealth;
    public float maxEnergy;
    public float restoreHealth;
    public float restoreEnergy;
    public float threat;
    public float speed;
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

    public string GetDisplayName()
    {
        return LanguageTables.GetText(GameConstants.ModifierNameKeyPrefix + name, GameConstants.ItemsTable);
    }
}

using VezerEngine;

// The stored fields of ItemModifier, in their stored order. ItemModifier hides each value with a property of the
// same name whose setter counts a change of the sources of the characters' stats.
public class ItemModifierFields : MonoBehaviour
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
}

using VezerEngine;

// The stored fields of Buff, in their stored order. Buff hides each value with a property of the
// same name whose setter counts a change of the sources of the characters' stats.
public class BuffFields : MonoBehaviour
{
    public Character owner;
    public string tickSound;
    public GameObject effect;
    public int turnsLeft;
    public int damagePerTurn;
    public int attack;
    public int healthPerTurn;
    public int energyPerTurn;
    public int maxHealth;
    public int maxEnergy;
    // Read by nothing in the model; kept so that buff prefabs keep their layout.
    public int reserved;
    public float lifeSteal;
    public float energySteal;
    public int speed;
    public int threat;
    public float critChance;
    public int attackDamagePerTurn;
    public float maxHealthPercent;
    public float maxEnergyPercent;
    public int skillEffectBonus;
    public float resistanceType0;
    public float resistanceType1;
    public float resistanceType2;
    public float resistanceType3;
}

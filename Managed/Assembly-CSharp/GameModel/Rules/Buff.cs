using VezerEngine;

// A timed effect on one character: stat bonuses its owner's sums read while it is attached, and
// damage, healing and energy collected at each of the owner's turns.
public class Buff : MonoBehaviour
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

    public float GetResistance(int damageType)
    {
        switch (damageType)
        {
            case 0: return resistanceType0;
            case 1: return resistanceType1;
            case 2: return resistanceType2;
            case 3: return resistanceType3;
            default: return 0f;
        }
    }

    // Puts the buff on the character (replacing a namesake) and grants its pool bonuses once.
    public void Attach(Character character, GameObject effectObject)
    {
        owner = character;
        effect = effectObject;
        if (character == null)
            return;
        character.AddBuff(this);
        if (maxHealth > 0)
            character.Heal(maxHealth);
        if (maxEnergy > 0)
            character.RestoreEnergy(maxEnergy);
    }

    // One of the owner's turns: the sound, the amounts added to the owner's pending ones (never
    // negative ones), one turn less, and the removal after the last.
    public void Tick()
    {
        if (!string.IsNullOrEmpty(tickSound))
            SoundPlayer.PlaySound(tickSound);
        if (owner != null)
        {
            if (damagePerTurn > 0)
                owner.pendingDamage += damagePerTurn;
            if (healthPerTurn > 0)
                owner.pendingHeal += healthPerTurn;
            if (energyPerTurn > 0)
                owner.pendingEnergy += energyPerTurn;
            if (attackDamagePerTurn > 0)
                owner.pendingDamage += attackDamagePerTurn;
        }
        turnsLeft -= 1;
        if (turnsLeft <= 0)
            Remove();
    }

    // Leaves the owner, clamps its pools to the maxima without this buff and destroys the effect.
    public void Remove()
    {
        if (owner != null)
        {
            owner.buffs.Remove(this);
            if (maxHealth > 0)
                owner.health = Mathf.Min(owner.health, owner.GetMaxHealth());
            if (maxEnergy > 0)
                owner.energy = Mathf.Min(owner.energy, owner.GetMaxEnergy());
        }
        if (effect != null)
            Destroy(effect);
    }
}

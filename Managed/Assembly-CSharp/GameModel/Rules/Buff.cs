using VezerEngine;

// A timed effect on one character: stat bonuses its owner's sums read while it is attached, and
// damage, healing and energy collected at each of the owner's turns.
[AddedAtRunTime]
public class Buff : BuffFields
{
    // The stored values; a change invalidates every character's cached stats.
    public new Character owner { get { return base.owner; } set { base.owner = value; ++StatSourceVersion.current; } }
    public new string tickSound { get { return base.tickSound; } set { base.tickSound = value; ++StatSourceVersion.current; } }
    public new GameObject effect { get { return base.effect; } set { base.effect = value; ++StatSourceVersion.current; } }
    public new int turnsLeft { get { return base.turnsLeft; } set { base.turnsLeft = value; ++StatSourceVersion.current; } }
    public new int damagePerTurn { get { return base.damagePerTurn; } set { base.damagePerTurn = value; ++StatSourceVersion.current; } }
    public new int attack { get { return base.attack; } set { base.attack = value; ++StatSourceVersion.current; } }
    public new int healthPerTurn { get { return base.healthPerTurn; } set { base.healthPerTurn = value; ++StatSourceVersion.current; } }
    public new int energyPerTurn { get { return base.energyPerTurn; } set { base.energyPerTurn = value; ++StatSourceVersion.current; } }
    public new int maxHealth { get { return base.maxHealth; } set { base.maxHealth = value; ++StatSourceVersion.current; } }
    public new int maxEnergy { get { return base.maxEnergy; } set { base.maxEnergy = value; ++StatSourceVersion.current; } }
    public new int reserved { get { return base.reserved; } set { base.reserved = value; ++StatSourceVersion.current; } }
    public new float lifeSteal { get { return base.lifeSteal; } set { base.lifeSteal = value; ++StatSourceVersion.current; } }
    public new float energySteal { get { return base.energySteal; } set { base.energySteal = value; ++StatSourceVersion.current; } }
    public new int speed { get { return base.speed; } set { base.speed = value; ++StatSourceVersion.current; } }
    public new int threat { get { return base.threat; } set { base.threat = value; ++StatSourceVersion.current; } }
    public new float critChance { get { return base.critChance; } set { base.critChance = value; ++StatSourceVersion.current; } }
    public new int attackDamagePerTurn { get { return base.attackDamagePerTurn; } set { base.attackDamagePerTurn = value; ++StatSourceVersion.current; } }
    public new float maxHealthPercent { get { return base.maxHealthPercent; } set { base.maxHealthPercent = value; ++StatSourceVersion.current; } }
    public new float maxEnergyPercent { get { return base.maxEnergyPercent; } set { base.maxEnergyPercent = value; ++StatSourceVersion.current; } }
    public new int skillEffectBonus { get { return base.skillEffectBonus; } set { base.skillEffectBonus = value; ++StatSourceVersion.current; } }
    public new float resistanceType0 { get { return base.resistanceType0; } set { base.resistanceType0 = value; ++StatSourceVersion.current; } }
    public new float resistanceType1 { get { return base.resistanceType1; } set { base.resistanceType1 = value; ++StatSourceVersion.current; } }
    public new float resistanceType2 { get { return base.resistanceType2; } set { base.resistanceType2 = value; ++StatSourceVersion.current; } }
    public new float resistanceType3 { get { return base.resistanceType3; } set { base.resistanceType3 = value; ++StatSourceVersion.current; } }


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
        // The count of turns feeds no stat sum, so the tick leaves the characters' kept sums
        // standing (the property would drop every one at every turn); the removal after the last
        // turn changes the owner's list, which the kept sums check.
        base.turnsLeft -= 1;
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

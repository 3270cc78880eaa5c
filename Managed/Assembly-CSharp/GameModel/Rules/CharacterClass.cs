using System.Collections.Generic;
using VezerEngine;

// A character class: its kind picks the per-level formulas of base health, energy and attack;
// beside them the base speed, threat and critical chance, the skills class-based enemies get, and
// the two default item lists a party member wears one entry of each. Pure functions of the fields.
//
// Arithmetic: every compound float expression is written over double with single-precision
// constants cast up, and each stored step is narrowed back to float.
public class CharacterClass : CharacterClassFields
{
    // The stored values; a change invalidates every character's cached stats.
    public new string iconPrefix { get { return base.iconPrefix; } set { base.iconPrefix = value; ++StatSourceVersion.current; } }
    public new int reserved { get { return base.reserved; } set { base.reserved = value; ++StatSourceVersion.current; } }
    public new int kind { get { return base.kind; } set { base.kind = value; ++StatSourceVersion.current; } }
    public new int baseSpeed { get { return base.baseSpeed; } set { base.baseSpeed = value; ++StatSourceVersion.current; } }
    public new int baseThreat { get { return base.baseThreat; } set { base.baseThreat = value; ++StatSourceVersion.current; } }
    public new float baseCritChance { get { return base.baseCritChance; } set { base.baseCritChance = value; ++StatSourceVersion.current; } }
    public new bool doubleHealth { get { return base.doubleHealth; } set { base.doubleHealth = value; ++StatSourceVersion.current; } }


    public const int KindCount = 6;

    public string GetDisplayName()
    {
        return LanguageTables.GetText(name, GameConstants.CharacterNameTable);
    }

    public float GetThreatShare()
    {
        return GameUtil.ShareOfPartyStat(baseThreat, true);
    }

    public int GetHealthForLevel(int level, bool boss)
    {
        return GetBaseHealth(level, boss, false);
    }

    public int GetBaseHealth(int level, bool boss, bool enemy)
    {
        float v;
        switch (kind)
        {
            case 0: case 1: case 5: v = (float)((double)3f + (double)4f * level); break;
            case 2: case 4: v = (float)((double)3f + (double)5f * level); break;
            case 3: v = (float)((double)3f + (double)6f * level); break;
            default: v = 0f; break;
        }
        if (enemy)
            v = (float)((double)v * (1.0 + level * (double)0.1f));
        if (boss)
            v = (float)((double)v * (double)1.5f);
        if (doubleHealth)
            v = (float)((double)v * 2.0);
        return Mathf.RoundToInt(Mathf.Max(v, 1f));
    }

    public int GetBaseEnergy(int level, bool boss)
    {
        float v;
        switch (kind)
        {
            case 0: case 2: case 3: v = 2 * level; break;
            case 1: case 4: v = 4 * level; break;
            case 5: v = 6 * level; break;
            default: v = 0f; break;
        }
        if (boss)
            v = (float)((double)v * (double)1.5f);
        return Mathf.RoundToInt(Mathf.Max(v, 1f));
    }

    public int GetBaseAttack(int level, bool boss, bool enemy)
    {
        float coefficient;
        switch (kind)
        {
            case 0: coefficient = 1.3f; break;
            case 1: case 2: coefficient = 1.0f; break;
            case 3: case 4: case 5: coefficient = 0.5f; break;
            default: coefficient = 0f; break;
        }
        float v = (float)((double)coefficient * level);
        if (boss)
            v = (float)((double)v * (double)1.5f);
        if (!enemy)
            v = (float)((double)v + 1.0);
        return Mathf.CeilToInt(Mathf.Max(v, 1f));
    }
}

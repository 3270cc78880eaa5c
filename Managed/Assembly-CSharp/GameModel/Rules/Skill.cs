using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// An ability of a character: cast in battle, or passive (kind 3), counting in its owner's bonus
// sums. Most values are a base and a growth per level; the effective level turns the growth into a
// total in tiers with diminishing returns.
public class Skill : SkillFields
{
    // The stored values; a change invalidates every character's cached stats.
    public new Character owner { get { return base.owner; } set { base.owner = value; ++StatSourceVersion.current; } }
    public new string identifier { get { return base.identifier; } set { base.identifier = value; ++StatSourceVersion.current; } }
    public new string effectName { get { return base.effectName; } set { base.effectName = value; ++StatSourceVersion.current; } }
    public new string soundName { get { return base.soundName; } set { base.soundName = value; ++StatSourceVersion.current; } }
    public new string tickSound { get { return base.tickSound; } set { base.tickSound = value; ++StatSourceVersion.current; } }
    public new string iconName { get { return base.iconName; } set { base.iconName = value; ++StatSourceVersion.current; } }
    public new GameObject followUpSkill { get { return base.followUpSkill; } set { base.followUpSkill = value; ++StatSourceVersion.current; } }
    public new bool effectOnEachTarget { get { return base.effectOnEachTarget; } set { base.effectOnEachTarget = value; ++StatSourceVersion.current; } }
    public new float effectDelay { get { return base.effectDelay; } set { base.effectDelay = value; ++StatSourceVersion.current; } }
    public new float attackInterval { get { return base.attackInterval; } set { base.attackInterval = value; ++StatSourceVersion.current; } }
    public new bool consumedAfterCast { get { return base.consumedAfterCast; } set { base.consumedAfterCast = value; ++StatSourceVersion.current; } }
    public new bool appliesEffects { get { return base.appliesEffects; } set { base.appliesEffects = value; ++StatSourceVersion.current; } }
    public new int kind { get { return base.kind; } set { base.kind = value; ++StatSourceVersion.current; } }
    public new int damageType { get { return base.damageType; } set { base.damageType = value; ++StatSourceVersion.current; } }
    public new int level { get { return base.level; } set { base.level = value; ++StatSourceVersion.current; } }
    public new bool diminishingReturns { get { return base.diminishingReturns; } set { base.diminishingReturns = value; ++StatSourceVersion.current; } }
    public new bool usesWeaponAttack { get { return base.usesWeaponAttack; } set { base.usesWeaponAttack = value; ++StatSourceVersion.current; } }
    public new float damageSpread { get { return base.damageSpread; } set { base.damageSpread = value; ++StatSourceVersion.current; } }
    public new float itemEffectBonus { get { return base.itemEffectBonus; } set { base.itemEffectBonus = value; ++StatSourceVersion.current; } }
    public new float bonusC { get { return base.bonusC; } set { base.bonusC = value; ++StatSourceVersion.current; } }
    public new float displayedBonus { get { return base.displayedBonus; } set { base.displayedBonus = value; ++StatSourceVersion.current; } }
    public new float bonusD { get { return base.bonusD; } set { base.bonusD = value; ++StatSourceVersion.current; } }
    public new float bonusE { get { return base.bonusE; } set { base.bonusE = value; ++StatSourceVersion.current; } }
    public new int fleeBonus { get { return base.fleeBonus; } set { base.fleeBonus = value; ++StatSourceVersion.current; } }
    public new bool transformsTarget { get { return base.transformsTarget; } set { base.transformsTarget = value; ++StatSourceVersion.current; } }
    public new bool summons { get { return base.summons; } set { base.summons = value; ++StatSourceVersion.current; } }
    public new bool revivesTarget { get { return base.revivesTarget; } set { base.revivesTarget = value; ++StatSourceVersion.current; } }
    public new int costBase { get { return base.costBase; } set { base.costBase = value; ++StatSourceVersion.current; } }
    public new float costGrowth { get { return base.costGrowth; } set { base.costGrowth = value; ++StatSourceVersion.current; } }
    public new float attackMultiplierBase { get { return base.attackMultiplierBase; } set { base.attackMultiplierBase = value; ++StatSourceVersion.current; } }
    public new float attackMultiplierGrowth { get { return base.attackMultiplierGrowth; } set { base.attackMultiplierGrowth = value; ++StatSourceVersion.current; } }
    public new int extraAttacksBase { get { return base.extraAttacksBase; } set { base.extraAttacksBase = value; ++StatSourceVersion.current; } }
    public new float extraAttacksGrowth { get { return base.extraAttacksGrowth; } set { base.extraAttacksGrowth = value; ++StatSourceVersion.current; } }
    public new int damageBase { get { return base.damageBase; } set { base.damageBase = value; ++StatSourceVersion.current; } }
    public new float damageGrowth { get { return base.damageGrowth; } set { base.damageGrowth = value; ++StatSourceVersion.current; } }
    public new int stunTurnsBase { get { return base.stunTurnsBase; } set { base.stunTurnsBase = value; ++StatSourceVersion.current; } }
    public new float stunTurnsGrowth { get { return base.stunTurnsGrowth; } set { base.stunTurnsGrowth = value; ++StatSourceVersion.current; } }
    public new int sleepTurnsBase { get { return base.sleepTurnsBase; } set { base.sleepTurnsBase = value; ++StatSourceVersion.current; } }
    public new float sleepTurnsGrowth { get { return base.sleepTurnsGrowth; } set { base.sleepTurnsGrowth = value; ++StatSourceVersion.current; } }
    public new int berserkTurnsBase { get { return base.berserkTurnsBase; } set { base.berserkTurnsBase = value; ++StatSourceVersion.current; } }
    public new float berserkTurnsGrowth { get { return base.berserkTurnsGrowth; } set { base.berserkTurnsGrowth = value; ++StatSourceVersion.current; } }
    public new int areaRadiusBase { get { return base.areaRadiusBase; } set { base.areaRadiusBase = value; ++StatSourceVersion.current; } }
    public new float areaRadiusGrowth { get { return base.areaRadiusGrowth; } set { base.areaRadiusGrowth = value; ++StatSourceVersion.current; } }
    public new int buffTurnsBase { get { return base.buffTurnsBase; } set { base.buffTurnsBase = value; ++StatSourceVersion.current; } }
    public new float buffTurnsGrowth { get { return base.buffTurnsGrowth; } set { base.buffTurnsGrowth = value; ++StatSourceVersion.current; } }
    public new float attackBonusBase { get { return base.attackBonusBase; } set { base.attackBonusBase = value; ++StatSourceVersion.current; } }
    public new float attackBonusGrowth { get { return base.attackBonusGrowth; } set { base.attackBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int maxHealthBonusBase { get { return base.maxHealthBonusBase; } set { base.maxHealthBonusBase = value; ++StatSourceVersion.current; } }
    public new float maxHealthBonusGrowth { get { return base.maxHealthBonusGrowth; } set { base.maxHealthBonusGrowth = value; ++StatSourceVersion.current; } }
    public new float maxHealthPercentBonusBase { get { return base.maxHealthPercentBonusBase; } set { base.maxHealthPercentBonusBase = value; ++StatSourceVersion.current; } }
    public new float maxHealthPercentBonusGrowth { get { return base.maxHealthPercentBonusGrowth; } set { base.maxHealthPercentBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int maxEnergyBonusBase { get { return base.maxEnergyBonusBase; } set { base.maxEnergyBonusBase = value; ++StatSourceVersion.current; } }
    public new float maxEnergyBonusGrowth { get { return base.maxEnergyBonusGrowth; } set { base.maxEnergyBonusGrowth = value; ++StatSourceVersion.current; } }
    public new float maxEnergyPercentBonusBase { get { return base.maxEnergyPercentBonusBase; } set { base.maxEnergyPercentBonusBase = value; ++StatSourceVersion.current; } }
    public new float maxEnergyPercentBonusGrowth { get { return base.maxEnergyPercentBonusGrowth; } set { base.maxEnergyPercentBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int displayedAmountBase { get { return base.displayedAmountBase; } set { base.displayedAmountBase = value; ++StatSourceVersion.current; } }
    public new float displayedAmountGrowth { get { return base.displayedAmountGrowth; } set { base.displayedAmountGrowth = value; ++StatSourceVersion.current; } }
    public new int threatBonusBase { get { return base.threatBonusBase; } set { base.threatBonusBase = value; ++StatSourceVersion.current; } }
    public new float threatBonusGrowth { get { return base.threatBonusGrowth; } set { base.threatBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int speedBonusBase { get { return base.speedBonusBase; } set { base.speedBonusBase = value; ++StatSourceVersion.current; } }
    public new float speedBonusGrowth { get { return base.speedBonusGrowth; } set { base.speedBonusGrowth = value; ++StatSourceVersion.current; } }
    public new float critChanceBonusBase { get { return base.critChanceBonusBase; } set { base.critChanceBonusBase = value; ++StatSourceVersion.current; } }
    public new float critChanceBonusGrowth { get { return base.critChanceBonusGrowth; } set { base.critChanceBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int healBase { get { return base.healBase; } set { base.healBase = value; ++StatSourceVersion.current; } }
    public new float healGrowth { get { return base.healGrowth; } set { base.healGrowth = value; ++StatSourceVersion.current; } }
    public new float lifeStealBonusBase { get { return base.lifeStealBonusBase; } set { base.lifeStealBonusBase = value; ++StatSourceVersion.current; } }
    public new float lifeStealBonusGrowth { get { return base.lifeStealBonusGrowth; } set { base.lifeStealBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int energyRestoreBase { get { return base.energyRestoreBase; } set { base.energyRestoreBase = value; ++StatSourceVersion.current; } }
    public new float energyRestoreGrowth { get { return base.energyRestoreGrowth; } set { base.energyRestoreGrowth = value; ++StatSourceVersion.current; } }
    public new float energyStealBonusBase { get { return base.energyStealBonusBase; } set { base.energyStealBonusBase = value; ++StatSourceVersion.current; } }
    public new float energyStealBonusGrowth { get { return base.energyStealBonusGrowth; } set { base.energyStealBonusGrowth = value; ++StatSourceVersion.current; } }
    public new int guardTurnsBase { get { return base.guardTurnsBase; } set { base.guardTurnsBase = value; ++StatSourceVersion.current; } }
    public new float guardTurnsGrowth { get { return base.guardTurnsGrowth; } set { base.guardTurnsGrowth = value; ++StatSourceVersion.current; } }
    public new int skillEffectBonusBase { get { return base.skillEffectBonusBase; } set { base.skillEffectBonusBase = value; ++StatSourceVersion.current; } }
    public new float skillEffectBonusGrowth { get { return base.skillEffectBonusGrowth; } set { base.skillEffectBonusGrowth = value; ++StatSourceVersion.current; } }
    public new float experienceBase { get { return base.experienceBase; } set { base.experienceBase = value; ++StatSourceVersion.current; } }
    public new float experienceGrowth { get { return base.experienceGrowth; } set { base.experienceGrowth = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus0Base { get { return base.resistanceBonus0Base; } set { base.resistanceBonus0Base = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus0Growth { get { return base.resistanceBonus0Growth; } set { base.resistanceBonus0Growth = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus1Base { get { return base.resistanceBonus1Base; } set { base.resistanceBonus1Base = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus1Growth { get { return base.resistanceBonus1Growth; } set { base.resistanceBonus1Growth = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus2Base { get { return base.resistanceBonus2Base; } set { base.resistanceBonus2Base = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus2Growth { get { return base.resistanceBonus2Growth; } set { base.resistanceBonus2Growth = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus3Base { get { return base.resistanceBonus3Base; } set { base.resistanceBonus3Base = value; ++StatSourceVersion.current; } }
    public new float resistanceBonus3Growth { get { return base.resistanceBonus3Growth; } set { base.resistanceBonus3Growth = value; ++StatSourceVersion.current; } }

    public const int PassiveKind = 3;
    // The follow-up objects cast so far in the chain this cast belongs to (instance IDs); not saved.
    private List<int> castChain;

    public string GetIdentifier()
    {
        return string.IsNullOrEmpty(identifier) ? name : identifier;
    }

    public string GetDisplayName()
    {
        return LanguageTables.GetText(GameConstants.SkillNameKeyPrefix + name, GameConstants.SkillsTable);
    }

    // While the owner sums a bonus, the power it worked out for this skill at the start of the sum
    // (the owner's item bonuses to skill levels summed once, not once per skill and getter); the
    // getters the sum calls read it. NoPowerOfSum otherwise.
    public const int NoPowerOfSum = int.MinValue;
    [System.NonSerialized]
    internal int powerOfSum = NoPowerOfSum;

    // The invested level plus the owner's level bonuses for all skills and for this one.
    public int GetPower()
    {
        if (powerOfSum != NoPowerOfSum)
            return powerOfSum;
        if (owner == null)
            return level;
        return level + owner.GetAllSkillsLevelBonus() + owner.GetSkillLevelBonus(name);
    }

    // The skill used outside battle: it heals its owner and restores its energy by its amounts;
    // returns the text describing that (the skill's name and the amounts).
    public string Use()
    {
        int heal = GetHeal(), energy = GetEnergyRestore();
        if (owner != null && !owner.dead)
        {
            if (heal > 0)
                owner.Heal(heal);
            if (energy > 0)
                owner.RestoreEnergy(energy);
        }
        return GetDisplayName() + GameConstants.SkillUseHealText + heal.ToString(System.Globalization.CultureInfo.InvariantCulture) +
               GameConstants.SkillUseEnergyText + energy.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public bool IsPassive()
    {
        return kind == PassiveKind && GetPower() > 0;
    }

    private float TierFactor(int tier)
    {
        if (!diminishingReturns || tier < 10)
            return 1f;
        if (tier < 20)
            return 0.75f;
        if (tier < 40)
            return 0.5f;
        return 0.25f;
    }

    // The growth total at the effective level: levels 2 to 10 add the growth whole, later ones in
    // the tiers' shares; a skill of effective level 1 or below adds nothing.
    public float ScaleByLevel(float growth)
    {
        int t = Mathf.Max(GetPower() - 1, 0);
        double g = (double)growth;
        double total = g * Mathf.Min(t, 9) * (double)TierFactor(1)
                     + g * Mathf.Min(Mathf.Max(t - 9, 0), 5) * (double)TierFactor(10)
                     + g * Mathf.Max(t - 14, 0) * (double)TierFactor(15);
        return (float)total;
    }

    public int GetEnergyScaling()
    {
        if (damageBase == 0 || owner == null)
            return 0;
        return Mathf.RoundToInt((float)((double)owner.GetMaxEnergy() * (double)0.14f));
    }

    public int GetCost()
    {
        return costBase + Mathf.RoundToInt(ScaleByLevel(costGrowth));
    }

    public int GetDamage()
    {
        return damageBase + Mathf.RoundToInt(ScaleByLevel(damageGrowth)) + GetEnergyScaling();
    }

    public int GetHeal()
    {
        int value = healBase + Mathf.RoundToInt(ScaleByLevel(healGrowth));
        return healBase > 0 ? value + GetEnergyScaling() : value;
    }

    public int GetEnergyRestore()
    {
        return energyRestoreBase + Mathf.RoundToInt(ScaleByLevel(energyRestoreGrowth)) + GetEnergyScaling();
    }

    public float GetDamageSpread()
    {
        return (float)((double)damageSpread + (double)(GameHub.instance != null ? GameHub.instance.totals.damageSpreadModifier : 0f));
    }

    public int GetMinDamage()
    {
        return Mathf.RoundToInt((float)(GetDamage() * (1.0 - (double)GetDamageSpread())));
    }

    public int GetMaxDamage()
    {
        return Mathf.RoundToInt((float)(GetDamage() * (1.0 + (double)GetDamageSpread())));
    }

    // The per-turn operation of an innate or passive skill on its owner.
    public void ApplyTo(Character target)
    {
        if (target == null)
            return;
        if (GetDamage() > 0)
            target.TakeDamage(Random.Range(GetMinDamage(), GetMaxDamage()), damageType);
        if (GetGuardTurns() > 0)
            target.SetGuardTurns(GetGuardTurns() + 1);
        if (GetHeal() > 0)
            target.Heal(GetHeal());
        if (GetEnergyRestore() > 0)
            target.RestoreEnergy(GetEnergyRestore());
    }

    public int GetBuffTurns()
    {
        return Mathf.Max(0, buffTurnsBase + Mathf.RoundToInt(ScaleByLevel(buffTurnsGrowth)));
    }

    public float GetAttackMultiplier()
    {
        return (float)((double)attackMultiplierBase + (double)ScaleByLevel(attackMultiplierGrowth));
    }

    public int GetExtraAttacks()
    {
        return extraAttacksBase + Mathf.RoundToInt(ScaleByLevel(extraAttacksGrowth));
    }

    public int GetStunTurns()
    {
        return stunTurnsBase + Mathf.RoundToInt(ScaleByLevel(stunTurnsGrowth));
    }

    public int GetSleepTurns()
    {
        return sleepTurnsBase + Mathf.RoundToInt(ScaleByLevel(sleepTurnsGrowth));
    }

    public int GetBerserkTurns()
    {
        return berserkTurnsBase + Mathf.RoundToInt(ScaleByLevel(berserkTurnsGrowth));
    }

    public int GetAreaRadius()
    {
        return areaRadiusBase + Mathf.RoundToInt(ScaleByLevel(areaRadiusGrowth));
    }

    public int GetAttackBonus()
    {
        return Mathf.RoundToInt((float)((double)attackBonusBase + (double)ScaleByLevel(attackBonusGrowth)));
    }

    public int GetMaxHealthBonus()
    {
        return maxHealthBonusBase + Mathf.RoundToInt(ScaleByLevel(maxHealthBonusGrowth));
    }

    public float GetMaxHealthPercentBonus()
    {
        return Mathf.RoundToInt(maxHealthPercentBonusBase) + Mathf.RoundToInt(ScaleByLevel(maxHealthPercentBonusGrowth));
    }

    public int GetMaxEnergyBonus()
    {
        return maxEnergyBonusBase + Mathf.RoundToInt(ScaleByLevel(maxEnergyBonusGrowth));
    }

    public float GetMaxEnergyPercentBonus()
    {
        return Mathf.RoundToInt(maxEnergyPercentBonusBase) + Mathf.RoundToInt(ScaleByLevel(maxEnergyPercentBonusGrowth));
    }

    public int GetDisplayedAmount()
    {
        return displayedAmountBase + Mathf.RoundToInt(ScaleByLevel(displayedAmountGrowth));
    }

    public int GetThreatBonus()
    {
        return threatBonusBase + Mathf.RoundToInt(ScaleByLevel(threatBonusGrowth));
    }

    public int GetSpeedBonus()
    {
        return speedBonusBase + Mathf.RoundToInt(ScaleByLevel(speedBonusGrowth));
    }

    public float GetCritChanceBonus()
    {
        return (float)((double)critChanceBonusBase + (double)ScaleByLevel(critChanceBonusGrowth));
    }

    public float GetLifeStealBonus()
    {
        return (float)((double)lifeStealBonusBase + (double)ScaleByLevel(lifeStealBonusGrowth));
    }

    public float GetEnergyStealBonus()
    {
        return (float)((double)energyStealBonusBase + (double)ScaleByLevel(energyStealBonusGrowth));
    }

    public int GetGuardTurns()
    {
        return guardTurnsBase + Mathf.RoundToInt(ScaleByLevel(guardTurnsGrowth));
    }

    public int GetSkillEffectBonus()
    {
        return skillEffectBonusBase + Mathf.RoundToInt(ScaleByLevel(skillEffectBonusGrowth));
    }

    public float GetExperience()
    {
        return Mathf.RoundToInt(experienceBase) + Mathf.RoundToInt(ScaleByLevel(experienceGrowth));
    }

    public float GetResistanceBonus0()
    {
        return (float)((double)resistanceBonus0Base + (double)ScaleByLevel(resistanceBonus0Growth));
    }

    public float GetResistanceBonus1()
    {
        return (float)((double)resistanceBonus1Base + (double)ScaleByLevel(resistanceBonus1Growth));
    }

    public float GetResistanceBonus2()
    {
        return (float)((double)resistanceBonus2Base + (double)ScaleByLevel(resistanceBonus2Growth));
    }

    public float GetResistanceBonus3()
    {
        return (float)((double)resistanceBonus3Base + (double)ScaleByLevel(resistanceBonus3Growth));
    }

    public float GetResistanceBonus(int damageType)
    {
        switch (damageType)
        {
            case 0: return GetResistanceBonus0();
            case 1: return GetResistanceBonus1();
            case 2: return GetResistanceBonus2();
            case 3: return GetResistanceBonus3();
            default: return 0f;
        }
    }

    public const float CastEndWait = 0.35f;
    public const int RowWideRadius = 6;

    private static Character PresentLiving(Dictionary<int, Character> table, int slot)
    {
        Character fighter;
        if (slot < 0 || !table.TryGetValue(slot, out fighter) || fighter == null || fighter.dead)
            return null;
        return fighter;
    }

    // Uses the skill on the owner's current target, then on its neighbours within the area, one
    // step further on each side per round; a follow-up skill is cast after it.
    public IEnumerator Cast()
    {
        bool first = true;
        Character target = owner != null ? owner.currentTarget : null;
        if (summons)
        {
            // The fighter under the caster's key joins the fight and shows the skill's effect.
            MonsterCharacter caster = owner as MonsterCharacter;
            ContentRegistry registry = ContentRegistry.instance;
            Character template = caster != null && registry != null && !string.IsNullOrEmpty(caster.fighterKey) ? registry.GetCharacter(caster.fighterKey) : null;
            Character summoned = template != null && FightController.instance != null ? FightController.instance.AddOpponentAtFreeSlot(template) : null;
            if (summoned != null)
            {
                summoned.SpawnEffect(effectName, false);
                first = false;
            }
        }
        GameHub hub = GameHub.instance;
        if (target != null && hub != null)
        {
            int left = target.slot, right = target.slot;
            int radius = GetAreaRadius();
            for (int i = 0; i <= radius; ++i)
            {
                if (i == 0)
                {
                    if (!target.dead || revivesTarget)
                        yield return StartCoroutine(HitRoutine(target, first, true));
                    continue;
                }
                Dictionary<int, Character> table;
                if (target.isPartyMember)
                {
                    left = target.slot - i;
                    right = target.slot + i;
                    table = hub.party;
                }
                else
                {
                    left = left < 0 ? -1 : GameUtil.NeighbourSlot(left, true);
                    right = right < 0 ? -1 : GameUtil.NeighbourSlot(right, false);
                    table = hub.opponents;
                }
                Character leftFighter = PresentLiving(table, left);
                if (leftFighter != null)
                    yield return StartCoroutine(HitRoutine(leftFighter, effectOnEachTarget, false));
                Character rightFighter = PresentLiving(table, right);
                if (rightFighter != null)
                    yield return StartCoroutine(HitRoutine(rightFighter, effectOnEachTarget, false));
            }
        }
        yield return new WaitForSeconds(CastEndWait);
        // A follow-up that is the skill itself, or that comes back to one cast before in this chain,
        // would cast forever: the chain ends there.
        List<int> chain = castChain ?? new List<int>();
        if (followUpSkill != null && (followUpSkill == gameObject || chain.Contains(followUpSkill.GetInstanceID())))
            Debug.LogError("Skill " + name + ": follow-up " + followUpSkill.name + " comes back to a skill cast before in this chain; the chain ends here");
        else if (followUpSkill != null)
        {
            chain.Add(followUpSkill.GetInstanceID());
            GameObject copy = Instantiate(followUpSkill) as GameObject;
            Skill next = copy != null ? copy.GetComponent<Skill>() : null;
            if (next == null)
                Debug.LogError("Skill " + name + ": follow-up " + followUpSkill.name + " has no skill");
            else
            {
                next.owner = owner;
                next.level = GetPower();
                next.castChain = chain;
                if (next.kind == 2 && owner != null)
                    owner.currentTarget = owner;
                yield return next.StartCoroutine(next.Cast());
            }
        }
        if (consumedAfterCast)
            Destroy(gameObject);
    }

    // Row-wide effects sit at the row's centre, at their placement offset.
    private static void CoverRow(GameObject effect)
    {
        Vector3 position = effect.transform.position;
        effect.transform.position = new Vector3(0f, position.y, position.z);
        MarkerBehaviour marker = effect.GetComponent<MarkerBehaviour>();
        Vector3 local = effect.transform.localPosition;
        effect.transform.localPosition = new Vector3(marker != null ? marker.offset.x : 0f, local.y, local.z);
    }

    private bool CoversRow()
    {
        return GetAreaRadius() >= RowWideRadius && !effectOnEachTarget;
    }

    // The skill on one target: effect, buff, attacks or damage, counters, healing, experience and
    // the transformation.
    public IEnumerator HitRoutine(Character target, bool first, bool main)
    {
        if (target == null)
            yield break;
        if (revivesTarget && target.dead)
        {
            target.dead = false;
            target.revived = true;
            target.health = 1;
            target.usePartyLevel = true;
            target.SetSleepTurns(0);
            target.SetGuardTurns(0);
            target.SetStunTurns(0);
            target.SetBerserkTurns(0);
            GameObject battle = SceneObjectRegistry.Lookup(GameConstants.ReviveObject);
            if (battle != null)
                battle.SendMessage(GameConstants.ReviveMessage, target, SendMessageOptions.DontRequireReceiver);
        }
        if (first && !usesWeaponAttack && !string.IsNullOrEmpty(effectName) && GetBuffTurns() == 0)
        {
            GameObject effect = target.SpawnEffect(effectName, false);
            if (effect != null && CoversRow())
                CoverRow(effect);
        }
        if (first)
            yield return new WaitForSeconds(effectDelay);
        if (main && !usesWeaponAttack && !string.IsNullOrEmpty(soundName))
            SoundPlayer.PlaySound(soundName);

        int skillEffect = owner != null ? owner.GetSkillEffectBonus() : 0;
        var holder = new GameObject(GameConstants.BuffPrefix + name);
        holder.transform.parent = target.transform;
        Buff buff = holder.AddComponent<Buff>();
        buff.tickSound = tickSound;
        buff.turnsLeft = GetBuffTurns() + 1 + skillEffect;
        buff.damagePerTurn = Random.Range(GetMinDamage(), GetMaxDamage());
        buff.attack = GetAttackBonus();
        buff.maxHealth = GetMaxHealthBonus();
        buff.maxEnergy = GetMaxEnergyBonus();
        buff.speed = GetSpeedBonus();
        buff.threat = GetThreatBonus();
        buff.healthPerTurn = GetHeal();
        buff.energyPerTurn = GetEnergyRestore();
        buff.critChance = GetCritChanceBonus();
        buff.energySteal = GetEnergyStealBonus();
        buff.lifeSteal = GetLifeStealBonus();
        buff.skillEffectBonus = GetSkillEffectBonus();
        buff.maxHealthPercent = GetMaxHealthPercentBonus();
        buff.maxEnergyPercent = GetMaxEnergyPercentBonus();
        buff.resistanceType0 = GetResistanceBonus0();
        buff.resistanceType1 = GetResistanceBonus1();
        buff.resistanceType2 = GetResistanceBonus2();
        buff.resistanceType3 = GetResistanceBonus3();
        if (GetBerserkTurns() == 0)
        {
            int attack = owner != null ? owner.GetAttack() : 0;
            buff.attackDamagePerTurn = usesWeaponAttack
                ? Mathf.Max(1, Mathf.RoundToInt((float)((double)attack + (double)attack * (double)GetAttackMultiplier())))
                : 0;
        }

        GameObject buffEffect = null;
        if (first && GetBuffTurns() > 0 && !string.IsNullOrEmpty(effectName))
        {
            buffEffect = target.SpawnEffect(effectName, true);
            if (buffEffect != null)
            {
                buffEffect.name = buffEffect.name + GameConstants.EffectSuffix;
                if (CoversRow())
                {
                    CoverRow(buffEffect);
                    Transform row = target.transform.parent != null ? target.transform.parent.parent : null;
                    buffEffect.transform.parent = row;
                }
            }
        }
        bool onOwner = kind == 0 && usesWeaponAttack && GetBuffTurns() == 0 && owner != null;
        buff.Attach(onOwner ? owner : target, buffEffect);

        if (!(consumedAfterCast && !appliesEffects))
        {
            if (usesWeaponAttack && GetBerserkTurns() <= 0 && owner != null)
            {
                int attacks = GetExtraAttacks() + 1;
                for (int n = 0; n < attacks; ++n)
                {
                    if (!string.IsNullOrEmpty(soundName))
                        SoundPlayer.PlaySound(soundName);
                    owner.Attack(target, GetAttackMultiplier(), effectName, damageType);
                    yield return new WaitForSeconds(attackInterval);
                }
            }
            if (GetDamage() > 0)
                target.TakeDamage(Random.Range(GetMinDamage(), GetMaxDamage()), damageType);
            if (GetStunTurns() > 0)
                target.SetStunTurns(GetStunTurns() + skillEffect);
            if (GetSleepTurns() > 0)
                target.SetSleepTurns(GetSleepTurns() + skillEffect);
            if (GetGuardTurns() > 0)
                target.SetGuardTurns(GetGuardTurns() + 1 + skillEffect);
            if (GetBerserkTurns() > 0)
            {
                target.SetBerserkTurns(GetBerserkTurns() + 1 + skillEffect);
                HeroCharacter hero = usesWeaponAttack ? target.GetComponent<HeroCharacter>() : null;
                if (hero != null)
                    hero.StartCoroutine(hero.BerserkRoutine());
            }
            if (GetHeal() > 0)
                target.Heal(GetHeal());
            if (GetEnergyRestore() > 0)
                target.RestoreEnergy(GetEnergyRestore());
            float experience = GetExperience();
            if (experience != 0f)
                target.experience += (int)experience;
        }
        if (transformsTarget && owner != null)
            Transform(owner.currentTarget);
        if (GetBuffTurns() <= 0)
        {
            buff.Remove();
            DestroyImmediate(holder);
        }
    }

    // Turns the target into a random non-boss monster of the registry's list: its pictures, its
    // first skill and copies of the monster's own skills.
    public void Transform(Character target)
    {
        if (target == null)
            return;
        ContentRegistry registry = ContentRegistry.instance;
        var candidates = new List<MonsterCharacter>();
        if (registry != null)
            foreach (MonsterCharacter monster in registry.monsters)
                if (monster != null && !monster.isBoss)
                    candidates.Add(monster);
        if (candidates.Count == 0)
        {
            Debug.LogError("Skill " + name + ": no monster that is not a boss to transform " + target.name + " into");
            return;
        }
        MonsterCharacter pick;
        do
            pick = registry.monsters[Random.Range(0, registry.monsters.Count)];
        while (pick == null || pick.isBoss);

        target.spritePrefix = pick.spritePrefix;
        Transform picture = pick.transform.Find(GameConstants.PictureChildName);
        Transform ownPicture = target.transform.Find(GameConstants.PictureChildName);
        UISprite from = picture != null ? picture.GetComponent<UISprite>() : null;
        UISprite to = ownPicture != null ? ownPicture.GetComponent<UISprite>() : null;
        if (from != null && to != null)
            to.SetAtlas(from.GetAtlas());
        target.SendMessage(GameConstants.TransformRefreshMessage, SendMessageOptions.DontRequireReceiver);
        if (target.skills.Count > 1)
            target.skills.RemoveRange(1, target.skills.Count - 1);
        foreach (Skill prefab in pick.ownSkillPrefabs)
        {
            if (prefab == null)
                continue;
            GameObject copy = Instantiate(prefab.gameObject) as GameObject;
            Skill skill = copy != null ? copy.GetComponent<Skill>() : null;
            if (skill == null)
                continue;
            copy.transform.parent = target.transform;
            target.skills.Add(skill);
            skill.owner = target;
            skill.level = Mathf.FloorToInt((float)((double)target.GetLevel() / 2.0));
        }
    }

    // ---- Texts ----

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string Percent(float value)
    {
        return ((float)((double)value * 100.0)).ToString(GameConstants.PercentFormat, CultureInfo.InvariantCulture) + GameConstants.PercentText;
    }

    private string BaseName()
    {
        string plain = name;
        if (plain.EndsWith(GameConstants.CloneSuffix))
            plain = plain.Substring(0, plain.Length - GameConstants.CloneSuffix.Length);
        return plain;
    }

    private string[] DescriptionValues()
    {
        float multiplier = GetAttackMultiplier();
        return new string[] {
            Whole(GetMinDamage()) + GameConstants.RangeSeparator + Whole(GetMaxDamage()),
            (multiplier > 0f ? GameConstants.PlusPrefix : "") + Percent(multiplier),
            Whole(GetExtraAttacks()), Whole(GetAttackBonus()), Whole(GetMaxHealthBonus()), Whole(GetMaxEnergyBonus()),
            Whole(GetDisplayedAmount()), Whole(GetSpeedBonus()), Whole(GetThreatBonus()), Whole(GetHeal()),
            Whole(GetEnergyRestore()), Whole(GetStunTurns()), Whole(GetSleepTurns()), Whole(GetBuffTurns()),
            Whole(GetThreatBonus()) + " (" + Percent(GameUtil.ShareOfPartyStat(GetThreatBonus(), true)) + ")",
            Percent(GetCritChanceBonus()), Whole(GetGuardTurns()), Whole(GetBerserkTurns()),
            Percent(GetLifeStealBonus()), Percent(GetEnergyStealBonus()), Whole(GetSkillEffectBonus()),
            Whole((int)GetExperience()), Percent(itemEffectBonus), Percent(bonusC), Percent(displayedBonus),
            Percent(bonusD), Percent(bonusE), Percent(GetResistanceBonus0()), Percent(GetResistanceBonus1()),
            Percent(GetResistanceBonus2()), Percent(GetResistanceBonus3()) };
    }

    // The gain of one more level: each growth at the tier factor of the effective level itself.
    private string[] LevelUpValues()
    {
        double f = (double)TierFactor(GetPower());
        System.Func<float, float> gain = g => (float)((double)g * f);
        System.Func<float, string> whole = g => Mathf.RoundToInt(gain(g)).ToString();
        float multiplier = gain(attackMultiplierGrowth);
        return new string[] {
            whole(damageGrowth), (multiplier > 0f ? GameConstants.PlusPrefix : "") + Percent(multiplier),
            whole(extraAttacksGrowth), whole(attackBonusGrowth), whole(maxHealthBonusGrowth), whole(maxEnergyBonusGrowth),
            whole(displayedAmountGrowth), whole(speedBonusGrowth), whole(threatBonusGrowth), whole(healGrowth),
            whole(energyRestoreGrowth), whole(stunTurnsGrowth), whole(sleepTurnsGrowth), whole(buffTurnsGrowth),
            whole(threatBonusGrowth) + " (" + Percent(GameUtil.ShareOfPartyStat(Mathf.RoundToInt(gain(threatBonusGrowth)), true)) + ")",
            Percent(gain(critChanceBonusGrowth)), whole(guardTurnsGrowth), whole(berserkTurnsGrowth),
            Percent(gain(lifeStealBonusGrowth)), Percent(gain(energyStealBonusGrowth)), whole(skillEffectBonusGrowth),
            whole(experienceGrowth), Percent(0f), Percent(0f), Percent(0f), Percent(0f), Percent(0f),
            Percent(gain(resistanceBonus0Growth)), Percent(gain(resistanceBonus1Growth)),
            Percent(gain(resistanceBonus2Growth)), Percent(gain(resistanceBonus3Growth)) };
    }

    private static string Fill(string template, string[] values, string mark)
    {
        for (int i = 0; i < values.Length && i < GameConstants.SkillPlaceholders.Length; ++i)
            template = template.Replace("{" + GameConstants.SkillPlaceholders[i] + mark + "}", values[i]);
        return template;
    }

    private Skill FollowUpAtThisLevel()
    {
        Skill next = followUpSkill != null ? followUpSkill.GetComponent<Skill>() : null;
        if (next != null)
        {
            next.level = GetPower();
            next.owner = owner;
        }
        return next;
    }

    public string GetDescription()
    {
        bool lifted = GetPower() == 0;
        if (lifted)
            level = 1;
        string text = Fill(LanguageTables.GetText(GameConstants.SkillDescriptionKeyPrefix + BaseName(), GameConstants.SkillsTable),
                           DescriptionValues(), "");
        Skill next = FollowUpAtThisLevel();
        if (next != null)
            text = Fill(text, next.DescriptionValues(), GameConstants.FollowUpMark);
        if (kind != PassiveKind)
            text += GameConstants.LineSeparator + SkillText(GameConstants.CostKey) + GameConstants.CostSeparator
                  + Whole(GetCost()) + GameConstants.WordSeparator + SkillText(GameConstants.CostUnitKey);
        if (lifted)
            level = 0;
        return text;
    }

    public string GetLevelUpText()
    {
        string text = Fill(LanguageTables.GetText(GameConstants.SkillLevelUpKeyPrefix + BaseName(), GameConstants.SkillsTable),
                           LevelUpValues(), "");
        Skill next = FollowUpAtThisLevel();
        if (next != null)
            text = Fill(text, next.LevelUpValues(), GameConstants.FollowUpMark);
        return text;
    }

    private static string SkillText(string key)
    {
        return LanguageTables.GetText(key, GameConstants.SkillsTable);
    }

    private static string DamageUnit()
    {
        return GameConstants.WordSeparator + SkillText(GameConstants.DamageUnitKey);
    }

    public string GetDamageText()
    {
        string text = "";
        if (GetDamage() > 0)
            text = Whole(GetMinDamage()) + GameConstants.RangeSeparator + Whole(GetMaxDamage()) + DamageUnit();
        if (usesWeaponAttack)
        {
            double spread = (double)(owner != null ? owner.damageSpread : 0f)
                          + (double)(GameHub.instance != null ? GameHub.instance.totals.damageSpreadModifier : 0f);
            double attack = (double)((owner != null ? owner.GetAttack() : 0) + GetAttackBonus());
            double extra = (double)extraAttacksBase;
            double m = (double)GetAttackMultiplier();
            double low = attack * (1.0 - spread) + attack * (1.0 - spread) * extra;
            double high = attack * (1.0 + spread) + attack * (1.0 + spread) * extra;
            text = Whole(Mathf.RoundToInt((float)(low + low * m))) + GameConstants.RangeSeparator
                 + Whole(Mathf.RoundToInt((float)(high + high * m))) + DamageUnit();
        }
        return text;
    }
}

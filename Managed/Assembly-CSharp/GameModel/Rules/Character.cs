using System;
using Random = VezerEngine.Random;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// One fighter: a party member or an enemy. Links its class, holds its level, experience, pools,
// turn counters, skills, buffs and four equipment slots. Every stat is worked out on each read from
// the class's base value and the bonus sums of buffs, skills, worn items and the hub; the sums are
// kept between reads while nothing they read has changed.
//
// Arithmetic: every compound float expression is written over double with single-precision
// constants cast up, and each stored or passed result is narrowed back to float.
public class Character : MonoBehaviour
{
    public const int EquipmentSlots = 4;
    public const int HealthStepDivisor = 25;
    public const int ExperienceStepDivisor = 20;
    public const ChatCategory LevelUpChatCategory = ChatCategory.LevelUp;
    public const float LevelUpChatChance = 0.5f;

    public CharacterClass characterClass;
    public string spritePrefix;
    public Skill innateSkill;
    public string deathSound;
    public Character currentTarget;
    public GameObject sleepMarker;
    public GameObject stunMarker;
    public List<Skill> skills = new List<Skill>();
    public List<Buff> buffs = new List<Buff>();
    public Item[] equipment = new Item[EquipmentSlots];
    public int level;
    public bool isBoss;
    // An elite opponent doubles its rewards and may carry treasure; it brings its companions.
    public bool isElite;
    public Vector3 effectAnchor;
    // Where the character sheet and the recruit screen put the class badge, from the portrait.
    public Vector3 badgeOffset;
    public bool levelledUp;
    public int displayedHealth;
    public int health;
    public int displayedEnergy;
    public int energy;
    public bool dead;
    public bool hidden;
    public bool acting;
    public int slot;
    public int displayedExperience;
    public int experience;
    public int unspentPoints;
    public bool isPartyMember;
    public int stunTurns;
    public int sleepTurns;
    public int guardTurns;
    public int berserkTurns;
    public bool mirrorNextEffect;
    public int classItemIndexA;
    public int classItemIndexB;
    public int initiative;
    public float damageSpread = 0.1f;
    public float[] resistances = new float[4];
    public int pendingDamage;
    public int pendingHeal;
    public int pendingEnergy;
    public bool usePartyLevel;
    // A unique character joins an encounter at most once per opening of the encounter panel.
    public bool isUnique;
    // Set when a fallen character is brought back with 1 health; cleared when it falls again.
    public bool revived;
    // Recruitment: shown with the recruit screen's portrait and badge; the names that must be
    // unlocked before the template is offered; the level stays its own once offered.
    public List<Skill> basicSkills = new List<Skill>();
    public List<string> requirements = new List<string>();
    public bool fixedLevel;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    // ---- Level and experience ----

    public int GetLevel()
    {
        if (isPartyMember)
            return level;
        int reference = usePartyLevel ? (Hub != null ? Hub.GetPartyLevel() : 1) : (Hub != null ? Hub.progressTier * 30 : 0);
        return level + reference;
    }

    public string GetDisplayName()
    {
        return LanguageTables.GetText(name, GameConstants.CharacterNameTable);
    }

    public static int ExperienceForNextLevel(int level)
    {
        return 30 * level * level + 30;
    }

    public void AddExperience(int amount)
    {
        experience += amount + Mathf.RoundToInt((float)((double)amount * (double)GetExperienceBonus()));
    }

    // One frame's move of a shown value towards its target: the gap over the divisor, at least one.
    private static int StepTowards(int shown, int target, int divisor)
    {
        if (shown == target)
            return shown;
        int step = (target - shown) / divisor;
        if (target > shown)
            step = Mathf.Max(step, 1);
        else
            step = Mathf.Min(step, -1);
        return shown + step;
    }

    // Mostly every shown value is at its target and nothing is hidden: the steps are called only
    // for what moves.
    public virtual void Update()
    {
        if (m_HiddenByFall)
            ShowAgainIfStanding();
        if (displayedHealth == 1 && health == 0)
            StartCoroutine(DeathRoutine());
        if (displayedHealth != health)
            displayedHealth = StepTowards(displayedHealth, health, HealthStepDivisor);
        if (displayedEnergy != energy)
            displayedEnergy = StepTowards(displayedEnergy, energy, HealthStepDivisor);
        if (displayedExperience != experience)
            displayedExperience = StepTowards(displayedExperience, experience, ExperienceStepDivisor);
        while (displayedExperience >= ExperienceForNextLevel(level))
        {
            experience -= ExperienceForNextLevel(level);
            displayedExperience = 0;
            LevelUp();
        }
    }


    public void LevelUp()
    {
        level += 1;
        levelledUp = true;
        unspentPoints += 1;
        ChatFeed.ShowRandomLine(LevelUpChatCategory, LevelUpChatChance, slot);
        if (PanelController.instance != null && PanelController.instance.IsMenuAvailable())
            SpawnEffect(GameConstants.LevelUpEffectName, false);
        RestoreAll();
        GameSaver.SaveCharacter();
        if (level == 5)
            AchievementReporter.IncrementProgress(GameConstants.LevelAchievement5);
        else if (level == 15)
            AchievementReporter.IncrementProgress(GameConstants.LevelAchievement15);
        else if (level == 30)
        {
            AchievementReporter.IncrementProgress(GameConstants.LevelAchievement30);
            int atThirty = 0;
            if (Hub != null)
                foreach (Character member in Hub.party.Values)
                    if (member != null && member.level >= 30)
                        ++atThirty;
            if (atThirty >= 3)
                AchievementReporter.IncrementProgress(GameConstants.PartyLevelAchievement3);
            if (atThirty >= 5)
                AchievementReporter.IncrementProgress(GameConstants.PartyLevelAchievement5);
        }
        LeaderboardReporter.ReportScore(GameConstants.LevelLeaderboard, level);
        EventTracker.TrackEvent(GameConstants.LevelUpEvent, level.ToString(CultureInfo.InvariantCulture));
    }

    // ---- Bonus sums ----

    // The sources a kind takes part in.
    [Flags]
    private enum Sources
    {
        Buffs = 1,
        Skills = 2,
        ClassItems = 4,
        Equipped = 8,
        Hub = 16,
        All = Buffs | Skills | ClassItems | Equipped | Hub,
    }

    private Item ClassItem(List<Item> list, int index)
    {
        if (list == null || index < 0 || index >= list.Count)
            return null;
        return list[index];
    }

    protected virtual void Start()
    {
        CheckBonusSources();
    }

    // Checks what the sums would otherwise take on trust, logged once when the member starts; a
    // missing source then adds nothing.
    protected void CheckBonusSources()
    {
        if (!isPartyMember)
            return;
        if (innateSkill == null)
            Debug.LogError("Character " + name + ": no innate skill; it adds nothing");
        if (characterClass != null)
        {
            if (ClassItem(characterClass.defaultItemsA, classItemIndexA) == null)
                Debug.LogError("Character " + name + ": class item A " + classItemIndexA + " is not in " + characterClass.name + "'s list; it adds nothing");
            if (ClassItem(characterClass.defaultItemsB, classItemIndexB) == null)
                Debug.LogError("Character " + name + ": class item B " + classItemIndexB + " is not in " + characterClass.name + "'s list; it adds nothing");
        }
    }

    // Whether a class item or a worn item raises the level of a skill by name; when none does, every
    // skill's named bonus is 0 and no names need comparing.
    private bool AnyNamedSkillBonus()
    {
        if (characterClass != null)
        {
            Item a = ClassItem(characterClass.defaultItemsA, classItemIndexA);
            Item b = ClassItem(characterClass.defaultItemsB, classItemIndexB);
            if (((object)a != null && a.namedSkillLevelBonus != 0) || ((object)b != null && b.namedSkillLevelBonus != 0))
                return true;
        }
        if (equipment != null)
            foreach (Item worn in equipment)
                if ((object)worn != null && worn.namedSkillLevelBonus != 0)
                    return true;
        return false;
    }

    // One skill's share of a sum (false for a skill the sum leaves out as not passive): its own
    // getter, reading the power worked out once for the sum when the skill is this character's own
    // (what GetPower gives: level, the all-skills bonus, the named bonus); a skill owned by another
    // character works its power out itself.
    private bool SkillShare(Skill s, Func<Skill, double> skill, bool own, int allSkillsBonus, bool named, bool passiveOnly, out double share)
    {
        share = 0;
        if (own && (object)s.owner == (object)this)
            s.powerOfSum = s.level + allSkillsBonus + (named ? GetSkillLevelBonus(s.name) : 0);
        try
        {
            if (passiveOnly && !s.IsPassive())
                return false;
            share = skill(s);
            return true;
        }
        finally
        {
            s.powerOfSum = Skill.NoPowerOfSum;
        }
    }

    // An engine object's truth test: the answer of "!= null" (false for null and for a destroyed
    // object) in the form the runtime's JIT keeps inline; the sums test each source with it.
    private static bool Live(VezerEngine.Object source)
    {
        return source;
    }

    // One bonus sum over double: buffs, then (members only) the innate and passive skills, the two
    // class items, the equipped items and the hub, each where the kind has that source. Integer
    // kinds add over double and truncate once; float (narrow) kinds narrow each added value and the
    // running sum.
    private double Sum(Sources sources, bool narrow, Func<Buff, double> buff, Func<Skill, double> skill, Func<Item, double> item, double hub)
    {
        double total = 0;
        if ((sources & Sources.Buffs) != 0)
            for (int i = 0; i < buffs.Count; ++i)
            {
                Buff b = buffs[i];
                if (Live(b))
                    total = narrow ? (float)(total + buff(b)) : total + buff(b);
            }
        if (!isPartyMember)
            return total;
        if ((sources & Sources.Skills) != 0)
        {
            // A destroyed character's skills see no owner, and work their powers out as such.
            bool own = Live(this);
            int allSkillsBonus = own ? GetAllSkillsLevelBonus() : 0;
            bool named = own && AnyNamedSkillBonus();
            double share;
            if (Live(innateSkill) && SkillShare(innateSkill, skill, own, allSkillsBonus, named, false, out share))
                total = narrow ? (float)(total + share) : total + share;
            for (int i = 0; i < skills.Count; ++i)
            {
                Skill s = skills[i];
                if (Live(s) && SkillShare(s, skill, own, allSkillsBonus, named, true, out share))
                    total = narrow ? (float)(total + share) : total + share;
            }
        }
        if ((sources & Sources.ClassItems) != 0 && Live(characterClass))
        {
            Item a = ClassItem(characterClass.defaultItemsA, classItemIndexA);
            if (Live(a))
                total = narrow ? (float)(total + item(a)) : total + item(a);
            Item b = ClassItem(characterClass.defaultItemsB, classItemIndexB);
            if (Live(b))
                total = narrow ? (float)(total + item(b)) : total + item(b);
        }
        if ((sources & Sources.Equipped) != 0 && equipment != null)
            foreach (Item worn in equipment)
                if (Live(worn))
                    total = narrow ? (float)(total + item(worn)) : total + item(worn);
        if ((sources & Sources.Hub) != 0 && Live(Hub))
            total = narrow ? (float)(total + hub) : total + hub;
        return total;
    }

    // ---- The cache of the bonus sums ----

    // Each cached sum's slot.
    private const int AttackSlot = 0, HealthSlot = 1, HealthPercentSlot = 2, EnergySlot = 3, EnergyPercentSlot = 4, ThreatSlot = 5,
                      SpeedSlot = 6, CritChanceSlot = 7, LifeStealSlot = 8, EnergyStealSlot = 9, ResistanceSlot0 = 10, SkillEffectSlot = 14,
                      ExperienceSlot = 15, ItemEffectSlot = 16, FleeSlot = 17, BonusFSlot = 18, BonusCSlot = 19, BonusDSlot = 20,
                      BonusESlot = 21, BonusGSlot = 22, AllSkillsLevelSlot = 23, SlotCount = 24;

    // A sum is kept with the hub value it added, under the count of changes to the sources' stored
    // values and a record of everything else the sums read (the walk below); any difference makes
    // every kept sum go.
    [NonSerialized] private double[] m_SumValues;
    [NonSerialized] private double[] m_SumHubValues;
    [NonSerialized] private bool[] m_SumKept;
    [NonSerialized] private long m_SumsVersion = -1;
    [NonSerialized] private int m_SumsLinkChanges;
    [NonSerialized] private bool m_SumsCacheable;
    [NonSerialized] private object[] m_WalkObjects;
    [NonSerialized] private int[] m_WalkValues;
    [NonSerialized] private int m_WalkObjectCount;
    [NonSerialized] private int m_WalkValueCount;
    [NonSerialized] private int m_WalkObjectAt;
    [NonSerialized] private int m_WalkValueAt;
    [NonSerialized] private bool m_WalkRecording;
    [NonSerialized] private bool m_WalkDiffers;
    [NonSerialized] private bool m_WalkUncacheable;

    // Reads answered from the cache since the start, for the tests.
    internal static long cachedSumReads;

    // One object the sums read: recorded, or compared with the record.
    private void WalkObject(object value)
    {
        if (m_WalkRecording)
        {
            if (m_WalkObjectAt == m_WalkObjects.Length)
                Array.Resize(ref m_WalkObjects, m_WalkObjectAt * 2);
            m_WalkObjects[m_WalkObjectAt++] = value;
        }
        else if (m_WalkObjectAt >= m_WalkObjectCount || m_WalkObjects[m_WalkObjectAt++] != value)
            m_WalkDiffers = true;
    }

    private void WalkValue(int value)
    {
        if (m_WalkRecording)
        {
            if (m_WalkValueAt == m_WalkValues.Length)
                Array.Resize(ref m_WalkValues, m_WalkValueAt * 2);
            m_WalkValues[m_WalkValueAt++] = value;
        }
        else if (m_WalkValueAt >= m_WalkValueCount || m_WalkValues[m_WalkValueAt++] != value)
            m_WalkDiffers = true;
    }

    // A referenced object must be alive for the sums to be kept: Sum leaves a destroyed one out,
    // and its destruction changes no count. False for null.
    private bool WalkAlive(VezerEngine.Object source)
    {
        if ((object)source == null)
            return false;
        if (!Live(source))
        {
            m_WalkUncacheable = true;
            return false;
        }
        return true;
    }

    // A source held in a list, a slot or a reference of the character's own: which object it is,
    // and that it is alive.
    private bool WalkSource(VezerEngine.Object source)
    {
        WalkObject(source);
        return WalkAlive(source);
    }

    // A skill works its power out through another owner's sums: such a character's are not kept.
    private void WalkSkill(Skill skill)
    {
        if (WalkSource(skill) && (object)skill.owner != null && (object)skill.owner != (object)this)
            m_WalkUncacheable = true;
    }

    // An item's modifiers are counted values; only whether they are alive is walked.
    private void WalkItem(Item item)
    {
        if (WalkSource(item))
        {
            WalkAlive(item.prefix);
            WalkAlive(item.suffix);
        }
    }

    // A list's identity and length; a missing list (which Sum fails on) is not cacheable.
    private bool WalkListShape<T>(List<T> list)
    {
        WalkObject(list);
        if (list == null)
        {
            m_WalkUncacheable = true;
            return false;
        }
        WalkValue(list.Count);
        return true;
    }

    // Everything the sums read besides the sources' counted values, in the order Sum reads it:
    // the hub and its all-skills level total, the party flag, the buffs, then (members only) the
    // skills and their owners, the class and its two items, the worn items and their modifiers.
    private void WalkSumSources()
    {
        GameHub hub = Hub;
        WalkValue(WalkSource(hub) ? hub.totals.allSkillsLevelModifier : 0);
        WalkValue(isPartyMember ? 1 : 0);
        bool own = WalkAlive(this);
        if (WalkListShape(buffs))
            for (int i = 0; i < buffs.Count; ++i)
                WalkSource(buffs[i]);
        if (!isPartyMember)
            return;
        WalkSkill(innateSkill);
        if (WalkListShape(skills))
            for (int i = 0; i < skills.Count; ++i)
                WalkSkill(skills[i]);
        if (WalkSource(characterClass))
        {
            WalkItem(ClassItem(characterClass.defaultItemsA, classItemIndexA));
            WalkItem(ClassItem(characterClass.defaultItemsB, classItemIndexB));
        }
        WalkObject(equipment);
        if (equipment != null)
        {
            WalkValue(equipment.Length);
            foreach (Item worn in equipment)
                WalkItem(worn);
        }
        // Skills raised by name compare names, which change without a count.
        if (m_WalkRecording && own && AnyNamedSkillBonus())
            m_WalkUncacheable = true;
    }

    // The check of the walk while no wrapper link changed (so every source recorded alive still
    // is), in one method: the path of every kept read. Each position is compared in the walk's order;
    // a difference in a length ends the comparison before the positions could part.
    private bool SourcesAsRecorded()
    {
        object[] o = m_WalkObjects;
        int[] v = m_WalkValues;
        int k = 0, n = 0;
        GameHub hub = Hub;
        if (o[k++] != (object)hub || v[n++] != ((object)hub != null ? hub.totals.allSkillsLevelModifier : 0) || v[n++] != (isPartyMember ? 1 : 0))
            return false;
        List<Buff> buffList = buffs;
        if (o[k++] != (object)buffList || (object)buffList == null || v[n++] != buffList.Count)
            return false;
        for (int i = 0; i < buffList.Count; ++i)
            if (o[k++] != (object)buffList[i])
                return false;
        if (isPartyMember)
        {
            if (o[k++] != (object)innateSkill)
                return false;
            List<Skill> skillList = skills;
            if (o[k++] != (object)skillList || (object)skillList == null || v[n++] != skillList.Count)
                return false;
            for (int i = 0; i < skillList.Count; ++i)
                if (o[k++] != (object)skillList[i])
                    return false;
            CharacterClass kind = characterClass;
            if (o[k++] != (object)kind)
                return false;
            if ((object)kind != null &&
                (o[k++] != (object)ClassItem(kind.defaultItemsA, classItemIndexA) || o[k++] != (object)ClassItem(kind.defaultItemsB, classItemIndexB)))
                return false;
            Item[] worn = equipment;
            if (o[k++] != (object)worn)
                return false;
            if (worn != null)
            {
                if (v[n++] != worn.Length)
                    return false;
                for (int i = 0; i < worn.Length; ++i)
                    if (o[k++] != (object)worn[i])
                        return false;
            }
        }
        return k == m_WalkObjectCount && n == m_WalkValueCount;
    }

    // Whether the kept sums still hold; when not, records the sources afresh and drops them. False
    // when this character's sums cannot be kept.
    private bool SumsCurrent()
    {
        if (m_SumKept == null)
        {
            m_SumValues = new double[SlotCount];
            m_SumHubValues = new double[SlotCount];
            m_SumKept = new bool[SlotCount];
            m_WalkObjects = new object[32];
            m_WalkValues = new int[32];
        }
        int linkChanges = VezerEngine.Object.GetLinkChanges();
        if (m_SumsVersion == StatSourceVersion.current && m_SumsCacheable)
        {
            // While no wrapper link changed, every source recorded alive still is.
            if (linkChanges == m_SumsLinkChanges)
            {
                if (SourcesAsRecorded())
                    return true;
            }
            else
            {
                m_WalkRecording = false;
                m_WalkDiffers = false;
                m_WalkUncacheable = false;
                m_WalkObjectAt = 0;
                m_WalkValueAt = 0;
                WalkSumSources();
                if (!m_WalkDiffers && !m_WalkUncacheable && m_WalkObjectAt == m_WalkObjectCount && m_WalkValueAt == m_WalkValueCount)
                {
                    m_SumsLinkChanges = linkChanges;
                    return true;
                }
            }
        }
        // A record that cannot be kept is made afresh on every read.
        Array.Clear(m_SumKept, 0, SlotCount);
        m_WalkRecording = true;
        m_WalkUncacheable = false;
        m_WalkObjectAt = 0;
        m_WalkValueAt = 0;
        WalkSumSources();
        Array.Clear(m_WalkObjects, m_WalkObjectAt, m_WalkObjects.Length - m_WalkObjectAt);
        m_WalkObjectCount = m_WalkObjectAt;
        m_WalkValueCount = m_WalkValueAt;
        m_WalkRecording = false;
        m_SumsVersion = StatSourceVersion.current;
        m_SumsLinkChanges = linkChanges;
        m_SumsCacheable = !m_WalkUncacheable;
        return m_SumsCacheable;
    }

    private static bool SameBits(double a, double b)
    {
        return BitConverter.DoubleToInt64Bits(a) == BitConverter.DoubleToInt64Bits(b);
    }

    private bool KeptSum(int slot, double hub, out double value)
    {
        value = 0;
        if (!SumsCurrent() || !m_SumKept[slot] || !SameBits(m_SumHubValues[slot], hub))
            return false;
        value = m_SumValues[slot];
        ++cachedSumReads;
        return true;
    }

    private double KeepSum(int slot, double hub, double value)
    {
        // Working a sum out changes no stored value, so the record made before it still holds.
        if (m_SumsCacheable && m_SumsVersion == StatSourceVersion.current)
        {
            m_SumValues[slot] = value;
            m_SumHubValues[slot] = hub;
            m_SumKept[slot] = true;
        }
        return value;
    }

    private int SumInt(int slot, Sources sources, Func<Buff, double> buff, Func<Skill, double> skill, Func<Item, double> item, int hub)
    {
        double kept;
        if (KeptSum(slot, hub, out kept))
            return (int)kept;
        return (int)KeepSum(slot, hub, Sum(sources, false, buff, skill, item, hub));
    }

    private float SumFloat(int slot, Sources sources, Func<Buff, double> buff, Func<Skill, double> skill, Func<Item, double> item, float hub)
    {
        double kept;
        if (KeptSum(slot, hub, out kept))
            return (float)kept;
        return (float)KeepSum(slot, hub, Sum(sources, true, buff, skill, item, hub));
    }

    private GoodieBonusTotals HubOrEmpty
    {
        get { return Live(Hub) ? Hub.totals : GoodieBonusTotals.None; }
    }

    public int SumAttackBonus() { return SumInt(AttackSlot, Sources.All, b => b.attack, s => s.GetAttackBonus(), i => i.GetAttack(), HubOrEmpty.attackModifier); }
    public int SumHealthBonus() { return SumInt(HealthSlot, Sources.All, b => b.maxHealth, s => s.GetMaxHealthBonus(), i => i.GetMaxHealth(), HubOrEmpty.maxHealthModifier); }
    public float SumHealthPercentBonus() { return SumFloat(HealthPercentSlot, Sources.All, b => b.maxHealthPercent, s => s.GetMaxHealthPercentBonus(), i => i.maxHealthPercent, HubOrEmpty.maxHealthPercentModifier); }
    public int SumEnergyBonus() { return SumInt(EnergySlot, Sources.All, b => b.maxEnergy, s => s.GetMaxEnergyBonus(), i => i.GetMaxEnergy(), HubOrEmpty.maxEnergyModifier); }
    public float SumEnergyPercentBonus() { return SumFloat(EnergyPercentSlot, Sources.All, b => b.maxEnergyPercent, s => s.GetMaxEnergyPercentBonus(), i => i.maxEnergyPercent, HubOrEmpty.maxEnergyPercentModifier); }
    public int SumThreatBonus() { return SumInt(ThreatSlot, Sources.All, b => b.threat, s => s.GetThreatBonus(), i => i.GetThreat(), HubOrEmpty.threatModifier); }
    public int SumSpeedBonus() { return SumInt(SpeedSlot, Sources.All, b => b.speed, s => s.GetSpeedBonus(), i => i.GetSpeed(), HubOrEmpty.speedModifier); }
    public float SumCritChanceBonus() { return SumFloat(CritChanceSlot, Sources.All, b => b.critChance, s => s.GetCritChanceBonus(), i => i.GetCritChance(), HubOrEmpty.critChanceModifier); }
    public float SumLifeStealBonus() { return SumFloat(LifeStealSlot, Sources.All, b => b.lifeSteal, s => s.GetLifeStealBonus(), i => i.GetLifeSteal(), HubOrEmpty.lifeStealModifier); }
    public float SumEnergyStealBonus() { return SumFloat(EnergyStealSlot, Sources.All, b => b.energySteal, s => s.GetEnergyStealBonus(), i => i.GetEnergySteal(), HubOrEmpty.energyStealModifier); }

    public float SumResistanceBonus(int damageType)
    {
        bool known = damageType >= 0 && damageType < 4;
        float hub = known ? HubOrEmpty.resistanceModifiers[damageType] : 0f;
        double kept;
        if (known && KeptSum(ResistanceSlot0 + damageType, hub, out kept))
            return (float)kept;
        double sum = Sum(Sources.All, true, b => b.GetResistance(damageType), s => s.GetResistanceBonus(damageType), i => i.GetResistance(damageType), hub);
        return (float)(known ? KeepSum(ResistanceSlot0 + damageType, hub, sum) : sum);
    }

    public int GetSkillEffectBonus() { return SumInt(SkillEffectSlot, Sources.All, b => b.skillEffectBonus, s => s.GetSkillEffectBonus(), i => i.skillEffectBonus, HubOrEmpty.skillEffectModifier); }
    public float GetExperienceBonus() { return SumFloat(ExperienceSlot, Sources.Skills | Sources.ClassItems | Sources.Equipped, null, s => s.experienceBase, i => i.GetExperienceBonus(), 0f); }
    public float GetItemEffectBonus() { return SumFloat(ItemEffectSlot, Sources.Skills | Sources.ClassItems | Sources.Equipped, null, s => s.itemEffectBonus, i => i.GetItemEffectBonus(), 0f); }
    public int SumFleeBonus() { return SumInt(FleeSlot, Sources.Skills | Sources.ClassItems | Sources.Equipped, null, s => s.fleeBonus, i => i.GetFleeBonus(), 0); }
    public float GetBonusF() { return SumFloat(BonusFSlot, Sources.ClassItems | Sources.Equipped, null, null, i => i.GetMoneyBonus(), 0f); }
    public float GetBonusC() { return SumFloat(BonusCSlot, Sources.Skills | Sources.Equipped, null, s => s.bonusC, i => i.bonusC, 0f); }
    public float GetBonusD() { return SumFloat(BonusDSlot, Sources.Skills | Sources.Equipped, null, s => s.bonusD, i => i.bonusD, 0f); }
    public float GetBonusE() { return SumFloat(BonusESlot, Sources.Skills, null, s => s.bonusE, null, 0f); }
    public float GetBonusG() { return SumFloat(BonusGSlot, Sources.Equipped, null, null, i => i.bonusG, 0f); }
    public int GetAllSkillsLevelBonus() { return SumInt(AllSkillsLevelSlot, Sources.ClassItems | Sources.Equipped | Sources.Hub, null, null, i => i.allSkillsLevelBonus, HubOrEmpty.allSkillsLevelModifier); }

    public int GetSkillLevelBonus(string skillName)
    {
        bool owned = false;
        foreach (Skill skill in skills)
            if (skill != null && string.Equals(skill.name, skillName, StringComparison.Ordinal))
                owned = true;
        if (!owned || !isPartyMember)
            return 0;
        return (int)Sum(Sources.ClassItems | Sources.Equipped, false, null, null,
                        i => string.Equals(i.boostedSkillName, skillName, StringComparison.Ordinal) ? i.namedSkillLevelBonus : 0, 0);
    }

    // ---- Stats ----

    public int GetAttack()
    {
        int baseAttack = Live(characterClass) ? characterClass.GetBaseAttack(GetLevel(), isBoss, !isPartyMember) : 0;
        return Mathf.Max(1, baseAttack + SumAttackBonus());
    }

    public int GetMaxHealth()
    {
        int baseHealth = characterClass != null ? characterClass.GetBaseHealth(GetLevel(), isBoss, !isPartyMember) : 0;
        return Mathf.RoundToInt((float)((double)(float)(baseHealth + SumHealthBonus()) * (1.0 + (double)SumHealthPercentBonus())));
    }

    public int GetMaxEnergy()
    {
        int baseEnergy = characterClass != null ? characterClass.GetBaseEnergy(GetLevel(), isBoss) : 0;
        return Mathf.RoundToInt((float)((double)(float)(baseEnergy + SumEnergyBonus()) * (1.0 + (double)SumEnergyPercentBonus())));
    }

    public int GetSpeed()
    {
        return (characterClass != null ? characterClass.baseSpeed : 0) + SumSpeedBonus();
    }

    public int GetThreat()
    {
        return Mathf.Max(1, (characterClass != null ? characterClass.baseThreat : 0) + SumThreatBonus());
    }

    public float GetCritChance()
    {
        return (float)((double)(characterClass != null ? characterClass.baseCritChance : 0f) + (double)SumCritChanceBonus());
    }

    public float GetThreatShare() { return GameUtil.ShareOfPartyStat(GetThreat(), false); }
    public float GetLifeSteal() { return SumLifeStealBonus(); }
    public float GetEnergySteal() { return SumEnergyStealBonus(); }
    public int GetFleeBonus() { return SumFleeBonus(); }

    public float GetResistance(int damageType)
    {
        float own = resistances != null && damageType >= 0 && damageType < resistances.Length ? resistances[damageType] : 0f;
        return (float)((double)own + (double)SumResistanceBonus(damageType));
    }

    public float GetResistanceType0() { return GetResistance(0); }
    public float GetResistanceType1() { return GetResistance(1); }
    public float GetResistanceType2() { return GetResistance(2); }
    public float GetResistanceType3() { return GetResistance(3); }

    public float GetDamageSpread()
    {
        return (float)((double)damageSpread + (double)(Hub != null ? Hub.totals.damageSpreadModifier : 0f));
    }
    // ---- Equipment, buffs, counters and effects ----

    // Puts a piece of equipment into the slot; an item the slot held goes back to the inventory as
    // it is, and when it would need a key beyond the inventory's limit nothing changes (the hub
    // shows its full notice).
    public void EquipItem(Item item, int slot)
    {
        TryEquipItem(item, slot);
    }

    // EquipItem, telling whether the item went into the slot.
    public bool TryEquipItem(Item item, int slot)
    {
        if (item == null || item.kind == Item.ConsumableKind)
            return false;
        if (Hub != null && !Hub.ExchangePiece(item, equipment[slot]))
            return false;
        equipment[slot] = item;
        GameSaver.SaveInventory();
        GameSaver.SaveCharacter();
        return true;
    }

    // Empties the slot and returns what it held to the inventory as it is (the argument names the
    // caller's idea of it; the slot's content is what goes back).
    public void UnequipItem(Item item, int slot)
    {
        Item held = equipment[slot];
        equipment[slot] = null;
        if (held != null && Hub != null)
            Hub.AddPiece(held);
        GameSaver.SaveInventory();
        GameSaver.SaveCharacter();
    }

    public void SwapItem(int slotA, int slotB)
    {
        Item held = equipment[slotA];
        equipment[slotA] = equipment[slotB];
        equipment[slotB] = held;
        GameSaver.SaveCharacter();
        GameSaver.SaveInventory();
    }

    // A buff named like an active one replaces it: the old one's removal runs first.
    public void AddBuff(Buff buff)
    {
        if (buff == null)
            return;
        Buff earlier = buffs.Find(b => b != null && string.Equals(b.name, buff.name, StringComparison.Ordinal));
        if (earlier != null)
        {
            earlier.Remove();
            buffs.Remove(earlier);
        }
        buffs.Add(buff);
    }


    private bool SetMarkedCounter(int n, ref int counter, ref GameObject marker, string immuneKey, string effectName)
    {
        if (n > 0 && isBoss)
        {
            FloatAbove(LanguageTables.GetText(immuneKey, GameConstants.CombatTextTable), 1f, GameUtil.FloatingTextMotion, Color.clear);
            return false;
        }
        if (n > 0)
        {
            if (marker == null)
                marker = SpawnEffect(effectName, true);
            counter = n;
            return true;
        }
        if (marker != null)
        {
            Destroy(marker);
            marker = null;
            counter = 0;
        }
        return true;
    }

    public void SetStunTurns(int n)
    {
        SetMarkedCounter(n, ref stunTurns, ref stunMarker, GameConstants.ImmuneStunTextKey, GameConstants.StunEffectName);
    }

    public void SetSleepTurns(int n)
    {
        SetMarkedCounter(n, ref sleepTurns, ref sleepMarker, GameConstants.ImmuneSleepTextKey, GameConstants.SleepEffectName);
    }

    public void SetGuardTurns(int n)
    {
        guardTurns = n > 0 ? n : 0;
    }

    public void SetBerserkTurns(int n)
    {
        if (Hub != null && Hub.totals.berserkExtension)
            n += 1;
        berserkTurns = n > 0 ? n : 0;
    }

    private static void SnapWidgets(GameObject holder)
    {
        foreach (UIWidget widget in holder.GetComponentsInChildren<UIWidget>())
            widget.MakePixelPerfect();
    }

    public void RestoreAll()
    {
        health = GetMaxHealth();
        energy = GetMaxEnergy();
        SetStunTurns(0);
        SetSleepTurns(0);
        SetGuardTurns(0);
        SetBerserkTurns(0);
        SnapWidgets(gameObject);
    }

    // The named effect, placed on the character and mirrored every other time; null (logged) when
    // the prefab is missing or is no game object.
    public GameObject SpawnEffect(string effectName, bool removeTimer)
    {
        VezerEngine.Object prefab = SoundPlayer.LoadPrefab(effectName);
        GameObject copy = prefab != null ? Instantiate(prefab) as GameObject : null;
        if (copy == null)
        {
            Debug.LogError("Character " + name + ": effect " + effectName + " cannot be spawned");
            return null;
        }
        copy.transform.parent = transform;
        MarkerBehaviour marker = copy.GetComponent<MarkerBehaviour>();
        Vector3 offset = marker != null ? marker.offset : Vector3.zero;
        if (marker == null)
            Debug.LogError("Effect " + effectName + " has no marker settings; placed at the anchor");
        copy.transform.localPosition = new Vector3((float)((double)effectAnchor.x + (double)offset.x / 3.0),
                                                   (float)((double)effectAnchor.y + (double)offset.y / 3.0),
                                                   (float)((double)effectAnchor.z + (double)offset.z / 3.0));
        if (mirrorNextEffect && (marker == null || !marker.keepOrientation))
            copy.transform.localEulerAngles = new Vector3(0f, 180f, 0f);
        mirrorNextEffect = !mirrorNextEffect;
        SnapWidgets(copy);
        if (removeTimer)
        {
            TimedRemoval timer = copy.GetComponent<TimedRemoval>();
            if (timer != null)
                DestroyImmediate(timer);
        }
        return copy;
    }
    // ---- Damage, healing and the turn ----

    public static readonly Color HealColour = new Color(0.2f, 0.8f, 0.2f, 1f);
    public static readonly Color EnergyColour = new Color(0.4f, 0.4f, 0.9f, 1f);
    public const ChatCategory LowHealthChatCategory = ChatCategory.LowHealth;
    public const float UpkeepWait = 0.2f;
    public const float FlashSeconds = 0.1f;
    public const float BlinkSeconds = 0.05f;
    public const int BlinkCount = 6;

    private static readonly Vector3 s_Drift = new Vector3(0f, 0.7f, 0f);

    // The rules' heights above a character and their floating texts' motions are in figure units:
    // a figure is half of one tall. A character's figure is its picture, whose height is its
    // widget's world height (a widget's scale is its size); without one a unit is a world unit.
    public const float FigureHeightInUnits = 0.5f;

    public float FigureUnit()
    {
        Transform picture = transform.Find(GameConstants.PictureChildName);
        if (picture == null)
            picture = transform.Find(GameConstants.FigureSpriteChildName);
        float height = picture != null ? Mathf.Abs(picture.lossyScale.y) : 0f;
        return height > 0f ? height / FigureHeightInUnits : 1f;
    }

    public Vector3 Above(float units)
    {
        Vector3 position = transform.position;
        return new Vector3(position.x, (float)((double)position.y + (double)units * FigureUnit()), position.z);
    }

    // A floating text the figure units above the character, moving by the motion in figure units.
    private void FloatAbove(string text, float units, Vector3 motion, Color colour)
    {
        GameUtil.ShowFloatingText(text, Above(units), motion * FigureUnit(), colour);
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    // Rolls a hit on the target: a critical roll, a spread roll around the attack, the multiplier,
    // the steals, then the target's hit.
    public void Attack(Character target, float damageBonus, string hitEffect, int damageType)
    {
        if (target == null)
            return;
        float multiplier = (float)((double)damageBonus + 1.0);
        float roll = Random.Range(0f, 1f);
        int attack = GetAttack();
        int critical = GetCritChance() >= roll ? attack : 0;
        if (target.sleepTurns > 0)
            critical = attack;
        if (critical > 0)
            target.SpawnEffect(GameConstants.CriticalEffectName, false);
        double spread = (double)GetDamageSpread();
        float low = (float)(attack * (1.0 - spread));
        float high = (float)(attack * (1.0 + spread));
        float drawn = Random.Range(low, high);
        int damage = Mathf.Max(1, Mathf.RoundToInt((float)(((double)drawn + critical) * (double)multiplier)));
        float lifeSteal = GetLifeSteal();
        if (lifeSteal > 0f)
            Heal(Mathf.CeilToInt((float)((double)lifeSteal * damage)));
        float energySteal = GetEnergySteal();
        if (energySteal > 0f)
            RestoreEnergy(Mathf.CeilToInt((float)((double)energySteal * damage)));
        target.TakeHit(damage, hitEffect, damageType);
    }

    public void TakeHit(int damage, string hitEffect, int damageType)
    {
        TakeDamage(damage, damageType);
        if (!string.IsNullOrEmpty(hitEffect))
            SpawnEffect(hitEffect, false);
    }

    public void TakeDamage(int damage, int damageType)
    {
        if (damage <= 0)
        {
            FloatAbove(GameConstants.ZeroDamageText, 0.5f, GameUtil.FloatingTextMotion, Color.clear);
            return;
        }
        if (guardTurns > 0)
            damage = Mathf.RoundToInt(Mathf.Max((float)damage / 2f, 1f));
        float resistance = GetResistance(damageType >= 0 && damageType < 4 ? damageType : 0);
        damage = Mathf.RoundToInt((float)(damage * (1.0 - (double)resistance)));
        if (resistance > 0f)
            FloatAbove(LanguageTables.GetText(GameConstants.ResistTextKeys[damageType >= 0 && damageType < 4 ? damageType : 0], GameConstants.CombatTextTable),
                       1f, GameUtil.FloatingTextMotion, Color.clear);
        if (damageType >= 0 && damageType < 4 && resistance < 0f)
        {
            FloatAbove(LanguageTables.GetText(GameConstants.WeakTextKey, GameConstants.CombatTextTable), 1f, s_Drift, Color.green);
            SpawnEffect(GameConstants.CriticalEffectName, false);
        }
        if (sleepTurns > 0)
            SetSleepTurns(0);
        int maxHealth = GetMaxHealth();
        FloatAbove(GameConstants.DamagePrefix + Number(damage), 0.5f, GameUtil.FloatingTextMotion, Color.clear);
        health = Mathf.ClampInt(health - damage, 0, maxHealth);
        if (!isPartyMember)
            TweenEngine.LaunchSimpleTweenB(gameObject, TweenEngine.MakeArgs(GameConstants.HitTweenKeyA, 0.2f, GameConstants.TweenTimeKey, 0.3f));
        StartCoroutine(HitFlashRoutine());
        if (isPartyMember && health > 0 && health < (double)0.2f * maxHealth)
            ChatFeed.ShowRandomLine(LowHealthChatCategory, 0.5f, slot);
        if (health <= 0)
        {
            SoundPlayer.PlaySound(string.IsNullOrEmpty(deathSound) ? GameConstants.DefaultDeathSound : deathSound);
            dead = true;
            revived = false;
        }
    }

    public void Heal(int amount)
    {
        int maxHealth = GetMaxHealth();
        if (health == maxHealth || amount == 0)
            return;
        FloatAbove(GameConstants.GainPrefix + Number(amount), 0.2f, s_Drift, HealColour);
        health = Mathf.ClampInt(health + amount, 0, maxHealth);
    }

    public void HealPercent(float fraction)
    {
        int maxHealth = GetMaxHealth();
        if (health == maxHealth || fraction == 0f)
            return;
        float shown = (float)(maxHealth * (double)fraction);
        FloatAbove(GameConstants.GainPrefix + shown.ToString(GameConstants.ZeroDamageText, CultureInfo.InvariantCulture), 0.2f, s_Drift, HealColour);
        health = Mathf.ClampInt(health + Mathf.Max(1, Mathf.RoundToInt(shown)), 0, maxHealth);
    }

    public void RestoreEnergy(int amount)
    {
        int maxEnergy = GetMaxEnergy();
        if (energy == maxEnergy || amount == 0)
            return;
        FloatAbove(GameConstants.GainPrefix + Number(amount), 0f, s_Drift, EnergyColour);
        energy = Mathf.ClampInt(energy + amount, 0, maxEnergy);
    }

    public void RestoreEnergyPercent(float fraction)
    {
        int maxEnergy = GetMaxEnergy();
        if (energy == maxEnergy || fraction == 0f)
            return;
        float shown = (float)(maxEnergy * (double)fraction);
        FloatAbove(GameConstants.GainPrefix + shown.ToString(GameConstants.ZeroDamageText, CultureInfo.InvariantCulture), 0f, s_Drift, EnergyColour);
        energy = Mathf.ClampInt(energy + Mathf.Max(1, Mathf.RoundToInt(shown)), 0, maxEnergy);
    }

    public void SpendEnergy(int amount)
    {
        energy = Mathf.ClampInt(energy - amount, 0, GetMaxEnergy());
    }

    public void RestorePercent(float fraction)
    {
        if (dead)
            return;
        HealPercent(fraction);
        RestoreEnergyPercent(fraction);
    }

    // One turn: upkeep; then, alive, the passives, the action unless stunned or asleep, and the
    // countdown of the four counters.
    public IEnumerator TakeTurn()
    {
        yield return StartCoroutine(UpkeepRoutine());
        if (dead || health == 0)
            yield break;
        ApplyPassiveSkills();
        if (stunTurns <= 0 && sleepTurns <= 0)
        {
            acting = true;
            yield return StartCoroutine(ActionRoutine());
            acting = false;
        }
        SetStunTurns(stunTurns - 1);
        SetSleepTurns(sleepTurns - 1);
        SetGuardTurns(guardTurns - 1);
        SetBerserkTurns(berserkTurns - 1);
    }

    public virtual IEnumerator ActionRoutine()
    {
        yield break;
    }

    public IEnumerator UpkeepRoutine()
    {
        pendingDamage = 0;
        pendingHeal = 0;
        pendingEnergy = 0;
        foreach (Buff buff in buffs.ToArray())
            if (buff != null)
                buff.Tick();
        if (isPartyMember)
        {
            foreach (Item worn in equipment)
                if (worn != null)
                    worn.Use(slot);
            if (Hub != null)
                foreach (Item goodie in Hub.goodies.ToArray())
                    if (goodie != null)
                        goodie.Use(slot);
            if (characterClass != null)
            {
                Item a = ClassItem(characterClass.defaultItemsA, classItemIndexA);
                if (a != null)
                    a.Use(slot);
                Item b = ClassItem(characterClass.defaultItemsB, classItemIndexB);
                if (b != null)
                    b.Use(slot);
            }
        }
        if (pendingHeal != 0)
        {
            Heal(pendingHeal);
            yield return new WaitForSeconds(UpkeepWait);
        }
        if (pendingEnergy != 0)
        {
            RestoreEnergy(pendingEnergy);
            yield return new WaitForSeconds(UpkeepWait);
        }
        if (pendingDamage != 0)
            TakeDamage(pendingDamage, 0);
    }

    public void ApplyPassiveSkills()
    {
        if (innateSkill != null)
            innateSkill.ApplyTo(this);
        foreach (Skill skill in skills.ToArray())
            if (skill != null && skill.kind == Skill.PassiveKind)
                skill.ApplyTo(this);
    }

    public IEnumerator HitFlashRoutine()
    {
        UIWidget[] widgets = GetComponentsInChildren<UIWidget>();
        var colours = new List<Color>();
        foreach (UIWidget widget in widgets)
            if (widget != null && !widget.name.Contains(GameConstants.FlashSkipMarker))
            {
                colours.Add(widget.color);
                widget.SetColor(Color.red);
            }
        yield return new WaitForSeconds(FlashSeconds);
        int next = 0;
        foreach (UIWidget widget in widgets)
            if (widget != null && !widget.name.Contains(GameConstants.FlashSkipMarker) && next < colours.Count)
                widget.SetColor(colours[next++]);
    }

    private static void EnableAll(UIWidget[] widgets, bool state)
    {
        foreach (UIWidget widget in widgets)
            if (widget != null)
                widget.enabled = state;
    }

    // The widgets a fall switched off; the per-frame step shows them again once the character
    // stands up (a revive, the retreat).
    [NonSerialized] private bool m_HiddenByFall;

    private void ShowAgainIfStanding()
    {
        if (!m_HiddenByFall || dead)
            return;
        m_HiddenByFall = false;
        EnableAll(GetComponentsInChildren<UIWidget>(), true);
    }

    // Started by the per-frame step once the bar runs down: the notice, the buffs' removal for a
    // member, a blink of 1.35 s, then the widgets off and the slot's battle widget hidden. A
    // character revived during the blink stays shown.
    protected virtual IEnumerator DeathRoutine()
    {
        dead = true;
        revived = false;
        GameObject notice = SceneObjectRegistry.Lookup(GameConstants.DeathNoticeObject);
        if (notice != null)
            notice.SendMessage(GameConstants.DeathNoticeMessage, null, SendMessageOptions.DontRequireReceiver);
        if (isPartyMember)
            foreach (Buff buff in buffs.ToArray())
                if (buff != null)
                    buff.Remove();
        UIWidget[] widgets = GetComponentsInChildren<UIWidget>();
        for (int b = BlinkCount; b > 0 && dead; --b)
        {
            EnableAll(widgets, false);
            yield return new WaitForSeconds(BlinkSeconds);
            EnableAll(widgets, true);
            yield return new WaitForSeconds((float)((double)BlinkSeconds * b));
        }
        if (!dead)
            yield break;
        EnableAll(widgets, false);
        m_HiddenByFall = true;
        GameObject slotWidget;
        if (Hub != null && Hub.slotWidgets.TryGetValue(slot, out slotWidget) && slotWidget != null)
            slotWidget.SetActiveRecursively(false);
    }
}

using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Stats from class values and bonus sums: the formula cases and which source each kind reads.
    public static class CharacterStatTables
    {
        private sealed class Kind
        {
            public string name;
            public Func<Character, double> read;
            public Action<Buff, float> buff;
            public Action<Skill, float> skill;
            public Action<Item, float> item;
            public Action<GoodieBonusTotals, float> hub;
            // The sources that count for a party member: Buffs, Skills, Class items, Equipped, Hub.
            public string sources;
        }

        private static Kind K(string name, Func<Character, double> read, Action<Buff, float> buff, Action<Skill, float> skill,
                              Action<Item, float> item, Action<GoodieBonusTotals, float> hub, string sources)
        {
            return new Kind { name = name, read = read, buff = buff, skill = skill, item = item, hub = hub, sources = sources };
        }

        private static int I(float value)
        {
            return (int)value;
        }

        private static List<Kind> Kinds()
        {
            var kinds = new List<Kind>
            {
                K("attack", c => c.SumAttackBonus(), (b, v) => b.attack = I(v), (s, v) => s.attackBonusBase = v, (i, v) => i.attack = I(v), (h, v) => h.attackModifier = I(v), "BSCEH"),
                K("health", c => c.SumHealthBonus(), (b, v) => b.maxHealth = I(v), (s, v) => s.maxHealthBonusBase = I(v), (i, v) => i.maxHealth = I(v), (h, v) => h.maxHealthModifier = I(v), "BSCEH"),
                K("health percent", c => c.SumHealthPercentBonus(), (b, v) => b.maxHealthPercent = v, (s, v) => s.maxHealthPercentBonusBase = v, (i, v) => i.maxHealthPercent = v, (h, v) => h.maxHealthPercentModifier = v, "BSCEH"),
                K("energy", c => c.SumEnergyBonus(), (b, v) => b.maxEnergy = I(v), (s, v) => s.maxEnergyBonusBase = I(v), (i, v) => i.maxEnergy = I(v), (h, v) => h.maxEnergyModifier = I(v), "BSCEH"),
                K("energy percent", c => c.SumEnergyPercentBonus(), (b, v) => b.maxEnergyPercent = v, (s, v) => s.maxEnergyPercentBonusBase = v, (i, v) => i.maxEnergyPercent = v, (h, v) => h.maxEnergyPercentModifier = v, "BSCEH"),
                K("threat", c => c.SumThreatBonus(), (b, v) => b.threat = I(v), (s, v) => s.threatBonusBase = I(v), (i, v) => i.threat = I(v), (h, v) => h.threatModifier = I(v), "BSCEH"),
                K("speed", c => c.SumSpeedBonus(), (b, v) => b.speed = I(v), (s, v) => s.speedBonusBase = I(v), (i, v) => i.speed = I(v), (h, v) => h.speedModifier = I(v), "BSCEH"),
                K("crit chance", c => c.SumCritChanceBonus(), (b, v) => b.critChance = v, (s, v) => s.critChanceBonusBase = v, (i, v) => i.critChance = v, (h, v) => h.critChanceModifier = v, "BSCEH"),
                K("life steal", c => c.SumLifeStealBonus(), (b, v) => b.lifeSteal = v, (s, v) => s.lifeStealBonusBase = v, (i, v) => i.lifeSteal = v, (h, v) => h.lifeStealModifier = v, "BSCEH"),
                K("energy steal", c => c.SumEnergyStealBonus(), (b, v) => b.energySteal = v, (s, v) => s.energyStealBonusBase = v, (i, v) => i.energySteal = v, (h, v) => h.energyStealModifier = v, "BSCEH"),
                K("resistance 0", c => c.SumResistanceBonus(0), (b, v) => b.resistanceType0 = v, (s, v) => s.resistanceBonus0Base = v, (i, v) => i.resistanceType0 = v, (h, v) => h.resistanceModifiers[0] = v, "BSCEH"),
                K("resistance 1", c => c.SumResistanceBonus(1), (b, v) => b.resistanceType1 = v, (s, v) => s.resistanceBonus1Base = v, (i, v) => i.resistanceType1 = v, (h, v) => h.resistanceModifiers[1] = v, "BSCEH"),
                K("resistance 2", c => c.SumResistanceBonus(2), (b, v) => b.resistanceType2 = v, (s, v) => s.resistanceBonus2Base = v, (i, v) => i.resistanceType2 = v, (h, v) => h.resistanceModifiers[2] = v, "BSCEH"),
                K("resistance 3", c => c.SumResistanceBonus(3), (b, v) => b.resistanceType3 = v, (s, v) => s.resistanceBonus3Base = v, (i, v) => i.resistanceType3 = v, (h, v) => h.resistanceModifiers[3] = v, "BSCEH"),
                K("skill effect", c => c.GetSkillEffectBonus(), (b, v) => b.skillEffectBonus = I(v), (s, v) => s.skillEffectBonusBase = I(v), (i, v) => i.skillEffectBonus = I(v), (h, v) => h.skillEffectModifier = I(v), "BSCEH"),
                K("experience", c => c.GetExperienceBonus(), null, (s, v) => s.experienceBase = v, (i, v) => i.experienceBonus = v, null, "SCE"),
                K("item effect", c => c.GetItemEffectBonus(), null, (s, v) => s.itemEffectBonus = v, (i, v) => i.itemEffectBonus = v, null, "SCE"),
                K("flee", c => c.SumFleeBonus(), null, (s, v) => s.fleeBonus = I(v), (i, v) => i.fleeBonus = I(v), null, "SCE"),
                K("F", c => c.GetBonusF(), null, null, (i, v) => i.moneyBonus = v, null, "CE"),
                K("C", c => c.GetBonusC(), null, (s, v) => s.bonusC = v, (i, v) => i.bonusC = v, null, "SE"),
                K("D", c => c.GetBonusD(), null, (s, v) => s.bonusD = v, (i, v) => i.bonusD = v, null, "SE"),
                K("E", c => c.GetBonusE(), null, (s, v) => s.bonusE = v, null, null, "S"),
                K("G", c => c.GetBonusG(), null, null, (i, v) => i.bonusG = v, null, "E"),
                K("all skills level", c => c.GetAllSkillsLevelBonus(), null, null, (i, v) => i.allSkillsLevelBonus = I(v), (h, v) => h.allSkillsLevelModifier = I(v), "CEH"),
            };
            return kinds;
        }

        // Every kind with each source alone, for a member and for an enemy (buffs only).
        public static string EachKindReadsItsSources()
        {
            var m = new Mismatches();
            CharacterClass characterClass = CharacterSupport.NewClass(0);
            const float value = 2f;
            foreach (Kind kind in Kinds())
            {
                foreach (char source in "BSCEH")
                {
                    foreach (bool member in new[] { true, false })
                    {
                        NeighbourFakes.NewHub();
                        Character character = CharacterSupport.NewCharacter("Fighter", characterClass, 3, true);
                        character.isPartyMember = member;
                        Item worn = CharacterSupport.New<Item>("Worn");
                        character.equipment[0] = worn;
                        bool set = false;
                        switch (source)
                        {
                            case 'B':
                                if (kind.buff != null)
                                {
                                    Buff buff = CharacterSupport.NewBuff("Buff", character);
                                    kind.buff(buff, value);
                                    character.buffs.Add(buff);
                                    set = true;
                                }
                                break;
                            case 'S':
                                if (kind.skill != null) { kind.skill(character.innateSkill, value); set = true; }
                                break;
                            case 'C':
                                if (kind.item != null) { kind.item(characterClass.defaultItemsA[character.classItemIndexA], value); set = true; }
                                break;
                            case 'E':
                                if (kind.item != null) { kind.item(worn, value); set = true; }
                                break;
                            case 'H':
                                if (kind.hub != null) { kind.hub(GameHub.instance.totals, value); set = true; }
                                break;
                        }
                        if (!set)
                            continue;
                        bool counts = kind.sources.IndexOf(source) >= 0 && (member || source == 'B');
                        m.Expect(kind.name + " from " + source + (member ? " for a member" : " for an enemy"), counts ? (double)value : 0.0, kind.read(character));
                    }
                }
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string StatFormulas()
        {
            var m = new Mismatches();

            // An enemy: buffs count, the hub does not. Kind 1 at level 10 has enemy base attack 10.
            Character enemy = CharacterSupport.NewCharacter("Enemy", CharacterSupport.NewClass(1), 10, false);
            foreach (int attack in new[] { 3, 4 })
            {
                Buff buff = CharacterSupport.NewBuff("Buff" + attack, enemy);
                buff.attack = attack;
                enemy.buffs.Add(buff);
            }
            GameHub.instance.totals.attackModifier = 5;
            m.Expect("enemy attack 10 + 3 + 4, no hub", 17, enemy.GetAttack());
            GameHub.instance.totals.attackModifier = 0;

            // Kind 2 at level 7: base health 38; +5 from a class item, +7 worn, 25 %: 62.5 to even.
            CharacterClass healthy = CharacterSupport.NewClass(2);
            Character member = CharacterSupport.NewCharacter("Member", healthy, 7, true);
            healthy.defaultItemsA[member.classItemIndexA].maxHealth = 5;
            Item worn = CharacterSupport.New<Item>("Worn");
            worn.maxHealth = 7;
            worn.maxHealthPercent = 0.25f;
            member.equipment[2] = worn;
            m.Expect("(38 + 12) × 1.25", 62, member.GetMaxHealth());
            // Kind 0 at level 5: 23 + 7 = 30, × 1.05 is 31.5 over double (even: 32); single
            // precision would give 31.
            Character widened = CharacterSupport.NewCharacter("Widened", CharacterSupport.NewClass(0), 5, true);
            widened.innateSkill.maxHealthBonusBase = 7;
            widened.innateSkill.maxHealthPercentBonusBase = 0f;
            GameHub.instance.totals.maxHealthPercentModifier = 0.05f;
            m.Expect("30 × (1 + 0.05f)", 32, widened.GetMaxHealth());
            GameHub.instance.totals.maxEnergyPercentModifier = 0.5f;
            m.Expect("energy: kind 0 level 5 is 10, × 1.5", 15, widened.GetMaxEnergy());
            NeighbourFakes.NewHub();

            Character low = CharacterSupport.NewCharacter("Low", CharacterSupport.NewClass(0), 1, true);
            low.characterClass.baseThreat = 5;
            low.innateSkill.threatBonusBase = -20;
            m.Expect("threat never below 1", 1, low.GetThreat());
            low.innateSkill.speedBonusBase = -5;
            m.Expect("speed has no lower limit", -4, low.GetSpeed());
            low.innateSkill.critChanceBonusBase = 0.02f;
            m.Expect("crit chance", (double)(float)((double)0.01f + (double)0.02f), (double)low.GetCritChance());
            low.resistances[1] = 0.25f;
            low.innateSkill.resistanceBonus1Base = 0.5f;
            m.Expect("resistance: own + sum", 0.75, (double)low.GetResistanceType1());
            low.equipment[0] = CharacterSupport.New<Item>("Spread");
            low.equipment[0].damageSpreadBonus = 0.5f;
            GameHub.instance.totals.damageSpreadModifier = 0.25f;
            m.Expect("damage spread: own and the hub's, not the items'", (double)(float)((double)0.1f + (double)0.25f), (double)low.GetDamageSpread());
            NeighbourFakes.NewHub();

            // A passive skill of invested level 0 counts only once an item raises it.
            Character gifted = CharacterSupport.NewCharacter("Gifted", CharacterSupport.NewClass(0), 1, true);
            Skill passive = CharacterSupport.New<Skill>("Toughness");
            passive.owner = gifted;
            passive.kind = Skill.PassiveKind;
            passive.threatBonusBase = 4;
            gifted.skills.Add(passive);
            m.Expect("level 0 passive does not count", 1, gifted.GetThreat());
            Item boost = CharacterSupport.New<Item>("Boost");
            boost.allSkillsLevelBonus = 1;
            gifted.equipment[1] = boost;
            m.Expect("raised to 1 it counts", 5, gifted.GetThreat());
            passive.kind = 0;
            m.Expect("a skill of another kind does not count", 1, gifted.GetThreat());

            boost.boostedSkillName = "Fireball";
            boost.namedSkillLevelBonus = 3;
            m.Expect("no skill of the boosted name", 0, gifted.GetSkillLevelBonus("Fireball"));
            boost.boostedSkillName = "Toughness";
            m.Expect("the named skill", 3, gifted.GetSkillLevelBonus("Toughness"));
            m.Expect("names compare ordinally", 0, gifted.GetSkillLevelBonus("toughness"));
            m.Expect("the named bonus raises the power", 4, passive.GetPower());
            gifted.isPartyMember = false;
            m.Expect("enemies get no named bonus", 0, gifted.GetSkillLevelBonus("Toughness"));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // Bad data: no innate skill, class item indices outside their lists. Logged when the member
        // starts (one frame later), and the sums add nothing for them.
        public static string MissingSourcesAreLoggedAndAddNothing()
        {
            var m = new Mismatches();
            Character member = CharacterSupport.NewCharacter("Member", CharacterSupport.NewClass(0), 1, true);
            member.innateSkill = null;
            member.classItemIndexA = 7;
            member.classItemIndexB = -1;
            s_Logs = new LogCapture();
            s_Member = member;
            m.Expect("the sums read what there is", 3, member.GetAttack());
            return m.ToString();
        }

        private static LogCapture s_Logs;
        private static Character s_Member;

        public static string MissingSourcesLogged()
        {
            var m = new Mismatches();
            s_Logs.Dispose();
            m.Expect("no innate skill", 1, s_Logs.Count("error", "Member: no innate skill"));
            m.Expect("class item A", 1, s_Logs.Count("error", "class item A 7"));
            m.Expect("class item B", 1, s_Logs.Count("error", "class item B -1"));
            m.Expect("still readable", 3, s_Member.GetAttack());
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

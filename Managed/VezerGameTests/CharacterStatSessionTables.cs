using System;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerGameTests
{
    // Every stat read of a party member and of an enemy against the same bonus sums worked out here
    // from all their sources (each skill's power by its own GetPower), bit for bit, after each step
    // of a scripted session: equips, swaps, buffs and their turns, level-ups, skill and item
    // levels, item bonuses to skill levels, the hub's totals, a destroyed modifier, a skill of
    // another owner, a member leaving the party. The reads are kept between steps, so each step
    // also shows that what it changed reached the cache, including changes made straight to a
    // buff, a list, a slot, a modifier or the class.
    public static class CharacterStatSessionTables
    {
        [Flags]
        private enum From
        {
            Buffs = 1,
            Skills = 2,
            ClassItems = 4,
            Equipped = 8,
            Hub = 16,
            All = Buffs | Skills | ClassItems | Equipped | Hub,
        }

        private static Item ClassItem(List<Item> list, int index)
        {
            return list == null || index < 0 || index >= list.Count ? null : list[index];
        }

        // The sum as the stats define it: over double, float kinds narrowing each step.
        private static double Recomputed(Character c, From from, bool narrow, Func<Buff, double> buff, Func<Skill, double> skill, Func<Item, double> item, double hub)
        {
            double total = 0;
            Func<double, double> add = v => narrow ? (float)(total + v) : total + v;
            if ((from & From.Buffs) != 0)
                foreach (Buff b in c.buffs)
                    if (b != null)
                        total = add(buff(b));
            if (!c.isPartyMember)
                return total;
            if ((from & From.Skills) != 0)
            {
                List<Skill> passive = c.skills.FindAll(s => s != null && s.IsPassive());
                if (c.innateSkill != null)
                    total = add(skill(c.innateSkill));
                foreach (Skill s in passive)
                    total = add(skill(s));
            }
            if ((from & From.ClassItems) != 0 && c.characterClass != null)
            {
                Item a = ClassItem(c.characterClass.defaultItemsA, c.classItemIndexA);
                if (a != null)
                    total = add(item(a));
                Item b = ClassItem(c.characterClass.defaultItemsB, c.classItemIndexB);
                if (b != null)
                    total = add(item(b));
            }
            if ((from & From.Equipped) != 0 && c.equipment != null)
                foreach (Item worn in c.equipment)
                    if (worn != null)
                        total = add(item(worn));
            if ((from & From.Hub) != 0 && GameHub.instance != null)
                total = add(hub);
            return total;
        }

        private static GoodieBonusTotals Totals()
        {
            return GameHub.instance != null ? GameHub.instance.totals : GoodieBonusTotals.None;
        }

        private static string Exact(double value)
        {
            return value.ToString("R", CultureInfo.InvariantCulture);
        }

        // Each read: its name, the model's answer, the answer from the recomputed sums.
        private static List<KeyValuePair<string, string[]>> Reads(Character c)
        {
            var reads = new List<KeyValuePair<string, string[]>>();
            Action<string, double, double> read = (name, model, recomputed) =>
                reads.Add(new KeyValuePair<string, string[]>(name, new[] { Exact(model), Exact(recomputed) }));
            GoodieBonusTotals h = Totals();
            int level = c.GetLevel();
            CharacterClass k = c.characterClass;

            int attackSum = (int)Recomputed(c, From.All, false, b => b.attack, s => s.GetAttackBonus(), i => i.GetAttack(), h.attackModifier);
            read("attack sum", c.SumAttackBonus(), attackSum);
            read("attack", c.GetAttack(), Mathf.Max(1, k.GetBaseAttack(level, c.isBoss, !c.isPartyMember) + attackSum));
            int healthSum = (int)Recomputed(c, From.All, false, b => b.maxHealth, s => s.GetMaxHealthBonus(), i => i.GetMaxHealth(), h.maxHealthModifier);
            float healthPercent = (float)Recomputed(c, From.All, true, b => b.maxHealthPercent, s => s.GetMaxHealthPercentBonus(), i => i.maxHealthPercent, h.maxHealthPercentModifier);
            read("health sum", c.SumHealthBonus(), healthSum);
            read("health percent", c.SumHealthPercentBonus(), healthPercent);
            read("max health", c.GetMaxHealth(),
                 Mathf.RoundToInt((float)((double)(float)(k.GetBaseHealth(level, c.isBoss, !c.isPartyMember) + healthSum) * (1.0 + (double)healthPercent))));
            int energySum = (int)Recomputed(c, From.All, false, b => b.maxEnergy, s => s.GetMaxEnergyBonus(), i => i.GetMaxEnergy(), h.maxEnergyModifier);
            float energyPercent = (float)Recomputed(c, From.All, true, b => b.maxEnergyPercent, s => s.GetMaxEnergyPercentBonus(), i => i.maxEnergyPercent, h.maxEnergyPercentModifier);
            read("max energy", c.GetMaxEnergy(), Mathf.RoundToInt((float)((double)(float)(k.GetBaseEnergy(level, c.isBoss) + energySum) * (1.0 + (double)energyPercent))));
            int speedSum = (int)Recomputed(c, From.All, false, b => b.speed, s => s.GetSpeedBonus(), i => i.GetSpeed(), h.speedModifier);
            read("speed", c.GetSpeed(), k.baseSpeed + speedSum);
            int threatSum = (int)Recomputed(c, From.All, false, b => b.threat, s => s.GetThreatBonus(), i => i.GetThreat(), h.threatModifier);
            read("threat", c.GetThreat(), Mathf.Max(1, k.baseThreat + threatSum));
            float crit = (float)Recomputed(c, From.All, true, b => b.critChance, s => s.GetCritChanceBonus(), i => i.GetCritChance(), h.critChanceModifier);
            read("crit chance", c.GetCritChance(), (float)((double)k.baseCritChance + (double)crit));
            read("life steal", c.GetLifeSteal(), (float)Recomputed(c, From.All, true, b => b.lifeSteal, s => s.GetLifeStealBonus(), i => i.GetLifeSteal(), h.lifeStealModifier));
            read("energy steal", c.GetEnergySteal(), (float)Recomputed(c, From.All, true, b => b.energySteal, s => s.GetEnergyStealBonus(), i => i.GetEnergySteal(), h.energyStealModifier));
            for (int t = 0; t < 4; ++t)
            {
                int type = t;
                float sum = (float)Recomputed(c, From.All, true, b => b.GetResistance(type), s => s.GetResistanceBonus(type), i => i.GetResistance(type), h.resistanceModifiers[type]);
                float own = c.resistances != null && type < c.resistances.Length ? c.resistances[type] : 0f;
                read("resistance " + type, c.GetResistance(type), (float)((double)own + (double)sum));
            }
            read("skill effect", c.GetSkillEffectBonus(), (int)Recomputed(c, From.All, false, b => b.skillEffectBonus, s => s.GetSkillEffectBonus(), i => i.skillEffectBonus, h.skillEffectModifier));
            From sce = From.Skills | From.ClassItems | From.Equipped;
            read("experience", c.GetExperienceBonus(), (float)Recomputed(c, sce, true, null, s => s.experienceBase, i => i.GetExperienceBonus(), 0));
            read("item effect", c.GetItemEffectBonus(), (float)Recomputed(c, sce, true, null, s => s.itemEffectBonus, i => i.GetItemEffectBonus(), 0));
            read("flee", c.GetFleeBonus(), (int)Recomputed(c, sce, false, null, s => s.fleeBonus, i => i.GetFleeBonus(), 0));
            read("F", c.GetBonusF(), (float)Recomputed(c, From.ClassItems | From.Equipped, true, null, null, i => i.GetMoneyBonus(), 0));
            read("C", c.GetBonusC(), (float)Recomputed(c, From.Skills | From.Equipped, true, null, s => s.bonusC, i => i.bonusC, 0));
            read("D", c.GetBonusD(), (float)Recomputed(c, From.Skills | From.Equipped, true, null, s => s.bonusD, i => i.bonusD, 0));
            read("E", c.GetBonusE(), (float)Recomputed(c, From.Skills, true, null, s => s.bonusE, null, 0));
            read("G", c.GetBonusG(), (float)Recomputed(c, From.Equipped, true, null, null, i => i.bonusG, 0));
            read("all skills level", c.GetAllSkillsLevelBonus(),
                 (int)Recomputed(c, From.ClassItems | From.Equipped | From.Hub, false, null, null, i => i.allSkillsLevelBonus, h.allSkillsLevelModifier));
            return reads;
        }

        private static void Compare(Mismatches m, string step, Character c)
        {
            foreach (KeyValuePair<string, string[]> read in Reads(c))
                m.Expect(step + ", " + c.name + ", " + read.Key, read.Value[1], read.Value[0]);
        }

        private static Skill NewSkill(string name, Character owner, int kind, int level)
        {
            Skill skill = CharacterSupport.New<Skill>(name);
            skill.owner = owner;
            skill.kind = kind;
            skill.level = level;
            skill.attackBonusBase = 1.5f;
            skill.attackBonusGrowth = 0.75f;
            skill.maxHealthBonusGrowth = 2.5f;
            skill.maxHealthPercentBonusGrowth = 0.5f;
            skill.critChanceBonusBase = 0.01f;
            skill.critChanceBonusGrowth = 0.003f;
            skill.resistanceBonus1Growth = 0.02f;
            skill.experienceBase = 0.05f;
            skill.bonusC = 0.1f;
            skill.fleeBonus = 1;
            return skill;
        }

        private static Item NewItem(string name, int level, ItemModifier prefix, ItemModifier suffix)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.level = level;
            item.prefix = prefix;
            item.suffix = suffix;
            item.attack = 4;
            item.maxHealth = 9;
            item.maxEnergy = 3;
            item.critChance = 0.02f;
            item.lifeSteal = 0.1f;
            item.resistanceType2 = 0.15f;
            item.experienceBonus = 0.1f;
            item.moneyBonus = 0.05f;
            item.bonusG = 0.2f;
            item.fleeBonus = 2;
            return item;
        }

        // Every stored value of a stat source is hidden by a property of its class whose setter
        // counts the change: a value written past the count would leave kept sums stale. Lists
        // stay fields; the reads check their contents.
        public static string EveryStoredValueOfASourceCountsItsChanges()
        {
            var m = new Mismatches();
            const System.Reflection.BindingFlags declared = System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.Instance |
                                                            System.Reflection.BindingFlags.DeclaredOnly;
            foreach (Type type in new[] { typeof(Buff), typeof(Skill), typeof(Item), typeof(ItemModifier), typeof(CharacterClass) })
            {
                GameObject holder = new GameObject("Counted" + type.Name);
                Component source = holder.AddComponent(type);
                int counted = 0;
                foreach (System.Reflection.FieldInfo field in type.BaseType.GetFields(declared))
                {
                    Type valueType = field.FieldType;
                    if (valueType.IsArray || valueType.IsGenericType)
                        continue;
                    System.Reflection.PropertyInfo property = type.GetProperty(field.Name, declared);
                    if (property == null || property.PropertyType != valueType || !property.CanWrite)
                    {
                        m.Expect(type.Name + "." + field.Name + " is a counted property", "yes", "no");
                        continue;
                    }
                    object value = valueType == typeof(string) ? "changed" : valueType.IsValueType ? Activator.CreateInstance(valueType) : null;
                    if (valueType == typeof(int))
                        value = 7;
                    else if (valueType == typeof(float))
                        value = 0.5f;
                    else if (valueType == typeof(bool))
                        value = true;
                    long before = StatSourceVersion.current;
                    property.SetValue(source, value, null);
                    m.Expect(type.Name + "." + field.Name + " counts a change", before + 1, StatSourceVersion.current);
                    m.Expect(type.Name + "." + field.Name + " is stored", Convert.ToString(value, CultureInfo.InvariantCulture),
                             Convert.ToString(field.GetValue(source), CultureInfo.InvariantCulture));
                    ++counted;
                }
                m.ExpectTrue(type.Name + " has counted values", counted > 0);
                Object.DestroyImmediate(holder);
            }
            return m.ToString();
        }

        // A turn that leaves a buff on keeps every character's sums (the count of turns feeds none);
        // the turn that runs it out takes its bonuses away from the very next read.
        public static string TurnsOfABuffKeepTheSumsUntilItRunsOut()
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 4, true);
            hub.party[hero.slot] = hero;
            Character wolf = CharacterSupport.NewCharacter("Wolf", CharacterSupport.NewClass(1), 3, false);
            Buff fury = CharacterSupport.NewBuff("Fury", hero);
            fury.attack = 3;
            fury.threat = 2;
            fury.maxHealth = 5;
            fury.turnsLeft = 3;
            hero.AddBuff(fury);
            Compare(m, "fury added", hero);
            Compare(m, "fury added", wolf);
            // The reads kept when nothing changed: every one of them.
            long before = Character.cachedSumReads;
            Compare(m, "read again", hero);
            long allKept = Character.cachedSumReads - before;
            m.ExpectTrue("a read again is kept", allKept >= 20);
            int threat = hero.GetThreat();
            for (int turn = 1; turn <= 3; ++turn)
            {
                fury.Tick();
                before = Character.cachedSumReads;
                Compare(m, "turn " + turn, hero);
                long kept = Character.cachedSumReads - before;
                Compare(m, "turn " + turn, wolf);
                m.Expect("turn " + turn + ": the fury is on", turn < 3, hero.buffs.Contains(fury));
                if (turn < 3)
                {
                    m.Expect("turn " + turn + ": the reads kept", allKept, kept);
                    m.Expect("turn " + turn + ": the threat", threat, hero.GetThreat());
                }
            }
            m.Expect("the threat without the fury", threat - 2, hero.GetThreat());
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string ReadsAgreeWithRecomputedSumsOverASession()
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            CharacterClass warrior = CharacterSupport.NewClass(0);
            Character hero = CharacterSupport.NewCharacter("Hero", warrior, 6, true);
            hub.party[hero.slot] = hero;
            Character wolf = CharacterSupport.NewCharacter("Wolf", CharacterSupport.NewClass(1), 3, false);
            hero.innateSkill.attackBonusGrowth = 1.25f;
            hero.innateSkill.level = 2;
            Skill guard = NewSkill("Guard", hero, Skill.PassiveKind, 3);
            Skill rage = NewSkill("Rage", hero, Skill.PassiveKind, 0);
            Skill strike = NewSkill("Strike", hero, 0, 4);
            hero.skills.AddRange(new[] { guard, rage, strike });
            warrior.defaultItemsA[hero.classItemIndexA].attack = 2;
            warrior.defaultItemsB[hero.classItemIndexB].allSkillsLevelBonus = 1;
            ItemModifier sharp = CharacterSupport.New<ItemModifier>("Sharp");
            sharp.attack = 0.5f;
            sharp.critChance = 0.01f;
            ItemModifier ofFire = CharacterSupport.New<ItemModifier>("OfFire");
            ofFire.maxHealth = 1.5f;
            ofFire.resistanceType2 = 0.05f;
            Item sword = NewItem("Sword", 3, sharp, ofFire);
            Item charm = NewItem("Charm", 2, null, null);
            charm.boostedSkillName = "Rage";
            charm.namedSkillLevelBonus = 2;
            hub.AddItem(sword);
            hub.AddItem(charm);

            Action<string> step = name =>
            {
                Compare(m, name, hero);
                Compare(m, name, wolf);
            };
            step("start");
            hero.EquipItem(sword, 0);
            step("the sword worn");
            Buff fury = CharacterSupport.NewBuff("Fury", hero);
            fury.attack = 3;
            fury.critChance = 0.05f;
            fury.maxHealthPercent = 0.25f;
            fury.turnsLeft = 2;
            hero.AddBuff(fury);
            Buff howl = CharacterSupport.NewBuff("Howl", wolf);
            howl.attack = 2;
            howl.speed = 1;
            howl.turnsLeft = 1;
            wolf.AddBuff(howl);
            step("buffs added");

            // The reads are kept: read again with nothing changed, they come from the cache; then
            // changes that reach the sources without any of the character's methods.
            long kept = Character.cachedSumReads;
            Compare(m, "read again", hero);
            m.ExpectTrue("a read again is kept", Character.cachedSumReads - kept >= 20);
            // One change a step, so that each must reach the cache on its own.
            fury.attack = 5;
            step("a buff's attack changed in place");
            fury.maxHealthPercent = 0.5f;
            step("a buff's health percent changed in place");
            Buff ward = CharacterSupport.NewBuff("Ward", hero);
            ward.threat = 2;
            ward.attack = 1;
            hero.buffs.Add(ward);
            step("a buff put straight into the list");
            Buff shield = CharacterSupport.NewBuff("Shield", hero);
            shield.threat = 4;
            int wardAt = hero.buffs.IndexOf(ward);
            hero.buffs[wardAt] = shield;
            step("a listed buff replaced in its place");
            hero.buffs[wardAt] = ward;
            step("the buff put back");
            hub.totals.speedModifier = 2;
            step("the hub's speed total changed");
            Buff haste = CharacterSupport.NewBuff("Haste", hero);
            haste.speed = 2;
            haste.turnsLeft = 1;
            hero.AddBuff(haste);
            step("a haste added");
            haste.Tick();
            m.Expect("the haste ran out", false, hero.buffs.Contains(haste));
            step("a turn ran the haste out");
            hero.LevelUp();
            step("a level-up while the sums are kept");
            Object.DestroyImmediate(ward);
            step("a listed buff destroyed");
            hero.buffs.Remove(ward);
            step("the destroyed buff taken out of the list");
            Item dagger = NewItem("Dagger", 1, null, ofFire);
            hero.equipment[2] = dagger;
            step("a slot written straight");
            ofFire.maxHealth = 3f;
            step("a modifier's coefficient changed");
            Item axe = NewItem("Axe", 2, null, null);
            Item classItemA = warrior.defaultItemsA[hero.classItemIndexA];
            warrior.defaultItemsA[hero.classItemIndexA] = axe;
            step("the class's item list edited");
            warrior.defaultItemsA[hero.classItemIndexA] = classItemA;
            int indexB = hero.classItemIndexB;
            hero.classItemIndexB = warrior.defaultItemsB.Count;
            step("a class item index past the list");
            hero.classItemIndexB = indexB;
            hero.equipment[2] = null;
            step("back as before");
            hero.EquipItem(charm, 1);
            m.Expect("the charm makes Rage passive", true, rage.IsPassive());
            step("the charm raises Rage by name");
            hero.LevelUp();
            step("a level-up");
            foreach (Buff buff in hero.buffs.ToArray())
                buff.Tick();
            foreach (Buff buff in wolf.buffs.ToArray())
                buff.Tick();
            step("one turn");
            foreach (Buff buff in hero.buffs.ToArray())
                buff.Tick();
            m.Expect("the fury ran out", 0, hero.buffs.Count);
            step("the second turn");
            guard.level += 2;
            step("a skill levelled");
            sword.level += 1;
            step("an item levelled");
            hub.totals.attackModifier = 3;
            step("the hub's attack total changed");
            hub.totals.allSkillsLevelModifier = 1;
            hub.totals.critChanceModifier = 0.125f;
            step("the hub's totals changed");
            Object.DestroyImmediate(sharp.gameObject);
            step("the sword's prefix destroyed");
            hero.SwapItem(0, 3);
            hero.UnequipItem(charm, 1);
            m.Expect("without the charm Rage keeps its power from the all-skills bonuses", true, rage.IsPassive());
            step("swapped and unequipped");
            Skill borrowed = NewSkill("Borrowed", wolf, Skill.PassiveKind, 2);
            hero.skills.Add(borrowed);
            step("a skill of another owner");
            hero.isPartyMember = false;
            step("the hero left the party");
            hero.isPartyMember = true;
            Object.DestroyImmediate(hub.gameObject);
            step("no hub");
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }
    }
}

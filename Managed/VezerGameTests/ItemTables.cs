using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Item bonuses scaled by level and modifiers, names, the bonus text, random variants and
    // equality.
    public static class ItemTables
    {
        private static ItemModifier Modifier(string name)
        {
            return CharacterSupport.New<ItemModifier>(name);
        }

        private static void UseTables(Dictionary<string, string> items)
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { GameConstants.ItemsTable, items },
                { GameConstants.StatsLabelTable, new Dictionary<string, string> { { "stat_attack", "Attack" }, { "stat_duration", "for {turns} turns" } } },
                { GameConstants.SkillsTable, new Dictionary<string, string> { { "skill_Fireball", "Fireball" } } },
            };
        }

        public static string BonusesScaleWithLevelAndModifiers()
        {
            var m = new Mismatches();
            // Base, level, suffix coefficient (null: none), prefix coefficient, expected attack.
            object[][] table =
            {
                new object[] { 3, 4, 0.5f, 1.25f, 10 },
                new object[] { 3, 5, 0.5f, null, 6 },          // 3 + 2.5: to even
                new object[] { 3, 3, 0.5f, null, 4 },          // 3 + 1.5: to even
                new object[] { 0, 9, null, 0.3f, 3 },          // 2.7
                new object[] { 7, 0, 5f, 5f, 7 },
                new object[] { 2, 3, -1f, null, -1 },
                // 0.45f × 3 + 0.05f × 3 is 1.5 over double (even: 2); stepwise in single precision
                // it is just below and would round to 1.
                new object[] { 0, 3, 0.45f, 0.05f, 2 },
            };
            foreach (object[] row in table)
            {
                Item item = CharacterSupport.New<Item>("Sword");
                item.attack = (int)row[0];
                item.level = (int)row[1];
                if (row[2] != null)
                {
                    item.suffix = Modifier("Suffix");
                    item.suffix.attack = (float)row[2];
                }
                if (row[3] != null)
                {
                    item.prefix = Modifier("Prefix");
                    item.prefix.attack = (float)row[3];
                }
                m.Expect("attack " + row[0] + " level " + row[1] + " suffix " + row[2] + " prefix " + row[3], (int)row[4], item.GetAttack());
            }

            Item scaled = CharacterSupport.New<Item>("Ring");
            scaled.level = 3;
            scaled.critChance = 0.01f;
            scaled.fleeBonus = 1;
            scaled.suffix = Modifier("OfLuck");
            scaled.suffix.critChance = 0.02f;
            scaled.suffix.fleeBonus = 2;
            m.Expect("a float bonus is not rounded", (double)(float)((double)0.01f + (double)0.02f * 3), (double)scaled.GetCritChance());
            m.Expect("flee in integers", 7, scaled.GetFleeBonus());
            m.Expect("plain fields are not scaled", 0.0, (double)scaled.maxHealthPercent);
            Object.DestroyImmediate(scaled.suffix.gameObject);
            m.Expect("a destroyed modifier counts as absent", "0.01 1", scaled.GetCritChance().ToString(System.Globalization.CultureInfo.InvariantCulture) + " " + scaled.GetFleeBonus());
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // The bonus texts of a fixture table of items: missing labels show as their keys.
        public static string BonusTexts()
        {
            var m = new Mismatches();
            UseTables(new Dictionary<string, string>
            {
                { "item_Sword", "Sword" }, { "mod_Sharp", "Sharp" }, { "mod_OfFire", "of Fire" },
                { "desc_Sword", "A blade." }, { "desc_Pebble", "{stats}" }, { "desc_Bag", "{stats}" }, { "desc_Potion", "Heals." },
            });
            ContentRegistry registry = CharacterSupport.New<ContentRegistry>("Registry");
            CharacterClass caster = CharacterSupport.NewClass(1);
            caster.skillPrefabs.Add(CharacterSupport.New<Skill>("Fireball"));
            registry.classes.Add(caster);

            Item sword = CharacterSupport.New<Item>("Sword");
            sword.attack = 3;
            sword.speed = -2;
            sword.critChance = 0.05f;
            sword.level = 2;
            sword.prefix = Modifier("Sharp");
            sword.prefix.attack = 1f;
            sword.suffix = Modifier("OfFire");
            sword.suffix.resistanceType1 = 0.1f;
            m.Expect("display name", "Sharp Sword of Fire", sword.GetDisplayName());
            m.Expect("sword", "+5 Attack\n -2 #stat_speed\n+5%#stat_critChance\n+20%#stat_resistanceType1\n", sword.BuildStats());
            m.Expect("description and bonus text", "A blade. +5 Attack\n -2 #stat_speed\n+5%#stat_critChance\n+20%#stat_resistanceType1", sword.GetDescription());
            Object.DestroyImmediate(sword.suffix.gameObject);
            m.Expect("a destroyed suffix leaves the name", "Sharp Sword", sword.GetDisplayName());

            // Four equal resistances: one line without a separator. 0.1f × 100 is narrowed before
            // it is written; over double it would show as 10.0000001490116.
            Item charm = CharacterSupport.New<Item>("Charm");
            charm.resistanceType0 = charm.resistanceType1 = charm.resistanceType2 = charm.resistanceType3 = 0.1f;
            charm.threat = 2;
            m.Expect("all resistances", "+2 #stat_threat\n+10%#stat_allResistances", charm.BuildStats());
            charm.resistanceType2 = 0.2f;
            m.Expect("one differs", "+2 #stat_threat\n+10%#stat_resistanceType0\n+10%#stat_resistanceType1\n+20%#stat_resistanceType2\n+10%#stat_resistanceType3\n", charm.BuildStats());

            Item potion = CharacterSupport.New<Item>("Potion");
            potion.kind = Item.ConsumableKind;
            potion.duration = 3;
            potion.restoreHealth = 20;
            potion.experienceAmount = 5;
            potion.grantsGuard = true;
            potion.bonusD = 0.125f;
            m.Expect("potion", " 5 #stat_experienceAmount\nx12.5%#stat_bonusD\n #stat_grantsGuard\n for 3 turns\n #stat_restoreHealthUse 20 #stat_healthUnit\n", potion.BuildStats());
            m.Expect("one space between the description and a line that begins with the separator",
                     "Heals. 5 #stat_experienceAmount\nx12.5%#stat_bonusD\n #stat_grantsGuard\n for 3 turns\n #stat_restoreHealthUse 20 #stat_healthUnit", potion.GetDescription());
            potion.kind = 0;
            m.Expect("the equipment's restore label and no duration", " 5 #stat_experienceAmount\nx12.5%#stat_bonusD\n #stat_grantsGuard\n #stat_restoreHealth 20 #stat_healthUnit\n", potion.BuildStats());
            potion.restoreHealth = 0;
            potion.restoreEnergy = 4;
            m.Expect("the restored energy's unit", " 5 #stat_experienceAmount\nx12.5%#stat_bonusD\n #stat_grantsGuard\n #stat_restoreEnergy 4 #stat_energyUnit\n", potion.BuildStats());

            Item tome = CharacterSupport.New<Item>("Tome");
            tome.namedSkillLevelBonus = 2;
            tome.boostedSkillName = "Fireball";
            tome.skillEffectBonus = -1;
            tome.fleeBonus = -3;
            m.Expect("tome", "x-1 #stat_skillEffectBonus\n+2 #stat_namedSkillLevelBonus Fireball\n", tome.BuildStats());

            Item pebble = CharacterSupport.New<Item>("Pebble");
            m.Expect("no bonus with the marker", " #stat_none\n", pebble.BuildStats());
            m.Expect("the marker gives the bonus text alone", " #stat_none\n", pebble.GetDescription());
            Item bag = CharacterSupport.New<Item>("Bag");
            bag.prefixChoices.Add(Modifier("Sharp"));
            m.Expect("a template with choices shows nothing", "", bag.BuildStats());
            LanguageTables.tables = null;
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string RandomVariantsAndEquality()
        {
            var m = new Mismatches();
            Item template = CharacterSupport.New<Item>("Blade");
            template.level = 10;
            m.Expect("no choices: the template itself", true, ReferenceEquals(template.CreateRandom(4, null, null), template));
            ItemModifier sharp = Modifier("Sharp"), keen = Modifier("Keen"), ofFire = Modifier("OfFire");
            template.prefixChoices.Add(sharp);
            template.prefixChoices.Add(keen);
            template.suffixChoices.Add(ofFire);
            m.Expect("a random template", true, template.IsRandomTemplate());

            Item named = template.CreateRandom(6, "Keen", "Nothing");
            m.Expect("named: the found prefix, no suffix", "Blade Keen - 6", named.name + " " + named.prefix.name + " " + (named.suffix == null ? "-" : named.suffix.name) + " " + named.level);
            m.Expect("a copy", false, ReferenceEquals(named, template));

            var counts = new Dictionary<string, int>();
            Random.seed = 2026;
            for (int i = 0; i < 200; ++i)
            {
                Item variant = template.CreateRandom(3, null, null);
                string key = (variant.prefix == null ? "-" : variant.prefix.name) + "/" + (variant.suffix == null ? "-" : variant.suffix.name);
                int count;
                counts.TryGetValue(key, out count);
                counts[key] = count + 1;
                m.ExpectTrue("a variant has a modifier and the level", (variant.prefix != null || variant.suffix != null) && variant.level == 3);
                Object.DestroyImmediate(variant.gameObject);
            }
            foreach (string key in new[] { "Sharp/-", "Keen/-", "-/OfFire", "Sharp/OfFire", "Keen/OfFire" })
                m.ExpectTrue("seen " + key, counts.ContainsKey(key));

            template.suffixChoices.Clear();
            for (int i = 0; i < 30; ++i)
            {
                Item variant = template.CreateRandom(1, null, null);
                m.ExpectTrue("only prefixes: always a prefix, never a suffix", variant.prefix != null && variant.suffix == null);
                Object.DestroyImmediate(variant.gameObject);
            }

            template.level = 1;
            Item low = template.Reroll();
            m.Expect("reroll of level 1", 1, low.level);
            template.level = 10;
            var levels = new HashSet<int>();
            for (int i = 0; i < 100; ++i)
            {
                Item variant = template.Reroll();
                levels.Add(variant.level);
                Object.DestroyImmediate(variant.gameObject);
            }
            var sorted = new List<int>(levels);
            sorted.Sort();
            m.Expect("reroll of level 10", "8 9 10 11", string.Join(" ", sorted.ConvertAll(n => n.ToString()).ToArray()));

            Item a = template.CreateRandom(5, "Sharp", null), b = template.CreateRandom(5, "Sharp", null);
            m.Expect("same template, prefix and level", true, a == b);
            b.suffix = ofFire;
            m.Expect("one has a suffix", true, a != b);
            b.suffix = null;
            b.level = 4;
            m.Expect("levels differ", false, a == b);
            Item none = null;
            m.Expect("both absent", true, none == (Item)null);
            m.Expect("one absent", false, a == none);
            Object.DestroyImmediate(b.gameObject);
            m.Expect("a destroyed item is absent", true, b == none);
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

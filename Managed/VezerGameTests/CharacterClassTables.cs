using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The class's per-level base values and threat share.
    public static class CharacterClassTables
    {
        private enum Value { Health, Energy, Attack }

        // Level, value, boss, enemy, then the values of kinds 0 to 5.
        private static readonly object[][] s_Reference =
        {
            new object[] { 1, Value.Health, false, false, new[] { 7, 7, 8, 9, 8, 7 } },
            new object[] { 1, Value.Health, false, true, new[] { 8, 8, 9, 10, 9, 8 } },
            new object[] { 1, Value.Health, true, true, new[] { 12, 12, 13, 15, 13, 12 } },
            new object[] { 1, Value.Energy, false, false, new[] { 2, 4, 2, 2, 4, 6 } },
            new object[] { 1, Value.Attack, false, false, new[] { 3, 2, 2, 2, 2, 2 } },
            new object[] { 1, Value.Attack, false, true, new[] { 2, 1, 1, 1, 1, 1 } },
            new object[] { 5, Value.Health, false, false, new[] { 23, 23, 28, 33, 28, 23 } },
            new object[] { 5, Value.Health, false, true, new[] { 34, 34, 42, 50, 42, 34 } },
            new object[] { 5, Value.Health, true, true, new[] { 52, 52, 63, 74, 63, 52 } },
            new object[] { 5, Value.Energy, true, false, new[] { 15, 30, 15, 15, 30, 45 } },
            new object[] { 5, Value.Attack, false, false, new[] { 8, 6, 6, 4, 4, 4 } },
            new object[] { 5, Value.Attack, true, true, new[] { 10, 8, 8, 4, 4, 4 } },
            new object[] { 10, Value.Health, false, true, new[] { 86, 86, 106, 126, 106, 86 } },
            new object[] { 10, Value.Attack, false, false, new[] { 14, 11, 11, 6, 6, 6 } },
            new object[] { 10, Value.Attack, false, true, new[] { 13, 10, 10, 5, 5, 5 } },
            // 55 × (1 + 13 × 0.1f) is 126.5 over double (even: 126); stepwise in single precision it
            // is just above, and would give 127.
            new object[] { 13, Value.Health, false, true, new[] { 126, 126, 156, 186, 156, 126 } },
            // Level 0 and below still give at least 1.
            new object[] { 0, Value.Health, false, false, new[] { 3, 3, 3, 3, 3, 3 } },
            new object[] { -4, Value.Health, true, true, new[] { 1, 1, 1, 1, 1, 1 } },
            new object[] { 0, Value.Energy, false, false, new[] { 1, 1, 1, 1, 1, 1 } },
            new object[] { -3, Value.Attack, false, false, new[] { 1, 1, 1, 1, 1, 1 } },
            new object[] { 0, Value.Attack, false, true, new[] { 1, 1, 1, 1, 1, 1 } },
        };

        private static int Read(CharacterClass characterClass, Value value, int level, bool boss, bool enemy)
        {
            switch (value)
            {
                case Value.Health: return characterClass.GetBaseHealth(level, boss, enemy);
                case Value.Energy: return characterClass.GetBaseEnergy(level, boss);
                default: return characterClass.GetBaseAttack(level, boss, enemy);
            }
        }

        public static string BaseValuesByKindAndLevel()
        {
            var m = new Mismatches();
            var classes = new List<CharacterClass>();
            for (int kind = 0; kind < CharacterClass.KindCount; ++kind)
                classes.Add(CharacterSupport.NewClass(kind));
            foreach (object[] row in s_Reference)
            {
                int level = (int)row[0];
                var value = (Value)row[1];
                bool boss = (bool)row[2], enemy = (bool)row[3];
                var expected = (int[])row[4];
                for (int kind = 0; kind < expected.Length; ++kind)
                    m.Expect("kind " + kind + " level " + level + " " + value + (boss ? " boss" : "") + (enemy ? " enemy" : " party"),
                             expected[kind], Read(classes[kind], value, level, boss, enemy));
            }

            m.Expect("health for level is the party value", 33, classes[3].GetHealthForLevel(5, false));
            classes[3].doubleHealth = true;
            m.Expect("double health after the enemy and boss factors (148.5 to even)", 148, classes[3].GetBaseHealth(5, true, true));
            m.Expect("double health leaves energy alone", 2, classes[3].GetBaseEnergy(1, false));

            foreach (int kind in new[] { -1, 6, 99 })
            {
                CharacterClass odd = CharacterSupport.NewClass(kind);
                m.Expect("kind " + kind + " health", 1, odd.GetBaseHealth(10, true, true));
                m.Expect("kind " + kind + " energy", 1, odd.GetBaseEnergy(10, true));
                m.Expect("kind " + kind + " party attack", 1, odd.GetBaseAttack(10, false, false));
                m.Expect("kind " + kind + " enemy attack", 1, odd.GetBaseAttack(10, true, true));
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string ThreatShareOfTheCurrentParty()
        {
            var m = new Mismatches();
            CharacterClass newcomer = CharacterSupport.NewClass(0);
            m.Expect("empty party", 1.0, (double)newcomer.GetThreatShare());

            CharacterClass members = CharacterSupport.NewClass(1);
            for (int slot = 0; slot < 2; ++slot)
            {
                Character member = CharacterSupport.NewCharacter("Member" + slot, members, 1, true);
                member.slot = slot;
                GameHub.instance.party[slot] = member;
            }
            m.Expect("two members of threat 1", (double)(float)(1.0 / 3.0), (double)newcomer.GetThreatShare());
            GameHub.instance.party[1].dead = true;
            m.Expect("dead members count", (double)(float)(1.0 / 3.0), (double)newcomer.GetThreatShare());
            newcomer.baseThreat = 6;
            m.Expect("threat 6 against 2", (double)0.75f, (double)newcomer.GetThreatShare());
            m.Expect("a member's own share", 0.5, (double)GameHub.instance.party[0].GetThreatShare());
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

using System.Collections.Generic;
using System.Reflection;
using VezerEngine;

namespace VezerGameTests
{
    // Damage and healing numbers, attack rolls, and turns stepped frame by frame by the test.
    public static class CombatTables
    {
        private static Character s_Subject;
        private static Character s_Other;
        private static Buff s_Poison;

        private static string Texts()
        {
            // Sizes to three places: the engine's single-precision interpolation carries more.
            string texts = NeighbourFakes.FloatingTextsJoined(" | ");
            NeighbourFakes.ClearFloatingTexts();
            return System.Text.RegularExpressions.Regex.Replace(texts, @"(\d\.\d{3})\d+", "$1");
        }

        private static Character Fighter(string name, int health, bool member)
        {
            // Kind 0, level 24: base health 99 as a member; a flat bonus brings it to 100.
            Character fighter = CharacterSupport.NewCharacter(name, CharacterSupport.NewClass(0), 24, true);
            fighter.innateSkill.maxHealthBonusBase = 1;
            fighter.isPartyMember = member;
            if (!member)
            {
                fighter.isPartyMember = true;
                int bonus = 100 - fighter.characterClass.GetBaseHealth(24, false, true);
                var buff = CharacterSupport.NewBuff("Fit", fighter);
                buff.maxHealth = bonus;
                fighter.buffs.Add(buff);
                fighter.isPartyMember = false;
            }
            fighter.health = health;
            return fighter;
        }

        public static string DamageSteps()
        {
            var m = new Mismatches();
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { GameConstants.CombatTextTable, new Dictionary<string, string> { { "resist0", "Resist0" }, { "resist1", "Resist1" }, { "resist2", "Resist2" }, { "resist3", "Resist3" }, { "weak", "Weak" } } },
            };
            // Damage, type, resistance, guard, expected health change, expected texts.
            object[][] table =
            {
                new object[] { 5, 2, 0.5f, true, -1, "Resist2 | -1" },
                new object[] { 3, 0, 0f, true, -2, "-2" },
                new object[] { 7, 1, 1.5f, false, 4, "Resist1 | --4" },
                new object[] { 0, 0, 0f, false, 0, "0" },
                new object[] { -3, 1, 0f, false, 0, "0" },
                new object[] { 4, 3, -0.5f, false, -6, "Weak RGBA(0.000, 1.000, 0.000, 1.000) | -6" },
                new object[] { 4, 9, 0.25f, false, -3, "Resist0 | -3" },
                // 50 × (1 − 0.33f) is 33.5 over double (even: 34); stepwise in single precision 33.
                new object[] { 50, 0, 0.33f, false, -34, "Resist0 | -34" },
            };
            foreach (object[] row in table)
            {
                Character target = Fighter("Target", 50, true);
                int type = (int)row[1];
                target.resistances[type >= 0 && type < 4 ? type : 0] = (float)row[2];
                target.guardTurns = (bool)row[3] ? 1 : 0;
                Texts();
                target.TakeDamage((int)row[0], type);
                string name = "damage " + row[0] + " type " + type + " resistance " + row[2] + ((bool)row[3] ? " guarding" : "");
                m.Expect(name, (int)row[4], target.health - 50);
                string texts = Texts();
                m.Expect(name + " texts", (string)row[5], texts);
                Object.DestroyImmediate(target.gameObject);
            }

            Character weak = Fighter("Weak", 50, true);
            weak.resistances[3] = -0.5f;
            weak.TakeDamage(4, 3);
            m.Expect("a weakness spawns the critical effect", 1, weak.GetComponentsInChildren<MarkerBehaviour>(true).Length);

            // A figure's texts stand above it and move in its own height: a picture 16 high on a
            // root of scale 3 is 48 world units tall, so a unit is 96 and the damage shows at 48.
            Character figure = Fighter("Figure", 50, true);
            figure.transform.position = new Vector3(10f, 20f, 0f);
            figure.transform.localScale = new Vector3(3f, 3f, 3f);
            var picture = new GameObject(GameConstants.PictureChildName);
            picture.transform.parent = figure.transform;
            picture.transform.localPosition = new Vector3(0f, 8f, 0f);
            picture.transform.localScale = new Vector3(16f, 16f, 1f);
            Texts();
            figure.TakeDamage(4, 0);
            List<string> shown = NeighbourFakes.FloatingTexts(true);
            m.Expect("the damage text at the figure's head", "-4 @(10.0, 68.0, -1.0)", shown.Count > 0 ? shown[0] : "");
            FadeAndDestroy fade = shown.Count > 0 ? NeighbourFakes.LastFloatingText() : null;
            m.Expect("its motion in figure units", "(0.0, 67.2, 0.0)", fade != null ? fade.motion.ToString() : "");
            Texts();

            Character sleeper = Fighter("Sleeper", 50, true);
            sleeper.SetSleepTurns(2);
            sleeper.TakeDamage(1, 0);
            m.Expect("damage wakes", "0 True", sleeper.sleepTurns + " " + (sleeper.sleepMarker == null));

            Character enemy = Fighter("Enemy", 3, false);
            enemy.TakeDamage(5, 0);
            m.Expect("an enemy's hit kicks along x", "kick/position duration=0.3 easing=Kick x=0.2", TweenRecords.Describe(enemy.gameObject));
            m.Expect("the enemy falls at once", "0 True", enemy.health + " " + enemy.dead);
            m.Expect("its death sound", GameConstants.DefaultDeathSound, string.Join("|", NeighbourFakes.sounds.lines.ToArray()));
            Character member = Fighter("Member", 30, true);
            NeighbourFakes.ClearChat();
            member.TakeDamage(11, 0);
            m.Expect("no tween for a member", 0, TweenEngine.CountTweens(member.gameObject));
            m.ExpectTrue("a low member may speak", NeighbourFakes.ChatLines().Count <= 1);
            LanguageTables.tables = null;
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string HealsAndEnergy()
        {
            var m = new Mismatches();
            Character hero = Fighter("Hero", 90, true);
            Texts();
            hero.Heal(30);
            m.Expect("heal 30 of 100 from 90", 100, hero.health);
            m.Expect("its text", "+30 RGBA(0.200, 0.800, 0.200, 1.000)", Texts());
            hero.Heal(5);
            m.Expect("at full nothing shows", "", Texts());
            hero.health = 50;
            hero.Heal(0);
            m.Expect("0 shows nothing", "", Texts());
            hero.HealPercent(0.001f);
            m.Expect("a tiny percentage still heals 1", 51, hero.health);
            m.Expect("its text is the formatted 0.1", "+0 RGBA(0.200, 0.800, 0.200, 1.000)", Texts());
            hero.HealPercent(0.125f);
            m.Expect("12.5 rounds to even", 63, hero.health);
            Texts();

            int maxEnergy = hero.GetMaxEnergy();
            hero.energy = 0;
            hero.RestoreEnergy(10);
            m.Expect("energy", 10, hero.energy);
            m.ExpectTrue("energy text in the energy colour", Texts().EndsWith("RGBA(0.400, 0.400, 0.900, 1.000)"));
            hero.SpendEnergy(25);
            m.Expect("spent down to 0", 0, hero.energy);
            hero.RestoreEnergyPercent(0.5f);
            m.Expect("half the maximum", Mathf.RoundToInt(maxEnergy * 0.5f), hero.energy);
            hero.dead = true;
            hero.health = 10;
            hero.RestorePercent(1f);
            m.Expect("the dead restore nothing", 10, hero.health);
            hero.dead = false;
            hero.RestorePercent(1f);
            m.Expect("both full", hero.GetMaxHealth() + " " + maxEnergy, hero.health + " " + hero.energy);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string AttackRolls()
        {
            var m = new Mismatches();
            // Kind 1, level 9, a member: base attack 10.
            Character attacker = CharacterSupport.NewCharacter("Attacker", CharacterSupport.NewClass(1), 9, true);
            attacker.characterClass.baseCritChance = 0f;
            m.Expect("attack 10", 10, attacker.GetAttack());
            var normal = new HashSet<int>();
            var critical = new HashSet<int>();
            Random.seed = 7;
            for (int i = 0; i < 60; ++i)
            {
                Character target = Fighter("Target", 100, true);
                attacker.Attack(target, 0f, "", 0);
                normal.Add(100 - target.health);
                Character sleeper = Fighter("Sleeper", 100, true);
                sleeper.SetSleepTurns(3);
                attacker.Attack(sleeper, 0f, "", 0);
                critical.Add(100 - sleeper.health);
                m.ExpectTrue("a sleeping target is woken", sleeper.sleepTurns == 0);
                m.ExpectTrue("and shows the critical effect", sleeper.transform.Find(GameConstants.CriticalEffectName + "(Clone)") != null);
                Object.DestroyImmediate(target.gameObject);
                Object.DestroyImmediate(sleeper.gameObject);
            }
            m.Expect("normal hits", "9 10 11", Sorted(normal));
            m.Expect("critical hits on sleepers", "19 20 21", Sorted(critical));

            // Spread 0 fixes the roll: a 50 % bonus, life and energy steal rounded up.
            attacker.damageSpread = 0f;
            attacker.innateSkill.lifeStealBonusBase = 0.25f;
            attacker.innateSkill.energyStealBonusBase = 0.1f;
            attacker.health = 1;
            attacker.energy = 0;
            Character struck = Fighter("Struck", 100, true);
            attacker.Attack(struck, 0.5f, "Glow", 0);
            m.Expect("10 × 1.5", 85, struck.health);
            m.Expect("life steal ceil(3.75)", 5, attacker.health);
            m.Expect("energy steal ceil(1.5)", 2, attacker.energy);
            m.Expect("the hit effect", true, struck.transform.Find("Glow(Clone)") != null);
            attacker.Attack(struck, -5f, "", 0);
            m.Expect("at least 1", 84, struck.health);
            attacker.Attack(null, 0f, "", 0);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static string Sorted(HashSet<int> values)
        {
            var list = new List<int>(values);
            list.Sort();
            return string.Join(" ", list.ConvertAll(n => n.ToString()).ToArray());
        }

        // ---- Turns, stepped by the test ----

        private static RecordingCharacter Recording(string name, bool member)
        {
            RecordingCharacter character = CharacterSupport.New<RecordingCharacter>(name);
            character.characterClass = CharacterSupport.NewClass(0);
            character.level = 24;
            character.isPartyMember = member;
            if (member)
            {
                character.innateSkill = CharacterSupport.New<Skill>(name + "Innate");
                character.characterClass.defaultItemsA.Add(CharacterSupport.New<Item>(name + "A"));
                character.characterClass.defaultItemsB.Add(CharacterSupport.New<Item>(name + "B"));
                GameHub.instance.party[character.slot] = character;
            }
            character.health = 50;
            character.displayedHealth = 50;
            return character;
        }

        // A stunned member: upkeep and passives run, no action, all four counters count down; the
        // berserk extension keeps berserk where it was.
        public static string StartStunnedTurn()
        {
            RecordingCharacter stunned = Recording("Stunned", true);
            stunned.innateSkill.healBase = 3;
            stunned.characterClass.defaultItemsA[0].restoreHealth = 2;
            stunned.SetStunTurns(2);
            stunned.SetSleepTurns(0);
            stunned.SetGuardTurns(2);
            GameHub.instance.totals.berserkExtension = true;
            stunned.SetBerserkTurns(1);
            s_Subject = stunned;
            stunned.StartCoroutine(stunned.TakeTurn());
            return "";
        }

        public static string StunnedTurnEnded()
        {
            var m = new Mismatches();
            Character stunned = s_Subject;
            m.Expect("no action", "", string.Join("|", RecordingCharacter.actions.ToArray()));
            m.Expect("upkeep healed 2, the innate skill 3", 55, stunned.health);
            m.Expect("counters", "1 0 1 2", stunned.stunTurns + " " + stunned.sleepTurns + " " + stunned.guardTurns + " " + stunned.berserkTurns);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // A member killed by a buff in its upkeep: no action, no countdown.
        public static string StartDeathInUpkeep()
        {
            RecordingCharacter doomed = Recording("Doomed", true);
            Buff poison = CharacterSupport.NewBuff("Poison", doomed);
            poison.damagePerTurn = 80;
            poison.turnsLeft = 3;
            doomed.buffs.Add(poison);
            s_Poison = poison;
            doomed.SetBerserkTurns(2);
            s_Subject = doomed;
            RecordingCharacter able = Recording("Able", false);
            able.actionSeconds = 0.5f;
            able.SetGuardTurns(1);
            s_Other = able;
            doomed.StartCoroutine(doomed.TakeTurn());
            able.StartCoroutine(able.TakeTurn());
            return "";
        }

        public static string DeathInUpkeepChecked(string stage)
        {
            var m = new Mismatches();
            Character doomed = s_Subject, able = s_Other;
            m.Expect(stage + ": the doomed", "0 True 2 2", doomed.health + " " + doomed.dead + " " + s_Poison.turnsLeft + " " + doomed.berserkTurns);
            if (stage == "acting")
            {
                m.Expect("only the able one acts", "Able acts", string.Join("|", RecordingCharacter.actions.ToArray()));
                m.Expect("while acting", "True 1", able.acting + " " + able.guardTurns);
            }
            else
            {
                m.Expect("the action ended", "Able acts|Able done", string.Join("|", RecordingCharacter.actions.ToArray()));
                m.Expect("then the countdown", "False 0", able.acting + " " + able.guardTurns);
                CharacterSupport.CleanUp();
            }
            return m.ToString();
        }

        // The hit flash: widgets red for 0.1 s except those marked; the death blink: 1.35 s, then
        // the widgets off and the slot widget hidden.
        public static string StartFlashAndDeath()
        {
            Character hero = Fighter("Hero", 50, true);
            hero.slot = 1;
            GameHub.instance.party[1] = hero;
            UIWidget bar = CharacterSupport.New<UISprite>("Bar");
            bar.color = Color.blue;
            bar.transform.parent = hero.transform;
            UIWidget kept = CharacterSupport.New<UISprite>("Icon" + GameConstants.FlashSkipMarker);
            kept.transform.parent = hero.transform;
            GameHub.instance.slotWidgets[1] = new GameObject("Slot1");
            var buff = CharacterSupport.NewBuff("Shield", hero);
            hero.buffs.Add(buff);
            // As a panel leaves a widget it has drawn: the flash must mark it changed to be redrawn.
            Settle(bar);
            hero.TakeDamage(50, 0);
            // The bar is one step from empty: the next frame starts the death.
            hero.displayedHealth = 1;
            s_Subject = hero;
            return "";
        }

        // Clears the widget's change marks, as its panel's fill does.
        private static void Settle(UIWidget widget)
        {
            const BindingFlags flags = BindingFlags.NonPublic | BindingFlags.Instance;
            typeof(UIWidget).GetField("m_Changed", flags).SetValue(widget, false);
            typeof(UIWidget).GetField("colourChanged", flags).SetValue(widget, false);
        }

        public static string FlashAndDeathAt(string stage)
        {
            var m = new Mismatches();
            Character hero = s_Subject;
            UIWidget bar = hero.transform.Find("Bar").GetComponent<UIWidget>();
            UIWidget kept = hero.transform.Find("Icon" + GameConstants.FlashSkipMarker).GetComponent<UIWidget>();
            GameObject slotWidget = GameHub.instance.slotWidgets[1];
            switch (stage)
            {
                case "hit":
                    m.Expect("red", Color.red.ToString(), bar.color.ToString());
                    m.Expect("the red marked for the panel", true, bar.IsChanged);
                    Settle(bar);
                    m.Expect("the marked widget keeps its colour", Color.white.ToString(), kept.color.ToString());
                    m.Expect("dead at once", true, hero.dead);
                    break;
                case "flashed":
                    m.Expect("the colour back", Color.blue.ToString(), bar.color.ToString());
                    m.Expect("the colour back marked for the panel", true, bar.IsChanged);
                    break;
                case "blinking":
                    m.Expect("the buff removed", 0, hero.buffs.Count);
                    m.Expect("the slot widget still shown", true, slotWidget.activeSelf);
                    break;
                case "blinked":
                    m.Expect("widgets off", "False False", bar.enabled + " " + kept.enabled);
                    m.Expect("the slot widget hidden", false, slotWidget.activeSelf);
                    Object.DestroyImmediate(slotWidget);
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}

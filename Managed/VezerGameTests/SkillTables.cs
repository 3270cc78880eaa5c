using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text.RegularExpressions;
using VezerEngine;

namespace VezerGameTests
{
    // Skills: the growth by level, the order of area hits, weapon attack counts and the buff of a
    // skill without buff turns.
    public static class SkillTables
    {
        private static readonly List<Skill> s_Weapons = new List<Skill>();

        private static string R(float value)
        {
            return value.ToString("R", CultureInfo.InvariantCulture);
        }

        private static void RunToEnd(IEnumerator routine)
        {
            while (routine.MoveNext())
            {
            }
        }

        public static string ScaleByLevel()
        {
            var m = new Mismatches();
            // growth, effective level, tiers, total (every level from 11 on adds 0.75 of the growth); growth 0.1 at 15 differs in the last place
            // when the sum is taken in single precision.
            object[][] cases = {
                new object[] { 2f, 1, true, "0" }, new object[] { 2f, 10, true, "18" },
                new object[] { 2f, 11, true, "19.5" }, new object[] { 2f, 20, true, "33" },
                new object[] { 2f, 20, false, "38" }, new object[] { 2f, 0, true, "0" },
                new object[] { 0.1f, 15, true, "1.275" },
            };
            Skill skill = CharacterSupport.New<Skill>("Scaled");
            foreach (object[] c in cases)
            {
                skill.level = (int)c[1];
                skill.diminishingReturns = (bool)c[2];
                m.Expect(c[0] + " at " + c[1] + (skill.diminishingReturns ? "" : " flat"), c[3], R(skill.ScaleByLevel((float)c[0])));
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static Character Placed(string name, int slot, bool member, float y)
        {
            Character fighter = CharacterSupport.NewCharacter(name, CharacterSupport.NewClass(0), 5, member);
            fighter.slot = slot;
            fighter.transform.position = new Vector3(slot, y, 0f);
            fighter.health = 1;
            (member ? GameHub.instance.party : GameHub.instance.opponents)[slot] = fighter;
            return fighter;
        }

        private static Skill Healing(string name, Character owner, Character target, int radius)
        {
            Skill skill = CharacterSupport.New<Skill>(name);
            skill.owner = owner;
            skill.healBase = 3;
            skill.areaRadiusBase = radius;
            owner.currentTarget = target;
            return skill;
        }

        // Heals on party slots 0 to 3 (target 1, radius 2) and on enemy slots 0 to 2 (target 0,
        // radius 1); a dead member in slot 3 would be skipped, so slot 3 lives.
        public static string StartAreaHits()
        {
            Character caster = Placed("Caster", 4, true, 9f);
            for (int slot = 0; slot < 4; ++slot)
                Placed("Member" + slot, slot, true, 0f);
            for (int slot = 0; slot < 3; ++slot)
                Placed("Enemy" + slot, slot, false, 5f);
            Skill party = Healing("PartyHeal", caster, GameHub.instance.party[1], 2);
            party.StartCoroutine(party.Cast());
            Character monster = CharacterSupport.NewCharacter("Shaman", CharacterSupport.NewClass(0), 5, false);
            Skill enemies = Healing("EnemyHeal", monster, GameHub.instance.opponents[0], 1);
            enemies.StartCoroutine(enemies.Cast());
            return "";
        }

        private static string SlotsAt(string y)
        {
            var slots = new List<string>();
            foreach (string line in NeighbourFakes.FloatingTexts(true))
            {
                Match match = Regex.Match(line, @"@\((-?[\d.]+), (-?[\d.]+),");
                if (match.Success && match.Groups[2].Value.StartsWith(y))
                    slots.Add(((int)float.Parse(match.Groups[1].Value, CultureInfo.InvariantCulture)).ToString());
            }
            return string.Join(" ", slots.ToArray());
        }

        public static string AreaHitsOrdered()
        {
            var m = new Mismatches();
            m.Expect("party, radius 2 from slot 1", "1 0 2 3", SlotsAt("0.2"));
            m.Expect("enemies, radius 1 from slot 0", "0 2 1", SlotsAt("5.2"));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // Follow-ups that come back to a skill cast before in the chain: the skill itself, and two
        // skills that name each other (each is cast once more as a copy, then the chain ends).
        public static string StartFollowUpCycles()
        {
            Skill itself = CharacterSupport.New<Skill>("Itself");
            itself.followUpSkill = itself.gameObject;
            Skill first = CharacterSupport.New<Skill>("First");
            Skill second = CharacterSupport.New<Skill>("Second");
            first.followUpSkill = second.gameObject;
            second.followUpSkill = first.gameObject;
            itself.StartCoroutine(itself.Cast());
            first.StartCoroutine(first.Cast());
            return "";
        }

        public static string FollowUpCyclesEnded()
        {
            var m = new Mismatches();
            var copies = new List<string>();
            foreach (Object found in Object.FindObjectsOfType(typeof(Skill)))
                if (found.name.EndsWith("(Clone)"))
                    copies.Add(found.name);
            copies.Sort();
            m.Expect("the copies cast", "First(Clone) Second(Clone)", string.Join(" ", copies.ToArray()));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // Weapon skills of 0 and 2 extra attacks, each attack announced by the skill's sound.
        public static string StartWeaponAttacks()
        {
            s_Weapons.Clear();
            for (int extra = 0; extra <= 2; extra += 2)
            {
                Character attacker = Placed("Attacker" + extra, extra, true, 0f);
                Character target = Placed("Target" + extra, extra, false, 3f);
                target.health = 1000;
                Skill skill = CharacterSupport.New<Skill>("Strike" + extra);
                skill.owner = attacker;
                skill.usesWeaponAttack = true;
                skill.extraAttacksBase = extra;
                skill.soundName = "swing" + extra;
                attacker.currentTarget = target;
                skill.StartCoroutine(skill.Cast());
                s_Weapons.Add(skill);
            }
            return "";
        }

        public static string WeaponAttacksCounted()
        {
            var m = new Mismatches();
            foreach (Skill skill in s_Weapons)
                m.Expect(skill.name + " attacks", 1 + skill.extraAttacksBase, NeighbourFakes.sounds.lines.FindAll(s => s == skill.soundName).Count);
            foreach (Skill skill in s_Weapons)
                m.Expect(skill.name + ": its turnless buff left the owner", 0, skill.owner.buffs.Count);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // A skill without buff turns: the buff's health bonus heals when it attaches, and the removal
        // at the end of the hit clamps health to the maximum without it.
        public static string TurnlessBuffComesAndGoes()
        {
            var m = new Mismatches();
            Character target = CharacterSupport.NewCharacter("Target", CharacterSupport.NewClass(0), 5, true);
            int max = target.GetMaxHealth();
            target.health = max - 5;
            Skill skill = CharacterSupport.New<Skill>("Ward");
            skill.owner = target;
            skill.maxHealthBonusBase = 20;
            RunToEnd(skill.HitRoutine(target, false, false));
            m.Expect("buffs after the hit", 0, target.buffs.Count);
            m.Expect("health clamped to the maximum", max, target.health);
            m.Expect("buff object gone", 0, target.GetComponentsInChildren<Buff>().Length);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // With only bosses to turn into, the target keeps its looks and skills.
        public static string TransformationWithoutCandidates()
        {
            var m = new Mismatches();
            ContentRegistry registry = CharacterSupport.New<ContentRegistry>("Registry");
            MonsterCharacter boss = CharacterSupport.New<MonsterCharacter>("Boss");
            boss.isBoss = true;
            boss.spritePrefix = "boss";
            registry.monsters.Add(boss);
            Character target = CharacterSupport.NewCharacter("Target", CharacterSupport.NewClass(0), 5, false);
            target.spritePrefix = "target";
            Skill skill = CharacterSupport.New<Skill>("Polymorph");
            skill.Transform(target);
            m.Expect("sprite prefix", "target", target.spritePrefix);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // The description fills the placeholders of this skill and of its follow-up, then the cost line;
        // the level-up text at effective level 25 shows half the growth (the tier of 25 itself),
        // a half rounding to even. The cost line's and the damage range's words come from the
        // player's language.
        public static string DescriptionAndLevelUpTexts()
        {
            var m = new Mismatches();
            foreach (string[] language in new[] {
                         new[] { "Cost", "dmg", "\nCost: 5 EP", "82-100 dmg" },
                         new[] { "Kosten", "Schaden", "\nKosten: 5 EP", "82-100 Schaden" } })
            {
                LanguageTables.tables = new Dictionary<string, Dictionary<string, string>> {
                    { GameConstants.SkillsTable, new Dictionary<string, string> {
                        { "skilldesc_Fire", "Deals {damage}, {multiplier} {crit}; then {damage2}" },
                        { "skillup_Fire", "+{damage} dmg, {heal} heal, {damage2}" },
                        { "skilldesc_Rest", "Heals {heal}" },
                        { "skillCost", language[0] }, { "skillCostUnit", "EP" }, { "skillDamageUnit", language[1] } } } };
                Skill next = CharacterSupport.New<Skill>("Ember");
                next.damageBase = 3;
                next.damageGrowth = 1;
                Skill fire = CharacterSupport.New<Skill>("Fire(Clone)");
                fire.level = 25;
                fire.damageBase = 10;
                fire.damageGrowth = 4;
                fire.healGrowth = 3;
                fire.attackMultiplierBase = 0.5f;
                fire.critChanceBonusBase = 0.05f;
                fire.costBase = 5;
                fire.followUpSkill = next.gameObject;
                // Damage 10 + 36 + 15 + 30 = 91, spread 0.1; the follow-up at 25: 3 + 9 + 3.75 + 7.5, rounded to 23.
                m.Expect(language[0] + ": description", "Deals 82-100, +50% 5%; then 21-25" + language[2], fire.GetDescription());
                m.Expect(language[0] + ": damage range", language[3], fire.GetDamageText());
                m.Expect(language[0] + ": level-up text", "+2 dmg, 2 heal, 0", fire.GetLevelUpText());
                Skill rest = CharacterSupport.New<Skill>("Rest");
                rest.kind = Skill.PassiveKind;
                rest.healBase = 4;
                m.Expect(language[0] + ": a passive at level 0 is described at 1, without a cost", "Heals 4", rest.GetDescription());
                m.Expect(language[0] + ": level restored", 0, rest.level);
                LanguageTables.tables = null;
                CharacterSupport.CleanUp();
            }
            return m.ToString();
        }

        // A reviving hit brings the dead back at 1 health, counted at the party's level and with
        // its counters cleared; without revival a dead main target is passed over.
        public static string StartRevivalCasts()
        {
            Character caster = Placed("Priest", 4, true, 9f);
            Character fallen = Placed("Fallen", 0, true, 0f);
            Character skipped = Placed("Skipped", 1, true, 1f);
            foreach (Character dead in new[] { fallen, skipped })
            {
                dead.dead = true;
                dead.health = 0;
                dead.SetStunTurns(2);
            }
            Skill revive = CharacterSupport.New<Skill>("Revive");
            revive.owner = caster;
            revive.revivesTarget = true;
            revive.consumedAfterCast = true;
            caster.currentTarget = fallen;
            revive.StartCoroutine(revive.Cast());
            Character other = Placed("Other", 3, true, 3f);
            Skill plain = CharacterSupport.New<Skill>("Plain");
            plain.owner = other;
            plain.healBase = 5;
            other.currentTarget = skipped;
            plain.StartCoroutine(plain.Cast());
            return "";
        }

        public static string RevivalCastsEnded()
        {
            var m = new Mismatches();
            Character fallen = GameHub.instance.party[0];
            Character skipped = GameHub.instance.party[1];
            m.Expect("revived", "False 1 True 0", fallen.dead + " " + fallen.health + " " + fallen.usePartyLevel + " " + fallen.stunTurns);
            m.Expect("dead target of a plain skill", "True 0", skipped.dead + " " + skipped.health);
            m.Expect("the consumed skill is gone", null, GameObject.Find("Revive"));
            m.ExpectTrue("the plain skill stays", GameObject.Find("Plain") != null);
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

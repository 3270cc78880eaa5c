using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Monsters: the threat-weighted victim, the skill chance, their turns with and without a living
    // party, and the targets their skill kinds ask for.
    public static class MonsterTables
    {
        private static MonsterCharacter s_Monster;
        private static readonly HashSet<int> s_Picks = new HashSet<int>();

        private static Character Member(string name, int slot, int threat)
        {
            Character member = CharacterSupport.NewCharacter(name, CharacterSupport.NewClass(0), 5, true);
            member.slot = slot;
            member.health = 1000;
            member.innateSkill.threatBonusBase = threat - member.GetThreat();
            GameHub.instance.partyTable[slot] = member;
            return member;
        }

        private static MonsterCharacter Monster(string name, int slot)
        {
            MonsterCharacter monster = CharacterSupport.New<MonsterCharacter>(name);
            monster.characterClass = CharacterSupport.NewClass(0);
            monster.level = 4;
            monster.slot = slot;
            var picture = new GameObject(GameConstants.PictureChildName);
            picture.transform.parent = monster.transform;
            picture.AddComponent<UISprite>();
            picture.AddComponent<UIFlipbook>();
            picture.AddComponent<SpriteNameRecorder>();
            GameHub.instance.enemyTable[slot] = monster;
            return monster;
        }

        public static string SkillChance()
        {
            var m = new Mismatches();
            m.ExpectTrue("one turn: above 0.79", MonsterCharacter.SkillRollThreshold(1) > 0.79);
            m.ExpectTrue("four turns: above 0", MonsterCharacter.SkillRollThreshold(4) > 0.0);
            m.ExpectTrue("five turns: below 0 although 1 - 5 x 0.2f is 0 in single precision", MonsterCharacter.SkillRollThreshold(5) < 0.0);
            return m.ToString();
        }

        public static string StartThreatPicks()
        {
            s_Picks.Clear();
            Member("Light", 0, 1);
            Member("Heavy", 2, 3);
            s_Monster = Monster("Picker", 0);
            return "";
        }

        // Called once a second of level time: the pick is the first draw after the reseed from the
        // whole seconds; pick 0 falls on the threat-1 member, 1 to 3 on the threat-3 one.
        public static string ThreatPickThisSecond()
        {
            var m = new Mismatches();
            Random.seed = (int)Time.timeSinceLevelLoad;
            int pick = Random.Range(0, 4);
            s_Picks.Add(pick);
            m.Expect("pick " + pick, pick == 0 ? 0 : 2, s_Monster.ChooseTarget());
            return m.ToString();
        }

        public static string ThreatPicksSeen()
        {
            var m = new Mismatches();
            m.ExpectTrue("pick 0 seen", s_Picks.Contains(0));
            m.ExpectTrue("a pick above 0 seen", s_Picks.Count > 1);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string HiddenMembers()
        {
            var m = new Mismatches();
            Character visible = Member("Visible", 0, 1);
            Character hiding = Member("Hiding", 3, 5);
            hiding.hidden = true;
            MonsterCharacter monster = Monster("Seeker", 0);
            for (int i = 0; i < 5; ++i)
                m.Expect("the visible one", 0, monster.ChooseTarget());
            visible.dead = true;
            m.Expect("only the hidden one lives: slot 0", 0, monster.ChooseTarget());
            m.Expect("without skipping the hidden", 3, monster.ChooseTarget(false));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // A monster without skills takes a whole turn: one basic attack on the only member.
        public static string StartTurnWithoutSkills(string alive)
        {
            bool partyAlive = alive == "true";
            Character member = Member("Victim", 1, 2);
            member.dead = !partyAlive;
            s_Monster = Monster("Brute", 0);
            s_Monster.StartCoroutine(s_Monster.TakeTurn());
            return "";
        }

        public static string TurnEnded(string alive)
        {
            bool partyAlive = alive == "true";
            var m = new Mismatches();
            m.Expect("acting", false, s_Monster.acting);
            m.Expect("turns without a skill since set-up", 1, s_Monster.turnsWithoutSkill);
            m.Expect("attack sounds", partyAlive ? 1 : 0, NeighbourFakes.sounds.lines.FindAll(s => s == GameConstants.AttackSound).Count);
            m.Expect("sprite names", partyAlive ? "_attack _idle0" : "", string.Join(" ", s_Monster.sprite.GetComponent<SpriteNameRecorder>().names.ToArray()));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // Kind 1 goes to the enemy with the lowest shown health, kind 2 to the monster itself.
        public static string SkillTargetsByKind()
        {
            var m = new Mismatches();
            Member("Hero", 0, 1);
            MonsterCharacter monster = Monster("Caster", 0);
            monster.displayedHealth = 30;
            MonsterCharacter weak = Monster("Weak", 1);
            weak.displayedHealth = 10;
            MonsterCharacter strong = Monster("Strong", 2);
            strong.displayedHealth = 50;
            foreach (int kind in new[] { 1, 2 })
            {
                Skill skill = CharacterSupport.New<Skill>("Kind" + kind);
                skill.kind = kind;
                skill.owner = monster;
                monster.skills = new List<Skill> { skill };
                monster.StartCoroutine(monster.SkillRoutine());
                m.Expect("kind " + kind, kind == 1 ? "Weak" : "Caster", monster.currentTarget != null ? monster.currentTarget.name : null);
            }
            weak.displayedHealth = 40;
            monster.skills[0].kind = 1;
            monster.StartCoroutine(monster.SkillRoutine());
            m.Expect("kind 1, the monster the weakest", "Caster", monster.currentTarget.name);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // The slot walks: cyclic, skipping what does not qualify, -1 when nothing does; the row
        // neighbour: 5 3 1 0 2 4 6, -1 past the ends.
        public static string SlotWalks()
        {
            var m = new Mismatches();
            m.Expect("party, empty table", -1, GameUtil.NextPartySlot(0, true));
            m.Expect("enemies, empty table", -1, GameUtil.NextEnemySlot(-1, true));
            Member("Only", 3, 1);
            m.Expect("party forward from 4 wraps to 3", 3, GameUtil.NextPartySlot(4, true));
            m.Expect("party backward from 0", 3, GameUtil.NextPartySlot(0, false));
            MonsterCharacter hidden = Monster("Hidden", 2);
            hidden.hidden = true;
            MonsterCharacter dead = Monster("Dead", 4);
            dead.dead = true;
            m.Expect("enemies, none living and visible", -1, GameUtil.NextEnemySlot(-1, true));
            Monster("Ready", 6);
            m.Expect("enemies from -1", 6, GameUtil.NextEnemySlot(-1, true));
            m.Expect("enemies backward from 0 wraps", 6, GameUtil.NextEnemySlot(0, false));
            int[][] row = { new[] { 0, 2, 1 }, new[] { 5, 3, -1 }, new[] { 6, -1, 4 }, new[] { 3, 1, 5 }, new[] { 7, -1, -1 } };
            foreach (int[] c in row)
                m.Expect("beside " + c[0], c[1] + " " + c[2], GameUtil.EnemyRowNeighbour(c[0], true) + " " + GameUtil.EnemyRowNeighbour(c[0], false));
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

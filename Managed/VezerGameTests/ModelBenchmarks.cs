using System.Collections.Generic;
using System.Reflection;
using VezerEngine;

namespace VezerGameTests
{
    // A behaviour whose per-frame step does nothing: the battle round's floor is as many of these
    // as the round has behaviours the Update pass calls.
    public class EmptyUpdate : MonoBehaviour
    {
        private void Update() {}
    }

    // The managed halves of the game model's benchmarks: GetAttack of a fully loaded party member
    // against a loop over the same values in plain arrays, and a battle of five berserk heroes
    // against seven monsters, none of whom can fall, whose rounds the benchmark counts.
    public static class ModelBenchmarks
    {
        private static Character s_Member;
        private static int s_Base;
        private static int[] s_BuffValues;
        private static int[] s_SkillValues;
        private static int[] s_ItemValues;
        private static int s_HubValue;
        private static int s_HealthBase;
        private static int[] s_HealthValues;
        private static float[] s_HealthPercents;

        // "" when the member's attack equals the plain sum.
        public static string PrepareLoadedMember()
        {
            if (GameHub.instance == null)
                NeighbourFakes.NewHub();
            CharacterClass characterClass = CharacterSupport.NewClass(0);
            s_Member = CharacterSupport.NewCharacter("Loaded", characterClass, 20, true);
            s_Member.innateSkill.attackBonusBase = 2;
            var buffs = new List<int>();
            for (int i = 0; i < 4; ++i)
            {
                Buff buff = CharacterSupport.NewBuff("Buff" + i, s_Member);
                buff.attack = i + 1;
                buff.maxHealth = 2 * i + 1;
                buff.maxHealthPercent = 0.05f * i;
                buff.turnsLeft = 1000;
                s_Member.buffs.Add(buff);
                buffs.Add(buff.attack);
            }
            var skills = new List<int> { s_Member.innateSkill.GetAttackBonus() };
            for (int i = 0; i < 3; ++i)
            {
                Skill skill = CharacterSupport.New<Skill>("Passive" + i);
                skill.kind = Skill.PassiveKind;
                skill.level = 3 + i;
                skill.owner = s_Member;
                skill.attackBonusBase = 1 + i;
                skill.attackBonusGrowth = 0.5f;
                skill.maxHealthBonusBase = 3 + i;
                skill.maxHealthPercentBonusGrowth = 0.25f;
                s_Member.skills.Add(skill);
                skills.Add(skill.GetAttackBonus());
            }
            var items = new List<int>();
            ItemModifier sharp = CharacterSupport.New<ItemModifier>("Sharp");
            sharp.attack = 0.5f;
            characterClass.defaultItemsA[0].attack = 3;
            characterClass.defaultItemsB[0].attack = 1;
            items.Add(characterClass.defaultItemsA[0].GetAttack());
            items.Add(characterClass.defaultItemsB[0].GetAttack());
            for (int i = 0; i < Character.EquipmentSlots; ++i)
            {
                Item item = CharacterSupport.New<Item>("Worn" + i);
                item.attack = 2 + i;
                item.level = 4;
                item.maxHealth = 5 + i;
                item.maxHealthPercent = 0.02f * i;
                item.prefix = sharp;
                s_Member.equipment[i] = item;
                items.Add(item.GetAttack());
            }
            GameHub.instance.totals.attackModifier = 2;
            GameHub.instance.totals.maxHealthModifier = 4;
            GameHub.instance.totals.maxHealthPercentModifier = 0.1f;
            s_HubValue = 2;
            s_Base = characterClass.GetBaseAttack(s_Member.GetLevel(), false, false);
            s_BuffValues = buffs.ToArray();
            s_SkillValues = skills.ToArray();
            s_ItemValues = items.ToArray();
            // Maximum health: the sums of its flat and its percent bonuses, in the order the sums
            // take their sources.
            var health = new List<int>();
            var percents = new List<float>();
            foreach (Buff buff in s_Member.buffs)
            {
                health.Add(buff.maxHealth);
                percents.Add(buff.maxHealthPercent);
            }
            var healthSkills = new List<Skill> { s_Member.innateSkill };
            healthSkills.AddRange(s_Member.skills);
            foreach (Skill skill in healthSkills)
            {
                health.Add(skill.GetMaxHealthBonus());
                percents.Add(skill.GetMaxHealthPercentBonus());
            }
            var healthItems = new List<Item> { characterClass.defaultItemsA[0], characterClass.defaultItemsB[0] };
            healthItems.AddRange(s_Member.equipment);
            foreach (Item item in healthItems)
            {
                health.Add(item.GetMaxHealth());
                percents.Add(item.maxHealthPercent);
            }
            health.Add(GameHub.instance.totals.maxHealthModifier);
            percents.Add(GameHub.instance.totals.maxHealthPercentModifier);
            s_HealthBase = characterClass.GetBaseHealth(s_Member.GetLevel(), false, false);
            s_HealthValues = health.ToArray();
            s_HealthPercents = percents.ToArray();
            int plain = PlainAttack(1);
            int read = s_Member.GetAttack();
            if (plain != read)
                return "the plain sum " + plain + " differs from GetAttack " + read;
            plain = PlainMaxHealth(1);
            read = s_Member.GetMaxHealth();
            return plain == read ? "" : "the plain sums " + plain + " differ from GetMaxHealth " + read;
        }

        public static int GetAttack(int times)
        {
            int total = 0;
            for (int i = 0; i < times; ++i)
                total += s_Member.GetAttack();
            return total;
        }

        public static int PlainAttack(int times)
        {
            int total = 0;
            for (int n = 0; n < times; ++n)
            {
                int sum = s_Base;
                foreach (int value in s_BuffValues)
                    sum += value;
                foreach (int value in s_SkillValues)
                    sum += value;
                foreach (int value in s_ItemValues)
                    sum += value;
                total += Mathf.Max(1, sum + s_HubValue);
            }
            return total;
        }

        public static int GetMaxHealth(int times)
        {
            int total = 0;
            for (int i = 0; i < times; ++i)
                total += s_Member.GetMaxHealth();
            return total;
        }

        // The flat bonuses summed, the percent ones narrowed at each step, as the sums do.
        public static int PlainMaxHealth(int times)
        {
            int total = 0;
            for (int n = 0; n < times; ++n)
            {
                int sum = s_HealthBase;
                foreach (int value in s_HealthValues)
                    sum += value;
                float percent = 0f;
                foreach (float value in s_HealthPercents)
                    percent = (float)(percent + (double)value);
                total += Mathf.RoundToInt((float)((double)(float)sum * (1.0 + (double)percent)));
            }
            return total;
        }

        // ---- A battle round ----

        private static Buff Sturdy(Character owner)
        {
            Buff buff = CharacterSupport.NewBuff("Sturdy" + owner.name, owner);
            buff.maxHealth = 1000000;
            buff.turnsLeft = int.MaxValue;
            owner.buffs.Add(buff);
            return buff;
        }

        public static string PrepareBattle()
        {
            // The hub and the controllers, when no earlier benchmark made them.
            if (GameHub.instance == null)
                NeighbourFakes.NewHub();
            if (FightController.instance == null || PanelController.instance == null)
                NeighbourFakes.NewControllers();
            GameHub hub = GameHub.instance;
            HeroCharacter first = null;
            for (int slot = 0; slot < 5; ++slot)
            {
                HeroCharacter hero = HeroTables.Hero("Hero" + slot, slot, 10);
                Sturdy(hero);
                hero.health = hero.GetMaxHealth();
                if (first == null)
                    first = hero;
            }
            // An active goodie lets all seven into the fight.
            Goodie seven = CharacterSupport.New<Goodie>("Seven");
            seven.active = true;
            seven.partyFlag = true;
            hub.goodies = new List<Goodie> { seven };
            FightController fights = FightController.instance;
            fights.ClearOpponents();
            for (int slot = 0; slot < 7; ++slot)
            {
                MonsterCharacter monster = CharacterSupport.New<MonsterCharacter>("Monster" + slot);
                monster.characterClass = CharacterSupport.NewClass(2);
                monster.level = 5;
                var picture = new GameObject(GameConstants.PictureChildName);
                picture.transform.parent = monster.transform;
                picture.AddComponent<UISprite>();
                picture.AddComponent<UIFlipbook>();
                Sturdy(monster);
                monster.gameObject.SetActive(false);
                fights.AddOpponent(monster, slot);
            }
            s_Turns = 0;
            // The fight's start clears every member's fight states, berserk among them, and may run
            // the first fighter's turn at once; so the heroes turn berserk as the first turn starts,
            // as a spell cast in the fight would make them, and attack on their own from then on (the
            // fakes have no action menu to wait on).
            fights.turnStarting = fighter =>
            {
                if (s_Turns++ == 0)
                    foreach (Character member in hub.party.Values)
                        member.berserkTurns = int.MaxValue;
            };
            fights.StartFight();
            return hub.party.Count == 5 && hub.opponents.Count == 7 ? "" : "the fighters were not placed";
        }

        // The monsters the heroes have hurt: none when the heroes' turns pass without an attack.
        public static int HurtMonsters()
        {
            int count = 0;
            foreach (Character monster in GameHub.instance.opponents.Values)
                if (monster.health < monster.GetMaxHealth())
                    ++count;
            return count;
        }

        private static int s_Turns;

        // Rounds begun (cycles through the turn order): read every frame, so it only counts.
        public static int Rounds()
        {
            int fighters = FightController.instance.turnOrder.Count;
            return fighters > 0 ? (s_Turns + fighters - 1) / fighters : 0;
        }

        // Empties the records the fakes keep, so that they do not grow from round to round.
        public static int ClearRecords()
        {
            NeighbourFakes.ClearFloatingTexts();
            NeighbourFakes.sounds.lines.Clear();
            NeighbourFakes.ClearChat();
            return 0;
        }

        // The transforms below the fighters (effects and pictures); steady from round to round.
        public static int FighterDescendants()
        {
            int count = 0;
            foreach (Character c in GameHub.instance.party.Values)
                count += c.GetComponentsInChildren<Transform>(true).Length - 1;
            foreach (Character c in GameHub.instance.opponents.Values)
                count += c.GetComponentsInChildren<Transform>(true).Length - 1;
            return count;
        }

        // The behaviours the Update pass calls: enabled, on an active game object, of a class with
        // an Update of its own or from a base class.
        public static int UpdatedBehaviours()
        {
            int count = 0;
            foreach (Object found in Object.FindObjectsOfType(typeof(MonoBehaviour)))
            {
                var behaviour = (MonoBehaviour)found;
                if (behaviour.enabled && behaviour.gameObject.activeInHierarchy && HasUpdate(behaviour.GetType()))
                    ++count;
            }
            return count;
        }

        private static bool HasUpdate(System.Type type)
        {
            const BindingFlags declared = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
            for (; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                if (type.GetMethod("Update", declared, null, System.Type.EmptyTypes, null) != null)
                    return true;
            return false;
        }

        // As many behaviours with an empty Update, each on a game object of its own.
        public static string PrepareEmptyUpdates(int count)
        {
            for (int i = 0; i < count; ++i)
                new GameObject("Empty Update " + i).AddComponent<EmptyUpdate>();
            return UpdatedBehaviours() == count ? "" : "the empty behaviours are not all updated";
        }

        public static int LivingFighters()
        {
            return GameHub.instance.CountLivingPartyMembers() + GameHub.instance.CountLivingOpponents();
        }
    }
}

using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Equipment moves, buff replacement, the turn counters with their markers, the refill and the
    // spawned effects.
    public static class CharacterEquipmentTables
    {
        private static string Slots(Character character)
        {
            var names = new List<string>();
            foreach (Item item in character.equipment)
                names.Add(item == null ? "-" : item.name);
            return string.Join(" ", names.ToArray());
        }

        public static string EquipmentMovesKeepEveryItem()
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 1, true);
            hub.party[hero.slot] = hero;
            Item sword = CharacterSupport.New<Item>("Sword");
            Item axe = CharacterSupport.New<Item>("Axe");
            Item potion = CharacterSupport.New<Item>("Potion");
            potion.kind = Item.ConsumableKind;
            hub.AddItem(sword);
            hub.AddItem(axe);
            hub.AddItem(potion);
            store.values.Clear();

            hero.EquipItem(potion, 0);
            m.Expect("a consumable is not worn", "- - - -", Slots(hero));
            m.Expect("nor saved", "False False", store.HasKey(GameSaverKeys.SlotKey(0, GameSaverKeys.InventoryKey)) + " " + store.HasKey(GameSaverKeys.CharacterKey(0, hero.slot, "")));

            hero.EquipItem(sword, 0);
            m.Expect("worn", "Sword - - -", Slots(hero));
            m.Expect("taken from the inventory", 0, hub.GetItemCount(sword));
            m.Expect("inventory and party saved", "Axe:1:0:pre::suf:|Potion:1:0:pre::suf: Sword:0:pre::suf:",
                     store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.InventoryKey)) + " " + store.GetString(GameSaverKeys.EquipmentKey(0, hero.slot, 0)));

            hero.EquipItem(axe, 0);
            m.Expect("the axe replaces the sword", "Axe - - -", Slots(hero));
            m.Expect("the displaced sword is back in the inventory", 1, hub.GetItemCount(sword));
            m.Expect("the axe left it", 0, hub.GetItemCount(axe));

            hero.SwapItem(0, 3);
            m.Expect("swapped", "- - - Axe", Slots(hero));
            hero.UnequipItem(sword, 3);
            m.Expect("unequipped", "- - - -", Slots(hero));
            m.Expect("the slot's axe goes back, not the argument", "1 1", hub.GetItemCount(axe) + " " + hub.GetItemCount(sword));
            hero.UnequipItem(sword, 2);
            m.Expect("an empty slot returns nothing", "1 1", hub.GetItemCount(axe) + " " + hub.GetItemCount(sword));
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        public static string BuffsReplaceTheirNamesakeAndClampOnRemoval()
        {
            var m = new Mismatches();
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 5, true);
            m.Expect("base maximum", 23, hero.GetMaxHealth());
            Buff first = CharacterSupport.NewBuff(GameConstants.BuffPrefix + "Stone", hero);
            first.maxHealth = 10;
            first.effect = new GameObject("StoneEffect");
            Buff other = CharacterSupport.NewBuff(GameConstants.BuffPrefix + "Haste", hero);
            hero.AddBuff(first);
            hero.AddBuff(other);
            hero.health = hero.GetMaxHealth();
            m.Expect("at full health with the bonus", 33, hero.health);

            Buff second = CharacterSupport.NewBuff(GameConstants.BuffPrefix + "Stone", hero);
            second.maxHealth = 4;
            hero.AddBuff(second);
            m.Expect("the namesake left, the new one is last", "Buff_Haste Buff_Stone", string.Join(" ", hero.buffs.ConvertAll(b => b.name).ToArray()));
            m.Expect("replaced, not the new one", true, !hero.buffs.Contains(first) && hero.buffs[1] == second);
            m.Expect("clamped while the new one was not yet attached", 23, hero.health);
            s_OldEffect = first.effect;

            hero.health = 20;
            second.Remove();
            m.Expect("below the maximum keeps its health", 20, hero.health);
            m.Expect("left the list", 1, hero.buffs.Count);
            return m.ToString();
        }

        private static GameObject s_OldEffect;

        // A frame later: the replaced buff's effect is gone.
        public static string ReplacedBuffsEffectIsGone()
        {
            var m = new Mismatches();
            m.Expect("the old effect is destroyed", true, s_OldEffect == null);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static int Markers(Character character, string effect)
        {
            int count = 0;
            foreach (Transform child in character.transform)
                if (child.name == effect + "(Clone)")
                    ++count;
            return count;
        }

        public static string CountersAndMarkers()
        {
            var m = new Mismatches();
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 1, true);
            hero.SetStunTurns(2);
            hero.SetStunTurns(2);
            m.Expect("stun twice: one marker, counter 2", "1 2", Markers(hero, GameConstants.StunEffectName) + " " + hero.stunTurns);
            m.Expect("the marker stays: its timed removal is gone", true, hero.stunMarker.GetComponent<TimedRemoval>() == null);
            hero.SetStunTurns(0);
            m.Expect("stun 0 removes the marker", "0 True", hero.stunTurns + " " + (hero.stunMarker == null));
            hero.SetSleepTurns(3);
            m.Expect("sleep", "3 True", hero.sleepTurns + " " + (hero.sleepMarker != null));
            hero.SetSleepTurns(-1);
            m.Expect("sleep below 0 clears", "0 True", hero.sleepTurns + " " + (hero.sleepMarker == null));
            hero.sleepTurns = 4;
            hero.SetSleepTurns(0);
            m.Expect("without a marker nothing changes", 4, hero.sleepTurns);
            hero.sleepTurns = 0;

            Character boss = CharacterSupport.NewCharacter("Boss", CharacterSupport.NewClass(0), 1, false);
            boss.isBoss = true;
            boss.stunTurns = 1;
            boss.SetStunTurns(3);
            boss.SetSleepTurns(3);
            m.Expect("a boss only shows the immune texts", "1 0 2", boss.stunTurns + " " + boss.sleepTurns + " " + NeighbourFakes.FloatingTexts().Count);
            m.Expect("no markers on a boss", true, boss.stunMarker == null && boss.sleepMarker == null);

            // Guard and berserk, with and without the hub's berserk extension.
            object[][] table =
            {
                new object[] { "guard 3", 3, false, false, 3 },
                new object[] { "guard -2", -2, false, false, 0 },
                new object[] { "berserk 2", 2, true, false, 2 },
                new object[] { "berserk 2 extended", 2, true, true, 3 },
                new object[] { "berserk 0 extended", 0, true, true, 1 },
                new object[] { "berserk -1 extended", -1, true, true, 0 },
                new object[] { "berserk -3", -3, true, false, 0 },
            };
            foreach (object[] row in table)
            {
                GameHub.instance.totals.berserkExtension = (bool)row[3];
                if ((bool)row[2])
                {
                    hero.SetBerserkTurns((int)row[1]);
                    m.Expect((string)row[0], (int)row[4], hero.berserkTurns);
                }
                else
                {
                    hero.SetGuardTurns((int)row[1]);
                    m.Expect((string)row[0], (int)row[4], hero.guardTurns);
                }
            }

            // The refill: pools full, counters cleared (berserk left at 1 by the extension),
            // widgets snapped.
            UISprite widget = CharacterSupport.New<UISprite>("Bar");
            widget.transform.parent = hero.transform;
            widget.transform.localScale = new Vector3(10.4f, 20.6f, 1f);
            hero.SetStunTurns(2);
            hero.SetGuardTurns(2);
            hero.health = 1;
            hero.energy = 0;
            GameHub.instance.totals.berserkExtension = true;
            hero.RestoreAll();
            m.Expect("refill", "7 2 0 0 0 1", hero.health + " " + hero.energy + " " + hero.stunTurns + " " + hero.sleepTurns + " " + hero.guardTurns + " " + hero.berserkTurns);
            m.Expect("no stun marker after the refill", true, hero.stunMarker == null);
            m.Expect("widget snapped to whole pixels", new Vector3(10f, 21f, 1f), widget.transform.localScale);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string EffectsArePlacedAndMirroredInTurn()
        {
            var m = new Mismatches();
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 1, true);
            hero.effectAnchor = new Vector3(1f, 2f, 0f);
            MarkerBehaviour settings = CharacterSupport.EffectPrefab("Spark").GetComponent<MarkerBehaviour>();
            settings.offset = new Vector3(3f, -1.5f, 0.3f);
            var angles = new List<string>();
            foreach (bool keep in new[] { false, false, true, true, false })
            {
                settings.keepOrientation = keep;
                GameObject effect = hero.SpawnEffect("Spark", false);
                angles.Add(effect.transform.localEulerAngles.y.ToString("0") + (hero.mirrorNextEffect ? "m" : ""));
                if (angles.Count == 1)
                {
                    m.Expect("under the character", true, effect.transform.parent == hero.transform);
                    m.Expect("anchor + a third of the offset", "(2.0, 1.5, 0.1)", effect.transform.localPosition.ToString());
                    m.Expect("keeps its timed removal", true, effect.GetComponent<TimedRemoval>() != null);
                }
            }
            m.Expect("plain, mirrored, plain, kept, mirrored; the flag flips every time", "0m 180 0m 0 0m", string.Join(" ", angles.ToArray()));

            using (var logs = new LogCapture())
            {
                m.Expect("a missing prefab gives nothing", true, hero.SpawnEffect("NoSuchEffect", true) == null);
                m.Expect("logged by the prefab loader and by the character", 2, logs.Count("error", "NoSuchEffect"));
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

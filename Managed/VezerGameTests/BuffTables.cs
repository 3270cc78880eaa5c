using System;
using VezerEngine;

namespace VezerGameTests
{
    // Buffs attached, ticked and removed; goodie amounts, kinds and expiry on a set clock.
    public static class BuffTables
    {
        public static string BuffsAttachTickAndLeave()
        {
            var m = new Mismatches();
            Character hero = CharacterSupport.NewCharacter("Hero", CharacterSupport.NewClass(0), 5, true);
            hero.health = 20;
            hero.energy = 0;
            Buff stone = CharacterSupport.NewBuff("Stone", hero);
            stone.maxHealth = 6;
            stone.maxEnergy = 2;
            var effect = new GameObject("StoneEffect");
            stone.Attach(hero, effect);
            m.Expect("attached", true, hero.buffs.Contains(stone) && stone.effect == effect && stone.owner == hero);
            m.Expect("its pool bonuses granted once", "26 2", hero.health + " " + hero.energy);

            // Turns left, then the pending damage, heal and energy after one tick and whether it left.
            object[][] table =
            {
                new object[] { 3, "7 4 1", false },
                new object[] { 1, "7 4 1", true },
                new object[] { 0, "7 4 1", true },
                new object[] { -2, "7 4 1", true },
            };
            foreach (object[] row in table)
            {
                Buff poison = CharacterSupport.NewBuff("Poison", hero);
                poison.turnsLeft = (int)row[0];
                poison.damagePerTurn = 5;
                poison.attackDamagePerTurn = 2;
                poison.healthPerTurn = 4;
                poison.energyPerTurn = 1;
                poison.tickSound = "tick";
                hero.AddBuff(poison);
                hero.pendingDamage = hero.pendingHeal = hero.pendingEnergy = 0;
                poison.Tick();
                m.Expect("turns " + row[0] + ": amounts", (string)row[1], hero.pendingDamage + " " + hero.pendingHeal + " " + hero.pendingEnergy);
                m.Expect("turns " + row[0] + ": removed", (bool)row[2], !hero.buffs.Contains(poison));
                hero.buffs.Remove(poison);
            }
            Buff drain = CharacterSupport.NewBuff("Drain", hero);
            drain.turnsLeft = 2;
            drain.damagePerTurn = -5;
            drain.healthPerTurn = -3;
            hero.AddBuff(drain);
            hero.pendingDamage = hero.pendingHeal = 0;
            drain.Tick();
            m.Expect("negative amounts are never applied", "0 0", hero.pendingDamage + " " + hero.pendingHeal);
            m.Expect("tick sounds", "tick tick tick tick", string.Join(" ", NeighbourFakes.sounds.lines.ToArray()));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string GoodiesLastTheirMinutes()
        {
            var m = new Mismatches();
            DateTime now = new DateTime(2026, 12, 17, 10, 0, 0, DateTimeKind.Local);
            Goodie.clock = () => now;
            Goodie goodie = CharacterSupport.New<Goodie>("Lucky");
            goodie.duration = 30;
            goodie.attack = 4;
            GameHub.instance.goodies.Add(goodie);
            GameHub.instance.totals.goodieMinutesTotal = 15;
            m.Expect("30 + 15 minutes", 45, goodie.GetAmount());
            goodie.Activate();
            m.Expect("active until, its bonus in the hub's totals", "True 10:45 4", goodie.active + " " + goodie.expiresAt.ToString("HH:mm") + " " + GameHub.instance.totals.attackModifier);
            now = now.AddMinutes(45);
            goodie.CheckExpiry();
            m.Expect("at the end still active", true, goodie.active);
            now = now.AddSeconds(1);
            goodie.CheckExpiry();
            m.Expect("past it expired, its bonus gone from the totals", "False 0", goodie.active + " " + GameHub.instance.totals.attackModifier);
            goodie.CheckExpiry();
            m.Expect("an inactive goodie is left alone", false, goodie.active);

            Goodie endless = CharacterSupport.New<Goodie>("Endless");
            endless.duration = -1;
            m.Expect("without end whatever the bonus", -1, endless.GetAmount());
            endless.Activate();
            now = now.AddYears(5);
            endless.CheckExpiry();
            m.Expect("never expires", true, endless.active);

            foreach (int type in new[] { -1, 0, 1, 2, 3, 13, 14 })
                m.Expect("kind value of " + type, type >= 3 && type <= 13, Goodie.GetKindValue((GoodieType)type));
            endless.goodieType = (GoodieType)14;
            m.Expect("no name outside the types", "", endless.GetGoodieTypeName());
            Goodie.clock = () => DateTime.Now;
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

namespace VezerGameTests
{
    public static class ProfileChanceTables
    {
        // Level, hub chance bonus, the member's worn bonus (null: no member there), expected.
        public static string ScaledChance()
        {
            var m = new Mismatches();
            object[][] table =
            {
                new object[] { 1, 0f, 0f, 0.35000002384185791 },
                new object[] { 4, 0.1f, 0.2f, 0.80000001192092896 },
                new object[] { 20, 0f, 0f, 1.0 },
                new object[] { 2, -0.9f, 0f, -0.49999997019767761 },
                new object[] { 3, 0.2f, null, 0.65000003576278687 },
                // Over double 0.3f + 0.1f + 0.07f narrows to 0.47000003; stepwise in single
                // precision it is 0.47.
                new object[] { 0, 0.1f, 0.07f, 0.4700000286102295 },
            };
            foreach (object[] row in table)
            {
                NeighbourFakes.NewHub();
                GameHub.instance.totals.chanceBonus = (float)row[1];
                if (row[2] != null)
                {
                    Character member = CharacterSupport.NewCharacter("Member", CharacterSupport.NewClass(0), 1, true);
                    Item charm = CharacterSupport.New<Item>("Charm");
                    charm.bonusG = (float)row[2];
                    member.equipment[0] = charm;
                    GameHub.instance.party[2] = member;
                }
                var profile = new ProfileData { level = (int)row[0] };
                m.Expect("level " + row[0] + " bonus " + row[1] + " member " + (row[2] ?? "none"), (double)row[3], (double)profile.GetScaledChance(2));
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The upgrade workshop: its price and target rules, and the panel played by touch: members
    // paged, tracks shown, an upgrade lost and retried until won, the money short, a finished
    // and a locked track, the conversion and the level-up animation.
    public static class WorkshopScreenTables
    {
        public static string PriceAndTarget()
        {
            var m = new Mismatches();
            GameHub hub = NeighbourFakes.NewHub();
            CharacterClass smith = CharacterSupport.NewClass(0);
            var prices = new[]
            {
                new { index = 1, hubReduction = 0f, memberReduction = 0f, price = 150 },
                new { index = 2, hubReduction = 0f, memberReduction = 0f, price = 300 },
                new { index = 1, hubReduction = 0.2f, memberReduction = 0.1f, price = 105 },
                new { index = 1, hubReduction = 0.25f, memberReduction = 0f, price = 112 },
                new { index = 3, hubReduction = 0.5f, memberReduction = 0.5f, price = 0 },
                new { index = 2, hubReduction = 0.8f, memberReduction = 0.4f, price = 0 },
            };
            foreach (var c in prices)
            {
                hub.totals.priceReduction = c.hubReduction;
                Character member = CharacterSupport.NewCharacter("Buyer", smith, 1, false);
                member.isPartyMember = true;
                Item charm = PlaceScreenSupport.NewItem("Charm", "charm", 1);
                charm.bonusC = c.memberReduction;
                member.equipment[0] = charm;
                m.Expect("index " + c.index + " less " + c.hubReduction + " and " + c.memberReduction, c.price, UpgradeWorkshopScreen.Price(c.index, member));
            }
            hub.totals.priceReduction = 0f;
            m.Expect("no member: the hub's reduction only", 150, UpgradeWorkshopScreen.Price(1, null));
            var targets = new[] { new { chance = 1f, target = 2 }, new { chance = 0.95f, target = 2 }, new { chance = 0.3f, target = 14 },
                                  new { chance = 0.5f, target = 10 }, new { chance = 0f, target = 20 }, new { chance = -0.5f, target = 20 } };
            foreach (var c in targets)
                m.Expect("the target at chance " + c.chance.ToString(CultureInfo.InvariantCulture), c.target, UpgradeWorkshopScreen.DiceTarget(c.chance));
            m.Expect("a level's requirement", 150, UpgradeWorkshopScreen.Requirement(2));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private class Panel
        {
            public GameObject root;
            public UpgradeWorkshopScreen screen;
            public readonly Dictionary<string, GameObject> buttons = new Dictionary<string, GameObject>();
            public UISprite animationSprite;
        }

        private static readonly string[] s_Handlers =
        {
            "ShowFirstTrack", "ShowSecondTrack", "NextMember", "PreviousMember", "AskUpgrade", "OfferConversion", "Close",
        };

        private static Panel NewPanel()
        {
            var p = new Panel();
            p.root = ScreenFixture.Node("Workshop", null, Vector3.zero);
            p.root.SetActive(false);
            UpgradeWorkshopScreen s = p.root.AddComponent<UpgradeWorkshopScreen>();
            s.workshopLevelLabel = ScreenFixture.Label("Level", p.root, new Vector3(0f, 200f, 0f));
            GameObject bar = ScreenFixture.Node("Bar", p.root, new Vector3(0f, 180f, 0f));
            s.workshopProgressBar = bar.AddComponent<UIProgressSlider>();
            s.workshopProgressBar.barForeground = ScreenFixture.Sprite("Fill", bar, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(100f, 10f)).transform;
            s.chanceLabel = ScreenFixture.Label("Chance", p.root, new Vector3(0f, 160f, 0f));
            s.nextItemNameLabel = ScreenFixture.Label("NextName", p.root, new Vector3(0f, 140f, 0f));
            s.nextItemTextLabel = ScreenFixture.Label("NextText", p.root, new Vector3(0f, 120f, 0f));
            s.currentItemLabel = ScreenFixture.Label("Current", p.root, new Vector3(0f, 100f, 0f));
            s.nextItemSprite = ScreenFixture.Sprite("NextIcon", p.root, ScreenFixture.AtlasSprite, new Vector3(-100f, 120f, 0f), new Vector2(8f, 8f));
            s.memberLabel = ScreenFixture.Label("Member", p.root, new Vector3(0f, 80f, 0f));
            p.animationSprite = ScreenFixture.Sprite("Anvil", p.root, ScreenFixture.AtlasSprite, new Vector3(100f, 120f, 0f), new Vector2(8f, 8f));
            s.workshopAnimation = p.animationSprite.gameObject.AddComponent<UIFlipbook>();
            s.workshopAnimation.targetSprite = p.animationSprite;
            s.workshopAnimation.enabled = false;
            s.firstTrackSprite = ScreenFixture.Sprite("FirstIcon", p.root, ScreenFixture.AtlasSprite, new Vector3(-120f, 60f, 0f), new Vector2(8f, 8f));
            s.secondTrackSprite = ScreenFixture.Sprite("SecondIcon", p.root, ScreenFixture.AtlasSprite, new Vector3(120f, 60f, 0f), new Vector2(8f, 8f));
            s.firstTrackObjects = ScreenFixture.Node("FirstTrack", p.root, Vector3.zero);
            s.secondTrackObjects = ScreenFixture.Node("SecondTrack", p.root, Vector3.zero);
            for (int i = 0; i < s_Handlers.Length; ++i)
                p.buttons[s_Handlers[i]] = ScreenFixture.Button(s_Handlers[i], p.root, new Vector3(-120f + (i % 4) * 80f, -60f - (i / 4) * 60f, 0f),
                                                               new Vector2(70f, 40f), p.root, s_Handlers[i]);
            s.buyLabel = p.buttons["AskUpgrade"].transform.Find("Label").GetComponent<UILabel>();
            p.screen = s;
            foreach (string sprite in new[] { "a0", "a1", "a2", "b0", "b1", ScreenTexts.WorkshopIdleSprite })
                ScreenFixture.AddSprite(sprite, 16, 12);
            foreach (string frame in new[] { "01", "02", "03" })
            {
                ScreenFixture.AddSprite(ScreenTexts.WorkshopRollingPrefix + frame, 20, 20);
                ScreenFixture.AddSprite(ScreenTexts.WorkshopLevelUpPrefix + frame, 20, 20);
            }
            return p;
        }

        private static string Text(UILabel label)
        {
            return label.GetText();
        }

        private static IEnumerator Tap(Panel p, string handler)
        {
            yield return ScreenFixture.Tap(p.buttons[handler]);
            yield return ScreenFixture.Frames(1);
        }

        public static IEnumerator UpgradesByTouch()
        {
            Mismatches m = ScreenFixture.m;
            PlaceScreenSupport.Texts("workshopChance", "Chance", "workshopBuy", "Buy", "workshopCurrent", "Now", "workshopMaxedTitle", "All done",
                                     "workshopMaxed", "Nothing left", "workshopMaxedBuy", "Maxed", "workshopLockedTitle", "Locked",
                                     "workshopLocked", "Needs a better workshop", "workshopAsk", "Try at {0}%?", "workshopRetry", "Again for {0}?",
                                     "workshopSuccess", "Upgraded", "workshopConvertAsk", "Melt {0} x{1}?", "workshopConvertNone", "No {0}",
                                     "item_a1", "Hammer", "item_b1", "Tongs", "item_Scrap", "Scrap", "@Ann", "Ann", "@Bo", "Bo", "@Smith", "Smith");
            PlaceScreenSupport.Achievements(ScreenTexts.WorkshopFirstTrackAchievement, ScreenTexts.WorkshopSecondTrackAchievement);
            PlaceScreenSupport.HearSounds();
            GameHub hub = ScreenFixture.world.hub;
            hub.money = 1000;
            hub.progress = new ProfileData { level = 1, shownPoints = 30 };
            CharacterClass smith = CharacterSupport.NewClass(0);
            smith.name = "Smith";
            smith.defaultItemsA.AddRange(new[] { PlaceScreenSupport.NewItem("a0", "a0", 0), PlaceScreenSupport.NewItem("a1", "a1", 1), PlaceScreenSupport.NewItem("a2", "a2", 3) });
            smith.defaultItemsB.AddRange(new[] { PlaceScreenSupport.NewItem("b0", "b0", 0), PlaceScreenSupport.NewItem("b1", "b1", 1) });
            Character ann = PlaceScreenSupport.Member("Ann", smith, 1);
            Character bo = PlaceScreenSupport.Member("Bo", smith, 3);
            bo.classItemIndexB = 1;
            Panel p = NewPanel();
            UpgradeWorkshopScreen s = p.screen;

            p.root.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("the level", "Lv 1", Text(s.workshopLevelLabel));
            m.Expect("the progress", 0.5f, s.workshopProgressBar.GetValue());
            m.Expect("the chance", "Chance: 35%", Text(s.chanceLabel));
            m.Expect("the lowest member first", "Ann: Smith", Text(s.memberLabel));
            m.Expect("the next item", "Hammer", Text(s.nextItemNameLabel));
            m.Expect("its icon", "a1", s.nextItemSprite.GetSpriteName());
            m.Expect("the present items' icons", "a0 b0", s.firstTrackSprite.GetSpriteName() + " " + s.secondTrackSprite.GetSpriteName());
            m.Expect("the present item", "[FFE080]Now[-]\n" + smith.defaultItemsA[0].GetDescription(), Text(s.currentItemLabel));
            m.Expect("the buy button", "Buy: 150", Text(s.buyLabel));
            m.Expect("in black", Color.black.ToString(), s.buyLabel.GetColor().ToString());
            m.ExpectTrue("the first track's objects", s.firstTrackObjects.activeSelf && !s.secondTrackObjects.activeSelf);
            m.Expect("the next index", 1, s.GetNextIndex());

            yield return Tap(p, "NextMember");
            m.Expect("the next member", "Bo: Smith", Text(s.memberLabel));
            yield return Tap(p, "NextMember");
            m.Expect("wraps past slot 4", "Ann: Smith", Text(s.memberLabel));
            yield return Tap(p, "PreviousMember");
            m.Expect("back to the last", "Bo: Smith", Text(s.memberLabel));

            yield return Tap(p, "ShowSecondTrack");
            m.ExpectTrue("the second track's objects", !s.firstTrackObjects.activeSelf && s.secondTrackObjects.activeSelf);
            m.Expect("Bo's second track is finished", "All done|Nothing left|Maxed", Text(s.nextItemNameLabel) + "|" + Text(s.nextItemTextLabel) + "|" + Text(s.buyLabel));
            m.Expect("dimmed", new Color(0.5f, 0.5f, 0.5f, 0.5f).ToString(), s.buyLabel.GetColor().ToString());
            m.Expect("shown as next: the present one", "b1", s.nextItemSprite.GetSpriteName());
            yield return Tap(p, "ShowSecondTrack");
            m.Expect("each refresh of a finished track reports", 2, PlaceScreenSupport.Progress(ScreenTexts.WorkshopSecondTrackAchievement));
            yield return Tap(p, "AskUpgrade");
            m.Expect("nothing to ask", "", PlaceScreenSupport.Popups());

            yield return Tap(p, "ShowFirstTrack");
            yield return Tap(p, "NextMember");
            m.Expect("Ann again", "Ann: Smith", Text(s.memberLabel));
            int lose = PlaceScreenSupport.Seed(300, 13, true);
            ScreenFixture.SetClock(lose + 0.1);
            yield return Tap(p, "AskUpgrade");
            m.Expect("the question", "Confirm #workshopAskTitle: Try at 35%?", PlaceScreenSupport.Popups());
            m.ExpectTrue("the answer", PlaceScreenSupport.Answer(true));
            m.Expect("paid", 850, hub.money);
            yield return ScreenFixture.Frames(2);
            m.ExpectTrue("the animation rolls", s.workshopAnimation.enabled && s.workshopAnimation.GetNamePrefix() == ScreenTexts.WorkshopRollingPrefix);
            yield return Tap(p, "Close");
            yield return Tap(p, "NextMember");
            m.ExpectTrue("busy: neither closed nor paged", p.root.activeSelf && Text(s.memberLabel) == "Ann: Smith");
            yield return ScreenFixture.Wait(3.4f);
            string roll = PlaceScreenSupport.Rolls();
            m.ExpectTrue("the roll panel showed a losing roll against 13: " + roll, roll.EndsWith(" 13 0") && int.Parse(roll.Split(' ')[0]) < 13);
            m.Expect("lost: a paid retry", "Confirm #workshopFailTitle: Again for 150?", PlaceScreenSupport.Popups());
            m.Expect("the track stays", 0, ann.classItemIndexA);
            int hammers = NeighbourFakes.sounds.Count(ScreenTexts.WorkshopFrameSound);
            m.ExpectTrue("the key frame's sound once a pass of the animation: " + hammers, hammers >= 2 && hammers <= 40);
            m.ExpectTrue("the animation rests", !s.workshopAnimation.enabled && p.animationSprite.GetSpriteName() == ScreenTexts.WorkshopIdleSprite);

            int win = PlaceScreenSupport.Seed(lose + 2, 13, false);
            ScreenFixture.SetClock(win + 0.1);
            m.ExpectTrue("the retry", PlaceScreenSupport.Answer(true));
            m.Expect("paid again", 700, hub.money);
            yield return ScreenFixture.Wait(3.4f);
            PlaceScreenSupport.Rolls();
            m.Expect("won", "Notice #workshopSuccessTitle: Upgraded: Ann", PlaceScreenSupport.Popups());
            m.Expect("the track rose", 1, ann.classItemIndexA);
            m.Expect("the workshop's points", 50, hub.progress.points);
            m.Expect("the next item is above the workshop", "Locked|Needs a better workshop|Buy: 300", Text(s.nextItemNameLabel) + "|" + Text(s.nextItemTextLabel) + "|" + Text(s.buyLabel));
            yield return Tap(p, "AskUpgrade");
            m.Expect("a locked item is not offered", "", PlaceScreenSupport.Popups());

            hub.money = 10;
            yield return Tap(p, "ShowSecondTrack");
            yield return Tap(p, "AskUpgrade");
            PlaceScreenSupport.Popups();
            PlaceScreenSupport.Answer(true);
            m.Expect("short of money", "ShortNotice #workshopNoMoneyTitle: #workshopNoMoney", PlaceScreenSupport.Popups());
            m.Expect("nothing spent", 10, hub.money);
            m.Expect("and nothing rolled", "", PlaceScreenSupport.Rolls());

            hub.inventory[ScreenFixture.world.potion] = 2;
            yield return Tap(p, "OfferConversion");
            m.Expect("a registry without the item: nothing to convert", "Notice #workshopConvertTitle: No [FFE080]Scrap[-]", PlaceScreenSupport.Popups());
            m.Expect("its fallback item is not taken", 2, hub.GetItemCount(ScreenFixture.world.potion));
            Item scrap = PlaceScreenSupport.NewItem(ScreenTexts.WorkshopConversionItem, "scrap", 0);
            ScreenFixture.world.registry.itemTemplates.Add(scrap);
            ScreenFixture.world.registry.Awake();
            yield return Tap(p, "OfferConversion");
            m.Expect("none held", "Notice #workshopConvertTitle: No [FFE080]Scrap[-]", PlaceScreenSupport.Popups());
            hub.inventory[scrap] = 3;
            yield return Tap(p, "OfferConversion");
            m.Expect("three to convert", "Confirm #workshopConvertTitle: Melt [FFE080]Scrap[-] x3?", PlaceScreenSupport.Popups());
            PlaceScreenSupport.Answer(true);
            m.Expect("all three gone", 0, hub.GetItemCount(scrap));
            m.Expect("36 points more", 86, hub.progress.points);

            hub.progress.level = 2;
            yield return ScreenFixture.Frames(1);
            m.Expect("the level watch", "Lv 2", Text(s.workshopLevelLabel));
            m.ExpectTrue("the level-up animation", s.workshopAnimation.enabled && s.workshopAnimation.GetNamePrefix() == ScreenTexts.WorkshopLevelUpPrefix);
            m.ExpectTrue("the level-up sound", NeighbourFakes.sounds.Count(ScreenTexts.WorkshopLevelUpSound) == 1);
            yield return ScreenFixture.Wait(3.1f);
            m.ExpectTrue("reset after 3 s", !s.workshopAnimation.enabled && p.animationSprite.GetSpriteName() == ScreenTexts.WorkshopIdleSprite);

            yield return Tap(p, "Close");
            m.ExpectTrue("closed", !p.root.activeSelf);
            PlaceScreenSupport.NoTexts();
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The recruit screen by touch: its prices, paging that skips what is hired, locked or not
    // unlocked, a hire confirmed (money, member, chat line, roster refresh, event, close), and
    // the refusals (party full, no money, none left, a name that is no chat category).
    public static class RecruitScreenTables
    {
        private sealed class Recruit
        {
            public RecruitScreen screen;
            public GameObject nextCharacter, previousCharacter, nextClass, previousClass, hire, close;
            public MessageProbe roster;
        }

        public static IEnumerator Prices()
        {
            Mismatches m = ScreenFixture.m;
            // hired characters, discount, price
            var cases = new object[][] {
                new object[] { 0, 0f, 0 }, new object[] { 1, 0f, 0 }, new object[] { 2, 0f, 10 }, new object[] { 3, 0f, 80 },
                new object[] { 4, 0f, 250 }, new object[] { 5, 0f, 250 }, new object[] { 3, 0.25f, 60 }, new object[] { 2, 1.5f, 0 },
                new object[] { 4, 0.5f, 125 },
            };
            foreach (object[] c in cases)
                m.Expect(c[0] + " hired, discount " + c[1], (int)c[2], RecruitScreen.PriceFor((int)c[0], (float)c[1]));
            // chat categories of template names
            foreach (string[] c in new[] { new[] { "Archer", "Archer" }, new[] { "Party-Well", "none" }, new[] { "Party-Changed", "none" }, new[] { "Mage", "Mage" },
                                           new[] { "24", "none" }, new[] { "Nobody", "none" }, new[] { "", "none" }, new[] { "archer", "none" } })
            {
                ChatCategory category;
                m.Expect("category of '" + c[0] + "'", c[1], RecruitScreen.TryCategory(c[0], out category) ? category.ToString() : "none");
            }
            yield break;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.RecruitFreeKey, "Free", ScreenTexts.RecruitPriceKey, "Price", ScreenTexts.RecruitPartyFullKey, "Party full", ScreenTexts.RecruitPartyFullTitleKey,
                "Full", ScreenTexts.RecruitQuestionTitleKey, "Hire?", ScreenTexts.RecruitQuestionKey, "Hire {character} the {class}?", ScreenTexts.RecruitNoMoneyTitleKey, "Short",
                ScreenTexts.RecruitNoMoneyKey, "Not enough money", ScreenTexts.RecruitNoneLeftTitleKey, "Nobody", ScreenTexts.RecruitNoneLeftKey, "Nobody left to hire");
            LanguageTables.tables[GameConstants.SkillsTable] = ScreenFixture.TextTable(GameConstants.SkillNameKeyPrefix + "Hide", "Hide", GameConstants.SkillNameKeyPrefix + "Aim", "Aim");
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Archer", "Ayla", "Mage", "Mort", "Wanderer", "Wren", "Knight", "Kay", "Odd-One", "Odd");
        }

        private static Character Template(string name, int level)
        {
            Character t = SaverTables.Template<Character>(name);
            t.level = level;
            t.spritePrefix = name + "_portrait";
            t.badgeOffset = new Vector3(0.01f, 0.02f, 0f);
            ScreenFixture.world.registry.heroPrefabs.Add(t);
            return t;
        }

        private static CharacterClass Class(string name, int kind)
        {
            CharacterClass k = CharacterSupport.NewClass(kind);
            k.name = name;
            k.iconPrefix = name.ToLowerInvariant();
            k.baseSpeed = 3;
            k.baseThreat = 2;
            k.baseCritChance = 0.05f;
            ScreenFixture.world.registry.classes.Add(k);
            return k;
        }

        private static GameObject Probe(string name)
        {
            GameObject holder = ScreenFixture.Node(name, null, new Vector3(0f, -400f, 0f));
            holder.AddComponent<MessageProbe>();
            NeighbourFakes.Register(name, holder);
            return holder;
        }

        private static Recruit NewScreen()
        {
            foreach (string sprite in new[] { "aimIcon", "hideIcon", "Archer_portrait", "Mage_portrait", "Wanderer_portrait", "Odd-One_portrait", "scout_badge", "sage_badge" })
                ScreenFixture.AddSprite(sprite, 8, 8);
            GameObject holder = ScreenFixture.Node("Recruit", null, Vector3.zero);
            holder.SetActive(false);
            var r = new Recruit { screen = holder.AddComponent<RecruitScreen>() };
            RecruitScreen s = r.screen;
            s.nameLabel = ScreenFixture.Label("Name", holder, new Vector3(0f, 220f, 0f));
            s.classLabel = ScreenFixture.Label("Class", holder, new Vector3(0f, 190f, 0f));
            s.statLabel1 = ScreenFixture.Label("Stat1", holder, new Vector3(-60f, 150f, 0f));
            s.statLabel2 = ScreenFixture.Label("Stat2", holder, new Vector3(0f, 150f, 0f));
            s.statLabel3 = ScreenFixture.Label("Stat3", holder, new Vector3(60f, 150f, 0f));
            s.classValueLabel = ScreenFixture.Label("ClassValue", holder, new Vector3(-60f, 120f, 0f));
            s.classValueLabel2 = ScreenFixture.Label("ClassValue2", holder, new Vector3(0f, 120f, 0f));
            s.classRateLabel = ScreenFixture.Label("ClassRate", holder, new Vector3(60f, 120f, 0f));
            s.portrait = ScreenFixture.Sprite("Portrait", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 60f, 0f), new Vector2(20f, 20f));
            s.classBadge = ScreenFixture.Sprite("Badge", holder, ScreenFixture.AtlasSprite, new Vector3(20f, 60f, 0f), new Vector2(10f, 10f));
            for (int i = 0; i < RecruitScreen.IconCount; ++i)
            {
                GameObject icon = ScreenFixture.Button("Skill" + i, holder, new Vector3(-100f + 50f * i, 0f, 0f), new Vector2(40f, 40f), holder, "SelectSkill" + i);
                icon.AddComponent<UIFlipbook>().enabled = false;
                s.skillIcons.Add(icon);
            }
            s.selectionMarker = ScreenFixture.Node("Marker", holder, new Vector3(0f, -25f, 0f)).transform;
            s.skillNameLabel = ScreenFixture.Label("SkillName", holder, new Vector3(0f, -50f, 0f));
            s.skillDescriptionLabel = ScreenFixture.Label("SkillText", holder, new Vector3(0f, -70f, 0f));
            s.priceLabel = ScreenFixture.Label("Price", holder, new Vector3(0f, -110f, 0f));
            var size = new Vector2(50f, 30f);
            r.previousCharacter = ScreenFixture.Button("PreviousCharacter", holder, new Vector3(-120f, 220f, 0f), size, holder, "PreviousCharacter");
            r.nextCharacter = ScreenFixture.Button("NextCharacter", holder, new Vector3(120f, 220f, 0f), size, holder, "NextCharacter");
            r.previousClass = ScreenFixture.Button("PreviousClass", holder, new Vector3(-120f, 190f, 0f), size, holder, "PreviousClass");
            r.nextClass = ScreenFixture.Button("NextClass", holder, new Vector3(120f, 190f, 0f), size, holder, "NextClass");
            r.hire = ScreenFixture.Button("Hire", holder, new Vector3(-60f, -160f, 0f), new Vector2(100f, 40f), holder, "Hire");
            r.close = ScreenFixture.Button("Close", holder, new Vector3(60f, -160f, 0f), new Vector2(100f, 40f), holder, "Close");
            r.roster = Probe(ServiceTexts.PartyWindowObject).GetComponent<MessageProbe>();
            return r;
        }

        // "<name> <class> | <stats> | <class values> | <portrait> <badge> | <skills> | <price>".
        private static string Shown(Recruit r)
        {
            RecruitScreen s = r.screen;
            var icons = new List<string>();
            foreach (GameObject icon in s.skillIcons)
                if (icon.activeSelf)
                    icons.Add(icon.GetComponent<UISprite>().GetSpriteName() + (icon.GetComponent<UIFlipbook>().enabled ? "*" : ""));
            return s.nameLabel.GetText() + " " + s.classLabel.GetText() + " | " + s.statLabel1.GetText() + " " + s.statLabel2.GetText() + " " + s.statLabel3.GetText() + " | " +
                   s.classValueLabel.GetText() + " " + s.classValueLabel2.GetText() + " " + s.classRateLabel.GetText() + " | " + s.portrait.GetSpriteName() + " " +
                   s.classBadge.GetSpriteName() + " | " + string.Join(" ", icons.ToArray()) + " | " + s.priceLabel.GetText();
        }

        // A party of the knight fighter in slot 2; offered: the archer, a mage who needs a quest
        // done, the locked wanderer and the hired knight; the fighter's class is hired, a scout
        // class is free and a sage class needs the quest too.
        private static Recruit Offers()
        {
            Texts();
            SaverTables.World w = ScreenFixture.world;
            w.hub.party[2] = SaverTables.Hero(w, 2, 3);
            Template("Knight", 1);
            Character archer = Template("Archer", 2);
            Skill aim = SaverTables.Template<Skill>("Aim");
            aim.iconName = "aimIcon";
            archer.basicSkills.Add(aim);
            Template("Mage", 1).requirements.Add("OldTower");
            Template("Wanderer", 1);
            CharacterClass scout = Class("Scout", 1);
            Skill hide = SaverTables.Template<Skill>("Hide");
            hide.iconName = "hideIcon";
            hide.kind = Skill.PassiveKind;
            scout.skillPrefabs.Add(hide);
            Class("Sage", 5).requirements.Add("OldTower");
            w.registry.Awake();
            return NewScreen();
        }

        public static IEnumerator PagingAndAHire()
        {
            Mismatches m = ScreenFixture.m;
            Recruit r = Offers();
            SaverTables.World w = ScreenFixture.world;
            w.hub.money = 40;
            r.screen.targetPartySlot = 3;
            r.screen.gameObject.SetActive(true);
            const string archerScout = "Ayla #Scout | 11 8 3 | 3 2 5% | Archer_portrait scout_badge | aimIcon* hideIcon | Free";
            m.Expect("opened on the only character and class available", archerScout, Shown(r));
            m.Expect("the badge sits at the portrait plus the offset", new Vector3(0.01f, 0.02f, 0f).ToString(),
                     (r.screen.classBadge.transform.position - r.screen.portrait.transform.position).ToString());
            foreach (GameObject pager in new[] { r.nextCharacter, r.previousCharacter, r.nextClass, r.previousClass })
            {
                yield return ScreenFixture.Tap(pager);
                m.Expect("paged by " + pager.name + ": one available, the same", archerScout, Shown(r));
            }
            yield return ScreenFixture.Tap(r.screen.skillIcons[1]);
            m.Expect("the passive skill selected: its tag, its flipbook, the marker over it", "Hide (#skillPassiveTag) aimIcon hideIcon* -50",
                     r.screen.skillNameLabel.GetText() + " " + Shown(r).Split('|')[4].Trim() + " " + r.screen.selectionMarker.localPosition.x);

            w.hub.everCompletedQuests.Add("OldTower");
            yield return ScreenFixture.Tap(r.nextCharacter);
            m.Expect("the quest done: the mage is offered", "Mort #Scout", r.screen.nameLabel.GetText() + " " + r.screen.classLabel.GetText());
            yield return ScreenFixture.Tap(r.nextClass);
            m.Expect("and the sage class", "Mort #Sage", r.screen.nameLabel.GetText() + " " + r.screen.classLabel.GetText());
            SaveLocation.instance.SetString(ScreenTexts.RecruitSpecialUnlockKey, "1");
            yield return ScreenFixture.Tap(r.nextCharacter);
            m.Expect("the wanderer unlocked is next", "Wren", r.screen.nameLabel.GetText());
            yield return ScreenFixture.Tap(r.nextCharacter);
            m.Expect("past the end, the hired knight skipped: the archer", "Ayla", r.screen.nameLabel.GetText());

            NeighbourFakes.ClearEvents();
            yield return ScreenFixture.Tap(r.hire);
            m.Expect("the question names both", "Confirm Hire?: Hire [FFE080]Ayla[-] the [FFE080]#Sage[-]?", NeighbourFakes.PopupsJoined());
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            Character hired;
            w.hub.party.TryGetValue(3, out hired);
            m.Expect("hired free into the slot, the class given", "Archer Sage 40", (hired != null ? hired.name + " " + hired.characterClass.name : "none") + " " + w.hub.money);
            m.ExpectTrue("the archer's own line: " + NeighbourFakes.ChatJoined(), NeighbourFakes.ChatJoined().StartsWith("line " + (int)ChatCategory.Archer));
            m.Expect("the roster refreshed", "Refresh False", string.Join("|", r.roster.received.ToArray()));
            m.Expect("the hire recorded", true, NeighbourFakes.Events().Contains(ScreenTexts.RecruitHireEvent + " Ayla #Sage"));
            m.Expect("and the screen closed", false, r.screen.gameObject.activeSelf);

            // Two hired now: the next costs 10.
            NeighbourFakes.ClosePopups();
            NeighbourFakes.ClearChat();
            w.hub.money = 5;
            r.screen.targetPartySlot = 1;
            r.screen.gameObject.SetActive(true);
            m.Expect("the mage with the scout class costs 10", "Mort #Scout Price $10", r.screen.nameLabel.GetText() + " " + r.screen.classLabel.GetText() + " " + r.screen.priceLabel.GetText());
            yield return ScreenFixture.Tap(r.hire);
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("5 is short of 10: the notice, nobody hired, still open", "ShortNotice Short: Not enough money|False 5 True",
                     string.Join("|", NeighbourFakes.Popups().FindAll(p => !p.StartsWith(NeighbourFakes.ConfirmKind)).ToArray()) + "|" + w.hub.party.ContainsKey(1) + " " +
                     w.hub.money + " " + r.screen.gameObject.activeSelf);
            yield return ScreenFixture.Tap(r.close);
            m.Expect("closed by its button", false, r.screen.gameObject.activeSelf);
            QuestTables.ForgetTexts();
        }

        public static IEnumerator RefusalsAndAStrangeName()
        {
            Mismatches m = ScreenFixture.m;
            Recruit r = Offers();
            SaverTables.World w = ScreenFixture.world;
            Template("Odd-One", 1);
            w.registry.Awake();
            w.hub.party[0] = SaverTables.Hero(w, 0, 3);
            w.hub.party[0].name = "Archer";
            w.hub.party[1] = SaverTables.Hero(w, 1, 3);
            w.hub.party[1].name = "Wanderer";
            r.screen.targetPartySlot = 3;
            r.screen.gameObject.SetActive(true);
            m.Expect("three in the party: the party-full text, price 80", "Odd Party full 80", r.screen.nameLabel.GetText() + " " + r.screen.priceLabel.GetText() + " " + r.screen.price);
            yield return ScreenFixture.Tap(r.hire);
            m.Expect("hiring refused with the notice", "Notice Full: Party full", NeighbourFakes.PopupsJoined());

            NeighbourFakes.ClosePopups();
            Object.DestroyImmediate(w.hub.party[1].gameObject);
            w.hub.party.Remove(1);
            w.hub.money = 100;
            r.screen.gameObject.SetActive(false);
            r.screen.gameObject.SetActive(true);
            using (var log = new LogCapture())
            {
                yield return ScreenFixture.Tap(r.hire);
                NeighbourFakes.OpenChoice().Confirm();
                yield return ScreenFixture.Frames(2);
                m.Expect("a name that is no chat category: hired and paid, no line, the rest done", "Odd-One 90 | True False",
                         (w.hub.party.ContainsKey(3) ? w.hub.party[3].name : "none") + " " + w.hub.money + " | " + NeighbourFakes.ChatLines().Count.Equals(0) + " " +
                         r.screen.gameObject.activeSelf);
                m.Expect("logged, not thrown", true, log.Joined.Contains("Odd-One names no chat category"));
            }
            m.Expect("the roster refreshed", "Refresh False", string.Join("|", r.roster.received.ToArray()));

            NeighbourFakes.ClosePopups();
            r.screen.gameObject.SetActive(true);
            m.Expect("nobody left after one pass: the notice, closed", "Notice Nobody: Nobody left to hire False", NeighbourFakes.PopupsJoined() + " " + r.screen.gameObject.activeSelf);
            QuestTables.ForgetTexts();
        }
    }
}

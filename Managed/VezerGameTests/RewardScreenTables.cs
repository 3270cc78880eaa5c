using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The reward screen by touch: when each line shows (with and without reward items), the lines
    // of zero amounts and of several items, taps before and after the screen may close, and the
    // chain's experience and money paid on closing.
    public static class RewardScreenTables
    {
        private static GameObject s_Backdrop;

        private static RewardScreen NewScreen()
        {
            GameObject holder = ScreenFixture.Node("RewardPanel", null, Vector3.zero);
            var s = holder.AddComponent<RewardScreen>();
            s_Backdrop = ScreenFixture.Button("Backdrop", holder, new Vector3(0f, 0f, 1f), new Vector2(300f, 400f), holder, "Dismiss");
            s.title = ScreenFixture.Node("Title", holder, new Vector3(0f, 200f, 0f));
            s.experienceLine = ScreenFixture.Label("Experience", holder, new Vector3(0f, 100f, 0f));
            s.rewardTextLine = ScreenFixture.Label("RewardText", holder, new Vector3(0f, 150f, 0f));
            s.moneyLine = ScreenFixture.Label("Money", holder, new Vector3(0f, 70f, 0f));
            s.itemIcon = ScreenFixture.Sprite("Icon", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 0f), new Vector2(20f, 20f));
            s.itemNameLine = ScreenFixture.Label("ItemName", holder, new Vector3(0f, -40f, 0f));
            s.itemDescriptionLine = ScreenFixture.Label("ItemText", holder, new Vector3(0f, -70f, 0f));
            holder.SetActiveRecursively(false);
            return s;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(ScreenTexts.RewardExperienceUnitKey, "XP");
            LanguageTables.tables[GameConstants.ItemsTable] = ScreenFixture.TextTable(GameConstants.ItemNameKeyPrefix + "Herb", "Herb", GameConstants.ItemNameKeyPrefix + "Axe", "Axe");
        }

        private static Item NewItem(string name)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.iconSpriteName = ScreenFixture.AtlasSprite;
            item.gameObject.SetActive(false);
            return item;
        }

        private static bool Shown(Component widget)
        {
            return widget.gameObject.activeInHierarchy;
        }

        // Frame by frame, the shown time at which each of the six lines first shows.
        private static IEnumerator Reveals(RewardScreen s, Dictionary<string, float> seen)
        {
            var lines = new Dictionary<string, Component>
            {
                { "experience", s.experienceLine }, { "reward text", s.rewardTextLine }, { "money", s.moneyLine },
                { "icon", s.itemIcon }, { "item name", s.itemNameLine }, { "item text", s.itemDescriptionLine },
            };
            foreach (KeyValuePair<string, Component> line in lines)
                if (Shown(line.Value))
                    seen[line.Key] = 0f;
            while (s.shownTime < 3f)
            {
                yield return ScreenFixture.Frames(1);
                foreach (KeyValuePair<string, Component> line in lines)
                    if (!seen.ContainsKey(line.Key) && Shown(line.Value))
                        seen[line.Key] = s.shownTime;
            }
        }

        public static IEnumerator RevealTimes()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            RewardScreen s = NewScreen();
            Item herb = NewItem("Herb");
            // with items, line: the time it shows (-1: never).
            var rows = new object[][]
            {
                new object[] { false, "reward text", 1.0f }, new object[] { false, "money", 2.1f }, new object[] { false, "experience", 2.1f },
                new object[] { false, "icon", -1f }, new object[] { false, "item name", -1f }, new object[] { false, "item text", -1f },
                new object[] { true, "reward text", 1.0f }, new object[] { true, "money", 1.6f }, new object[] { true, "experience", 1.6f },
                new object[] { true, "icon", 2.1f }, new object[] { true, "item name", 2.1f }, new object[] { true, "item text", 2.1f },
            };
            foreach (bool withItems in new[] { false, true })
            {
                s.ShowRewards("300", "Well done", "6", withItems ? new List<Item> { herb } : new List<Item>());
                var seen = new Dictionary<string, float>();
                yield return Reveals(s, seen);
                foreach (object[] row in rows)
                {
                    if ((bool)row[0] != withItems)
                        continue;
                    string line = (string)row[1];
                    float expected = (float)row[2];
                    string name = (withItems ? "with items, " : "without items, ") + line;
                    if (expected < 0f)
                        m.Expect(name + " never shows", false, seen.ContainsKey(line));
                    else if (!seen.ContainsKey(line))
                        m.Fail(name + " never showed");
                    else
                        m.Expect(name + " shows within a frame after " + expected + " s", true, seen[line] >= expected - 0.001f && seen[line] < expected + 0.05f);
                }
                s.gameObject.SetActiveRecursively(false);
            }
        }

        public static IEnumerator LinesOfZeroAmountsAndSeveralItems()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            RewardScreen s = NewScreen();
            Item axe = NewItem("Axe");
            s.ShowRewards("300", "Well done", "6", new List<Item> { axe, NewItem("Herb"), NewItem("Herb") });
            m.Expect("experience line", "300 XP", s.experienceLine.GetText());
            m.Expect("money line", ScreenTexts.RewardMoneyPrefix + "6", s.moneyLine.GetText());
            m.Expect("reward text line", "Well done", s.rewardTextLine.GetText());
            m.Expect("three items: the count and the first one's name", "3 x Axe", s.itemNameLine.GetText());
            m.Expect("the first one's description", axe.GetDescription(), s.itemDescriptionLine.GetText());
            yield return ScreenFixture.Frames(1);
            s.gameObject.SetActiveRecursively(false);
            s.ShowRewards("0", "Nothing much", "0", new List<Item> { null });
            m.Expect("a zero experience: no experience line", "", s.experienceLine.GetText());
            m.Expect("a zero amount of money: no money line", "", s.moneyLine.GetText());
            m.Expect("a null first item: no item lines", "|", s.itemNameLine.GetText() + "|" + s.itemDescriptionLine.GetText());
            yield return ScreenFixture.Wait(2.5f);
            m.Expect("a null first item: the icon stays hidden", false, Shown(s.itemIcon));
        }

        private static Quest NewQuest(string name)
        {
            Quest quest = CharacterSupport.New<Quest>(name);
            quest.stage = QuestState.Completed;
            return quest;
        }

        public static IEnumerator EarlyTapsAreIgnoredAndClosingPaysTheChain()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            GameHub hub = ScreenFixture.world.hub;
            int level = hub.GetPartyLevel();
            // The chain: the completed quest links back to two earlier ones, the first of which
            // links to the completed one (a ring is cut where it closes).
            Quest first = NewQuest("First");
            Quest second = NewQuest("Second");
            Quest last = NewQuest("Last");
            last.chainFlag = true;
            last.linkedQuest = second;
            second.linkedQuest = first;
            first.linkedQuest = last;
            // Each name pays what the quest computes under it: the small figure is experience,
            // the large one money.
            m.Expect("chain of three: experience", 3 * Quest.ComputeRewardExperience(), RewardScreen.ChainExperience(last));
            m.Expect("chain of three: money", 3 * Quest.ComputeRewardMoney(), RewardScreen.ChainMoney(last));
            m.Expect("the experience is the party level times 1.5", Mathf.RoundToInt(level * 1.5f), Quest.ComputeRewardExperience());
            m.Expect("the money is the party level squared, times 15, plus 60", level * level * 15 + 60, Quest.ComputeRewardMoney());
            second.chainFlag = false;
            m.Expect("no chain flag: the quest alone", "" + Quest.ComputeRewardExperience() + " " + Quest.ComputeRewardMoney(),
                     RewardScreen.ChainExperience(second) + " " + RewardScreen.ChainMoney(second));
            RewardScreen s = NewScreen();
            hub.activeQuest = last;
            int money = hub.money;
            GameObject backdrop = s_Backdrop;
            s.ShowRewards("1", "Done", "1", new List<Item>());
            while (s.shownTime < 1.9f)
                yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(backdrop);
            m.Expect("a tap at about 2 s: still shown", true, s.gameObject.activeSelf);
            m.Expect("a tap at about 2 s: nothing paid", money, hub.money);
            while (s.shownTime < 2.35f)
                yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(backdrop);
            m.Expect("a tap after 2.35 s: closed", false, s.gameObject.activeSelf);
            m.Expect("the chain's money paid", money + 3 * (level * level * 15 + 60), hub.money);
            m.Expect("the active quest cleared", true, hub.activeQuest == null);
            yield return ScreenFixture.Frames(1);
            m.Expect("the completed quest's object gone", true, last == null);
            Quest running = NewQuest("Running");
            running.stage = QuestState.Active;
            hub.activeQuest = running;
            money = hub.money;
            s.ShowRewards("1", "Done", "1", new List<Item>());
            yield return ScreenFixture.Wait(2.5f);
            yield return ScreenFixture.Tap(backdrop);
            m.Expect("a quest under way: closed without paying", money + " " + true, hub.money + " " + (hub.activeQuest == running));
        }
    }
}

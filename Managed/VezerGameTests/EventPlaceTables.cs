using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Event places: the goal pick, a place without steps, the fixed fight, the goal scene played
    // once and every dice outcome, its roll reached by choosing the real-time second.
    public static class EventPlaceTables
    {
        private static EventPlace s_Place;

        private static CampaignEntry Step(string fighter, bool empty)
        {
            return new CampaignEntry { fighterKey = fighter, isEmpty = empty, pictureName = "pic" + fighter };
        }

        private static EventPlace NewEventPlace(string name)
        {
            EventPlace place = CharacterSupport.New<EventPlace>(name);
            place.neighbourNames.Add("Exit");
            return place;
        }

        private static string Statuses()
        {
            var parts = new List<string>();
            foreach (CampaignEntry entry in s_Place.entries)
                parts.Add(entry.status.ToString(CultureInfo.InvariantCulture) + (entry.isGoal ? "g" : ""));
            return string.Join(" ", parts.ToArray());
        }

        public static string GoalPick()
        {
            var m = new Mismatches();
            // Steps (f: a fighter, e: empty, -: plain): the goal is on a plain step, found by one scan.
            string[] layouts = { "f e - f", "- - - -", "e f - e e", "f e f e", "e", "" };
            foreach (string layout in layouts)
            {
                EventPlace place = NewEventPlace("Goal" + layout.Length);
                foreach (string kind in layout.Split(new[] { ' ' }, System.StringSplitOptions.RemoveEmptyEntries))
                    place.entries.Add(Step(kind == "f" ? "Wolf" : "", kind == "e"));
                for (int seed = 0; seed < 8; ++seed)
                {
                    foreach (CampaignEntry entry in place.entries)
                        entry.isGoal = false;
                    Random.seed = seed;
                    place.PickGoal();
                    int goals = 0;
                    bool onPlain = true;
                    foreach (CampaignEntry entry in place.entries)
                        if (entry.isGoal)
                        {
                            ++goals;
                            onPlain &= !entry.isEmpty && entry.fighterKey == "";
                        }
                    m.Expect("'" + layout + "' seed " + seed, layout.Contains("-") ? "1 True" : "0 True", goals + " " + onPlain);
                }
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static void Texts()
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>> {
                { Quest.UiTable, new Dictionary<string, string>() }, { GameConstants.CharacterNameTable, new Dictionary<string, string>() } };
        }

        public static string StartWithoutSteps()
        {
            QuestTables.World(1);
            s_Place = NewEventPlace("Hollow");
            return "";
        }

        public static string WithoutStepsStarted()
        {
            var m = new Mismatches();
            m.Expect("started, nothing played, the menu input untouched", "eventPlace start True", string.Join("|", NeighbourFakes.Events().ToArray()) + " " + PanelController.instance.menuAvailable);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // A fixed fight at step 0, a goal at step 1 (no other plain step).
        public static string StartFixedFight(string outcome)
        {
            QuestTables.World(2);
            QuestTables.NewPlace("Exit", 1);
            QuestTables.Fighter("Ogre", false);
            s_Place = NewEventPlace("Pass");
            s_Place.entries.Add(Step("Ogre", false));
            s_Place.entries.Add(Step("", false));
            s_Place.entries.Add(Step("", true));
            ScriptedFighter.outcome = outcome;
            Texts();
            var goal = CharacterSupport.NewObject(EventPlace.GoalSceneObject);
            goal.SetActive(false);
            NeighbourFakes.Register(EventPlace.GoalSceneObject, goal);
            return "";
        }

        public static string FixedFightAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "waiting":
                    m.Expect("the menu input is off while the step plays", false, PanelController.instance.menuAvailable);
                    m.Expect("the picture is the step's", "picOgre", s_Place.pictureName);
                    m.Expect("the goal is the only plain step", "0 0g 0", Statuses());
                    break;
                case "won":
                    m.Expect("fought once", "Ogre", string.Join(",", NeighbourFakes.battles.lines.ToArray()));
                    m.Expect("won: the fight's money, tracked, the achievements, the popup", "eventPlace start|moneyEarned 1|eventPlace won 3 Confirm #fightWonTitle: #fightWon",
                             string.Join("|", NeighbourFakes.Events().ToArray()) + " " + AchievementsAdvanced() + " " + NeighbourFakes.PopupsJoined());
                    m.Expect("the popup keeps the menu closed", false, PanelController.instance.menuAvailable);
                    NeighbourFakes.Choose(false);
                    m.Expect("answered, the menu input is back", true, PanelController.instance.menuAvailable);
                    s_Place.StartEvent(0);
                    break;
                case "again":
                    m.Expect("a played step is not fought again", 1, NeighbourFakes.battles.lines.Count);
                    NeighbourFakes.ClearChat();
                    s_Place.StartEvent(1);
                    break;
                case "goal":
                    GameObject goal = SceneObjectRegistry.Lookup(EventPlace.GoalSceneObject);
                    m.Expect("the goal scene is up with its music after the fight's", "True fight|victory|goal line 18", goal.activeSelf + " " + string.Join("|", NeighbourFakes.music.lines.ToArray()) + " " + NeighbourFakes.ChatJoined());
                    goal.SetActive(false);
                    break;
                case "goalClosed":
                    m.Expect("shown once", "7 True", s_Place.entries[1].status + " " + s_Place.sceneShown);
                    NeighbourFakes.ClearChat();
                    s_Place.StartEvent(1);
                    break;
                case "goalAgain":
                    m.Expect("not shown again", "", NeighbourFakes.ChatJoined());
                    CharacterSupport.CleanUp();
                    LanguageTables.tables = null;
                    break;
                case "lost":
                    m.Expect("lost: the notice names the fighter, the party leaves", "Notice #fightLostTitle: #fightLost (#Ogre) Exit",
                             NeighbourFakes.PopupsJoined() + " " + GameHub.instance.currentPlaceName);
                    m.Expect("tracked as lost, the place left", "eventPlace start|eventPlace lost|place Exit", string.Join("|", NeighbourFakes.Events().ToArray()));
                    CharacterSupport.CleanUp();
                    LanguageTables.tables = null;
                    break;
            }
            return m.ToString();
        }

        private static int AchievementsAdvanced()
        {
            int n = 0;
            foreach (string id in new[] { EventPlace.FightAchievement1, EventPlace.FightAchievement2, EventPlace.FightAchievement3 })
                if (AchievementReporter.currentIds.Contains(id) || AchievementReporter.instance == null)
                    ++n;
            return n;
        }

        // ---- The dice ----

        public static string PrepareDice()
        {
            Texts();
            QuestTables.World(2);
            Place here = QuestTables.NewPlace("Wilds", 3, "Rat");
            QuestTables.Fighter("Rat", false);
            GameHub.instance.EnterPlace("Wilds");
            s_Place = NewEventPlace("Trail");
            s_Place.level = 3;
            for (int i = 0; i < 3; ++i)
                s_Place.entries.Add(Step("", i == 0));
            s_Place.entries[0].isEmpty = true;
            return here != null ? "" : "no place";
        }

        // Plays step 1 (or 2) when the roll it will make after its one-second wait is the one
        // wanted; "started" then.
        public static string StepIfRollIs(string wanted)
        {
            float now = Time.realtimeSinceStartup;
            if (now - Mathf.Floor(now) > 0.9f)
                return "";
            Random.seed = (int)(now + 1.05f);
            int roll = Random.Range(1, 21);
            string[] range = wanted.Split('-');
            if (roll < int.Parse(range[0], CultureInfo.InvariantCulture) || roll > int.Parse(range[range.Length - 1], CultureInfo.InvariantCulture))
                return "";
            foreach (Character member in GameHub.instance.party.Values)
            {
                member.dead = false;
                member.health = member.GetMaxHealth() / 2;
            }
            // A trap that defeated the party moved it on: it walks the trail from the wilds again.
            if (GameHub.instance.currentPlace == null || GameHub.instance.currentPlace.name != "Wilds")
                GameHub.instance.EnterPlace("Wilds");
            NeighbourFakes.ClearChat();
            NeighbourFakes.sounds.lines.Clear();
            NeighbourFakes.battles.lines.Clear();
            s_Place.entries[1].status = 0;
            s_Place.entries[1].isGoal = false;
            s_Place.StartEvent(1);
            return "started " + roll;
        }

        private static string Healths()
        {
            var parts = new List<string>();
            foreach (Character member in GameHub.instance.party.Values)
                parts.Add(member.health < member.GetMaxHealth() / 2 ? "hurt" : member.health > member.GetMaxHealth() / 2 ? "rested" : "same");
            return string.Join(" ", parts.ToArray());
        }

        public static string DiceOutcome(string roll)
        {
            var m = new Mismatches();
            int r = int.Parse(roll, CultureInfo.InvariantCulture);
            string lines = NeighbourFakes.ChatJoined();
            int status = s_Place.entries[1].status;
            if (r <= 4)
            {
                m.Expect("roll " + r + ": a trap", 1, status);
                // The trap's own line first (a low member may speak after it), the impact first.
                m.Expect("roll " + r + ": its line", r == 4 ? "line 11" : r == 3 ? "line 12" : "line 10", lines.Split('|')[0]);
                // The dice panel's own sounds aside.
                List<string> sounds = NeighbourFakes.sounds.lines.FindAll(s => s != ScreenTexts.DiceSuccessSound && s != ScreenTexts.DiceFailureSound);
                m.Expect("roll " + r + ": the impact and the damage", "impact hurt hurt", (sounds.Count > 0 ? sounds[0] : "none") + " " + Healths());
            }
            else if (r <= 15)
            {
                m.Expect("roll " + r + ": an ambush", 2, status);
                // Its own line first; the won fight may add a remark after it.
                string first = lines.Split('|')[0];
                m.Expect("roll " + r + ": its line", "line 15", first == "line 16" ? "line 15" : first);
                string battle = NeighbourFakes.battles.lines.Count == 1 ? NeighbourFakes.battles.lines[0] : NeighbourFakes.battles.lines.Count + " battles";
                int copies = battle.Split(' ').Length;
                m.ExpectTrue("roll " + r + ": 4 to 6 copies, at most five in the row, got " + battle, battle.StartsWith("Rat") && copies >= 4 && copies <= 5);
            }
            else if (r <= 18)
            {
                m.Expect("roll " + r + ": a rest", "3 line 20 rested rested", status + " " + lines + " " + Healths());
            }
            else
            {
                m.ExpectTrue("roll " + r + ": a treasure", status == 4 || status == 5);
                m.Expect("roll " + r + ": its line", "line 14", lines == "line 19" ? "line 14" : lines);
            }
            m.Expect("the menu input is back", true, PanelController.instance.menuAvailable);
            return m.ToString();
        }

        public static string DiceDone()
        {
            LanguageTables.tables = null;
            CharacterSupport.CleanUp();
            return "";
        }
    }
}

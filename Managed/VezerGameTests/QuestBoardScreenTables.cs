using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The quest board by touch: its kinds and their targets paged through, the target lines and
    // panels, a quest started and saved; a single kind and empty target lists; the
    // campaign's own quest.
    public static class QuestBoardScreenTables
    {
        private sealed class Board
        {
            public QuestBoardScreen screen;
            public GameObject nextKind, previousKind, nextTarget, previousTarget, start;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.BoardTable] = ScreenFixture.TextTable(ScreenTexts.BoardKindTitlePrefix + "Hunt", "Hunting", ScreenTexts.BoardKindTitlePrefix + "Collect",
                                                                  "Gathering", ScreenTexts.BoardKindTitlePrefix + "Boss", "Champions", "woodsKnown", "The Woods");
            LanguageTables.tables[Quest.StatsTable] = ScreenFixture.TextTable(Quest.KindTextPrefix + "Hunt", "Hunt them down", Quest.KindTextPrefix + "Boss", "Beat the champion");
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Rat", "Rat", "Wolf", "Wolf", "Bear", "Bear", "Ogre", "Ogre");
            LanguageTables.tables[GameConstants.ItemsTable] = ScreenFixture.TextTable(GameConstants.ItemNameKeyPrefix + "Herb", "Herb");
            LanguageTables.tables[Place.PlacesTable] = ScreenFixture.TextTable("Lake", "Blue Lake");
        }

        private static Place AddPlace(string name, int level, params string[] enemies)
        {
            Place place = CharacterSupport.New<Place>(name);
            place.gameObject.SetActive(false);
            place.level = level;
            place.enemyNames.AddRange(enemies);
            ScreenFixture.world.campaign.places.Add(place);
            return place;
        }

        private static Character Fighter(string name, int level)
        {
            Character fighter = CharacterSupport.New<Character>(name);
            fighter.characterClass = CharacterSupport.NewClass(0);
            fighter.level = level;
            fighter.gameObject.SetActive(false);
            ScreenFixture.world.registry.characterTemplates.Add(fighter);
            ScreenFixture.world.registry.Awake();
            return fighter;
        }

        private static Quest Offer(string name, QuestKind kind, string targetName, string destination)
        {
            Quest quest = CharacterSupport.New<Quest>(name);
            quest.kind = kind;
            quest.targetName = targetName;
            quest.questPlaceName = "Home";
            quest.destinationName = destination;
            quest.turnInName = "Home";
            ScreenFixture.world.campaign.quests.Add(quest);
            return quest;
        }

        private static GameObject Switch(string name, GameObject parent, float y)
        {
            return ScreenFixture.Node(name, parent, new Vector3(140f, y, 0f));
        }

        private static Board NewBoard()
        {
            GameObject holder = ScreenFixture.Node("QuestBoard", null, Vector3.zero);
            holder.SetActive(false);
            var b = new Board { screen = holder.AddComponent<QuestBoardScreen>() };
            QuestBoardScreen s = b.screen;
            s.kindTitleLabel = ScreenFixture.Label("KindTitle", holder, new Vector3(0f, 200f, 0f));
            s.kindDescriptionLabel = ScreenFixture.Label("KindText", holder, new Vector3(0f, 170f, 0f));
            s.targetLabel = ScreenFixture.Label("Target", holder, new Vector3(0f, 100f, 0f));
            var size = new Vector2(50f, 30f);
            b.previousKind = s.previousKindButton = ScreenFixture.Button("PreviousKind", holder, new Vector3(-120f, 200f, 0f), size, holder, "PreviousKind");
            b.nextKind = s.nextKindButton = ScreenFixture.Button("NextKind", holder, new Vector3(120f, 200f, 0f), size, holder, "NextKind");
            b.previousTarget = s.previousTargetButton = ScreenFixture.Button("PreviousTarget", holder, new Vector3(-120f, 100f, 0f), size, holder, "PreviousTarget");
            b.nextTarget = s.nextTargetButton = ScreenFixture.Button("NextTarget", holder, new Vector3(120f, 100f, 0f), size, holder, "NextTarget");
            b.start = ScreenFixture.Button("Start", holder, new Vector3(0f, -150f, 0f), new Vector2(120f, 40f), holder, "StartQuest");
            s.campaignQuestMarker = Switch("CampaignMarker", holder, 0f);
            s.plainQuestMarker = Switch("PlainMarker", holder, -20f);
            s.characterTargetPanel = Switch("CharacterPanel", holder, -40f);
            s.itemTargetPanel = Switch("ItemPanel", holder, -60f);
            s.otherTargetPanel = Switch("OtherPanel", holder, -80f);
            return b;
        }

        // What the board shows: "<kind title> | <kind text> | <target line> | <the target buttons
        // shown> <the kind buttons shown> | <panel> <marker> | <candidates>".
        private static string Shown(Board b)
        {
            QuestBoardScreen s = b.screen;
            string panel = s.characterTargetPanel.active ? "characters" : s.itemTargetPanel.active ? "items" : s.otherTargetPanel.active ? "other" : "none";
            string marker = s.campaignQuestMarker.active ? "campaign" : s.plainQuestMarker.active ? "plain" : "none";
            var names = new List<string>();
            foreach (Quest quest in s.candidates)
                names.Add(quest.name);
            return s.kindTitleLabel.GetText() + " | " + s.kindDescriptionLabel.GetText() + " | " + s.targetLabel.GetText() + " | " + s.nextTargetButton.active + " " +
                   s.nextKindButton.active + " | " + panel + " " + marker + " | " + string.Join(" ", names.ToArray());
        }

        // The offer of the home place: three hunts (two naming the same wolf, one any enemy of the
        // woods), a collection, a visit, a champion fight and a place to clear.
        private static void Offers()
        {
            Texts();
            Fighter("Rat", 2);
            Fighter("Wolf", 4);
            Fighter("Bear", 9);
            Fighter("Ogre", 12);
            ScreenFixture.world.registry.itemTemplates.Add(CharacterSupport.New<Item>("Herb"));
            ScreenFixture.world.registry.Awake();
            AddPlace("Woods", 3, "Wolf", "Bear");
            AddPlace("Cave", 1, "Rat");
            AddPlace("Lake", 5);
            Offer("HuntWoods", QuestKind.Hunt, "", "Woods");
            Offer("HuntWolf", QuestKind.Hunt, "Wolf", "Cave");
            Offer("HuntWolfAgain", QuestKind.Hunt, "Wolf", "Cave");
            Offer("HuntRat", QuestKind.Hunt, "Rat", "Cave").useCampaignTable = true;
            Offer("GatherHerbs", QuestKind.Collect, "Herb", "Woods").characterNames.AddRange(new[] { "Bear", "Rat", "Nobody" });
            Offer("SeeTheLake", QuestKind.Visit, "", "Lake");
            Quest boss = Offer("Champion", QuestKind.Boss, "", "Cave");
            boss.enemies.AddRange(new Character[] { null, ScreenFixture.world.registry.GetCharacter("Wolf"), ScreenFixture.world.registry.GetCharacter("Ogre") });
            Offer("OtherChampion", QuestKind.Boss, "", "Woods").enemies.Add(ScreenFixture.world.registry.GetCharacter("Bear"));
            Offer("ClearWoods", QuestKind.ClearPlace, "woodsKnown", "Woods");
            Offer("ClearCave", QuestKind.ClearPlace, "caveUnknown", "Cave");
            ScreenFixture.world.hub.EnterPlace("Home");
        }

        public static IEnumerator KindsTargetsAndAQuestStarted()
        {
            Mismatches m = ScreenFixture.m;
            Offers();
            Board b = NewBoard();
            b.screen.gameObject.SetActive(true);
            m.Expect("opened on the first kind's weakest target", "Hunting | Hunt them down | Rat (2) | True True | characters campaign | HuntRat", Shown(b));
            yield return ScreenFixture.Tap(b.nextTarget);
            m.Expect("the wolf, named twice and in the woods: listed once", "Hunting | Hunt them down | Wolf (4) | True True | characters plain | HuntWoods HuntWolf HuntWolfAgain", Shown(b));
            yield return ScreenFixture.Tap(b.previousTarget);
            yield return ScreenFixture.Tap(b.previousTarget);
            m.Expect("back past the first target to the last", "Hunting | Hunt them down | Bear (9) | True True | characters plain | HuntWoods", Shown(b));
            yield return ScreenFixture.Tap(b.nextKind);
            m.Expect("the collection: the weakest named character's level, one target", "Gathering | #questKind_Collect | Herb (2) | False True | items plain | GatherHerbs", Shown(b));
            yield return ScreenFixture.Tap(b.nextKind);
            m.Expect("the visit", "#boardKind_Visit | #questKind_Visit | Blue Lake (5) | False True | other plain | SeeTheLake", Shown(b));
            yield return ScreenFixture.Tap(b.previousKind);
            yield return ScreenFixture.Tap(b.previousKind);
            yield return ScreenFixture.Tap(b.previousKind);
            m.Expect("back past the first kind: the places to clear, the translated name, the top enemy's level",
                     "#boardKind_ClearPlace | #questKind_ClearPlace | The Woods (9) | True True | other plain | ClearWoods", Shown(b));
            yield return ScreenFixture.Tap(b.nextTarget);
            m.Expect("a name without a translation shows as it is", "#boardKind_ClearPlace | #questKind_ClearPlace | caveUnknown (2) | True True | other plain | ClearCave", Shown(b));
            yield return ScreenFixture.Tap(b.nextKind);
            m.Expect("forward past the last kind: the first, its first target", "Hunting | Hunt them down | Rat (2) | True True | characters campaign | HuntRat", Shown(b));
            yield return ScreenFixture.Tap(b.previousKind);
            yield return ScreenFixture.Tap(b.previousKind);
            m.Expect("the champions: the first group's strongest, the weaker group's quest", "Champions | Beat the champion | Ogre (12) | True True | characters plain | OtherChampion", Shown(b));
            yield return ScreenFixture.Tap(b.nextTarget);
            m.Expect("the next group: the same line, its own quest", "Champions | Beat the champion | Ogre (12) | True True | characters plain | Champion", Shown(b));

            yield return ScreenFixture.Tap(b.start);
            GameHub hub = ScreenFixture.world.hub;
            Quest started = hub.activeQuest;
            m.Expect("the champion's copy is under way and the board closed", "Champion Active False False",
                     (started != null ? started.name + " " + started.stage + " " : "none ") + (started != null && started == ScreenFixture.world.campaign.quests.Find(q => q.name == "Champion")) + " " +
                     b.screen.gameObject.active);
            m.Expect("and saved", "Champion Active", ScreenFixture.world.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.QuestKey)) + " " +
                     ScreenFixture.world.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.QuestStateKey)));
            Object.DestroyImmediate(started.gameObject);

            b.screen.gameObject.SetActiveRecursively(true);
            m.Expect("opened again: built afresh", "Hunting | Hunt them down | Rat (2) | True True | characters campaign | HuntRat", Shown(b));
            yield return ScreenFixture.Tap(b.start);
            started = hub.activeQuest;
            m.Expect("a hunt's copy takes the target shown", "HuntRat Rat Rat", started.name + " " + started.GetTargetFighter().name + " " +
                     ScreenFixture.world.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.QuestTargetKey)));
            Object.DestroyImmediate(started.gameObject);
            QuestTables.ForgetTexts();
        }

        public static IEnumerator OneKindAndNoTargets()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            AddPlace("Meadow", 2);
            Offer("HuntMeadow", QuestKind.Hunt, "", "Meadow");
            ScreenFixture.world.hub.EnterPlace("Home");
            Board b = NewBoard();
            b.screen.targetLabel.SetText("before");
            b.screen.gameObject.SetActive(true);
            m.Expect("one kind, no target: no kind or target buttons, no target line", "Hunting | Hunt them down |  | False False | characters plain | ", Shown(b));
            using (var log = new LogCapture())
            {
                b.screen.NextKind();
                b.screen.NextTarget();
                b.screen.PreviousTarget();
                yield return ScreenFixture.Tap(b.start);
                m.Expect("paging changes nothing", "Hunting | Hunt them down |  | False False | characters plain | ", Shown(b));
                m.Expect("starting finds nothing and says so; the board stays", "1 True none", log.Count("log", ScreenTexts.BoardNoCandidateLog) + " " + b.screen.gameObject.active + " " +
                         (ScreenFixture.world.hub.activeQuest != null ? ScreenFixture.world.hub.activeQuest.name : "none"));
            }

            // A place quest without target names and a champion whose group is empty.
            Offer("ClearMeadow", QuestKind.ClearPlace, "", "Meadow");
            Offer("NoChampion", QuestKind.Boss, "", "Meadow").enemies.Add(null);
            b.screen.gameObject.SetActiveRecursively(false);
            b.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Tap(b.nextKind);
            m.Expect("a place quest without names: nothing to show or page", "#boardKind_ClearPlace | #questKind_ClearPlace |  | False True | other plain | ", Shown(b));
            b.screen.NextTarget();
            yield return ScreenFixture.Tap(b.nextKind);
            m.Expect("an empty group: no leader", "Champions | Beat the champion |  | False True | characters plain | ", Shown(b));
            b.screen.PreviousTarget();
            QuestTables.ForgetTexts();
        }

        // A running campaign (its key stored by the new game) changes nothing on the board: its own
        // quest is offered at its place like the others and starts only when taken; a quest
        // already done is not offered again.
        public static IEnumerator ACampaignQuestIsTakenFromTheBoard()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            AddPlace("Forest", 2);
            Quest final = Offer("TheEnd", QuestKind.Visit, "", "Forest");
            Offer("Visit", QuestKind.Visit, "", "Forest");
            final.useCampaignTable = true;
            ScreenFixture.world.campaign.finalQuest = final;
            ScreenFixture.world.hub.EnterPlace("Home");
            ScreenFixture.world.store.SetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
            Board b = NewBoard();
            b.screen.gameObject.SetActive(true);
            m.Expect("the board shows, nothing started", "True none", b.screen.gameObject.active + " " +
                     (ScreenFixture.world.hub.activeQuest != null ? ScreenFixture.world.hub.activeQuest.name : "none"));
            m.Expect("the campaign's quest among the candidates, marked", "#boardKind_Visit | #questKind_Visit | #Forest (0) | False False | other campaign | TheEnd Visit", Shown(b));
            ScreenFixture.world.hub.RecordQuestCompleted("TheEnd");
            b.screen.gameObject.SetActiveRecursively(false);
            b.screen.gameObject.SetActiveRecursively(true);
            m.Expect("the campaign's quest done: no longer offered", "Visit", string.Join(" ", b.screen.candidates.ConvertAll(q => q.name).ToArray()));
            ScreenFixture.world.campaign.finalQuest = null;
            yield return ScreenFixture.Frames(1);
            QuestTables.ForgetTexts();
        }
    }
}

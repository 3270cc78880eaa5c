using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The travel map and the journey by touch: markers, one path per pair, the lit route and its
    // price, scrolling, the money check; a two-step journey stopped after the first; a step ending
    // in an encounter; the route and cost, the encounter gap and the roll rules as tables.
    public static class TravelMapScreenTables
    {
        public sealed class Map
        {
            public TravelMapScreen screen;
            public GameObject backdrop, travel, stop, companion;
            public readonly Dictionary<string, Place> places = new Dictionary<string, Place>();
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(ScreenTexts.MapTravelKey, "Travel", ScreenTexts.MapNoMoneyTitleKey, "Short",
                                                                      ScreenTexts.MapNoMoneyKey, "Not enough money", ScreenTexts.MapEncounterTitleKey, "Ambush",
                                                                      ScreenTexts.MapEncounterKey, "Foes on the road");
            LanguageTables.tables[Place.PlacesTable] = ScreenFixture.TextTable("Home", "Home", "Mill", "Old Mill", "Ford", "Ford", "Tower", "Tower", "Cave", "Cave",
                                                             "Tower" + Place.PlaceDescriptionSuffix, "A tall tower");
            ScreenFixture.LevelPrefixText("Lv");
        }

        private static Place AddPlace(Map map, string name, float x, float y, int fee, params string[] neighbours)
        {
            Place place = CharacterSupport.New<Place>(name);
            place.gameObject.SetActive(false);
            place.mapPosition = new Vector2(x, y);
            place.reward = fee;
            place.level = 1;
            place.iconSpriteName = "dot";
            place.neighbourNames.AddRange(neighbours);
            ScreenFixture.world.campaign.places.Add(place);
            map.places[name] = place;
            return place;
        }

        // Home, the mill, the ford and the tower on the map; a cave to unlock and a swamp off the
        // map; an island that no way reaches.
        public static Map World()
        {
            Texts();
            var map = new Map();
            ScreenFixture.world.campaign.places.Clear();
            ScreenFixture.world.campaign.startPlaceName = "Home";
            AddPlace(map, "Home", 0.45f, 0.4f, 5, "Mill", "Ford", "Cave");
            AddPlace(map, "Mill", 0.55f, 0.4f, 10, "Home", "Ford");
            AddPlace(map, "Ford", 0.5f, 0.5f, 20, "Mill", "Home", "Tower", "Swamp");
            AddPlace(map, "Tower", 0.6f, 0.55f, 30, "Ford", "Swamp").level = 7;
            AddPlace(map, "Cave", 0.4f, 0.55f, 15, "Home").needsUnlocking = true;
            AddPlace(map, "Swamp", 0.6f, 0.65f, 40, "Ford", "Tower").shownOnMap = false;
            AddPlace(map, "Island", 0.9f, 0.9f, 50);
            map.places["Island"].shownOnMap = false;
            foreach (string sprite in new[] { "dot", "sign", "walk0", "walk1", "boat0", "boat1", "alert" })
                ScreenFixture.AddSprite(sprite, 16, 16);
            ScreenFixture.AddSprite("path", 4, 4);
            ScreenFixture.world.hub.EnterPlace("Home");
            return map;
        }

        private static GameObject MarkerPrefab()
        {
            GameObject marker = ScreenFixture.Template("MarkerPrefab");
            UISprite icon = ScreenFixture.Sprite(ScreenTexts.MapMarkerIconChild, marker, "dot", Vector3.zero, new Vector2(16f, 16f));
            icon.depth = 3;
            ScreenFixture.Collider(icon.gameObject, new Vector2(30f, 30f));
            ParentFinder tap = icon.gameObject.AddComponent<ParentFinder>();
            tap.targetName = "TravelMap";
            tap.methodName = "SelectPlace";
            ScreenFixture.Sprite(ScreenTexts.MapQuestSignChild, marker, "sign", new Vector3(0f, 16f, 0f), new Vector2(16f, 16f)).depth = 4;
            return marker;
        }

        // Drawn over the backdrop (depth 0), below the controls (6).
        private static GameObject SpritePrefab(string name, string sprite, UIWidget.AnchorPoint pivot, int depth)
        {
            GameObject prefab = ScreenFixture.Template(name);
            UISprite s = prefab.AddComponent<UISprite>();
            s.SetAtlas(ScreenFixture.atlas);
            s.SetSpriteName(sprite);
            s.pivot = pivot;
            s.depth = depth;
            return prefab;
        }

        // The map screen's panel: a backdrop that passes its drags on, the map content with its
        // corners, markers' parent and the two markers, the labels and the three controls, and
        // the companion panel in the registry.
        public static Map Open(Map map, bool activate = true)
        {
            GameObject holder = ScreenFixture.Node("TravelMap", null, Vector3.zero);
            holder.SetActive(false);
            TravelMapScreen s = map.screen = holder.AddComponent<TravelMapScreen>();
            ScreenFixture.Node(ScreenTexts.MapFrameChild, holder, Vector3.zero);
            map.backdrop = ScreenFixture.Sprite("Backdrop", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 5f), new Vector2(320f, 480f)).gameObject;
            map.backdrop.GetComponent<UISprite>().SetColor(new Color(0.2f, 0.3f, 0.2f, 1f));
            ScreenFixture.Collider(map.backdrop, new Vector2(320f, 480f));
            UIEventForwarder forwarder = map.backdrop.AddComponent<UIEventForwarder>();
            forwarder.forwardTarget = holder;
            forwarder.forwardDrag = true;
            GameObject content = ScreenFixture.Node("Content", holder, Vector3.zero);
            s.mapContent = content.transform;
            ScreenFixture.Node(ScreenTexts.MapMarkersChild, content, Vector3.zero);
            s.firstCorner = ScreenFixture.Node("FirstCorner", content, new Vector3(-384f, -384f, 0f)).transform;
            s.secondCorner = ScreenFixture.Node("SecondCorner", content, new Vector3(384f, 384f, 0f)).transform;
            s.positionMarker = ScreenFixture.Sprite("Here", content, "dot", Vector3.zero, new Vector2(8f, 8f)).transform;
            s.selectionMarker = ScreenFixture.Sprite("There", content, "dot", Vector3.zero, new Vector2(8f, 8f)).transform;
            s.positionMarker.GetComponent<UISprite>().depth = 2;
            s.selectionMarker.GetComponent<UISprite>().depth = 2;
            s.titleLabel = ScreenFixture.Label("Title", holder, new Vector3(0f, 220f, -2f));
            s.descriptionLabel = ScreenFixture.Label("Description", holder, new Vector3(0f, 200f, -2f));
            map.travel = s.travelButton = ScreenFixture.Button("TravelButton", holder, new Vector3(90f, -210f, -2f), new Vector2(100f, 30f), holder, "Travel");
            map.stop = s.stopButton = ScreenFixture.Button("StopButton", holder, new Vector3(-90f, -210f, -2f), new Vector2(100f, 30f), holder, "StopAtNextPlace");
            map.travel.GetComponent<UISprite>().depth = 6;
            map.stop.GetComponent<UISprite>().depth = 6;
            s.secondControl = ScreenFixture.Node("Close", holder, new Vector3(0f, -210f, -2f));
            s.markerPrefab = MarkerPrefab();
            s.pathPrefab = SpritePrefab("PathPrefab", "path", UIWidget.AnchorPoint.Left, 1);
            s.pathPrefab.AddComponent<MapPathLink>();
            s.travellerPrefab = SpritePrefab("TravellerPrefab", "walk0", UIWidget.AnchorPoint.Center, 5);
            s.travellerPrefab.AddComponent<UIFlipbook>().SetNamePrefix("walk");
            s.encounterPrefab = SpritePrefab("EncounterPrefab", "alert", UIWidget.AnchorPoint.Center, 5);
            s.scrollMinimum = new Vector3(0f, -400f, 0f);
            s.scrollMaximum = new Vector3(0f, 400f, 0f);
            map.companion = ScreenFixture.Node("Companion", null, Vector3.zero);
            map.companion.AddComponent<UIWidgetPanel>();
            map.companion.SetActive(false);
            NeighbourFakes.Register(ScreenTexts.MapCompanionObject, map.companion);
            if (activate)
                holder.SetActive(true);
            return map;
        }

        public static GameObject Marker(Map map, string displayName)
        {
            Transform marker = map.screen.mapContent.Find(ScreenTexts.MapMarkersChild).Find(displayName);
            return marker != null ? marker.Find(ScreenTexts.MapMarkerIconChild).gameObject : null;
        }

        private static string Markers(Map map)
        {
            var names = new List<string>();
            foreach (Transform marker in map.screen.mapContent.Find(ScreenTexts.MapMarkersChild))
                names.Add(marker.name + (marker.Find(ScreenTexts.MapQuestSignChild).gameObject.active ? "*" : ""));
            return string.Join(" ", names.ToArray());
        }

        // Each drawn path "from-to", "+" after a lit one.
        private static string Paths(Map map)
        {
            var names = new List<string>();
            foreach (GameObject path in map.screen.drawnPaths)
            {
                MapPathLink link = path.GetComponent<MapPathLink>();
                Color c = path.GetComponent<UISprite>().color;
                names.Add(link.fromPlace.name + "-" + link.toPlace.name + (c == Color.white ? "+" : c == new Color(0.1f, 0.1f, 0.1f, 0.3f) ? "" : "?"));
            }
            return string.Join(" ", names.ToArray());
        }

        // The travel button: its text, "ready" or "idle" by its colours.
        private static string Button(Map map)
        {
            UILabel label = ScreenFixture.ButtonLabel(map.travel);
            Color back = map.travel.GetComponent<UISprite>().color;
            string state = back == new Color(0.6f, 1f, 0.5f) && label.color == Color.black ? "ready" :
                           back == new Color(0.8f, 0.8f, 0.8f) && label.color == new Color(0.3f, 0.3f, 0.3f) ? "idle" : "?";
            return label.GetText() + " " + state;
        }

        public static IEnumerator MarkersPathsTheLitRouteAndItsPrice()
        {
            Mismatches m = ScreenFixture.m;
            Map map = World();
            // A quest done names the cave: its marker shows, and its way home with it.
            Quest done = CharacterSupport.New<Quest>("Rescue");
            done.questPlaceName = "Home";
            done.destinationName = "Cave";
            done.turnInName = "Home";
            ScreenFixture.world.campaign.quests.Add(done);
            ScreenFixture.world.hub.completedQuests.Add("Rescue");
            Quest offered = CharacterSupport.New<Quest>("Flour");
            offered.questPlaceName = "Mill";
            offered.destinationName = "Home";
            offered.turnInName = "Mill";
            offered.useCampaignTable = true;
            ScreenFixture.world.campaign.quests.Add(offered);
            Open(map);
            TravelMapScreen s = map.screen;
            m.Expect("markers by display name; the mill offers a campaign quest", "Home Old Mill* Ford Tower Cave", Markers(map));
            m.Expect("one path a pair; none to the swamp; the cave's from the cave", "Home-Mill Home-Ford Mill-Ford Ford-Tower Cave-Home", Paths(map));
            GameObject sign = map.screen.mapContent.Find(ScreenTexts.MapMarkersChild).Find("Old Mill").Find(ScreenTexts.MapQuestSignChild).gameObject;
            m.Expect("the quest sign pulses", 1, sign.GetComponents<TweenEngine>().Length);
            m.Expect("the party's place selected (its one quest done): no route, no price", "Home - 100% | #Home_desc\\nLv 1 | Travel idle", s.titleLabel.GetText() + " | " +
                     s.descriptionLabel.GetText().Replace("\n", "\\n") + " | " + Button(map));
            m.Expect("the narrow layout", "(0.0, 61.0, 320.0, 330.0) (340.0, 390.0, 1.0) -330 330", map.companion.GetComponent<UIWidgetPanel>().GetClipRange() + " " +
                     s.transform.Find(ScreenTexts.MapFrameChild).localScale + " " + s.scrollMinimum.x + " " + s.scrollMaximum.x);
            m.Expect("centred 35 below the party's place", "(38.4, 111.8, 0.0)", s.mapContent.localPosition.ToString());
            m.Expect("the companion panel shown", true, map.companion.active);

            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(1);
            m.Expect("the tower: the shortest way lit", "Home-Mill Home-Ford+ Mill-Ford Ford-Tower+ Cave-Home", Paths(map));
            m.Expect("its texts and price", "Tower - 100% | A tall tower\\nLv 7 | Travel $30 ready", s.titleLabel.GetText() + " | " +
                     s.descriptionLabel.GetText().Replace("\n", "\\n") + " | " + Button(map));
            m.Expect("the selection marker on it", s.MapToLocal(map.places["Tower"].mapPosition).ToString(), s.selectionMarker.localPosition.ToString());
            yield return ScreenFixture.Tap(Marker(map, "Old Mill"));
            yield return ScreenFixture.Frames(1);
            m.Expect("one step from here is free", "Home-Mill+ Home-Ford Mill-Ford Ford-Tower Cave-Home | Travel ready", Paths(map) + " | " + Button(map));

            ScreenFixture.world.hub.money = 5;
            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(1);
            m.Expect("a second tap on it travels, but 5 is short of 30", "False ShortNotice Short: Not enough money", s.busy + " " + NeighbourFakes.PopupsJoined());

            Vector3 before = s.mapContent.localPosition;
            yield return ScreenFixture.Drag(map.backdrop, new Vector2(-60f, -30f), 3);
            yield return ScreenFixture.Frames(1);
            Vector3 moved = s.mapContent.localPosition - before;
            m.ExpectTrue("a drag scrolls the map with the finger: " + moved, moved.x < -20f && moved.y < -10f);
            for (int i = 0; i < 3; ++i)
                yield return ScreenFixture.Drag(map.backdrop, new Vector2(150f, 0f), 3);
            yield return ScreenFixture.Frames(1);
            m.Expect("and stays inside its bounds", 330f, s.mapContent.localPosition.x);
            s.Close();
            m.Expect("closing hides the companion", false, map.companion.active);

            Quest quest = CharacterSupport.New<Quest>("Climb");
            quest.destinationName = "Tower";
            ScreenFixture.world.hub.activeQuest = quest;
            s.gameObject.SetActiveRecursively(true);
            m.Expect("opened at home during a quest: the party goes to the quest's place, no map", "Tower False False", ScreenFixture.world.hub.currentPlaceName + " " +
                     s.gameObject.active + " " + map.companion.active);
            QuestTables.ForgetTexts();
        }

        // The map drawn after a tap on the tower: the two paths of its route lit, the other three dim.
        public static IEnumerator TheLitRouteDrawn()
        {
            Map map = World();
            ScreenFixture.world.hub.visitedPlaces.Add("Cave");
            Open(map);
            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(2);
            ScreenFixture.m.Expect("the route lit", "Home-Mill Home-Ford+ Home-Cave Mill-Ford Ford-Tower+", Paths(map));
            yield return ScreenFixture.Picture("TravelMapRouteLit.png", 8);
            QuestTables.ForgetTexts();
        }

        private static string Names(List<Place> route)
        {
            var names = new List<string>();
            foreach (Place place in route)
                names.Add(place.name);
            return string.Join(" ", names.ToArray());
        }

        // From, to, the first step charged, the bonus factor; the route and its cost.
        public static IEnumerator RoutesAndCosts()
        {
            Mismatches m = ScreenFixture.m;
            Map map = Open(World(), false);
            object[][] rows = {
                new object[] { "Home", "Home", false, 0f, "", 0 },
                new object[] { "Home", "Mill", false, 0f, "Home Mill", 0 },
                new object[] { "Home", "Mill", true, 0f, "Home Mill", 10 },
                new object[] { "Home", "Tower", false, 0f, "Home Ford Tower", 30 },
                new object[] { "Home", "Tower", true, 0f, "Home Ford Tower", 50 },
                // 25 + 38 (37.5 to even) less 25, times 0.75 = 28.5: 28.
                new object[] { "Home", "Tower", false, 0.25f, "Home Ford Tower", 28 },
                new object[] { "Home", "Swamp", false, 0f, "Home Ford Swamp", 40 },
                new object[] { "Mill", "Tower", false, 0f, "Mill Ford Tower", 30 },
                new object[] { "Tower", "Cave", false, 0f, "Tower Ford Home Cave", 20 },
                new object[] { "Home", "Island", true, 0f, "", 0 },
                new object[] { "Home", "Tower", true, 2f, "Home Ford Tower", 0 },
            };
            foreach (object[] row in rows)
            {
                ScreenFixture.world.hub.EnterPlace((string)row[0]);
                ScreenFixture.world.hub.currentPlace.firstStepCharged = (bool)row[2];
                ScreenFixture.world.hub.totals.rewardBonus = (float)row[3];
                map.screen.route = map.screen.FindRoute((string)row[0], (string)row[1]);
                string name = row[0] + " to " + row[1] + (((bool)row[2]) ? " charged" : "") + " bonus " + row[3];
                m.Expect(name, row[4] + " " + row[5], Names(map.screen.route) + " " + map.screen.GetTravelCost());
            }
            int[][] screens = { new[] { 320, 480, 0 }, new[] { 576, 480, 0 }, new[] { 577, 480, 1 }, new[] { 1136, 640, 1 }, new[] { 480, 0, 0 } };
            foreach (int[] size in screens)
                m.Expect("the wide layout at " + size[0] + " x " + size[1], size[2] == 1, TravelMapScreen.IsWideLayout(size[0], size[1]));
            QuestTables.ForgetTexts();
            yield break;
        }

        // Place level, party level, gap; then rolls with their bonus against gaps.
        public static IEnumerator GapsAndRolls()
        {
            Mismatches m = ScreenFixture.m;
            int[][] gaps = { new[] { 1, 1, 5 }, new[] { 1, 9, 2 }, new[] { 1, 4, 2 }, new[] { 1, 3, 3 }, new[] { 12, 3, 10 }, new[] { 10, 5, 10 }, new[] { 9, 5, 9 } };
            foreach (int[] row in gaps)
                m.Expect("gap at place level " + row[0] + " party level " + row[1], row[2], TravelMapScreen.EncounterGap(row[0], row[1]));
            foreach (int gap in new[] { 2, 10 })
            {
                var meeting = new List<string>();
                for (int roll = 1; roll <= 20; ++roll)
                    if (TravelMapScreen.IsEncounter(roll, gap))
                        meeting.Add(roll.ToString());
                m.Expect("rolls meeting gap " + gap, gap == 2 ? "1" : "1 2 3 4 5 6 7 8 9", string.Join(" ", meeting.ToArray()));
            }
            m.Expect("a total of exactly 0 meets nothing", false, TravelMapScreen.IsEncounter(3 - 3, 5));
            m.Expect("a negative total meets foes", true, TravelMapScreen.IsEncounter(2 - 3, 5));

            Place wild = CharacterSupport.New<Place>("Wild");
            wild.enemyNames.Add("Wolf");
            Quest quest = CharacterSupport.New<Quest>("Q");
            quest.stage = QuestState.Active;
            object[][] rolls = {
                new object[] { QuestKind.Visit, QuestState.Active, "", false, true },
                new object[] { QuestKind.FightA, QuestState.Active, "", false, false },
                new object[] { QuestKind.FightB, QuestState.Active, "", false, false },
                new object[] { QuestKind.FightA, QuestState.TurnIn, "", false, true },
                new object[] { QuestKind.ClearPlace, QuestState.Active, "Wild", false, false },
                new object[] { QuestKind.ClearPlace, QuestState.Active, "Elsewhere", false, true },
                new object[] { QuestKind.Visit, QuestState.Active, "", true, false },
            };
            foreach (object[] row in rolls)
            {
                quest.kind = (QuestKind)row[0];
                quest.stage = (QuestState)row[1];
                quest.destinationName = (string)row[2];
                wild.safe = (bool)row[3];
                m.Expect("a step rolls with a " + row[0] + " quest " + row[1] + " to " + row[2] + (wild.safe ? ", safe" : ""), (bool)row[4], TravelMapScreen.RollsOnTheWay(wild, quest));
            }
            wild.safe = false;
            m.Expect("without a quest", true, TravelMapScreen.RollsOnTheWay(wild, null));
            wild.enemyNames.Clear();
            m.Expect("a place without foes", false, TravelMapScreen.RollsOnTheWay(wild, null));
            yield break;
        }

        // A whole second of the clock whose roll, seeded from it, is in the range.
        public static int SecondRolling(int low, int high)
        {
            for (int second = 100; ; ++second)
            {
                Random.seed = second;
                int roll = Random.Range(1, 21);
                if (roll >= low && roll <= high)
                    return second;
            }
        }

        public static IEnumerator ATwoStepJourneyStoppedAfterTheFirst()
        {
            Mismatches m = ScreenFixture.m;
            Map map = World();
            GameHub hub = ScreenFixture.world.hub;
            hub.money = 100;
            hub.totals.travelSpeedBonus = 0.5f;
            Open(map);
            TravelMapScreen s = map.screen;
            int stepsBefore = hub.stepCount;
            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(1);
            NeighbourFakes.sounds.lines.Clear();
            yield return ScreenFixture.Tap(map.travel);
            m.Expect("under way: busy, the controls hidden, the stop button shown", "True False False True",
                     s.busy + " " + map.travel.active + " " + s.secondControl.active + " " + map.stop.active);
            m.Expect("the first step paid", 80, hub.money);
            Transform traveller = s.mapContent.Find("TravellerPrefab(Clone)");
            m.Expect("a traveller faces right, walking", "180 spend|" + ScreenTexts.MapWalkSound, (traveller != null ? Mathf.RoundToInt(traveller.localEulerAngles.y).ToString() : "none") + " " +
                     string.Join("|", NeighbourFakes.sounds.lines.ToArray()));
            yield return ScreenFixture.Wait(1f);
            yield return ScreenFixture.Tap(map.stop);
            m.Expect("stop asked: its button goes", "True False", s.stopRequested + " " + map.stop.active);
            yield return ScreenFixture.Wait(0.6f);
            m.Expect("half way the party is in the ford", "Ford True", hub.currentPlaceName + " " + s.gameObject.active);
            yield return ScreenFixture.Wait(1f);
            m.Expect("after the step: counted, saved, closed; the second step never paid", "Ford 1 Ford 80 False",
                     hub.currentPlaceName + " " + (hub.stepCount - stepsBefore) + " " +
                     ScreenFixture.world.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.PlaceKey)) + " " + hub.money + " " + s.gameObject.active);
            m.Expect("no encounter on the way: the ford lists no foes", 0, NeighbourFakes.diceRolls.lines.Count);
            s.gameObject.SetActiveRecursively(true);
            m.Expect("opened again: the controls back, idle, from the ford", "True True False False Ford", map.travel.active + " " + s.secondControl.active + " " +
                     map.stop.active + " " + s.busy + " " + s.selectedPlaceName);
            QuestTables.ForgetTexts();
        }

        public static IEnumerator AOneStepJourneyToANewPlace()
        {
            Mismatches m = ScreenFixture.m;
            Map map = World();
            GameHub hub = ScreenFixture.world.hub;
            hub.money = 100;
            Open(map);
            yield return ScreenFixture.Tap(Marker(map, "Old Mill"));
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(map.travel);
            m.Expect("one step: under way without a stop button; the step pays its fee though its price showed none", "True False 90", map.screen.busy + " " + map.stop.active + " " + hub.money);
            yield return ScreenFixture.Wait(4.6f);
            m.Expect("arrived: idle, closed", "Mill False False", hub.currentPlaceName + " " + map.screen.busy + " " + map.screen.gameObject.active);
            m.ExpectTrue("a first visit's chat line: " + NeighbourFakes.ChatJoined(), NeighbourFakes.ChatJoined().StartsWith("line " + (int)ChatCategory.FirstVisit));
            QuestTables.ForgetTexts();
        }

        public static IEnumerator AJourneyEndingWhereTheQuestIsDone()
        {
            Mismatches m = ScreenFixture.m;
            Map map = World();
            GameHub hub = ScreenFixture.world.hub;
            hub.money = 100;
            hub.totals.travelSpeedBonus = 0.5f;
            Quest quest = CharacterSupport.New<Quest>("Climb");
            quest.kind = QuestKind.Visit;
            quest.stage = QuestState.Active;
            quest.destinationName = "Tower";
            quest.turnInName = "Home";
            hub.activeQuest = quest;
            hub.EnterPlace("Mill");
            Open(map);
            yield return ScreenFixture.Tap(Marker(map, "Tower"));
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(map.travel);
            yield return ScreenFixture.Wait(4.6f);
            m.Expect("the quest's place reached: its task done, the map closed before the arrival's chat", "Tower TurnIn False ",
                     hub.currentPlaceName + " " + quest.stage + " " + map.screen.gameObject.active + " " + NeighbourFakes.ChatJoined());
            QuestTables.ForgetTexts();
        }

        public static IEnumerator AStepEndingInAnEncounter()
        {
            Mismatches m = ScreenFixture.m;
            Map map = World();
            GameHub hub = ScreenFixture.world.hub;
            hub.money = 100;
            Place mill = map.places["Mill"];
            mill.enemyNames.Add("Wolf");
            mill.level = 20;
            mill.onWater = true;
            Character wolf = CharacterSupport.New<Character>("Wolf");
            wolf.characterClass = CharacterSupport.NewClass(0);
            wolf.gameObject.SetActive(false);
            ScreenFixture.world.registry.characterTemplates.Add(wolf);
            ScreenFixture.world.registry.Awake();
            Open(map);
            TravelMapScreen s = map.screen;
            yield return ScreenFixture.Tap(Marker(map, "Old Mill"));
            yield return ScreenFixture.Frames(1);
            ScreenFixture.SetClock(SecondRolling(1, 9) + 0.5);
            yield return ScreenFixture.Tap(map.travel);
            m.Expect("one step: no stop button", false, map.stop.active);
            m.Expect("the roll shown against the gap of 10", true, NeighbourFakes.diceRolls.lines.Count == 1 && NeighbourFakes.diceRolls.lines[0].EndsWith(" 10 0"));
            Transform traveller = s.mapContent.Find("TravellerPrefab(Clone)");
            m.Expect("by water", "boat", traveller != null ? traveller.GetComponent<UIFlipbook>().GetNamePrefix() : "none");
            yield return ScreenFixture.Wait(2.3f);
            Transform sign = s.mapContent.Find("EncounterPrefab(Clone)");
            Vector3 below = s.MapToLocal((mill.mapPosition + map.places["Home"].mapPosition) * 0.5f) + new Vector3(0f, -35f, -1f);
            m.Expect("half way: the traveller gone, the sign below the midpoint (on whole pixels), the party in the mill", "True True Mill",
                     (s.mapContent.Find("TravellerPrefab(Clone)") == null) + " " + (sign != null && (sign.localPosition - below).magnitude < 0.75f) + " " + hub.currentPlaceName);
            yield return ScreenFixture.Wait(2.3f);
            m.Expect("the notice, the fight begun, the map closed", "Notice Ambush: Foes on the road False", NeighbourFakes.PopupsJoined() + " " +
                     s.gameObject.active);
            var foes = new List<string>();
            foreach (Character foe in hub.opponents.Values)
                foes.Add(foe != null ? foe.name : "(none)");
            m.ExpectTrue("the fight controller's encounter at the mill, its wolves in the row: " + string.Join(" ", foes.ToArray()),
                         foes.Count > 0 && foes.TrueForAll(name => name.StartsWith("Wolf")));
            QuestTables.ForgetTexts();
        }
    }
}

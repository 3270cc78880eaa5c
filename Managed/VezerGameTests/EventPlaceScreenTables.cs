using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The event place's panel and the reward notice played by touch: the steps' markers (state
    // sprites, places on the picture, tints), taps that start a step, wait for its prerequisites or
    // for the goal, the way out of a completed place; the notice's amount and item, its music, and
    // the event place handing it its treasure.
    public static class EventPlaceScreenTables
    {
        private class Panel
        {
            public GameObject root;
            public PlaceScreen206 screen;
            public GameObject leave;
        }

        private static readonly string[] s_MarkerSprites =
        {
            ScreenTexts.EventSpecialSprite, ScreenTexts.EventWaitingSprite, ScreenTexts.EventFinishedSprite, ScreenTexts.EventPlayedSprite,
            ScreenTexts.EventOpenSprite, "mine",
        };

        private static Panel NewPanel()
        {
            var p = new Panel();
            p.root = ScreenFixture.Node("EventPanel", null, Vector3.zero);
            p.root.SetActive(false);
            PlaceScreen206 s = p.root.AddComponent<PlaceScreen206>();
            s.placeTitleLabel = ScreenFixture.Label("Title", p.root, new Vector3(0f, 200f, 0f));
            s.mapCornerA = ScreenFixture.Node("CornerA", p.root, new Vector3(-100f, -100f, 0f)).transform;
            s.mapCornerB = ScreenFixture.Node("CornerB", p.root, new Vector3(100f, 100f, 0f)).transform;
            s.eventRoot = ScreenFixture.Node("Events", p.root, Vector3.zero).transform;
            s.currentMarker = ScreenFixture.Node("Current", p.root, Vector3.zero).transform;
            s.completedObject = ScreenFixture.Node("Completed", p.root, Vector3.zero);
            p.leave = ScreenFixture.Button("Leave", s.completedObject, new Vector3(0f, -180f, 0f), new Vector2(100f, 40f), p.root, "Leave");
            s.placeSprite = ScreenFixture.Sprite("Picture", p.root, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 1f), new Vector2(8f, 8f));
            foreach (string sprite in s_MarkerSprites)
                ScreenFixture.AddSprite(sprite, 10, 10);

            GameObject prefab = ScreenFixture.Template("EventMarker");
            UISprite marker = ScreenFixture.Sprite(ScreenTexts.EventMarkerChild, prefab, ScreenTexts.EventOpenSprite, Vector3.zero, Vector2.one);
            marker.SetColor(new Color(1f, 0.8f, 0.6f, 1f));
            ScreenFixture.Collider(marker.gameObject, Vector2.one);
            marker.gameObject.AddComponent<ParentFinder>();
            ScreenFixture.Node(ScreenTexts.EventRemovedChild, prefab, Vector3.zero);
            s.eventPrefab = prefab;
            p.screen = s;
            return p;
        }

        private static CampaignEntry Step(int status, float x, float y, params int[] prerequisites)
        {
            return new CampaignEntry { status = status, mapX = x, mapY = y, prerequisites = new List<int>(prerequisites), fighterKey = "Wolf", pictureName = "mine" };
        }

        // An event place as the hub's current place; its steps never take the goal (each has a
        // fighter, or holds nothing), and step 0, played, is the one in progress.
        private static EventPlace NewMine()
        {
            EventPlace mine = ScreenFixture.Track(new GameObject("Mine")).AddComponent<EventPlace>();
            mine.pictureName = "mine";
            mine.musicName = "mineMusic";
            mine.neighbourNames.Add("Home");
            mine.entries.Add(Step(3, 0.1f, 0.1f));
            mine.entries.Add(Step(5, 0.3f, 0.5f, 0));
            CampaignEntry open = Step(0, 0.5f, 0.9f, 0);
            open.isEmpty = true;
            open.fighterKey = "";
            mine.entries.Add(open);
            CampaignEntry waiting = Step(0, 0.7f, 0.1f, 2);
            waiting.isEmpty = true;
            waiting.fighterKey = "";
            mine.entries.Add(waiting);
            CampaignEntry needsGoal = Step(0, 0.9f, 0.5f);
            needsGoal.isEmpty = true;
            needsGoal.fighterKey = "";
            needsGoal.screenText = "the goal first";
            mine.entries.Add(needsGoal);
            CampaignEntry special = Step(0, 0.5f, 0.3f);
            special.isEmpty = true;
            special.fighterKey = "";
            special.screenFlag = true;
            mine.entries.Add(special);
            GameHub hub = ScreenFixture.world.hub;
            hub.currentPlace = mine;
            hub.currentPlaceName = mine.name;
            return mine;
        }

        private static Transform Marker(Panel p, int index)
        {
            foreach (Transform marker in p.screen.eventRoot.GetComponentsInChildren<Transform>())
            {
                Transform sprite = marker.parent == p.screen.eventRoot ? marker.Find(ScreenTexts.EventMarkerChild) : null;
                if (sprite != null && Mathf.RoundToInt(sprite.GetComponent<ParentFinder>().numericValue) == index)
                    return sprite;
            }
            return null;
        }

        private static string Markers(Panel p)
        {
            var lines = new List<string>();
            foreach (Transform marker in p.screen.eventRoot.GetComponentsInChildren<Transform>())
            {
                if (marker.parent != p.screen.eventRoot)
                    continue;
                Transform sprite = marker.Find(ScreenTexts.EventMarkerChild);
                ParentFinder button = sprite.GetComponent<ParentFinder>();
                UISprite widget = sprite.GetComponent<UISprite>();
                lines.Add(string.Format(CultureInfo.InvariantCulture, "{0}:{1}@{2},{3},{4} a{5}{6}", Mathf.RoundToInt(button.numericValue),
                                        widget.GetSpriteName(), marker.localPosition.x, marker.localPosition.y, marker.localPosition.z,
                                        widget.GetColor().a, marker.Find(ScreenTexts.EventRemovedChild) != null ? " +preview" : ""));
            }
            lines.Sort(System.StringComparer.Ordinal);
            return string.Join(" ", lines.ToArray());
        }

        private static IEnumerator Reopen(Panel p)
        {
            p.root.SetActiveRecursively(false);
            p.root.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
        }

        public static IEnumerator StepsByTouch()
        {
            Mismatches m = ScreenFixture.m;
            PlaceScreenSupport.Texts();
            LanguageTables.tables[Place.PlacesTable] = new Dictionary<string, string> { { "Mine", "Old Mine" } };
            EventPlace mine = NewMine();
            Panel p = NewPanel();
            yield return ScreenFixture.Frames(2);
            m.Expect("the place starts at its first step", 0, mine.currentIndex);

            p.root.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("the title", "Old Mine", p.screen.placeTitleLabel.GetText());
            m.Expect("the picture", "mine", p.screen.placeSprite.GetSpriteName());
            m.Expect("the markers", "0:eventPlayed@-80,-80,-1 a1 1:eventFinished@-40,0,-1 a1 2:eventOpen@0,80,-1 a1 " +
                                    "3:eventOpen@40,-80,-1 a0.5 4:eventLocked@80,0,-1 a1 5:eventOpen@0,-40,-1 a1", Markers(p));
            m.Expect("a waiting step keeps its colour, half seen", new Color(1f, 0.8f, 0.6f, 0.5f).ToString(), Marker(p, 3).GetComponent<UISprite>().GetColor().ToString());
            m.Expect("over the step in progress", new Vector3(-80f, -58f, -1f).ToString(), p.screen.currentMarker.localPosition.ToString());
            m.ExpectTrue("not completed: no way out", !p.screen.completedObject.activeSelf);
            yield return Reopen(p);
            m.Expect("opened again: the markers once", 6, p.screen.eventRoot.childCount);

            yield return ScreenFixture.Tap(Marker(p, 0).gameObject);
            yield return ScreenFixture.Frames(2);
            yield return ScreenFixture.Tap(Marker(p, 3).gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("the step in progress and a step whose prerequisite waits start nothing", 0, mine.currentIndex);
            yield return ScreenFixture.Tap(Marker(p, 4).gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("a step waiting for the goal", "Notice Not yet: Reach this place's goal first.", PlaceScreenSupport.Popups());
            m.Expect("starts nothing either", 0, mine.currentIndex);

            yield return ScreenFixture.Tap(Marker(p, 2).gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("a step whose prerequisites were played starts", 2, mine.currentIndex);
            m.Expect("the marker moves over it", new Vector3(0f, 102f, -1f).ToString(), p.screen.currentMarker.localPosition.ToString());
            yield return ScreenFixture.Tap(Marker(p, 5).gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("no second start while it runs", 2, mine.currentIndex);
            yield return ScreenFixture.Wait(1.1f);
            m.ExpectTrue("the panel closes after 1 s", !p.root.activeSelf);
            yield return ScreenFixture.Wait(0.5f);
            m.Expect("the step played out: nothing there", 8, mine.entries[2].status);

            p.root.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("played: its marker, and the next step free: " + Markers(p),
                         Markers(p).Contains("2:eventPlayed@0,80,-1 a1") && Markers(p).Contains("3:eventOpen@40,-80,-1 a1 "));

            mine.sceneShown = true;
            yield return Reopen(p);
            m.ExpectTrue("completed: the special step's marker", Markers(p).Contains("5:eventRare@"));
            m.ExpectTrue("and the way out", p.screen.completedObject.activeSelf);
            yield return ScreenFixture.Tap(p.leave);
            yield return ScreenFixture.Frames(1);
            m.Expect("left for the next place", "Home", ScreenFixture.world.hub.currentPlaceName);
            m.ExpectTrue("the panel closed", !p.root.activeSelf);
            PlaceScreenSupport.NoTexts();
        }

        private class Notice
        {
            public GameObject root;
            public ItemSoundScreen screen;
            public GameObject close;
        }

        private static Notice NewNotice()
        {
            var n = new Notice();
            n.root = ScreenFixture.Node("Reward", null, Vector3.zero);
            n.root.SetActive(false);
            ItemSoundScreen s = n.root.AddComponent<ItemSoundScreen>();
            s.amountLabel = ScreenFixture.Label("Amount", n.root, new Vector3(0f, 60f, 0f));
            s.itemNameLabel = ScreenFixture.Label("Name", n.root, new Vector3(0f, 30f, 0f));
            s.itemTextLabel = ScreenFixture.Label("Text", n.root, new Vector3(0f, 0f, 0f));
            ScreenFixture.AddSprite("gem", 14, 9);
            s.itemIcon = ScreenFixture.Sprite("Icon", n.root, ScreenFixture.AtlasSprite, new Vector3(0f, -30f, 0f), new Vector2(8f, 8f));
            n.close = ScreenFixture.Button("Close", n.root, new Vector3(0f, -100f, 0f), new Vector2(100f, 40f), n.root, "Close");
            n.screen = s;
            return n;
        }

        private static string Parts(ItemSoundScreen s)
        {
            return (s.amountLabel.gameObject.activeSelf ? "amount " + s.amountLabel.GetText() + " " : "") +
                   (s.itemNameLabel.gameObject.activeSelf ? "name " + s.itemNameLabel.GetText() + " " : "") +
                   (s.itemTextLabel.gameObject.activeSelf ? "text " : "") +
                   (s.itemIcon.gameObject.activeSelf ? "icon " + s.itemIcon.GetSpriteName() : "");
        }

        public static IEnumerator RewardNotice()
        {
            Mismatches m = ScreenFixture.m;
            PlaceScreenSupport.Texts("item_Gem", "Gem");
            PlaceScreenSupport.HearSounds();
            EventPlace mine = NewMine();
            Notice n = NewNotice();
            Item gem = PlaceScreenSupport.NewItem("Gem", "gem", 1);
            var cases = new[]
            {
                new { amount = 0, item = gem, shown = "name Gem text icon gem" },
                new { amount = 25, item = (Item)null, shown = "amount +25 " },
                new { amount = 1500, item = gem, shown = "amount +1,500 name Gem text icon gem" },
                new { amount = -3, item = (Item)null, shown = "" },
            };
            foreach (var c in cases)
            {
                n.root.SetActiveRecursively(true);
                n.screen.ShowReward(c.amount, c.item);
                m.Expect("a reward of " + c.amount + " and " + (c.item != null ? "an item" : "no item"), c.shown, Parts(n.screen));
                n.root.SetActiveRecursively(false);
            }
            NeighbourFakes.music.lines.Clear();
            n.root.SetActiveRecursively(true);
            m.Expect("its jingle", ScreenTexts.RewardMusic, string.Join("|", NeighbourFakes.music.lines.ToArray()));
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(n.close);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("closed by touch", !n.root.activeSelf);
            m.Expect("back to the place's music", ScreenTexts.RewardMusic + "|mineMusic", string.Join("|", NeighbourFakes.music.lines.ToArray()));

            NeighbourFakes.Register(EventPlace.SpecialRewardObject, n.root);
            mine.specialReward = gem;
            mine.StartEvent(1);
            yield return ScreenFixture.Wait(2.2f);
            m.ExpectTrue("the special treasure, played again, shows the reward: " + Parts(n.screen), n.root.activeSelf && Parts(n.screen) == "name Gem text icon gem");
            PlaceScreenSupport.NoTexts();
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The behaviour a placed search spot switches on (a glow in the game's scenes).
    public class SpotGlow : MonoBehaviour
    {
    }

    // Search spots played by touch: spots restored on arrival from the start place, a search won
    // at exactly 6 and one lost at 5, places without spots, new spots after another place, the
    // menu's lock, too few hidden spots and the restart.
    public static class SearchSpotTables
    {
        private const int SpotCount = 6;

        private static SearchSpots NewSpots(List<GameObject> spots)
        {
            GameObject holder = ScreenFixture.Node("Spots", null, Vector3.zero);
            holder.SetActive(false);
            SearchSpots screen = holder.AddComponent<SearchSpots>();
            ScreenFixture.AddSprite("bush00", 12, 10);
            ScreenFixture.AddSprite("bush01", 12, 10);
            ScreenFixture.AddSprite("bush02", 12, 10);
            for (int i = 0; i < SpotCount; ++i)
            {
                UISprite sprite = ScreenFixture.Sprite("Spot" + i, holder, "bush01", new Vector3(-125f + 50f * i, 0f, 0f), new Vector2(40f, 40f));
                ScreenFixture.Collider(sprite.gameObject, new Vector2(40f, 40f));
                UIFlipbook flipbook = sprite.gameObject.AddComponent<UIFlipbook>();
                flipbook.targetSprite = sprite;
                flipbook.SetNamePrefix("bush");
                ParentFinder button = sprite.gameObject.AddComponent<ParentFinder>();
                button.targetName = holder.name;
                button.methodName = "SearchSpot";
                button.numericValue = i;
                sprite.gameObject.AddComponent<SpotGlow>().enabled = false;
                spots.Add(sprite.gameObject);
            }
            screen.spots = spots;
            holder.SetActive(true);
            return screen;
        }

        private static Place NewPlace(string name, bool spots)
        {
            Place place = ScreenFixture.Track(new GameObject(name)).AddComponent<Place>();
            place.flags.searchSpots = spots;
            return place;
        }

        private static void Enter(Place place)
        {
            GameHub hub = ScreenFixture.world.hub;
            hub.currentPlace = place;
            hub.currentPlaceName = place.name;
        }

        private static string Active(List<GameObject> spots)
        {
            var shown = new List<string>();
            for (int i = 0; i < spots.Count; ++i)
                if (spots[i].activeSelf)
                    shown.Add(i.ToString(CultureInfo.InvariantCulture));
            return string.Join(" ", shown.ToArray());
        }

        private static string Stored(string place)
        {
            var values = new List<string>();
            for (int i = 0; i < SpotCount; ++i)
                values.Add(SaveLocation.instance.GetString(SearchSpots.SpotKey(place, i)));
            return string.Join("", values.ToArray());
        }

        private static void Store(string place, string states)
        {
            for (int i = 0; i < states.Length; ++i)
                SaveLocation.instance.SetString(SearchSpots.SpotKey(place, i), states.Substring(i, 1));
        }

        // Frames until the level clock is in the first half of a second, so that the whole second
        // a search seeds with is known; then the search bonus that brings the roll to `total`.
        private static IEnumerator AimRoll(int total)
        {
            while (Time.timeSinceLevelLoad % 1f > 0.5f)
                yield return ScreenFixture.Frames(1);
            Random.seed = (int)Time.timeSinceLevelLoad;
            int roll = Random.Range(1, 21);
            ScreenFixture.world.hub.totals.searchBonus = (total - roll) / 20f;
        }

        public static IEnumerator SearchesByTouch()
        {
            Mismatches m = ScreenFixture.m;
            PlaceScreenSupport.Texts();
            PlaceScreenSupport.HearSounds();
            PlaceScreenSupport.Achievements(ScreenTexts.SpotAchievementA, ScreenTexts.SpotAchievementB);
            GameHub hub = ScreenFixture.world.hub;
            Item herb = PlaceScreenSupport.NewItem(ScreenTexts.SpotRewardItem, "herb", 0);
            ScreenFixture.world.registry.itemTemplates.Add(herb);
            ScreenFixture.world.registry.Awake();
            Place glade = NewPlace("Glade", true);
            Place field = NewPlace("Field", false);
            Place cave = NewPlace("Cave", true);
            Store("Glade", "110000");
            Enter(glade);
            var spots = new List<GameObject>();
            SearchSpots screen = NewSpots(spots);
            screen.lastPlaceName = ScreenFixture.world.campaign.startPlaceName;

            yield return ScreenFixture.Frames(1);
            m.Expect("the place change is seen", "Glade", screen.lastPlaceName);
            yield return ScreenFixture.Wait(1.6f);
            m.Expect("from the start place: the stored spots only", "0 1", Active(spots));
            m.Expect("stored again", "110000", Stored("Glade"));

            yield return AimRoll(6);
            int itemsBefore = hub.GetItemCount(herb);
            yield return ScreenFixture.Tap(spots[0]);
            yield return ScreenFixture.Frames(2);
            m.ExpectTrue("searching: the tap behaviour rests", !spots[0].GetComponent<ParentFinder>().enabled);
            yield return ScreenFixture.Tap(spots[0]);
            m.Expect("the shake", "kick/scale amount=(12.0, 12.0, 0.3) duration=0.4 easing=Kick", TweenRecords.Describe(spots[0]));
            yield return ScreenFixture.Wait(3.4f);
            m.Expect("the roll panel, once for a spot tapped twice: exactly 6", "6 6 0", PlaceScreenSupport.Rolls());
            m.ExpectTrue("the spot is hidden again", !spots[0].activeSelf && spots[0].GetComponent<ParentFinder>().enabled);
            m.Expect("found: the item", itemsBefore + 1, hub.GetItemCount(herb));
            m.Expect("and the chat line", "line 63", NeighbourFakes.ChatJoined());
            m.Expect("both achievements", "1 1", PlaceScreenSupport.Progress(ScreenTexts.SpotAchievementA) + " " + PlaceScreenSupport.Progress(ScreenTexts.SpotAchievementB));
            m.Expect("three shakes with their sound", 3, NeighbourFakes.sounds.Count(ScreenTexts.SpotSearchSound));
            m.Expect("stored", "010000", Stored("Glade"));
            NeighbourFakes.ClearChat();

            yield return AimRoll(5);
            yield return ScreenFixture.Tap(spots[1]);
            yield return ScreenFixture.Frames(1);
            UIFlipbook flipbook = spots[1].GetComponent<UIFlipbook>();
            flipbook.enabled = false;
            yield return ScreenFixture.Wait(2.1f);
            m.ExpectTrue("the animation resumes after 2 s", flipbook.enabled);
            yield return ScreenFixture.Wait(1.4f);
            m.Expect("the roll panel: 5", "5 6 0", PlaceScreenSupport.Rolls());
            m.Expect("nothing found", itemsBefore + 1, hub.GetItemCount(herb));
            m.Expect("the other chat line", "line 64", NeighbourFakes.ChatJoined());
            m.ExpectTrue("a failed search hides the spot too", !spots[1].activeSelf);
            hub.totals.searchBonus = 0f;

            Enter(field);
            yield return ScreenFixture.Wait(1.7f);
            m.Expect("a place without spots", "", Active(spots));
            m.Expect("stores them all hidden", "000000", Stored("Field"));

            Enter(glade);
            yield return ScreenFixture.Wait(1.7f);
            string shown = Active(spots);
            int count = shown.Length == 0 ? 0 : shown.Split(' ').Length;
            m.ExpectTrue("from another place: one to four new spots: " + shown, count >= 1 && count <= 4);
            var states = new System.Text.StringBuilder();
            foreach (GameObject spot in spots)
                states.Append(spot.activeSelf ? ScreenTexts.SpotOnText : ScreenTexts.SpotOffText);
            m.Expect("their states stored", states.ToString(), Stored("Glade"));
            GameObject placed = spots.Find(spot => spot.activeSelf);
            if (placed != null)
            {
                m.Expect("a placed spot shows its still picture", "bush00", placed.GetComponent<UISprite>().GetSpriteName());
                m.ExpectTrue("its animation off and its glow on", !placed.GetComponent<UIFlipbook>().enabled && placed.GetComponent<SpotGlow>().enabled);
                PanelController.instance.menuAvailable = false;
                yield return ScreenFixture.Tap(placed);
                yield return ScreenFixture.Wait(3.5f);
                m.Expect("no search while the menu is locked", "", PlaceScreenSupport.Rolls());
                m.ExpectTrue("the spot stays", placed.activeSelf);
                PanelController.instance.menuAvailable = true;
            }

            Store("Cave", "111000");
            Enter(cave);
            yield return ScreenFixture.Wait(1.7f);
            m.Expect("three hidden are too few for new spots", "0 1 2", Active(spots));

            hub.restarting = true;
            yield return ScreenFixture.Frames(1);
            m.Expect("the restart hides them", "", Active(spots));
            spots[4].SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("every frame", "", Active(spots));
            hub.restarting = false;
            PlaceScreenSupport.NoTexts();
        }
    }
}

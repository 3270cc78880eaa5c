using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A travel map over a campaign of 60 places on a 10 x 6 grid, each joined to its right and
    // upper neighbours (104 paths); its opening (markers, paths, the quest signs' checks, the
    // party's place selected) against the same 60 marker and 104 path copies made, placed,
    // parented and shown bare. Each round also destroys what it made and runs one frame.
    public static class TravelMapBenchmarks
    {
        public const int Columns = 10;
        public const int Rows = 6;
        private static readonly List<GameObject> s_Made = new List<GameObject>();
        private static readonly List<GameObject> s_Bare = new List<GameObject>();
        private static TravelMapScreen s_Screen;
        private static GameObject s_BareParent;

        private static GameObject Made(GameObject go)
        {
            s_Made.Add(go);
            return go;
        }

        private static string PlaceName(int column, int row)
        {
            return "P" + column + "_" + row;
        }

        public static string PrepareMap()
        {
            CleanUp();
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { Place.PlacesTable, new Dictionary<string, string>() }, { ScreenTexts.InterfaceTable, new Dictionary<string, string>() },
            };
            var holder = Made(new GameObject("Bench Hub"));
            holder.SetActive(false);
            GameHub hub = holder.AddComponent<GameHub>();
            GameHub.instance = hub;
            ContentRegistry registry = Made(new GameObject("Bench Registry")).AddComponent<ContentRegistry>();
            Campaign campaign = Made(new GameObject("Bench Campaign")).AddComponent<Campaign>();
            registry.campaigns.Add(campaign);
            hub.currentCampaign = campaign;
            campaign.startPlaceName = PlaceName(0, 0);
            for (int row = 0; row < Rows; ++row)
                for (int column = 0; column < Columns; ++column)
                {
                    GameObject go = Made(new GameObject(PlaceName(column, row)));
                    go.SetActive(false);
                    Place place = go.AddComponent<Place>();
                    place.mapPosition = new Vector2(column / (float)Columns, row / (float)Rows);
                    if (column + 1 < Columns)
                        place.neighbourNames.Add(PlaceName(column + 1, row));
                    if (row + 1 < Rows)
                        place.neighbourNames.Add(PlaceName(column, row + 1));
                    campaign.places.Add(place);
                }
            hub.EnterPlace(PlaceName(0, 0));

            GameObject marker = Made(new GameObject("Bench Marker"));
            marker.SetActive(false);
            var icon = new GameObject(ScreenTexts.MapMarkerIconChild);
            icon.transform.parent = marker.transform;
            icon.AddComponent<UISprite>();
            icon.AddComponent<ParentFinder>();
            var sign = new GameObject(ScreenTexts.MapQuestSignChild);
            sign.transform.parent = marker.transform;
            sign.AddComponent<UISprite>();
            GameObject path = Made(new GameObject("Bench Path"));
            path.SetActive(false);
            path.AddComponent<UISprite>();
            path.AddComponent<MapPathLink>();

            GameObject screen = Made(new GameObject("Bench Map"));
            screen.SetActive(false);
            s_Screen = screen.AddComponent<TravelMapScreen>();
            var content = new GameObject("Content");
            content.transform.parent = screen.transform;
            new GameObject(ScreenTexts.MapMarkersChild).transform.parent = content.transform;
            s_Screen.mapContent = content.transform;
            s_Screen.firstCorner = new GameObject("FirstCorner").transform;
            s_Screen.firstCorner.parent = content.transform;
            s_Screen.secondCorner = new GameObject("SecondCorner").transform;
            s_Screen.secondCorner.parent = content.transform;
            s_Screen.secondCorner.localPosition = new Vector3(768f, 768f, 0f);
            s_Screen.markerPrefab = marker;
            s_Screen.pathPrefab = path;
            s_BareParent = Made(new GameObject("Bench Bare"));
            s_BareParent.SetActive(false);
            return OpenMap() == Columns * Rows + PathCount() ? "" : "the map made " + OpenMap() + " markers and paths";
        }

        private static int PathCount()
        {
            return (Columns - 1) * Rows + Columns * (Rows - 1);
        }

        // Opens the map and closes it again; the markers and paths it made.
        public static int OpenMap()
        {
            s_Screen.gameObject.SetActive(true);
            int made = s_Screen.mapContent.Find(ScreenTexts.MapMarkersChild).childCount + s_Screen.drawnPaths.Count;
            s_Screen.gameObject.SetActive(false);
            return made;
        }

        // The same copies made bare: each marker placed and named, each path placed, scaled and
        // turned; last round's copies destroyed first, as the map destroys its own. Like the map's,
        // the copies are shown (active, under a parent that is shown while they are made) and
        // hidden again with their parent, as the map's are when it closes.
        public static int MakeBare()
        {
            foreach (GameObject made in s_Bare)
                Object.Destroy(made);
            s_Bare.Clear();
            s_BareParent.SetActive(true);
            Transform parent = s_BareParent.transform;
            foreach (Place place in GameHub.instance.currentCampaign.places)
            {
                var marker = (GameObject)Object.Instantiate(s_Screen.markerPrefab, Vector3.zero, Quaternion.identity);
                marker.transform.parent = parent;
                marker.transform.localPosition = new Vector3(place.mapPosition.x * 768f, place.mapPosition.y * 768f, -1f);
                marker.name = place.name;
                marker.SetActive(true);
                s_Bare.Add(marker);
                foreach (string neighbour in place.neighbourNames)
                {
                    var path = (GameObject)Object.Instantiate(s_Screen.pathPrefab, Vector3.zero, Quaternion.identity);
                    path.transform.parent = parent;
                    path.transform.localPosition = marker.transform.localPosition;
                    path.transform.localScale = new Vector3(24f * 3f, 24f, 1f);
                    path.transform.rotation = Quaternion.FromToRotation(Vector3.right, neighbour.Length > 0 ? Vector3.up : Vector3.right);
                    path.SetActive(true);
                    s_Bare.Add(path);
                }
            }
            s_BareParent.SetActive(false);
            return s_Bare.Count;
        }

        public static void CleanUp()
        {
            if (s_Screen != null)
                s_Screen.gameObject.SetActive(false);
            foreach (GameObject made in s_Bare)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Bare.Clear();
            foreach (GameObject made in s_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Made.Clear();
            s_Screen = null;
            LanguageTables.tables = null;
        }
    }
}

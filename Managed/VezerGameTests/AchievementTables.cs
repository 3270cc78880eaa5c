using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Achievement counts, flags, their stored texts, the start-up objects and the sign-in request.
    public static class AchievementTables
    {
        private static readonly List<GameObject> s_Objects = new List<GameObject>();

        private static AchievementReporter NewReporter(string[] ids, int[] progress, int[] targets, bool[] reported, params GameObject[] prefabs)
        {
            var holder = new GameObject("Reporter");
            s_Objects.Add(holder);
            AchievementReporter reporter = holder.AddComponent<AchievementReporter>();
            reporter.ids = new List<string>(ids);
            reporter.progress = new List<int>(progress);
            reporter.targets = new List<int>(targets);
            reporter.reported = new List<bool>(reported);
            reporter.startupPrefabs = new List<GameObject>(prefabs);
            reporter.SetUp();
            return reporter;
        }

        private static string Calls()
        {
            return GameCenterCalls.Take();
        }

        private static void CleanUp()
        {
            foreach (GameObject holder in s_Objects)
                if (holder != null)
                    Object.DestroyImmediate(holder);
            s_Objects.Clear();
            foreach (Object found in Object.FindObjectsOfType(typeof(GameObject)))
            {
                var gameObject = (GameObject)found;
                if (gameObject.name.EndsWith("(Clone)"))
                    Object.DestroyImmediate(gameObject);
            }
            NeighbourFakes.ResetAchievements();
            SaveStoreSupport.CleanUp();
        }

        private static string Texts(SaveLocation store)
        {
            return store.GetString(AchievementReporter.ProgressKey) + " " + store.GetString(AchievementReporter.ReportedKey);
        }

        public static string AdvancesClampsAndReportsOnce()
        {
            var m = new Mismatches();
            SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            AchievementReporter reporter = NewReporter(new[] { "three", "five", "one" }, new[] { 0, 0, 0 }, new[] { 3, 5, 1 }, new[] { false, false, false });
            m.Expect("instance", true, AchievementReporter.instance == reporter);
            m.Expect("the reporter's own lists", true, ReferenceEquals(AchievementReporter.currentIds, reporter.ids) &&
                                                       ReferenceEquals(AchievementReporter.currentProgress, reporter.progress) &&
                                                       ReferenceEquals(AchievementReporter.currentTargets, reporter.targets) &&
                                                       ReferenceEquals(AchievementReporter.currentReported, reporter.reported));
            m.Expect("initial texts stored", "0.0.0 False.False.False", Texts(store));

            var counts = new List<string>();
            for (int i = 0; i < 4; ++i)
            {
                AchievementReporter.IncrementProgress("three");
                counts.Add(reporter.progress[0] + ":" + Calls());
            }
            m.Expect("target 3 advanced four times", "1:|2:|3:ReportAchievement three 100|3:", string.Join("|", counts.ToArray()));
            m.Expect("stored", "3.0.0 True.False.False", Texts(store));

            string before = SaveStoreSupport.Decoded(store, store.values);
            AchievementReporter.AddProgress("unknown", 5);
            AchievementReporter.IncrementProgress("Three");
            m.Expect("unknown ids change nothing", before, SaveStoreSupport.Decoded(store, store.values));
            m.Expect("unknown ids report nothing", "", Calls());

            AchievementReporter.AddProgress("five", 99);
            m.Expect("past the target", 5, reporter.progress[1]);
            m.Expect("reported at the target", "ReportAchievement five 100", Calls());
            AchievementReporter.AddProgress("five", -99);
            m.Expect("never below 0", 0, reporter.progress[1]);
            m.Expect("flag stays", true, reporter.reported[1]);
            AchievementReporter.AddProgress("five", int.MaxValue);
            m.Expect("no overflow", 5, reporter.progress[1]);
            m.Expect("reported only once", "", Calls());
            AchievementReporter.AddProgress("five", 0);
            m.Expect("stored after the moves", "3.5.0 True.True.False", Texts(store));

            // Complete and flagged are sent again; complete but unflagged and incomplete are not.
            reporter.progress[2] = 1;
            AchievementReporter.ReportAll();
            m.Expect("ReportAll", "ReportAchievement three 100|ReportAchievement five 100", Calls());
            reporter.progress[1] = 4;
            AchievementReporter.ReportAll();
            m.Expect("ReportAll after a lowered count", "ReportAchievement three 100", Calls());
            AchievementReporter.ShowAchievements();
            m.Expect("ShowAchievements", "ShowAchievements", Calls());
            CleanUp();
            return m.ToString();
        }

        // Name, stored progress text (null: none), stored flag text, scene counts and flags, then
        // the counts and flags after loading.
        public static string LoadsStoredTexts()
        {
            var m = new Mismatches();
            object[][] table =
            {
                new object[] { "fewer pieces", "2", "tRUE", "0.4.7", "False.False.True", "2.4.7", "True.False.True" },
                new object[] { "pieces that do not parse", "x.-3. 5", "yes.false.", "1.4.7", "True.True.True", "1.-3.7", "True.False.False" },
                new object[] { "more pieces", "1.2.3.4", "True.True.True.True", "0.0.0", "False.False.False", "1.2.3", "True.True.True" },
                new object[] { "nothing stored", null, null, "6.0.2", "True.False.False", "6.0.2", "True.False.False" },
            };
            foreach (object[] row in table)
            {
                string name = (string)row[0];
                SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
                if (row[1] != null)
                {
                    store.SetString(AchievementReporter.ProgressKey, (string)row[1]);
                    store.SetString(AchievementReporter.ReportedKey, (string)row[2]);
                }
                string[] counts = ((string)row[3]).Split('.');
                string[] flags = ((string)row[4]).Split('.');
                var progress = new int[counts.Length];
                var reported = new bool[flags.Length];
                for (int i = 0; i < counts.Length; ++i)
                    progress[i] = int.Parse(counts[i]);
                for (int i = 0; i < flags.Length; ++i)
                    reported[i] = bool.Parse(flags[i]);
                AchievementReporter reporter = NewReporter(new[] { "a", "b", "c" }, progress, new[] { 10, 10, 10 }, reported);
                var shownCounts = new List<string>();
                var shownFlags = new List<string>();
                foreach (int count in reporter.progress)
                    shownCounts.Add(count.ToString());
                foreach (bool flag in reporter.reported)
                    shownFlags.Add(flag ? "True" : "False");
                m.Expect(name + " counts", (string)row[5], string.Join(".", shownCounts.ToArray()));
                m.Expect(name + " flags", (string)row[6], string.Join(".", shownFlags.ToArray()));
                if (row[1] == null)
                    m.Expect(name + " stores the scene's values", (string)row[3] + " " + (string)row[4], Texts(store));
                CleanUp();
            }

            // An empty list stores empty texts; before any reporter set up nothing is stored.
            SaveLocation empty = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            AchievementReporter.IncrementProgress("a");
            m.Expect("before any reporter", false, empty.HasKey(AchievementReporter.ProgressKey));
            NewReporter(new string[0], new int[0], new int[0], new bool[0]);
            m.Expect("empty list stored", true, empty.HasKey(AchievementReporter.ProgressKey) && empty.HasKey(AchievementReporter.ReportedKey));
            m.Expect("empty texts", " ", Texts(empty));
            CleanUp();
            return m.ToString();
        }

        private static int CountNamed(string name)
        {
            int count = 0;
            foreach (Object found in Object.FindObjectsOfType(typeof(GameObject)))
                if (found.name == name)
                    ++count;
            return count;
        }

        public static string MakesStartupObjectsOnceAndSignsInWhenAvailable()
        {
            var m = new Mismatches();
            SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            var marker = new GameObject("StartupMarker");
            var other = new GameObject("Other Startup");
            s_Objects.Add(marker);
            s_Objects.Add(other);
            AchievementReporter first = NewReporter(new string[0], new int[0], new int[0], new bool[0], marker, other);
            m.Expect("marker made", 1, CountNamed(AchievementReporter.StartupMarkerName));
            m.Expect("other made", 1, CountNamed("Other Startup(Clone)"));
            m.Expect("start-up list", true, ReferenceEquals(AchievementReporter.currentStartupPrefabs, first.startupPrefabs));
            m.Expect("no sign-in while unavailable", "", Calls());

            GameCenterCalls.SetAvailable(true);
            NewReporter(new string[0], new int[0], new int[0], new bool[0], marker, other);
            m.Expect("not made again", 1, CountNamed("Other Startup(Clone)"));
            m.Expect("no sign-in with the marker present", "", Calls());

            Object.DestroyImmediate(GameObject.Find(AchievementReporter.StartupMarkerName));
            NewReporter(new string[0], new int[0], new int[0], new bool[0], marker, other);
            m.Expect("made again without the marker", 2, CountNamed("Other Startup(Clone)"));
            m.Expect("sign-in when available", "AuthenticateLocalPlayer", Calls());
            CleanUp();
            return m.ToString();
        }
    }
}

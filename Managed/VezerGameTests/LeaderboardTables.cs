using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The leaderboard reporter: only the scene's boards are reported, totals run in the save store
    // and what the store reads back is reported, scores go out as 64-bit values, and the view opens.
    public static class LeaderboardTables
    {
        public static string Reports()
        {
            var m = new Mismatches();
            List<string> savedKnown = LeaderboardReporter.knownLeaderboards;
            string folder = SaveStoreSupport.NewFolder();
            SaveLocation store = SaveStoreSupport.NewStore(folder);
            try
            {
                GameCenterCalls.Take();
                LeaderboardReporter.knownLeaderboards = new List<string>();
                LeaderboardReporter.ReportScore("levels", 3);
                LeaderboardReporter.ReportTotal("gold", 3);
                m.Expect("before any reporter woke nothing is reported", "", GameCenterCalls.Take());
                m.Expect("nor stored", false, store.HasKey("gold"));

                LeaderboardReporter reporter = CharacterSupport.New<LeaderboardReporter>("Leaderboards");
                reporter.leaderboardIds.Add("levels");
                reporter.leaderboardIds.Add("gold");
                reporter.Awake();
                m.Expect("the instance", true, LeaderboardReporter.Instance == reporter);
                m.Expect("the static list is the scene's list", true, LeaderboardReporter.knownLeaderboards == reporter.leaderboardIds);

                LeaderboardReporter.ReportScore("levels", 2147483647);
                LeaderboardReporter.ReportScore("other", 5);
                LeaderboardReporter.ReportTotal("other", 5);
                m.Expect("a board the scene lists, widened", "ReportScore 2147483647 0 levels", GameCenterCalls.Take());
                m.Expect("an unlisted board touches no store", false, store.HasKey("other"));

                LeaderboardReporter.ReportTotal("gold", 40);
                LeaderboardReporter.ReportTotal("gold", 2);
                LeaderboardReporter.ReportTotal("gold", -50);
                m.Expect("totals from the default text", "ReportScore 40 0 gold|ReportScore 42 0 gold|ReportScore -8 0 gold", GameCenterCalls.Take());
                m.Expect("the stored total", "-8", store.GetString("gold"));

                // Past the largest int the total is added and read back in 64 bits, in the same
                // decimal text; a total stored by an int reads as it was.
                store.SetString("gold", "2147483600");
                LeaderboardReporter.ReportTotal("gold", 40);
                LeaderboardReporter.ReportTotal("gold", 2147483647);
                m.Expect("totals past 2^31, whole", "ReportScore 2147483640 0 gold|ReportScore 4294967287 0 gold", GameCenterCalls.Take());
                m.Expect("stored as decimal text", "4294967287", store.GetString("gold"));
                m.Expect("read back whole", 4294967287L, store.GetLong("gold"));
                LeaderboardReporter.ReportTotal("gold", -2147483647);
                LeaderboardReporter.ReportTotal("gold", -2147483647);
                m.Expect("and down past 0 again", "ReportScore 2147483640 0 gold|ReportScore -7 0 gold", GameCenterCalls.Take());

                LeaderboardReporter.ShowLeaderboard("gold");
                m.Expect("the view", "ShowLeaderboard 0 gold", GameCenterCalls.Take());
            }
            finally
            {
                LeaderboardReporter.knownLeaderboards = savedKnown;
                CharacterSupport.CleanUp();
                SaveStoreSupport.CleanUp();
            }
            return m.ToString();
        }
    }
}

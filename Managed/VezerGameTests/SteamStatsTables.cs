using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The user-stats and the user interfaces against the native fake: stats, achievements, leaderboard
    // buffers and the global history, the user's folder, outs and tickets, and their reports raised in
    // table order.
    public static class SteamStatsTables
    {
        private static string Thrown(Action action) { return SteamBindingTables.Thrown(action); }
        private static string KindThrown(Action action) { return SteamBindingTables.KindThrown(action); }
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        private static string WithStats(Action<Mismatches, Services> table)
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                Fake.TakeCalls();
                table(m, service);
            });
        }

        // Bytes from little-endian fields: int, uint and long values, bytes, and strings as UTF-8.
        internal static byte[] Block(int size, params object[] fieldsAtOffsets)
        {
            var block = new byte[size];
            for (int i = 0; i < fieldsAtOffsets.Length; i += 2)
            {
                int offset = (int)fieldsAtOffsets[i];
                object value = fieldsAtOffsets[i + 1];
                byte[] bytes = value is int ? BitConverter.GetBytes((int)value)
                             : value is long ? BitConverter.GetBytes((long)value)
                             : value is byte ? new[] { (byte)value }
                             : Encoding.UTF8.GetBytes((string)value);
                Array.Copy(bytes, 0, block, offset, bytes.Length);
            }
            return block;
        }

        public static string Operations()
        {
            return WithStats((m, service) =>
            {
                Stats stats = service.Stats;
                int count;
                m.ExpectTrue("an unknown stat", !stats.GetStatInt("Kills", out count) && count == 0);
                m.ExpectTrue("a stat set", stats.SetStatInt("Kills", 3) && stats.SetStatFloat("Hours", 1.5f));
                StatsGetStatIntResult kills = stats.GetStatInt("Kills");
                StatsGetStatFloatResult hours = stats.GetStatFloat("Hours");
                m.ExpectTrue("the stats read back", kills.Success && kills.Value == 3 && hours.Success && hours.Value == 1.5f);
                var user = new SteamID(0x0110000100000007UL);
                StatsGetUserStatResult other = stats.GetUserStatFloat(user, "Hours");
                m.ExpectTrue("a user's float stat fills its float value", other.Success && other.IntValue == 0 && other.FloatValue == 2.5f);
                StatsGetAchievementAndUnlockTimeResult unlocked = stats.GetAchievementAndUnlockTime(user, "Wyrm");
                m.ExpectTrue("the record form reads through the user form", unlocked.Success && unlocked.Achieved && unlocked.UnlockTime == 1700000000u);
                m.ExpectTrue("a one-byte bool argument", stats.ResetAllStats(true));
                m.ExpectTrue("the store", stats.StoreStats());
                m.Expect("a leaderboard's name", "Dragon hunts", stats.GetLeaderboardName(new LeaderboardHandle(0x1234567890UL)));
                Answer(false, new byte[0]);
                m.ExpectTrue("a null name is a null string", stats.GetLeaderboardName(new LeaderboardHandle(1)) == null);
                m.ExpectTrue("a failure passes unchanged", !stats.SetStatInt("Kills", 9) && stats.GetStatInt("Kills").Value == 0);
                m.Expect("the native calls", string.Join("|", new[]
                {
                    "GetStatInt Kills", "SetStatInt Kills 3", "SetStatFloat Hours 1.5", "GetStatInt Kills", "GetStatFloat Hours",
                    "GetUserStatFloat 110000100000007 Hours", "GetUserAchievementAndUnlockTime 110000100000007 Wyrm", "ResetAllStats 1", "StoreStats",
                    "GetLeaderboardName 1234567890", "GetLeaderboardName 1", "SetStatInt Kills 9", "GetStatInt Kills",
                }), Fake.TakeCalls());

                Answer(true, new byte[0]);
                var board = new LeaderboardHandle(0x77);
                stats.DownloadLeaderboardEntriesForUsers(board, new[] { user, new SteamID(0xFFFFFFFFFFFFFFFEUL) });
                stats.UploadLeaderboardScore(board, 2, -40, new[] { 7, -1 });
                m.Expect("an empty user list", "ArgumentException", KindThrown(() => stats.DownloadLeaderboardEntriesForUsers(board, new SteamID[0])));
                m.Expect("a null user list", "NullReferenceException", KindThrown(() => stats.DownloadLeaderboardEntriesForUsers(board, null)));
                m.Expect("no details", "ArgumentException", KindThrown(() => stats.UploadLeaderboardScore(board, 1, 5, new int[0])));
                m.Expect("null details", "NullReferenceException", KindThrown(() => stats.UploadLeaderboardScore(board, 1, 5, null)));
                m.Expect("the user list and the details, little-endian, and no call for the refused ones",
                         "DownloadLeaderboardEntriesForUsers 77 110000100000007 fffffffffffffffe|UploadLeaderboardScore 77 2 -40 7 -1", Fake.TakeCalls());

                Answer(true, Block(36, 0, 0x0110000100000007L, 8, 4, 12, 900, 16, 2, 20, -1L, 28, 11, 32, 12));
                LeaderboardEntry entry;
                var details = new int[3];
                m.ExpectTrue("an entry", stats.GetDownloadedLeaderboardEntry(new LeaderboardEntriesHandle(5), 1, out entry, details));
                m.ExpectTrue("the entry's fields", entry.User == user && entry.GlobalRank == 4 && entry.Score == 900 && entry.Details == 2 && entry.UGC == UGCHandle.Invalid);
                m.Expect("the details, the rest zero", "11 12 0", string.Join(" ", Array.ConvertAll(details, d => d.ToString())));
                m.ExpectTrue("an entry without details", stats.GetDownloadedLeaderboardEntry(new LeaderboardEntriesHandle(5), 2, out entry, null) && entry.Score == 900);
                Answer(false, new byte[0]);
                details = new[] { 99, 99 };
                m.ExpectTrue("an entry the native side does not fill reads as zeros",
                             !stats.GetDownloadedLeaderboardEntry(new LeaderboardEntriesHandle(5), 9, out entry, details) && entry.User == SteamID.Invalid &&
                             entry.Score == 0 && details[0] == 0 && details[1] == 0);
                m.Expect("the entry calls", "GetDownloadedLeaderboardEntry 5 1 details 3|GetDownloadedLeaderboardEntry 5 2 null 0|GetDownloadedLeaderboardEntry 5 9 details 2",
                         Fake.TakeCalls());

                Fake.Number(-3);
                Answer(false, Encoding.UTF8.GetBytes("Første\0rest"));
                StatsGetMostAchievedAchievementInfo most = stats.GetMostAchievedAchievementInfo();
                m.ExpectTrue("the name read whatever the result, the outs untouched: " + most.Name,
                             most.Iterator == -3 && most.Name == "Første" && most.Percent == 0 && !most.Achieved);
                Fake.Number(2);
                Answer(true, Block(24, 0, 5L, 8, -6L, 16, 7L));
                StatsGetGlobalStatHistoryResult history = stats.GetGlobalStatHistoryInt("Gold", 3);
                m.Expect("the history is a count of values: those written are copied back", "2: 5 -6 0",
                         history.Count + ": " + string.Join(" ", Array.ConvertAll(history.IntHistory, v => v.ToString())));
                m.ExpectTrue("the double history stays null", history.DoubleHistory == null);
                Fake.Number(4);
                long[] longs = new long[] { 1 };
                m.Expect("more values than asked for", "ArgumentOutOfRangeException", KindThrown(() => stats.GetGlobalStatHistoryInt("Gold", out longs, 3)));
                m.ExpectTrue("the history is not set", longs == null);
                m.Expect("a count of 0", "ArgumentException", KindThrown(() => stats.GetGlobalStatHistoryInt("Gold", 0)));
                m.Expect("the buffer calls", "GetMostAchievedAchievementInfo 128|GetGlobalStatHistoryInt Gold 3|GetGlobalStatHistoryInt Gold 3", Fake.TakeCalls());

                service.ReleaseClientService();
                m.Expect("an operation after release", "InvalidOperationException: " + ErrorText.Format(ErrorCodes.ServiceNotStarted), Thrown(() => stats.StoreStats()));
                m.Expect("and no native call", "RemoveManagedCallbacks", Fake.TakeCalls());
            });
        }

        // The user interface, beside the stats: its buffers and outs.
        public static string UserOperations()
        {
            return WithStats((m, service) =>
            {
                User user = service.User;
                m.ExpectTrue("the local user", user.GetSteamID() == new SteamID(0x0110000100000007UL));
                Answer(false, Encoding.UTF8.GetBytes("/home/hø/data\0x"));
                UserGetUserDataFolder folder = user.GetUserDataFolder();
                m.ExpectTrue("the folder read whatever the result: " + folder.Folder, !folder.Success && folder.Folder == "/home/hø/data");
                Fake.Number(2);
                UserGetAvailableVoiceResult voice = user.GetAvailableVoice(11025);
                m.ExpectTrue("outs the native side leaves are 0", voice.Result == 2 && voice.Compressed == 0 && voice.Uncompressed == 0);
                Answer(true, new byte[] { 1, 2, 3 });
                var ticket = new byte[8];
                using (var buffer = new NativeBuffer(ticket))
                {
                    UserGetAuthSessionTicketResult issued = user.GetAuthSessionTicket(buffer.Pointer, buffer.Size);
                    m.ExpectTrue("a ticket", issued.AuthTicket == 0xA5A5A5A5u && issued.Size == 3);
                    user.CancelAuthTicket(issued.AuthTicket);
                    m.Expect("a game connection's arguments", 2,
                             user.InitiateGameConnection(buffer.Pointer, buffer.Size, new SteamID(0x90000000000000FFUL), 0x7F000001, 27015, true));
                }
                m.Expect("the native calls", "GetUserDataFolder 256|GetAvailableVoice 11025|GetAuthSessionTicket 8|CancelAuthTicket a5a5a5a5|" +
                         "InitiateGameConnection blob 8 90000000000000ff 7f000001:27015 1", Fake.TakeCalls());

                var seen = new List<string>();
                user.SteamServersConnected += value => seen.Add("Connected");
                user.ClientGameServerDeny += value => seen.Add("Deny " + value.App + " " + value.IP.ToString("x") + " " + value.Port + " " + value.Secure + " " + value.Reason);
                user.GameWebCallback += value => seen.Add("Web " + value.URL);
                Fake.QueueCallback(31, Block(256, 0, "https://example.invalid/å"), 256);
                Fake.QueueCallback(26, Block(16, 0, 480, 4, 0x0A000001, 8, 0x00016987, 12, 3), 16);
                Fake.QueueCallback(23, new byte[1], 1);
                service.ClientServiceHandleCallbacks();
                m.Expect("the user's reports in table order", "Connected|Deny 480 a000001 27015 1 3|Web https://example.invalid/å", string.Join("|", seen.ToArray()));
            });
        }

        // The same reports, pumped one native entry-point call per report (as with a library that
        // has no batched pump), are raised the same.
        public static string DeliveryReportByReport()
        {
            FieldInfo batched = typeof(Services).Assembly.GetType("VuvovidIzuze.ServiceCallbacks").GetField("batchedPump", BindingFlags.NonPublic | BindingFlags.Static);
            if (batched == null || !(bool)batched.GetValue(null))
                return "the pump does not hand its reports over in one batch";
            batched.SetValue(null, false);
            try
            {
                return Delivery();
            }
            finally
            {
                batched.SetValue(null, true);
            }
        }

        public static string Delivery()
        {
            return WithStats((m, service) =>
            {
                Stats stats = service.Stats;
                var seen = new List<string>();
                var errors = new List<string>();
                service.ExceptionThrown += exception => errors.Add(exception.Message);
                stats.UserStatsReceived += value => seen.Add("Received " + value.Game.Value + " " + value.Result + " " + value.User.Value);
                stats.UserAchievementStored += value => seen.Add("AchievementStored " + value.GroupAchievement + " " + value.AchievementName + " " +
                                                                  value.CurrentProgress + "/" + value.MaxProgress);
                stats.LeaderboardScoreUploaded += (value, ioFailure) => seen.Add("ScoreUploaded " + value.Success + " " + value.Leaderboard.Value + " " +
                                                                                 value.Score + " " + value.ScoreChanged + " " + value.GlobalRankNew + " " +
                                                                                 value.GlobalRankPrevious + " " + ioFailure);
                stats.UserAchievementIconFetched += value => seen.Add("IconFetched " + value.AchievementName + " " + value.Achieved + " " + value.Icon.Value);
                stats.GlobalStatsReceived += (value, ioFailure) => seen.Add("GlobalStats " + value.Result + " " + ioFailure);

                byte[] drake = Block(148, 0, 480L, 8, (byte)2, 9, "Drake slayer", 140, 3, 144, 10);
                Fake.QueueResult(23, Block(12, 0, 480L, 8, 1), 12, true);
                Fake.QueueCallback(4, Block(144, 0, 480L, 8, new string('x', 127), 136, (byte)1, 140, 66), 144);
                Fake.QueueCallback(2, drake, 148);
                Fake.QueueResult(19, Block(28, 0, (byte)1, 4, 0x77L, 12, 500, 16, (byte)0, 20, 3, 24, 9), 28, false);
                Fake.QueueCallback(0, Block(20, 0, 480L, 8, 1, 12, 7L), 20);
                Fake.QueueCallback(0, Block(20, 0, 481L, 8, 2, 12, 8L), 20);
                Fake.QueueCallback(0, new byte[19], 19);
                Fake.QueueCallback(1, Block(12, 0, 480L, 8, 1), 12);
                service.ClientServiceHandleCallbacks();
                m.Expect("table order, arrival order within a kind", string.Join("|", new[]
                {
                    "Received 480 1 7", "Received 481 2 8", "AchievementStored True Drake slayer 3/10", "ScoreUploaded True 119 500 False 3 9 False",
                    "IconFetched " + new string('x', 127) + " True 66", "GlobalStats 1 True",
                }), string.Join("|", seen.ToArray()));
                m.Expect("a report of the wrong size", ErrorText.Format(ErrorCodes.NativeStructSizeMismatch, "UserStatsReceived"), string.Join("|", errors.ToArray()));
                // A name that fills its 128 bytes is read no further than the record's array.
                drake = Block(148, 9, new string('y', 128), 137, (byte)'z');
                Fake.QueueCallback(2, drake, 148);
                seen.Clear();
                service.ClientServiceHandleCallbacks();
                m.Expect("an unterminated name stays inside its array", "AchievementStored False " + new string('y', 128) + " 0/0", string.Join("|", seen.ToArray()));
            });
        }
    }
}

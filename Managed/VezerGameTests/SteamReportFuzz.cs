using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using VuvovidIzuze;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The native reports are the Steam binding's outside input: random sizes and bytes (and null
    // blocks) for every registered callback and call-result number and a few unregistered ones go through the native
    // fake's pump. No exception may leave the pump, and every report arrives exactly once, either at
    // its event or as a failure through ExceptionThrown. The test runs a fixed seed and count; with
    // VEZER_GAME_FUZZ_SECONDS set it goes on for that many seconds from a seed of the clock.
    public static class SteamReportFuzz
    {
        // Response objects that count each answer they get.
        private class ListCounter : MatchmakingServerListResponse
        {
            public Action Count;
            public override void RefreshComplete(ServerListRequestHandle request, int response) { Count(); }
            public override void ServerFailedToRespond(ServerListRequestHandle request, int server) { Count(); }
            public override void ServerResponded(ServerListRequestHandle request, int server) { Count(); }
        }

        private class PingCounter : MatchmakingPingResponse
        {
            public Action Count;
            public override void ServerFailedToRespond() { Count(); }
            public override void ServerResponded(GameServerItem server) { Count(); }
        }

        private class PlayersCounter : MatchmakingPlayersResponse
        {
            public Action Count;
            public override void PlayersRefreshComplete() { Count(); }
            public override void PlayersFailedToRespond() { Count(); }
            public override void AddPlayerToList(string name, int score, float timePlayed) { Count(); }
        }

        private class RulesCounter : MatchmakingRulesResponse
        {
            public Action Count;
            public override void RulesRefreshComplete() { Count(); }
            public override void RulesFailedToRespond() { Count(); }
            public override void RulesResponded(string rule, string value) { Count(); }
        }

        // The tests' fixed run.
        public static string Run() { return Run(77, 2000); }

        public static string Run(int seed, int count)
        {
            var m = new Mismatches();
            double seconds;
            string secondsText = Environment.GetEnvironmentVariable(GameFuzz.SecondsVariable);
            if (!string.IsNullOrEmpty(secondsText) && double.TryParse(secondsText, NumberStyles.Float, CultureInfo.InvariantCulture, out seconds) && seconds > 0)
            {
                seed = Environment.TickCount;
                count = int.MaxValue;
            }
            else
            {
                seconds = 0;
            }
            Fake.Reset();
            Fake.Script(1, true, 0, 786, 480);
            Services service = Services.ClientServiceStartup();
            ServicesGameServer server = ServicesGameServer.GameServerServiceStartup(1, 2, 3, 4, 0, "1");
            try
            {
                int delivered = 0, failures = 0;
                service.ExceptionThrown += exception => failures++;
                service.Utils.IPCountry += value => delivered++;
                service.Utils.LowBatteryPower += value => delivered++;
                service.Utils.SteamShutdown += value => delivered++;
                service.Utils.GamepadTextInputDismissed += value => delivered++;
                service.Screenshots.ScreenshotReady += value => delivered++;
                service.Screenshots.ScreenshotRequested += value => delivered++;
                Stats stats = service.Stats;
                stats.UserStatsReceived += value => delivered++;
                stats.UserStatsStored += value => delivered++;
                stats.UserAchievementStored += value => delivered++;
                stats.LeaderboardFindResult += (value, ioFailure) => delivered++;
                stats.LeaderboardScoresDownloaded += (value, ioFailure) => delivered++;
                stats.LeaderboardScoreUploaded += (value, ioFailure) => delivered++;
                stats.LeaderboardUGCSet += (value, ioFailure) => delivered++;
                stats.NumberOfCurrentPlayers += (value, ioFailure) => delivered++;
                stats.UserStatsUnloaded += value => delivered++;
                stats.UserAchievementIconFetched += value => delivered++;
                stats.GlobalAchievementPercentagesReady += (value, ioFailure) => delivered++;
                stats.GlobalStatsReceived += (value, ioFailure) => delivered++;
                User user = service.User;
                user.SteamServersConnected += value => delivered++;
                user.SteamServerConnectFailure += value => delivered++;
                user.SteamServersDisconnected += value => delivered++;
                user.ClientGameServerDeny += value => delivered++;
                user.IPCFailure += value => delivered++;
                user.ValidateAuthTicketResponse += value => delivered++;
                user.GetAuthSessionTicketResponse += value => delivered++;
                user.GameWebCallback += value => delivered++;
                Friends friends = service.Friends;
                friends.PersonaStateChange += value => delivered++;
                friends.GameOverlayActivated += value => delivered++;
                friends.GameServerChangeRequested += value => delivered++;
                friends.GameLobbyJoinRequested += value => delivered++;
                friends.AvatarImageLoaded += value => delivered++;
                friends.ClanOfficerListResponse += (value, ioFailure) => delivered++;
                friends.FriendRichPresenceUpdate += value => delivered++;
                friends.GameRichPresenceJoinRequested += value => delivered++;
                friends.GameConnectedClanChatMsg += value => delivered++;
                friends.GameConnectedChatJoin += value => delivered++;
                friends.GameConnectedChatLeave += value => delivered++;
                friends.DownloadClanActivityCountsResult += (value, ioFailure) => delivered++;
                friends.JoinClanChatRoomCompletionResult += (value, ioFailure) => delivered++;
                friends.GameConnectedFriendChatMsg += value => delivered++;
                friends.FriendsGetFollowerCount += (value, ioFailure) => delivered++;
                friends.FriendsIsFollowing += (value, ioFailure) => delivered++;
                friends.FriendsEnumerateFollowingList += (value, ioFailure) => delivered++;
                MatchMaking lobbies = service.MatchMaking;
                lobbies.FavoritesListChanged += value => delivered++;
                lobbies.LobbyInvite += value => delivered++;
                lobbies.LobbyEnter += (value, ioFailure) => delivered++;
                lobbies.LobbyDataUpdate += value => delivered++;
                lobbies.LobbyChatUpdate += value => delivered++;
                lobbies.LobbyChatMsg += value => delivered++;
                lobbies.LobbyGameCreated += value => delivered++;
                lobbies.LobbyMatchList += (value, ioFailure) => delivered++;
                lobbies.LobbyKicked += value => delivered++;
                lobbies.LobbyCreated += (value, ioFailure) => delivered++;
                Networking networking = service.Networking;
                networking.P2PSessionRequest += value => delivered++;
                networking.P2PSessionConnectFail += value => delivered++;
                networking.SocketStatusCallback += value => delivered++;
                var requests = service.HTTP;
                requests.HTTPRequestCompleted += (value, ioFailure) => delivered++;
                requests.HTTPRequestHeadersReceived += value => delivered++;
                requests.HTTPRequestDataReceived += value => delivered++;
                Cloud cloud = service.Cloud;
                cloud.CloudFileShareResult += (value, ioFailure) => delivered++;
                cloud.CloudDownloadUGCResult += (value, ioFailure) => delivered++;
                cloud.CloudPublishFileResult += (value, ioFailure) => delivered++;
                cloud.CloudUpdatePublishedFileResult += (value, ioFailure) => delivered++;
                cloud.CloudGetPublishedFileDetailsResult += (value, ioFailure) => delivered++;
                cloud.CloudDeletePublishedFileResult += (value, ioFailure) => delivered++;
                cloud.CloudEnumerateUserPublishedFilesResult += (value, ioFailure) => delivered++;
                cloud.CloudSubscribePublishedFileResult += (value, ioFailure) => delivered++;
                cloud.CloudEnumerateUserSubscribedFilesResult += (value, ioFailure) => delivered++;
                cloud.CloudUnsubscribePublishedFileResult += (value, ioFailure) => delivered++;
                cloud.CloudGetPublishedItemVoteDetailsResult += (value, ioFailure) => delivered++;
                cloud.CloudUpdateUserPublishedItemVoteResult += (value, ioFailure) => delivered++;
                cloud.CloudUserVoteDetails += (value, ioFailure) => delivered++;
                cloud.CloudEnumerateUserSharedWorkshopFilesResult += (value, ioFailure) => delivered++;
                cloud.CloudSetUserPublishedFileActionResult += (value, ioFailure) => delivered++;
                cloud.CloudEnumeratePublishedFilesByUserActionResult += (value, ioFailure) => delivered++;
                cloud.CloudEnumerateWorkshopFilesResult += (value, ioFailure) => delivered++;
                // The server browser's answers go to one object of each kind (numbered 1 to 4 by the
                // fake in this order), to the wrong kind's object or to an unknown one.
                Action counted = () => delivered++;
                var responses = new MatchmakingResponse[]
                {
                    new ListCounter { Count = counted }, new PingCounter { Count = counted }, new PlayersCounter { Count = counted }, new RulesCounter { Count = counted },
                };
                server.ExceptionThrown += exception => failures++;
                server.GameServer.SteamServersConnected += value => delivered++;
                server.GameServer.SteamServerConnectFailure += value => delivered++;
                server.GameServer.SteamServersDisconnected += value => delivered++;
                server.GameServer.ValidateAuthTicketResponse += value => delivered++;
                server.GameServer.GSClientApprove += value => delivered++;
                server.GameServer.GSClientDeny += value => delivered++;
                server.GameServer.GSClientKick += value => delivered++;
                server.GameServer.GSClientAchievementStatus += value => delivered++;
                server.GameServer.GSPolicyResponse += value => delivered++;
                server.GameServer.GSGameplayStats += value => delivered++;
                server.GameServer.GSClientGroupStatus += value => delivered++;
                server.GameServer.GSReputation += (value, ioFailure) => delivered++;
                server.GameServer.AssociateWithClanResult += (value, ioFailure) => delivered++;
                server.GameServer.ComputeNewPlayerCompatibilityResult += (value, ioFailure) => delivered++;
                server.GameServerStats.GSStatsReceived += (value, ioFailure) => delivered++;
                server.GameServerStats.GSStatsStored += (value, ioFailure) => delivered++;
                server.GameServerStats.GSStatsUnloaded += value => delivered++;
                var serverIds = new List<int>();
                foreach (CallbackID id in server.CallbackRegistry.Keys)
                    serverIds.Add((int)id);
                var serverResultIds = new List<int>();
                foreach (ResultID id in server.ResultRegistry.Keys)
                    serverResultIds.Add((int)id);
                var ids = new List<int>();
                foreach (CallbackID id in service.CallbackRegistry.Keys)
                    ids.Add((int)id);
                ids.AddRange(new[] { -1, 55, 1000 });
                var resultIds = new List<int>();
                foreach (ResultID id in service.ResultRegistry.Keys)
                    resultIds.Add((int)id);
                resultIds.AddRange(new[] { -1, 33, 45 });
                // The sizes of the registered records, so that well-formed reports are common too.
                int[] recordSizes = { 1, 4, 8, 12, 16, 20, 24, 28, 32, 128, 140, 144, 148, 256, 264, 288, 412, 612, 616, 9740 };
                var random = new Random(seed);
                var clock = Stopwatch.StartNew();
                int reports = 0;
                for (int frame = 0; frame < count; frame++)
                {
                    if (seconds > 0 && clock.Elapsed.TotalSeconds >= seconds)
                        break;
                    int inFrame = random.Next(1, 8);
                    for (int i = 0; i < inFrame; i++)
                    {
                        int shape = random.Next(4);
                        int size = shape == 0 ? random.Next(-2, 300) : shape == 1 ? recordSizes[random.Next(recordSizes.Length)] : random.Next(0, 10);
                        byte[] data = null;
                        if (random.Next(8) != 0 && size > 0)
                        {
                            data = new byte[size];
                            random.NextBytes(data);
                        }
                        int target = random.Next(4);
                        if (target == 0)
                            Fake.QueueResult(resultIds[random.Next(resultIds.Count)], data, size, random.Next(2) == 0);
                        else if (target == 1)
                            Fake.QueueCallback(ids[random.Next(ids.Count)], data, size);
                        else if (target == 2)
                            Fake.QueueGameServerReport(true, serverResultIds[random.Next(serverResultIds.Count)], data, size, random.Next(2) == 0);
                        else
                            Fake.QueueGameServerReport(false, serverIds[random.Next(serverIds.Count)], data, size, false);
                    }
                    int answers = random.Next(0, 4);
                    for (int i = 0; i < answers; i++)
                    {
                        int size = random.Next(3) == 0 ? 372 : random.Next(-2, 400);
                        byte[] data = null;
                        if (random.Next(8) != 0 && size > 0)
                        {
                            data = new byte[size];
                            random.NextBytes(data);
                        }
                        string first = random.Next(4) == 0 ? null : "å" + random.Next(100);
                        string second = random.Next(4) == 0 ? null : "v";
                        Fake.ServerAnswer(random.Next(11), (uint)random.Next(0, 6), random.Next(), random.Next(), data, size, first, second, (float)random.NextDouble());
                    }
                    reports += inFrame + answers;
                    try
                    {
                        service.ClientServiceHandleCallbacks();
                        server.GameServerServiceHandleCallbacks();
                    }
                    catch (Exception exception)
                    {
                        m.Fail("seed " + seed + " frame " + frame + ": the pump threw " + exception);
                        break;
                    }
                    if (delivered + failures != reports)
                    {
                        m.Fail("seed " + seed + " frame " + frame + ": " + reports + " reports, " + delivered + " delivered and " + failures + " failed");
                        break;
                    }
                }
            }
            finally
            {
                service.ReleaseClientService();
                server.ReleaseGameServerService();
                Fake.Reset();
            }
            return m.ToString();
        }
    }
}

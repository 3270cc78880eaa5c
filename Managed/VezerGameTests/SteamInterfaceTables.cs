using System;
using System.Collections.Generic;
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
    // The client interface objects against the native fake: arguments marshalled and copied back,
    // the per-frame delivery in the service's order, and their state after release.
    public static class SteamInterfaceTables
    {
        private static string Thrown(Action action) { return SteamBindingTables.Thrown(action); }

        // Runs a table on a started service over a fresh fake and leaves no service behind.
        private static string WithService(Action<Mismatches, Services> table)
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                table(m, Services.ClientServiceStartup());
            });
        }

        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string ArgumentShapes()
        {
            return WithService((m, service) =>
            {
                Utils utils = service.Utils;
                Fake.TakeCalls();
                uint width, height;
                Answer(false, new byte[0]);
                m.ExpectTrue("a failed image size", !utils.GetImageSize(new ImageHandle(7), out width, out height) && width == 0 && height == 0);
                Answer(true, new byte[0]);
                UtilsGetImageSizeResult size = utils.GetImageSize(new ImageHandle(7));
                m.ExpectTrue("the image size's record form", size.Result && size.Width == 2 && size.Height == 2);

                Answer(true, new byte[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 });
                var pixels = new byte[16];
                using (var buffer = new NativeBuffer(pixels))
                {
                    m.ExpectTrue("pixels", utils.GetImageRGBA(new ImageHandle(7), buffer.Pointer, buffer.Size));
                    buffer.CopyToManaged();
                }
                m.Expect("pixels copied back, no further than the buffer", "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10", BitConverter.ToString(pixels).Replace('-', ' '));
                m.Expect("IP country", "NO", utils.GetIPCountry());

                byte[] text = Encoding.UTF8.GetBytes("né\0xyz");
                Answer(false, text);
                UtilsGetEnteredGamepadTextInputResult entered = utils.GetEnteredGamepadTextInput();
                m.ExpectTrue("the text up to its NUL, also on failure: " + entered.Text, !entered.Result && entered.Text == "né");
                var unterminated = new byte[300];
                for (int i = 0; i < unterminated.Length; i++)
                    unterminated[i] = (byte)'a';
                Answer(true, unterminated);
                string full;
                utils.GetEnteredGamepadTextInput(out full);
                m.Expect("a text without NUL stops inside the buffer", 255, full.Length);

                Answer(true, new byte[] { 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x55 });
                ScreenshotReady ready;
                bool failed;
                m.ExpectTrue("a call result", utils.GetAPICallResult(new SteamAPICall(0x100000002UL), out ready, out failed) && !failed);
                m.ExpectTrue("the result read from its own size", ready.Local == new ScreenshotHandle(3) && ready.Result == -2);
                Answer(false, new byte[] { 3, 0, 0, 0, 1, 0, 0, 0 });
                m.ExpectTrue("no result read on failure",
                             !utils.GetAPICallResult(new SteamAPICall(5), out ready, out failed) && failed && ready.Local == new ScreenshotHandle(0));
                m.ExpectTrue("a completed call", !utils.IsAPICallCompleted(new SteamAPICall(6), out failed) && failed);
                Answer(true, new byte[0]);
                m.ExpectTrue("the gamepad dialog", utils.ShowGamepadTextInput(1, 0, "Navn på helten", 20));

                Screenshots shots = service.Screenshots;
                m.ExpectTrue("a tagged user", shots.TagUser(new ScreenshotHandle(0xFFFFFFF0), new SteamID(0x8000000100000002UL)));
                m.ExpectTrue("a location", shots.SetLocation(new ScreenshotHandle(4), "Ålesund"));
                m.ExpectTrue("a library file", shots.AddScreenshotToLibrary("a.png", "b.png", 640, 480) == new ScreenshotHandle(9));
                m.Expect("the native calls", string.Join("|", new[]
                {
                    "GetImageSize 7", "GetImageSize 7", "GetImageRGBA 7 16", "GetEnteredGamepadTextInput 256", "GetEnteredGamepadTextInput 256",
                    "GetAPICallResult 100000002 8 0", "GetAPICallResult 5 8 0", "IsAPICallCompleted 6", "ShowGamepadTextInput 1 0 Navn på helten 20",
                    "TagUser 4294967280 8000000100000002", "SetLocation 4 Ålesund", "AddScreenshotToLibrary a.png b.png 640x480",
                }), Fake.TakeCalls());
            });
        }

        public static string DeliveryOrder()
        {
            return WithService((m, service) =>
            {
                var seen = new List<string>();
                var errors = new List<string>();
                service.ExceptionThrown += exception => errors.Add(exception.Message);
                service.Utils.IPCountry += value => seen.Add("IPCountry");
                service.Utils.LowBatteryPower += value => seen.Add("LowBatteryPower " + value.MinutesBatteryLeft);
                service.Utils.GamepadTextInputDismissed += value => seen.Add("GamepadTextInputDismissed " + value.Submitted);
                service.Screenshots.ScreenshotReady += value =>
                {
                    seen.Add("ScreenshotReady " + value.Local.Value);
                    if (value.Local.Value == 66)
                        throw new InvalidOperationException("subscriber");
                };
                Fake.QueueCallback(53, new byte[] { 5, 0, 0, 0, 1, 0, 0, 0 }, 8);
                Fake.QueueCallback(47, new byte[] { 1, 0, 0, 0, 4, 0, 0, 0 }, 8);
                Fake.QueueCallback(44, new byte[] { 12 }, 1);
                Fake.QueueCallback(43, new byte[] { 0 }, 1);
                Fake.QueueCallback(44, new byte[] { 11 }, 1);
                Fake.QueueCallback(53, new byte[9], 9);
                Fake.QueueCallback(54, new byte[] { 0 }, 1);
                service.ClientServiceHandleCallbacks();
                m.Expect("interfaces in field order, kinds in declaration order",
                         "IPCountry|LowBatteryPower 12|LowBatteryPower 11|GamepadTextInputDismissed True|ScreenshotReady 5", string.Join("|", seen.ToArray()));
                m.Expect("a record of the wrong size", ErrorText.Format(ErrorCodes.NativeStructSizeMismatch, "ScreenshotReady"), string.Join("|", errors.ToArray()));

                seen.Clear();
                service.ClientServiceHandleCallbacks();
                m.Expect("nothing raised twice, and nothing kept without a subscriber", 0, seen.Count);

                seen.Clear();
                Fake.QueueCallback(53, new byte[] { 66, 0, 0, 0, 0, 0, 0, 0 }, 8);
                Fake.QueueCallback(53, new byte[] { 67, 0, 0, 0, 0, 0, 0, 0 }, 8);
                m.Expect("a throwing subscriber ends the pump", "InvalidOperationException: subscriber", Thrown(service.ClientServiceHandleCallbacks));
                service.ClientServiceHandleCallbacks();
                m.Expect("the rest waits for the next frame", "ScreenshotReady 66|ScreenshotReady 67", string.Join("|", seen.ToArray()));

                Utils utils = service.Utils;
                service.ReleaseClientService();
                m.Expect("a guarded operation after release", "InvalidOperationException: " + ErrorText.Format(ErrorCodes.ServiceNotStarted),
                         Thrown(() => utils.GetServerRealTime()));
                m.ExpectTrue("the released service keeps its interfaces", service.Utils == utils);
                Services next = Services.ClientServiceStartup();
                m.ExpectTrue("a restart makes new interfaces", next.Utils != utils && next.Screenshots != null);
                seen.Clear();
                Fake.QueueCallback(44, new byte[] { 3 }, 1);
                next.ClientServiceHandleCallbacks();
                m.Expect("the old subscriptions are gone", 0, seen.Count);
            });
        }

        // The native size of each record the interfaces read.
        public static string Layouts()
        {
            var m = new Mismatches();
            var sizes = new object[][]
            {
                new object[] { typeof(IPCountry), 1 }, new object[] { typeof(LowBatteryPower), 1 }, new object[] { typeof(SteamAPICallCompleted), 8 },
                new object[] { typeof(SteamShutdown), 1 }, new object[] { typeof(GamepadTextInputDismissed), 8 },
                new object[] { typeof(ScreenshotReady), 8 }, new object[] { typeof(ScreenshotRequested), 1 },
                new object[] { typeof(UserStatsReceived), 20 }, new object[] { typeof(UserStatsStored), 12 },
                new object[] { typeof(UserAchievementStored), 148 }, new object[] { typeof(LeaderboardFindResult), 12 },
                new object[] { typeof(LeaderboardScoresDownloaded), 20 }, new object[] { typeof(LeaderboardScoreUploaded), 28 },
                new object[] { typeof(LeaderboardUGCSet), 12 }, new object[] { typeof(NumberOfCurrentPlayers), 8 },
                new object[] { typeof(UserStatsUnloaded), 8 }, new object[] { typeof(UserAchievementIconFetched), 144 },
                new object[] { typeof(GlobalAchievementPercentagesReady), 12 }, new object[] { typeof(GlobalStatsReceived), 12 },
                new object[] { typeof(LeaderboardEntry), 28 },
                new object[] { typeof(SteamServersConnected), 1 }, new object[] { typeof(SteamServerConnectFailure), 4 },
                new object[] { typeof(SteamServersDisconnected), 4 }, new object[] { typeof(ClientGameServerDeny), 16 },
                new object[] { typeof(IPCFailure), 4 }, new object[] { typeof(ValidateAuthTicketResponse), 12 },
                new object[] { typeof(GetAuthSessionTicketResponse), 8 }, new object[] { typeof(GameWebCallback), 256 },
                new object[] { typeof(PersonaStateChange), 12 }, new object[] { typeof(GameOverlayActivated), 1 },
                new object[] { typeof(GameServerChangeRequested), 128 }, new object[] { typeof(GameLobbyJoinRequested), 16 },
                new object[] { typeof(AvatarImageLoaded), 20 }, new object[] { typeof(ClanOfficerListResponse), 16 },
                new object[] { typeof(FriendRichPresenceUpdate), 12 }, new object[] { typeof(GameRichPresenceJoinRequested), 264 },
                new object[] { typeof(GameConnectedClanChatMsg), 20 }, new object[] { typeof(GameConnectedChatJoin), 16 },
                new object[] { typeof(GameConnectedChatLeave), 20 }, new object[] { typeof(DownloadClanActivityCountsResult), 1 },
                new object[] { typeof(JoinClanChatRoomCompletionResult), 12 }, new object[] { typeof(GameConnectedFriendChatMsg), 12 },
                new object[] { typeof(FriendsGetFollowerCount), 16 }, new object[] { typeof(FriendsIsFollowing), 16 },
                new object[] { typeof(FriendsEnumerateFollowingList), 412 },
                new object[] { typeof(HTTPRequestCompleted), 20 }, new object[] { typeof(HTTPRequestHeadersReceived), 12 },
                new object[] { typeof(HTTPRequestDataReceived), 20 },
                new object[] { typeof(CloudFileShareResult), 12 }, new object[] { typeof(CloudDownloadUGCResult), 288 },
                new object[] { typeof(CloudPublishFileResult), 12 }, new object[] { typeof(CloudUpdatePublishedFileResult), 12 },
                new object[] { typeof(CloudGetPublishedFileDetailsResult), 9740 }, new object[] { typeof(CloudDeletePublishedFileResult), 12 },
                new object[] { typeof(CloudEnumerateUserPublishedFilesResult), 412 }, new object[] { typeof(CloudSubscribePublishedFileResult), 4 },
                new object[] { typeof(CloudEnumerateUserSubscribedFilesResult), 612 }, new object[] { typeof(CloudUnsubscribePublishedFileResult), 4 },
                new object[] { typeof(CloudGetPublishedItemVoteDetailsResult), 28 }, new object[] { typeof(CloudUpdateUserPublishedItemVoteResult), 12 },
                new object[] { typeof(CloudUserVoteDetails), 16 }, new object[] { typeof(CloudEnumerateUserSharedWorkshopFilesResult), 412 },
                new object[] { typeof(CloudSetUserPublishedFileActionResult), 16 }, new object[] { typeof(CloudEnumeratePublishedFilesByUserActionResult), 616 },
                new object[] { typeof(CloudEnumerateWorkshopFilesResult), 612 },
                new object[] { typeof(FavoritesListChanged), 24 }, new object[] { typeof(LobbyInvite), 24 }, new object[] { typeof(LobbyEnter), 20 },
                new object[] { typeof(LobbyDataUpdate), 20 }, new object[] { typeof(LobbyChatUpdate), 28 }, new object[] { typeof(LobbyChatMsg), 24 },
                new object[] { typeof(LobbyGameCreated), 24 }, new object[] { typeof(LobbyMatchList), 4 }, new object[] { typeof(LobbyKicked), 20 },
                new object[] { typeof(LobbyCreated), 12 },
                new object[] { typeof(GameServerItem), 372 }, new object[] { typeof(MatchMakingKeyValuePair), 512 }, new object[] { typeof(ServerNetworkAddress), 8 },
                new object[] { typeof(P2PSessionRequest), 8 }, new object[] { typeof(P2PSessionConnectFail), 12 },
                new object[] { typeof(SocketStatusCallback), 20 }, new object[] { typeof(P2PSessionState), 20 },
                new object[] { typeof(GSClientApprove), 8 }, new object[] { typeof(GSClientDeny), 140 }, new object[] { typeof(GSClientKick), 12 },
                new object[] { typeof(GSClientAchievementStatus), 140 }, new object[] { typeof(GSPolicyResponse), 1 }, new object[] { typeof(GSGameplayStats), 16 },
                new object[] { typeof(GSClientGroupStatus), 20 }, new object[] { typeof(GSReputation), 32 }, new object[] { typeof(AssociateWithClanResult), 4 },
                new object[] { typeof(ComputeNewPlayerCompatibilityResult), 24 }, new object[] { typeof(GSStatsReceived), 12 }, new object[] { typeof(GSStatsStored), 12 },
                new object[] { typeof(GSStatsUnloaded), 8 },
            };
            foreach (object[] row in sizes)
                m.Expect(((Type)row[0]).Name + " size", row[1], Marshal.SizeOf((Type)row[0]));
            return m.ToString();
        }
    }
}

using System;
using System.Collections.Generic;
using System.Globalization;
using VuvovidIzuze;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The Steam client service against the native fake: start-up, release and their failures, and
    // the delivery of native reports through the registries.
    public static class SteamServiceTables
    {
        private static string Thrown(Action action) { return SteamBindingTables.Thrown(action); }

        // Runs a table on a fresh fake and leaves no service behind.
        internal static string WithFake(Action<Mismatches> table)
        {
            var m = new Mismatches();
            Fake.Reset();
            try
            {
                table(m);
            }
            catch (Exception exception)
            {
                m.Fail("the table threw " + exception);
            }
            finally
            {
                Services service = Services.GetClientServiceInstance();
                if (service != null)
                    service.ReleaseClientService();
                ServicesGameServer server = ServicesGameServer.GetGameServerServiceInstance();
                if (server != null)
                    server.ReleaseGameServerService();
                Fake.Reset();
            }
            return m.ToString();
        }

        public static string StartupAndRelease()
        {
            return WithFake(m =>
            {
                string notStarted = "InvalidOperationException: " + ErrorText.Format(ErrorCodes.ServiceNotStarted);
                m.ExpectTrue("no instance before start-up", Services.GetClientServiceInstance() == null && !Services.IsClientServiceRunning());
                Fake.Script(0, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                m.Expect("native start-up, then the entry points", "Startup 786|RegisterManagedCallbacks", Fake.TakeCalls());
                m.ExpectTrue("entry points registered", Fake.IsRegistered());
                m.ExpectTrue("the instance", Services.GetClientServiceInstance() == service && Services.IsClientServiceRunning());
                m.ExpectTrue("the application id", service.AppID == new AppID(480));
                m.Expect("the interfaces' registrations, in order",
                         "UserStatsReceived UserStatsStored UserAchievementStored UserStatsUnloaded UserAchievementIconFetched " +
                         "SteamServersConnected SteamServerConnectFailure SteamServersDisconnected ClientGameServerDeny IPCFailure " +
                         "ValidateAuthTicketResponse GetAuthSessionTicketResponse GameWebCallback " +
                         "PersonaStateChange GameOverlayActivated GameServerChangeRequested GameLobbyJoinRequested AvatarImageLoaded " +
                         "FriendRichPresenceUpdate GameRichPresenceJoinRequested GameConnectedClanChatMsg GameConnectedChatJoin " +
                         "GameConnectedChatLeave GameConnectedFriendChatMsg " +
                         "FavoritesListChanged LobbyInvite LobbyDataUpdate LobbyChatUpdate LobbyChatMsg LobbyGameCreated LobbyKicked " +
                         "P2PSessionRequest P2PSessionConnectFail SocketStatusCallback " +
                         "IPCountry LowBatteryPower SteamShutdown GamepadTextInputDismissed HTTPRequestHeadersReceived HTTPRequestDataReceived " +
                         "ScreenshotReady ScreenshotRequested",
                         string.Join(" ", new List<CallbackID>(service.CallbackRegistry.Keys).ConvertAll(id => id.ToString()).ToArray()));
                m.Expect("the call results' registrations, in order",
                         "CloudFileShareResult CloudDownloadUGCResult CloudPublishFileResult CloudUpdatePublishedFileResult " +
                         "CloudGetPublishedFileDetailsResult CloudDeletePublishedFileResult CloudEnumerateUserPublishedFilesResult " +
                         "CloudSubscribePublishedFileResult CloudEnumerateUserSubscribedFilesResult CloudUnsubscribePublishedFileResult " +
                         "CloudGetPublishedItemVoteDetailsResult CloudUpdateUserPublishedItemVoteResult CloudUserVoteDetails " +
                         "CloudEnumerateUserSharedWorkshopFilesResult CloudSetUserPublishedFileActionResult " +
                         "CloudEnumeratePublishedFilesByUserActionResult CloudEnumerateWorkshopFilesResult " +
                         "LeaderboardFindResult LeaderboardScoresDownloaded LeaderboardScoreUploaded LeaderboardUGCSet NumberOfCurrentPlayers " +
                         "GlobalAchievementPercentagesReady GlobalStatsReceived ClanOfficerListResponse DownloadClanActivityCountsResult " +
                         "JoinClanChatRoomCompletionResult FriendsGetFollowerCount FriendsIsFollowing FriendsEnumerateFollowingList " +
                         "LobbyEnter LobbyMatchList LobbyCreated HTTPRequestCompleted",
                         string.Join(" ", new List<ResultID>(service.ResultRegistry.Keys).ConvertAll(id => id.ToString()).ToArray()));
                m.Expect("a second start-up", "InvalidOperationException: " + ErrorText.Format(StringID.ServiceAlreadyStarted, "Services"),
                         Thrown(() => Services.ClientServiceStartup()));
                m.ExpectTrue("the running instance stays", Services.GetClientServiceInstance() == service);
                m.Expect("a null format provider", "ArgumentNullException", SteamBindingTables.KindThrown(() => Services.ClientServiceStartup(null)));

                service.ReleaseClientService();
                m.Expect("release removes the entry points only", "RemoveManagedCallbacks", Fake.TakeCalls());
                m.ExpectTrue("no instance after release", !Services.IsClientServiceRunning() && service.CallbackRegistry == null);
                m.Expect("pump after release", notStarted, Thrown(service.ClientServiceHandleCallbacks));
                m.Expect("release after release", notStarted, Thrown(service.ReleaseClientService));

                Services again = Services.ClientServiceStartup();
                m.Expect("a restart skips the native start-up while loaded", "RegisterManagedCallbacks", Fake.TakeCalls());
                m.ExpectTrue("a new instance", again != service);
                again.ClientServiceShutdown();
                m.Expect("shutdown", "RemoveManagedCallbacks|Shutdown", Fake.TakeCalls());
                m.Expect("shutdown without a service", notStarted, Thrown(again.ClientServiceShutdown));
            });
        }

        public static string StartupFailures()
        {
            return WithFake(m =>
            {
                var rows = new[]
                {
                    new object[] { 5001, "InterfaceVersionMismatchException: " + ErrorText.Format(ErrorCodes.InterfaceVersionMismatch, 700, 786) },
                    new object[] { 3, "NativeError3Exception: 3" },
                    new object[] { 4500, "UnclassifiedErrorException: 4500" },
                    new object[] { 17, "NativeErrorException: 17" },
                };
                foreach (object[] row in rows)
                {
                    Fake.Script(0, false, (int)row[0], 700, 480);
                    for (int attempt = 1; attempt <= 2; attempt++)
                    {
                        string name = "native failure " + row[0] + ", attempt " + attempt;
                        m.Expect(name, row[1], Thrown(() => Services.ClientServiceStartup()));
                        m.ExpectTrue(name + " leaves no instance", !Services.IsClientServiceRunning());
                    }
                    m.Expect("native failure " + row[0] + " registers nothing", "Startup 786|Startup 786", Fake.TakeCalls());
                }
            });
        }

        public static string TextFormsUseTheServiceProvider()
        {
            return WithFake(m =>
            {
                var numbers = (NumberFormatInfo)CultureInfo.InvariantCulture.NumberFormat.Clone();
                numbers.NegativeSign = "~";
                Fake.Script(1, true, 0, 786, 480);
                Services.ClientServiceStartup(numbers);
                m.Expect("the service's provider", "~1", ServerQueryHandle.Invalid.ToString());
                Services.GetClientServiceInstance().ReleaseClientService();
                m.Expect("invariant without a service", "-1", ServerQueryHandle.Invalid.ToString());
            });
        }

        // A record of size bytes whose first byte is first; the handlers read it as FriendGameInfo.
        private static byte[] Record(byte first, int size)
        {
            var bytes = new byte[size];
            bytes[0] = first;
            return bytes;
        }

        public static string Dispatch()
        {
            return WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                var seen = new List<string>();
                var errors = new List<string>();
                // Numbers that no client interface registers, so the table's own handlers take them.
                service.CallbackRegistry.Add(CallbackID.GSGameplayStats,
                                             (data, size) => seen.Add("callback " + FriendGameInfo.Create(data, size).Game.Value));
                service.ResultRegistry.Add(ResultID.GSStatsReceived,
                                           (data, size, io) => seen.Add("result " + FriendGameInfo.Create(data, size).Game.Value + " io " + io));
                service.ExceptionThrown += exception => errors.Add(exception.GetType().Name + ": " + exception.Message);

                Fake.QueueCallback(37, Record(1, 24), 24);
                Fake.QueueCallback(55, Record(2, 24), 24);
                Fake.QueueResult(40, Record(3, 24), 24, false);
                Fake.QueueCallback(37, Record(4, 25), 25);
                Fake.QueueResult(37, Record(5, 24), 24, true);
                Fake.QueueCallback(37, null, 24);
                Fake.QueueCallback(37, Record(6, 24), 24);
                service.ClientServiceHandleCallbacks();
                m.Expect("the handlers, in report order", "callback 1|result 5 io True|callback 6", string.Join("|", seen.ToArray()));
                m.Expect("the failures, oldest first", string.Join("|", new[]
                {
                    "BindingErrorException: " + ErrorText.Format(ErrorCodes.CallbackNotRegistered, 55),
                    "BindingErrorException: " + ErrorText.Format(ErrorCodes.ResultNotRegistered, 40),
                    "NativeStructSizeMismatchException: " + ErrorText.Format(ErrorCodes.NativeStructSizeMismatch, "FriendGameInfo"),
                    "NullReferenceException: The native record of FriendGameInfo is null.",
                }), string.Join("|", errors.ToArray()));

                errors.Clear();
                service.ClientServiceHandleCallbacks();
                m.Expect("nothing raised twice", 0, errors.Count);

                // A throwing subscriber ends the pump; the failures not yet raised wait for the next.
                int raised = 0;
                Action<Exception> throwOnce = exception =>
                {
                    raised++;
                    if (raised == 1)
                        throw new InvalidOperationException("subscriber");
                };
                service.ExceptionThrown += throwOnce;
                errors.Clear();
                Fake.QueueCallback(55, null, 0);
                Fake.QueueCallback(56, null, 0);
                m.Expect("the subscriber's exception leaves the pump", "InvalidOperationException: subscriber", Thrown(service.ClientServiceHandleCallbacks));
                service.ClientServiceHandleCallbacks();
                m.Expect("each failure raised once", "55|56",
                         string.Join("|", errors.ConvertAll(e => e.Substring(e.Length - 3, 2)).ToArray()));
                service.ExceptionThrown -= throwOnce;

                // Without a subscriber the failures are dropped, and do not pile up.
                service.ReleaseClientService();
                Fake.Script(1, true, 0, 786, 480);
                Services next = Services.ClientServiceStartup();
                Fake.QueueCallback(55, null, 0);
                next.ClientServiceHandleCallbacks();
                var late = new List<string>();
                next.ExceptionThrown += exception => late.Add(exception.Message);
                next.ClientServiceHandleCallbacks();
                m.Expect("dropped without a subscriber", 0, late.Count);

                // A handler that restarts the service within a pump: the pump's later reports reach
                // the new service's handlers, not the released one's.
                var moved = new List<string>();
                next.CallbackRegistry.Add(CallbackID.GSGameplayStats, (data, size) =>
                {
                    next.ReleaseClientService();
                    Services.ClientServiceStartup().CallbackRegistry.Add(
                        CallbackID.GSGameplayStats, (d, s) => moved.Add("new " + FriendGameInfo.Create(d, s).Game.Value));
                });
                Fake.QueueCallback(37, Record(7, 24), 24);
                Fake.QueueCallback(37, Record(8, 24), 24);
                next.ClientServiceHandleCallbacks();
                m.Expect("the reports after a restart within the pump", "new 8", string.Join("|", moved.ToArray()));
            });
        }
    }
}

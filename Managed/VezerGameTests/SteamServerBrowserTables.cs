using System;
using System.Collections.Generic;
using VuvovidIzuze;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The server browser: its records' text limits and address order without a service, then against
    // the native fake the filters' native form, the answers grouped by kind each frame, failures
    // through ExceptionThrown, and response objects disposed while their answers are delivered.
    public static class SteamServerBrowserTables
    {
        private class ListResponse : MatchmakingServerListResponse
        {
            public List<string> Seen;
            public bool DisposeOnAnswer;
            public override void RefreshComplete(ServerListRequestHandle request, int response) { Seen.Add(ObjectId + " complete " + response); }
            public override void ServerFailedToRespond(ServerListRequestHandle request, int server) { Seen.Add(ObjectId + " failed " + server); }
            public override void ServerResponded(ServerListRequestHandle request, int server)
            {
                Seen.Add(ObjectId + " responded " + request.Value + "/" + server);
                if (DisposeOnAnswer)
                    Dispose();
            }
        }

        private class PingResponse : MatchmakingPingResponse
        {
            public List<string> Seen;
            public override void ServerFailedToRespond() { Seen.Add("ping failed"); }
            public override void ServerResponded(GameServerItem server) { Seen.Add("ping " + server.Name + " " + server.Players + "/" + server.MaxPlayers); }
        }

        private class PlayersResponse : MatchmakingPlayersResponse
        {
            public List<string> Seen;
            public override void PlayersRefreshComplete() { Seen.Add("players complete"); }
            public override void PlayersFailedToRespond() { Seen.Add("players failed"); }
            public override void AddPlayerToList(string name, int score, float timePlayed) { Seen.Add("player " + name + " " + score + " " + timePlayed); }
        }

        private class RulesResponse : MatchmakingRulesResponse
        {
            public List<string> Seen;
            public override void RulesRefreshComplete() { Seen.Add("rules complete"); }
            public override void RulesFailedToRespond() { Seen.Add("rules failed"); }
            public override void RulesResponded(string rule, string value) { Seen.Add("rule " + rule + "=" + value); }
        }

        private static string Text(int bytes) { return new string('n', bytes); }

        public static string Records()
        {
            var m = new Mismatches();
            var item = new GameServerItem();
            item.ServerName = Text(63);
            foreach (int bytes in new[] { 64, 65 })
            {
                m.Expect("a name of " + bytes + " bytes", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => item.ServerName = Text(bytes)));
                m.Expect("and the old name kept", 63, item.ServerName.Length);
            }
            try
            {
                item.GameDir = "åååååååååååååååå";
            }
            catch (ArgumentOutOfRangeException exception)
            {
                m.ExpectTrue("the limit in the message", exception.Message.Contains(ErrorText.Format(ErrorCodes.ValueTooLong, 32)));
            }
            m.Expect("the game folder's 32 bytes refused", "", item.GameDir);
            item.AppID = new AppID(0x1234500000480UL);
            m.Expect("the application's lower half kept", 0x480UL, item.AppID.Value);

            var pair = new MatchMakingKeyValuePair("map", "kart");
            pair.Key = Text(255);
            m.Expect("a key of 256 bytes refused", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => pair.Key = Text(256)));
            m.Expect("a value of 256 bytes refused in the constructor", "ArgumentOutOfRangeException",
                     SteamBindingTables.KindThrown(() => new MatchMakingKeyValuePair("k", Text(256))));
            m.ExpectTrue("the pair's texts", pair.Key.Length == 255 && pair.Value == "kart");

            var cases = new[]
            {
                new object[] { new ServerNetworkAddress(1, 5, 7), new ServerNetworkAddress(1, 5, 9), 0 },
                new object[] { new ServerNetworkAddress(1, 4, 9), new ServerNetworkAddress(1, 5, 7), -1 },
                new object[] { new ServerNetworkAddress(0x80000000u, 1, 1), new ServerNetworkAddress(1, 9, 9), 1 },
                new object[] { new ServerNetworkAddress(1, 9, 9), new ServerNetworkAddress(0x80000000u, 1, 1), -1 },
            };
            foreach (object[] row in cases)
                m.Expect("compare " + ((ServerNetworkAddress)row[0]).IP + ":" + ((ServerNetworkAddress)row[0]).QueryPort, row[2],
                         ((ServerNetworkAddress)row[0]).CompareTo((ServerNetworkAddress)row[1]));
            m.Expect("a response without a service", "InvalidOperationException: " + ErrorText.Format(ErrorCodes.NoServiceForResponse),
                     SteamBindingTables.Thrown(() => new ListResponse()));
            return m.ToString();
        }

        public static string Answers()
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                MatchmakingServers servers = service.MatchmakingServers;
                Fake.TakeCalls();
                var seen = new List<string>();
                var errors = new List<string>();
                service.ExceptionThrown += exception => errors.Add(exception.GetType().Name);
                var list = new ListResponse { Seen = seen };
                var ping = new PingResponse { Seen = seen };
                var players = new PlayersResponse { Seen = seen };
                var rules = new RulesResponse { Seen = seen };
                var leaving = new ListResponse { Seen = seen, DisposeOnAnswer = true };

                ServerListRequestHandle request = servers.RequestInternetServerList(new AppID(480), new[] { new MatchMakingKeyValuePair("gamedir", "rpg"),
                                                                                                            new MatchMakingKeyValuePair("map", "fjell") }, list);
                m.ExpectTrue("the request's handle", request == new ServerListRequestHandle(0x55));
                servers.RequestInternetServerList(new AppID(480), new MatchMakingKeyValuePair[0], list);
                m.Expect("the objects made and the filters passed", "CreateServerList 1|CreatePing 2|CreatePlayers 3|CreateRules 4|CreateServerList 5|" +
                         "RequestInternetServerList 480 filters 2 1 gamedir=rpg map=fjell|RequestInternetServerList 480 null 0 1", Fake.TakeCalls());

                Fake.ServerAnswer(2, 1, 0x55, 0, null, 0, null, null, 0);
                Fake.ServerAnswer(1, 1, 0x55, 3, null, 0, null, null, 0);
                Fake.ServerAnswer(0, 1, 0x55, 2, null, 0, null, null, 0);
                Fake.ServerAnswer(0, 1, 0x55, 4, null, 0, null, null, 0);
                Fake.ServerAnswer(7, 3, 0, 0, null, 0, null, null, 0);
                Fake.ServerAnswer(5, 3, 12, 0, null, 0, "Åse", null, 61.5f);
                Fake.ServerAnswer(7, 3, 0, 0, null, 0, null, null, 0);
                Fake.ServerAnswer(6, 3, 0, 0, null, 0, null, null, 0);
                Fake.ServerAnswer(8, 4, 0, 0, null, 0, "pvp", "på", 0);
                Fake.ServerAnswer(10, 4, 0, 0, null, 0, null, null, 0);
                byte[] server = SteamStatsTables.Block(372, 0, 27015 | (27016 << 16), 4, 0x0A000001, 148, 3, 152, 8, 172, "Fjellet");
                Fake.ServerAnswer(3, 2, 0, 0, server, 372, null, null, 0);
                Fake.ServerAnswer(3, 2, 0, 0, server, 371, null, null, 0);
                Fake.ServerAnswer(4, 9, 0, 0, null, 0, null, null, 0);
                Fake.ServerAnswer(0, 5, 0x56, 1, null, 0, null, null, 0);
                Fake.ServerAnswer(0, 5, 0x56, 2, null, 0, null, null, 0);
                service.ClientServiceHandleCallbacks();
                m.Expect("the answers grouped by kind, objects in turn", "1 responded 85/2|1 responded 85/4|1 failed 3|1 complete 0|5 responded 86/1|" +
                         "ping Fjellet 3/8|player Åse 12 61.5|players failed|players complete|players complete|rule pvp=på|rules complete",
                         string.Join("|", seen.ToArray()));
                m.Expect("a wrong block and an unknown object through ExceptionThrown", "NativeStructSizeMismatchException|KeyNotFoundException",
                         string.Join("|", errors.ToArray()));
                m.ExpectTrue("the object disposed in its answer left", leaving.IsDisposed && leaving.ObjectId == 0 && !servers.ServerListResponses.ContainsKey(5));
                m.Expect("its native object destroyed once", "Destroy 5", Fake.TakeCalls());
                leaving.Dispose();
                m.Expect("a second disposal does nothing", "", Fake.TakeCalls());

                seen.Clear();
                errors.Clear();
                Fake.ServerAnswer(0, 5, 0x56, 3, null, 0, null, null, 0);
                service.ClientServiceHandleCallbacks();
                m.Expect("an answer for the disposed object", "KeyNotFoundException", string.Join("|", errors.ToArray()));
                m.Expect("and nothing raised for it", 0, seen.Count);

                Fake.Number(372);
                Answer(true, server);
                GameServerItem details = servers.GetServerDetails(request, 0);
                m.ExpectTrue("a server's details", details.Name == "Fjellet" && details.NetworkAddress.QueryPort == 27016 && details.NetworkAddress.IP == 0x0A000001);
                details.ServerName = "";
                m.Expect("no name gives the connection text", "10.0.0.1:27015", details.ServerName);
                Answer(false, server);
                m.Expect("a null details block", "NullReferenceException", SteamBindingTables.KindThrown(() => servers.GetServerDetails(request, 9)));
                Answer(true, server);
                Fake.Number(371);
                m.Expect("a details block of another size", "NativeStructSizeMismatchException", SteamBindingTables.KindThrown(() => servers.GetServerDetails(request, 0)));
                Fake.TakeCalls();
                service.ReleaseClientService();
                m.Expect("the release destroys the native objects, in kind order", "RemoveManagedCallbacks|Destroy 1|Destroy 2|Destroy 3|Destroy 4", Fake.TakeCalls());
                m.ExpectTrue("each disposed", list.IsDisposed && ping.IsDisposed && players.IsDisposed && rules.IsDisposed && list.ObjectId == 0);
            });
        }

        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }
    }
}

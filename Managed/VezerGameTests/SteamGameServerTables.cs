using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The game-server service against the native fake: start-up and its failures, operations that
    // check this service (not the client's), registries of its own, the pump order of its two
    // interfaces, the one-byte flags and texts of its reports, and the byte operations.
    public static class SteamGameServerTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        private static ServicesGameServer Start() { return ServicesGameServer.GameServerServiceStartup(0x0A000001, 8766, 27015, 27016, 3, "1.0.0.0"); }

        public static string Service()
        {
            return SteamServiceTables.WithFake(m =>
            {
                string notStarted = "InvalidOperationException: " + ErrorText.Format(ErrorCodes.ServiceNotStarted);
                Fake.Script(0, false, 3, 786, 480);
                m.Expect("a failed start-up", "NativeError3Exception", SteamBindingTables.KindThrown(() => Start()));
                m.ExpectTrue("leaves no instance", !ServicesGameServer.IsGameServerServiceRunning());
                Fake.Script(0, true, 0, 786, 480);
                ServicesGameServer server = Start();
                m.Expect("a second start-up", "InvalidOperationException: " + ErrorText.Format(StringID.ServiceAlreadyStarted, "ServicesGameServer"),
                         SteamBindingTables.Thrown(() => Start()));
                GameServer game = server.GameServer;
                game.LogOn("konto", "hemmelig");
                m.Expect("the start-ups and a logon without the client service",
                         "GameServerStartup 786 a000001 8766 27015 27016 3 1.0.0.0|GameServerStartup 786 a000001 8766 27015 27016 3 1.0.0.0|" +
                         "GameServerRegisterManagedCallbacks|LogOn konto 68 65 6d 6d 65 6c 69 67 0", Fake.TakeCalls());

                Services client = Services.ClientServiceStartup();
                var seen = new List<string>();
                client.User.SteamServersConnected += value => seen.Add("client connected");
                game.SteamServersConnected += value => seen.Add("server connected");
                game.GSClientApprove += value => seen.Add("Approve " + value.User.Value);
                game.GSClientDeny += value => seen.Add("Deny " + value.DenyReason + " '" + value.OptionalText + "'");
                game.GSPolicyResponse += value => seen.Add("Policy " + (value.Secure == true));
                game.GSClientGroupStatus += value => seen.Add("Group " + value.Member + " " + value.Officer);
                game.GSReputation += (value, ioFailure) => seen.Add("Reputation " + value.ReputationScore + " " + value.Banned + " " + value.BannedGameID + " " + value.BanExpires);
                server.GameServerStats.GSStatsReceived += (value, ioFailure) => seen.Add("Stats " + value.User.Value + " " + ioFailure);
                server.GameServerStats.GSStatsStored += (value, ioFailure) => seen.Add("Stored " + value.User.Value);
                Fake.QueueGameServerReport(true, 38, SteamStatsTables.Block(12, 0, 1, 4, 6L), 12, false);
                Fake.QueueGameServerReport(true, 37, SteamStatsTables.Block(12, 0, 1, 4, 5L), 12, true);
                Fake.QueueGameServerReport(false, 32, SteamStatsTables.Block(8, 0, 7L), 8, false);
                Fake.QueueGameServerReport(false, 23, new byte[1], 1, false);
                Fake.QueueGameServerReport(false, 33, SteamStatsTables.Block(140, 0, 7L, 8, 2), 140, false);
                Fake.QueueGameServerReport(false, 36, new byte[] { 2 }, 1, false);
                Fake.QueueGameServerReport(false, 38, SteamStatsTables.Block(20, 0, 7L, 8, 8L, 16, (byte)1, 17, (byte)0), 20, false);
                Fake.QueueGameServerReport(true, 34, SteamStatsTables.Block(32, 0, 1, 4, 90, 8, (byte)1, 20, 0x1E0L, 28, 3600), 32, false);
                server.GameServerServiceHandleCallbacks();
                m.Expect("the server's reports, its interface before its stats", "server connected|Approve 7|Deny 2 ''|Policy True|Group True False|" +
                         "Reputation 90 True 480 3600|Stats 5 True|Stored 6", string.Join("|", seen.ToArray()));
                seen.Clear();
                Fake.QueueCallback(23, new byte[1], 1);
                client.ClientServiceHandleCallbacks();
                m.Expect("the client's report reaches the client's interface only", "client connected", string.Join("|", seen.ToArray()));

                Fake.TakeCalls();
                Answer(false, new byte[0]);
                GameServerStatsGetUserStatIntResult stat = server.GameServerStats.GetUserStatInt(new SteamID(5), "kills");
                m.ExpectTrue("a stat not written is 0", !stat.Success && stat.Value == 0);
                GameServerSendUserConnectAndAuthenticateResult connected = game.SendUserConnectAndAuthenticate(0x7F000001, new byte[20]);
                m.ExpectTrue("the player's id", connected.User == new SteamID(0x0110000100000009UL));
                m.Expect("an empty ticket", "ArgumentException", SteamBindingTables.KindThrown(() => game.BeginAuthSession(new byte[0], new SteamID(5))));
                var ticket = new byte[1024];
                for (int i = 0; i < ticket.Length; i++)
                    ticket[i] = 0xEE;
                var written = new byte[1024];
                Answer(true, written);
                Fake.Number(240);
                GameServerGetAuthSessionTicketResult made = game.GetAuthSessionTicket(ticket);
                m.ExpectTrue("a ticket's bytes only", made.Size == 240 && made.AuthTicket == new AuthTicketHandle(0x31) && ticket[239] == 0 && ticket[240] == 0xEE);
                Fake.Number(0);
                var packet = new byte[] { 9, 9 };
                GameServerGetNextOutgoingPacketResult none = game.GetNextOutgoingPacket(packet);
                m.ExpectTrue("no packet waiting", none.Size == 0 && none.Address == 0 && none.Port == 0 && packet[0] == 9);
                Fake.Number(3);
                m.Expect("a packet beyond the array", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => game.GetNextOutgoingPacket(packet)));
                m.Expect("the calls", "GetUserStatInt 5 kills|SendUserConnectAndAuthenticate 7f000001 20|GetAuthSessionTicket 1024|GetNextOutgoingPacket 2|" +
                         "GetNextOutgoingPacket 2", Fake.TakeCalls());

                server.ReleaseGameServerService();
                m.Expect("an operation after the server's release", notStarted, SteamBindingTables.Thrown(() => game.LogOnAnonymous()));
            });
        }

        public static string Secret()
        {
            var m = new Mismatches();
            using (var secret = new SecretText("hemmelig"))
            {
                m.Expect("the secret's bytes", (byte)'h', Marshal.ReadByte(secret.Pointer));
                secret.Clear();
                bool zero = true;
                for (int i = 0; i < 9; i++)
                    zero &= Marshal.ReadByte(secret.Pointer, i) == 0;
                m.ExpectTrue("zeroed before it is freed", zero);
            }
            using (var none = new SecretText(null))
                m.ExpectTrue("a null secret is a null address", none.Pointer == IntPtr.Zero);
            return m.ToString();
        }
    }
}

using System;
using System.Collections.Generic;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // Peer-to-peer packets and sockets against the native fake: bytes sent, packets read back within
    // the caller's array, the session state's size check, and the three reports.
    public static class SteamNetworkingTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string Operations()
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                Networking networking = service.Networking;
                Fake.TakeCalls();
                var remote = new SteamID(0x0110000100000009UL);

                m.ExpectTrue("a packet's bytes", networking.SendP2PPacket(remote, new byte[] { 1, 0xFF }, 2, 3));
                m.Expect("an empty packet", "ArgumentException", SteamBindingTables.KindThrown(() => networking.SendP2PPacket(remote, new byte[0], 2, 3)));
                var packet = new byte[1024];
                Answer(false, new byte[] { 7, 7 });
                Fake.Number(0);
                NetworkingReadP2PPacketResult none = networking.ReadP2PPacket(packet, 1);
                m.ExpectTrue("no packet copies nothing", !none.Success && none.MessageSize == 0 && packet[0] == 0 && none.Remote == remote);
                Answer(true, new byte[] { 7, 8, 9 });
                Fake.Number(2);
                NetworkingReadP2PPacketResult read = networking.ReadP2PPacket(packet, 1);
                m.ExpectTrue("a packet copied back", read.Success && read.MessageSize == 2 && packet[1] == 8 && packet[2] == 0);
                Fake.Number(1025);
                uint size = 0;
                SteamID from;
                m.Expect("a packet beyond the array", "ArgumentOutOfRangeException",
                         SteamBindingTables.KindThrown(() => networking.ReadP2PPacket(packet, out size, out from, 1)));
                m.ExpectTrue("copies nothing and keeps the native size", size == 1025 && packet[0] == 7 && packet[2] == 0);
                Fake.Number(3);
                NetworkingRetrieveDataResult data = networking.RetrieveData(new NetListenSocketHandle(5), new byte[4]);
                m.ExpectTrue("data with the socket it arrived on", data.Success && data.MessageSize == 3 && data.Socket == new NetSocketHandle(0x77));

                Fake.Number(24);
                m.Expect("a session state of another size", "NativeStructSizeMismatchException",
                         SteamBindingTables.KindThrown(() => networking.GetP2PSessionState(remote)));
                Fake.Number(20);
                Answer(true, SteamStatsTables.Block(20, 0, (byte)1, 1, (byte)0, 2, (byte)4, 3, (byte)2, 4, 100, 12, 0x0A000001, 16, 27015));
                NetworkingGetP2PSessionStateResult state = networking.GetP2PSessionState(remote);
                m.ExpectTrue("a session's state", state.Success && state.State.ConnectionActive && !state.State.Connecting && state.State.SessionError == 4 &&
                             state.State.UsingRelay && state.State.BytesQueuedForSend == 100 && state.State.RemotePort == 27015);
                m.Expect("the native calls", "SendP2PPacket 110000100000009 1 ff 2 3|ReadP2PPacket 1024 1|ReadP2PPacket 1024 1|ReadP2PPacket 1024 1|" +
                         "RetrieveData 5 4|GetP2PSessionState 110000100000009", Fake.TakeCalls());

                var seen = new List<string>();
                networking.P2PSessionRequest += value => seen.Add("Request " + value.Remote.Value);
                networking.P2PSessionConnectFail += value => seen.Add("Fail " + value.Remote.Value + " " + value.SessionError);
                networking.SocketStatusCallback += value => seen.Add("Socket " + value.Socket.Value + " " + value.ListenSocket.Value + " " + value.State);
                Fake.QueueCallback(42, SteamStatsTables.Block(20, 0, 3, 4, 4, 8, 9L, 16, 2), 20);
                Fake.QueueCallback(40, SteamStatsTables.Block(12, 0, 9L, 8, (byte)3), 12);
                for (int i = 1; i <= 3; i++)
                    Fake.QueueCallback(41, SteamStatsTables.Block(8, 0, (long)i), 8);
                service.ClientServiceHandleCallbacks();
                m.Expect("the reports in table order", "Request 1|Request 2|Request 3|Fail 9 3|Socket 3 4 2", string.Join("|", seen.ToArray()));
            });
        }
    }
}

using System;
using System.Collections.Generic;
using System.Text;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The lobbies against the native fake: zeroed outs, the data buffers, chat bytes both ways
    // within the caller's array, and the reports in table order with their one-byte flags.
    public static class SteamLobbyTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string Operations()
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                MatchMaking lobbies = service.MatchMaking;
                Fake.TakeCalls();
                var lobby = new SteamID(0x0186000000000003UL);

                Answer(false, new byte[0]);
                MatchMakingGetFavoriteGameResult favourite = lobbies.GetFavoriteGame(2);
                m.ExpectTrue("a favourite's written outs, the rest zero", !favourite.Success && favourite.AppID == new AppID(480) &&
                             favourite.IP == 0x0A000001u && favourite.ConnectionPort == 27015 && favourite.QueryPort == 27016 &&
                             favourite.Flags == 0 && favourite.LastPlayedOnServer == 0);

                var longKey = new byte[300];
                for (int i = 0; i < longKey.Length; i++)
                    longKey[i] = (byte)'k';
                Answer(true, longKey);
                MatchMakingGetLobbyDataByIndexResult data = lobbies.GetLobbyDataByIndex(lobby, 1);
                m.ExpectTrue("a key filling its buffer is cut at its last byte", data.Success && data.Key.Length == 254 && data.Value == "v");
                Answer(true, Encoding.UTF8.GetBytes("kart\0"));
                m.Expect("a UTF-8 key", "kart", lobbies.GetLobbyDataByIndex(lobby, 0).Key);

                m.ExpectTrue("a chat message's bytes", lobbies.SendLobbyChatMsg(lobby, new byte[] { 0x68, 0xC3, 0xA5 }));
                m.Expect("an empty message", "ArgumentException", SteamBindingTables.KindThrown(() => lobbies.SendLobbyChatMsg(lobby, new byte[0])));
                var entry = new byte[] { 9, 9, 9 };
                Answer(true, new byte[] { 1, 2, 3 });
                Fake.Number(2);
                MatchmakingGetLobbyChatEntryResult read = lobbies.GetLobbyChatEntry(lobby, 4, entry);
                m.ExpectTrue("a chat entry copied back", read.Size == 2 && entry[1] == 2 && entry[2] == 9 && read.ChatEntryType == 1 &&
                             read.User == new SteamID(0x0110000100000009UL));
                Fake.Number(4);
                m.Expect("a count beyond the array", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => lobbies.GetLobbyChatEntry(lobby, 4, entry)));
                m.Expect("the native calls", "GetFavoriteGame 2|GetLobbyDataByIndex 186000000000003 1 255 255|GetLobbyDataByIndex 186000000000003 0 255 255|" +
                         "SendLobbyChatMsg 186000000000003 68 c3 a5|GetLobbyChatEntry 186000000000003 4 3|GetLobbyChatEntry 186000000000003 4 3",
                         Fake.TakeCalls());

                var seen = new List<string>();
                lobbies.FavoritesListChanged += value => seen.Add("Favourite " + value.AppID.Value + " " + value.Add);
                lobbies.LobbyEnter += (value, ioFailure) => seen.Add("Enter " + value.Lobby.Value + " " + value.Locked + " " + value.EnterResponse + " " + ioFailure);
                lobbies.LobbyDataUpdate += value => seen.Add("Data " + value.Member.Value + " " + value.Success);
                lobbies.LobbyChatMsg += value => seen.Add("Chat " + value.ChatEntryType + " " + value.ChatID);
                lobbies.LobbyGameCreated += value => seen.Add("Game " + value.IP + ":" + value.Port);
                lobbies.LobbyKicked += value => seen.Add("Kicked " + value.KickedDueToDisconnect);
                lobbies.LobbyCreated += (value, ioFailure) => seen.Add("Created " + value.Result + " " + value.Lobby.Value);
                Fake.QueueResult(31, SteamStatsTables.Block(12, 0, 1, 4, 3L), 12, false);
                Fake.QueueResult(32, SteamStatsTables.Block(20, 0, 3L, 8, 1, 12, (byte)2, 16, 1), 20, true);
                Fake.QueueCallback(18, SteamStatsTables.Block(20, 0, 3L, 8, 9L, 16, (byte)2), 20);
                Fake.QueueCallback(18, SteamStatsTables.Block(20, 0, 3L, 8, 3L, 16, (byte)1), 20);
                Fake.QueueCallback(20, SteamStatsTables.Block(24, 0, 3L, 8, 9L, 16, (byte)4, 20, 12), 24);
                Fake.QueueCallback(21, SteamStatsTables.Block(24, 0, 3L, 8, 7L, 16, 0x0A000001, 20, (byte)0x87, 21, (byte)0x69), 24);
                Fake.QueueCallback(22, SteamStatsTables.Block(20, 0, 3L, 8, 5L, 16, (byte)2), 20);
                Fake.QueueCallback(16, SteamStatsTables.Block(24, 12, 480, 20, (byte)2), 24);
                service.ClientServiceHandleCallbacks();
                m.Expect("the reports in table order", "Favourite 480 True|Enter 3 True 1 True|Data 9 False|Data 3 True|Chat 4 12|Game 167772161:27015|" +
                         "Kicked False|Created 1 3", string.Join("|", seen.ToArray()));
            });
        }
    }
}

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
    // The friends, application and HTTP interfaces against the native fake: texts, the friend's game record
    // and its size check, zeroed outs, chat buffers, UTF-8 values, the beta branch, requests
    // with UTF-8 headers, and their reports.
    public static class SteamFriendsTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string Operations()
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                Friends friends = service.Friends;
                Fake.TakeCalls();
                m.Expect("the persona's name", "Ylva", friends.GetPersonaName());
                Answer(false, new byte[0]);
                m.Expect("a null name is the empty text", "", friends.GetPersonaName());

                var friend = new SteamID(0x0110000100000009UL);
                Fake.Number(20);
                m.Expect("a friend's game record of another size", "NativeStructSizeMismatchException",
                         SteamBindingTables.KindThrown(() => friends.GetFriendGamePlayed(friend)));
                m.Expect("and no call for it", "", Fake.TakeCalls());
                Fake.Number(24);
                Answer(false, SteamStatsTables.Block(24, 0, 0x1E0L, 8, 0x7F000001, 12, 0x00016987, 16, 0x0186000000000003L));
                FriendsGetFriendGamePlayedResult played = friends.GetFriendGamePlayed(friend);
                m.ExpectTrue("the record read whatever the result", !played.Success && played.GameInfo.Game == new GameID(0x1E0) &&
                                                                     played.GameInfo.GamePort == 27015 && played.GameInfo.QueryPort == 1 &&
                                                                     played.GameInfo.Lobby == new SteamID(0x0186000000000003UL));
                FriendsGetClanActivityCountsResult counts = friends.GetClanActivityCounts(new SteamID(0x0170000000000001UL));
                m.ExpectTrue("counts the native side leaves are 0", !counts.Success && counts.Online == 0 && counts.InGame == 0 && counts.Chatting == 0);

                Fake.Number(3);
                Answer(true, Encoding.UTF8.GetBytes("hei\0zz"));
                FriendsGetClanChatMessageResult message = friends.GetClanChatMessage(new SteamID(5), 2, 16);
                m.ExpectTrue("a chat message", message.Size == 3 && message.Text == "hei" && message.ChatEntryType == 1 && message.Chatter == friend);
                message = friends.GetClanChatMessage(new SteamID(5), 3, 0);
                m.ExpectTrue("no text buffer", message.Text == "" && message.Chatter == friend);
                m.Expect("a negative text size", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => friends.GetClanChatMessage(new SteamID(5), 3, -1)));
                m.ExpectTrue("a value of UTF-8 bytes", friends.SetRichPresence("status", "på tur"));
                m.Expect("the native calls", "GetFriendGamePlayed 110000100000009|GetClanActivityCounts 170000000000001|GetClanChatMessage 5 2 buffer 16|" +
                         "GetClanChatMessage 5 3 null 0|SetRichPresence status 70 c3 a5 20 74 75 72 0", Fake.TakeCalls());

                var seen = new List<string>();
                friends.GameServerChangeRequested += value => seen.Add("Change " + value.Server + " " + (value.Password == "hemmelig" ? "password read" : value.Password));
                friends.ClanOfficerListResponse += (value, ioFailure) => seen.Add("Officers " + value.Clan.Value + " " + value.Officers + " " + value.Success + " " + ioFailure);
                friends.FriendRichPresenceUpdate += value => seen.Add("Presence " + value.Friend.Value + " " + value.App);
                friends.FriendsEnumerateFollowingList += (value, ioFailure) =>
                    seen.Add("Following " + value.Result + " " + value.Users.Length + " " + value.Users[0].Value + " " + value.Users[49].Value + " " +
                             value.ResultsReturned + "/" + value.TotalResultCount);
                var requests = service.HTTP;
                Answer(true, new byte[0]);
                HTTPRequestHandle request = requests.CreateHTTPRequest(1, "https://example.invalid/å");
                m.ExpectTrue("a request's handle", request == new HTTPRequestHandle(0x1234));
                m.ExpectTrue("a header of UTF-8 bytes", requests.SetHTTPRequestHeaderValue(request, "X-Navn", "Ø"));
                HTTPSendHTTPRequest sent = requests.SendHTTPRequest(request);
                m.ExpectTrue("the call handle", sent.Success && sent.Call == new SteamAPICall(0x100000007UL));
                m.ExpectTrue("a body size", requests.GetHTTPResponseBodySize(request).Size == 42);
                Answer(false, new byte[0]);
                HTTPGetHTTPResponseBodySize none = requests.GetHTTPResponseBodySize(request);
                m.ExpectTrue("a failed body size is 0", !none.Success && none.Size == 0);
                m.Expect("the request calls", "CreateHTTPRequest 1 https://example.invalid/å|SetHTTPRequestHeaderValue 1234 58 2d 4e 61 76 6e 0 / c3 98 0|" +
                         "SendHTTPRequest 1234|GetHTTPResponseBodySize 1234|GetHTTPResponseBodySize 1234", Fake.TakeCalls());
                requests.HTTPRequestCompleted += (value, ioFailure) => seen.Add("Completed " + value.Request.Value + " " + value.ContextValue + " " +
                                                                               value.RequestSuccessful + " " + value.StatusCode + " " + ioFailure);
                requests.HTTPRequestDataReceived += value => seen.Add("Data " + value.Offset + "+" + value.BytesReceived);
                Fake.QueueCallback(52, SteamStatsTables.Block(20, 0, 0x1234, 4, 99L, 12, 100, 16, 28), 20);
                Fake.QueueResult(39, SteamStatsTables.Block(20, 0, 0x1234, 4, 99L, 12, 2, 16, 404), 20, true);

                Fake.QueueResult(29, SteamStatsTables.Block(412, 0, 1, 4, 11L, 396, 12L, 404, 2, 408, 2), 412, false);
                Fake.QueueCallback(11, SteamStatsTables.Block(12, 0, 9L, 8, 480), 12);
                Fake.QueueResult(25, SteamStatsTables.Block(16, 0, 6L, 8, 4, 12, (byte)1), 16, true);
                Fake.QueueCallback(7, SteamStatsTables.Block(128, 0, "10.0.0.1:27015", 64, "hemmelig"), 128);
                service.ClientServiceHandleCallbacks();
                Apps apps = service.Apps;
                Answer(true, Encoding.UTF8.GetBytes("beta-2\0x"));
                m.Expect("the game's language", "norwegian", apps.GetCurrentGameLanguage());
                AppsGetCurrentBetaNameResult beta = apps.GetCurrentBetaName();
                m.ExpectTrue("the beta branch", beta.Success && beta.Name == "beta-2");
                m.ExpectTrue("a one-byte bool argument", apps.MarkContentCorrupt(true));
                Answer(false, new byte[0]);
                m.ExpectTrue("a null language is a null string", apps.GetCurrentGameLanguage() == null);
                m.ExpectTrue("an empty branch name read on failure", !apps.GetCurrentBetaName(out beta.Name) && beta.Name == "");
                m.Expect("the application calls", "GetCurrentBetaName 128|MarkContentCorrupt 1|GetCurrentBetaName 128", Fake.TakeCalls());

                m.Expect("the friends' reports in table order", "Change 10.0.0.1:27015 password read|Officers 6 4 True True|Presence 9 480|Following 1 50 11 12 2/2|" +
                         "Completed 4660 99 True 404 True|Data 100+28",
                         string.Join("|", seen.ToArray()));
            });
        }
    }
}

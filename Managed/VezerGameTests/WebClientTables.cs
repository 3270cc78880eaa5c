using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text;
using System.Threading;

namespace VezerGameTests
{
    // The web and platform clients' pure parts: the three JSON dialects, the Game Center records,
    // receiver and binding, the OAuth signer, the WebSocket frames and the random bytes.
    public static class WebClientTables
    {
        private static string Shown(object value)
        {
            if (value == null)
                return "null";
            if (value is string)
                return "\"" + value + "\"";
            if (value is double)
                return "d" + ((double)value).ToString("R", CultureInfo.InvariantCulture);
            if (value is float)
                return "f" + ((float)value).ToString("R", CultureInfo.InvariantCulture);
            if (value is bool)
                return (bool)value ? "true" : "false";
            if (value is IDictionary)
            {
                var keys = new List<string>();
                foreach (object key in ((IDictionary)value).Keys)
                    keys.Add((string)key);
                keys.Sort(string.CompareOrdinal);
                var parts = new List<string>();
                foreach (string key in keys)
                    parts.Add(key + ":" + Shown(((IDictionary)value)[key]));
                return (value is Hashtable ? "H{" : "D{") + string.Join(",", parts.ToArray()) + "}";
            }
            if (value is IList)
            {
                var parts = new List<string>();
                foreach (object element in (IList)value)
                    parts.Add(Shown(element));
                return (value is ArrayList ? "A[" : "L[") + string.Join(",", parts.ToArray()) + "]";
            }
            return value.GetType().Name + ":" + Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        // Text, the decoded value, the recorded error index.
        private static readonly string[][] pluginCases =
        {
            new[] { "[1, \"a\", true, null]", "A[d1,\"a\",true,null]", "-1" },
            new[] { "[1] and more", "A[d1]", "-1" },
            new[] { "{\"a\":1,\"a\":2}", "H{a:d2}", "-1" },
            new[] { "{,\"a\":1 \"b\":2,}", "H{a:d1,b:d2}", "-1" },
            new[] { "[1,,2]", "A[d1,d2]", "-1" },
            new[] { "[3, -0.5e2, 1E3]", "A[d3,d-50,d1000]", "-1" },
            new[] { "\"\\u0041\\x\"", "\"A\"", "-1" },
            new[] { "\"\\ud83d\\ude00\"", "\"\ud83d\ude00\"", "-1" },
            new[] { "truex", "true", "-1" },
            new[] { "", "null", "0" },
            new[] { "   ", "null", "0" },
            new[] { "nul", "null", "0" },
            new[] { "+1", "null", "0" },
            // Broken text fails as a whole, where it stopped.
            new[] { "\"open", "null", "5" },
            new[] { "[1, 2", "null", "5" },
            new[] { "{\"a\":1", "null", "6" },
            new[] { "{\"a\":{\"b\":}, \"c\":1}", "null", "10" },
            new[] { "[+1]", "null", "1" },
            new[] { "[1-2]", "null", "4" },
            new[] { "\"\\u00zz\"", "null", "3" },
            new[] { "{1:2}", "null", "1" },
        };

        public static string PluginJsonDecodes()
        {
            var m = new Mismatches();
            foreach (string[] c in pluginCases)
            {
                object value = PluginJson.JsonDecode(c[0]);
                m.Expect(c[0] + " value", c[1], Shown(value));
                m.Expect(c[0] + " error index", c[2], PluginJson.GetLastErrorIndex().ToString(CultureInfo.InvariantCulture));
                m.Expect(c[0] + " successful", c[2] == "-1", PluginJson.LastDecodeSuccessful());
            }
            PluginJson.JsonDecode("");
            m.Expect("snippet of the empty text", "", PluginJson.GetLastErrorSnippet());
            PluginJson.JsonDecode("[0123456789, }abc");
            m.Expect("index of the error", 12, PluginJson.GetLastErrorIndex());
            m.Expect("snippet around the error", "6789, }abc", PluginJson.GetLastErrorSnippet());
            PluginJson.JsonDecode(null);
            m.Expect("null keeps the index", 12, PluginJson.GetLastErrorIndex());
            // A depth past the limit fails instead of overflowing the stack.
            m.Expect("deep arrays", "null", Shown(PluginJson.JsonDecode(new string('[', 100000))));
            m.Expect("deep arrays fail", false, PluginJson.LastDecodeSuccessful());

            var strings = new Dictionary<string, string> { { "k", "v" } };
            m.Expect("dictionary of strings", "{\"k\":\"v\"}", PluginJson.JsonEncode(strings));
            m.Expect("decimal", "\"1.5\"", PluginJson.JsonEncode(1.5m));
            m.Expect("typed list", null, PluginJson.JsonEncode(new List<int> { 1 }));
            m.Expect("escapes", "\"\\u00e9/\\n\"", PluginJson.JsonEncode("\u00e9/\n"));
            m.Expect("array and separator", "[1, \"a\", true, null]", PluginJson.JsonEncode(new object[] { 1, "a", true, null }));
            return m.ToString();
        }

        public static string RestJsonDecodesAndWrites()
        {
            var m = new Mismatches();
            m.Expect("missing member value", "H{a:null}", Shown(RestJson.JsonDecode("{\"a\":}")));
            m.Expect("array with a brace", "null", Shown(RestJson.JsonDecode("[1, }")));
            m.Expect("bad \\u kept as text", "\"zzzz\"", Shown(RestJson.JsonDecode("\"\\uzzzz\"")));
            m.Expect("generic containers", "D{a:L[d1]}", Shown(RestJson.JsonDecode("{\"a\":[1]}", true)));
            m.Expect("ListFromJson of an object", "null", Shown("{\"a\":1}".ListFromJson()));
            m.Expect("DictionaryFromJson of an object", "D{a:d1}", Shown("{\"a\":1}".DictionaryFromJson()));
            m.Expect("deep objects end the decode", "null", Shown(RestJsonReader.Decode(new string('[', 100000), false)));
            m.Expect("list of strings", "[\"a\", \"b\"]", RestJson.JsonEncode(new List<string> { "a", "b" }));
            m.Expect("public members", "{\"field\":1, \"Property\":\"p\"}", RestJson.JsonEncode(new Members()));
            m.Expect("date", "{\"when\":\"60\"}", RestJson.JsonEncode(new Dictionary<string, object> { { "when", new DateTime(1970, 1, 1, 0, 1, 0) } }));
            string signer = RestJson.JsonEncode(new RestOAuth("key", "consumer-secret", "token", "token-secret"));
            m.Expect("a signer's secrets are not written", false, signer.Contains("secret"));
            var cycle = new ArrayList();
            cycle.Add(cycle);
            m.ExpectTrue("a cycle ends", RestJson.JsonEncode(cycle).Length > 0);
            return m.ToString();
        }

        private class Members
        {
            public int field = 1;
            private int hidden = 2;
            public string Property { get { return "p" + (hidden - 2 == 0 ? "" : "?"); } }
        }

        public class Mapped
        {
            public string a;
            public long big;
            public List<string> names;
        }

        public static string JsonMapperReadsAndMaps()
        {
            var m = new Mismatches();
            m.Expect("3 and 3.0", "A[Int32:3,f3]", Shown(JsonMapper.JsonDecode("[3, 3.0]")));
            m.Expect("16777217", "Int32:16777217", Shown(JsonMapper.JsonDecode("16777217")));
            m.Expect("10^15", "Int64:1000000000000000", Shown(JsonMapper.JsonDecode("1000000000000000")));
            bool success = true;
            m.Expect("broken", "null", Shown(JsonMapper.JsonDecode("[1, ", ref success)));
            m.Expect("broken flag", false, success);
            m.Expect("bad escape", "null", Shown(JsonMapper.JsonDecode("\"\\uzzzz\"")));
            Mapped mapped = JsonMapper.Decode<Mapped>("{\"a\":\"x\", \"big\": 1000000000000000, \"names\": [\"p\", \"q\"], \"other\": 1}");
            m.Expect("field a", "x", mapped == null ? null : mapped.a);
            m.Expect("long field", 1000000000000000L, mapped == null ? 0 : mapped.big);
            m.Expect("list field", "p,q", mapped == null || mapped.names == null ? null : string.Join(",", mapped.names.ToArray()));
            m.Expect("two generic arguments", null, JsonMapper.Decode<Dictionary<string, string>>("[1]"));
            string written = JsonMapper.JsonEncode(new Members());
            m.ExpectTrue("writer members: " + written, written.Contains("\"field\":1") && written.Contains("\"Property\":\"p\""));
            return m.ToString();
        }

        public static string GameCenterRecordsAndReceiver()
        {
            var m = new Mismatches();
            List<GameCenterAchievement> achievements = GameCenterAchievement.FromJson(
                "[{\"identifier\":\"a\",\"hidden\":false,\"lastReportedDate\":0,\"percentComplete\":42.5}]");
            m.Expect("achievement", "a False False 42.5 1970-01-01 00:00:00Z", achievements[0].identifier + " " + achievements[0].isHidden + " " +
                     achievements[0].completed + " " + achievements[0].percentComplete.ToString(CultureInfo.InvariantCulture) + " " +
                     achievements[0].lastReportedDate.ToString("u", CultureInfo.InvariantCulture));
            m.Expect("empty array", 0, GameCenterScore.FromJson("[]").Count);
            m.Expect("empty object", 0, GameCenterLeaderboard.FromJson("{}").Count);
            List<GameCenterScore> scores = GameCenterScore.FromJson(
                "[{\"value\":1500,\"context\":1000000000000000}, {\"alias\":3,\"value\":16777217}]");
            m.Expect("placeholder alias", GameCenterScore.PlaceholderAlias, scores[0].alias);
            m.Expect("alias not a string", null, scores[1].alias);
            m.Expect("value", 1500L, scores[0].value);
            m.Expect("context of 10^15", 1000000000000000L, scores[0].context);
            m.Expect("value 16777217", 16777217L, scores[1].value);
            m.Expect("metadata points", 10, GameCenterAchievementMetadata.FromJson("[{\"hidden\":true,\"maximumPoints\":10}]")[0].maximumPoints);
            m.Expect("metadata without hidden", "InvalidCastException", Thrown(() => GameCenterAchievementMetadata.FromJson("[{\"maximumPoints\":10}]")));
            m.Expect("fraction for an integer", "FormatException", Thrown(() => GameCenterScore.FromJson("[{\"rank\":1.5}]")));
            m.Expect("not an array", "FormatException", Thrown(() => GameCenterPlayer.FromJson("{}")));
            List<GameCenterLeaderboard> boards = GameCenterLeaderboard.FromJson("{\"Daily\":\"daily_board\"}");
            m.Expect("leaderboard", "daily_board Daily", boards[0].leaderboardId + " " + boards[0].title);

            // The receiver: decoded whether or not anybody listens; events raised with the payload.
            var seen = new List<string>();
            Action authenticated = () => seen.Add("authenticated");
            Action<string> finished = board => seen.Add("finished " + board);
            Action<List<GameCenterAchievement>> loaded = list => seen.Add("loaded " + list.Count);
            GameCenterManager.PlayerAuthenticated += authenticated;
            GameCenterManager.ReportScoreFinished += finished;
            GameCenterManager.AchievementsLoaded += loaded;
            var receiver = new VezerEngine.GameObject("Receiver").AddComponent<GameCenterManager>();
            receiver.playerDidAuthenticate("Alias");
            receiver.reportScoreDidFinish("board");
            receiver.achievementsDidLoad("[]");
            m.Expect("no listener still decodes", "FormatException", Thrown(() => receiver.retrieveScoresDidLoad("not json")));
            GameCenterManager.PlayerAuthenticated -= authenticated;
            GameCenterManager.ReportScoreFinished -= finished;
            GameCenterManager.AchievementsLoaded -= loaded;
            receiver.playerDidAuthenticate("Alias");
            m.Expect("events", "authenticated|finished board|loaded 0", string.Join("|", seen.ToArray()));
            m.Expect("renamed at Awake", "GameCenterManager", receiver.gameObject.name);
            VezerEngine.Object.DestroyImmediate(receiver.gameObject);
            return m.ToString();
        }

        private static string Thrown(Action action)
        {
            try
            {
                action();
                return "nothing";
            }
            catch (TargetInvocationException e)
            {
                return e.InnerException.GetType().Name;
            }
            catch (Exception e)
            {
                return e.GetType().Name;
            }
        }

        public static string GameCenterBindingPassesArguments()
        {
            var m = new Mismatches();
            GameCenterCalls.Take();
            GameCenterBinding.LoadPlayerData(new[] { "A", "B" }, true);
            GameCenterBinding.ReportScore(1500, "board");
            GameCenterBinding.ReportScore(5000000000L, 1000000000000000L, null);
            GameCenterBinding.RetrieveScores(false, LeaderboardTimeRange.AllTime, 1, 25, "board");
            GameCenterBinding.ReportAchievement("\u00e9t\u00e9", 42.5f);
            GameCenterBinding.ShowLeaderboard(LeaderboardTimeRange.Week, "b");
            m.Expect("calls", "LoadPlayerData A,B 1|ReportScore 1500 0 board|ReportScore 5000000000 1000000000000000 (null)|RetrieveScores 0 2 1 25 board|" +
                     "ReportAchievement \u00e9t\u00e9 42.5|ShowLeaderboard 1 b", GameCenterCalls.Take());
            m.Expect("alias as UTF-8", "Recorded \u00c5lias", GameCenterBinding.PlayerAlias());
            m.Expect("identifier null", null, GameCenterBinding.PlayerIdentifier());
            GameCenterCalls.SetAvailable(true);
            m.Expect("available", true, GameCenterBinding.IsGameCenterAvailable());

            // Off the iPhone player nothing reaches the plug-in and the answers are neutral.
            FieldInfo platform = typeof(GameCenterBinding).GetField("platformOverride", BindingFlags.NonPublic | BindingFlags.Static);
            platform.SetValue(null, 13);
            try
            {
                m.Expect("not available elsewhere", false, GameCenterBinding.IsGameCenterAvailable());
                m.Expect("alias elsewhere", "", GameCenterBinding.PlayerAlias());
                GameCenterBinding.ReportScore(1, "board");
                GameCenterBinding.AuthenticateLocalPlayer();
                m.Expect("no calls elsewhere", "", GameCenterCalls.Take());
            }
            finally
            {
                platform.SetValue(null, -1);
                GameCenterCalls.SetAvailable(false);
            }
            return m.ToString();
        }

        private static string Shown(VezerEngine.Rect r)
        {
            return r.x + "," + r.y + "," + r.width + "," + r.height;
        }

        // The Game Center test panel's buttons on a screen 960 pixels wide or high and on a smaller one.
        public static string GameCenterTestPanelLayout()
        {
            var m = new Mismatches();
            m.Expect("large: first", "5,5,320,80", Shown(GameCenterTestPanel.ButtonRect(0, 960, 640)));
            m.Expect("large: second", "5,90,320,80", Shown(GameCenterTestPanel.ButtonRect(1, 960, 640)));
            m.Expect("large: right column", "635,5,320,80", Shown(GameCenterTestPanel.ButtonRect(8, 960, 640)));
            m.Expect("large by height", "5,600,320,80", Shown(GameCenterTestPanel.ButtonRect(7, 640, 960)));
            m.Expect("small: eighth", "5,320,160,40", Shown(GameCenterTestPanel.ButtonRect(7, 640, 480)));
            m.Expect("small: last", "475,320,160,40", Shown(GameCenterTestPanel.ButtonRect(15, 640, 480)));
            return m.ToString();
        }

        // The binding's calls since the last Take.
        public static string TakeGameCenterCalls()
        {
            return GameCenterCalls.Take();
        }

        // The plug-in's answer with the leaderboard titles, to the receiver's object.
        public static string LeaderboardTitlesArrive(string json)
        {
            VezerEngine.GameObject receiver = VezerEngine.GameObject.Find("GameCenterManager");
            if (receiver == null)
                return "no GameCenterManager object";
            receiver.SendMessage("categoriesDidLoad", json);
            return "";
        }

        public static string OAuthSignsAsTheStandardSays()
        {
            var m = new Mismatches();
            // The request of section 1.2 of RFC 5849, signed with its credentials.
            var oauth = new RestOAuth("dpf43f3p2l4k3l03", "kd94hf93k423kf44", "nnch734d00sl2jdk", "pfkkdhi9sl3r4s00");
            oauth["timestamp"] = "137131202";
            oauth["nonce"] = "chapoH";
            oauth["version"] = "";
            m.Expect("1.2 signature", "MdpQcU8iPSUjWoN/UDMsK2sui9I=", oauth.Sign("http://photos.example.net/photos?file=vacation.jpg&size=original", "GET"));

            // The signature base of section 3.4.1, with its repeated a3 and encoded query and body.
            var example = new RestOAuth("9djdj82h48djs9d2", "", "kkk9d7dh3k39sjv7", "");
            example["timestamp"] = "137131201";
            example["nonce"] = "7d8f3e4a";
            example["version"] = "";
            m.Expect("3.4.1 base",
                     "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d7dh3k39sjv7",
                     example.GetSignatureBase("http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b", "POST", "c2&a3=2+q"));

            var other = new RestOAuth("key", "", "", "");
            other["timestamp"] = "1";
            other["nonce"] = "n";
            string base8080 = other.GetSignatureBase("http://example.com:8080/p?oauth_token=x", "GET");
            m.ExpectTrue("port 8080 kept: " + base8080, base8080.StartsWith("GET&http%3A%2F%2Fexample.com%3A8080%2Fp&", StringComparison.Ordinal));
            m.ExpectTrue("query oauth_token not taken, empty token left out", base8080.IndexOf("oauth_token", StringComparison.Ordinal) < 0);
            m.ExpectTrue("https 443 dropped", other.GetSignatureBase("https://example.com:443/p", "GET").StartsWith("GET&https%3A%2F%2Fexample.com%2Fp&", StringComparison.Ordinal));
            m.ExpectTrue("no oauth_token in the header", other.GenerateAuthorizationHeader("https://example.com/p", "GET").IndexOf("oauth_token", StringComparison.Ordinal) < 0);
            m.Expect("blank", "%20", RestOAuth.UrlEncode(" "));
            m.Expect("tilde", "~", RestOAuth.UrlEncode("~"));
            m.Expect("UTF-8 first", "%C3%A9", RestOAuth.UrlEncode("\u00e9"));
            var pairs = RestOAuth.ExtractQueryParameters("?a=b=c&a=d&e");
            m.Expect("pairs", "a=b=c a=d e=", pairs[0].Key + "=" + pairs[0].Value + " " + pairs[1].Key + "=" + pairs[1].Value + " " + pairs[2].Key + "=" + pairs[2].Value);
            string nonce = RestOAuth.GenerateNonce();
            m.ExpectTrue("nonce of 16 characters: " + nonce, nonce.Length == 16 && nonce != RestOAuth.GenerateNonce());
            m.Expect("token over http", "ArgumentException", Thrown(() => other.AcquireRequestToken("http://example.com/token", "POST")));
            m.Expect("unknown key", "ArgumentException", Thrown(() => { string unused = other["nope"]; }));
            return m.ToString();
        }

        private static string Hex(IList<byte> bytes, int start, int count)
        {
            var text = new StringBuilder();
            for (int i = start; i < start + count; ++i)
                text.Append(bytes[i].ToString("x2"));
            return text.ToString();
        }

        public static string WebSocketFramesByteForByte()
        {
            var m = new Mismatches();
            byte[] five = HTTP.WebSocket.BuildFrame(1, Encoding.ASCII.GetBytes("Hello"));
            m.Expect("5 bytes: length", 11, five.Length);
            m.Expect("5 bytes: head", "8185", Hex(five, 0, 2));
            var unmasked = new byte[5];
            for (int i = 0; i < 5; ++i)
                unmasked[i] = (byte)(five[6 + i] ^ five[2 + (i & 3)]);
            m.Expect("5 bytes: payload", "Hello", Encoding.ASCII.GetString(unmasked));
            m.Expect("126 bytes", "81fe007e", Hex(HTTP.WebSocket.BuildFrame(1, new byte[126]), 0, 4));
            m.Expect("65536 bytes", "82ff0000000000010000", Hex(HTTP.WebSocket.BuildFrame(2, new byte[65536]), 0, 10));
            m.ExpectTrue("fresh keys", Hex(HTTP.WebSocket.BuildFrame(1, new byte[1]), 2, 4) != Hex(HTTP.WebSocket.BuildFrame(1, new byte[1]), 2, 4));

            HTTP.WebSocket.Frame frame;
            var server = new List<byte> { 129, 3, 1, 2, 3 };
            m.Expect("server frame", HTTP.WebSocket.ParseResult.Parsed, HTTP.WebSocket.TryParseFrame(server, out frame));
            m.Expect("server frame fields", "1 True 2 3 5", frame.opcode + " " + frame.fin + " " + frame.payloadStart + " " + frame.payloadLength + " " + frame.totalLength);
            var head = new List<byte> { 129 };
            m.Expect("one byte", HTTP.WebSocket.ParseResult.NeedMore, HTTP.WebSocket.TryParseFrame(head, out frame));
            var short1 = new List<byte> { 129, 5, 1 };
            m.Expect("announces more", HTTP.WebSocket.ParseResult.NeedMore, HTTP.WebSocket.TryParseFrame(short1, out frame));
            m.Expect("left alone", 3, short1.Count);
            var huge = new List<byte> { 130, 127, 0, 0, 0, 0, 128, 0, 0, 0 };
            m.Expect("2^31", HTTP.WebSocket.ParseResult.TooLong, HTTP.WebSocket.TryParseFrame(huge, out frame));
            var topBit = new List<byte> { 130, 127, 128, 0, 0, 0, 0, 0, 0, 0 };
            m.Expect("2^63: the top bit of a 64-bit length", HTTP.WebSocket.ParseResult.Malformed, HTTP.WebSocket.TryParseFrame(topBit, out frame));
            var masked = new List<byte>(HTTP.WebSocket.BuildFrame(1, Encoding.ASCII.GetBytes("Hello")));
            m.Expect("masked parses", HTTP.WebSocket.ParseResult.Parsed, HTTP.WebSocket.TryParseFrame(masked, out frame));
            m.Expect("unmasked in place", "Hello", Encoding.ASCII.GetString(masked.GetRange(frame.payloadStart, frame.payloadLength).ToArray()));
            m.Expect("masked flag", true, frame.masked);
            m.Expect("accept of RFC 6455's key", "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=", HTTP.WebSocket.ExpectedAccept("dGhlIHNhbXBsZSBub25jZQ=="));
            return m.ToString();
        }

        // The generator's steps written out again: schedule from i = j = 0, both end at 255.
        private static byte[] ReferenceStream(byte[] key, int discard, int count)
        {
            var s = new int[256];
            for (int n = 0; n < 256; ++n)
                s[n] = n;
            int i = 255, j = 0;
            for (int n = 0; n < 256; ++n)
            {
                i = (i + 1) & 255;
                int t = s[i];
                j = (j + t + key[n % key.Length]) & 255;
                s[i] = s[j];
                s[j] = t;
            }
            j = i;
            var output = new byte[count];
            for (int n = 0; n < discard + count; ++n)
            {
                i = (i + 1) & 255;
                int t = s[i];
                j = (j + t) & 255;
                s[i] = s[j];
                s[j] = t;
                if (n >= discard)
                    output[n - discard] = (byte)s[(t + s[i]) & 255];
            }
            return output;
        }

        public static string RandomBytesFollowTheSchedule()
        {
            var m = new Mismatches();
            var key = new byte[128];
            for (int n = 0; n < key.Length; ++n)
                key[n] = (byte)(n * 7 + 3);
            var generator = new RandomBytes();
            generator.Reseed(key);
            var got = new byte[16];
            for (int n = 0; n < 16; ++n)
                got[n] = generator.NextByte();
            m.Expect("stream after 256 discarded", Hex(ReferenceStream(key, 256, 16), 0, 16), Hex(got, 0, 16));
            var scheduled = new RandomBytes();
            scheduled.KeySchedule(key);
            m.Expect("indices after the schedule", "255 255", scheduled.state.i + " " + scheduled.state.j);

            var fresh = new RandomBytes();
            var list = new List<byte> { 9, 9, 9 };
            fresh.Fill(list, 1, 0);
            m.Expect("a count of 0 changes nothing", "090909", Hex(list, 0, 3));
            m.Expect("the first use reseeds", RandomBytes.BytesPerSeed, fresh.remaining);
            fresh.remaining = 4;
            fresh.NextInt32();
            m.Expect("NextInt counts 4 and reseeds at 0", RandomBytes.BytesPerSeed, fresh.remaining);

            // Sockets' send threads share the generator.
            var threads = new List<Thread>();
            Exception failure = null;
            for (int t = 0; t < 4; ++t)
            {
                var thread = new Thread(() =>
                {
                    try
                    {
                        var bytes = new List<byte>(new byte[4]);
                        for (int n = 0; n < 20000; ++n)
                            RandomBytes.FillList(bytes, 0, 4);
                    }
                    catch (Exception e)
                    {
                        failure = e;
                    }
                });
                threads.Add(thread);
                thread.Start();
            }
            foreach (Thread thread in threads)
                thread.Join();
            m.Expect("shared use from threads", null, failure == null ? null : failure.Message);
            return m.ToString();
        }

        public static string RestUtilities()
        {
            var m = new Mismatches();
            m.Expect("Unix time 0", 0L, RestDelegateUtil.ToUnixTime(new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc)));
            m.Expect("Unix time 1.5", 2L, RestDelegateUtil.ToUnixTime(new DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind.Utc)));
            Dictionary<string, string> query = RestDelegateUtil.ParseQueryString("a=1&b&a=2");
            m.Expect("query without ?: last value, piece without = skipped", "2 1", query["a"] + " " + query.Count);
            m.Expect("random string of 0", "", RestDebugUtil.RandomString(0));
            string letters = RestDebugUtil.RandomString(200);
            bool capitals = true;
            foreach (char c in letters)
                capitals &= c >= 'A' && c <= 'Z';
            m.ExpectTrue("capital letters", capitals && letters.Length == 200);
            var table = new Hashtable { { "a", "x" }, { "n", 3.0 }, { "rest", 1 } };
            Keyed keyed = RestObjectMapper.ToObject<Keyed>(table);
            m.Expect("mapped", "x 3", keyed.text + " " + keyed.number);
            m.Expect("left in the table", "rest", string.Join(",", new List<string>(ToStrings(table.Keys)).ToArray()));
            m.Expect("address shown", "https://h/p?token=<redacted>&x=<redacted>", RestRequest.ShownAddress("https://h/p?token=secret&x=1"));
            m.Expect("cookie shown", "<redacted>", RestRequest.ShownHeaderValue("Set-Cookie", "id=1"));

            // Actions queued from a worker run on the main thread's Update, in order, once.
            var holder = new VezerEngine.GameObject("Queue");
            RestMainThreadQueue queue = holder.AddComponent<RestMainThreadQueue>();
            var ran = new List<int>();
            var worker = new Thread(() =>
            {
                for (int n = 0; n < 100; ++n)
                {
                    int k = n;
                    queue.Enqueue(() => ran.Add(k));
                }
            });
            worker.Start();
            worker.Join();
            queue.Enqueue(() => queue.Enqueue(() => ran.Add(-1)));
            queue.Update();
            m.Expect("one batch", 100, ran.Count);
            bool ordered = true;
            for (int n = 0; n < ran.Count; ++n)
                ordered &= ran[n] == n;
            m.ExpectTrue("in order", ordered);
            queue.Update();
            m.Expect("queued by an action: next update", -1, ran.Count > 100 ? ran[100] : 0);
            queue.Update();
            m.Expect("each once", 101, ran.Count);
            VezerEngine.Object.DestroyImmediate(holder);
            return m.ToString();
        }

        public static string PersistentManagers()
        {
            var m = new Mismatches();
            var existing = new VezerEngine.GameObject(RestManagerBase.PersistentObjectName);
            VezerEngine.GameObject holder = RestManagerBase.GetPersistentObject();
            m.ExpectTrue("an object of the name is used", holder == existing);
            m.ExpectTrue("the same object again", RestManagerBase.GetPersistentObject() == holder);

            RestManagerBase.CreateManager(typeof(PluginManagerBehaviour));
            var made = (PluginManagerBehaviour)VezerEngine.Object.FindObjectOfType(typeof(PluginManagerBehaviour));
            m.ExpectTrue("a manager made", made != null);
            m.Expect("named after its class", "PluginManagerBehaviour", made == null ? null : made.gameObject.name);
            m.ExpectTrue("under the persistent object", made != null && made.transform.parent == holder.transform);
            RestManagerBase.CreateManager(typeof(PluginManagerBehaviour));
            m.Expect("not made twice", 1, VezerEngine.Object.FindObjectsOfType(typeof(PluginManagerBehaviour)).Length);

            var placed = new VezerEngine.GameObject("Some Other Name").AddComponent<PluginManagerBehaviour>();
            m.Expect("a placed manager takes its class's name", "PluginManagerBehaviour", placed.gameObject.name);
            RestManagerBase.EnsureMainThreadQueue();
            m.ExpectTrue("the queue on the persistent object", RestManagerBase.MainThreadQueue != null && RestManagerBase.MainThreadQueue.gameObject == holder);
            VezerEngine.Object.DestroyImmediate(placed.gameObject);
            if (made != null)
                VezerEngine.Object.DestroyImmediate(made.gameObject);
            VezerEngine.Object.DestroyImmediate(holder);
            return m.ToString();
        }

        private static IEnumerable<string> ToStrings(ICollection keys)
        {
            foreach (object key in keys)
                yield return (string)key;
        }

        private class Keyed
        {
            [RestKey("a")] public string text;
            [RestKey("n")] public int number;
        }
    }
}

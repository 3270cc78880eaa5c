using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // The gift-code panel against the loopback server's scripted peer over https: a code typed on
    // the phone's keyboard and redeemed by tap, the answers that credit and those that do not,
    // transport failures, an http address, a redirect, a missing signing secret. Neither the code,
    // its signature nor the secret may reach the log.
    public static class CodeEntryTables
    {
        private const string Secret = "gift-secret-19chars";

        private static readonly List<string> s_Secrets = new List<string>();

        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        // The texts the console must not hold.
        public static string Secrets()
        {
            return string.Join("\n", s_Secrets.ToArray());
        }

        // Which answers credit what: a 2xx status and a plain decimal from 0 to the cap.
        public static string Answers()
        {
            var m = new Mismatches();
            object[][] cases =
            {
                new object[] { 200, "250", 250 }, new object[] { 200, "0", 0 }, new object[] { 201, " 42\r\n", 42 },
                new object[] { 200, "100000", 100000 }, new object[] { 200, "100001", -1 }, new object[] { 200, "0000000000007", -1 },
                new object[] { 200, "99999999999999999999", -1 }, new object[] { 200, "-5", -1 }, new object[] { 200, "+5", -1 },
                new object[] { 200, "1e3", -1 }, new object[] { 200, "12.5", -1 }, new object[] { 200, "0x10", -1 },
                new object[] { 200, "4 2", -1 }, new object[] { 200, "\u0663", -1 }, new object[] { 200, "", -1 },
                new object[] { 200, null, -1 }, new object[] { 500, "250", -1 }, new object[] { 302, "250", -1 },
                new object[] { 404, "0", -1 },
            };
            foreach (object[] row in cases)
                m.Expect(row[0] + " \"" + row[1] + "\"", row[2], TextInputPanel.CreditedAmount((int)row[0], (string)row[1]));
            return m.ToString();
        }

        // ---- The panel ----

        private sealed class Panel
        {
            public TextInputPanel panel;
            public GameObject input;
            public GameObject redeem;
        }

        private static Panel NewPanel()
        {
            var made = new Panel();
            GameObject root = ScreenFixture.Node("Code Panel", null, Vector3.zero);
            root.SetActive(false);
            made.panel = root.AddComponent<TextInputPanel>();
            made.panel.codeEntryGroup = ScreenFixture.Node("Entry", root, Vector3.zero);
            made.panel.codeWaitGroup = ScreenFixture.Node("Waiting", root, Vector3.zero);
            UISprite field = ScreenFixture.Sprite("Code", made.panel.codeEntryGroup, ScreenFixture.AtlasSprite, new Vector3(0f, 60f, 0f), new Vector2(200f, 40f));
            ScreenFixture.Collider(field.gameObject, new Vector2(200f, 40f));
            UITextInput input = field.gameObject.AddComponent<UITextInput>();
            input.label = ScreenFixture.Label("Label", field.gameObject, Vector3.zero);
            input.label.SetText("your code");
            input.eventReceiver = root;
            input.functionName = "OnCodeChanged";
            made.panel.codeInput = input;
            made.input = field.gameObject;
            made.redeem = ScreenFixture.Button("Redeem", made.panel.codeEntryGroup, new Vector3(0f, -60f, 0f), new Vector2(120f, 40f), root, "SubmitCode");
            made.panel.serviceUrl = LoopbackOrigins.Secure + "/scripted/redeem";
            root.SetActive(true);
            return made;
        }

        private static string Text(string key)
        {
            return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
        }

        private static string Invalid()
        {
            return "Notice " + Text(ScreenTexts.CodeInvalidTitleKey) + ": " + Text(ScreenTexts.CodeInvalidKey);
        }

        private static string Success(string amount)
        {
            return "Notice " + Text(ScreenTexts.CodeSuccessTitleKey) + ": " +
                   Text(ScreenTexts.CodeSuccessKey).Replace(ScreenTexts.CodeAmountToken, ScreenTexts.CodeAmountPrefix + amount + ScreenTexts.CodeAmountSuffix);
        }

        // Typed on the phone's keyboard after a tap on the field, then submitted with done.
        private static string TypeOnKeyboard(GameObject field, string typed)
        {
            return ScreenFixture.Tap(field) + ";frame 4 keyboard text " + typed + ";frame 5 keyboard done";
        }

        private static void Keep(string code)
        {
            s_Secrets.Add(code);
            s_Secrets.Add(HashUtil.SignText(code));
        }

        // The form's field, decoded, of the one request the peer heard; or why not.
        private static string SentCode(List<ScriptedPeer.Sent> sent)
        {
            if (sent.Count != 1)
                return sent.Count + " requests";
            ScriptedPeer.Sent request = sent[0];
            string prefix = ScreenTexts.CodeFormField + "=";
            if (request.method != "POST" || request.path != "/scripted/redeem" || request.contentType != "application/x-www-form-urlencoded" || request.body == null ||
                !request.body.StartsWith(prefix, StringComparison.Ordinal))
                return request.method + " " + request.path + " " + request.contentType + " " + request.body;
            return Uri.UnescapeDataString(request.body.Substring(prefix.Length));
        }

        // The code, then the MD5 of the code and the secret in hexadecimal, in Base64.
        private static string Signature(string code)
        {
            byte[] digest;
            using (var md5 = System.Security.Cryptography.MD5.Create())
                digest = md5.ComputeHash(Encoding.UTF8.GetBytes(code + Secret));
            var text = new StringBuilder(code);
            foreach (byte b in digest)
                text.Append(b.ToString("x2"));
            return Convert.ToBase64String(Encoding.ASCII.GetBytes(text.ToString()));
        }

        public static IEnumerator Redemptions()
        {
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            LanguageTables.tables[ScreenTexts.ScreenTable][ScreenTexts.CodeSuccessKey] = "You got " + ScreenTexts.CodeAmountToken + "!";
            HashUtil.SignSuffix = Secret;
            s_Secrets.Clear();
            s_Secrets.Add(Secret);
            GameHub hub = ScreenFixture.world.hub;
            SaveLocation store = ScreenFixture.world.store;
            var log = new LogCapture();
            try
            {
                hub.money = 100;
                ScriptedPeer peer = ScriptedPeer.Reset().Then(200, "250");
                Panel p = NewPanel();
                yield return ScreenFixture.Frames(1);
                M.Expect("the entry shows, the wait hides", "True False", p.panel.codeEntryGroup.activeSelf + " " + p.panel.codeWaitGroup.activeSelf);
                M.Expect("the field is empty", "", p.panel.codeInput.GetText());

                // By touch: two characters do nothing; three with the prefix are sent.
                yield return TypeOnKeyboard(p.input, "vz");
                M.Expect("typed in upper case", "VZ", p.panel.codeInput.GetText());
                yield return ScreenFixture.Tap(p.redeem);
                yield return ScreenFixture.Frames(2);
                M.Expect("two characters: nothing sent", 0, peer.sent.Count);
                M.Expect("two characters: still entering", "True False", p.panel.codeEntryGroup.activeSelf + " " + p.panel.codeWaitGroup.activeSelf);

                Keep("VZ7");
                yield return TypeOnKeyboard(p.input, "vz7");
                M.Expect("typed in upper case again", "VZ7", p.panel.codeInput.GetText());
                string signedAtStore = store.GetString(SaveLocation.SavedAtKey);
                yield return ScreenFixture.Tap(p.redeem);
                M.Expect("waiting", "False True", p.panel.codeEntryGroup.activeSelf + " " + p.panel.codeWaitGroup.activeSelf);
                yield return LoopbackOrigins.Until("the panel closes", () => !p.panel.gameObject.activeSelf);
                M.Expect("the signed code, posted as a form over https", Signature("VZ7"), SentCode(peer.sent));
                M.Expect("credited", 350, hub.money);
                M.Expect("told with the amount", Success("250"), NeighbourFakes.PopupsJoined());
                M.Expect("the money kept", "350", store.GetString(GameSaverKeys.MoneyKey));
                M.ExpectTrue("the profile written", store.GetString(SaveLocation.SavedAtKey) != signedAtStore);

                // The answers, one code each, on a panel opened again.
                string[][] answers =
                {
                    // status, answer, money after (from 100), notice
                    new[] { "200", "0", "100", "success 0" },
                    new[] { "200", "100001", "100", "invalid" },
                    new[] { "200", "-5", "100", "invalid" },
                    new[] { "200", "abc", "100", "invalid" },
                    new[] { "500", "250", "100", "invalid" },
                    new[] { "drop", "", "100", "invalid" },
                    new[] { "200", "99999", "100099", "success " + GameUtil.FormatAmount(99999) },
                };
                for (int i = 0; i < answers.Length; ++i)
                {
                    string[] row = answers[i];
                    string code = "VZ-" + i;
                    Keep(code);
                    hub.money = 100;
                    NeighbourFakes.ResetGameUtil();
                    peer = ScriptedPeer.Reset();
                    if (row[0] == "drop")
                        peer.ThenDropped();
                    else
                        peer.Then(int.Parse(row[0]), row[1]);
                    p.panel.gameObject.SetActive(true);
                    p.panel.codeInput.SetText(code);
                    p.panel.OnCodeChanged();
                    p.panel.SubmitCode();
                    yield return LoopbackOrigins.Until("the panel closes", () => !p.panel.gameObject.activeSelf);
                    string name = "answer " + row[0] + " \"" + row[1] + "\"";
                    M.Expect(name + ": sent once", Signature(code), SentCode(peer.sent));
                    M.Expect(name + ": money", row[2], hub.money.ToString());
                    M.Expect(name + ": notice", row[3] == "invalid" ? Invalid() : Success(row[3].Substring(8)), NeighbourFakes.PopupsJoined());
                }

                // Refused before anything is sent.
                string[][] refusals =
                {
                    // code, service address, what is set up
                    new[] { "AB123", LoopbackOrigins.Secure + "/scripted/redeem", "a wrong prefix" },
                    new[] { "VZ123", LoopbackOrigins.Plain + "/scripted/redeem", "an http address" },
                    new[] { "VZ123", "/scripted/redeem", "no address" },
                    new[] { "VZ123", LoopbackOrigins.Secure + "/scripted/redeem", "no secret" },
                };
                foreach (string[] row in refusals)
                {
                    hub.money = 100;
                    NeighbourFakes.ResetGameUtil();
                    peer = ScriptedPeer.Reset().Then(200, "250");
                    HashUtil.SignSuffix = row[2] == "no secret" ? null : Secret;
                    if (row[2] != "no secret")
                        Keep(row[0]);
                    p.panel.gameObject.SetActive(true);
                    p.panel.serviceUrl = row[1];
                    p.panel.codeInput.SetText(row[0]);
                    p.panel.OnCodeChanged();
                    p.panel.SubmitCode();
                    yield return LoopbackOrigins.Until("the panel closes", () => !p.panel.gameObject.activeSelf);
                    yield return ScreenFixture.Frames(2);
                    M.Expect(row[2] + ": nothing sent", 0, peer.sent.Count);
                    M.Expect(row[2] + ": invalid", Invalid(), NeighbourFakes.PopupsJoined());
                    M.Expect(row[2] + ": nothing credited", 100, hub.money);
                }
                HashUtil.SignSuffix = Secret;
                M.Expect("the http address is logged", 2, log.Count("error", ScreenTexts.InsecureCodeServiceError));

                // A redirect to another https origin is not followed.
                hub.money = 100;
                NeighbourFakes.ResetGameUtil();
                peer = ScriptedPeer.Reset().Then(200, "250");
                Keep("VZ-redirect");
                p.panel.gameObject.SetActive(true);
                p.panel.serviceUrl = LoopbackOrigins.Secure + "/redirect?code=307&to=" + Uri.EscapeDataString(LoopbackOrigins.OtherSecure + "/scripted/redeem");
                p.panel.codeInput.SetText("VZ-redirect");
                p.panel.OnCodeChanged();
                p.panel.SubmitCode();
                yield return LoopbackOrigins.Until("the panel closes", () => !p.panel.gameObject.activeSelf);
                M.Expect("a redirect: not followed", 0, peer.sent.Count);
                M.Expect("a redirect: invalid", Invalid(), NeighbourFakes.PopupsJoined());
                M.Expect("a redirect: nothing credited", 100, hub.money);

                foreach (string line in log.lines)
                    foreach (string secret in s_Secrets)
                        if (line.IndexOf(secret, StringComparison.Ordinal) >= 0)
                            M.Fail("the log holds a secret: " + line);
                M.Expect("no exception", 0, log.Count("error", "Exception"));
            }
            finally
            {
                log.Dispose();
                LanguageTables.tables = tables;
                HashUtil.SignSuffix = Environment.GetEnvironmentVariable(HashUtil.SignSuffixVariable);
            }
        }
    }
}

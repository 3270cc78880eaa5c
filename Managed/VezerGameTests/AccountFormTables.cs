using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // The account form: its filters and digest as tables, and its flows against the loopback
    // server's account service over https (sign-in, registration, reset, refusals, transport
    // failures, an http address, redirects), played on the screen fixture. No password, digest or
    // session token may reach the preferences or the log.
    public static class AccountFormTables
    {
        public static string FiltersAndDigest()
        {
            var m = new Mismatches();
            string[][] names =
            {
                new[] { "ada.lovelace_1-x@host", "ada.lovelace_1-x@host" },
                new[] { "a b!c?d,e;f:g/h\\i\"j'k", "abcdefghijk" },
                new[] { "Jos\u00e9 \u5c71\u7530 \u0661\u0662", "Jos\u00e9\u5c71\u7530\u0661\u0662" },
                new[] { "[ff0000]red[-]", "ff0000red-" },
                new[] { "tab\tline\nend\u00a0\u2160x", "tablineendx" },
                new[] { "", "" },
            };
            foreach (string[] row in names)
                m.Expect("name \"" + row[0] + "\"", row[1], AccountFormScreen.FilterAccountName(row[0]));
            string[][] passwords =
            {
                new[] { " pass word ", "password" },
                new[] { "a\tb\r\nc\u0001d\u007f", "abcd\u007f" },
                new[] { "p\u00e4ss!#[x]", "p\u00e4ss!#[x]" },
            };
            foreach (string[] row in passwords)
                m.Expect("password \"" + row[0] + "\"", row[1], AccountFormScreen.FilterPassword(row[0]));

            // SHA-256 of the UTF-8 text and the salt, in lower-case hexadecimal, then the salt.
            string[][] digests =
            {
                new[] { "correcthorse", "ad50e9159cbbae34bfd3ce2d8f03418953eb375adcf42a4250de74677e729c23" },
                new[] { "", "75bf007f15b47a92e55c2e06cdbee6404e9980b1206eb3f824c1360898b5b1cf" },
                new[] { "p\u00e4ss\u00fc", "f1ba8cf6b92e8ad65b3c1e08ae87ccedc76bf9a3178cce9de5192f96f00c65e7" },
            };
            foreach (string[] row in digests)
                m.Expect("digest of \"" + row[0] + "\"", row[1] + ScreenTexts.DigestSalt, AccountFormScreen.Digest(row[0]));
            m.Expect("the same text, the same digest", AccountFormScreen.Digest("abc"), AccountFormScreen.Digest("abc"));
            m.ExpectTrue("one character changes the digits", AccountFormScreen.Digest("abc").Substring(0, 64) != AccountFormScreen.Digest("abd").Substring(0, 64));

            string[][] addresses =
            {
                new[] { "https://accounts.example/signin", "True" },
                new[] { "http://accounts.example/signin", "False" },
                new[] { "HTTPS://accounts.example/", "True" },
                new[] { "ftp://accounts.example/", "False" },
                new[] { "/signin", "False" },
                new[] { "", "False" },
            };
            foreach (string[] row in addresses)
                m.Expect("address " + row[0], row[1], AccountFormScreen.IsSecureAddress(row[0]).ToString());
            return m.ToString();
        }

        // --- Scenarios on the loopback server ---

        private static LogCapture s_Log;
        private static string s_Scenario;
        private static AccountFormScreen s_Form;
        private static readonly List<string> s_Secrets = new List<string>();

        private const string Name = "ada.lovelace";
        private const string Password = "correct horse";
        private const float WaitSeconds = 20f;

        // The texts the console must not hold.
        public static string Secrets()
        {
            return string.Join("\n", s_Secrets.ToArray());
        }

        private delegate IEnumerator Scenario();

        // Every flow on a new form, one after another (a screen fixture scenario).
        public static IEnumerator Flows()
        {
            var scenarios = new List<KeyValuePair<string, Scenario>>
            {
                Named("start plays without an account", StartsWithoutAccount),
                Named("register, then sign in", RegisterThenSignIn),
                Named("refusals", Refusals),
                Named("password reset", PasswordReset),
                Named("transport failures", TransportFailures),
                Named("addresses that are not https", PlainAddresses),
                Named("redirects", Redirects),
                Named("inputs without typed text", EmptyInputs),
                Named("a cancelled request", Cancelled),
            };
            s_Log = new LogCapture();
            Control("/account/forget");
            s_SentSeen = 0;
            s_Secrets.Clear();
            ScreenFixture.world.store.endpointUrl = SaveStoreSupport.LoopbackSaveService;
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            foreach (KeyValuePair<string, Scenario> scenario in scenarios)
            {
                s_Scenario = scenario.Key;
                s_Log.Clear();
                NeighbourFakes.ResetGameUtil();
                s_Form = NewForm();
                yield return null;
                yield return scenario.Value();
                CheckNothingSecretKept();
                if (s_Log.Count("error", "Exception") > 0)
                    Fail("exception: " + s_Log.Joined);
                VezerEngine.Object.DestroyImmediate(s_Form.gameObject);
                AccountSession.End(true);
                PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
            }
            LanguageTables.tables = tables;
            s_Log.Dispose();
        }

        private static KeyValuePair<string, Scenario> Named(string name, Scenario scenario)
        {
            return new KeyValuePair<string, Scenario>(name, scenario);
        }

        private static void Expect(string name, object expected, object actual)
        {
            ScreenFixture.m.Expect(s_Scenario + ": " + name, expected, actual);
        }

        private static void Fail(string line)
        {
            ScreenFixture.m.Fail(s_Scenario + ": " + line);
        }

        // The form as the account scene holds it: groups, a status label, two inputs showing
        // their placeholders, a cancel control; its service on the loopback server.
        private static AccountFormScreen NewForm()
        {
            var root = new GameObject("Account Form");
            AccountFormScreen form = root.AddComponent<AccountFormScreen>();
            form.backdrop = Child(root, "Backdrop");
            form.formGroup = Child(root, "Form");
            form.waitingGroup = Child(root, "Waiting");
            form.cancelControl = Child(form.waitingGroup, "Cancel");
            form.statusLabel = Child(form.waitingGroup, "Status").AddComponent<UILabel>();
            form.nameInput = NewInput(form.formGroup, "Name", "your name");
            form.passwordInput = NewInput(form.formGroup, "Password", "password");
            form.signInUrl = LoopbackOrigins.Secure + "/account/signin";
            form.registerUrl = LoopbackOrigins.Secure + "/account/register";
            form.resetUrl = LoopbackOrigins.Secure + "/account/reset";
            return form;
        }

        private static GameObject Child(GameObject parent, string name)
        {
            var child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        private static UITextInput NewInput(GameObject parent, string name, string placeholder)
        {
            GameObject holder = Child(parent, name);
            UITextInput input = holder.AddComponent<UITextInput>();
            input.label = Child(holder, "Label").AddComponent<UILabel>();
            input.defaultText = placeholder;
            input.label.SetText(placeholder);
            return input;
        }

        private static void Type(string name, string password)
        {
            s_Form.nameInput.SetText(name);
            s_Form.passwordInput.SetText(password);
            s_Secrets.Add(password);
            s_Secrets.Add(AccountFormScreen.Digest(AccountFormScreen.FilterPassword(password)));
            s_Secrets.Add(AccountFormScreen.Digest(AccountFormScreen.FilterPassword(password)).Substring(0, 64));
        }

        private static int Loads()
        {
            return s_Log.Count("log", LevelLoader.LoadingLog + ScreenTexts.StartSceneName);
        }

        // Resumes once the flow is over: the form is back, or the start scene loads, and no wait
        // notice is up.
        private static IEnumerator Settled(int loadsBefore)
        {
            return Until("the flow ends", () => (s_Form.formGroup.activeSelf || Loads() > loadsBefore) && !NeighbourFakes.WaitNoticeOpen());
        }

        private static IEnumerator Until(string what, Func<bool> condition)
        {
            DateTime end = DateTime.UtcNow.AddSeconds(WaitSeconds);
            while (!condition())
            {
                if (DateTime.UtcNow > end)
                {
                    Fail("waited " + WaitSeconds + " s in vain until " + what);
                    yield break;
                }
                System.Threading.Thread.Sleep(1);
                yield return ScreenFixture.Frames(1);
            }
        }

        private static int CountPopups(string line)
        {
            return NeighbourFakes.Popups().FindAll(shown => shown == line).Count;
        }

        private static string Popups()
        {
            return NeighbourFakes.PopupsJoined();
        }

        private static string Text(string key)
        {
            return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
        }

        private static string Notice(string titleKey, string text)
        {
            return "Notice " + Text(titleKey) + ": " + text;
        }

        // One exchange with the account service's records on the plain port.
        private static string Control(string path)
        {
            var request = new HTTP.Request(path == "/account/sent" ? "GET" : "POST", LoopbackOrigins.Plain + path);
            request.Send();
            DateTime end = DateTime.UtcNow.AddSeconds(WaitSeconds);
            while (!request.isDone && DateTime.UtcNow < end)
                System.Threading.Thread.Sleep(1);
            return request.response != null ? request.response.Text ?? "" : "(no answer)";
        }

        private sealed class Sent
        {
            public string method;
            public string path;
            public string header;
            public string contentType;
            public string body;
        }

        // The account requests since the last look.
        private static List<Sent> TakeSent()
        {
            var list = new List<Sent>();
            foreach (string line in Control("/account/sent").Split('\n'))
            {
                string[] fields = line.Split(' ');
                if (fields.Length == 6)
                    list.Add(new Sent { method = fields[1], path = fields[2], header = Decoded(fields[3]), contentType = Decoded(fields[4]), body = Decoded(fields[5]) });
            }
            return list.GetRange(s_SentSeen, list.Count - s_SentSeen);
        }

        private static int s_SentSeen;

        private static List<Sent> NewSent()
        {
            List<Sent> sent = TakeSent();
            s_SentSeen += sent.Count;
            return sent;
        }

        private static string Decoded(string field)
        {
            return field == "-" ? null : Encoding.UTF8.GetString(Convert.FromBase64String(field));
        }

        private static string Paths(List<Sent> sent)
        {
            var paths = new List<string>();
            foreach (Sent request in sent)
                paths.Add(request.method + " " + request.path);
            return string.Join("|", paths.ToArray());
        }

        private static void CheckNothingSecretKept()
        {
            foreach (string key in new[] { ScreenTexts.PasswordDigestKey, AccountSession.AccountSecretKey })
                if (PlayerPrefs.HasKey(key))
                    Fail("the preferences hold " + key);
            string name = PlayerPrefs.GetString(AccountSession.AccountNameKey);
            foreach (string secret in s_Secrets)
            {
                if (secret.Length > 0 && name.IndexOf(secret, StringComparison.Ordinal) >= 0)
                    Fail("the account name preference holds a secret");
                foreach (string line in s_Log.lines)
                    if (secret.Length > 0 && line.IndexOf(secret, StringComparison.Ordinal) >= 0)
                        Fail("the log holds a secret: " + line);
            }
            string token = AccountSession.ReadSecret();
            if (token != null)
                s_Secrets.Add(token);
        }

        // --- By touch, on the screen fixture ---

        // The form's buttons tapped: a registration, a sign-in and a reset on the loopback server.
        public static IEnumerator ByTouch()
        {
            Mismatches m = ScreenFixture.m;
            s_Secrets.Clear();
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            s_Log = new LogCapture();
            s_Scenario = "by touch";
            Control("/account/forget");
            ScreenFixture.world.store.endpointUrl = SaveStoreSupport.LoopbackSaveService;
            s_SentSeen = 0;
            try
            {
                GameObject scene = ScreenFixture.Node("Account Scene", null, Vector3.zero);
                scene.SetActive(false);
                s_Form = scene.AddComponent<AccountFormScreen>();
                s_Form.backdrop = ScreenFixture.Node("Backdrop", scene, Vector3.zero);
                s_Form.formGroup = ScreenFixture.Node("Form", scene, Vector3.zero);
                s_Form.waitingGroup = ScreenFixture.Node("Waiting", scene, Vector3.zero);
                s_Form.cancelControl = ScreenFixture.Node("Cancel", s_Form.waitingGroup, Vector3.zero);
                s_Form.statusLabel = ScreenFixture.Label("Status", s_Form.waitingGroup, Vector3.zero);
                s_Form.nameInput = NewInput(s_Form.formGroup, "Name", "your name");
                s_Form.passwordInput = NewInput(s_Form.formGroup, "Password", "password");
                GameObject signIn = ScreenFixture.Button("Sign In", s_Form.formGroup, new Vector3(0f, -60f, 0f), new Vector2(120f, 40f), scene, "SignIn");
                GameObject register = ScreenFixture.Button("Register", s_Form.formGroup, new Vector3(0f, -120f, 0f), new Vector2(120f, 40f), scene, "AskRegister");
                GameObject reset = ScreenFixture.Button("Reset", s_Form.formGroup, new Vector3(0f, -180f, 0f), new Vector2(120f, 40f), scene, "AskPasswordReset");
                s_Form.signInUrl = LoopbackOrigins.Secure + "/account/signin";
                s_Form.registerUrl = LoopbackOrigins.Secure + "/account/register";
                s_Form.resetUrl = LoopbackOrigins.Secure + "/account/reset";
                scene.SetActive(true);
                yield return ScreenFixture.Frames(1);
                m.Expect("the scene plays without an account at once", 1, Loads());
                s_Form.ShowForm();

                Type("grace", "cobol 1959");
                yield return ScreenFixture.Tap(register);
                m.Expect("registering asks first", "Confirm " + Text(ScreenTexts.RegisterTitleKey) + ": " + Text(ScreenTexts.RegisterQuestionKey) + ScreenTexts.AccountSeparator + "grace", Popups());
                NeighbourFakes.Choose(true);
                int loads = Loads();
                yield return ScreenFixture.Frames(1);
                yield return Settled(loads);
                m.Expect("registered and on to the start scene", loads + 1, Loads());
                m.Expect("with a session", true, AccountSession.ReadSecret() != null);

                AccountSession.End(false);
                s_Form.ShowForm();
                loads = Loads();
                yield return ScreenFixture.Tap(signIn);
                yield return Settled(loads);
                m.Expect("signed in by tap", loads + 1, Loads());
                m.Expect("a new session", true, AccountSession.ReadSecret() != null);

                s_Form.ShowForm();
                NeighbourFakes.ResetGameUtil();
                yield return ScreenFixture.Tap(reset);
                NeighbourFakes.Choose(true);
                yield return ScreenFixture.Frames(1);
                yield return Until("the reset ends", () => NeighbourFakes.Popups().Count >= 3 && !NeighbourFakes.WaitNoticeOpen());
                m.Expect("the reset is sent", Notice(ScreenTexts.ResetTitleKey, Text(ScreenTexts.ResetSentKey)),
                         NeighbourFakes.Popups().Count > 0 ? NeighbourFakes.Popups()[NeighbourFakes.Popups().Count - 1] : "none");
                m.Expect("the service heard", "POST /account/register|GET /account/signin|POST /account/reset", Paths(NewSent()));
                CheckNothingSecretKept();
            }
            finally
            {
                LanguageTables.tables = tables;
                s_Log.Dispose();
                AccountSession.End(true);
                PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
            }
        }

        // --- The scenarios ---

        private static IEnumerator StartsWithoutAccount()
        {
            Expect("the start scene loads", 1, Loads());
            Expect("playing without an account is kept", ScreenTexts.NoAccountValue, PlayerPrefs.GetString(ScreenTexts.NoAccountKey));
            Expect("no account", null, AccountSession.ReadAccountName());
            Expect("the backdrop is off", false, s_Form.backdrop.activeSelf);
            Expect("the password input is a password input", true, s_Form.passwordInput.isPassword);
            Expect("the cursor shows", true, Screen.showCursor);
            yield break;
        }

        private static IEnumerator RegisterThenSignIn()
        {
            Type(" ada.lovelace! ", Password);
            s_Form.AskRegister();
            Expect("asked", "Confirm " + Text(ScreenTexts.RegisterTitleKey) + ": " + Text(ScreenTexts.RegisterQuestionKey) + ScreenTexts.AccountSeparator + Name, Popups());
            NeighbourFakes.Choose(true);
            Expect("waiting", true, s_Form.waitingGroup.activeSelf && !s_Form.formGroup.activeSelf);
            int loads = Loads();
            yield return Settled(loads);
            Expect("registered: the start scene loads", loads + 1, Loads());
            string digest = AccountFormScreen.Digest("correcthorse");
            List<Sent> sent = NewSent();
            Expect("one registration", "POST /account/register", Paths(sent));
            if (sent.Count == 1)
            {
                Expect("a JSON body in UTF-8", ScreenTexts.AccountContentType, sent[0].contentType);
                JsonMap body = JsonMap.Parse(sent[0].body);
                Expect("body", "user " + Name + " " + digest,
                       body == null ? "(none)" : body.GetString("action") + " " + body.GetString("name") + " " + body.GetString("digest"));
                Expect("no credentials header", null, sent[0].header);
            }
            Expect("the session's token", "session-1", AccountSession.ReadSecret());
            Expect("the name kept", Name, PlayerPrefs.GetString(AccountSession.AccountNameKey));
            Expect("no longer without an account", false, PlayerPrefs.HasKey(ScreenTexts.NoAccountKey));

            AccountSession.End(false);
            Type(Name, Password);
            s_Form.ShowForm();
            loads = Loads();
            s_Form.SignIn();
            yield return Settled(loads);
            Expect("signed in: the start scene loads", loads + 1, Loads());
            sent = NewSent();
            Expect("one sign-in", "GET /account/signin", Paths(sent));
            if (sent.Count == 1)
            {
                JsonMap header = JsonMap.Parse(sent[0].header ?? "");
                JsonMap user = header != null ? header.GetMap("user") : null;
                Expect("the credentials header", Name + " " + digest, user == null ? "(none)" : user.GetString("name") + " " + user.GetString("digest"));
                Expect("no body", null, sent[0].body);
            }
            Expect("the sign-in's token", "session-2", AccountSession.ReadSecret());
            Expect("the cancel control goes", false, s_Form.cancelControl.activeSelf);
            Expect("the status says it synchronises", Text(ScreenTexts.AccountSyncingKey), s_Form.statusLabel.GetText());
            Expect("the profile synchronised, quietly", "Confirm " + Text(ScreenTexts.RegisterTitleKey) + ": " + Text(ScreenTexts.RegisterQuestionKey) + ScreenTexts.AccountSeparator + Name +
                   "|" + NeighbourFakes.NoButtonKind + " " + SaveLocation.WaitTitle + ": " + SaveLocation.DownloadWaitText, Popups());
        }

        private static IEnumerator Refusals()
        {
            Type(Name, "wrong horse");
            int loads = Loads();
            s_Form.SignIn();
            yield return Settled(loads);
            Expect("a wrong password", Notice(ScreenTexts.SignInTitleKey, "wrong name or password"), Popups());
            Expect("no session", null, AccountSession.ReadSecret());
            Expect("the form is back", true, s_Form.formGroup.activeSelf && !s_Form.waitingGroup.activeSelf);

            NeighbourFakes.ResetGameUtil();
            Type(Name, "other horse");
            s_Form.Register();
            yield return Settled(loads);
            Expect("a name taken: the status is shown", Notice(ScreenTexts.RegisterTitleKey, "taken"), Popups());
            Expect("no scene loads", loads, Loads());

            NeighbourFakes.ResetGameUtil();
            Type("", "");
            s_Form.AskRegister();
            Expect("empty fields", Notice(ScreenTexts.RegisterTitleKey, Text(ScreenTexts.FieldsNeededKey)), Popups());
            Expect("nothing more sent", "GET /account/signin|POST /account/register", Paths(NewSent()));
        }

        private static IEnumerator PasswordReset()
        {
            Type("", "");
            s_Form.AskPasswordReset();
            Expect("a name is needed", Notice(ScreenTexts.ResetTitleKey, Text(ScreenTexts.NameNeededKey)), Popups());
            NeighbourFakes.ResetGameUtil();
            Type(Name, "");
            s_Form.AskPasswordReset();
            NeighbourFakes.Choose(true);
            yield return Settled(Loads());
            Expect("a known name", "Confirm " + Text(ScreenTexts.ResetTitleKey) + ": " + Text(ScreenTexts.ResetQuestionKey) + ScreenTexts.AccountSeparator + Name + "|" +
                   "NoticeNoButton " + Text(ScreenTexts.ResetTitleKey) + ": " + Text(ScreenTexts.AccountWaitingKey) + "|" +
                   Notice(ScreenTexts.ResetTitleKey, Text(ScreenTexts.ResetSentKey)), Popups());
            List<Sent> sent = NewSent();
            Expect("one reset", "POST /account/reset", Paths(sent));
            if (sent.Count == 1)
                Expect("its body", "{\"name\":\"" + Name + "\"}", sent[0].body);
            NeighbourFakes.ResetGameUtil();
            Type("nobody", "");
            s_Form.RequestPasswordReset();
            yield return Settled(Loads());
            Expect("an unknown name", "NoticeNoButton " + Text(ScreenTexts.ResetTitleKey) + ": " + Text(ScreenTexts.AccountWaitingKey) + "|" +
                   Notice(ScreenTexts.AccountErrorTitleKey, "unknown"), Popups());
            NewSent();
        }

        private static IEnumerator TransportFailures()
        {
            Type(Name, Password);
            s_Form.signInUrl = "https://127.0.0.1:1/account/signin";
            int loads = Loads();
            s_Form.SignIn();
            yield return Settled(loads);
            Expect("nothing listens: one notice", 1, NeighbourFakes.Popups().Count);
            string told = Popups();
            string prefix = Notice(ScreenTexts.SignInTitleKey, "");
            Expect("it tells of the failure", true, told.StartsWith(prefix, StringComparison.Ordinal) && told.Length > prefix.Length);
            Expect("the form is back", true, s_Form.formGroup.activeSelf);

            NeighbourFakes.ResetGameUtil();
            ScriptedPeer.Reset().ThenDropped();
            s_Form.registerUrl = LoopbackOrigins.Secure + "/scripted/register";
            s_Form.Register();
            yield return Settled(loads);
            Expect("a dropped connection: one notice", 1, NeighbourFakes.Popups().Count);
            Expect("a registration notice", true, Popups().StartsWith("Notice " + Text(ScreenTexts.RegisterTitleKey) + ": ", StringComparison.Ordinal));

            NeighbourFakes.ResetGameUtil();
            ScriptedPeer.Reset().Then(200, "<html>no json</html>");
            s_Form.Register();
            yield return Settled(loads);
            Expect("an answer that is no JSON is a refusal", Notice(ScreenTexts.RegisterTitleKey, ""), Popups());
            Expect("no session", null, AccountSession.ReadSecret());
            Expect("no scene loads", loads, Loads());
        }

        private static IEnumerator PlainAddresses()
        {
            Type(Name, Password);
            s_Form.signInUrl = LoopbackOrigins.Plain + "/account/signin";
            s_Form.registerUrl = LoopbackOrigins.Plain + "/account/register";
            s_Form.resetUrl = LoopbackOrigins.Plain + "/account/reset";
            s_Form.SignIn();
            s_Form.Register();
            s_Form.RequestPasswordReset();
            yield return null;
            Expect("each refused and logged", 3, s_Log.Count("error", ScreenTexts.InsecureAccountAddressError));
            Expect("each told", 3, NeighbourFakes.Popups().Count);
            Expect("that the service is out of reach", 3, CountPopups(Notice(ScreenTexts.SignInTitleKey, Text(ScreenTexts.AccountUnreachableKey))) +
                                   CountPopups(Notice(ScreenTexts.RegisterTitleKey, Text(ScreenTexts.AccountUnreachableKey))) +
                                   CountPopups(Notice(ScreenTexts.ResetTitleKey, Text(ScreenTexts.AccountUnreachableKey))));
            Expect("nothing sent", "", Paths(NewSent()));
            Expect("the form is back", true, s_Form.formGroup.activeSelf);
        }

        private static IEnumerator Redirects()
        {
            Type(Name, Password);
            int loads = Loads();
            s_Form.signInUrl = LoopbackOrigins.Secure + "/redirect?to=" + Uri.EscapeDataString(LoopbackOrigins.OtherSecure + "/account/signin");
            s_Form.SignIn();
            yield return Settled(loads);
            List<Sent> sent = NewSent();
            Expect("followed to the other origin", "GET /account/signin", Paths(sent));
            Expect("without the credentials header", true, sent.Count == 1 && sent[0].header == null);
            Expect("so refused", Notice(ScreenTexts.SignInTitleKey, "wrong name or password"), Popups());

            NeighbourFakes.ResetGameUtil();
            s_Form.signInUrl = LoopbackOrigins.Secure + "/redirect?to=" + Uri.EscapeDataString("/account/signin");
            s_Form.SignIn();
            yield return Settled(loads);
            sent = NewSent();
            Expect("the same origin keeps the header", true, sent.Count == 1 && sent[0].header != null);
            Expect("and signs in", loads + 1, Loads());

            NeighbourFakes.ResetGameUtil();
            loads = Loads();
            s_Form.ShowForm();
            s_Form.signInUrl = LoopbackOrigins.Secure + "/redirect?to=" + Uri.EscapeDataString(LoopbackOrigins.Plain + "/account/signin");
            s_Form.SignIn();
            yield return Settled(loads);
            Expect("not followed to http", "", Paths(NewSent()));
            Expect("a failure", true, Popups().StartsWith(Notice(ScreenTexts.SignInTitleKey, "HTTP: a redirect from https to http"), StringComparison.Ordinal));

            NeighbourFakes.ResetGameUtil();
            s_Form.registerUrl = LoopbackOrigins.Secure + "/redirect?code=307&to=" + Uri.EscapeDataString(LoopbackOrigins.OtherSecure + "/account/register");
            s_Form.Register();
            yield return Settled(loads);
            Expect("a registration does not follow", "", Paths(NewSent()));
            Expect("and says so", Notice(ScreenTexts.RegisterTitleKey, ScreenTexts.AccountRedirectText), Popups());
            Expect("no scene loads", loads, Loads());
        }

        private static IEnumerator EmptyInputs()
        {
            s_Form.SignIn();
            Type(Name, "");
            s_Form.SignIn();
            Type("", Password);
            s_Form.SignIn();
            yield return null;
            Expect("placeholders and one empty input send nothing", "", Paths(NewSent()));
            Expect("and keep nothing", false, PlayerPrefs.HasKey(AccountSession.AccountNameKey));
            Expect("the placeholder is no name", "", s_Form.nameInput.GetText());
        }

        private static IEnumerator Cancelled()
        {
            ScriptedPeer peer = ScriptedPeer.Reset().ThenHeld(200, "{\"status\":\"ok\",\"token\":\"late\"}");
            Type(Name, Password);
            s_Form.signInUrl = LoopbackOrigins.Secure + "/scripted/signin";
            int loads = Loads();
            s_Form.SignIn();
            yield return Until("the sign-in arrives", () => peer.sent.Count == 1);
            s_Form.CancelRequest();
            Expect("the form is back at once", true, s_Form.formGroup.activeSelf && !s_Form.waitingGroup.activeSelf);
            peer.Release();
            for (int i = 0; i < 10; ++i)
                yield return null;
            Expect("the late answer changes nothing", null, AccountSession.ReadSecret());
            Expect("no scene loads", loads, Loads());
            Expect("no notice", "", Popups());
        }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // Hosts the scenarios' coroutines.
    public class SyncScenarioRunner : MonoBehaviour
    {
    }

    // The save store's exchange with the save service, frame by frame against the scripted
    // transport: each group's scenarios run one after another in a coroutine while the test runs
    // frames, then Result gives the mismatches. In every scenario the account secret must stay out
    // of the console, the popups, the loaded entries and the file.
    public static class SyncScenarios
    {
        private static Mismatches s_M;
        private static bool s_Finished;
        private static LogCapture s_Log;
        private static string s_Scenario;
        private static SyncScenarioRunner s_Host;

        private const string ServerTime = "2020-05-01T10:00:00.0000000";
        private const string OtherTime = "2019-01-02T03:04:05.0000000";

        public static string Start(string group)
        {
            s_M = new Mismatches();
            s_Finished = false;
            var holder = new GameObject("Sync Scenarios");
            s_Host = holder.AddComponent<SyncScenarioRunner>();
            s_Host.StartCoroutine(RunGroup(group));
            return "";
        }

        public static string Finished()
        {
            return s_Finished ? "true" : "false";
        }

        public static string Result()
        {
            if (s_Host != null)
                VezerEngine.Object.DestroyImmediate(s_Host.gameObject);
            return s_M.ToString();
        }

        private delegate IEnumerator Scenario(string folder);

        private static IEnumerator RunGroup(string group)
        {
            var scenarios = new List<KeyValuePair<string, Scenario>>();
            if (group == "choosing")
            {
                scenarios.Add(Named("server without a save gets the upload", ServerWithoutSave));
                scenarios.Add(Named("a store that never saved takes the server's", NeverSavedTakesServer));
                scenarios.Add(Named("the server holds this device's last upload", ServerHoldsOwnUpload));
                scenarios.Add(Named("conflict answered with the server's save", ConflictUseServer));
                scenarios.Add(Named("conflict answered with the local save", ConflictKeepLocal));
            }
            else if (group == "quiet")
            {
                scenarios.Add(Named("quiet: server without a save", QuietServerWithoutSave));
                scenarios.Add(Named("quiet: a store that never saved", QuietNeverSaved));
                scenarios.Add(Named("quiet: the server holds this device's last upload", QuietOwnUpload));
                scenarios.Add(Named("quiet: another device's save", QuietOtherDevice));
            }
            else if (group == "failures")
            {
                scenarios.Add(Named("download fails", DownloadFails));
                scenarios.Add(Named("download answers 500", d => DownloadRefused(d, 500, "{\"status\":\"ok\"}", "status 500")));
                scenarios.Add(Named("download answer not JSON", d => DownloadRefused(d, 200, "<html>", "not a JSON object")));
                scenarios.Add(Named("download refused", d => DownloadRefused(d, 200, "{\"status\":\"denied\",\"message\":\"wrong secret\"}", "wrong secret")));
                scenarios.Add(Named("download with bad Base64", d => DownloadRefused(d, 200, "{\"status\":\"ok\",\"data\":\"@@@=\"}", "not Base64")));
                scenarios.Add(Named("download data not a text", d => DownloadRefused(d, 200, "{\"status\":\"ok\",\"data\":5}", "holds no save data")));
                scenarios.Add(Named("download answer too large", d => DownloadRefused(d, 200, new string(' ', SaveLocation.MaxFileBytes + 1), "larger than")));
                scenarios.Add(Named("upload fails", d => UploadRefused(d, null, "upload failed: broken pipe")));
                scenarios.Add(Named("upload refused", d => UploadRefused(d, "{\"status\":\"full\",\"message\":\"quota exceeded\"}", "quota exceeded")));
                scenarios.Add(Named("endpoints that are not https", EndpointsRefused));
                scenarios.Add(Named("no account, and a refused connection", NoAccountNoTransport));
                scenarios.Add(Named("the last upload is the body sent", LastUploadFromSentBody));
                scenarios.Add(Named("the authorization header is escaped", EscapedHeader));
            }
            else if (group == "loopback")
            {
                scenarios.Add(Named("upload, download and sync with a save service on loopback https", LoopbackSaveService));
            }
            else
            {
                s_M.Fail("no scenario group " + group);
            }
            s_Log = new LogCapture();
            foreach (KeyValuePair<string, Scenario> scenario in scenarios)
            {
                s_Scenario = scenario.Key;
                s_Log.Clear();
                string folder = SaveStoreSupport.NewFolder();
                yield return s_Host.StartCoroutine(scenario.Value(folder));
                CheckSecretStaysHidden(folder);
                if (s_Log.Count("error", "Exception") > 0)
                    Fail("exception: " + s_Log.Joined);
                SaveStoreSupport.CleanUp();
            }
            s_Log.Dispose();
            s_Finished = true;
        }

        private static KeyValuePair<string, Scenario> Named(string name, Scenario scenario)
        {
            return new KeyValuePair<string, Scenario>(name, scenario);
        }

        private static void Expect(string name, object expected, object actual)
        {
            s_M.Expect(s_Scenario + ": " + name, expected, actual);
        }

        private static void Fail(string line)
        {
            s_M.Fail(s_Scenario + ": " + line);
        }

        // Yielded by a scenario: resumes it after that many frames (an enumerator yielded directly
        // would wait one frame only).
        private static Coroutine Frames(int count)
        {
            return s_Host.StartCoroutine(FrameLoop(count));
        }

        private static IEnumerator FrameLoop(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        private static void CheckSecretStaysHidden(string folder)
        {
            string secret = SaveStoreSupport.Secret;
            foreach (string line in s_Log.lines)
                if (line.IndexOf(secret, StringComparison.Ordinal) >= 0)
                    Fail("the console shows the secret: " + line);
            foreach (string line in NeighbourFakes.popups.lines)
                if (line.IndexOf(secret, StringComparison.Ordinal) >= 0)
                    Fail("a popup shows the secret: " + line);
            SaveLocation store = SaveLocation.instance;
            if (store != null)
            {
                foreach (string entry in store.loadedEntries)
                    if (entry.IndexOf(secret, StringComparison.Ordinal) >= 0)
                        Fail("the loaded entries hold the secret");
                foreach (string value in store.values.Values)
                    if (store.Unscramble(value).IndexOf(secret, StringComparison.Ordinal) >= 0)
                        Fail("the store holds the secret");
            }
            foreach (string file in Directory.GetFiles(folder))
                if (File.ReadAllText(file).IndexOf(secret, StringComparison.Ordinal) >= 0)
                    Fail("the file " + file + " holds the secret");
            if (PlayerPrefs.HasKey(AccountCredentials.AccountSecretKey))
                Fail("the preferences hold a secret");
        }

        private static SaveLocation SignedInStore(string folder, out ScriptedTransport transport)
        {
            SaveLocation store = SaveStoreSupport.NewStore(folder);
            SaveStoreSupport.SignIn();
            transport = SaveStoreSupport.InstallTransport();
            return store;
        }

        private static string DataOfBody(string body)
        {
            JsonMap map = JsonMap.Parse(body);
            return map == null ? null : map.GetString(SaveLocation.DataMember);
        }

        private static string FileBase64(SaveLocation store)
        {
            return Convert.ToBase64String(File.ReadAllBytes(store.filePath));
        }

        // The save time inside an upload's body.
        private static string SavedAtOfBody(SaveLocation store, string body)
        {
            string data = DataOfBody(body);
            if (data == null)
                return null;
            int damaged;
            Dictionary<string, string> pairs = SaveFileText.Parse(SaveFileText.Utf8.GetString(Convert.FromBase64String(data)), out damaged);
            string stored;
            return pairs.TryGetValue(store.Scramble(SaveLocation.SavedAtKey), out stored) ? store.Unscramble(stored) : null;
        }

        private static int CountShown(string prefix)
        {
            int count = 0;
            foreach (string line in NeighbourFakes.popups.lines)
                if (line.StartsWith(prefix, StringComparison.Ordinal))
                    ++count;
            return count;
        }

        // --- The choosing synchronisation ---

        private static IEnumerator ServerWithoutSave(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(2, 200, SaveStoreSupport.DownloadAnswer(store, "other", "1")).Then(2, 200, SaveStoreSupport.UploadAccepted);
            store.SetString("gold", "10");
            store.SaveAndSync();
            Expect("download sent at once", "GET", transport.Methods);
            Expect("wait notice up", true, GameObject.Find(NoticePopup.NoButtonObjectName) != null);
            yield return Frames(1);
            Expect("still waiting", "GET", transport.Methods);
            yield return Frames(8);
            Expect("requests", "GET PUT", transport.Methods);
            Expect("wait notices", 2, CountShown("NoticeNoButton"));
            Expect("wait notices removed", true, GameObject.Find(NoticePopup.NoButtonObjectName) == null);
            foreach (ScriptedTransport.Sent sent in transport.sent)
            {
                Expect(sent.method + " endpoint", SaveStoreSupport.Endpoint, sent.uri);
                JsonMap authorization = JsonMap.Parse(sent.authorization ?? "");
                JsonMap user = authorization == null ? null : authorization.GetMap(SaveLocation.UserMember);
                Expect(sent.method + " account", SaveStoreSupport.Account, user == null ? null : user.GetString(SaveLocation.NameMember));
                Expect(sent.method + " secret", SaveStoreSupport.Secret, user == null ? null : user.GetString(SaveLocation.SecretMember));
            }
            Expect("download has no body", null, transport.sent[0].body);
            Expect("upload content type", SaveLocation.JsonContentType, transport.sent[1].contentType);
            Expect("upload carries the file", FileBase64(store), DataOfBody(transport.sent[1].body));
            Expect("server's pairs not taken", false, store.HasKey("other"));
            Expect("last upload", store.GetString(SaveLocation.SavedAtKey), store.GetString(SaveLocation.LastUploadKey));
            Expect("server's message logged", 1, s_Log.Count("log", "the save service says: stored"));
        }

        private static IEnumerator NeverSavedTakesServer(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, SaveLocation.DeviceKey, "Tablet", "gold", "99"));
            store.SetString("gold", "10");
            store.StartCoroutine(store.ChoosingSync(false));
            yield return Frames(5);
            Expect("requests", "GET", transport.Methods);
            Expect("gold", 99, store.GetInt("gold"));
            Expect("last upload", ServerTime, store.GetString(SaveLocation.LastUploadKey));
            Expect("saved again", false, store.GetString(SaveLocation.SavedAtKey) == ServerTime);
            Expect("file written", 99, SaveStoreSupport.NewStore(folder).GetInt("gold"));
        }

        private static IEnumerator ServerHoldsOwnUpload(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "5")).Then(1, 200, SaveStoreSupport.UploadAccepted);
            store.SetString(SaveLocation.LastUploadKey, ServerTime);
            store.SetString("gold", "10");
            store.SaveAndSync();
            yield return Frames(6);
            Expect("requests", "GET PUT", transport.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
            Expect("gold kept", 10, store.GetInt("gold"));
            Expect("last upload", SavedAtOfBody(store, transport.sent[1].body), store.GetString(SaveLocation.LastUploadKey));
        }

        private static SaveLocation ConflictStore(string folder, out ScriptedTransport transport)
        {
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, SaveLocation.DeviceKey, "Tablet",
                                                                    "gold", "99", "remoteOnly", "r"));
            store.SetString(SaveLocation.LastUploadKey, OtherTime);
            store.SetString("gold", "10");
            store.SetString("localOnly", "l");
            return store;
        }

        private static IEnumerator AskedAndWaiting(SaveLocation store, ScriptedTransport transport)
        {
            store.SaveAndSync();
            yield return Frames(4);
            Expect("awaiting the choice", true, store.awaitingChoice);
            Expect("choice open", true, GameUtil.HasOpenChoice);
            DateTime server = DateTime.Parse(ServerTime, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind);
            string shown = server.ToString(SaveLocation.ShownDateFormat, CultureInfo.CurrentCulture) + " " +
                           server.ToString(SaveLocation.ShownTimeFormat, CultureInfo.CurrentCulture);
            string popup = NeighbourFakes.popups.lines.Count > 0 ? NeighbourFakes.popups.lines[NeighbourFakes.popups.lines.Count - 1] : "";
            Expect("popup names the device and the server's time", true,
                   popup.StartsWith("Confirm " + SaveLocation.ChoiceTitle + ": ", StringComparison.Ordinal) &&
                   popup.IndexOf("Tablet", StringComparison.Ordinal) >= 0 && popup.IndexOf(shown, StringComparison.Ordinal) >= 0);
            yield return Frames(3);
            Expect("still waiting", true, store.awaitingChoice);
            Expect("nothing uploaded while asking", "GET", transport.Methods);
        }

        private static IEnumerator ConflictUseServer(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = ConflictStore(folder, out transport);
            transport.Then(1, 200, "{\"status\":\"busy\",\"message\":\"try later\"}");
            yield return s_Host.StartCoroutine(AskedAndWaiting(store, transport));
            Expect("chosen", true, GameUtil.Choose(true));
            yield return Frames(4);
            Expect("answered", false, store.awaitingChoice);
            Expect("server's gold", 99, store.GetInt("gold"));
            Expect("server's key", "r", store.GetString("remoteOnly"));
            Expect("local key gone", false, store.HasKey("localOnly"));
            Expect("last upload is the server's save", ServerTime, store.GetString(SaveLocation.LastUploadKey));
            Expect("requests", "GET PUT", transport.Methods);
            Expect("refusal logged", 1, s_Log.Count("log", "try later"));
            Expect("file written", 99, SaveStoreSupport.NewStore(folder).GetInt("gold"));
        }

        private static IEnumerator ConflictKeepLocal(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = ConflictStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.UploadAccepted).Then(3, 200, SaveStoreSupport.UploadAccepted);
            yield return s_Host.StartCoroutine(AskedAndWaiting(store, transport));
            Expect("chosen", true, GameUtil.Choose(false));
            yield return Frames(8);
            Expect("answered", false, store.awaitingChoice);
            Expect("local gold", 10, store.GetInt("gold"));
            Expect("local key", "l", store.GetString("localOnly"));
            Expect("server's key not taken", false, store.HasKey("remoteOnly"));
            Expect("requests", "GET PUT PUT", transport.Methods);
            Expect("last upload", SavedAtOfBody(store, transport.sent[2].body), store.GetString(SaveLocation.LastUploadKey));
            Expect("last upload is the latest save", store.GetString(SaveLocation.SavedAtKey), store.GetString(SaveLocation.LastUploadKey));
        }

        // --- The quiet synchronisation ---

        private static IEnumerator QuietServerWithoutSave(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, "gold", "1")).Then(1, 200, SaveStoreSupport.UploadAccepted);
            store.SaveAndCheck();
            yield return Frames(5);
            Expect("requests", "GET PUT", transport.Methods);
            Expect("upload carries the file", FileBase64(store), DataOfBody(transport.sent[1].body));
        }

        private static IEnumerator QuietNeverSaved(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "99"));
            store.SetString("gold", "10");
            store.StartCoroutine(store.QuietSync());
            yield return Frames(5);
            Expect("requests", "GET", transport.Methods);
            Expect("gold kept", 10, store.GetInt("gold"));
            Expect("nothing written", false, File.Exists(store.filePath));
        }

        private static IEnumerator QuietOwnUpload(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime)).Then(1, 200, SaveStoreSupport.UploadAccepted);
            store.SetString(SaveLocation.LastUploadKey, ServerTime);
            store.SaveAndCheck();
            yield return Frames(5);
            Expect("requests", "GET PUT", transport.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
        }

        private static IEnumerator QuietOtherDevice(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "99"));
            store.SetString(SaveLocation.LastUploadKey, OtherTime);
            store.SetString("gold", "10");
            store.SaveAndCheck();
            string before = SaveStoreSupport.Decoded(store, store.values);
            yield return Frames(5);
            Expect("requests", "GET", transport.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
        }

        // --- Failures and safety ---

        private static IEnumerator DownloadFails(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.ThenFail(2, "connection reset");
            store.SetString("gold", "10");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            string file = FileBase64(store);
            yield return Frames(5);
            Expect("requests", "GET", transport.Methods);
            Expect("notice", "Notice " + SaveLocation.DownloadFailedTitle + ": " + SaveLocation.DownloadFailedText + "connection reset",
                   NeighbourFakes.popups.lines.Count > 0 ? NeighbourFakes.popups.lines[NeighbourFakes.popups.lines.Count - 1] : "");
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("file unchanged", file, FileBase64(store));
            Expect("downloaded pairs untouched", 0, store.downloadedValues.Count);
        }

        private static IEnumerator DownloadRefused(string folder, int status, string body, string logged)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, status, body);
            store.SetString("gold", "10");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            string file = FileBase64(store);
            yield return Frames(4);
            Expect("requests", "GET", transport.Methods);
            Expect("logged", 1, s_Log.Count("error", logged));
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("file unchanged", file, FileBase64(store));
            Expect("downloaded pairs untouched", 0, store.downloadedValues.Count);
        }

        private static IEnumerator UploadRefused(string folder, string answer, string logged)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, "x", "1"));
            if (answer == null)
                transport.ThenFail(1, "broken pipe");
            else
                transport.Then(1, 200, answer);
            store.SaveAndSync();
            yield return Frames(6);
            string before = SaveStoreSupport.Decoded(store, store.values);
            Expect("requests", "GET PUT", transport.Methods);
            Expect("logged", 1, s_Log.Count(answer == null ? "error" : "log", logged));
            Expect("no last upload", false, store.HasKey(SaveLocation.LastUploadKey));
            yield return Frames(2);
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
        }

        private static IEnumerator EndpointsRefused(string folder)
        {
            foreach (string endpoint in new[] { "http://saves.example.test/profile", "ftp://saves.example.test/", "saves.example.test/profile",
                                                "https:///profile", "HTTP://saves.example.test/" })
            {
                SaveLocation store = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, endpoint);
                SaveStoreSupport.SignIn();
                ScriptedTransport transport = SaveStoreSupport.InstallTransport();
                s_Log.Clear();
                store.SaveAndSync();
                yield return Frames(2);
                Expect(endpoint + " requests", "", transport.Methods);
                Expect(endpoint + " refused", 1, s_Log.Count("error", "must be an https URL"));
            }
            SaveLocation unset = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, "");
            ScriptedTransport none = SaveStoreSupport.InstallTransport();
            s_Log.Clear();
            unset.SaveAndCheck();
            yield return Frames(2);
            Expect("no endpoint: requests", "", none.Methods);
            Expect("no endpoint: logged", 1, s_Log.Count("log", "no save service is set"));
            Expect("no endpoint: no error", 0, s_Log.Count("error", ""));
        }

        private static IEnumerator NoAccountNoTransport(string folder)
        {
            SaveLocation store = SaveStoreSupport.NewStore(folder);
            ScriptedTransport transport = SaveStoreSupport.InstallTransport();
            NeighbourFakes.credentials.secret = SaveStoreSupport.Secret;
            store.SaveAndSync();
            store.SaveAndCheck();
            store.StartCoroutine(store.Upload());
            yield return Frames(2);
            Expect("no account: requests", "", transport.Methods);
            Expect("no account: nothing logged", 0, s_Log.lines.Count);

            SaveStoreSupport.SignIn();
            NeighbourFakes.credentials.secret = null;
            store.SaveAndSync();
            yield return Frames(2);
            Expect("no secret: requests", "", transport.Methods);

            // No scripted peer: the real client, to a port where nothing listens.
            SaveStoreSupport.SignIn();
            HTTP.Request.transport = null;
            store.endpointUrl = "https://127.0.0.1:1/profile";
            store.SetString("gold", "3");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            float waitUntil = Time.realtimeSinceStartup + 10;
            while (Time.realtimeSinceStartup < waitUntil && GameObject.Find(NoticePopup.NoButtonObjectName) != null)
            {
                System.Threading.Thread.Sleep(1);
                yield return null;
            }
            string notice = NeighbourFakes.popups.lines.Count > 0 ? NeighbourFakes.popups.lines[NeighbourFakes.popups.lines.Count - 1] : "";
            Expect("refused: notice", true, notice.StartsWith("Notice " + SaveLocation.DownloadFailedTitle + ": " + SaveLocation.DownloadFailedText, StringComparison.Ordinal));
            Expect("refused: store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("refused: wait notice removed", true, GameObject.Find(NoticePopup.NoButtonObjectName) == null);
        }

        // The save service of the loopback group: its https address, its authority's certificate.
        private static string s_LoopbackService;

        public static string UseLoopbackService(string httpsBase, string root)
        {
            s_LoopbackService = httpsBase.TrimEnd('/') + "/save";
            HTTP.ClientSettings.AddTrustedRootFile(root);
            return "";
        }

        private static IEnumerator UntilExchanged(SaveLocation store)
        {
            yield return null;
            float end = Time.realtimeSinceStartup + 20;
            while ((GameObject.Find(NoticePopup.NoButtonObjectName) != null || store.awaitingChoice) && Time.realtimeSinceStartup < end)
            {
                System.Threading.Thread.Sleep(1);
                yield return null;
            }
        }

        private static IEnumerator LoopbackSaveService(string folder)
        {
            SaveStoreSupport.SignIn("loopback-" + Guid.NewGuid().ToString("N"));
            SaveLocation first = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, s_LoopbackService);
            first.SetString("gold", "10");
            first.SaveAndSync();
            yield return s_Host.StartCoroutine(UntilExchanged(first));
            Expect("the first device uploaded", first.GetString(SaveLocation.SavedAtKey), first.GetString(SaveLocation.LastUploadKey));

            SaveLocation second = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder(), SaveStoreSupport.Key, s_LoopbackService);
            second.StartCoroutine(second.ChoosingSync(true));
            yield return s_Host.StartCoroutine(UntilExchanged(second));
            Expect("a device that never saved takes the server's save", 10, second.GetInt("gold"));

            // Not the save the server holds now: the quiet check uploads nothing.
            first.SetString("gold", "20");
            first.SaveAndCheck();
            yield return s_Host.StartCoroutine(UntilExchanged(first));
            SaveLocation third = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder(), SaveStoreSupport.Key, s_LoopbackService);
            yield return third.StartCoroutine(third.Download());
            string gold;
            Expect("the server kept the second device's save", "10",
                   third.downloadedValues != null && third.downloadedValues.TryGetValue(third.Scramble("gold"), out gold) ? third.Unscramble(gold) : null);
        }

        private static IEnumerator LastUploadFromSentBody(string folder)
        {
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, "x", "1")).Then(4, 200, SaveStoreSupport.UploadAccepted);
            store.SaveAndSync();
            for (int frame = 0; frame < 10 && transport.sent.Count < 2; ++frame)
                yield return null;
            Expect("requests", "GET PUT", transport.Methods);
            string sentSavedAt = SavedAtOfBody(store, transport.sent.Count > 1 ? transport.sent[1].body : "");
            // A save while the upload is on its way.
            System.Threading.Thread.Sleep(2);
            store.Save();
            Expect("the store saved again", false, store.GetString(SaveLocation.SavedAtKey) == sentSavedAt);
            yield return Frames(6);
            Expect("last upload is the time sent", sentSavedAt, store.GetString(SaveLocation.LastUploadKey));
        }

        private static IEnumerator EscapedHeader(string folder)
        {
            const string name = "Ada \"},\"user\":{\"name\":\"Eve\\";
            const string secret = SaveStoreSupport.Secret + "\"\\\n";
            ScriptedTransport transport;
            SaveLocation store = SignedInStore(folder, out transport);
            SaveStoreSupport.SignIn(name, secret);
            transport.Then(1, 200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime));
            store.SaveAndCheck();
            yield return Frames(3);
            Expect("requests", "GET", transport.Methods);
            JsonMap authorization = JsonMap.Parse(transport.sent.Count > 0 ? transport.sent[0].authorization : "");
            Expect("header is one JSON object", true, authorization != null);
            if (authorization == null)
                yield break;
            int members = 0;
            foreach (var member in authorization)
                ++members;
            Expect("members", 1, members);
            JsonMap user = authorization.GetMap(SaveLocation.UserMember);
            Expect("name", name, user == null ? null : user.GetString(SaveLocation.NameMember));
            Expect("secret", secret, user == null ? null : user.GetString(SaveLocation.SecretMember));
            NeighbourFakes.credentials.secret = SaveStoreSupport.Secret;
        }
    }
}

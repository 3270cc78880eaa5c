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

    // The save store's exchange with the save service, the loopback server's scripted peer over
    // https: each group's scenarios run one after another in a coroutine while the test runs
    // frames, then Result gives the mismatches. A scenario waits for what it looks for (a request
    // arrived, a line logged, the exchanges over), never for a number of frames; a held reply keeps
    // an exchange on its way while the scenario looks. In every scenario the account secret must
    // stay out of the console, the popups, the loaded entries and the file.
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
                scenarios.Add(Named("download answer too large", d => DownloadRefused(d, 200, null, "larger than")));
                scenarios.Add(Named("upload fails", d => UploadRefused(d, null, "the upload failed: ")));
                scenarios.Add(Named("upload refused", d => UploadRefused(d, "{\"status\":\"full\",\"message\":\"quota exceeded\"}", "quota exceeded")));
                scenarios.Add(Named("endpoints that are not https", EndpointsRefused));
                scenarios.Add(Named("no account, and a refused connection", NoAccountAndARefusedConnection));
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

        // Seconds of the wall clock (the test host's frames run faster than real time).
        private const float WaitSeconds = 20;

        // Yielded by a scenario: resumes it once the condition holds (a mismatch naming what it
        // waited for after WaitSeconds).
        private static Coroutine Until(string what, Func<bool> condition)
        {
            return s_Host.StartCoroutine(UntilLoop(what, condition));
        }

        private static IEnumerator UntilLoop(string what, Func<bool> condition)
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
                yield return null;
            }
        }

        // Resumes once the store's exchanges are over: no wait notice and no open question for a
        // few frames in a row.
        private static Coroutine Settled(SaveLocation store)
        {
            return s_Host.StartCoroutine(SettledLoop(store));
        }

        private static IEnumerator SettledLoop(SaveLocation store)
        {
            const int quietFrames = 4;
            DateTime end = DateTime.UtcNow.AddSeconds(WaitSeconds);
            for (int quiet = 0; quiet < quietFrames;)
            {
                if (DateTime.UtcNow > end)
                {
                    Fail("the exchanges were not over after " + WaitSeconds + " s");
                    yield break;
                }
                bool busy = NeighbourFakes.WaitNoticeOpen() || store.awaitingChoice;
                quiet = busy ? 0 : quiet + 1;
                System.Threading.Thread.Sleep(1);
                yield return null;
            }
        }

        // The save service's answer to an upload has been logged that many times.
        private static Func<bool> Answered(int count)
        {
            return () => s_Log.Count("log", "the save service says") >= count;
        }

        private static Func<bool> Downloaded()
        {
            return () => s_Log.Count("log", "progress downloaded") >= 1;
        }

        private static Func<bool> Arrived(ScriptedPeer peer, int count)
        {
            return () => peer.sent.Count >= count;
        }

        private static string LastPopup()
        {
            List<string> shown = NeighbourFakes.Popups();
            return shown.Count > 0 ? shown[shown.Count - 1] : "";
        }

        private static void CheckSecretStaysHidden(string folder)
        {
            string secret = SaveStoreSupport.Secret;
            foreach (string line in s_Log.lines)
                if (line.IndexOf(secret, StringComparison.Ordinal) >= 0)
                    Fail("the console shows the secret: " + line);
            foreach (string line in NeighbourFakes.Popups())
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
            if (PlayerPrefs.HasKey(AccountSession.AccountSecretKey))
                Fail("the preferences hold a secret");
        }

        private static SaveLocation SignedInStore(string folder, out ScriptedPeer peer)
        {
            SaveLocation store = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, ScriptedPeer.Endpoint);
            SaveStoreSupport.SignIn();
            peer = ScriptedPeer.Reset();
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
            foreach (string line in NeighbourFakes.Popups())
                if (line.StartsWith(prefix, StringComparison.Ordinal))
                    ++count;
            return count;
        }

        // --- The choosing synchronisation ---

        private static IEnumerator ServerWithoutSave(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.ThenHeld(200, SaveStoreSupport.DownloadAnswer(store, "other", "1")).Then(200, SaveStoreSupport.UploadAccepted);
            store.SetString("gold", "10");
            store.SaveAndSync();
            Expect("wait notice up", true, NeighbourFakes.WaitNoticeOpen());
            yield return Until("the download arrives", Arrived(peer, 1));
            yield return Frames(2);
            Expect("nothing uploaded before the download is answered", "GET", peer.Methods);
            peer.Release();
            yield return Until("the upload is answered", Answered(1));
            yield return Settled(store);
            List<ScriptedPeer.Sent> sent = peer.sent;
            Expect("requests", "GET PUT", peer.Methods);
            Expect("wait notices", 2, CountShown("NoticeNoButton"));
            Expect("wait notices removed", true, !NeighbourFakes.WaitNoticeOpen());
            foreach (ScriptedPeer.Sent request in sent)
            {
                Expect(request.method + " endpoint", ScriptedPeer.EndpointPath, request.path);
                JsonMap authorization = JsonMap.Parse(request.authorization ?? "");
                JsonMap user = authorization == null ? null : authorization.GetMap(SaveLocation.UserMember);
                Expect(request.method + " account", SaveStoreSupport.Account, user == null ? null : user.GetString(SaveLocation.NameMember));
                Expect(request.method + " secret", SaveStoreSupport.Secret, user == null ? null : user.GetString(SaveLocation.SecretMember));
            }
            if (sent.Count < 2)
                yield break;
            Expect("download has no body", null, sent[0].body);
            Expect("upload content type", SaveLocation.JsonContentType, sent[1].contentType);
            Expect("upload carries the file", FileBase64(store), DataOfBody(sent[1].body));
            Expect("server's pairs not taken", false, store.HasKey("other"));
            Expect("last upload", store.GetString(SaveLocation.SavedAtKey), store.GetString(SaveLocation.LastUploadKey));
            Expect("server's message logged", 1, s_Log.Count("log", "the save service says: stored"));
        }

        private static IEnumerator NeverSavedTakesServer(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, SaveLocation.DeviceKey, "Tablet", "gold", "99"));
            store.SetString("gold", "10");
            store.StartCoroutine(store.ChoosingSync(false));
            yield return Until("the download is taken", Downloaded());
            yield return Settled(store);
            Expect("requests", "GET", peer.Methods);
            Expect("gold", 99, store.GetInt("gold"));
            Expect("last upload", ServerTime, store.GetString(SaveLocation.LastUploadKey));
            Expect("saved again", false, store.GetString(SaveLocation.SavedAtKey) == ServerTime);
            Expect("file written", 99, SaveStoreSupport.NewStore(folder).GetInt("gold"));
        }

        private static IEnumerator ServerHoldsOwnUpload(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "5")).Then(200, SaveStoreSupport.UploadAccepted);
            store.SetString(SaveLocation.LastUploadKey, ServerTime);
            store.SetString("gold", "10");
            store.SaveAndSync();
            yield return Until("the upload is answered", Answered(1));
            yield return Settled(store);
            List<ScriptedPeer.Sent> sent = peer.sent;
            Expect("requests", "GET PUT", peer.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
            Expect("gold kept", 10, store.GetInt("gold"));
            Expect("last upload", SavedAtOfBody(store, sent.Count > 1 ? sent[1].body : ""), store.GetString(SaveLocation.LastUploadKey));
        }

        private static SaveLocation ConflictStore(string folder, out ScriptedPeer peer)
        {
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, SaveLocation.DeviceKey, "Tablet",
                                                           "gold", "99", "remoteOnly", "r"));
            store.SetString(SaveLocation.LastUploadKey, OtherTime);
            store.SetString("gold", "10");
            store.SetString("localOnly", "l");
            return store;
        }

        private static IEnumerator AskedAndWaiting(SaveLocation store, ScriptedPeer peer)
        {
            store.SaveAndSync();
            yield return Until("the choice is asked", () => store.awaitingChoice);
            Expect("choice open", true, NeighbourFakes.OpenChoice() != null);
            DateTime server = DateTime.Parse(ServerTime, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind);
            string shown = server.ToString(SaveLocation.ShownDateFormat, CultureInfo.CurrentCulture) + " " +
                           server.ToString(SaveLocation.ShownTimeFormat, CultureInfo.CurrentCulture);
            string popup = LastPopup();
            Expect("popup names the device and the server's time", true,
                   popup.StartsWith("Confirm " + SaveLocation.ChoiceTitle + ": ", StringComparison.Ordinal) &&
                   popup.IndexOf("Tablet", StringComparison.Ordinal) >= 0 && popup.IndexOf(shown, StringComparison.Ordinal) >= 0);
            yield return Frames(3);
            Expect("still waiting", true, store.awaitingChoice);
            Expect("nothing uploaded while asking", "GET", peer.Methods);
        }

        private static IEnumerator ConflictUseServer(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = ConflictStore(folder, out peer);
            peer.Then(200, "{\"status\":\"busy\",\"message\":\"try later\"}");
            yield return s_Host.StartCoroutine(AskedAndWaiting(store, peer));
            Expect("chosen", true, NeighbourFakes.Choose(true));
            yield return Until("the upload is answered", Answered(1));
            yield return Settled(store);
            Expect("answered", false, store.awaitingChoice);
            Expect("server's gold", 99, store.GetInt("gold"));
            Expect("server's key", "r", store.GetString("remoteOnly"));
            Expect("local key gone", false, store.HasKey("localOnly"));
            Expect("last upload is the server's save", ServerTime, store.GetString(SaveLocation.LastUploadKey));
            Expect("requests", "GET PUT", peer.Methods);
            Expect("refusal logged", 1, s_Log.Count("log", "try later"));
            Expect("file written", 99, SaveStoreSupport.NewStore(folder).GetInt("gold"));
        }

        private static IEnumerator ConflictKeepLocal(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = ConflictStore(folder, out peer);
            peer.ThenHeld(200, SaveStoreSupport.UploadAccepted).ThenHeld(200, SaveStoreSupport.UploadAccepted);
            yield return s_Host.StartCoroutine(AskedAndWaiting(store, peer));
            Expect("chosen", true, NeighbourFakes.Choose(false));
            // Two uploads: the local file as it was, then the save made after the answer. The
            // older's answer comes first, as a slower exchange may come after a later one.
            yield return Until("both uploads arrive", Arrived(peer, 3));
            List<ScriptedPeer.Sent> sent = peer.sent;
            if (sent.Count < 3)
                yield break;
            string latest = store.GetString(SaveLocation.SavedAtKey);
            int newer = SavedAtOfBody(store, sent[2].body) == latest ? 2 : 1;
            Expect("one upload carries the latest save", latest, SavedAtOfBody(store, sent[newer].body));
            peer.Release(3 - newer);
            yield return Until("the older upload is answered", Answered(1));
            peer.Release(newer);
            yield return Until("the latest upload is answered", Answered(2));
            yield return Settled(store);
            Expect("answered", false, store.awaitingChoice);
            Expect("local gold", 10, store.GetInt("gold"));
            Expect("local key", "l", store.GetString("localOnly"));
            Expect("server's key not taken", false, store.HasKey("remoteOnly"));
            Expect("requests", "GET PUT PUT", peer.Methods);
            Expect("last upload is the latest save", latest, store.GetString(SaveLocation.LastUploadKey));
        }

        // --- The quiet synchronisation ---

        private static IEnumerator QuietServerWithoutSave(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, "gold", "1")).Then(200, SaveStoreSupport.UploadAccepted);
            store.SaveAndCheck();
            yield return Until("the upload is answered", Answered(1));
            yield return Settled(store);
            List<ScriptedPeer.Sent> sent = peer.sent;
            Expect("requests", "GET PUT", peer.Methods);
            Expect("upload carries the file", FileBase64(store), DataOfBody(sent.Count > 1 ? sent[1].body : ""));
        }

        private static IEnumerator QuietNeverSaved(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "99"));
            store.SetString("gold", "10");
            store.StartCoroutine(store.QuietSync());
            yield return Until("the download is taken", Downloaded());
            yield return Settled(store);
            Expect("requests", "GET", peer.Methods);
            Expect("gold kept", 10, store.GetInt("gold"));
            Expect("nothing written", false, File.Exists(store.filePath));
        }

        private static IEnumerator QuietOwnUpload(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime)).Then(200, SaveStoreSupport.UploadAccepted);
            store.SetString(SaveLocation.LastUploadKey, ServerTime);
            store.SaveAndCheck();
            yield return Until("the upload is answered", Answered(1));
            yield return Settled(store);
            Expect("requests", "GET PUT", peer.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
        }

        private static IEnumerator QuietOtherDevice(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime, "gold", "99"));
            store.SetString(SaveLocation.LastUploadKey, OtherTime);
            store.SetString("gold", "10");
            store.SaveAndCheck();
            string before = SaveStoreSupport.Decoded(store, store.values);
            yield return Until("the download is taken", Downloaded());
            yield return Settled(store);
            Expect("requests", "GET", peer.Methods);
            Expect("no popup", 0, CountShown("Confirm"));
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
        }

        // --- Failures and safety ---

        private static IEnumerator DownloadFails(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.ThenDropped();
            store.SetString("gold", "10");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            string file = FileBase64(store);
            string notice = "Notice " + SaveLocation.DownloadFailedTitle + ": " + SaveLocation.DownloadFailedText;
            yield return Until("the failure is shown", () => LastPopup().StartsWith(notice, StringComparison.Ordinal));
            yield return Settled(store);
            Expect("requests", "GET", peer.Methods);
            Expect("the notice gives the cause", true, LastPopup().Length > notice.Length);
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("file unchanged", file, FileBase64(store));
            Expect("downloaded pairs untouched", 0, store.downloadedValues.Count);
        }

        // body null: an answer of MaxFileBytes + 1 spaces.
        private static IEnumerator DownloadRefused(string folder, int status, string body, string logged)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            if (body == null)
                peer.ThenSpaces(status, SaveLocation.MaxFileBytes + 1);
            else
                peer.Then(status, body);
            store.SetString("gold", "10");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            string file = FileBase64(store);
            yield return Until("the refusal is logged", () => s_Log.Count("error", logged) >= 1);
            yield return Settled(store);
            Expect("requests", "GET", peer.Methods);
            Expect("logged", 1, s_Log.Count("error", logged));
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("file unchanged", file, FileBase64(store));
            Expect("downloaded pairs untouched", 0, store.downloadedValues.Count);
        }

        // answer null: the connection closes with no answer.
        private static IEnumerator UploadRefused(string folder, string answer, string logged)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, "x", "1"));
            if (answer == null)
                peer.ThenDropped();
            else
                peer.Then(200, answer);
            store.SaveAndSync();
            string kind = answer == null ? "error" : "log";
            yield return Until("the refusal is logged", () => s_Log.Count(kind, logged) >= 1);
            yield return Settled(store);
            string before = SaveStoreSupport.Decoded(store, store.values);
            Expect("requests", "GET PUT", peer.Methods);
            Expect("logged", 1, s_Log.Count(kind, logged));
            Expect("no last upload", false, store.HasKey(SaveLocation.LastUploadKey));
            yield return Frames(2);
            Expect("store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
        }

        private static IEnumerator EndpointsRefused(string folder)
        {
            // Addresses of the loopback server itself, so that a request that went out would be seen.
            string authority = ScriptedPeer.PlainAuthority;
            foreach (string endpoint in new[] { "http://" + authority + ScriptedPeer.EndpointPath, "ftp://" + authority + ScriptedPeer.EndpointPath,
                                                authority + ScriptedPeer.EndpointPath, "https:///profile", "HTTP://" + authority + ScriptedPeer.EndpointPath })
            {
                SaveLocation store = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, endpoint);
                SaveStoreSupport.SignIn();
                ScriptedPeer peer = ScriptedPeer.Reset();
                s_Log.Clear();
                store.SaveAndSync();
                yield return Settled(store);
                Expect(endpoint + " requests", "", peer.Methods);
                Expect(endpoint + " refused", 1, s_Log.Count("error", "must be an https URL"));
            }
            SaveLocation unset = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, "");
            ScriptedPeer none = ScriptedPeer.Reset();
            s_Log.Clear();
            unset.SaveAndCheck();
            yield return Settled(unset);
            Expect("no endpoint: requests", "", none.Methods);
            Expect("no endpoint: logged", 1, s_Log.Count("log", "no save service is set"));
            Expect("no endpoint: no error", 0, s_Log.Count("error", ""));
        }

        private static IEnumerator NoAccountAndARefusedConnection(string folder)
        {
            SaveLocation store = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, ScriptedPeer.Endpoint);
            ScriptedPeer peer = ScriptedPeer.Reset();
            AccountSession.Begin(SaveStoreSupport.Account, SaveStoreSupport.Secret);
            PlayerPrefs.DeleteKey(AccountSession.AccountNameKey);
            store.SaveAndSync();
            store.SaveAndCheck();
            store.StartCoroutine(store.Upload());
            yield return Settled(store);
            Expect("no account: requests", "", peer.Methods);
            Expect("no account: nothing logged", 0, s_Log.lines.Count);

            SaveStoreSupport.SignIn();
            AccountSession.End(false);
            store.SaveAndSync();
            yield return Settled(store);
            Expect("no secret: requests", "", peer.Methods);

            // A port where nothing listens.
            SaveStoreSupport.SignIn();
            store.endpointUrl = "https://127.0.0.1:1/profile";
            store.SetString("gold", "3");
            store.SaveAndSync();
            string before = SaveStoreSupport.Decoded(store, store.values);
            string notice = "Notice " + SaveLocation.DownloadFailedTitle + ": " + SaveLocation.DownloadFailedText;
            yield return Until("the refusal is shown", () => LastPopup().StartsWith(notice, StringComparison.Ordinal));
            yield return Settled(store);
            Expect("refused: store unchanged", before, SaveStoreSupport.Decoded(store, store.values));
            Expect("refused: wait notice removed", true, !NeighbourFakes.WaitNoticeOpen());
        }

        private static IEnumerator LoopbackSaveService(string folder)
        {
            SaveStoreSupport.SignIn("loopback-" + Guid.NewGuid().ToString("N"));
            SaveLocation first = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, SaveStoreSupport.LoopbackSaveService);
            first.SetString("gold", "10");
            first.SaveAndSync();
            yield return Settled(first);
            Expect("the first device uploaded", first.GetString(SaveLocation.SavedAtKey), first.GetString(SaveLocation.LastUploadKey));

            SaveLocation second = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder(), SaveStoreSupport.Key, SaveStoreSupport.LoopbackSaveService);
            second.StartCoroutine(second.ChoosingSync(true));
            yield return Settled(second);
            Expect("a device that never saved takes the server's save", 10, second.GetInt("gold"));

            // Not the save the server holds now: the quiet check uploads nothing.
            first.SetString("gold", "20");
            first.SaveAndCheck();
            yield return Settled(first);
            SaveLocation third = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder(), SaveStoreSupport.Key, SaveStoreSupport.LoopbackSaveService);
            yield return third.StartCoroutine(third.Download());
            string gold;
            Expect("the server kept the second device's save", "10",
                   third.downloadedValues != null && third.downloadedValues.TryGetValue(third.Scramble("gold"), out gold) ? third.Unscramble(gold) : null);
        }

        private static IEnumerator LastUploadFromSentBody(string folder)
        {
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, "x", "1")).ThenHeld(200, SaveStoreSupport.UploadAccepted);
            store.SaveAndSync();
            yield return Until("the upload arrives", Arrived(peer, 2));
            List<ScriptedPeer.Sent> sent = peer.sent;
            Expect("requests", "GET PUT", peer.Methods);
            string sentSavedAt = SavedAtOfBody(store, sent.Count > 1 ? sent[1].body : "");
            // A save while the upload is on its way.
            System.Threading.Thread.Sleep(2);
            store.Save();
            Expect("the store saved again", false, store.GetString(SaveLocation.SavedAtKey) == sentSavedAt);
            peer.Release();
            yield return Until("the upload is answered", Answered(1));
            Expect("last upload is the time sent", sentSavedAt, store.GetString(SaveLocation.LastUploadKey));
        }

        private static IEnumerator EscapedHeader(string folder)
        {
            const string name = "Ada \"},\"user\":{\"name\":\"Eve\\";
            const string secret = SaveStoreSupport.Secret + "\"\\\n";
            ScriptedPeer peer;
            SaveLocation store = SignedInStore(folder, out peer);
            SaveStoreSupport.SignIn(name, secret);
            peer.Then(200, SaveStoreSupport.DownloadAnswer(store, SaveLocation.SavedAtKey, ServerTime));
            store.SaveAndCheck();
            yield return Until("the download is taken", Downloaded());
            yield return Settled(store);
            List<ScriptedPeer.Sent> sent = peer.sent;
            Expect("requests", "GET", peer.Methods);
            JsonMap authorization = JsonMap.Parse(sent.Count > 0 ? sent[0].authorization ?? "" : "");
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
            SaveStoreSupport.SignIn();
        }
    }
}

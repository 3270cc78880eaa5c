using System;
using System.Collections.Generic;
using System.IO;
using VezerEngine;

namespace VezerGameTests
{
    // Stores in their own temporary folders, and the save service's answers built with a store's
    // scramble.
    public static class SaveStoreSupport
    {
        public const string Key = "Vz~Save-Key|2026#scramble!Test@9";
        // Stores that never exchange anything: no account is signed in.
        public const string Endpoint = "https://saves.example.test/profile";
        public const string Account = "Ada";
        public const string Secret = "s3cret-Passw0rd";

        private static readonly List<string> s_Folders = new List<string>();
        private static readonly List<GameObject> s_Objects = new List<GameObject>();

        public static string NewFolder()
        {
            string folder = Path.Combine(Path.GetTempPath(), "vezer-save-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            s_Folders.Add(folder);
            return folder;
        }

        // A woken store on its own game object, reading the folder's file.
        public static SaveLocation NewStore(string folder, string key = Key, string endpoint = Endpoint)
        {
            SaveLocation.deferWake = true;
            var holder = new GameObject("Save Store");
            s_Objects.Add(holder);
            SaveLocation store = holder.AddComponent<SaveLocation>();
            store.scrambleKey = key;
            store.endpointUrl = endpoint;
            store.Wake(folder);
            return store;
        }

        private static string s_TrustedRoot;

        // The loopback server's save service, which keeps what is uploaded (https).
        public static string LoopbackSaveService { get; private set; }

        // The loopback server the exchanges go to (its plain and https bases, its authority's
        // certificate): the scripted peer and the save service.
        public static string UseLoopbackServer(string plainBase, string secureBase, string root)
        {
            ScriptedPeer.Use(plainBase, secureBase);
            LoopbackSaveService = secureBase.TrimEnd('/') + "/save";
            if (s_TrustedRoot != root)
            {
                HTTP.ClientSettings.AddTrustedRootFile(root);
                s_TrustedRoot = root;
            }
            return "";
        }

        public static string ForgetLoopbackServer()
        {
            ScriptedPeer.Use(null, null);
            LoopbackSaveService = null;
            return "";
        }

        public static void SignIn(string name = Account, string secret = Secret)
        {
            AccountSession.Begin(name, secret);
        }

        // Removes what the cases made: objects, folders, the account, the peer's held answers, the
        // records.
        public static void CleanUp()
        {
            foreach (GameObject holder in s_Objects)
                if (holder != null)
                    VezerEngine.Object.DestroyImmediate(holder);
            s_Objects.Clear();
            foreach (string folder in s_Folders)
                if (Directory.Exists(folder))
                    Directory.Delete(folder, true);
            s_Folders.Clear();
            AccountSession.End(true);
            ScriptedPeer.ReleaseAll();
            NeighbourFakes.ResetGameUtil();
            GameCenterCalls.Take();
            GameCenterCalls.SetAvailable(false);
            SaveLocation.instance = null;
            SaveLocation.deferWake = false;
        }

        // The file text of the pairs, scrambled with the store's key.
        public static string FileText(SaveLocation store, params string[] keysAndValues)
        {
            var pairs = new Dictionary<string, string>();
            for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
                pairs[store.Scramble(keysAndValues[i])] = store.Scramble(keysAndValues[i + 1]);
            return SaveFileText.Build(pairs);
        }

        // A successful download answer carrying those pairs.
        public static string DownloadAnswer(SaveLocation store, params string[] keysAndValues)
        {
            string data = Convert.ToBase64String(SaveFileText.Utf8.GetBytes(FileText(store, keysAndValues)));
            return "{\"status\":\"ok\",\"message\":\"here it is\",\"data\":\"" + data + "\"}";
        }

        public const string UploadAccepted = "{\"status\":\"ok\",\"message\":\"stored\"}";

        // The pairs decoded, "key=value" sorted and joined by ";".
        public static string Decoded(SaveLocation store, Dictionary<string, string> pairs)
        {
            var lines = new List<string>();
            foreach (KeyValuePair<string, string> pair in pairs)
                lines.Add(store.Unscramble(pair.Key) + "=" + store.Unscramble(pair.Value));
            lines.Sort(StringComparer.Ordinal);
            return string.Join(";", lines.ToArray());
        }
    }
}

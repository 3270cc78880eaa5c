using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using VezerEngine;

// The game's persistent key/value store: every saved value as a text under a text key, kept
// scrambled in memory and in one file of the persistent data folder, converted once from the
// previous format (values in the player preferences), and exchanged whole with the save web
// service under the player's account. The scramble only obscures; the file is read as untrusted
// input. All of it runs on the main thread; the exchange's requests are polled once a frame.
public class SaveLocation : MonoBehaviour
{
    public static SaveLocation instance;

    // Settings of the first scene's store. The scramble key is 32 printable ASCII characters;
    // without a valid one the store reads and writes no file. The endpoint must be an https URL;
    // without one no request is made.
    public string scrambleKey = "";
    public string endpointUrl = "";

    public const int ScrambleKeyLength = 32;
    public const string SaveFileName = "progress.sav";
    public const string TemporarySuffix = ".tmp";
    // A damaged save is kept beside the next one under this suffix (then "-2", "-3" ...).
    public const string DamagedSuffix = ".damaged";
    // Larger files and bodies are refused as damaged.
    public const int MaxFileBytes = 16 * 1024 * 1024;
    public const string EntrySeparatorText = " = ";

    public const string SavedAtKey = "savedAt";
    public const string DeviceKey = "savedOn";
    public const string LastUploadKey = "lastUpload";
    public const string LegacyMarkerKey = "prefsFormat";

    // The save web service.
    public const string UploadMethod = "PUT";
    public const string DownloadMethod = "GET";
    public const string AuthorizationHeader = "X-Account";
    public const string ContentTypeHeader = "Content-Type";
    public const string JsonContentType = "application/json; charset=utf-8";
    public const string UserMember = "user";
    public const string NameMember = "name";
    public const string SecretMember = "secret";
    public const string DataMember = "data";
    public const string StatusMember = "status";
    public const string MessageMember = "message";
    public const string SuccessValue = "ok";

    public const string WaitTitle = "Cloud save";
    public const string UploadWaitText = "Sending your progress...";
    public const string DownloadWaitText = "Fetching your progress...";
    public const string DownloadFailedTitle = "Cloud save";
    public const string DownloadFailedText = "Your progress could not be fetched: ";
    public const string ChoiceTitle = "Two saves";
    public const string ChoiceDeviceText = "The server holds a save from ";
    public const string ChoiceServerTimeText = " made ";
    public const string ChoiceLocalTimeText = ". This device saved ";
    public const string ChoiceQuestionText = ". Use the server's save?";
    public const string ShownDateFormat = "d";
    public const string ShownTimeFormat = "t";
    public const string UnknownTimeText = "at an unknown time";

    public Dictionary<string, string> values = new Dictionary<string, string>();
    public Dictionary<string, string> downloadedValues = new Dictionary<string, string>();
    public string fileName = SaveFileName;
    public string filePath = "";
    public List<string> loadedEntries = new List<string>();
    public bool awaitingChoice;

    private bool m_KeyValid;
    // False while no file may be written: no data folder is known, or a damaged file could not be
    // moved aside.
    private bool m_MayWrite;
    private bool m_LastDownloadSucceeded;
    // The last save's file bytes, reused by the next.
    private byte[] m_FileBytes;
    // The values changed since the file was last read or written. Quitting, or going to the
    // background, then writes it: the game itself writes only at the main menu and the settings.
    private bool m_Unsaved;
    // The scrambled key tables (ScrambledKeys) and the scramble key they were made with.
    private readonly Dictionary<string[], string[]> m_ScrambledTables = new Dictionary<string[], string[]>();
    private string m_TablesScrambleKey;
    private const int MaxScrambledTables = 256;
    // The units of the last builder's text scrambled.
    private char[] m_Units;

    // Set by the tests, which give each store its settings and folder before waking it.
    internal static bool deferWake;

    private void Awake()
    {
        if (!deferWake)
            Wake(Application.persistentDataPath);
    }

    // Takes the settings as they are now and loads from the folder (tests give their own).
    internal void Wake(string folder)
    {
        instance = this;
        m_KeyValid = IsValidScrambleKey(scrambleKey);
        if (!m_KeyValid)
            Debug.LogError("SaveLocation: the scramble key is not " + ScrambleKeyLength + " printable ASCII characters; no save file is read or written");
        fileName = SaveFileName;
        m_MayWrite = !string.IsNullOrEmpty(folder) && Path.IsPathRooted(folder);
        filePath = m_MayWrite ? folder + "/" + fileName : "";
        if (!m_MayWrite)
            Debug.LogError("SaveLocation: no data folder is known (the persistent data path is '" + folder + "'); progress is neither read nor written");
        loadedEntries = new List<string>();
        awaitingChoice = false;
        values = new Dictionary<string, string>();
        downloadedValues = new Dictionary<string, string>();
        Load();
        m_Unsaved = false;
    }

    public static bool IsValidScrambleKey(string key)
    {
        if (key == null || key.Length != ScrambleKeyLength)
            return false;
        foreach (char c in key)
            if (c < ' ' || c > '~')
                return false;
        return true;
    }

    // Each code unit plus the key's unit at the same position (the key repeated), modulo 65536.
    public string Scramble(string text)
    {
        return Combine(text, 1);
    }

    public string Unscramble(string text)
    {
        return Combine(text, -1);
    }

    private string Combine(string text, int sign)
    {
        if (string.IsNullOrEmpty(text) || string.IsNullOrEmpty(scrambleKey))
            return text ?? "";
        char[] units = text.ToCharArray();
        CombineUnits(units, units.Length, sign);
        return new string(units);
    }

    // The scramble's arithmetic, in place over the first length units; the key is not empty. The
    // units go a key's length at a time, each against the key from its start (no division per
    // unit, and few enough values live in the inner loop for the compiler to keep in registers).
    private void CombineUnits(char[] units, int length, int sign)
    {
        string key = scrambleKey;
        for (int start = 0; start < length; start += key.Length)
        {
            int count = Math.Min(key.Length, length - start);
            if (sign > 0)
                AddKey(units, start, count, key);
            else
                SubtractKey(units, start, count, key);
        }
    }

    // units[start + k] plus (or minus) key[k] modulo 65536, for k below count.
    private static void AddKey(char[] units, int start, int count, string key)
    {
        for (int k = 0; k < count; ++k)
            units[start + k] = (char)(units[start + k] + key[k]);
    }

    private static void SubtractKey(char[] units, int start, int count, string key)
    {
        for (int k = 0; k < count; ++k)
            units[start + k] = (char)(units[start + k] - key[k]);
    }

    // Scramble of the builder's text, made without a string of the plain text: the units are
    // copied into a buffer the store keeps and scrambled there.
    private string Scramble(StringBuilder text)
    {
        int length = text.Length;
        if (length == 0)
            return "";
        if (string.IsNullOrEmpty(scrambleKey))
            return text.ToString();
        if (m_Units == null || m_Units.Length < length)
            m_Units = new char[Math.Max(length, 2 * (m_Units == null ? 0 : m_Units.Length))];
        text.CopyTo(0, m_Units, 0, length);
        CombineUnits(m_Units, length, 1);
        return new string(m_Units, 0, length);
    }

    // Keys scrambled once. A key table is an array its owner keeps and never changes (the saver's
    // tables of one slot, one hero index); its scrambled texts are made at its first use here and
    // kept, by the table's identity, until the scramble key changes: [i] is Scramble(keys[i]). A
    // table made afresh at each use (a slot or index whose table is not kept) is scrambled again
    // each time; the kept ones are forgotten too once more than MaxScrambledTables are held.
    internal string[] ScrambledKeys(string[] keys)
    {
        if (!ReferenceEquals(m_TablesScrambleKey, scrambleKey) || m_ScrambledTables.Count >= MaxScrambledTables)
        {
            m_ScrambledTables.Clear();
            m_TablesScrambleKey = scrambleKey;
        }
        string[] scrambled;
        if (m_ScrambledTables.TryGetValue(keys, out scrambled))
            return scrambled;
        scrambled = new string[keys.Length];
        for (int i = 0; i < keys.Length; ++i)
            scrambled[i] = Scramble(keys[i]);
        m_ScrambledTables[keys] = scrambled;
        return scrambled;
    }

    // --- The key/value operations ---

    public void SetString(string key, string value)
    {
        values[Scramble(key)] = Scramble(value ?? "");
        m_Unsaved = true;
    }

    // SetString, HasKey and DeleteKey under a key taken from ScrambledKeys.
    internal void SetStringUnderScrambled(string scrambledKey, string value)
    {
        values[scrambledKey] = Scramble(value ?? "");
        m_Unsaved = true;
    }

    internal void SetStringUnderScrambled(string scrambledKey, StringBuilder value)
    {
        values[scrambledKey] = Scramble(value);
        m_Unsaved = true;
    }

    internal bool HasScrambledKey(string scrambledKey)
    {
        return values.ContainsKey(scrambledKey);
    }

    internal void DeleteScrambledKey(string scrambledKey)
    {
        if (values.Remove(scrambledKey))
            m_Unsaved = true;
    }

    public string GetString(string key)
    {
        string stored;
        return values.TryGetValue(Scramble(key), out stored) ? Unscramble(stored) : "";
    }

    public string GetStringOrInit(string key, string defaultValue)
    {
        if (!HasKey(key))
            SetString(key, defaultValue);
        return GetString(key);
    }

    public int GetInt(string key)
    {
        return (int)ReadInteger(key, int.MinValue, int.MaxValue);
    }

    public int GetIntOrInit(string key, string defaultText)
    {
        if (!HasKey(key))
            SetString(key, defaultText);
        return GetInt(key);
    }

    // Like GetInt, in 64 bits: the store keeps decimal text, so a value written as an int reads
    // the same.
    public long GetLong(string key)
    {
        return ReadInteger(key, long.MinValue, long.MaxValue);
    }

    // The stored decimal integer: 0 for an absent or empty value, and a logged 0 for one that is
    // not a whole number from min to max.
    private long ReadInteger(string key, long min, long max)
    {
        string scrambledKey = Scramble(key);
        string stored;
        if (!values.TryGetValue(scrambledKey, out stored) || stored.Length == 0)
            return 0;
        string text = Unscramble(stored);
        long result;
        if (long.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out result) && result >= min && result <= max)
            return result;
        Debug.LogError("SaveLocation: the value under " + scrambledKey + " is not an integer: " + text);
        return 0;
    }

    public long GetLongOrInit(string key, string defaultText)
    {
        if (!HasKey(key))
            SetString(key, defaultText);
        return GetLong(key);
    }

    // Like GetInt: 0 for an absent or empty value, and a logged 0 for one that is not a number.
    public float GetFloat(string key)
    {
        string scrambledKey = Scramble(key);
        string stored;
        if (!values.TryGetValue(scrambledKey, out stored) || stored.Length == 0)
            return 0f;
        string text = Unscramble(stored);
        float result;
        if (float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out result))
            return result;
        Debug.LogError("SaveLocation: the value under " + scrambledKey + " is not a number: " + text);
        return 0f;
    }

    public float GetFloatOrInit(string key, string defaultText)
    {
        if (!HasKey(key))
            SetString(key, defaultText);
        return GetFloat(key);
    }

    // Only the exact text "true" is true.
    public bool GetBool(string key)
    {
        return string.Equals(GetString(key), "true", StringComparison.Ordinal);
    }

    public bool GetBoolOrInit(string key, string defaultText)
    {
        if (!HasKey(key))
            SetString(key, defaultText);
        return GetBool(key);
    }

    public bool HasKey(string key)
    {
        return values.ContainsKey(Scramble(key));
    }

    public void DeleteKey(string key)
    {
        if (values.Remove(Scramble(key)))
            m_Unsaved = true;
    }

    // --- Loading and the file ---

    private void Load()
    {
        if (PlayerPrefs.HasKey(Scramble(LegacyMarkerKey)))
        {
            Debug.Log("SaveLocation: converting the progress kept in the player preferences");
            ConvertLegacyPreferences();
            return;
        }
        if (!m_KeyValid || !m_MayWrite)
            return;
        if (Directory.Exists(filePath))
        {
            Debug.LogError("SaveLocation: " + filePath + " is a folder, not a save; no progress is read, and none can be written there");
            return;
        }
        if (!File.Exists(filePath))
            return;
        string fault;
        string text = ReadFileText(filePath, out fault);
        int damaged = 0;
        Dictionary<string, string> pairs = text == null ? new Dictionary<string, string>() : SaveFileText.Parse(text, out damaged, out fault);
        if (damaged > 0)
            fault = (fault == null ? "" : fault + ", and ") + damaged + " damaged entries were skipped";
        foreach (KeyValuePair<string, string> pair in pairs)
        {
            values[pair.Key] = pair.Value;
            loadedEntries.Add(Unscramble(pair.Key) + EntrySeparatorText + Unscramble(pair.Value));
        }
        if (fault != null)
            KeepDamagedFile(fault, pairs.Count);
    }

    // Moves the damaged file aside under a name no file has yet, so the next save is written beside
    // it, never over it; one line names both. When it cannot be moved, nothing is saved over it.
    private void KeepDamagedFile(string fault, int loaded)
    {
        string what = "SaveLocation: " + filePath + " is damaged (" + fault + "); the " + loaded + " entries that could be read were loaded";
        string aside = filePath + DamagedSuffix;
        for (int n = 2; File.Exists(aside) || Directory.Exists(aside); ++n)
            aside = filePath + DamagedSuffix + "-" + n.ToString(CultureInfo.InvariantCulture);
        try
        {
            File.Move(filePath, aside);
            Debug.LogError(what + ", and the damaged file is kept as " + aside);
        }
        catch (Exception e)
        {
            m_MayWrite = false;
            Debug.LogError(what + "; it could not be kept as " + aside + " (" + e.Message + "), so no progress is saved over it");
        }
    }

    // The file's text, or null with fault set when it cannot be read or is too large. A file that
    // reports no bytes (empty, or not a regular file: a FIFO or a device, which would block or
    // never end) is never opened and reads as "".
    private static string ReadFileText(string path, out string fault)
    {
        fault = null;
        try
        {
            var info = new FileInfo(path);
            if (info.Length > MaxFileBytes)
            {
                fault = "it is larger than " + MaxFileBytes + " bytes and was not read";
                return null;
            }
            if (info.Length == 0)
                return "";
            return SaveFileText.Utf8.GetString(File.ReadAllBytes(path));
        }
        catch (Exception e)
        {
            fault = "it could not be read: " + e.Message;
            return null;
        }
    }

    // Stamps the time and the device, then writes the file; false when nothing was written.
    public bool Save()
    {
        SetString(SavedAtKey, DateTime.Now.ToString("o", CultureInfo.InvariantCulture));
        SetString(DeviceKey, SystemInfo.deviceName);
        return WriteFile();
    }

    // Writes the pairs to a temporary file beside the save file, flushes it and renames it over
    // the old one, so a failed write leaves the old file whole.
    private bool WriteFile()
    {
        if (!m_KeyValid || !m_MayWrite)
            return false;
        string temporary = filePath + TemporarySuffix;
        try
        {
            int length = SaveFileText.BuildFileBytes(values, ref m_FileBytes);
            using (var stream = new FileStream(temporary, FileMode.Create, FileAccess.Write, FileShare.None))
            {
                stream.Write(m_FileBytes, 0, length);
                stream.Flush(true);
            }
            if (File.Exists(filePath))
                File.Replace(temporary, filePath, null);
            else
                File.Move(temporary, filePath);
            m_Unsaved = false;
            return true;
        }
        catch (Exception e)
        {
            Debug.LogError("SaveLocation: could not write " + filePath + ": " + e.Message);
            try
            {
                if (File.Exists(temporary))
                    File.Delete(temporary);
            }
            catch (Exception)
            {
            }
            return false;
        }
    }

    // --- The previous format ---

    // Every key the previous format kept in the player preferences: the saver's key table, and the
    // recruitment keys named after the content's hero prefabs and classes.
    public static List<string> LegacyKeys()
    {
        List<string> keys = GameSaverKeys.GlobalKeys();
        ContentRegistry registry = ContentRegistry.instance;
        if (registry != null)
        {
            foreach (Character hero in registry.heroPrefabs)
                if (hero != null && !keys.Contains(hero.name))
                    keys.Add(hero.name);
            foreach (CharacterClass characterClass in registry.classes)
                if (characterClass != null && !keys.Contains(characterClass.name))
                    keys.Add(characterClass.name);
        }
        for (int slot = 0; slot < GameSaverKeys.SlotCount; ++slot)
            keys.AddRange(GameSaverKeys.SlotKeys(slot));
        return keys;
    }

    private void ConvertLegacyPreferences()
    {
        var converted = new List<string>();
        foreach (string key in LegacyKeys())
        {
            string scrambledKey = Scramble(key);
            if (!PlayerPrefs.HasKey(scrambledKey))
                continue;
            values[scrambledKey] = PlayerPrefs.GetString(scrambledKey);
            converted.Add(scrambledKey);
        }
        // The synchronisation runs up to its first wait here, so its download is on its way before
        // the preferences go.
        SaveAndSync();
        foreach (string scrambledKey in converted)
            PlayerPrefs.DeleteKey(scrambledKey);
        PlayerPrefs.DeleteKey(Scramble(LegacyMarkerKey));
        PlayerPrefs.Save();
    }

    // The engine's messages when the application quits or goes to the background (paused): what
    // changed since the last write is written now, so closing the game loses no progress. Nothing
    // is written when nothing changed, so the file's saved-at time stays that of its contents.
    private void OnApplicationQuit()
    {
        SaveIfChanged();
    }

    private void OnApplicationPause(bool paused)
    {
        if (paused)
            SaveIfChanged();
    }

    internal bool SaveIfChanged()
    {
        return m_Unsaved && Save();
    }

    // --- Synchronisation with the save web service ---

    public void SaveAndSync()
    {
        Save();
        StartCoroutine(ChoosingSync(true));
    }

    public void SaveAndCheck()
    {
        Save();
        StartCoroutine(QuietSync());
    }

    public void UseServerProfile()
    {
        values = new Dictionary<string, string>(downloadedValues);
        m_Unsaved = true;
        awaitingChoice = false;
    }

    public void KeepLocalProfile()
    {
        awaitingChoice = false;
        WriteFile();
        StartCoroutine(Upload());
    }

    private bool StoredEquals(Dictionary<string, string> pairs, string key, string storedValue)
    {
        string stored;
        return pairs.TryGetValue(Scramble(key), out stored) && string.Equals(stored, storedValue, StringComparison.Ordinal);
    }

    internal IEnumerator ChoosingSync(bool upload)
    {
        yield return StartCoroutine(Download());
        if (!m_LastDownloadSucceeded)
            yield break;
        string remoteSavedAt;
        if (!downloadedValues.TryGetValue(Scramble(SavedAtKey), out remoteSavedAt))
        {
            Save();
        }
        else if (!HasKey(SavedAtKey))
        {
            values = new Dictionary<string, string>(downloadedValues);
            SetString(LastUploadKey, GetString(SavedAtKey));
            Save();
        }
        else if (StoredEquals(values, LastUploadKey, remoteSavedAt))
        {
            Save();
        }
        else
        {
            awaitingChoice = true;
            GameUtil.ShowConfirmPopup(ChoiceTitle, ChoiceText(), gameObject, "UseServerProfile", "KeepLocalProfile");
            while (awaitingChoice)
                yield return null;
            SetString(LastUploadKey, Unscramble(remoteSavedAt));
            Save();
        }
        if (upload)
            yield return StartCoroutine(Upload());
    }

    internal IEnumerator QuietSync()
    {
        yield return StartCoroutine(Download());
        if (!m_LastDownloadSucceeded)
            yield break;
        string remoteSavedAt;
        if (!downloadedValues.TryGetValue(Scramble(SavedAtKey), out remoteSavedAt))
            yield return StartCoroutine(Upload());
        else if (HasKey(SavedAtKey) && StoredEquals(values, LastUploadKey, remoteSavedAt))
            yield return StartCoroutine(Upload());
    }

    private string ChoiceText()
    {
        string stored;
        string device = downloadedValues.TryGetValue(Scramble(DeviceKey), out stored) ? Unscramble(stored) : "";
        string remote = downloadedValues.TryGetValue(Scramble(SavedAtKey), out stored) ? Unscramble(stored) : "";
        return ChoiceDeviceText + device + ChoiceServerTimeText + ShownTime(remote) + ChoiceLocalTimeText +
               ShownTime(GetString(SavedAtKey)) + ChoiceQuestionText;
    }

    // A stored time in the current culture's short date and time.
    private static string ShownTime(string stored)
    {
        DateTime time;
        if (!DateTime.TryParse(stored, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind, out time))
            return UnknownTimeText;
        return time.ToString(ShownDateFormat, CultureInfo.CurrentCulture) + " " + time.ToString(ShownTimeFormat, CultureInfo.CurrentCulture);
    }

    // The request to the endpoint with the account's authorization, or null (logged where it is
    // not just the absence of an account) when none may be made.
    private HTTP.Request NewRequest(string method)
    {
        string name = AccountSession.ReadAccountName();
        string secret = AccountSession.ReadSecret();
        if (name == null || secret == null)
            return null;
        if (string.IsNullOrEmpty(endpointUrl))
        {
            Debug.Log("SaveLocation: no save service is set; nothing is exchanged");
            return null;
        }
        Uri endpoint;
        if (!Uri.TryCreate(endpointUrl, UriKind.Absolute, out endpoint) || endpoint.Scheme != Uri.UriSchemeHttps || endpoint.Host.Length == 0)
        {
            Debug.LogError("SaveLocation: the save service must be an https URL; nothing is exchanged");
            return null;
        }
        var user = new JsonMap();
        user[NameMember] = name;
        user[SecretMember] = secret;
        var authorization = new JsonMap();
        authorization[UserMember] = user;
        var request = new HTTP.Request(method, endpointUrl);
        request.SetCredentialHeader(AuthorizationHeader, authorization.ToString());
        return request;
    }

    internal IEnumerator Upload()
    {
        HTTP.Request request = NewRequest(UploadMethod);
        if (request == null)
            yield break;
        byte[] sent;
        try
        {
            sent = File.ReadAllBytes(filePath);
        }
        catch (Exception e)
        {
            Debug.LogError("SaveLocation: could not read " + filePath + " to upload it: " + e.Message);
            yield break;
        }
        // The save time of what goes out, whatever the store holds when the answer comes.
        int damaged;
        string sentSavedAt;
        Dictionary<string, string> sentPairs = SaveFileText.Parse(SaveFileText.Utf8.GetString(sent), out damaged);
        sentPairs.TryGetValue(Scramble(SavedAtKey), out sentSavedAt);

        var body = new JsonMap();
        body[DataMember] = Convert.ToBase64String(sent);
        request.SetHeader(ContentTypeHeader, JsonContentType);
        request.Text = body.ToString();
        request.Send();
        GameObject popup = GameUtil.ShowNoticeNoButton(WaitTitle, UploadWaitText);
        while (!request.isDone)
            yield return null;
        Destroy(popup);
        if (request.exception != null)
        {
            Debug.LogError("SaveLocation: the upload failed: " + request.exception.Message);
            yield break;
        }
        JsonMap answer = ReadAnswer(request, "upload");
        if (answer == null)
            yield break;
        if (IsSuccess(answer))
        {
            Debug.Log("SaveLocation: progress uploaded");
            if (sentSavedAt != null)
            {
                values[Scramble(LastUploadKey)] = sentSavedAt;
                m_Unsaved = true;
            }
        }
        Debug.Log("SaveLocation: the save service says: " + AnswerMessage(answer));
    }

    internal IEnumerator Download()
    {
        m_LastDownloadSucceeded = false;
        HTTP.Request request = NewRequest(DownloadMethod);
        if (request == null)
            yield break;
        request.Send();
        GameObject popup = GameUtil.ShowNoticeNoButton(WaitTitle, DownloadWaitText);
        while (!request.isDone)
            yield return null;
        Destroy(popup);
        if (request.exception != null)
        {
            GameUtil.ShowNotice(DownloadFailedTitle, DownloadFailedText + request.exception.Message);
            yield break;
        }
        JsonMap answer = ReadAnswer(request, "download");
        if (answer == null)
            yield break;
        if (!IsSuccess(answer))
        {
            Debug.LogError("SaveLocation: the download was refused: " + AnswerMessage(answer));
            yield break;
        }
        JSONValue data = answer.GetValue(DataMember);
        if (data == null || data.kind != JsonValueKind.String || data.text == null)
        {
            Debug.LogError("SaveLocation: the downloaded answer holds no save data");
            yield break;
        }
        byte[] bytes;
        string text;
        try
        {
            bytes = Convert.FromBase64String(data.text);
            text = new UTF8Encoding(false, true).GetString(bytes);
        }
        catch (Exception)
        {
            Debug.LogError("SaveLocation: the downloaded save data is not Base64 of UTF-8 text");
            yield break;
        }
        int damaged;
        string fault;
        Dictionary<string, string> pairs = SaveFileText.Parse(text, out damaged, out fault);
        if (damaged > 0)
            Debug.LogError("SaveLocation: the downloaded save has " + damaged + " damaged entries; they were skipped");
        // An empty answer is a service that holds nothing yet, not damage.
        if (fault != null && text.Length > 0)
            Debug.LogError("SaveLocation: the downloaded save is damaged (" + fault + "); the " + pairs.Count + " entries that could be read were taken");
        downloadedValues = pairs;
        m_LastDownloadSucceeded = true;
        Debug.Log("SaveLocation: progress downloaded");
    }

    // The answer's JSON object, or null (logged) when the status or the body is unusable.
    private static JsonMap ReadAnswer(HTTP.Request request, string exchange)
    {
        HTTP.Response response = request.response;
        if (response == null || response.status < 200 || response.status > 299)
        {
            Debug.LogError("SaveLocation: the " + exchange + " was answered with status " + (response == null ? 0 : response.status));
            return null;
        }
        string text = response.Text ?? "";
        if (text.Length > MaxFileBytes)
        {
            Debug.LogError("SaveLocation: the " + exchange + "'s answer is larger than " + MaxFileBytes + " characters");
            return null;
        }
        JsonMap answer = JsonMap.Parse(text);
        if (answer == null)
            Debug.LogError("SaveLocation: the " + exchange + "'s answer is not a JSON object");
        return answer;
    }

    private static bool IsSuccess(JsonMap answer)
    {
        JSONValue status = answer.GetValue(StatusMember);
        return status != null && status.kind == JsonValueKind.String && status.text == SuccessValue;
    }

    private static string AnswerMessage(JsonMap answer)
    {
        JSONValue message = answer.GetValue(MessageMember);
        return message != null && message.kind == JsonValueKind.String ? message.text : "";
    }
}

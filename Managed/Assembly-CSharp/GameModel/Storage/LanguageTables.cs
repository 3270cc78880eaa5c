using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using VezerEngine;
using Object = VezerEngine.Object;

// Every text the game shows: per language a set of named tables of key to text, read from text
// assets in the resources. Starts on first use (saved choice, else the device's language, else the
// settings' default) and never throws; a language's tables are read once and kept.
public static class LanguageTables
{
    public const string SettingsAssetPath = "Assets/Resources/Languages/LanguageSettings.asset";
    public const string TablesFolder = "Languages/";
    public const string TableNameJoiner = "_";
    public const string LocalizedAssetsFolder = "Localized/";
    public const string LanguagePrefKey = "Language";
    public const string MissingKeyPrefix = "#";
    public const string LanguageChangedMessage = "OnLanguageChanged";
    public const string TableRootElement = "table";
    public const string TableEntryElement = "entry";
    public const string TableKeyAttribute = "key";

    public static LanguageSettings settings;
    public static List<string> availableLanguages = new List<string>();
    public static LanguageCode currentLanguage;
    public static Dictionary<string, Dictionary<string, string>> tables;
    public static Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>> cache;

    // Where the device's language and culture come from; tests replace them.
    internal static Func<SystemLanguage> deviceLanguage = () => Application.systemLanguage;
    internal static Func<CultureInfo> deviceCulture = () => CultureInfo.CurrentCulture;

    static LanguageTables()
    {
        StartUp();
    }

    // Forgets every language and starts again, as at the first use.
    internal static void Restart()
    {
        settings = null;
        availableLanguages = new List<string>();
        currentLanguage = LanguageCode.none;
        tables = null;
        cache = null;
        columns = null;
        StartUp();
    }

    private static void StartUp()
    {
        try
        {
            string settingsName = TablesFolder + Path.GetFileNameWithoutExtension(SettingsAssetPath);
            settings = Resources.Load(settingsName, typeof(LanguageSettings)) as LanguageSettings;
            currentLanguage = LanguageCode.none;
            if (settings == null)
            {
                Debug.LogError("LanguageTables: no LanguageSettings asset at " + settingsName + " in the resources; no language is loaded");
                return;
            }
            FindAvailableLanguages();
            LanguageCode candidate = LanguageSettings.ParseLanguageCode(settings.defaultLanguageName);
            if (settings.useSystemLanguage)
            {
                LanguageCode device = FromSystemLanguage(deviceLanguage());
                CultureInfo culture = deviceCulture();
                if (device == LanguageCode.none && culture != null && culture.TwoLetterISOLanguageName != CultureInfo.InvariantCulture.TwoLetterISOLanguageName)
                    device = LanguageSettings.ParseLanguageCode(culture.TwoLetterISOLanguageName);
                if (availableLanguages.Contains(device.ToString()))
                    candidate = device;
            }
            string saved = PlayerPrefs.GetString(LanguagePrefKey, "");
            if (saved.Length > 0 && availableLanguages.Contains(saved))
                SetLanguageByName(saved);
            else
                SetLanguage(candidate);
        }
        catch (Exception e)
        {
            Debug.LogError("LanguageTables: start-up failed: " + e);
        }
    }

    private static void FindAvailableLanguages()
    {
        availableLanguages = new List<string>();
        if (settings.tableNames == null || settings.tableNames.Length == 0)
        {
            Debug.Log("LanguageTables: the settings name no tables, so no language is available");
            return;
        }
        foreach (LanguageCode code in LanguageSettings.CodesInValueOrder)
            if (code != LanguageCode.none && Resources.Load(TablePath(code, settings.tableNames[0]), typeof(TextAsset)) != null)
                availableLanguages.Add(code.ToString());
        Resources.UnloadUnusedAssets();
    }

    private static string TablePath(LanguageCode code, string table)
    {
        return TablesFolder + code + TableNameJoiner + table;
    }

    public static string GetText(string key, string tableName)
    {
        Dictionary<string, string> table;
        if (tables == null || tableName == null || !tables.TryGetValue(tableName, out table))
        {
            Debug.LogError("LanguageTables: no table " + (tableName ?? "(null)") + " is loaded");
            return "";
        }
        string text;
        if (key != null && table.TryGetValue(key, out text))
            return text;
        return MissingKeyPrefix + key;
    }

    public static string GetTextFromDefault(string key)
    {
        string table = settings != null && settings.tableNames != null && settings.tableNames.Length > 0 ? settings.tableNames[0] : null;
        return GetText(key, table);
    }

    public static LanguageCode GetCurrentLanguage()
    {
        return currentLanguage;
    }

    // Loads the language when it has tables; otherwise logs, keeps the current language (or, with
    // none yet, loads the first available one) and answers false.
    public static bool SetLanguage(LanguageCode code)
    {
        if (availableLanguages.Contains(code.ToString()))
        {
            Load(code);
            return true;
        }
        Debug.LogError("LanguageTables: " + code + " has no tables; the language stays " + currentLanguage);
        if (currentLanguage == LanguageCode.none)
        {
            if (availableLanguages.Count > 0)
            {
                LanguageCode first = (LanguageCode)Enum.Parse(typeof(LanguageCode), availableLanguages[0]);
                Load(first);
                Debug.LogError("LanguageTables: using " + first + " in place of " + code);
            }
            else
            {
                Debug.LogError("LanguageTables: no language has tables, so there is none for " + code);
                Debug.Break();
            }
        }
        return false;
    }

    public static bool SetLanguageByName(string name)
    {
        return SetLanguage(LanguageSettings.ParseLanguageCode(name));
    }

    private static void Load(LanguageCode code)
    {
        PlayerPrefs.SetString(LanguagePrefKey, code.ToString());
        currentLanguage = code;
        if (cache == null)
            cache = new Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>>();
        Dictionary<string, Dictionary<string, string>> cached;
        if (cache.TryGetValue(code, out cached))
            tables = cached;
        else
        {
            tables = ReadTables(code.ToString());
            cache[code] = tables;
        }
        foreach (Object found in Object.FindObjectsOfType(typeof(LocalizedGuiTexture)))
        {
            var texture = found as LocalizedGuiTexture;
            if (texture != null)
                texture.ApplyLanguage();
        }
        Broadcast(LanguageChangedMessage, new object[] { currentLanguage });
    }

    private static Dictionary<string, Dictionary<string, string>> ReadTables(string column)
    {
        var read = new Dictionary<string, Dictionary<string, string>>(StringComparer.Ordinal);
        var parser = new TextParserState();
        foreach (string name in settings.tableNames)
        {
            var table = new Dictionary<string, string>(StringComparer.Ordinal);
            read[name] = table;
            string path = TablesFolder + column + TableNameJoiner + name;
            var asset = Resources.Load(path, typeof(TextAsset)) as TextAsset;
            if (asset == null)
                Debug.LogError("LanguageTables: the table text " + path + " is missing; its texts show as keys");
            else
                FillTable(table, parser, asset.text, path);
        }
        return read;
    }

    // The columns read so far, by name.
    internal static Dictionary<string, Dictionary<string, Dictionary<string, string>>> columns;

    // Reads texts from another column for a moment: a language by its name, or an extra column
    // (quest chats keep a line's base text, speaker and travel target in three), whose tables are
    // named like a language's. Unlike a language change, the choice is neither saved nor announced;
    // switching back to the current language's name restores it. False without settings.
    public static bool SwitchColumn(string name)
    {
        if (string.IsNullOrEmpty(name))
            return false;
        if (cache != null && name == currentLanguage.ToString() && cache.ContainsKey(currentLanguage))
        {
            tables = cache[currentLanguage];
            return true;
        }
        if (columns == null)
            columns = new Dictionary<string, Dictionary<string, Dictionary<string, string>>>(StringComparer.Ordinal);
        Dictionary<string, Dictionary<string, string>> column;
        if (!columns.TryGetValue(name, out column))
        {
            if (settings == null || settings.tableNames == null)
                return false;
            column = ReadTables(name);
            columns[name] = column;
        }
        tables = column;
        return true;
    }

    // The entries of the first root element: key attribute to trimmed, unescaped text; the later
    // of two equal keys wins. A text without them is logged, naming the table.
    internal static void FillTable(Dictionary<string, string> table, TextParserState parser, string text, string tableName)
    {
        try
        {
            DataTable root = parser.Parse(text ?? "");
            var roots = root[TableRootElement] as DataList;
            if (roots == null || roots.Count == 0)
            {
                Debug.LogError("LanguageTables: the table " + tableName + " has no <" + TableRootElement + "> element");
                return;
            }
            var entries = ((DataTable)roots[0])[TableEntryElement] as DataList;
            if (entries == null)
            {
                Debug.LogError("LanguageTables: the table " + tableName + " has no <" + TableEntryElement + "> elements");
                return;
            }
            int keyless = 0;
            foreach (DataTable entry in entries)
            {
                var key = entry[DataTable.AttributePrefix + TableKeyAttribute] as string;
                if (key == null)
                {
                    ++keyless;
                    continue;
                }
                table[key] = TextUtil.Unescape(((string)entry[DataTable.TextKey]).Trim());
            }
            if (keyless > 0)
                Debug.LogError("LanguageTables: the table " + tableName + " has " + keyless + " entries without a " + TableKeyAttribute + " attribute");
        }
        catch (Exception e)
        {
            Debug.LogError("LanguageTables: the table " + tableName + " could not be read: " + e.Message);
        }
    }

    // Sends the message to every root game object and its children, with the one argument given;
    // more than one is logged and the message goes without one.
    public static void Broadcast(string message, object[] arguments)
    {
        if (arguments != null && arguments.Length > 1)
            Debug.LogError("LanguageTables.Broadcast(" + message + "): " + arguments.Length + " arguments given, at most one is sent; sending none");
        foreach (Object found in Object.FindObjectsOfType(typeof(GameObject)))
        {
            var gameObject = found as GameObject;
            if (gameObject == null || gameObject.transform.parent != null)
                continue;
            if (arguments != null && arguments.Length == 1)
                gameObject.BroadcastMessage(message, arguments[0], SendMessageOptions.DontRequireReceiver);
            else
                gameObject.BroadcastMessage(message, SendMessageOptions.DontRequireReceiver);
        }
    }

    public static LanguageCode FromSystemLanguage(SystemLanguage language)
    {
        switch (language)
        {
        case SystemLanguage.Afrikaans: return LanguageCode.af;
        case SystemLanguage.Arabic: return LanguageCode.ar;
        case SystemLanguage.Basque: return LanguageCode.eu;
        case SystemLanguage.Belarusian: return LanguageCode.be;
        case SystemLanguage.Bulgarian: return LanguageCode.bg;
        case SystemLanguage.Catalan: return LanguageCode.ca;
        case SystemLanguage.Chinese: return LanguageCode.zh;
        case SystemLanguage.Czech: return LanguageCode.cs;
        case SystemLanguage.Danish: return LanguageCode.da;
        case SystemLanguage.Dutch: return LanguageCode.nl;
        case SystemLanguage.English: return LanguageCode.en;
        case SystemLanguage.Estonian: return LanguageCode.et;
        case SystemLanguage.Faroese: return LanguageCode.fo;
        case SystemLanguage.Finnish: return LanguageCode.fi;
        case SystemLanguage.French: return LanguageCode.fr;
        case SystemLanguage.German: return LanguageCode.de;
        case SystemLanguage.Greek: return LanguageCode.el;
        case SystemLanguage.Hebrew: return LanguageCode.he;
        case SystemLanguage.Hungarian: return LanguageCode.hu;
        case SystemLanguage.Icelandic: return LanguageCode.@is;
        case SystemLanguage.Indonesian: return LanguageCode.id;
        case SystemLanguage.Italian: return LanguageCode.it;
        case SystemLanguage.Japanese: return LanguageCode.ja;
        case SystemLanguage.Korean: return LanguageCode.ko;
        case SystemLanguage.Latvian: return LanguageCode.lv;
        case SystemLanguage.Lithuanian: return LanguageCode.lt;
        case SystemLanguage.Norwegian: return LanguageCode.no;
        case SystemLanguage.Polish: return LanguageCode.pl;
        case SystemLanguage.Portuguese: return LanguageCode.pt;
        case SystemLanguage.Romanian: return LanguageCode.ro;
        case SystemLanguage.Russian: return LanguageCode.ru;
        case SystemLanguage.SerboCroatian: return LanguageCode.sh;
        case SystemLanguage.Slovak: return LanguageCode.sk;
        case SystemLanguage.Slovenian: return LanguageCode.sl;
        case SystemLanguage.Spanish: return LanguageCode.es;
        case SystemLanguage.Swedish: return LanguageCode.sv;
        case SystemLanguage.Thai: return LanguageCode.th;
        case SystemLanguage.Turkish: return LanguageCode.tr;
        case SystemLanguage.Ukrainian: return LanguageCode.uk;
        case SystemLanguage.Vietnamese: return LanguageCode.vi;
        default: return LanguageCode.none;
        }
    }
}

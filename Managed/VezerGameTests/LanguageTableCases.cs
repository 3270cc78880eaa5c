using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerGameTests
{
    // Hears the language tables' broadcast.
    public class LanguageListener : MonoBehaviour
    {
        public static readonly List<string> heard = new List<string>();

        void OnLanguageChanged(LanguageCode code)
        {
            heard.Add(name + ":" + code);
        }
    }

    // The resources of the Game tests' fixture: tables for de, en (Main and Items) and fr (a broken
    // Main, no Items), and the settings asset.
    public static class LanguageTableCases
    {
        private static readonly string[] bothTables = { "Main", "Items" };

        // Starts the tables again from these settings, device and saved choice (null: none saved).
        private static void Start(string[] tableNames, string defaultName, bool useSystem, SystemLanguage device, string culture, string saved)
        {
            LanguageTables.GetCurrentLanguage();  // runs the first start-up before the settings change
            var settings = (LanguageSettings)Resources.Load("Languages/LanguageSettings", typeof(LanguageSettings));
            settings.tableNames = tableNames;
            settings.defaultLanguageName = defaultName;
            settings.useSystemLanguage = useSystem;
            LanguageTables.deviceLanguage = () => device;
            LanguageTables.deviceCulture = () => culture == null ? CultureInfo.InvariantCulture : new CultureInfo(culture);
            if (saved == null)
                PlayerPrefs.DeleteKey(LanguageTables.LanguagePrefKey);
            else
                PlayerPrefs.SetString(LanguageTables.LanguagePrefKey, saved);
            LanguageTables.Restart();
        }

        private struct Choice
        {
            public string name;
            public string defaultName;
            public bool useSystem;
            public SystemLanguage device;
            public string culture;
            public string saved;
            public LanguageCode expected;
            public string error;  // a fragment of the one error logged, or null for none

            public Choice(string name, string defaultName, bool useSystem, SystemLanguage device, string culture, string saved, LanguageCode expected, string error)
            {
                this.name = name;
                this.defaultName = defaultName;
                this.useSystem = useSystem;
                this.device = device;
                this.culture = culture;
                this.saved = saved;
                this.expected = expected;
                this.error = error;
            }
        }

        // French's Main table is broken and it has no Items table; English's Main has an entry
        // without a key.
        private static int LoadErrors(LanguageCode code)
        {
            return code == LanguageCode.fr ? 2 : code == LanguageCode.en ? 1 : 0;
        }

        public static string Choose()
        {
            LanguageTables.GetCurrentLanguage();
            var m = new Mismatches();
            Choice[] choices =
            {
                new Choice("the device's language", "en", true, SystemLanguage.German, null, null, LanguageCode.de, null),
                new Choice("the saved choice over the device", "en", true, SystemLanguage.English, null, "de", LanguageCode.de, null),
                new Choice("a saved choice without tables", "fr", false, SystemLanguage.German, null, "ja", LanguageCode.fr, null),
                new Choice("a device language without tables", "de", true, SystemLanguage.Japanese, null, null, LanguageCode.de, null),
                new Choice("no device language: the culture", "en", true, SystemLanguage.Unknown, "de-DE", null, LanguageCode.de, null),
                new Choice("no device language, invariant culture", "de", true, SystemLanguage.Unknown, null, null, LanguageCode.de, null),
                new Choice("a culture that is no member", "de", true, SystemLanguage.Unknown, "ga-IE", null, LanguageCode.en, "no language is named \"ga\""),
                new Choice("a culture without tables", "en", true, SystemLanguage.Unknown, "ja-JP", null, LanguageCode.en, null),
                new Choice("the system language off", "de", false, SystemLanguage.French, null, null, LanguageCode.de, null),
                new Choice("a default that is no member", "xx", false, SystemLanguage.German, null, null, LanguageCode.en, "no language is named \"xx\""),
                new Choice("a default in capitals", "DE", false, SystemLanguage.Unknown, null, null, LanguageCode.de, null),
                new Choice("a default without tables", "ja", false, SystemLanguage.Unknown, null, null, LanguageCode.de, "using de in place of ja"),
            };
            foreach (Choice c in choices)
            {
                using (var log = new LogCapture())
                {
                    Start(bothTables, c.defaultName, c.useSystem, c.device, c.culture, c.saved);
                    m.Expect(c.name, c.expected, LanguageTables.GetCurrentLanguage());
                    m.Expect(c.name + ": saved", c.expected.ToString(), PlayerPrefs.GetString(LanguageTables.LanguagePrefKey, ""));
                    int errors = log.Count("error", "") - LoadErrors(c.expected);
                    if (c.error == null)
                        m.Expect(c.name + ": errors", 0, errors);
                    else
                        m.ExpectTrue(c.name + ": error " + c.error + " in " + log.Joined, log.Count("error", c.error) == 1);
                }
            }
            using (var log = new LogCapture())
            {
                Start(bothTables, "en", true, SystemLanguage.German, null, null);
                m.Expect("available languages", "de en fr", string.Join(" ", LanguageTables.availableLanguages.ToArray()));
                Start(bothTables, "ja", false, SystemLanguage.Unknown, null, null);
                m.Expect("the fallback logs the request and the language used", 2, log.Count("error", "ja"));
                log.Clear();
                Start(new string[0], "en", true, SystemLanguage.English, null, null);
                m.Expect("no tables named: none available", 0, LanguageTables.availableLanguages.Count);
                m.Expect("no tables named: no language", LanguageCode.none, LanguageTables.currentLanguage);
                m.Expect("no tables named: a plain message", 1, log.Count("log", "the settings name no tables"));
                m.Expect("no tables named: no language exists", 1, log.Count("error", "no language has tables"));
                m.Expect("no tables named: GetText logs", "", LanguageTables.GetTextFromDefault("greeting"));
            }
            return m.ToString();
        }

        public static string Texts()
        {
            LanguageTables.GetCurrentLanguage();
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                Start(bothTables, "en", false, SystemLanguage.Unknown, null, null);
                m.Expect("trimmed", "Hello, traveller!", LanguageTables.GetText("greeting", "Main"));
                m.Expect("from the default table", "Hello, traveller!", LanguageTables.GetTextFromDefault("greeting"));
                m.Expect("entities decoded once", "Say \"hi\" &amp; go <now>", LanguageTables.GetText("quote", "Main"));
                m.Expect("the later of two keys", "second", LanguageTables.GetText("dup", "Main"));
                m.Expect("character data", "<b>bold</b>", LanguageTables.GetText("markup", "Main"));
                m.Expect("another table", "Sword", LanguageTables.GetText("sword", "Items"));
                m.Expect("only entries", "#note", LanguageTables.GetText("note", "Main"));
                m.Expect("only the first root", "#second", LanguageTables.GetText("second", "Main"));
                m.Expect("a missing key", "#nothing", LanguageTables.GetText("nothing", "Main"));
                m.Expect("a null key", "#", LanguageTables.GetText(null, "Main"));
                m.Expect("an entry without a key is logged", 1, log.Count("error", "the table Languages/en_Main has 1 entries without a key"));
                m.Expect("nothing else is logged", 1, log.lines.Count);
                log.Clear();
                m.Expect("a table that is not loaded", "", LanguageTables.GetText("greeting", "Quests"));
                m.Expect("logs its name", "error: LanguageTables: no table Quests is loaded", log.Joined);
                log.Clear();

                m.ExpectTrue("German", LanguageTables.SetLanguage(LanguageCode.de));
                m.Expect("German text", "Hallo, Reisender!", LanguageTables.GetText("greeting", "Main"));
                m.Expect("German saved", "de", PlayerPrefs.GetString(LanguageTables.LanguagePrefKey, ""));
                m.ExpectTrue("by name in capitals", LanguageTables.SetLanguageByName("EN"));
                m.Expect("English again", LanguageCode.en, LanguageTables.currentLanguage);
                m.Expect("switches log nothing", "", log.Joined);

                m.ExpectTrue("French loads", LanguageTables.SetLanguage(LanguageCode.fr));
                m.Expect("a broken table is logged by name", 1, log.Count("error", "the table Languages/fr_Main has no <table> element"));
                m.Expect("a missing table is logged by name", 1, log.Count("error", "the table text Languages/fr_Items is missing"));
                m.Expect("their texts show as keys", "#greeting", LanguageTables.GetText("greeting", "Main"));
                log.Clear();
                m.ExpectTrue("Japanese is refused", !LanguageTables.SetLanguage(LanguageCode.ja));
                m.Expect("French stays", LanguageCode.fr, LanguageTables.currentLanguage);
                m.Expect("the refusal names both", 1, log.Count("error", "ja has no tables; the language stays fr"));
                m.Expect("one line", 1, log.lines.Count);
            }
            return m.ToString();
        }

        public static string Casing()
        {
            var m = new Mismatches();
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("tr-TR");
                using (var log = new LogCapture())
                {
                    m.Expect("IT under Turkish rules", LanguageCode.it, LanguageSettings.ParseLanguageCode("IT"));
                    m.Expect("IS under Turkish rules", LanguageCode.@is, LanguageSettings.ParseLanguageCode("IS"));
                    m.Expect("ID", LanguageCode.id, LanguageSettings.ParseLanguageCode("Id"));
                    m.Expect("no log", "", log.Joined);
                    m.Expect("none is not a language", LanguageCode.en, LanguageSettings.ParseLanguageCode("none"));
                    m.Expect("null", LanguageCode.en, LanguageSettings.ParseLanguageCode(null));
                    m.Expect("both logged", 2, log.Count("error", "no language is named"));
                }
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = culture;
            }
            var systems = new Dictionary<SystemLanguage, LanguageCode>
            {
                { SystemLanguage.Afrikaans, (LanguageCode)3 }, { SystemLanguage.Basque, (LanguageCode)9 },
                { SystemLanguage.Chinese, (LanguageCode)141 }, { SystemLanguage.Dutch, (LanguageCode)85 },
                { SystemLanguage.English, (LanguageCode)25 }, { SystemLanguage.Icelandic, (LanguageCode)52 },
                { SystemLanguage.Latvian, (LanguageCode)68 }, { SystemLanguage.SerboCroatian, (LanguageCode)103 },
                { SystemLanguage.Spanish, (LanguageCode)27 }, { SystemLanguage.Vietnamese, (LanguageCode)134 },
                { SystemLanguage.Unknown, (LanguageCode)0 }, { (SystemLanguage)41, (LanguageCode)0 }, { (SystemLanguage)(-1), (LanguageCode)0 },
            };
            foreach (var pair in systems)
                m.Expect("system language " + (int)pair.Key, pair.Value, LanguageTables.FromSystemLanguage(pair.Key));
            var codes = new HashSet<int>();
            for (int system = 0; system < 40; ++system)
            {
                LanguageCode code = LanguageTables.FromSystemLanguage((SystemLanguage)system);
                m.ExpectTrue("system language " + system + " has a code", code != LanguageCode.none && codes.Add((int)code));
                m.ExpectTrue("the name of " + code + " is two letters", code.ToString().Length == 2);
            }
            m.Expect("names", "eu lv is", LanguageCode.eu + " " + (LanguageCode)68 + " " + (LanguageCode)52);
            return m.ToString();
        }

        // Root, a child of it and an inactive root, each with a listener.
        // The objects the tables make, destroyed after each test: a listener or a picker left
        // behind would hear or answer a later table's loads.
        private static readonly List<GameObject> s_Made = new List<GameObject>();

        private static GameObject Made(string name)
        {
            var made = new GameObject(name);
            s_Made.Add(made);
            return made;
        }

        // The language tables' state before the test, put back after it: the tables restart with
        // their own settings and languages, which a later screen's start-up would load in place of
        // the tables it was given.
        private static LanguageSettings s_SavedSettings;
        private static List<string> s_SavedAvailable;
        private static LanguageCode s_SavedLanguage;
        private static Dictionary<string, Dictionary<string, string>> s_SavedTables;
        private static Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>> s_SavedCache;
        private static Dictionary<string, Dictionary<string, Dictionary<string, string>>> s_SavedColumns;
        private static Func<SystemLanguage> s_SavedDeviceLanguage;
        private static Func<CultureInfo> s_SavedDeviceCulture;
        private static string s_SavedPreference;
        private static bool s_Saved;

        public static string Save()
        {
            s_SavedSettings = LanguageTables.settings;
            s_SavedAvailable = new List<string>(LanguageTables.availableLanguages);
            s_SavedLanguage = LanguageTables.currentLanguage;
            s_SavedTables = LanguageTables.tables;
            s_SavedCache = LanguageTables.cache;
            s_SavedColumns = LanguageTables.columns;
            s_SavedDeviceLanguage = LanguageTables.deviceLanguage;
            s_SavedDeviceCulture = LanguageTables.deviceCulture;
            s_SavedPreference = PlayerPrefs.HasKey(LanguageTables.LanguagePrefKey) ? PlayerPrefs.GetString(LanguageTables.LanguagePrefKey) : null;
            s_Saved = true;
            return "";
        }

        public static string CleanUp()
        {
            foreach (GameObject made in s_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Made.Clear();
            if (!s_Saved)
                return "";
            s_Saved = false;
            LanguageTables.settings = s_SavedSettings;
            LanguageTables.availableLanguages = s_SavedAvailable ?? new List<string>();
            LanguageTables.currentLanguage = s_SavedLanguage;
            LanguageTables.tables = s_SavedTables;
            LanguageTables.cache = s_SavedCache;
            LanguageTables.columns = s_SavedColumns;
            LanguageTables.deviceLanguage = s_SavedDeviceLanguage ?? LanguageTables.deviceLanguage;
            LanguageTables.deviceCulture = s_SavedDeviceCulture ?? LanguageTables.deviceCulture;
            if (s_SavedPreference == null)
                PlayerPrefs.DeleteKey(LanguageTables.LanguagePrefKey);
            else
                PlayerPrefs.SetString(LanguageTables.LanguagePrefKey, s_SavedPreference);
            return "";
        }

        public static string BroadcastArrange()
        {
            LanguageListener.heard.Clear();
            var root = Made("Root");
            root.AddComponent<LanguageListener>();
            var child = Made("Child");
            child.AddComponent<LanguageListener>();
            child.transform.parent = root.transform;
            var inactive = Made("Inactive");
            inactive.AddComponent<LanguageListener>();
            inactive.SetActive(false);
            return "";
        }

        public static string Broadcast()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                Start(bothTables, "en", false, SystemLanguage.Unknown, null, null);
                log.Clear();
                m.Expect("the start-up's load is heard", "Root:en Child:en", string.Join(" ", LanguageListener.heard.ToArray()));
                LanguageListener.heard.Clear();
                Dictionary<string, Dictionary<string, string>> english = LanguageTables.tables;
                LanguageTables.SetLanguage(LanguageCode.de);
                LanguageTables.SetLanguage(LanguageCode.en);
                m.ExpectTrue("English comes from the cache", LanguageTables.tables == english);
                m.Expect("cached languages", 2, LanguageTables.cache.Count);
                PlayerPrefs.SetString(LanguageTables.LanguagePrefKey, "xx");
                LanguageTables.SetLanguage(LanguageCode.en);
                m.ExpectTrue("the same language reloads nothing", LanguageTables.tables == english);
                m.Expect("but saves", "en", PlayerPrefs.GetString(LanguageTables.LanguagePrefKey, ""));
                m.Expect("and broadcasts", "Root:de Child:de Root:en Child:en Root:en Child:en", string.Join(" ", LanguageListener.heard.ToArray()));
                m.Expect("nothing logged", "", log.Joined);
                LanguageListener.heard.Clear();
                LanguageTables.Broadcast("OnLanguageChanged", new object[] { LanguageCode.fr, 2 });
                m.Expect("two arguments are logged", 1, log.Count("error", "2 arguments given"));
                m.Expect("and the message goes without one", 0, LanguageListener.heard.Count);
                m.Expect("which the listeners cannot take", 2, log.Count("error", "with no parameters but the function requires 1"));
                LanguageTables.Broadcast("OnLanguageChanged", new object[] { LanguageCode.fr });
                LanguageTables.Broadcast("NobodyHasThis", null);
                m.Expect("one argument", "Root:fr Child:fr", string.Join(" ", LanguageListener.heard.ToArray()));
                m.Expect("no receiver required", 3, log.lines.Count);
            }
            return m.ToString();
        }

        public static string Textures()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                Start(bothTables, "en", false, SystemLanguage.Unknown, null, null);
                var holder = Made("Holder");
                var texture = holder.AddComponent<LocalizedGuiTexture>();
                texture.ApplyLanguage();
                m.Expect("no target", 1, log.Count("error", "LocalizedGuiTexture on Holder: no target"));
                texture.target = holder.transform;
                texture.ApplyLanguage();
                m.Expect("a target of another type", 1, log.Count("error", "a Transform has no texture to localise"));
                log.Clear();
                LanguageTables.SetLanguage(LanguageCode.de);
                m.Expect("a load re-applies", 1, log.Count("error", "a Transform has no texture to localise"));
                m.Expect("nothing without a texture", null, LocalizedGuiTexture.LocalizedTexture(null));
                Object.Destroy(holder);
            }
            return m.ToString();
        }

        public static string Picker()
        {
            var m = new Mismatches();
            var table = (UILocalizationTable)Object.FindObjectOfType(typeof(UILocalizationTable));
            var picker = (UIDropDownList)Object.FindObjectOfType(typeof(UIDropDownList));
            m.Expect("filled", "English Deutsch", string.Join(" ", picker.options.ToArray()));
            m.Expect("the first file's name", "English", picker.GetSelection());
            m.Expect("and label", "English", picker.valueLabel.GetText());
            m.ExpectTrue("the picker receives", picker.choiceReceiver == picker.gameObject);
            m.Expect("its handler", "OnLanguageSelected", picker.choiceMessage);
            m.Expect("the initial selection set the language", "English", table.GetLanguage());
            m.Expect("and loaded its file", "English texts of the toolkit", table.Get("title"));
            picker.SetSelection("Deutsch");
            m.Expect("a selection switches", "Deutsch", table.GetLanguage());
            m.Expect("and loads the file", "Deutsche Texte des Baukastens", table.Get("title"));
            m.Expect("saved by the toolkit", "Deutsch", PlayerPrefs.GetString(UIToolkitTexts.LanguagePreferenceKey, ""));
            m.Expect("not by the language tables", "en", PlayerPrefs.GetString(LanguageTables.LanguagePrefKey, ""));
            return m.ToString();
        }

        public static string PickerArrange()
        {
            PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
            PlayerPrefs.SetString(LanguageTables.LanguagePrefKey, "en");
            var holder = Made("Localization");
            holder.AddComponent<UILocalizationTable>();
            UILocalizationTable table = UILocalizationTable.GetInstance();
            table.languages = new[] {
                (TextAsset)Resources.Load("UI/English"), null, (TextAsset)Resources.Load("UI/Deutsch") };
            var pickerObject = Made("Picker");
            pickerObject.AddComponent<UIDropDownList>().valueLabel = Made("Value").AddComponent<UILabel>();
            pickerObject.AddComponent<LanguagePicker>();
            return table.languages[0] != null ? "" : "no UI language files";
        }

        public static string WithoutSettings()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                LanguageTables.GetCurrentLanguage();
                log.Clear();
                LanguageTables.Restart();
                m.Expect("logged", 1, log.Count("error", "no LanguageSettings asset at Languages/LanguageSettings"));
                m.Expect("no language", LanguageCode.none, LanguageTables.GetCurrentLanguage());
                m.Expect("texts are empty", "", LanguageTables.GetTextFromDefault("greeting"));
                m.Expect("and logged", 1, log.Count("error", "no table (null) is loaded"));
            }
            return m.ToString();
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A language button of the options panel in the tables: its tap asks for its code text.
    public class LanguageFlagButton : MonoBehaviour
    {
        public SettingsScreen screen;
        public string code;

        private void OnPointerClick()
        {
            screen.RequestLanguage(code);
        }
    }

    // The options panel by touch: the volume sliders and the chat line closing it shows, the
    // language buttons (a language without tables keeps the current one), and signing out, which
    // forgets the account's name, its session token and the other account keys.
    public static class SettingsScreenTables
    {
        private const float SliderWidth = 200f;
        private static readonly Vector2 s_ButtonSize = new Vector2(50f, 30f);
        private static readonly string[] s_Codes = { "en", "fr", "es", "it", "de" };

        private sealed class Panel
        {
            public SettingsScreen screen;
            public GameObject close;
            public GameObject account;
            public Dictionary<string, GameObject> flags = new Dictionary<string, GameObject>();
        }

        private static UIProgressSlider NewSlider(string name, GameObject parent, float y, string message)
        {
            GameObject go = ScreenFixture.Node(name, parent, new Vector3(0f, y, 0f));
            ScreenFixture.Collider(go, new Vector2(SliderWidth, 24f));
            UIProgressSlider slider = go.AddComponent<UIProgressSlider>();
            slider.valueReceiver = parent;
            slider.valueMessage = message;
            return slider;
        }

        private static Panel NewPanel()
        {
            var p = new Panel();
            // The sliders find their bars on waking, so they are made while the panel is active.
            GameObject panel = ScreenFixture.Node("Settings", null, Vector3.zero);
            UIProgressSlider music = NewSlider("Music", panel, 150f, "OnMusicSlider");
            UIProgressSlider sound = NewSlider("Sound", panel, 100f, "OnSoundSlider");
            panel.SetActive(false);
            p.screen = panel.AddComponent<SettingsScreen>();
            p.screen.musicSlider = music;
            p.screen.soundSlider = sound;
            p.screen.inGameOnlyObject = ScreenFixture.Node("InGameOnly", panel, Vector3.zero);
            ScreenFixture.Node("Part", p.screen.inGameOnlyObject, Vector3.zero);
            Transform[] flags = new Transform[s_Codes.Length];
            for (int i = 0; i < s_Codes.Length; ++i)
            {
                GameObject flag = ScreenFixture.Sprite("Flag " + s_Codes[i], panel, ScreenFixture.AtlasSprite, new Vector3(-120f + 60f * i, 30f, 0f), s_ButtonSize).gameObject;
                ScreenFixture.Collider(flag, s_ButtonSize);
                LanguageFlagButton button = flag.AddComponent<LanguageFlagButton>();
                button.screen = p.screen;
                button.code = s_Codes[i];
                p.flags[s_Codes[i]] = flag;
                flags[i] = flag.transform;
            }
            p.screen.languageFlagDefault = flags[0];
            p.screen.languageFlag16 = flags[1];
            p.screen.languageFlag27 = flags[2];
            p.screen.languageFlag53 = flags[3];
            p.screen.languageFlag22 = flags[4];
            p.screen.languageMarker = ScreenFixture.Node("Marker", panel, new Vector3(0f, -200f, 0f)).transform;
            p.account = ScreenFixture.Button("Account", panel, new Vector3(-60f, -40f, 0f), new Vector2(100f, 30f), panel, "AccountAction");
            p.screen.accountLabel = p.account.transform.Find("Label").GetComponent<UILabel>();
            p.screen.hiddenObjectA = ScreenFixture.Node("HiddenA", panel, Vector3.zero);
            p.screen.hiddenObjectB = ScreenFixture.Node("HiddenB", panel, Vector3.zero);
            ScreenFixture.Node("Inner", p.screen.hiddenObjectB, Vector3.zero);
            p.close = ScreenFixture.Button("Close", panel, new Vector3(60f, -40f, 0f), new Vector2(100f, 30f), panel, "Close");
            return p;
        }

        private static string Volumes()
        {
            SoundPlayer player = SoundPlayer.instance;
            return player.musicVolume.ToString("0.00") + " " + player.soundVolume.ToString("0.00");
        }

        // One row: the volumes at opening, the finger's moves along the music and sound sliders
        // from their centres (pixels; 0 for no touch), the volumes then, and the chat line shown
        // on closing.
        private struct VolumeRow
        {
            public float music, sound, musicMove, soundMove;
            public string volumes, line;

            public VolumeRow(float music, float sound, float musicMove, float soundMove, string volumes, string line)
            {
                this.music = music;
                this.sound = sound;
                this.musicMove = musicMove;
                this.soundMove = soundMove;
                this.volumes = volumes;
                this.line = line;
            }
        }

        private static readonly VolumeRow[] s_VolumeRows =
        {
            new VolumeRow(0.5f, 0.5f, 0f, 0f, "0.50 0.50", ""),
            new VolumeRow(0.5f, 0.5f, 50f, -50f, "0.75 0.25", "line 53"),
            new VolumeRow(0.5f, 0.5f, -50f, 50f, "0.25 0.75", "line 54"),
            new VolumeRow(0.5f, 0.2f, -150f, 50f, "0.00 0.75", "line 55"),
            new VolumeRow(0.5f, 0.5f, 0f, 50f, "0.50 0.75", "line 56"),
            new VolumeRow(0.5f, 0.5f, 0f, -50f, "0.50 0.25", "line 57"),
            new VolumeRow(1f, 0.5f, 0f, -150f, "1.00 0.00", "line 58"),
        };

        public static IEnumerator VolumesAndTheirLines()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            foreach (VolumeRow row in s_VolumeRows)
            {
                string name = "music " + row.music + " moved " + row.musicMove + ", sound " + row.sound + " moved " + row.soundMove + ": ";
                SoundPlayer.instance.musicVolume = row.music;
                SoundPlayer.instance.soundVolume = row.sound;
                NeighbourFakes.ClearChat();
                p.screen.gameObject.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(2);
                m.Expect(name + "the sliders show the volumes", row.music.ToString("0.00") + " " + row.sound.ToString("0.00"),
                         p.screen.musicSlider.GetValue().ToString("0.00") + " " + p.screen.soundSlider.GetValue().ToString("0.00"));
                if (row.musicMove != 0f)
                    yield return ScreenFixture.Drag(p.screen.musicSlider.gameObject, new Vector2(row.musicMove, 0f), 2);
                if (row.soundMove != 0f)
                    yield return ScreenFixture.Drag(p.screen.soundSlider.gameObject, new Vector2(row.soundMove, 0f), 2);
                yield return ScreenFixture.Frames(2);
                m.Expect(name + "the volumes", row.volumes, Volumes());
                m.Expect(name + "kept in the preferences", row.volumes,
                         PlayerPrefs.GetFloat(SoundPlayer.MusicVolumeKey, row.music).ToString("0.00") + " " +
                             PlayerPrefs.GetFloat(SoundPlayer.SoundVolumeKey, row.sound).ToString("0.00"));
                yield return ScreenFixture.Tap(p.close);
                yield return ScreenFixture.Frames(2);
                m.Expect(name + "the line on closing", row.line, NeighbourFakes.ChatJoined());
                m.ExpectTrue(name + "closed", !p.screen.gameObject.activeSelf);
            }
            PlayerPrefs.DeleteKey(SoundPlayer.MusicVolumeKey);
            PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
        }

        // Opening shows the part outside the guide only without it, hides the two objects, and
        // places the marker on the current language's button.
        public static IEnumerator OpeningByGuideAndLanguage()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            LanguageCode saved = LanguageTables.currentLanguage;
            try
            {
                foreach (bool guide in new[] { false, true })
                {
                    ScreenFixture.world.hub.guideFlag = guide;
                    p.screen.hiddenObjectA.SetActive(true);
                    p.screen.hiddenObjectB.SetActiveRecursively(true);
                    p.screen.gameObject.SetActiveRecursively(true);
                    yield return ScreenFixture.Frames(1);
                    m.Expect("guide " + guide + ": the in-game part", (!guide).ToString(),
                             p.screen.inGameOnlyObject.activeSelf.ToString());
                    m.Expect("guide " + guide + ": its child too", (!guide).ToString(),
                             p.screen.inGameOnlyObject.transform.Find("Part").gameObject.activeSelf.ToString());
                    m.Expect("guide " + guide + ": both hidden", "False False False",
                             p.screen.hiddenObjectA.activeSelf + " " + p.screen.hiddenObjectB.activeSelf + " " +
                                 p.screen.hiddenObjectB.transform.Find("Inner").gameObject.activeSelf);
                    yield return ScreenFixture.Tap(p.close);
                    yield return ScreenFixture.Frames(1);
                }
                ScreenFixture.world.hub.guideFlag = false;
                string[][] markers =
                {
                    new[] { "de", "de" }, new[] { "fr", "fr" }, new[] { "es", "es" }, new[] { "it", "it" }, new[] { "en", "en" }, new[] { "ja", "en" },
                };
                foreach (string[] row in markers)
                {
                    LanguageTables.currentLanguage = LanguageSettings.ParseLanguageCode(row[0]);
                    p.screen.gameObject.SetActiveRecursively(true);
                    yield return ScreenFixture.Frames(1);
                    m.Expect("current " + row[0] + ": the choice", row[1], p.screen.languageChoice);
                    m.Expect("current " + row[0] + ": the marker on its button", p.flags[row[1]].transform.position.ToString(),
                             p.screen.languageMarker.position.ToString());
                    p.screen.gameObject.SetActiveRecursively(false);
                }
            }
            finally
            {
                LanguageTables.currentLanguage = saved;
            }
        }

        // A language button asks to confirm unless its language is the choice already; confirming
        // applies the language (one without tables keeps the current one), stores the choice and
        // loads the first level.
        public static IEnumerator LanguagesConfirmedAndApplied()
        {
            Mismatches m = ScreenFixture.m;
            List<string> available = LanguageTables.availableLanguages;
            Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>> cache = LanguageTables.cache;
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageCode saved = LanguageTables.currentLanguage;
            var log = new LogCapture();
            try
            {
                var english = new Dictionary<string, Dictionary<string, string>>
                {
                    { ScreenTexts.ScreenTable, ScreenFixture.TextTable(ScreenTexts.LanguageTitleKey, "Language",
                                                                        ScreenTexts.LanguageQuestionKey, "Switch to {language}?",
                                                                        ScreenTexts.LanguageNameKeyPrefix + "de", "Deutsch") },
                };
                var german = new Dictionary<string, Dictionary<string, string>>
                {
                    { ScreenTexts.ScreenTable, ScreenFixture.TextTable(ScreenTexts.LanguageTitleKey, "Sprache",
                                                                        ScreenTexts.LanguageQuestionKey, "{language} w\u00e4hlen?") },
                };
                LanguageTables.availableLanguages = new List<string> { "en", "de" };
                LanguageTables.cache = new Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>>
                {
                    { LanguageCode.en, english }, { LanguageCode.de, german },
                };
                LanguageTables.SetLanguage(LanguageCode.en);
                ScreenFixture.world.store.SetString(GameSaverKeys.LanguageKey, "en");
                Panel p = NewPanel();
                p.screen.gameObject.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(2);
                m.Expect("the stored choice", "en", p.screen.languageChoice);

                yield return ScreenFixture.Tap(p.flags["en"]);
                yield return ScreenFixture.Frames(1);
                m.Expect("the chosen language asks nothing", "", NeighbourFakes.PopupsJoined());

                // Each row: the button, the popup it opens, the language after confirming.
                string[][] rows =
                {
                    new[] { "de", "Confirm Language: Switch to [FFD040]Deutsch[-]?", "de" },
                    new[] { "fr", "Confirm Sprache: [FFD040]fr[-] w\u00e4hlen?", "de" },
                    new[] { "en", "Confirm Sprache: [FFD040]en[-] w\u00e4hlen?", "en" },
                    new[] { "es", "Confirm Language: Switch to [FFD040]es[-]?", "en" },
                    new[] { "it", "Confirm Language: Switch to [FFD040]it[-]?", "en" },
                };
                foreach (string[] row in rows)
                {
                    NeighbourFakes.ClosePopups();
                    log.Clear();
                    yield return ScreenFixture.Tap(p.flags[row[0]]);
                    yield return ScreenFixture.Frames(1);
                    m.Expect(row[0] + ": the question", row[1], NeighbourFakes.PopupsJoined());
                    m.Expect(row[0] + ": chosen", row[0], p.screen.languageChoice);
                    m.ExpectTrue(row[0] + ": confirmed", NeighbourFakes.Choose(true));
                    m.Expect(row[0] + ": the language", row[2], LanguageTables.GetCurrentLanguage().ToString());
                    m.Expect(row[0] + ": the choice stored", row[0], ScreenFixture.world.store.GetString(GameSaverKeys.LanguageKey));
                    m.Expect(row[0] + ": the first level loads", 1, log.Count("log", LevelLoader.LoadingLog + "0"));
                    yield return ScreenFixture.Tap(p.flags[row[0]]);
                    yield return ScreenFixture.Frames(1);
                    m.Expect(row[0] + ": asked again, nothing", 0, NeighbourFakes.OpenPopups().Count);
                }

                // Unknown stored texts apply the default language (Start, before any opening has
                // made a choice, reads the stored text).
                ScreenFixture.world.store.SetString(GameSaverKeys.LanguageKey, "xx");
                LanguageTables.SetLanguage(LanguageCode.de);
                p.screen.languageChoice = "";
                p.screen.Start();
                p.screen.ApplyLanguage();
                m.Expect("an unknown stored text applies the default", "en", LanguageTables.GetCurrentLanguage().ToString());
                m.Expect("and is stored as it was", "xx", ScreenFixture.world.store.GetString(GameSaverKeys.LanguageKey));
            }
            finally
            {
                log.Dispose();
                LanguageTables.availableLanguages = available;
                LanguageTables.cache = cache;
                LanguageTables.tables = tables;
                LanguageTables.currentLanguage = saved;
            }
        }

        // The first opening chooses the current language (OnEnable runs before Start); Start leaves
        // that choice, whatever the store holds, so the first tap on the language shown as chosen
        // asks nothing. A stored text fills the choice only where no opening made one.
        public static IEnumerator FirstTapOnTheCurrentLanguage()
        {
            Mismatches m = ScreenFixture.m;
            LanguageCode saved = LanguageTables.currentLanguage;
            try
            {
                LanguageTables.currentLanguage = LanguageCode.en;
                foreach (string stored in new[] { "", "en", "de", "xx" })
                {
                    NeighbourFakes.ClosePopups();
                    ScreenFixture.world.store.SetString(GameSaverKeys.LanguageKey, stored);
                    Panel p = NewPanel();
                    p.screen.gameObject.SetActiveRecursively(true);
                    yield return ScreenFixture.Frames(2);
                    m.Expect("stored '" + stored + "': the choice after the first opening", "en", p.screen.languageChoice);
                    yield return ScreenFixture.Tap(p.flags["en"]);
                    yield return ScreenFixture.Frames(1);
                    m.Expect("stored '" + stored + "': the first tap on English asks nothing", "", NeighbourFakes.PopupsJoined());
                    Object.Destroy(p.screen.gameObject);
                    yield return ScreenFixture.Frames(1);
                }
                ScreenFixture.world.store.SetString(GameSaverKeys.LanguageKey, "de");
                Panel unopened = NewPanel();
                unopened.screen.Start();
                m.Expect("never opened: Start takes the stored text", "de", unopened.screen.languageChoice);
                Object.Destroy(unopened.screen.gameObject);
            }
            finally
            {
                LanguageTables.currentLanguage = saved;
            }
        }

        // With an account, the button signs out: the name, the session token, the old digest and
        // the no-account mark go. Without one it forgets the mark, returns to the main menu and
        // loads the account form's level.
        public static IEnumerator SignOutAndAccountForm()
        {
            Mismatches m = ScreenFixture.m;
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { ScreenTexts.ScreenTable, ScreenFixture.TextTable(ScreenTexts.SignOutTitleKey, "Account", ScreenTexts.SignedOutTextKey, "Signed out",
                                                                    ScreenTexts.SignedOutCaptionKey, "Sign in") },
            };
            var log = new LogCapture();
            try
            {
                Panel p = NewPanel();
                p.screen.accountLabel.SetText("Sign out");
                AccountSession.Begin("ada", "token-1234");
                PlayerPrefs.SetString(ScreenTexts.PasswordDigestKey, "old digest");
                PlayerPrefs.SetString(ScreenTexts.NoAccountKey, ScreenTexts.NoAccountValue);
                p.screen.gameObject.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(1);
                yield return ScreenFixture.Tap(p.account);
                yield return ScreenFixture.Frames(1);
                m.Expect("signed out: no name", "False", PlayerPrefs.HasKey(AccountSession.AccountNameKey).ToString());
                m.ExpectTrue("no session token", AccountSession.ReadSecret() == null);
                m.Expect("no digest, no mark", "False False",
                         PlayerPrefs.HasKey(ScreenTexts.PasswordDigestKey) + " " + PlayerPrefs.HasKey(ScreenTexts.NoAccountKey));
                m.Expect("the caption", "Sign in", p.screen.accountLabel.GetText());
                m.Expect("the notice", NeighbourFakes.NoticeKind + " Account: Signed out", NeighbourFakes.PopupsJoined());
                m.Expect("no level loads", 0, log.Count("log", LevelLoader.LoadingLog));
                m.ExpectTrue("the token is never logged", log.Joined.IndexOf("token-1234", System.StringComparison.Ordinal) < 0);

                NeighbourFakes.ClosePopups();
                PlayerPrefs.SetString(ScreenTexts.NoAccountKey, ScreenTexts.NoAccountValue);
                GameHub hub = ScreenFixture.world.hub;
                hub.atMainMenu = false;
                yield return ScreenFixture.Tap(p.account);
                yield return ScreenFixture.Frames(1);
                m.Expect("without an account: the mark goes", "False", PlayerPrefs.HasKey(ScreenTexts.NoAccountKey).ToString());
                m.ExpectTrue("the hub is at its main menu", hub.atMainMenu);
                m.Expect("the account form's level loads", 1, log.Count("log", LevelLoader.LoadingLog + ScreenTexts.TitleLevel));
                m.Expect("no notice", "", NeighbourFakes.PopupsJoined());
            }
            finally
            {
                log.Dispose();
                AccountSession.End(true);
                PlayerPrefs.DeleteKey(ScreenTexts.PasswordDigestKey);
                PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
                LanguageTables.tables = tables;
            }
        }
    }
}

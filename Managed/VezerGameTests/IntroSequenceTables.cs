using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The intro scene and the status components on the screen fixture: the logos' order and
    // times, the fade from black, the achievements sent again, the title level loaded once; the
    // captions and the toggle against the hub, the guide flag and an open window; swipes entered
    // through the input feed. The intro sound's volume is heard through the loopback device
    // (Tests/Game/IntroSequenceTests.cpp).
    public static class IntroSequenceTables
    {
        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        private const string Achievement = "introSeen";

        // A logo: a sprite whose colour tween, disabled as the scene holds it, is its animation.
        private static GameObject Logo(string name, GameObject parent)
        {
            UISprite sprite = ScreenFixture.Sprite(name, parent, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(120f, 60f));
            UIColorTween animation = sprite.gameObject.AddComponent<UIColorTween>();
            animation.fromColor = Color.clear;
            animation.toColor = Color.white;
            animation.enabled = false;
            return sprite.gameObject;
        }

        private static IntroSequence NewIntro(out GameObject scene)
        {
            scene = ScreenFixture.Node("Intro", null, Vector3.zero);
            scene.SetActive(false);
            IntroSequence intro = scene.AddComponent<IntroSequence>();
            intro.logoA = Logo("Logo A", scene);
            intro.logoB = Logo("Logo B", scene);
            scene.AddComponent<AudioSource>().clip = ScreenFixture.Track(AudioClip.Create("intro", 44100, 1, 44100, false, false));
            return intro;
        }

        private static bool Animating(GameObject logo)
        {
            return logo.GetComponent<UIColorTween>().enabled;
        }

        private static string Logos(IntroSequence intro)
        {
            return "A " + (intro.logoA.activeSelf ? "shown" : "hidden") + (Animating(intro.logoA) ? " animating" : "") + ", B " +
                   (intro.logoB.activeSelf ? "shown" : "hidden") + (Animating(intro.logoB) ? " animating" : "");
        }

        // How much the fade covers the screen.
        private static string Cover()
        {
            if (TweenEngine.fadeObject == null)
                return "no fade";
            var cover = TweenEngine.fadeObject.GetComponent<GUITexture>();
            var texture = cover.texture as Texture2D;
            string pixel = texture != null && texture.width == 1 && texture.height == 1 ? texture.GetPixel(0, 0).ToString() : "not one pixel";
            return pixel + " " + cover.color.a.ToString("0.##", CultureInfo.InvariantCulture);
        }

        private static int Loads(LogCapture log)
        {
            return log.Count("log", LevelLoader.LoadingLog + ScreenTexts.TitleLevel);
        }

        public static IEnumerator ShortIntro()
        {
            AchievementReporter.currentIds = new List<string> { Achievement, "notYet" };
            AchievementReporter.currentProgress = new List<int> { 5, 1 };
            AchievementReporter.currentTargets = new List<int> { 5, 5 };
            AchievementReporter.currentReported = new List<bool> { true, false };
            GameCenterCalls.Take();
            PlayerPrefs.SetFloat(SoundPlayer.SoundVolumeKey, 0.25f);
            GameObject scene;
            IntroSequence intro = NewIntro(out scene);
            using (var log = new LogCapture())
            {
                scene.SetActive(true);
                yield return ScreenFixture.Frames(1);
                M.Expect("the finished achievement is sent again", "ReportAchievement " + Achievement + " 100", GameCenterCalls.Take());
                AudioSource sound = scene.GetComponent<AudioSource>();
                M.Expect("the intro sound at the stored sound volume", "0.25 True", sound.volume.ToString(CultureInfo.InvariantCulture) + " " + sound.isPlaying);
                M.Expect("the second logo goes, the first waits", "A shown, B hidden", Logos(intro));
                M.Expect("the screen starts black", "RGBA(0.000, 0.000, 0.000, 1.000) 1", Cover());
                yield return ScreenFixture.Wait(1.4f);
                M.Expect("before 1.5 s the first logo still waits", "A shown, B hidden", Logos(intro));
                yield return ScreenFixture.Wait(0.2f);
                M.Expect("at 1.5 s it animates", "A shown animating, B hidden", Logos(intro));
                M.Expect("no level yet", 0, Loads(log));
                yield return ScreenFixture.Wait(0.5f);
                M.Expect("after 2 s the fade has gone", "RGBA(0.000, 0.000, 0.000, 1.000) 0", Cover());
                yield return ScreenFixture.Wait(0.8f);
                M.Expect("before 3 s no level", 0, Loads(log));
                yield return ScreenFixture.Wait(0.2f);
                M.Expect("at 3 s the title level loads", 1, Loads(log));
                yield return ScreenFixture.Wait(2f);
                M.Expect("once", 1, Loads(log));
                M.Expect("without errors", "", string.Join(" | ", log.lines.FindAll(line => line.StartsWith("error", StringComparison.Ordinal)).ToArray()));
            }
            PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
            NeighbourFakes.ResetAchievements();
        }

        // The long intro, started on a scene whose short one is stopped at once.
        public static IEnumerator LongIntro()
        {
            GameObject scene;
            IntroSequence intro = NewIntro(out scene);
            scene.SetActive(true);
            yield return ScreenFixture.Frames(1);
            intro.StopAllCoroutines();
            scene.GetComponent<AudioSource>().Stop();
            intro.logoB.SetActive(true);
            using (var log = new LogCapture())
            {
                intro.StartCoroutine(intro.LongIntroRoutine());
                AudioSource sound = scene.GetComponent<AudioSource>();
                M.Expect("the first logo goes, the second waits, silent", "A hidden, B shown False", Logos(intro) + " " + sound.isPlaying);
                M.Expect("the screen starts black", "RGBA(0.000, 0.000, 0.000, 1.000) 1", Cover());
                yield return ScreenFixture.Wait(1.6f);
                M.Expect("at 1.5 s the second logo animates", "A hidden, B shown animating", Logos(intro));
                yield return ScreenFixture.Wait(2.0f);
                M.Expect("2 s later the screen darkens again", true, TweenRecords.Describe(TweenEngine.fadeObject).Contains("color/tovalue"));
                yield return ScreenFixture.Wait(0.2f);
                M.Expect("within 0.25 s", "RGBA(0.000, 0.000, 0.000, 1.000) 1", Cover());
                M.Expect("the logos swap and the sound plays", "A shown, B hidden True", Logos(intro) + " " + sound.isPlaying);
                yield return ScreenFixture.Wait(0.25f);
                M.Expect("the screen clears in 0.25 s", "RGBA(0.000, 0.000, 0.000, 1.000) 0", Cover());
                M.Expect("the first logo animates", "A shown animating, B hidden", Logos(intro));
                yield return ScreenFixture.Wait(1.4f);
                M.Expect("before its 1.5 s no level", 0, Loads(log));
                yield return ScreenFixture.Wait(0.2f);
                M.Expect("then the title level loads", 1, Loads(log));
            }
        }

        // ---- The intro sound, heard ----

        private static GameObject s_Heard;

        // An intro whose sound is a 440 Hz tone of amplitude 0.5, the stored sound volume that text
        // ("none": no preference).
        public static string StartHeard(string volume)
        {
            if (volume == "none")
                PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
            else
                PlayerPrefs.SetFloat(SoundPlayer.SoundVolumeKey, float.Parse(volume, CultureInfo.InvariantCulture));
            s_Heard = new GameObject("Heard Intro");
            s_Heard.SetActive(false);
            AudioClip clip = AudioClip.Create("intro", 44100, 1, 44100, false, false);
            var samples = new float[44100];
            for (int i = 0; i < samples.Length; ++i)
                samples[i] = 0.5f * (float)Math.Sin(2.0 * Math.PI * 440.0 * i / 44100.0);
            clip.SetData(samples, 0);
            s_Heard.AddComponent<AudioSource>().clip = clip;
            s_Heard.AddComponent<IntroSequence>();
            s_Heard.SetActive(true);
            return "";
        }

        public static string StopHeard()
        {
            if (s_Heard != null)
            {
                AudioClip clip = s_Heard.GetComponent<AudioSource>().clip;
                VezerEngine.Object.DestroyImmediate(s_Heard);
                VezerEngine.Object.DestroyImmediate(clip);
            }
            s_Heard = null;
            PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
            TweenEngine.DestroyFadeObject();
            return "";
        }

        // ---- The status components ----

        public static IEnumerator Captions()
        {
            GameHub hub = ScreenFixture.world.hub;
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            try
            {
                hub.money = 12345;
                hub.stepCount = 7;
                hub.progressTier = 2;
                hub.guideFlag = false;
                SceneObjectRegistry registry = NeighbourFakes.NewInterfaceRoot();
                GameObject window = ScreenFixture.Node("Shop Window", registry.gameObject, Vector3.zero);
                window.AddComponent<Window>();
                window.SetActive(false);
                registry.windows.Add(window.GetComponent<Window>());

                GameObject display = ScreenFixture.Node("Display", null, Vector3.zero);
                display.SetActive(false);
                PanelToggle234 status = display.AddComponent<PanelToggle234>();
                status.moneyLabel = ScreenFixture.Label("Money", display, new Vector3(0f, 200f, 0f));
                status.progressLabel = ScreenFixture.Label("Progress", display, new Vector3(0f, 150f, 0f));
                status.toggleButtonWidget = ScreenFixture.Sprite("Toggle", display, ScreenFixture.AtlasSprite, new Vector3(0f, -200f, 0f), new Vector2(40f, 40f));
                status.toggleTarget = ScreenFixture.Node("Toggle Target", display, Vector3.zero);
                ScreenFixture.Node("Inner", status.toggleTarget, Vector3.zero);
                display.SetActive(true);
                yield return ScreenFixture.Frames(1);
                string caption = ScreenTexts.ProgressCaptionKey + " text";
                M.Expect("money", ScreenTexts.StatusMoneyPrefix + GameUtil.FormatAmount(12345), status.moneyLabel.GetText());
                M.Expect("progress: caption, steps, a mark per round", caption + "\n7\n" + ScreenTexts.RoundSymbol + ScreenTexts.RoundSymbol, status.progressLabel.GetText());
                M.Expect("nothing open: the target hides, the button dims", "False " + (Color.white * 0.6f), Toggle(status));

                hub.money = 40;
                hub.AddSteps(2);
                hub.progressTier = 0;
                window.SetActive(true);
                yield return ScreenFixture.Frames(1);
                M.Expect("the captions follow the hub", ScreenTexts.StatusMoneyPrefix + "40|" + caption + "\n9\n",
                         status.moneyLabel.GetText() + "|" + status.progressLabel.GetText());
                M.Expect("a window open: the target shows, the button lit", "True True " + Color.white, Toggle(status));

                window.SetActive(false);
                yield return ScreenFixture.Frames(1);
                M.Expect("closed again", "False " + (Color.white * 0.6f), Toggle(status));

                hub.guideFlag = true;
                yield return ScreenFixture.Frames(2);
                M.Expect("the guide: no progress caption", "", status.progressLabel.GetText());
                M.Expect("the guide: the target stays shown, lit", "True True " + Color.white, Toggle(status));
                M.Expect("money still shown", ScreenTexts.StatusMoneyPrefix + "40", status.moneyLabel.GetText());
            }
            finally
            {
                LanguageTables.tables = tables;
            }
        }

        private static string Toggle(PanelToggle234 status)
        {
            GameObject target = status.toggleTarget;
            string shown = target.activeSelf ? "True " + target.transform.GetChild(0).gameObject.activeSelf : "False";
            return shown + " " + status.toggleButtonWidget.GetColor();
        }

        // Swipes by touch: a finger down, then up one frame later that far along x.
        public static IEnumerator Swipes()
        {
            GameObject holder = ScreenFixture.Node("Swipe Reader", null, Vector3.zero);
            TouchInputScreen reader = holder.AddComponent<TouchInputScreen>();
            reader.swipeThreshold = 40f;
            float[][] cases =
            {
                new[] { 41f, 1f }, new[] { 40f, 0f }, new[] { -40f, 0f }, new[] { -41f, -1f }, new[] { 120f, 1f }, new[] { 0f, 0f }, new[] { -200f, -1f },
            };
            foreach (float[] row in cases)
            {
                using (var log = new LogCapture())
                {
                    yield return "touch " + string.Format(CultureInfo.InvariantCulture, "frame 1 touch 0 began 140 240;frame 2 touch 0 ended {0} 240", 140f + row[0]);
                    yield return ScreenFixture.Frames(1);
                    string expected = row[1] > 0f ? ScreenTexts.SwipePositiveLog : row[1] < 0f ? ScreenTexts.SwipeNegativeLog : "";
                    var seen = log.lines.FindAll(line => line.Contains("TouchInputScreen"));
                    M.Expect("a swipe of " + row[0] + " at a threshold of 40", expected == "" ? "" : "log: " + expected, string.Join(" | ", seen.ToArray()));
                }
            }
        }

        // The platforms that read touches (the others read the mouse), and the examination.
        public static string SwipeRules()
        {
            var m = new Mismatches();
            foreach (int platform in new[] { 1, 2, 7, 8, 11, 13 })
                m.Expect("platform " + platform + " reads touches", platform == 8 || platform == 11, TouchInputScreen.ReadsTouches(platform));
            m.Expect("past the threshold", ScreenTexts.SwipePositiveLog, TouchInputScreen.SwipeLine(10.5f, 10f));
            m.Expect("at the threshold", null, TouchInputScreen.SwipeLine(10f, 10f));
            m.Expect("at the negative threshold", null, TouchInputScreen.SwipeLine(-10f, 10f));
            m.Expect("past the negative threshold", ScreenTexts.SwipeNegativeLog, TouchInputScreen.SwipeLine(-10.5f, 10f));
            return m.ToString();
        }
    }
}
